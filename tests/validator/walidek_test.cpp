// walidek as a program, with the shipped tag definition file copied beside it at build: the
// command-line runs without a window, their output, report and exit codes.
#include "platform/settingsstore.h"
#include "tests/support/printers.h"
#include "validator/validatorsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using TestSupport::PrintTo;

// The program and its tag definitions are both looked for under TAGORA_BIN_DIR, so a build that
// fails to copy konfiguracja/tags.ini beside the binary is caught by SetUp rather than by a
// confusing validator failure.
const QString kWalidek = QStringLiteral(TAGORA_BIN_DIR "/walidek");
const QString kShippedTags = QStringLiteral(TAGORA_BIN_DIR "/konfiguracja/tags.ini");
// The test pages folder is expected to hold four page files, good.html and three bad-*.html, that
// together give seven findings.
const QString kPages = QStringLiteral(TEST_DATA_DIR "/pages");

// exitCode stays -1 when the process did not finish normally; err then holds the reason and out
// stays empty, so any exit-code expectation fails and prints why.
struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program with no display at all: the command-line runs must not need one.
Result run(const QStringList &arguments, const QString &program = kWalidek)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing all three variables leaves no way to reach a display, so a command-line path that
    // tried to open a window cannot pass by accident.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Result result;
    // Waits at most 60000 ms; a hang, for example on a blocking read, becomes a failed test
    // instead of a stuck suite.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        result.err = QStringLiteral("did not finish: ") + process.errorString();
        return result;
    }
    result.exitCode = process.exitCode();
    // Both streams are decoded as UTF-8 because the expected messages are Polish text with
    // non-ASCII letters.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString page(const char *name)
{
    // page("good.html") gives kPages + "/good.html", the same form the program prints in its
    // findings.
    return kPages + u'/' + QString::fromUtf8(name);
}

class Walidek : public testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test body from running, so a missing definitions file is
        // reported once, clearly, instead of as wrong output.
        ASSERT_TRUE(QFileInfo::exists(kShippedTags))
            << "the shipped konfiguracja/tags.ini is not beside the programs: "
            << kShippedTags.toStdString();
    }
};

