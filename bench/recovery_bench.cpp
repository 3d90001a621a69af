// The recovery writer beside a plain write of the same bytes, on a corpus page (50 MB by
// default): the writer's extra cost is the header, the fresh name and the rename. Also the one
// cost on the window's thread, the copy of the page's bytes.
#include "bench/benchcorpus.h"
#include "recovery/recoveryfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

QString g_corpus;

const QByteArray &pageBytes()
{
    static const QByteArray bytes = [] {
        QFile file(g_corpus + QStringLiteral("/page-50m.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

void BM_RecoveryWrite(benchmark::State &state)
{
    if (pageBytes().isEmpty()) {
        state.SkipWithError(BenchCorpus::missingPageMessage(g_corpus + "/page-50m.html").c_str());
        return;
    }
    QTemporaryDir folder;
    Recovery::Record record;
    record.utf8 = pageBytes();
    record.path = QStringLiteral("/home/user/page-50m.html");
    const QString target = folder.filePath(QStringLiteral("1-1.recovery"));
    for (auto _ : state) {
        if (Recovery::write(target, record))
            state.SkipWithError("the recovery file could not be written");
    }
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

// The same bytes written and synced under a fixed name: the floor of any writer.
void BM_PlainSyncedWrite(benchmark::State &state)
{
    if (pageBytes().isEmpty()) {
        state.SkipWithError(BenchCorpus::missingPageMessage(g_corpus + "/page-50m.html").c_str());
        return;
    }
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("plain")));
    for (auto _ : state) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("cannot write");
        file.write(pageBytes());
        file.flush();
        ::fsync(file.handle());
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

// What the window's thread pays per kept page: one copy of its bytes into the page's buffer,
// whose memory is reused from the second time on.
void BM_SnapshotCopy(benchmark::State &state)
{
    const QByteArrayView view = pageBytes();
    QByteArray buffer;
    Recovery::copyInto(buffer, view);
    for (auto _ : state) {
        Recovery::copyInto(buffer, view);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * view.size());
}

// The first snapshot of a page: fresh memory.
void BM_SnapshotFirstCopy(benchmark::State &state)
{
    const QByteArrayView view = pageBytes();
    for (auto _ : state) {
        QByteArray buffer;
        Recovery::copyInto(buffer, view);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * view.size());
}

BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSyncedWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SnapshotCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotFirstCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_corpus = BenchCorpus::takeCorpusOption(argc, argv);
    return BenchCorpus::runBenchmarks(argc, argv);
}
