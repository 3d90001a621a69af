// What the typing aids and the whole-page markup tools cost, in the main window as composed:
//  - BM_ClosingBracket: ">" typed after "<b" at the very end of the page, the closing tag added
//    (the "<b" is typed before each, untimed);
//  - BM_Space: a space typed after "<table" at the very end, the attribute list filled and shown;
//  - BM_Snapshot: the page's undo snapshot alone, which the closing aid takes first;
// each on the corpus's 100 KB and 50 MB pages, with the ratio 50 MB / 100 KB after the table
// (the snapshot taken out of the closing aid's figure too); and on the 50 MB page
//  - BM_TagCase, BM_StripTags: "-> &Duże litery" and "&Usuń" over the whole page, beside
//  - BM_SetPageText: putting a text of that size into the page, the floor of any whole-page tool.
//
// The pages come from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 100k,50m
// and the benchmark is run as
//     build/bin/typing_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "bench/benchcorpus.h"
#include "bench/privatefolders.h"

#include "app/ui/mainwindow.h"
#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tags/tagparser.h"
#include "tags/ui/pagewindows.h"
#include "tags/ui/typingaids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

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
std::map<std::string, std::pair<double, int>> g_seconds;
std::map<std::string, std::vector<double>> g_lessSnapshot;

double median(std::vector<double> values)
{
    if (values.empty())
        return -1.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Window
{
    Platform::SetupOptions options;
    std::unique_ptr<App::TOknoGl> window;
    Editor::TEditor *page = nullptr;
    Tags::TypingAidCommands *aids = nullptr;
};

std::unique_ptr<Window> g_window;

Window &window()
{
    if (!g_window) {
        g_window = std::make_unique<Window>();
        Window &w = *g_window;
        w.window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")},
                                                  w.options, nullptr);
        w.window->resize(1000, 750);
        w.window->show();
        for (const char *name : {"ChkZamykanie", "ChkWstawiacz"}) {
            if (auto *aid = w.window->findChild<QAbstractButton *>(QString::fromLatin1(name)))
                aid->setChecked(true);
        }
        w.page = w.window->shell().currentPage();
        w.aids = w.window->findChild<Tags::TypingAidCommands *>();
        QCoreApplication::processEvents();
    }
    return *g_window;
}

// A corpus page's text, read once per size.
const QString &corpusText(const QString &size, std::string *error)
{
    static std::map<QString, QString> texts;
    auto found = texts.find(size);
    if (found != texts.end())
        return found->second;
    QString &text = texts[size];
    const QString path = g_corpusDir + QStringLiteral("/page-") + size + QStringLiteral(".html");
    if (!QFileInfo(path).isFile()) {
        *error = BenchCorpus::missingPageMessage(path);
        return text;
    }
    auto result = Editor::readWindows1250Page(path);
    if (const auto *bad = std::get_if<Editor::PageReadError>(&result))
        *error = bad->detail.toStdString();
    else
        text = std::move(std::get<QString>(result));
    return text;
}

// The page holds the corpus page and then tail, the caret at its very end, shown there.
bool loadWithTail(benchmark::State &state, const QString &size, const QString &tail)
{
    std::string error;
    const QString &text = corpusText(size, &error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    Window &w = window();
    w.page->loadText(text + tail);
    w.page->memoText().setSelection(w.page->memoText().end(), 0);
    w.page->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    QCoreApplication::processEvents();
    return true;
}

void record(benchmark::State &state, const std::string &name, double seconds)
{
    state.SetIterationTime(seconds);
    auto &entry = g_seconds[name];
    entry.first += seconds;
    ++entry.second;
}

double mean(const std::string &name)
{
    const auto found = g_seconds.find(name);
    return found == g_seconds.end() || found->second.second == 0
               ? -1.0
               : found->second.first / found->second.second;
}

void BM_ClosingBracket(benchmark::State &state, const std::string &name, const QString &size)
{
    if (!loadWithTail(state, size, QString()))
        return;
    Window &w = window();
    ColorMemo::MemoText &text = w.page->memoText();
    QElapsedTimer clock;
    qint64 firstChange = -1;
    const QMetaObject::Connection watch = QObject::connect(
        w.page, &QsciScintillaBase::SCN_MODIFIED, w.page, [&] {
            if (firstChange < 0 && clock.isValid())
                firstChange = clock.nsecsElapsed();
        });
    for (auto _ : state) {
        // "<b" typed at the very end, as the user types it before the ">".
        state.PauseTiming();
        text.setSelection(text.end(), 0);
        text.replaceSelection(QStringLiteral("\r\n<b"));
        state.ResumeTiming();
        firstChange = -1;
        clock.start();
        const bool typed = w.aids->closingBracketTyped(w.page);
        const qint64 elapsed = clock.nsecsElapsed();
        record(state, name, elapsed / 1e9);
        // The aid without its snapshot: from the first change of the text, which the snapshot
        // precedes, to the end (the two means of so noisy a cost do not subtract).
        if (firstChange >= 0)
            g_lessSnapshot[name].push_back((elapsed - firstChange) / 1e9);
        clock.invalidate();
        if (!typed || text.textRange(text.end() - 7, 7) != QLatin1String("<b></b>")) {
            state.SkipWithError("the closing tag was not added");
            break;
        }
    }
    QObject::disconnect(watch);
}

// The closing aid's edits with no snapshot at all (the insertion primitives with the snapshot
// switch off, as inside the aid), 1000 keystrokes per iteration: whether anything but the
// snapshot grows with the page. The aid's time after its snapshot above also pays for the
// caches that the 50 MB copy has just emptied.
void BM_ClosingWithoutSnapshot(benchmark::State &state, const std::string &name,
                               const QString &size)
{
    if (!loadWithTail(state, size, QString()))
        return;
    Window &w = window();
    ColorMemo::MemoText &text = w.page->memoText();
    Editor::Insertion *insertion = w.window->shell().insertion();
    constexpr int kKeystrokes = 1000;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        insertion->setSnapshotSwitch(false);
        for (int i = 0; i < kKeystrokes; ++i) {
            text.setSelection(text.end(), 0);
            text.replaceSelection(QStringLiteral("\r\n<b"));
            insertion->wrap(QStringLiteral(">"), QString());
            if (Tags::tagNameBefore(Tags::PageWindows(text), text.caretPosition().value - 1))
                insertion->wrap(QString(), QStringLiteral("</b>"));
        }
        insertion->setSnapshotSwitch(true);
        record(state, name, clock.nsecsElapsed() / 1e9 / kKeystrokes);
    }
}

