// The settings store re-reads its file only when it changed on disk; these measure what a read
// and a write cost on a store of realistic size (a few hundred values, as after years of use:
// snippets, shortcuts, don't-show-again answers).
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

Platform::SettingsStore filledStore(const QTemporaryDir &dir, int values)
{
    auto store = Platform::SettingsStore::atPath(dir.filePath(QStringLiteral("Tagora.ini")));
    for (int i = 0; i < values; ++i) {
        store.writeText(QStringLiteral("Sekcja%1").arg(i % 20), QStringLiteral("Wartość %1").arg(i),
                        QStringLiteral("tekst %1").arg(i));
    }
    return store;
}

void BM_ReadInteger(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto store = filledStore(dir, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readInteger(QStringLiteral("sekcja7"),
                                                   QStringLiteral("wartość 7"), 0));
}
BENCHMARK(BM_ReadInteger)->Arg(50)->Arg(500);

void BM_WriteText(benchmark::State &state)
{
    QTemporaryDir dir;
    auto store = filledStore(dir, int(state.range(0)));
    int i = 0;
    for (auto _ : state)
        store.writeText(QStringLiteral("Kontrolki"), QStringLiteral("Splitter1"),
                        QString::number(++i));
}
BENCHMARK(BM_WriteText)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
