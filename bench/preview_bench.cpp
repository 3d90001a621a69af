// What showing a page in the preview costs:
//  - BM_WritePreviewFile: the 50 MB page's preview file, as F12 writes it (encoded in the
//    page's charset, written to a fresh name and renamed over "~KAVO$HTML.HTML"), against
//    BM_SavePage, the save command's write of the same text (writeDocumentUtf8). The target:
//    the preview write at most 1.2 x the save.
//  - BM_LightViewLoad: the light view reading and laying out a 1 MB page and a page just under
//    its 2 MB limit (heads of the 50 MB page), on the window's thread.
// The ratio is printed after the table.
//
// The pages come from the corpus, which is generated, never committed:
//   python3 ../shared/corpus/make-corpus.py   (makes /tmp/corpus)
//   build/bin/preview_bench [--corpus DIR]
#include "bench/benchcorpus.h"
#include "preview/previewfile.h"
#include "preview/ui/previewbrowsergecko.h"

#include "editor/documentfile.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace {

namespace DF = Editor::DocumentFile;

QString g_corpusDir = QStringLiteral("/tmp/corpus");
std::map<std::string, double> g_seconds; // mean seconds per iteration, by benchmark

QString corpusPage(const char *name)
{
    return g_corpusDir + u'/' + QLatin1String(name);
}

// The page as an editor page holds it: UTF-8 with CR LF breaks, and its encoding.
const DF::DocumentBytes *bigPage()
{
    static const std::optional<DF::DocumentBytes> page = []() -> std::optional<DF::DocumentBytes> {
        auto read = DF::readDocumentUtf8(corpusPage("page-50m.html"), DF::ReadOptions{});
        if (auto *bytes = std::get_if<DF::DocumentBytes>(&read))
            return std::move(*bytes);
        return std::nullopt;
    }();
    return page ? &*page : nullptr;
}

void record(benchmark::State &state, const std::string &name, double seconds)
{
    state.SetIterationTime(seconds);
    g_seconds[name] += seconds / double(state.max_iterations);
}

void BM_WritePreviewFile(benchmark::State &state)
{
    const DF::DocumentBytes *page = bigPage();
    if (!page) {
        state.SkipWithError(BenchCorpus::missingPageMessage(corpusPage("page-50m.html")).c_str());
        return;
    }
    QTemporaryDir folder;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto written
            = Preview::WritePreviewFile(folder.path() + u'/', page->utf8, page->encoding);
        record(state, "preview", timer.nsecsElapsed() / 1e9);
        if (written.error) {
            state.SkipWithError(written.error->toStdString().c_str());
            return;
        }
    }
}

void BM_SavePage(benchmark::State &state)
{
    const DF::DocumentBytes *page = bigPage();
    if (!page) {
        state.SkipWithError(BenchCorpus::missingPageMessage(corpusPage("page-50m.html")).c_str());
        return;
    }
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("page.html"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto failure = DF::writeDocumentUtf8(target, page->utf8, page->encoding);
        record(state, "save", timer.nsecsElapsed() / 1e9);
        if (failure) {
            state.SkipWithError(failure->detail.toStdString().c_str());
            return;
        }
    }
}

// state.range(0): the page's size in KiB; the page is the head of the 50 MB corpus page cut
// at a line end, so that 2048 KiB stays within the view's limit.
void BM_LightViewLoad(benchmark::State &state)
{
    QFile source(corpusPage("page-50m.html"));
    if (!source.open(QIODevice::ReadOnly)) {
        state.SkipWithError(BenchCorpus::missingPageMessage(source.fileName()).c_str());
        return;
    }
    QByteArray bytes = source.read(state.range(0) * 1024 - 2048);
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.html"));
    QFile page(path);
    if (!page.open(QIODevice::WriteOnly) || page.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the page");
        return;
    }
    page.close();
    for (auto _ : state) {
        Preview::LightBrowser view;
        view.resize(800, 600);
        QElapsedTimer timer;
        timer.start();
        view.setSource(QUrl::fromLocalFile(path));
        // The whole layout, as showing the page and scrolling through it needs.
        benchmark::DoNotOptimize(view.document()->documentLayout()->documentSize());
        record(state, "light_" + std::to_string(state.range(0)), timer.nsecsElapsed() / 1e9);
        if (view.toPlainText().size() < bytes.size() / 4) {
            state.SkipWithError("the page was not shown");
            return;
        }
    }
    state.counters["page_bytes"] = double(bytes.size());
}

BENCHMARK(BM_WritePreviewFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightViewLoad)
    ->Arg(1024)
    ->Arg(2048)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    QApplication app(argc, argv);
    if (const int failed = BenchCorpus::runBenchmarks(argc, argv))
        return failed;
    if (g_seconds.count("preview") && g_seconds.count("save") && g_seconds["save"] > 0) {
        std::printf("preview write / save of the 50 MB page: %.2f (target <= 1.2)\n",
                    g_seconds["preview"] / g_seconds["save"]);
    }
    return 0;
}
