// What the idle refresh costs in the main window as composed (TOknoGl::Timer1Timer: the status
// bar's panels, the encoding marks and every command set's enabling), with the caret at the very
// end of the corpus's 100 KB and 50 MB pages, word wrap on (the default) and off; the ratio
// 50 MB / 100 KB follows the table (goal within 1.5).
//
// The pages come from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 100k,50m
// and the benchmark is run as
//     build/bin/statusbar_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "bench/benchcorpus.h"
#include "bench/privatefolders.h"

#include "app/ui/mainwindow.h"
#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");
std::map<std::string, std::vector<double>> g_seconds;

struct Window
{
    Platform::SetupOptions options;
    std::unique_ptr<App::TOknoGl> window;
};
std::unique_ptr<Window> g_window;

App::TOknoGl &window()
{
    if (!g_window) {
        g_window = std::make_unique<Window>();
        g_window->window = std::make_unique<App::TOknoGl>(
            QStringList{QStringLiteral("-nomsie")}, g_window->options, nullptr);
        g_window->window->resize(1000, 750);
        g_window->window->show();
        QCoreApplication::processEvents();
    }
    return *g_window->window;
}

// The page holds the corpus page, the caret at its very end, shown there, with word wrap as
// asked; false (the benchmark skipped) when the page is missing.
bool load(benchmark::State &state, const QString &size, bool wrap)
{
    static std::map<QString, QString> texts;
    auto found = texts.find(size);
    if (found == texts.end()) {
        const QString path
            = g_corpusDir + QStringLiteral("/page-") + size + QStringLiteral(".html");
        if (!QFileInfo(path).isFile()) {
            state.SkipWithError(BenchCorpus::missingPageMessage(path).c_str());
            return false;
        }
        auto read = Editor::readWindows1250Page(path);
        if (const auto *bad = std::get_if<Editor::PageReadError>(&read)) {
            state.SkipWithError(bad->detail.toStdString().c_str());
            return false;
        }
        found = texts.emplace(size, std::move(std::get<QString>(read))).first;
    }
    App::TOknoGl &w = window();
    auto *wrapItem = w.findChild<QAction *>(QStringLiteral("KonfZawijanie1"));
    if (wrapItem->isChecked() != wrap)
        wrapItem->trigger();
    Editor::TEditor *page = w.shell().currentPage();
    page->loadText(found->second);
    page->memoText().setSelection(page->memoText().end(), 0);
    page->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    // Let the page lay out what it shows before the first timed pass.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    return true;
}

void BM_IdlePass(benchmark::State &state, const std::string &name, const QString &size,
                 bool wrap)
{
    if (!load(state, size, wrap))
        return;
    App::TOknoGl &w = window();
    auto *panel = w.findChild<QLabel *>(QStringLiteral("StatusPanel1"));
    for (auto _ : state) {
        // The panel is reset untimed, so every pass finds something to change, as after a key.
        state.PauseTiming();
        panel->setText(QString());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        w.Timer1Timer();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        g_seconds[name].push_back(seconds);
        if (panel->text().isEmpty()) {
            state.SkipWithError("the idle pass did not show the caret");
            break;
        }
    }
}

// The median pass: a few microseconds, so a pass now and then meets a timer or another process.
double median(const std::string &name)
{
    const auto found = g_seconds.find(name);
    if (found == g_seconds.end() || found->second.empty())
        return -1.0;
    std::vector<double> values = found->second;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchFolders::PrivateFolders folders;
    QApplication app(argc, argv);
    Platform::setMessageInterceptor([](const Platform::ShownMessage &message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return QMessageBox::Ok;
    });
    for (const bool wrap : {true, false}) {
        for (const QString &size : {QStringLiteral("100k"), QStringLiteral("50m")}) {
            const std::string name = std::string("BM_IdlePass/") + (wrap ? "wrap/" : "nowrap/")
                                     + size.toStdString();
            benchmark::RegisterBenchmark(name.c_str(), BM_IdlePass, name, size, wrap)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(2000);
        }
    }
    const int status = BenchCorpus::runBenchmarks(argc, argv);
    g_window.reset();
    if (status != 0)
        return status;
    std::printf("\n50 MB page / 100 KB page (median idle pass, caret at the end; goal <= 1.50):\n");
    for (const char *mode : {"wrap", "nowrap"}) {
        const std::string prefix = std::string("BM_IdlePass/") + mode + "/";
        const double big = median(prefix + "50m");
        const double small = median(prefix + "100k");
        std::printf("  %-8s %10.1f us %10.1f us  x %.2f\n", mode, big * 1e6, small * 1e6,
                    small > 0 ? big / small : -1.0);
    }
    std::fflush(stdout);
    return 0;
}
