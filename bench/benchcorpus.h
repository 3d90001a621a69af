#pragma once

#include <QString>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

// The corpus folder of the page benchmarks: `--corpus DIR` (default /tmp/corpus), taken out of
// the arguments before the benchmark library reads them. The folder is made by
// ../shared/corpus/make-corpus.py and never committed.
namespace BenchCorpus {

inline QString takeCorpusOption(int &argc, char **argv)
{
    QString folder = QStringLiteral("/tmp/corpus");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--corpus") == 0 && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (std::strncmp(argv[i], "--corpus=", 9) == 0)
            folder = QString::fromLocal8Bit(argv[i] + 9);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return folder;
}

// What a benchmark reports when a corpus page it needs is missing.
inline std::string missingPageMessage(const QString &path)
{
    return "no corpus page " + path.toStdString() + "; make it with make-corpus.py";
}

// Runs the registered benchmarks with the library's own options; 1 for an unknown option.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchCorpus
