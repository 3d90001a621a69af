// What an editor page costs on big documents and on minified ones (the whole page one long
// line), each measured beside the same page with its line breaks in the same run:
//  - BM_OpenToPainted: loading the text into a shown page with the first paint;
//  - BM_OpenToIdle: the same, then until the page has finished its background work (Scintilla
//    wraps lines while the program is idle); real time, with the process's CPU time beside it;
//  - BM_Keystroke: one typed character with the paint that follows, in the middle and at the
//    end of the text (for a one-line page: of its one line), with word wrap (the default look)
//    and without;
//  - BM_PositionMapping: a character index near the end mapped to Scintilla's byte position and
//    back;
//  - BM_KeystrokeWhileWrapping: a typed character while a freshly opened page still wraps its
//    lines in the background.
// The page has the editor's HTML rules with one rule per tag of bench/data/tags-bench.ini.
// After the table come the ratios of each one-line figure to its line-broken twin.
//
// The pages come from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single
//         --sizes 1m,50m --oneline
// (page-1m.html, page-1m-oneline.html, page-50m.html, page-50m-oneline.html) and the benchmark
// is run as
//     build/bin/editorpage_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "bench/benchcorpus.h"
#include "bench/benchpage.h"
#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");

// Seconds and iterations of each benchmark, for the ratios printed at the end.
std::map<std::string, std::pair<double, int>> g_seconds;

constexpr qint64 kSettleLimitMs = 240000;

struct LoadedPage
{
    QString text;
    std::string error;
};

QString pageFile(const std::string &size, bool oneLine)
{
    return QStringLiteral("page-%1%2.html")
        .arg(QString::fromStdString(size), oneLine ? QStringLiteral("-oneline") : QString());
}

// A corpus page's text, read once.
const LoadedPage &corpusPage(const std::string &size, bool oneLine)
{
    static std::map<std::pair<std::string, bool>, LoadedPage> pages;
    const auto key = std::make_pair(size, oneLine);
    if (const auto it = pages.find(key); it != pages.end())
        return it->second;
    LoadedPage result;
    const QString path = g_corpusDir + u'/' + pageFile(size, oneLine);
    if (!QFileInfo(path).isFile()) {
        result.error = BenchCorpus::missingPageMessage(path);
    } else {
        auto read = Editor::readWindows1250Page(path);
        if (const auto *failure = std::get_if<Editor::PageReadError>(&read))
            result.error = failure->detail.toStdString();
        else
            result.text = std::move(std::get<QString>(read));
    }
    return pages.emplace(key, std::move(result)).first->second;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Lets the page finish its background work. False when it did not finish within the limit.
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

void record(benchmark::State &state, const std::string &name, double seconds)
{
    state.SetIterationTime(seconds);
    auto &entry = g_seconds[name];
    entry.first += seconds;
    ++entry.second;
}

// One shown page per corpus page, loaded once, settled, shared by the benchmarks after the loads;
// closed before the application ends.
std::map<std::pair<std::string, bool>, std::unique_ptr<Editor::TEditor>> g_pages;

Editor::TEditor *loadedPage(const std::string &size, bool oneLine, std::string *error)
{
    auto &pages = g_pages;
    const auto key = std::make_pair(size, oneLine);
    if (const auto it = pages.find(key); it != pages.end())
        return it->second.get();
    const LoadedPage &source = corpusPage(size, oneLine);
    if (!source.error.empty()) {
        *error = source.error;
        return nullptr;
    }
    auto page = BenchPage::shownPage();
    page->loadText(source.text);
    page->viewport()->repaint();
    if (!settle(kSettleLimitMs)) {
        *error = "the page kept working in the background for four minutes";
        return nullptr;
    }
    return pages.emplace(key, std::move(page)).first->second.get();
}

void BM_OpenToPainted(benchmark::State &state, std::string name, std::string size, bool oneLine)
{
    const LoadedPage &source = corpusPage(size, oneLine);
    if (!source.error.empty()) {
        state.SkipWithError(source.error.c_str());
        return;
    }
    const auto page = BenchPage::shownPage();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        page->loadText(source.text);
        page->viewport()->repaint();
        QCoreApplication::processEvents();
        record(state, name, clock.nsecsElapsed() / 1e9);
        page->loadText(QString());   // the next load starts from an empty page again
        settle(kSettleLimitMs);
    }
    state.counters["chars"] = double(source.text.size());
}

// From the open until the page does nothing more; the process's CPU time beside the real time.
void BM_OpenToIdle(benchmark::State &state, std::string name, std::string size, bool oneLine)
{
    const LoadedPage &source = corpusPage(size, oneLine);
    if (!source.error.empty()) {
        state.SkipWithError(source.error.c_str());
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const auto page = BenchPage::shownPage();
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = processCpuSeconds();
        page->loadText(source.text);
        page->viewport()->repaint();
        // Includes the quiet rounds that tell the page is idle (fifty of under a millisecond).
        const bool idle = settle(kSettleLimitMs);
        const double seconds = clock.nsecsElapsed() / 1e9;
        cpu += processCpuSeconds() - cpuStart;
        record(state, name, seconds);
        if (!idle) {
            state.SkipWithError("the page kept working in the background for four minutes");
            return;
        }
    }
    state.counters["cpu_s"] = cpu / double(state.iterations());
}

enum class Place { Middle, End };

