// Runs over files and folders, the findings list's order, the per-kind switches in the settings
// store and the saved report. TAGORA_UPDATE_GOLDEN=1 rewrites the report's golden file.
#include "platform/settingsstore.h"
#include "tests/support/printers.h"
#include "validator/messagestore.h"
#include "validator/report.h"
#include "validator/validationrun.h"
#include "validator/validatorsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
