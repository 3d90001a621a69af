/*
 * Tests two command-line helpers. engineAvailable decides from the argument list, an on switch, an
 * off switch and the detection result whether a preview engine counts as available, and a table of
 * cases drives it. documentPaths reduces arguments to absolute paths of existing files. Its
 * fixture prepares a temporary folder and makes it the current directory for the length of each
 * test.
 */
#include "app/commandline.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using App::CommandLine::documentPaths;
using App::CommandLine::engineAvailable;

namespace {

using TestSupport::PrintTo;

// One table row: name becomes the generated test's suffix, arguments is passed whole, engineWorks
// stands for what detection found, and expected is the answer engineAvailable must give.
struct EngineCase
{
    const char *name;
    QStringList arguments;
    bool engineWorks;
    bool expected;
};

class EngineSwitch : public testing::TestWithParam<EngineCase>
{};

TEST_P(EngineSwitch, DecidesAvailability)
{
    const EngineCase &c = GetParam();
    // The cases show the rule: with neither switch the detection result is returned, the on switch
    // forces true, and the off switch forces false. Matching ignores case but needs the whole
    // argument, so "-msiex" leaves the detected false, and "-nomoz" is neither switch.
    EXPECT_EQ(engineAvailable(c.arguments, u"-msie", u"-nomsie", c.engineWorks), c.expected);
}

// The last argument names each instance after its name field, so a failure reads as
// All/EngineSwitch.DecidesAvailability/on_wins_over_off; names must therefore stay valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    All, EngineSwitch,
    testing::Values(EngineCase{"no_switch_engine_missing", {}, false, false},
                    EngineCase{"no_switch_engine_present", {"plik.html"}, true, true},
                    EngineCase{"on_forces_missing_engine", {"-msie"}, false, true},
                    EngineCase{"off_hides_present_engine", {"-nomsie"}, true, false},
                    EngineCase{"switch_ignores_case", {"-MsIe"}, false, true},
                    EngineCase{"off_ignores_case", {"-NOMSIE"}, true, false},
                    // The on switch is looked for first, wherever it stands.
                    EngineCase{"on_wins_over_off", {"-nomsie", "-msie"}, false, true},
                    EngineCase{"other_engine_switch_ignored", {"-nomoz"}, true, true},
                    EngineCase{"prefix_is_not_the_switch", {"-msiex"}, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

class DocumentPaths : public testing::Test
{
protected:
    // Creates two empty documents, one with a space in its name and one with the .htm ending, and
    // a directory whose name looks like a document, then makes the folder current so relative
    // arguments resolve inside it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : {"Strona.html", "druga strona.htm"}) {
            QFile file(m_dir.filePath(QString::fromUtf8(name)));
            // Opening for writing creates the empty file; QFile closes it when it goes out of
            // scope at the end of each pass.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QDir(m_dir.path()).mkdir(QStringLiteral("folder.html"));
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    // The current directory is process-wide, so it must be restored or later tests in the same
    // process would resolve against a deleted folder.
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }

    // Absolute path inside the temporary folder, used to build expected results.
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    QString m_oldCurrent;
};

TEST_F(DocumentPaths, SkipsSwitchesMissingFilesAndFolders)
{
    // Each argument but one meets a different rejection: a switch, a file that does not exist, a
    // directory, an empty string and a dash-prefixed name; only the existing file survives.
    const QStringList arguments = {QStringLiteral("-nomsie"), path("brak.html"),
                                   path("folder.html"), path("Strona.html"), QString(),
                                   QStringLiteral("-Strona.html")};
    EXPECT_EQ(documentPaths(arguments), QStringList{path("Strona.html")});
}

TEST_F(DocumentPaths, RelativeArgumentBecomesAbsoluteInArgumentOrder)
{
    // The running editor that receives the paths has another current directory.
    const QStringList arguments = {QStringLiteral("druga strona.htm"),
                                   QStringLiteral("./Strona.html")};
    // The result keeps argument order rather than sorting, and "./Strona.html" loses its "./" when
    // made absolute.
    EXPECT_EQ(documentPaths(arguments),
              (QStringList{path("druga strona.htm"), path("Strona.html")}));
}

TEST_F(DocumentPaths, KeepsDirectoryAsTyped)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("pod"));
    // The path climbs into "pod" and back out with "..", so the expected value is the same file
    // without that detour.
    const QString typed = m_dir.path() + QStringLiteral("/pod/../Strona.html");
    // Cleaned, but not resolved through links: the folder part stays the one the user named.
    EXPECT_EQ(documentPaths({typed}), QStringList{path("Strona.html")});
}

} // namespace