void BM_Space(benchmark::State &state, const std::string &name, const QString &size)
{
    if (!loadWithTail(state, size, QStringLiteral("\r\n<table ")))
        return;
    Window &w = window();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w.aids->spaceTyped(w.page);
        record(state, name, clock.nsecsElapsed() / 1e9);
        if (!w.page->isListActive()) {
            state.SkipWithError("the attribute list did not open");
            return;
        }
        w.page->cancelList();
    }
}

void BM_Snapshot(benchmark::State &state, const std::string &name, const QString &size)
{
    if (!loadWithTail(state, size, QStringLiteral("\r\n<b")))
        return;
    Window &w = window();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w.page->TakeUndoSnapshot();
        record(state, name, clock.nsecsElapsed() / 1e9);
    }
}

void BM_WholePage(benchmark::State &state, const std::string &name, const char *command)
{
    if (!loadWithTail(state, QStringLiteral("50m"), QString()))
        return;
    Window &w = window();
    std::string error;
    const QString &text = corpusText(QStringLiteral("50m"), &error);
    for (auto _ : state) {
        state.PauseTiming();
        w.page->loadText(text);
        w.page->memoText().setSelection(ColorMemo::MemoPos(0), 0);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (command)
            w.window->trigger(QString::fromLatin1(command));
        else
            w.page->setPageText(text);
        record(state, name, clock.nsecsElapsed() / 1e9);
    }
}

} // namespace

int main(int argc, char **argv)
{
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchFolders::PrivateFolders folders;
    QApplication app(argc, argv);
    // A message box would wait for an answer nobody gives: it is printed and answered OK.
    Platform::setMessageInterceptor([](const Platform::ShownMessage &message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return QMessageBox::Ok;
    });
    for (const QString &size : {QStringLiteral("100k"), QStringLiteral("50m")}) {
        const std::string suffix = "/" + size.toStdString();
        const std::string closing = "BM_ClosingBracket" + suffix;
        const std::string space = "BM_Space" + suffix;
        const std::string snapshot = "BM_Snapshot" + suffix;
        benchmark::RegisterBenchmark(closing.c_str(), BM_ClosingBracket, closing, size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(100);
        const std::string steps = "BM_ClosingWithoutSnapshot" + suffix;
        benchmark::RegisterBenchmark(steps.c_str(), BM_ClosingWithoutSnapshot, steps, size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(space.c_str(), BM_Space, space, size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(100);
        benchmark::RegisterBenchmark(snapshot.c_str(), BM_Snapshot, snapshot, size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(100);
    }
    for (const auto &[name, command] : {std::pair{"BM_TagCase/50m", "ZnDuzeLitery1"},
                                        {"BM_StripTags/50m", "ZnUsun1"},
                                        {"BM_SetPageText/50m", nullptr}}) {
        benchmark::RegisterBenchmark(name, BM_WholePage, std::string(name), command)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    const int status = BenchCorpus::runBenchmarks(argc, argv);
    g_window.reset();
    if (status != 0)
        return status;
    std::printf("\n50 MB page / 100 KB page (mean time per keystroke; goal <= 1.50):\n");
    for (const char *name :
         {"BM_ClosingBracket", "BM_ClosingWithoutSnapshot", "BM_Space", "BM_Snapshot"}) {
        const double big = mean(std::string(name) + "/50m");
        const double small = mean(std::string(name) + "/100k");
        std::printf("  %-28s %10.1f us %10.1f us  x %.2f\n", name, big * 1e6, small * 1e6,
                    small > 0 ? big / small : -1.0);
    }
    // Medians: a keystroke now and then meets the system's page faults or a timer.
    const double closingBig = median(g_lessSnapshot["BM_ClosingBracket/50m"]);
    const double closingSmall = median(g_lessSnapshot["BM_ClosingBracket/100k"]);
    std::printf("  %-28s %10.1f us %10.1f us  x %.2f\n", "closing after the snapshot",
                closingBig * 1e6, closingSmall * 1e6,
                closingSmall > 0 ? closingBig / closingSmall : -1.0);
    const double floor = mean("BM_SetPageText/50m");
    std::printf("\nWhole 50 MB page / setPageText of it (goal <= 2.00):\n");
    for (const char *name : {"BM_TagCase/50m", "BM_StripTags/50m"}) {
        const double tool = mean(name);
        std::printf("  %-28s %10.1f ms %10.1f ms  x %.2f\n", name, tool * 1e3, floor * 1e3,
                    floor > 0 ? tool / floor : -1.0);
    }
    std::fflush(stdout);
    return 0;
}
