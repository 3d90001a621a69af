// Throughput of the editor's HTML colouring over a whole page: the five built-in rules and one
// rule per tag of a realistic tag file (bench/data/tags-bench.ini, every HTML 4.01 element in
// eight groups), one colouring pass over a 10 MB page, as tagora-colorize runs it. The editor
// itself colours only the lines it is about to paint; this is the worst case of a pass and the
// yardstick for the rules' scanning.
//
// The page comes from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 10m
// and the benchmark is run as
//     build/bin/colorize_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "bench/benchcorpus.h"
#include "editor/pagecoloring.h"
#include "tags/inifile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <variant>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");

void BM_ColorizeWholePage(benchmark::State &state, const char *pageName)
{
    const QString path = g_corpusDir + u'/' + QLatin1String(pageName);
    if (!QFileInfo(path).isFile()) {
        state.SkipWithError(BenchCorpus::missingPageMessage(path).c_str());
        return;
    }
    const auto page = Editor::readWindows1250Page(path);
    if (const auto *error = std::get_if<Editor::PageReadError>(&page)) {
        state.SkipWithError(error->detail.toStdString().c_str());
        return;
    }
    const QString &text = std::get<QString>(page);
    const Tags::IniFile tags(QStringLiteral(BENCH_DATA_DIR "/tags-bench.ini"));
    ColorMemo::TDrawRules rules = Editor::htmlRulesAllOn(&tags);
    ColorMemo::ColorPass pass;

    size_t runs = 0;
    for (auto _ : state) {
        const auto &result = Editor::wholePageRuns(pass, rules, text);
        runs = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    // Windows-1250: one byte of the file per character.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["rules"] = double(rules.count());
    state.counters["runs"] = double(runs);
}
BENCHMARK_CAPTURE(BM_ColorizeWholePage, page_10m, "page-10m.html")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    return BenchCorpus::runBenchmarks(argc, argv);
}
