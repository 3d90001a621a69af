// Throughput of the validator on the corpus's 50 MB page (realistic nesting, about 59,000
// findings), as `walidek --check` runs it: the file read and joined, tokens scanned and paired,
// definitions looked up in the shipped tag definition file, every finding's message, line and
// column written, and the finding lines formatted. Beside it, in the same run, HTML Tidy on the
// same page reading the bytes raw and listing every finding, as a yardstick:
//   tidy -q -e -raw --show-errors 1000000 PAGE
// A folder run over the corpus's folder of 2000 pages compares one thread with all cores.
// The memory benchmark resets the process's peak resident size before one validation and
// reports the growth of the peak relative to the page's size.
//
// The page comes from the corpus, which is generated, never committed:
//   python3 ../shared/corpus/make-corpus.py --only single --sizes 50m   (and --only folder)
// and the benchmark is run as
//   build/bin/validator_bench [--corpus DIR]
#include "bench/benchcorpus.h"

#include "validator/sourcetext.h"
#include "validator/validationrun.h"
#include "validator/validatorsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <string>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");

QString pagePath(benchmark::State &state, const char *pageName)
{
    const QString path = g_corpusDir + u'/' + QLatin1String(pageName);
    if (!QFileInfo(path).isFile()) {
        state.SkipWithError(BenchCorpus::missingPageMessage(path).c_str());
        return QString();
    }
    return path;
}

std::optional<Validator::TagDefinitions> tagDefinitions(benchmark::State &state)
{
    const QString path = Validator::Settings::tagsFilePath();
    if (!QFileInfo(path).isFile()) {
        state.SkipWithError(("no tag definition file " + path.toStdString()).c_str());
        return std::nullopt;
    }
    return Validator::TagDefinitions::load(path);
}

// What `walidek --check` prints for the findings, without writing it anywhere.
QByteArray findingLines(const Validator::RunResult &run)
{
    QByteArray out;
    for (const Validator::SourceResult &source : run.sources) {
        const QByteArray path = source.path.toUtf8();
        for (const Validator::Finding &finding : source.findings) {
            out += path;
            out += ':' + QByteArray::number(finding.line) + ':' + QByteArray::number(finding.column)
                   + ": ";
            out += finding.message.toUtf8();
            out += '\n';
        }
    }
    return out;
}

void BM_ValidatePage(benchmark::State &state, const char *pageName)
{
    const QString path = pagePath(state, pageName);
    const std::optional<Validator::TagDefinitions> definitions = tagDefinitions(state);
    if (path.isEmpty() || !definitions)
        return;
    Validator::ValidationRunner runner(*definitions);
    runner.setLineColumns(true);
    qsizetype findings = 0;
    qsizetype outputBytes = 0;
    for (auto _ : state) {
        const Validator::RunResult run = runner.validateOne(path);
        const QByteArray lines = findingLines(run);
        findings = run.findingCount();
        outputBytes = lines.size();
        benchmark::DoNotOptimize(lines.constData());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["findings"] = double(findings);
    state.counters["output_MB"] = double(outputBytes) / 1e6;
}
BENCHMARK_CAPTURE(BM_ValidatePage, page_50m, "page-50m.html")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The check alone, on a text already in memory: the scan, pairing and messages.
void BM_CheckText(benchmark::State &state, const char *pageName)
{
    const QString path = pagePath(state, pageName);
    const std::optional<Validator::TagDefinitions> definitions = tagDefinitions(state);
    if (path.isEmpty() || !definitions)
        return;
    const std::optional<Validator::SourceText> text = Validator::loadSourceFile(path);
    if (!text) {
        state.SkipWithError("page unreadable");
        return;
    }
    qsizetype findings = 0;
    for (auto _ : state) {
        const QList<Validator::Finding> found = Validator::checkText(*text, *definitions);
        findings = found.size();
        benchmark::DoNotOptimize(found.constData());
    }
    state.SetBytesProcessed(state.iterations() * text->bytes.size());
    state.counters["findings"] = double(findings);
}
BENCHMARK_CAPTURE(BM_CheckText, page_50m, "page-50m.html")->Unit(benchmark::kMillisecond);

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

// One validation, as in BM_ValidatePage; the peak resident size is reset first (Linux 4.0+).
void BM_ValidatePageMemory(benchmark::State &state, const char *pageName)
{
    const QString path = pagePath(state, pageName);
    const std::optional<Validator::TagDefinitions> definitions = tagDefinitions(state);
    if (path.isEmpty() || !definitions)
        return;
    Validator::ValidationRunner runner(*definitions);
    runner.setLineColumns(true);
    qint64 growthKb = 0;
    for (auto _ : state) {
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1) {
            state.SkipWithError("cannot reset the peak resident size");
            return;
        }
        clearRefs.close();
        const qint64 before = statusKilobytes("VmRSS:");
        {
            const Validator::RunResult run = runner.validateOne(path);
            const QByteArray lines = findingLines(run);
            benchmark::DoNotOptimize(lines.constData());
        }
        growthKb = statusKilobytes("VmHWM:") - before;
    }
    const double pageBytes = double(QFileInfo(path).size());
    state.counters["peak_growth_MB"] = double(growthKb) * 1024 / 1e6;
    state.counters["peak_per_page_size"] = double(growthKb) * 1024 / pageBytes;
}
BENCHMARK_CAPTURE(BM_ValidatePageMemory, page_50m, "page-50m.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A folder run over the corpus's 2000 pages of about 20 KB, one thread or as many as there are
// cores (the findings list is the same either way).
void BM_ValidateFolder(benchmark::State &state)
{
    const QString folder = g_corpusDir + QStringLiteral("/folder");
    const std::optional<Validator::TagDefinitions> definitions = tagDefinitions(state);
    if (!definitions)
        return;
    if (!QFileInfo(folder).isDir()) {
        state.SkipWithError(("no corpus folder " + folder.toStdString()
                             + "; make it with make-corpus.py --only folder")
                                .c_str());
        return;
    }
    Validator::ValidationRunner runner(*definitions);
    runner.setLineColumns(true);
    runner.setMaxThreads(int(state.range(0)));
    qsizetype findings = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const Validator::RunResult run = runner.validateFolder(folder);
        findings = run.findingCount();
        benchmark::DoNotOptimize(findingLines(run).constData());
    }
    for (const QString &name : Validator::ValidationRunner::folderEntries(folder))
        bytes += QFileInfo(folder + u'/' + name).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["findings"] = double(findings);
}
BENCHMARK(BM_ValidateFolder)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// HTML Tidy on the same page, as an external process; the time is the process's wall time.
void BM_TidyPage(benchmark::State &state, const char *pageName)
{
    const QString path = pagePath(state, pageName);
    if (path.isEmpty())
        return;
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty()) {
        state.SkipWithError("tidy is not installed");
        return;
    }
    // Tidy's messages go to a file, as from a shell: reading them through a pipe while tidy
    // writes would slow tidy down.
    QTemporaryDir scratch;
    const QString messagesPath = scratch.filePath(QStringLiteral("tidy-messages.txt"));
    qsizetype messages = 0;
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(messagesPath);
        QElapsedTimer timer;
        timer.start();
        process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-raw"),
                             QStringLiteral("--show-errors"), QStringLiteral("1000000"), path});
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
            state.SkipWithError("tidy did not finish");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QFile output(messagesPath);
        messages = output.open(QIODevice::ReadOnly) ? output.readAll().count('\n') : 0;
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["messages"] = double(messages);
}
BENCHMARK_CAPTURE(BM_TidyPage, page_50m, "page-50m.html")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    return BenchCorpus::runBenchmarks(argc, argv);
}