// editorScrollBars: 2 word wrap (the default look), 3 no wrap.
void BM_Keystroke(benchmark::State &state, std::string name, std::string size, bool oneLine,
                  Place place, int editorScrollBars)
{
    std::string error;
    Editor::TEditor *page = loadedPage(size, oneLine, &error);
    if (!page) {
        state.SkipWithError(error.c_str());
        return;
    }
    page->applyScrollBars(editorScrollBars);
    ColorMemo::MemoText &text = page->memoText();
    const ColorMemo::MemoPos at = place == Place::End ? text.end()
                                                      : ColorMemo::MemoPos(text.length() / 2);
    text.setSelection(at, 0);
    page->viewport()->repaint();
    // A first keystroke colours the place; a wrapping view may wrap again. Both before the clock.
    QTest::keyClick(page, Qt::Key_X, Qt::NoModifier);
    page->viewport()->repaint();
    if (!settle(kSettleLimitMs)) {
        state.SkipWithError("the page kept working in the background for four minutes");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(page, Qt::Key_X, Qt::NoModifier);
        QCoreApplication::processEvents();
        page->viewport()->repaint();
        record(state, name, clock.nsecsElapsed() / 1e9);
    }
    state.counters["scanned_chars"] = double(page->lastScanEnd() - page->lastScanStart());
}

void BM_PositionMapping(benchmark::State &state, std::string name, std::string size, bool oneLine)
{
    std::string error;
    Editor::TEditor *page = loadedPage(size, oneLine, &error);
    if (!page) {
        state.SkipWithError(error.c_str());
        return;
    }
    const ColorMemo::MemoText &text = page->memoText();
    const qint64 pos = text.length() - 1000;
    const int rounds = 8;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < rounds; ++round) {
            const ColorMemo::BytePos byte = text.toByte(ColorMemo::MemoPos(pos - round));
            benchmark::DoNotOptimize(byte);
            const qint64 back = text.fromByte(byte).value;
            benchmark::DoNotOptimize(back);
        }
        record(state, name, clock.nsecsElapsed() / 1e9 / rounds);
    }
}

// A freshly opened page with word wrap: keystrokes at its start while the lines below are
// still being wrapped in the background.
void BM_KeystrokeWhileWrapping(benchmark::State &state, std::string name, std::string size,
                               bool oneLine)
{
    const LoadedPage &source = corpusPage(size, oneLine);
    if (!source.error.empty()) {
        state.SkipWithError(source.error.c_str());
        return;
    }
    const auto page = BenchPage::shownPage();
    page->applyScrollBars(2);
    page->loadText(source.text);
    page->viewport()->repaint();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(page.get(), Qt::Key_X, Qt::NoModifier);
        QCoreApplication::processEvents();
        page->viewport()->repaint();
        record(state, name, clock.nsecsElapsed() / 1e9);
    }
}

void reportRatios()
{
    std::printf("\none-line page / the same page with its line breaks"
                " (mean time per iteration):\n");
    for (const auto &[name, entry] : g_seconds) {
        const auto at = name.find("/oneline");
        if (at == std::string::npos || entry.second == 0)
            continue;
        std::string twin = name;
        twin.replace(at, 8, "/lines");
        const auto found = g_seconds.find(twin);
        if (found == g_seconds.end() || found->second.second == 0)
            continue;
        const double oneLine = entry.first / entry.second;
        const double lines = found->second.first / found->second.second;
        std::printf("  %-46s %12.3f ms %12.3f ms  x %.2f\n", name.c_str(), oneLine * 1e3,
                    lines * 1e3, lines > 0 ? oneLine / lines : -1.0);
    }
}

benchmark::internal::Benchmark *manual(benchmark::internal::Benchmark *bench, int iterations)
{
    bench->UseManualTime()->Unit(benchmark::kMillisecond);
    if (iterations > 0)
        bench->Iterations(iterations);
    return bench;
}

} // namespace

int main(int argc, char **argv)
{
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const std::string size : {"1m", "50m"}) {
        const bool big = size == "50m";
        for (const bool oneLine : {false, true}) {
            const std::string page = size + (oneLine ? "/oneline" : "/lines");
            const std::string open = "BM_OpenToPainted/" + page;
            manual(benchmark::RegisterBenchmark(open.c_str(), BM_OpenToPainted, open, size,
                                                oneLine),
                   big ? 2 : 5);
            const std::string idle = "BM_OpenToIdle/" + page;
            manual(benchmark::RegisterBenchmark(idle.c_str(), BM_OpenToIdle, idle, size, oneLine),
                   1);
        }
        for (const int scrollBars : {2, 3}) {
            const char *wrap = scrollBars == 2 ? "/wrap" : "/no_wrap";
            for (const bool oneLine : {false, true}) {
                const std::string page = size + (oneLine ? "/oneline" : "/lines");
                for (const Place place : {Place::Middle, Place::End}) {
                    const char *where = place == Place::Middle ? "/middle" : "/end";
                    const std::string name = "BM_Keystroke/" + page + where + wrap;
                    manual(benchmark::RegisterBenchmark(name.c_str(), BM_Keystroke, name, size,
                                                        oneLine, place, scrollBars),
                           big ? 3 : 10);
                }
                const std::string mapping = "BM_PositionMapping/" + page;
                if (scrollBars == 2)
                    manual(benchmark::RegisterBenchmark(mapping.c_str(), BM_PositionMapping,
                                                        mapping, size, oneLine),
                           0)
                        ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    const std::string whileWrapping = "BM_KeystrokeWhileWrapping/50m/lines";
    manual(benchmark::RegisterBenchmark(whileWrapping.c_str(), BM_KeystrokeWhileWrapping,
                                        whileWrapping, std::string("50m"), false),
           20);
    if (const int failed = BenchCorpus::runBenchmarks(argc, argv))
        return failed;
    reportRatios();
    std::fflush(stdout);
    g_pages.clear();
    return 0;
}
