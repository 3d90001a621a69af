// Runs over files and folders, the findings list's order, the per-kind switches in the settings
// store and the saved report. TAGORA_UPDATE_GOLDEN=1 rewrites the report's golden file.
#include "platform/settingsstore.h"
#include "tests/support/sanitizers.h"
#include "tests/support/printers.h"
#include "validator/messagestore.h"
#include "validator/report.h"
#include "validator/validationrun.h"
#include "validator/validatorsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Validator;

namespace {

using TestSupport::PrintTo;

const QString kSmall = QStringLiteral(TEST_DATA_DIR "/tags-small.ini");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Remembers what a run tells, in order.
class Recorder : public RunObserver
{
public:
    void statusChanged(const QString &text) override { events.append(QStringLiteral("S ") + text); }
    void sourceUnreadable(const QString &path) override
    {
        events.append(QStringLiteral("U ") + path);
    }
    void editorUnavailable(const QString &error) override
    {
        events.append(QStringLiteral("E ") + error);
    }
    QStringList events;
};

class FolderRun : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + u'/';
        writeFile(m_folder + QStringLiteral("b.html"), "<b>x</i></b>\n");
        writeFile(m_folder + QStringLiteral("A.HTM"), "<div><foo></div><nobr></nobr>");
        writeFile(m_folder + QStringLiteral("clean.shtml"), "<p>x</p>");
        writeFile(m_folder + QStringLiteral("old.htm.bak"), "</td>");
        writeFile(m_folder + QStringLiteral(".hidden.html"), "</b>");
        writeFile(m_folder + QStringLiteral("notes.txt"), "</b>");
        writeFile(m_folder + QStringLiteral("page.htmx"), "</b>"); // matches: "htm" then more
        ASSERT_TRUE(QDir(m_folder).mkdir(QStringLiteral("sub.html")));
        ASSERT_TRUE(QFile::link(m_folder + QStringLiteral("gone"),
                                m_folder + QStringLiteral("dangling.html")));
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(FolderRun, ValidatesMatchingEntriesAndGoesOnPastUnreadableOnes)
{
    QStringList entries = ValidationRunner::folderEntries(m_folder);
    entries.sort();
    EXPECT_EQ(entries, QStringList({".hidden.html", "A.HTM", "b.html", "clean.shtml",
                                    "dangling.html", "old.htm.bak", "page.htmx", "sub.html"}));

    ValidationRunner runner(TagDefinitions::load(kSmall));
    runner.setMaxThreads(1);
    Recorder recorder;
    runner.setObserver(&recorder);
    const RunResult run = runner.validateFolder(m_dir.path()); // separator added

    EXPECT_EQ(run.fileCount, 8);
    QStringList names;
    for (const SourceResult &source : run.sources)
        names.append(source.name);
    // List order: names with letter case ignored.
    EXPECT_EQ(names, QStringList({".hidden.html", "A.HTM", "b.html", "clean.shtml", "dangling.html",
                                  "old.htm.bak", "page.htmx", "sub.html"}));
    EXPECT_FALSE(run.allReadable());
    EXPECT_EQ(run.sources[4].state, SourceState::Unreadable);
    EXPECT_EQ(run.sources[7].state, SourceState::Unreadable);
    EXPECT_EQ(run.sources[0].findings.size(), 1);
    EXPECT_EQ(run.sources[1].findings.size(), 3);
    EXPECT_EQ(run.sources[1].path, m_folder + QStringLiteral("A.HTM"));
    EXPECT_EQ(run.findingCount(), 1 + 3 + 1 + 0 + 1 + 1);
    EXPECT_EQ(run.status, QStringLiteral("W 8 plikach foldera znalazłem 7 błędów."));

    // Status texts: clearing, one per source in listing order, the summary; unreadable
    // entries right after their own status.
    ASSERT_EQ(recorder.events.size(), 1 + 8 + 2 + 1);
    EXPECT_EQ(recorder.events.front(), QStringLiteral("S Czyszczę listę błędów..."));
    EXPECT_EQ(recorder.events.back(), QStringLiteral("S ") + run.status);
    for (qsizetype i = 1; i + 1 < recorder.events.size(); ++i) {
        const QString &event = recorder.events[i];
        if (event.startsWith(QStringLiteral("U "))) {
            EXPECT_EQ(recorder.events[i - 1], QStringLiteral("S Sprawdzam poprawność pliku ")
                                                  + event.sliced(2) + QStringLiteral(" ..."));
        }
    }
}

TEST(FolderRunThreads, ParallelRunEqualsSerialRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int i = 0; i < 40; ++i) {
        QByteArray page = "<html><body>\n";
        for (int k = 0; k <= i; ++k)
            page += "<div><font>" + QByteArray::number(k) + "<foo></div>\n</i>";
        writeFile(dir.filePath(QStringLiteral("p%1.html").arg(i)), page);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("unreadable.html")));

    ValidationRunner runner(TagDefinitions::load(kSmall));
    runner.setLineColumns(true);
    runner.setMaxThreads(1);
    Recorder serialEvents;
    runner.setObserver(&serialEvents);
    const RunResult serial = runner.validateFolder(dir.path());
    runner.setMaxThreads(4);
    Recorder parallelEvents;
    runner.setObserver(&parallelEvents);
    const RunResult parallel = runner.validateFolder(dir.path());

    ASSERT_EQ(parallel.sources.size(), 41);
    ASSERT_EQ(serial.sources.size(), parallel.sources.size());
    for (qsizetype i = 0; i < serial.sources.size(); ++i) {
        EXPECT_EQ(parallel.sources[i].path, serial.sources[i].path);
        EXPECT_EQ(parallel.sources[i].state, serial.sources[i].state);
        EXPECT_TRUE(parallel.sources[i].findings == serial.sources[i].findings)
            << serial.sources[i].path.toStdString();
    }
    EXPECT_EQ(parallel.status, serial.status);
    EXPECT_EQ(parallelEvents.events, serialEvents.events);
}

