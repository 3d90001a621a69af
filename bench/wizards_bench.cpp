// What the table wizard's text costs for a 1000 × 1000 grid beside a 100 × 100 one: the
// builder is linear in its output, so the ratio should stay near 100 (100 times the cells),
// at most 120. The quick table's largest text and the biggest frameset are measured beside
// them. After the table comes the ratio of the two grids, measured in the same run.
//
//     build/bin/wizards_bench
#include "wizards/frameset.h"
#include "wizards/tables.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<int, double> g_secondsPerBuild;   // by grid side

Wizards::WizardTable grid(int side)
{
    Wizards::WizardTable table;
    table.rows = side;
    table.columns = side;
    table.title = QStringLiteral("Tabela");
    table.headerRow = true;
    table.cells.reserve(qsizetype(side) * side);
    for (qsizetype i = 0; i < qsizetype(side) * side; ++i)
        table.cells.append(QStringLiteral("k") + QString::number(i % 1000));
    return table;
}

void BM_WizardTable(benchmark::State &state)
{
    const int side = int(state.range(0));
    const Wizards::WizardTable table = grid(side);
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = Wizards::wizardTableText(table, true);
        size = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["chars"] = double(size);
    state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_QuickTable(benchmark::State &state)
{
    for (auto _ : state) {
        const QString text = Wizards::quickTableText(Wizards::kQuickRows,
                                                     Wizards::kQuickColumns, true);
        benchmark::DoNotOptimize(text.constData());
    }
}

void BM_Frameset(benchmark::State &state)
{
    Wizards::FrameSet set;
    set.setLayout(Wizards::FrameSet::kMaxFrames, Wizards::Orientation::Stacked);
    set.noFrames = true;
    for (auto _ : state) {
        const auto steps = set.steps();
        benchmark::DoNotOptimize(steps.constData());
    }
}

// Keeps each grid's time per build for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            const auto slash = name.rfind('/');
            if (name.rfind("BM_WizardTable/", 0) == 0 && slash != std::string::npos
                && run.iterations > 0) {
                g_secondsPerBuild[std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_WizardTable)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frameset)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_secondsPerBuild.count(100) && g_secondsPerBuild.count(1000)) {
        std::printf("1000 x 1000 against 100 x 100: %.1fx (100x the cells; at most 120x)\n",
                    g_secondsPerBuild[1000] / g_secondsPerBuild[100]);
    }
    return 0;
}
