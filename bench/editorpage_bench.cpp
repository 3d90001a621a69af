// What an editor page costs on a 50 MB document: loading it into a shown page with the first
// paint, one keystroke at its end with the paint that follows, and mapping a character index
// near its end to Scintilla's byte position and back. The page has the editor's HTML rules with
// one rule per tag of bench/data/tags-bench.ini and the default look (word wrap with a vertical
// scroll bar); keystrokes are measured without wrap and with it, once Scintilla has wrapped the
// whole text in the background (which takes it about half a minute, untimed).
//
// The page comes from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 50m
// and the benchmark is run as
//     build/bin/editorpage_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "bench/benchcorpus.h"
#include "bench/benchpage.h"
#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "tags/inifile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <variant>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");
const char *const kPageFile = "page-50m.html";

struct LoadedPage
{
    QString text;
    std::string error;
};

// The page's text, read once.
const LoadedPage &corpusPage()
{
    static const LoadedPage page = [] {
        LoadedPage result;
        const QString path = g_corpusDir + u'/' + QLatin1String(kPageFile);
        if (!QFileInfo(path).isFile()) {
            result.error = BenchCorpus::missingPageMessage(path);
            return result;
        }
        auto read = Editor::readWindows1250Page(path);
        if (const auto *failure = std::get_if<Editor::PageReadError>(&read))
            result.error = failure->detail.toStdString();
        else
            result.text = std::move(std::get<QString>(read));
        return result;
    }();
    return page;
}

// Lets the page finish its background work (Scintilla wraps the lines that are not on screen
// while the program is idle; half a minute of work for a 50 MB page). False when it did not
// finish within the limit.
bool settle(qint64 limitMs)
{
    QElapsedTimer total;
    total.start();
    int quietRounds = 0;
    while (total.elapsed() < limitMs) {
        QElapsedTimer round;
        round.start();
        QCoreApplication::processEvents();
        quietRounds = round.nsecsElapsed() < 1000000 ? quietRounds + 1 : 0;
        if (quietRounds >= 50)
            return true;
    }
    return false;
}

// One page holding the whole document, shared by the benchmarks after the load.
Editor::TEditor *loadedPage(std::string *error)
{
    static std::unique_ptr<Editor::TEditor> page;
    if (page)
        return page.get();
    const LoadedPage &source = corpusPage();
    if (!source.error.empty()) {
        *error = source.error;
        return nullptr;
    }
    page = BenchPage::shownPage();
    page->loadText(source.text);
    page->viewport()->repaint();
    return page.get();
}

void BM_LoadAndFirstPaint(benchmark::State &state)
{
    const LoadedPage &source = corpusPage();
    if (!source.error.empty()) {
        state.SkipWithError(source.error.c_str());
        return;
    }
    const auto page = BenchPage::shownPage();
    for (auto _ : state) {
        page->loadText(source.text);
        page->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        page->loadText(QString());   // the next load starts from an empty page again
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["chars"] = double(source.text.size());
}

// editorScrollBars: 3 no wrap; 2 word wrap, measured once the background wrapping is done.
void BM_KeystrokeAtEnd(benchmark::State &state, int editorScrollBars)
{
    std::string error;
    Editor::TEditor *page = loadedPage(&error);
    if (!page) {
        state.SkipWithError(error.c_str());
        return;
    }
    page->applyScrollBars(editorScrollBars);
    page->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    page->viewport()->repaint();
    // A first keystroke colours the end of the page; new colours make a wrapping view wrap
    // again. Both before the clock runs.
    QTest::keyClick(page, Qt::Key_Return);
    page->viewport()->repaint();
    if (!settle(180000)) {
        state.SkipWithError("the page kept working in the background for three minutes");
        return;
    }
    int typed = 0;
    for (auto _ : state) {
        if (++typed % 60 == 0) {
            // Keep the typed line of ordinary length.
            state.PauseTiming();
            QTest::keyClick(page, Qt::Key_Return);
            page->viewport()->repaint();
            state.ResumeTiming();
        }
        QTest::keyClick(page, Qt::Key_X, Qt::NoModifier);
        QCoreApplication::processEvents();
        page->viewport()->repaint();
    }
    state.counters["scanned_chars"] = double(page->lastScanEnd() - page->lastScanStart());
}

void BM_PositionMappingAtEnd(benchmark::State &state)
{
    std::string error;
    Editor::TEditor *page = loadedPage(&error);
    if (!page) {
        state.SkipWithError(error.c_str());
        return;
    }
    const ColorMemo::MemoText &text = page->memoText();
    const qint64 pos = text.length() - 1000;
    for (auto _ : state) {
        const ColorMemo::BytePos byte = text.toByte(ColorMemo::MemoPos(pos));
        benchmark::DoNotOptimize(byte);
        const qint64 back = text.fromByte(byte).value;
        benchmark::DoNotOptimize(back);
    }
}

} // namespace

int main(int argc, char **argv)
{
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_LoadAndFirstPaint/50m", BM_LoadAndFirstPaint)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_KeystrokeAtEnd/50m/no_wrap", BM_KeystrokeAtEnd, 3)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_KeystrokeAtEnd/50m/wrap", BM_KeystrokeAtEnd, 2)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PositionMappingAtEnd/50m", BM_PositionMappingAtEnd)
        ->Unit(benchmark::kNanosecond);
    return BenchCorpus::runBenchmarks(argc, argv);
}