// A new run in the window cancels the one going on: once the flag is set, no further file is
// validated or told about, with one thread or several.
class CancelledFolderRun : public testing::TestWithParam<int>
{
};

TEST_P(CancelledFolderRun, StopsAfterTheFileBeingToldAbout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int i = 0; i < 24; ++i)
        writeFile(dir.filePath(QStringLiteral("p%1.html").arg(i, 2, 10, QLatin1Char('0'))),
                  "</i></b>");
    std::atomic<bool> cancel{false};
    struct Canceller : Recorder
    {
        std::atomic<bool> *flag = nullptr;
        void statusChanged(const QString &text) override
        {
            Recorder::statusChanged(text);
            if (text.startsWith(QStringLiteral("Sprawdzam")))
                flag->store(true);
        }
    } observer;
    observer.flag = &cancel;
    ValidationRunner runner(TagDefinitions::load(kSmall));
    runner.setMaxThreads(GetParam());
    runner.setObserver(&observer);
    runner.setCancelFlag(&cancel);
    const RunResult run = runner.validateFolder(dir.path());

    const auto told = std::count_if(observer.events.cbegin(), observer.events.cend(),
                                    [](const QString &event) {
                                        return event.startsWith(QStringLiteral("S Sprawdzam"));
                                    });
    EXPECT_EQ(told, 1);
    if (GetParam() == 1) {
        EXPECT_EQ(run.findingCount(), 2); // the first file's two findings, no more
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, CancelledFolderRun, testing::Values(1, 4));

// ---- entries that are no pages ----------------------------------------------------------------

QString makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? QString()
                                                                    : QStringLiteral("mkfifo");
}

QString makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return QStringLiteral("no socket");
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd); // the socket file stays
    return bound ? QString() : QStringLiteral("bind");
}

struct OutsideEntryCase
{
    const char *name;
    std::function<QString(const QString &path)> make; // an empty answer when it could
    qint64 limit;
    Platform::FileReadErrorCode code;
};

