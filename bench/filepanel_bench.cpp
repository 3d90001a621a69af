// The file panel's list on a folder of 10,000 files (.htm, .html, .css, .gif made here) with
// the mask "*.*htm*": the list filled and sorted (up to its "listed" signal) against
// QDir::entryList with the same filter sorted by name, in the same run. While the list fills, a
// 5 ms timer ticks on the GUI thread: the longest stall of the event loop is reported (goal:
// under 100 ms).
#include "shellcontrols/ui/filelist.h"
#include "bench/privatefolders.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kFiles = 10000;
const QString kMask = QStringLiteral("*.*htm*");

const QString &folder()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        const char *const extensions[] = {".htm", ".html", ".css", ".gif"};
        for (int i = 0; i < kFiles; ++i) {
            QFile file(made->filePath(QStringLiteral("plik%1").arg(i, 5, 10, QChar(u'0'))
                                      + QLatin1String(extensions[i % 4])));
            if (file.open(QIODevice::WriteOnly))
                file.write("<P>x</P>");
        }
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

void BM_FileListFill(benchmark::State &state)
{
    const QString &shown = folder();
    double longestStall = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        ShellControls::FileList list;
        list.resize(300, 600);
        list.show();
        list.setMask(kMask);
        QEventLoop loop;
        QObject::connect(&list, &ShellControls::FileList::listed, &loop, &QEventLoop::quit);
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, double(sinceTick.nsecsElapsed()) / 1e6 - 5.0);
            sinceTick.restart();
        });
        sinceTick.start();
        ticks.start();
        list.setFolder(shown);
        loop.exec();
        QCoreApplication::processEvents(); // the first paint of the rows
        longestStall = std::max(longestStall, double(sinceTick.nsecsElapsed()) / 1e6 - 5.0);
        rows = list.fileNames().size();
    }
    state.counters["rows"] = double(rows);
    state.counters["longest_stall_ms"] = longestStall;
}

void BM_QDirEntryList(benchmark::State &state)
{
    const QString &shown = folder();
    qsizetype rows = 0;
    for (auto _ : state) {
        const QStringList names =
            QDir(shown).entryList({kMask}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        rows = names.size();
        benchmark::DoNotOptimize(names.constData());
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_FileListFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_QDirEntryList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    const BenchFolders::PrivateFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