TEST_F(Walidek, HelpDescribesTheCommandLine)
{
    const Result result = run({QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Only the presence of each word in standard output is checked, not its order or the text
    // around it.
    for (const char *word : {"--check", "--format=tsv", "--report", "FILE:LINE:COLUMN", "-tagora",
                             "*.*htm*", "Exit status"})
        EXPECT_TRUE(result.out.contains(QString::fromUtf8(word))) << word;
}

TEST_F(Walidek, FolderOfGoodAndBadPages)
{
    const Result result = run({QStringLiteral("--check"), kPages});
    // Exit code 1 means findings were found; the other tests expect 0 for a clean run and 2 for
    // unreadable paths or usage errors.
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    // Each finding is FILE:LINE:COLUMN: message, expected ordered by file name and then by line;
    // good.html adds no line but is counted, giving 4 files and 7 findings in the closing summary.
    const QString expected
        = QStringLiteral(
              "%1/bad-browsers.html:3:1: Znacznik <blink> jest specyficzny dla Netscape.\n"
              "%1/bad-browsers.html:4:1: Znacznik <marquee> jest specyficzny dla Internet "
              "Explorera.\n"
              "%1/bad-deprecated.html:3:1: Znacznik <center> ma status 'deprecated' w HTML 4.0.\n"
              "%1/bad-deprecated.html:4:4: Znacznik <font> ma status 'deprecated' w HTML 4.0.\n"
              "%1/bad-nesting.html:3:20: Błąd zagnieżdżenia, <b> powinien być zamknięty przed "
              "zamykającym tagiem <div>.\n"
              "%1/bad-nesting.html:4:6: Znalazłem zamykający tag <i> bez odpowiadającego mu "
              "początkowego.\n"
              "%1/bad-nesting.html:5:1: Znacznika <foo> nie ma w standardzie HTML 4.0.\n"
              "W 4 plikach foldera znalazłem 7 błędów.\n")
              .arg(kPages);
    EXPECT_EQ(result.out, expected);
}

TEST_F(Walidek, GoodPageHasNoFindings)
{
    const Result result = run({QStringLiteral("--check"), page("good.html")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // A single file gets the "W pliku" summary, while a folder gets "W N plikach foldera".
    EXPECT_EQ(result.out,
              QStringLiteral("W pliku %1 znalazłem 0 błędów.\n").arg(page("good.html")));
}

TEST_F(Walidek, TsvLinesAndReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The non-ASCII report name checks that the path reaches the file system intact.
    const QString reportPath = dir.filePath(QStringLiteral("błędy.txt"));
    // With --format=tsv each finding is message, tab, a number, tab, bare file name on standard
    // output, and the summary moves to standard error.
    const Result result = run({QStringLiteral("--check"), QStringLiteral("--format=tsv"),
                               QStringLiteral("--report"), reportPath, page("bad-nesting.html")});
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QString findings = QStringLiteral(
        "Błąd zagnieżdżenia, <b> powinien być zamknięty przed zamykającym tagiem <div>.\t35\t"
        "bad-nesting.html\n"
        "Znalazłem zamykający tag <i> bez odpowiadającego mu początkowego.\t48\tbad-nesting.html\n"
        "Znacznika <foo> nie ma w standardzie HTML 4.0.\t54\tbad-nesting.html\n");
    EXPECT_EQ(result.out, findings);
    const QString summary
        = QStringLiteral("W pliku %1 znalazłem 3 błędów.").arg(page("bad-nesting.html"));
    EXPECT_EQ(result.err, summary + u'\n');

    QFile file(reportPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray report = file.readAll();
    // The report uses CRLF line ends: after dropping the final "\r\n" and splitting at '\n', the
    // first six lines keep a trailing '\r' and the seventh, the summary, has none.
    ASSERT_TRUE(report.endsWith("\r\n"));
    const QList<QByteArray> lines = report.chopped(2).split('\n');
    // Seven lines: header, "-----", three findings, "-----", summary.
    ASSERT_EQ(lines.size(), 7);
    for (const QByteArray &line : lines.first(6))
        EXPECT_TRUE(line.endsWith('\r'));
    EXPECT_TRUE(lines[0].startsWith("Ta lista została wygenerowana przez Walideka3000 w dniu "));
    EXPECT_EQ(lines[1], "-----\r");
    QString findingLines;
    for (const QByteArray &line : lines.sliced(2, 3))
        findingLines += QString::fromUtf8(line.chopped(1)) + u'\n';
    EXPECT_EQ(findingLines, findings);
    EXPECT_EQ(lines[5], "-----\r");
    EXPECT_EQ(QString::fromUtf8(lines[6]), summary);
}

TEST_F(Walidek, UnreadablePathGivesExitTwoAndTheRunGoesOn)
{
    const QString missing = kPages + QStringLiteral("/missing.html");
    const Result result = run({QStringLiteral("--check"), missing, page("good.html")});
    // Exit code 2 takes precedence over the 0 of the good page, yet the remaining path is still
    // checked.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              missing
                  + QStringLiteral(": Dokument, o którego sprawdzenie prosisz, nie istnieje!\n"));
    // The total counts 1 file: the missing path is not counted among the checked files.
    EXPECT_EQ(result.out,
              QStringLiteral("W pliku %1 znalazłem 0 błędów.\nW 1 plikach foldera znalazłem 0 "
                             "błędów.\n")
                  .arg(page("good.html")));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(page("bad-nesting.html"), dir.filePath(QStringLiteral("a.html"))));
    // A folder named like a page matches the page pattern but cannot be read as a file, and gets a
    // different message from a missing path.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.html")));
    const Result folder = run({QStringLiteral("--check"), dir.path()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_EQ(folder.err, dir.filePath(QStringLiteral("folder.html"))
                              + QStringLiteral(": Nie mogę wczytać wyznaczonego pliku!\n"));
    // Three findings from a.html plus one summary line; folder.html adds nothing to standard
    // output.
    EXPECT_EQ(folder.out.count(u'\n'), 3 + 1);
}

// A FIFO named like a page would block a reader that opens it: it is reported in the usual
// form and skipped, the good page is checked, and the exit code tells of the unreadable entry.
TEST_F(Walidek, FifoInAFolderIsReportedAndTheRunEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(page("good.html"), dir.filePath(QStringLiteral("a.html"))));
    const QString fifo = dir.filePath(QStringLiteral("x.htm"));
    // ASSERT because without the FIFO the test would check nothing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // The FIFO is tried both when found by a folder scan and when named directly; both must give
    // exit 2 and the same message.
    for (const QString &path : {dir.path(), fifo}) {
        const Result result = run({QStringLiteral("--check"), path});
        EXPECT_EQ(result.exitCode, 2) << result.err.toStdString();
        EXPECT_EQ(result.err, fifo + QStringLiteral(": Nie mogę wczytać wyznaczonego pliku!\n"));
        if (path == dir.path()) {
            // The count of 2 includes the skipped FIFO alongside a.html.
            EXPECT_EQ(result.out, QStringLiteral("W 2 plikach foldera znalazłem 0 błędów.\n"));
        }
    }
}

// A file or folder as the first argument opens the window (tested with the window); a name that
// is neither ends the program, and without a display the message goes to standard error.
TEST_F(Walidek, ANameThatIsNeitherEndsTheProgram)
{
    // From a prompt "-tagora" is an argument, not the whole command line: a file name.
    const Result pluginWord = run({QStringLiteral("-tagora")});
    // Without --check a lone argument is taken as a path to open, and a name that does not exist
    // ends the program with exit 2.
    EXPECT_EQ(pluginWord.exitCode, 2);
    EXPECT_EQ(pluginWord.err,
              QStringLiteral("-tagora: Dokument, o którego sprawdzenie prosisz, nie istnieje!\n"));
    EXPECT_TRUE(pluginWord.out.isEmpty());

    const QString missing = page("no-such-page.html");
    const Result missingPage = run({missing});
    EXPECT_EQ(missingPage.exitCode, 2);
    EXPECT_EQ(missingPage.err,
              missing
                  + QStringLiteral(": Dokument, o którego sprawdzenie prosisz, nie istnieje!\n"));
}

TEST_F(Walidek, UsageErrors)
{
    // The cases are --check with no path, --report with no value, and an unknown option; each must
    // exit 2 and point to "walidek --help" on standard error.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--check")},
          QStringList{QStringLiteral("--check"), QStringLiteral("--report")},
          QStringList{QStringLiteral("--check"), QStringLiteral("--verbose"), kPages}}) {
        const Result result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("walidek --help")));
    }
}