const OutsideEntryCase kOutsideEntryCases[] = {
    {"fifo", makeFifo, Platform::kPageSizeLimit, Platform::FileReadErrorCode::NotRegular},
    {"socket", makeSocket, Platform::kPageSizeLimit, Platform::FileReadErrorCode::NotRegular},
    {"device",
     [](const QString &path) {
         return QFile::link(QStringLiteral("/dev/zero"), path) ? QString() : QStringLiteral("ln");
     },
     Platform::kPageSizeLimit, Platform::FileReadErrorCode::NotRegular},
    {"over_the_limit",
     [](const QString &path) {
         writeFile(path, QByteArray(65, 'x'));
         return QString();
     },
     64, Platform::FileReadErrorCode::TooLarge},
};

// A folder of pages and one entry x.htm that is no page to read: in either kind of run the
// entry is reported once and skipped, the run ends, and every page is checked.
class FolderRunOutsideEntry : public testing::TestWithParam<OutsideEntryCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (int i = 0; i < 8; ++i) // enough for a parallel run
            writeFile(m_dir.filePath(QStringLiteral("p%1.html").arg(i)),
                      i % 2 ? "</b>" : "<p>x</p>");
        const QString failed = GetParam().make(entry());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }

    QString entry() const { return m_dir.filePath(QStringLiteral("x.htm")); }

    // The run, or nothing when it has not ended within seconds; a reader stuck in opening the
    // FIFO is then set free, so the test reports instead of hanging.
    std::optional<RunResult> runWithDeadline(ValidationRunner &runner)
    {
        auto run
            = std::async(std::launch::async, [&] { return runner.validateFolder(m_dir.path()); });
        if (run.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
            return run.get();
        const int writer = ::open(QFile::encodeName(entry()).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        run.wait();
        return std::nullopt;
    }

    QTemporaryDir m_dir;
};

TEST_P(FolderRunOutsideEntry, IsReportedAndSkippedAndThePagesAreChecked)
{
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads == 1 ? "one after another" : "in parallel");
        ValidationRunner runner(TagDefinitions::load(kSmall));
        runner.setMaxThreads(threads);
        runner.setPageSizeLimit(GetParam().limit);
        Recorder recorder;
        runner.setObserver(&recorder);
        const std::optional<RunResult> run = runWithDeadline(runner);
        ASSERT_TRUE(run.has_value()) << "the run waited on the entry";

        EXPECT_EQ(run->fileCount, 9);
        ASSERT_EQ(run->sources.size(), 9);
        const SourceResult &skipped = run->sources.last(); // "x.htm" sorts after "p7.html"
        EXPECT_EQ(skipped.path, entry());
        EXPECT_EQ(skipped.state, SourceState::Unreadable);
        ASSERT_TRUE(skipped.readError.has_value());
        EXPECT_EQ(skipped.readError->code, GetParam().code);
        EXPECT_TRUE(skipped.findings.isEmpty());
        for (qsizetype i = 0; i < 8; ++i)
            EXPECT_EQ(run->sources[i].state, SourceState::Checked) << i;
        EXPECT_EQ(run->findingCount(), 4);
        EXPECT_EQ(recorder.events.count(QStringLiteral("U ") + entry()), 1);
        EXPECT_EQ(recorder.events.filter(QStringLiteral("U ")).size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(All, FolderRunOutsideEntry, testing::ValuesIn(kOutsideEntryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The limit counts bytes of the file: a file of exactly the limit is a page like any other.
TEST(FolderRunLimit, FileOfExactlyTheLimitIsChecked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("a.html"));
    writeFile(page, "</b></i>");
    ValidationRunner runner(TagDefinitions::load(kSmall));
    runner.setPageSizeLimit(8);
    const RunResult run = runner.validateOne(page);
    EXPECT_EQ(run.sources[0].state, SourceState::Checked);
    EXPECT_EQ(run.findingCount(), 2);
    runner.setPageSizeLimit(7);
    EXPECT_EQ(runner.validateOne(page).sources[0].state, SourceState::Unreadable);
}

// The address space in bytes, from /proc/self/status; -1 when unknown.
qint64 addressSpaceSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return -1;
}

// A page too big for the memory left, in a parallel run: no exception may leave a worker
// thread (it would end the process); the page is reported and the run goes on. In a child
// process whose address space leaves room for the file's bytes but not for its joined text.
TEST(FolderRunThreads, NoMemoryInAWorkerMakesThePageUnreadable)
{
    if (TestSupport::kUnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's allocator ends the process instead of throwing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int i = 0; i < 8; ++i)
        writeFile(dir.filePath(QStringLiteral("p%1.html").arg(i)), "</b>");
    constexpr qint64 kMiB = qint64(1) << 20;
    const QString big = dir.filePath(QStringLiteral("big.html"));
    writeFile(big, QByteArray(48 * kMiB, '\n')); // LF breaks: the joined text takes twice that
    ValidationRunner runner(TagDefinitions::load(kSmall));
    runner.setMaxThreads(2);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::mallopt(M_ARENA_MAX, 1); // threads take from one arena: no 64 MB arena reservations
        const qint64 used = addressSpaceSize();
        const rlimit cap{rlim_t(used + 96 * kMiB), rlim_t(used + 96 * kMiB)};
        if (used < 0 || ::setrlimit(RLIMIT_AS, &cap) != 0)
            ::_exit(10);
        const RunResult run = runner.validateFolder(dir.path());
        int outcome = 0;
        const SourceResult &page = run.sources.front(); // "big.html"
        if (page.path != big || page.state != SourceState::Unreadable || !page.readError
            || page.readError->code != Platform::FileReadErrorCode::OutOfMemory)
            outcome = 11;
        else if (run.sources.size() != 9 || run.findingCount() != 8)
            outcome = 12;
        ::_exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the run ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: set-up failed, 11: the big page was not refused for memory, 12: pages missed";
}

TEST(OneSourceRun, TellsStatusesAndCountsRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("strona.html"));
    writeFile(page, "<b>x</i></b><nobr>");
    ValidationRunner runner(TagDefinitions::load(kSmall));
    Recorder recorder;
    runner.setObserver(&recorder);
    const RunResult run = runner.validateOne(page);
    ASSERT_EQ(run.sources.size(), 1);
    EXPECT_EQ(run.sources[0].name, QStringLiteral("strona.html"));
    EXPECT_EQ(run.status, QStringLiteral("W pliku %1 znalazłem 1 błędów.").arg(page));
    EXPECT_EQ(recorder.events,
              QStringList({QStringLiteral("S Czyszczę listę błędów..."),
                           QStringLiteral("S Sprawdzam poprawność pliku %1 ...").arg(page),
                           QStringLiteral("S ") + run.status}));

    const RunResult missing = runner.validateOne(dir.filePath(QStringLiteral("missing.html")));
    EXPECT_EQ(missing.sources[0].state, SourceState::Unreadable);
    EXPECT_TRUE(recorder.events.contains(QStringLiteral("U ") + dir.filePath("missing.html")));
}

class FakeEditor : public EditorDocument
{
public:
    Text currentText() override { return text; }
    Text text;
};

TEST(EditorSourceRun, ValidatesTheDocumentTextOrReportsTheEditorUnavailable)
{
    ValidationRunner runner(TagDefinitions::load(kSmall));
    Recorder recorder;
    runner.setObserver(&recorder);

    const RunResult withoutEditor = runner.validateOne(EditorSourceName);
    EXPECT_EQ(withoutEditor.sources[0].state, SourceState::EditorUnavailable);
    EXPECT_TRUE(recorder.events.contains(QStringLiteral("E ")));

    FakeEditor editor;
    editor.text.text = QStringLiteral("<div>\r\nżółw</i></div>");
    runner.setEditorDocument(&editor);
    const RunResult run = runner.validateOne(EditorSourceName);
    ASSERT_EQ(run.sources[0].findings.size(), 1);
    EXPECT_EQ(run.sources[0].name, QStringLiteral("[tagora]"));
    EXPECT_EQ(run.sources[0].findings[0].position, 11);
    EXPECT_EQ(run.sources[0].findings[0].end, 15);
    EXPECT_EQ(run.status, QStringLiteral("W pliku [tagora] znalazłem 1 błędów."));

    editor.text = {std::nullopt, QStringLiteral("Żaden dokument nie jest otwarty w edytorze!")};
    const RunResult failed = runner.validateOne(EditorSourceName);
    EXPECT_EQ(failed.sources[0].state, SourceState::EditorUnavailable);
    EXPECT_EQ(recorder.events.last(), QStringLiteral("S W pliku [tagora] znalazłem 0 błędów."));
    EXPECT_TRUE(
        recorder.events.contains(QStringLiteral("E Żaden dokument nie jest otwarty w edytorze!")));
}

TEST(KindSwitchSettings, MissingValuesAreOnAndWrittenOnesAreRead)
{
    Platform::SettingsStore store = Settings::store();
    EXPECT_EQ(Settings::readSwitches(store), AllKinds);
    ASSERT_TRUE(store.writeText(Settings::SwitchSection, QStringLiteral("2"), QStringLiteral("0")));
    EXPECT_EQ(Settings::readSwitches(store), (KindSwitches{true, true, false, true, true}));
    const KindSwitches chosen{false, true, true, false, true};
    ASSERT_TRUE(Settings::writeSwitches(store, chosen));
    EXPECT_EQ(Settings::readSwitches(Settings::store()), chosen);
    // The switches are the own values of the validator's key, kept in its own root file.
    EXPECT_TRUE(store.filePath().endsWith(QStringLiteral("/Zorvik's products/Walidek 3000.ini")));
    EXPECT_EQ(store.readText(QString(), QStringLiteral("0")), QStringLiteral("0"));
    ASSERT_TRUE(store.eraseSection(QString()));
}

TEST(KindSwitchSettings, SwitchedOffKindsAreDropped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("a.html"));
    writeFile(page, "<div><nobr></div></i>");
    ValidationRunner runner(TagDefinitions::load(kSmall),
                            KindSwitches{true, true, true, false, true});
    const RunResult run = runner.validateOne(page);
    // nobr: no Info (kept), deprecated (dropped), required end left open (kept).
    ASSERT_EQ(run.sources[0].findings.size(), 3);
    EXPECT_EQ(run.sources[0].findings[0].kind, FindingKind::NotInStandard);
    EXPECT_EQ(run.sources[0].findings[1].kind, FindingKind::Nesting);
    EXPECT_EQ(run.sources[0].findings[2].kind, FindingKind::UnmatchedClosing);
}

TEST(Report, TwoFindingsGiveSixLines)
{
    SourceResult source;
    source.path = QStringLiteral("/strony/index.html");
    source.name = QStringLiteral("index.html");
    source.findings = {
        Finding{FindingKind::UnmatchedClosing,
                MessageStore::message(MessageStore::UnmatchedClosingTag, {u"<i"}), 4, 8, 1, 5},
        Finding{FindingKind::Deprecated, MessageStore::message(MessageStore::Deprecated, {u"font"}),
                30, 36, 2, 1},
    };
    const QByteArray report = Report::reportText(
        {source}, QStringLiteral("W pliku /strony/index.html znalazłem 2 błędów."),
        QStringLiteral("15.12.2026 13:45:07"));
    const QString golden = QStringLiteral(TEST_DATA_DIR "/report-two-findings.expected");
    if (qEnvironmentVariableIsSet("TAGORA_UPDATE_GOLDEN")) {
        writeFile(golden, report);
        GTEST_SKIP() << "golden file rewritten";
    }
    EXPECT_EQ(report, readFile(golden));
    EXPECT_EQ(report.count("\r\n"), 6);
    EXPECT_TRUE(report.endsWith("\r\n"));
}

TEST(Report, DateHasNoTimeZoneName)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QDateTime when(QDate(2026, 12, 15), QTime(13, 45, 7));
    const QString text = Report::dateTimeText(when, polish);
    EXPECT_EQ(text,
              polish.toString(when.date(), QLocale::ShortFormat) + QStringLiteral(" 13:45:07"));
}

TEST(Report, WriteFailsWithAMessageAndLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inMissingFolder = dir.filePath(QStringLiteral("no/such/report.txt"));
    const std::optional<QString> error = Report::writeReport(inMissingFolder, "x\r\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    const QString report = dir.filePath(QStringLiteral("report.txt"));
    EXPECT_FALSE(Report::writeReport(report, "x\r\n").has_value());
    EXPECT_EQ(readFile(report), QByteArray("x\r\n"));
}

} // namespace
