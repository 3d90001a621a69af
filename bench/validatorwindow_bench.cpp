// The validator's window on the corpus's 50 MB page (about 58,000 findings), offscreen, each
// figure set against the engine's own time on the same page in the same run:
//  - filling the findings list's model with a run and painting the list once (goal: at most
//    0.2 of the engine's time), with the model's bytes per finding and the part of it left to
//    the window's thread (the rows are made by the run's worker);
//  - the longest gap between ticks of a 10 ms timer on the window's thread while the window
//    checks the page (goal: at most 0.1 of the engine's time): the run is off that thread;
//    since no gap can be shorter than the timer's 10 ms, the gap beyond them (lateness) is
//    reported beside it;
//  - the whole `walidek --check` process against `tidy -q -e -raw --show-errors 1000000`, run
//    one after the other in each iteration, as the speed-up tidy / walidek.
// The corpus is generated, never committed:
//   python3 ../shared/corpus/make-corpus.py --only single --sizes 50m
//   QT_QPA_PLATFORM=offscreen build/bin/validatorwindow_bench [--corpus DIR]
#include "bench/benchcorpus.h"
#include "bench/privatefolders.h"

#include "validator/findingsmodel.h"
#include "validator/validationrun.h"
#include "validator/validatorsettings.h"
#include "validator/ui/kindicons.h"
#include "validator/ui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");
const char *const kPage = "page-50m.html";

QString pagePath(benchmark::State &state)
{
    const QString path = g_corpusDir + u'/' + QLatin1String(kPage);
    if (!QFileInfo(path).isFile()) {
        state.SkipWithError(BenchCorpus::missingPageMessage(path).c_str());
        return QString();
    }
    return path;
}

std::optional<Validator::TagDefinitions> definitions(benchmark::State &state)
{
    const QString path = Validator::Settings::tagsFilePath();
    if (!QFileInfo(path).isFile()) {
        state.SkipWithError(("no tag definition file " + path.toStdString()).c_str());
        return std::nullopt;
    }
    return Validator::TagDefinitions::load(path);
}

// The engine's time for one run of the page as the window starts it, in milliseconds.
double engineMilliseconds(const Validator::TagDefinitions &tags, const QString &path,
                          Validator::RunResult *result = nullptr)
{
    Validator::ValidationRunner runner(tags);
    QElapsedTimer timer;
    timer.start();
    Validator::RunResult run = runner.validateOne(path);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (result)
        *result = std::move(run);
    return ms;
}

void BM_FillAndPaintList(benchmark::State &state)
{
    const QString path = pagePath(state);
    const std::optional<Validator::TagDefinitions> tags = definitions(state);
    if (path.isEmpty() || !tags)
        return;
    Validator::RunResult run;
    const double engine = engineMilliseconds(*tags, path, &run);
    Validator::FindingsModel model;
    model.setKindIcons(Validator::kindIconValues());
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setRootIsDecorated(false);
    view.setModel(&model);
    view.resize(640, 420);
    view.show();
    QCoreApplication::processEvents();
    double total = 0;
    for (auto _ : state) {
        model.clear();
        QElapsedTimer timer;
        timer.start();
        model.setRun(run);
        view.viewport()->repaint();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        total += ms;
    }
    const double fill = total / double(state.iterations());
    // The window's own share: the worker makes the rows, the window swaps them in and paints.
    double swapPaint = 0;
    for (int i = 0; i < 5; ++i) {
        model.clear();
        std::vector<Validator::FindingRow> rows = Validator::FindingsModel::rowsOf(run);
        QElapsedTimer timer;
        timer.start();
        model.setRows(std::move(rows));
        view.viewport()->repaint();
        swapPaint += double(timer.nsecsElapsed()) / 1e6 / 5;
    }
    state.counters["window_thread_ms"] = swapPaint;
    state.counters["findings"] = double(model.rowCount());
    state.counters["engine_ms"] = engine;
    state.counters["fill_paint_ms"] = fill;
    state.counters["ratio_to_engine"] = fill / engine;
    state.counters["bytes_per_finding"] = double(model.memoryBytes()) / double(model.rowCount());
}
BENCHMARK(BM_FillAndPaintList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_TimerGapWhileChecking(benchmark::State &state)
{
    const QString path = pagePath(state);
    const std::optional<Validator::TagDefinitions> tags = definitions(state);
    if (path.isEmpty() || !tags)
        return;
    const double engine = engineMilliseconds(*tags, path);
    Validator::MainWindowServices services;
    services.registerPlugin = false;
    services.activationCaption = QStringLiteral("Walidek3000 bench");
    Validator::MainWindow window(services);
    window.FormCreate({QStringLiteral("walidek")});
    window.show();
    QCoreApplication::processEvents();
    bool finished = false;
    QObject::connect(&window, &Validator::MainWindow::runFinished, [&] { finished = true; });
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 gap = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            gap = std::max(gap, now - last);
            last = now;
        });
        finished = false;
        clock.start();
        tick.start();
        window.validateOne(path);
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // The filled list painted, and one more tick after it.
        const qint64 done = clock.nsecsElapsed();
        while (last <= done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        longest = std::max(longest, double(gap) / 1e6);
    }
    state.counters["findings"] = double(window.findings().rowCount());
    state.counters["engine_ms"] = engine;
    state.counters["longest_gap_ms"] = longest;
    state.counters["ratio_to_engine"] = longest / engine;
    // The gap beyond the timer's own 10 ms: how late the window answered.
    state.counters["lateness_ms"] = std::max(0.0, longest - 10.0);
    state.counters["lateness_to_engine"] = std::max(0.0, longest - 10.0) / engine;
}
BENCHMARK(BM_TimerGapWhileChecking)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// One process to its end; its wall time in milliseconds, its output into a file.
double runProcess(const QString &program, const QStringList &arguments, const QString &output)
{
    QProcess process;
    process.setStandardOutputFile(output);
    process.setStandardErrorFile(output, QIODevice::Append);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_CheckProcessAgainstTidy(benchmark::State &state)
{
    const QString path = pagePath(state);
    if (path.isEmpty())
        return;
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty()) {
        state.SkipWithError("tidy is not installed");
        return;
    }
    const QString walidek = QCoreApplication::applicationDirPath() + QStringLiteral("/walidek");
    QTemporaryDir scratch;
    const QString output = scratch.filePath(QStringLiteral("out.txt"));
    double walidekTotal = 0;
    double tidyTotal = 0;
    for (auto _ : state) {
        const double ours = runProcess(walidek, {QStringLiteral("--check"), path}, output);
        const double theirs = runProcess(tidy,
                                         {QStringLiteral("-q"), QStringLiteral("-e"),
                                          QStringLiteral("-raw"), QStringLiteral("--show-errors"),
                                          QStringLiteral("1000000"), path},
                                         output);
        if (ours < 0 || theirs < 0) {
            state.SkipWithError("a process did not finish");
            return;
        }
        state.SetIterationTime(ours / 1e3);
        walidekTotal += ours;
        tidyTotal += theirs;
    }
    const double iterations = double(state.iterations());
    state.counters["walidek_ms"] = walidekTotal / iterations;
    state.counters["tidy_ms"] = tidyTotal / iterations;
    state.counters["speedup"] = tidyTotal / walidekTotal;
}
BENCHMARK(BM_CheckProcessAgainstTidy)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    // The window registers nothing here, but its settings and sockets stay out of the user's.
    const BenchFolders::PrivateFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    return BenchCorpus::runBenchmarks(argc, argv);
}
