/*
 * Checks how the bus-server switches are found among the command-line arguments and how the
 * program path is quoted for the activation file. It also checks that the file is written,
 * rewritten only for another program and removed. The file tests use the real path under the
 * user's data folder, so they expect no file there at the start.
 */
#include "automation/registration.h"

#include "tests/support/printers.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace Automation::Registration;

namespace {

using TestSupport::PrintTo;

struct SwitchCase
{
    const char *name;
    QStringList arguments;
    Switch expected;
};

// A switch counts with a dash or a slash in any letter case, and in any position, as the row after
// a document shows. Only the first switch found is expected.
const SwitchCase kSwitchCases[] = {
    {"none", {}, Switch::None},
    {"dash", {"-REGSERVER"}, Switch::RegServer},
    {"slash_any_case", {"/RegServer"}, Switch::RegServer},
    {"unregister_lower_case", {"-unregserver"}, Switch::UnregServer},
    {"automation", {"-Automation"}, Switch::Automation},
    {"embedding_after_a_document", {"page.html", "/EMBEDDING"}, Switch::Embedding},
    // Only a whole switch counts: a file named so is a document, a longer word no switch.
    {"bare_word", {"REGSERVER"}, Switch::None},
    {"longer_word", {"-REGSERVERS"}, Switch::None},
    {"other_switches", {"-nomsie", "-moz"}, Switch::None},
};

class ServerSwitch : public testing::TestWithParam<SwitchCase>
{
};

TEST_P(ServerSwitch, IsFoundAfterDashOrSlashInAnyCase)
{
    EXPECT_EQ(serverSwitch(GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, ServerSwitch, testing::ValuesIn(kSwitchCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Each word is wrapped in single quotes. An embedded single quote becomes the sequence that closes
// the quotes, adds an escaped quote and reopens them. The characters $, backslash, double quote
// and % stay literal inside the quotes.
TEST(ExecQuoting, EveryCharacterSurvivesTheBusShellRules)
{
    const struct
    {
        const char *word;
        const char *quoted;
    } cases[] = {
        {"/usr/bin/tagora", "'/usr/bin/tagora'"},
        {"/opt/My Apps/tagora", "'/opt/My Apps/tagora'"},
        {"/home/o'brien/tagora", "'/home/o'\\''brien/tagora'"},
        {"/x/$HOME\\\"%f", "'/x/$HOME\\\"%f'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(quoteExecWord(c.word), QByteArray(c.quoted));
    }
}

TEST(ServiceFile, WrittenForTheProgramRewrittenOnlyWhenItDiffersAndRemoved)
{
    const QString path = serviceFilePath();
    EXPECT_EQ(path, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                        + QStringLiteral("/dbus-1/services/Tagora.Simple.service"));
    // The test needs a clean start, because the unchanged-file check depends on this run writing
    // the file first.
    ASSERT_FALSE(QFile::exists(path));
    // The space in the path is kept inside the quotes.
    ASSERT_EQ(writeServiceFile(QStringLiteral("/opt/tagora bin/tagora")), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[D-BUS Service]\nName=Tagora.Simple\n"
                                         "Exec='/opt/tagora bin/tagora' -AUTOMATION\n"));
    file.close();

    // The same program: the file is left as it is.
    const QDateTime written = QFileInfo(path).lastModified();
    // The pause makes any rewrite show as a newer modification time. An equal time then proves the
    // file was left alone.
    QThread::msleep(20);
    ASSERT_EQ(writeServiceFile(QStringLiteral("/opt/tagora bin/tagora")), std::nullopt);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);

    // Another program path: rewritten.
    ASSERT_EQ(writeServiceFile(QStringLiteral("/usr/bin/tagora")), std::nullopt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Exec='/usr/bin/tagora' -AUTOMATION\n"));
    file.close();

    EXPECT_EQ(removeServiceFile(), std::nullopt);
    EXPECT_FALSE(QFile::exists(path));
    // Removing an absent file also reports no error, so removal can be repeated.
    EXPECT_EQ(removeServiceFile(), std::nullopt) << "a missing file is no failure";
}

} // namespace
