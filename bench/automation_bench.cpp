// Moving a whole page over the automation interface against the message protocol, on the
// corpus's 50 MB page: D-Bus Get and Set of Text (a private bus of the benchmark's own) beside
// WM_PLUGIN_GET_TEXT and WM_PLUGIN_SET_TEXT, in the same run. The goal: each D-Bus figure at
// most five times its message-protocol twin.
//
// Also reported: the growth of the serving side's peak memory while a client in another process
// reads Text, against the text's UTF-8 size (goal: at most three times).
//
// The page comes from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 50m
//     build/bin/automation_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "automation/client.h"
#include "automation/ui/automationserver.h"
#include "bench/benchcorpus.h"
#include "bench/privatefolders.h"
#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "plugins/commwin.h"
#include "plugins/pluginmessages.h"
#include "plugins/ui/pagerequests.h"
#include "tests/support/fakeshell.h"
#include "tests/support/privatebus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

QString g_corpusDir;
QString g_address;
TestSupport::FakeShell *g_shell = nullptr;
QString g_text;   // the page's text, as loaded
qint64 g_utf8Bytes = 0;

// Runs work on another thread while this one serves both servers; the seconds it took.
double serveWhile(const std::function<void()> &work)
{
    std::atomic<bool> done = false;
    QElapsedTimer timer;
    timer.start();
    std::thread client([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    client.join();
    return double(timer.nsecsElapsed()) / 1e9;
}

void loadPage()
{
    g_shell->currentPage()->loadText(g_text);
}

bool pageReady(benchmark::State &state)
{
    if (g_text.isEmpty()) {
        state.SkipWithError(BenchCorpus::missingPageMessage(
                                g_corpusDir + QStringLiteral("/page-50m.html"))
                                .c_str());
        return false;
    }
    return true;
}

void BM_ProtocolGetText(benchmark::State &state)
{
    if (!pageReady(state))
        return;
    loadPage();
    for (auto _ : state) {
        qint64 got = 0;
        state.SetIterationTime(serveWhile([&] {
            const Plugins::PluginReply reply = Plugins::SendPluginAnswerRequest(
                Plugins::WM_PLUGIN_GET_TEXT, 0xFFFF, qint32(g_utf8Bytes + 1));
            got = Plugins::blockText(reply.block).size();
        }));
        if (got != g_utf8Bytes)
            state.SkipWithError("the protocol's answer is not the whole page");
    }
}

void BM_DBusGetText(benchmark::State &state)
{
    if (!pageReady(state))
        return;
    loadPage();
    for (auto _ : state) {
        qint64 got = 0;
        state.SetIterationTime(serveWhile([&] {
            {
                Automation::Client client(
                    QDBusConnection::connectToBus(g_address, QStringLiteral("bench-get")));
                got = client.text().value.size();
            }
            QDBusConnection::disconnectFromBus(QStringLiteral("bench-get"));
        }));
        if (got != g_text.size())
            state.SkipWithError("the D-Bus answer is not the whole page");
    }
}

void BM_ProtocolSetText(benchmark::State &state)
{
    if (!pageReady(state))
        return;
    const QByteArray utf8 = g_text.toUtf8();
    for (auto _ : state) {
        qint32 answer = 0;
        state.SetIterationTime(serveWhile([&] {
            answer = Plugins::SendPluginRequest(Plugins::WM_PLUGIN_SET_TEXT, 0xFFFF, 0, utf8)
                         .answer;
        }));
        if (answer != 1)
            state.SkipWithError("the protocol's SET_TEXT failed");
    }
}

void BM_DBusSetText(benchmark::State &state)
{
    if (!pageReady(state))
        return;
    for (auto _ : state) {
        bool ok = false;
        state.SetIterationTime(serveWhile([&] {
            {
                Automation::Client client(
                    QDBusConnection::connectToBus(g_address, QStringLiteral("bench-set")));
                ok = client.setText(g_text).ok();
            }
            QDBusConnection::disconnectFromBus(QStringLiteral("bench-set"));
        }));
        if (!ok)
            state.SkipWithError("the D-Bus put failed");
    }
}

qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The growth of this process's peak resident memory while a client process reads Text once.
void BM_DBusGetTextPeakMemory(benchmark::State &state)
{
    if (!pageReady(state))
        return;
    loadPage();
    for (auto _ : state) {
        // Writing 5 resets the peak to the current resident size.
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1) {
            state.SkipWithError("cannot reset the peak memory (/proc/self/clear_refs)");
            return;
        }
        reset.close();
        const qint64 before = peakResidentKb();
        QProcess client;
        client.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--client"), g_address});
        if (!client.waitForStarted(10000)) {
            state.SkipWithError("the client process did not start");
            return;
        }
        // This thread serves the client's call until the client has its answer and ends.
        while (client.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            client.waitForFinished(1);
        }
        const qint64 growth = peakResidentKb() - before;
        state.SetIterationTime(1);
        state.counters["growth_MB"] = double(growth) / 1024.0;
        state.counters["text_utf8_MB"] = double(g_utf8Bytes) / (1024.0 * 1024.0);
        state.counters["growth_per_utf8"] = double(growth) * 1024.0 / double(g_utf8Bytes);
        if (client.exitCode() != 0)
            state.SkipWithError("the client process failed");
    }
}

// The client process of the memory benchmark: reads Text once; 0 when it got something.
int runClient(const QString &address)
{
    Automation::Client client(QDBusConnection::connectToBus(address, QStringLiteral("client")));
    const auto reply = client.text();
    return reply.ok() && !reply.value.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--client") == 0) {
        QCoreApplication app(argc, argv);
        return runClient(QString::fromLocal8Bit(argv[2]));
    }
    // The clients are started by this process and inherit its folders.
    const BenchFolders::PrivateFolders folders;
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TestSupport::PrivateBus bus;
    if (!bus.start()) {
        std::fprintf(stderr, "automation_bench: %s\n", qPrintable(bus.error()));
        return 1;
    }
    g_address = bus.address();
    TestSupport::FakeShell shell;
    g_shell = &shell;
    Editor::TEditor *page = shell.documentPages().createPage();
    shell.documentPages().addPage(page, QStringLiteral("bench"));
    Automation::AutomationServer server(
        shell, QDBusConnection::connectToBus(g_address, QStringLiteral("server")));
    if (const auto failure = server.start()) {
        std::fprintf(stderr, "automation_bench: %s\n", qPrintable(*failure));
        return 1;
    }
    Plugins::TCommWin commWin;
    Plugins::PageRequests requests(shell);
    requests.install(commWin);
    if (!commWin.start()) {
        std::fprintf(stderr, "automation_bench: the communication window cannot listen\n");
        return 1;
    }

    const QString path = g_corpusDir + QStringLiteral("/page-50m.html");
    if (QFileInfo(path).isFile()) {
        auto read = Editor::readWindows1250Page(path);
        if (auto *text = std::get_if<QString>(&read))
            g_text = std::move(*text);
        // The page holds CR LF breaks: what comes back is compared with that form.
        page->loadText(g_text);
        g_text = page->pageText();
        g_utf8Bytes = g_text.toUtf8().size();
    }

    using Benchmark = void (*)(benchmark::State &);
    const std::pair<const char *, Benchmark> timed[] = {
        {"BM_ProtocolGetText", BM_ProtocolGetText},
        {"BM_DBusGetText", BM_DBusGetText},
        {"BM_ProtocolSetText", BM_ProtocolSetText},
        {"BM_DBusSetText", BM_DBusSetText},
    };
    for (const auto &[name, function] : timed) {
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DBusGetTextPeakMemory", BM_DBusGetTextPeakMemory)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return BenchCorpus::runBenchmarks(argc, argv);
}
