#include "platform/programfolders.h"
#include "tests/support/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace ProgramFolders = Platform::ProgramFolders;

namespace {

// Every test starts without the user's data dir (the test main made XDG_DATA_HOME private).
// Beside the executable the tests only read: the test program itself is an entry that exists
// there and nowhere else.
class ProgramFoldersTest : public testing::Test
{
protected:
    void SetUp() override { QDir(userRoot()).removeRecursively(); }
    void TearDown() override { QDir(userRoot()).removeRecursively(); }

    static QString userRoot()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
               + QStringLiteral("/tagora");
    }
    static QString programName()
    {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
    static void createFile(const QString &path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(ProgramFoldersTest, RootsInSearchOrder)
{
    EXPECT_EQ(ProgramFolders::userDataRoot(), userRoot());
    EXPECT_EQ(ProgramFolders::searchRoots(),
              (QStringList{userRoot(), QCoreApplication::applicationDirPath(),
                           QStringLiteral(TAGORA_INSTALLED_DATA_DIR)}));
}

TEST_F(ProgramFoldersTest, FindFallsBackToTheProgramFolder)
{
    EXPECT_EQ(ProgramFolders::find(programName()),
              QCoreApplication::applicationDirPath() + u'/' + programName());
}

TEST_F(ProgramFoldersTest, FindPrefersTheUserDataDir)
{
    createFile(userRoot() + u'/' + programName());
    EXPECT_EQ(ProgramFolders::find(programName()), userRoot() + u'/' + programName());

    createFile(userRoot() + QStringLiteral("/konfiguracja/tags.ini"));
    EXPECT_EQ(ProgramFolders::find(QStringLiteral("konfiguracja/tags.ini")),
              userRoot() + QStringLiteral("/konfiguracja/tags.ini"));
}

TEST_F(ProgramFoldersTest, MissingEntryGoesWhereItsParentFolderExists)
{
    // The user's data dir does not exist yet, the program folder does.
    EXPECT_EQ(ProgramFolders::find(QStringLiteral("brak.txt")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/brak.txt"));
    // No root holds such a folder: the user's data dir.
    EXPECT_EQ(ProgramFolders::find(QStringLiteral("nie-ma-takiego/brak.txt")),
              userRoot() + QStringLiteral("/nie-ma-takiego/brak.txt"));

    ASSERT_TRUE(QDir().mkpath(userRoot()));
    EXPECT_EQ(ProgramFolders::find(QStringLiteral("brak.txt")),
              userRoot() + QStringLiteral("/brak.txt"));
}

TEST_F(ProgramFoldersTest, WritableIsInTheUserDataDirWithItsFolders)
{
    const QString path = ProgramFolders::writable(QStringLiteral("szablony/moje/strona.html"));
    EXPECT_EQ(path, userRoot() + QStringLiteral("/szablony/moje/strona.html"));
    EXPECT_TRUE(QFileInfo(userRoot() + QStringLiteral("/szablony/moje")).isDir());
    EXPECT_FALSE(QFileInfo::exists(path));

    // Even when the entry exists beside the program, writing goes to the user's copy.
    EXPECT_EQ(ProgramFolders::writable(programName()), userRoot() + u'/' + programName());
}

TEST_F(ProgramFoldersTest, WritableIsEmptyWhenItsFolderCannotBeMade)
{
    createFile(userRoot() + QStringLiteral("/szablony")); // a file where the folder should be
    EXPECT_TRUE(ProgramFolders::writable(QStringLiteral("szablony/strona.html")).isEmpty());
}

} // namespace