TEST_F(Walidek, SwitchedOffKindsAreLeftOut)
{
    // The switches are written to the same store the program reads; with the fourth of five off,
    // bad-deprecated.html is expected to pass with exit 0.
    Platform::SettingsStore store = Validator::Settings::store();
    ASSERT_TRUE(Validator::Settings::writeSwitches(store, {true, true, true, false, true}));
    const Result result = run({QStringLiteral("--check"), page("bad-deprecated.html")});
    // The section is erased right after the run and before the expectation, so a failing exit-code
    // check does not leave the switch off for later tests.
    ASSERT_TRUE(store.eraseSection(Validator::Settings::SwitchSection));
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
}

// A tag definition file in the user's data dir is read before the shipped one.
TEST_F(Walidek, UserDataDirComesFirst)
{
    const QString userTags = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QStringLiteral("/tagora/konfiguracja/tags.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userTags).absolutePath()));
    // QFile::copy does not overwrite, so a tags.ini left in the user data dir makes this ASSERT
    // fail.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_DATA_DIR "/tags-p-required.ini"), userTags));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString html = dir.filePath(QStringLiteral("p.html"));
    {
        QFile file(html);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In "<div><p>x</div>" the </div> at column 10 closes the div while p is still open; the
        // user file makes that a nesting finding at 1:10, and the shipped file lets it pass.
        file.write("<div><p>x</div>");
    }
    const Result withUserFile = run({QStringLiteral("--check"), html});
    // Removed between the runs, so the second run can only find the shipped file.
    ASSERT_TRUE(QFile::remove(userTags));
    const Result withShippedFile = run({QStringLiteral("--check"), html});

    EXPECT_EQ(withUserFile.exitCode, 1);
    EXPECT_TRUE(withUserFile.out.startsWith(
        html + QStringLiteral(":1:10: Błąd zagnieżdżenia, <p> powinien być zamknięty")));
    EXPECT_EQ(withShippedFile.exitCode, 0) << withShippedFile.out.toStdString();
}

TEST_F(Walidek, MissingTagDefinitionFileGivesExitTwo)
{
    // The program also looks under TAGORA_INSTALLED_DATA_DIR; a file there would be found and the
    // run would not fail.
    if (QFileInfo::exists(QStringLiteral(TAGORA_INSTALLED_DATA_DIR "/konfiguracja/tags.ini")))
        GTEST_SKIP() << "an installed tag definition file would be found";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("walidek"));
    // The copy has no konfiguracja folder beside it, so the shipped file is not found next to it.
    ASSERT_TRUE(QFile::copy(kWalidek, copy));
    const Result result = run({QStringLiteral("--check"), page("good.html")}, copy);
    EXPECT_EQ(result.exitCode, 2);
    // The expected path is the canonical form of the temporary folder, followed by konfiguracja, a
    // backslash and tags.ini, exactly as the program prints it.
    EXPECT_EQ(result.err, QStringLiteral("Nie mogę znaleźć pliku z informacjami o znacznikach "
                                         "%1/konfiguracja\\tags.ini!\nProgram będzie działał "
                                         "nieprawidłowo!\n")
                              .arg(QFileInfo(dir.path()).canonicalFilePath()));
    EXPECT_TRUE(result.out.isEmpty());
}

} // namespace
