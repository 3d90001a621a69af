#include "platform/safefile.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class SafeFile : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Only the names given, no temporary file left behind.
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                            | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_dir;
};

TEST_F(SafeFile, WritesNewFileAndReplacesOldOne)
{
    EXPECT_EQ(replaceFileSafely(path("page.html"), "first"), std::nullopt);
    EXPECT_EQ(contents(path("page.html")), "first");
    EXPECT_EQ(replaceFileSafely(path("page.html"), "second", true), std::nullopt);
    EXPECT_EQ(contents(path("page.html")), "second");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("page.html")});
}

// A link planted under the name (a shared document folder) is replaced by our file; the file it
// points at keeps its bytes.
TEST_F(SafeFile, PlantedLinkIsReplacedNotFollowed)
{
    ASSERT_TRUE(QFile(path("victim")).open(QIODevice::WriteOnly));
    {
        QFile victim(path("victim"));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("precious");
    }
    ASSERT_TRUE(QFile::link(path("victim"), path("~KAVO$Hint.HTML")));

    EXPECT_EQ(replaceFileSafely(path("~KAVO$Hint.HTML"), "<html>"), std::nullopt);
    EXPECT_EQ(contents(path("victim")), "precious");
    EXPECT_FALSE(QFileInfo(path("~KAVO$Hint.HTML")).isSymLink());
    EXPECT_EQ(contents(path("~KAVO$Hint.HTML")), "<html>");
}

TEST_F(SafeFile, FailureNamesTheReasonAndLeavesNothing)
{
    const auto missingFolder = replaceFileSafely(path("no/such/page.html"), "x");
    ASSERT_TRUE(missingFolder.has_value());
    EXPECT_TRUE(missingFolder->contains(QStringLiteral("No such file"))) << missingFolder->toStdString();

    // A folder in the way: the rename fails, the folder and nothing else stays.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("taken")));
    ASSERT_TRUE(QFile(path("taken/inner")).open(QIODevice::WriteOnly));
    EXPECT_TRUE(replaceFileSafely(path("taken"), "x").has_value());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("taken")});
}

} // namespace
