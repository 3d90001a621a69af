/*
 * Tests the editor's file lists. The startup-file section of a settings store is written and read
 * back in stored order, and a new list replaces it whole. The recent-file list keeps at most five
 * entries, newest first, with no entries that differ only in case. An open-dialog filter string is
 * split into caption and mask entries. Each store test writes through one store and reads through
 * a second one opened on the same temporary ini file.
 */
#include "editor/filelists.h"
#include "platform/settingsstore.h"
#include "tests/support/printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Editor;

namespace {

class FileListsStore : public testing::Test
{
protected:
    // An invalid temporary folder would send every store to an unusable path, so the test stops
    // here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    Platform::SettingsStore store() const
    {
        // Each call builds a new store on the same file, so a read through it checks what an
        // earlier store wrote.
        return Platform::SettingsStore::atPath(m_dir.filePath(QStringLiteral("Tagora.ini")));
    }
    QTemporaryDir m_dir;
};

TEST_F(FileListsStore, StartupFilesInStoredOrder)
{
    auto s = store();
    // Keys 0 to 10 give eleven entries, with the two-digit key written last.
    for (int i = 0; i <= 10; ++i)
        s.writeText(QStringLiteral("StartupFiles"), QString::number(i),
                    QStringLiteral("/dok/%1.html").arg(i));
    const QStringList paths = readStartupFiles(store());
    ASSERT_EQ(paths.size(), 11);
    // "10" comes last, as written, not after "1" as a sort would put it.
    EXPECT_EQ(paths.at(2), QStringLiteral("/dok/2.html"));
    EXPECT_EQ(paths.last(), QStringLiteral("/dok/10.html"));
}

TEST_F(FileListsStore, StartupFilesAreReplacedWhole)
{
    auto s = store();
    ASSERT_TRUE(writeStartupFiles(s, {"/a.html", "/b.html", "/c.html"}));
    // After a shorter list is written, "/b.html" and "/c.html" from the longer one must not be
    // read back.
    ASSERT_TRUE(writeStartupFiles(s, {"/d.html"}));
    EXPECT_EQ(readStartupFiles(store()), QStringList{"/d.html"});
    // An empty list removes the section itself, not only its entries.
    ASSERT_TRUE(writeStartupFiles(s, {}));
    EXPECT_FALSE(store().sectionExists(QStringLiteral("StartupFiles")));
}

TEST_F(FileListsStore, RecentFilesKeepFiveNewestFirstWithoutDuplicates)
{
    QStringList recent;
    // Six files go into a list of five, so "/1.html", the oldest, drops off.
    for (const char *path : {"/1.html", "/2.html", "/3.html", "/4.html", "/5.html", "/6.html"})
        recent = withRecentFile(recent, QString::fromLatin1(path));
    // Opening a listed file again moves it to the front; letter case does not make a new entry.
    recent = withRecentFile(recent, QStringLiteral("/4.HTML"));
    EXPECT_EQ(recent, (QStringList{"/4.HTML", "/6.html", "/5.html", "/3.html", "/2.html"}));
    // Removal matches "/5.html" exactly and leaves four of the five.
    EXPECT_EQ(withoutRecentFile(recent, QStringLiteral("/5.html")).size(), 4);

    auto s = store();
    // The round trip through the store keeps the order and the upper-case spelling.
    ASSERT_TRUE(writeRecentFiles(s, recent));
    EXPECT_EQ(readRecentFiles(store()), recent);
}

TEST(FileFilter, StartupFilterSplitsIntoEntries)
{
    const QList<FilterEntry> entries = parseFileFilter(startupFileFilter(QStringLiteral("*.htm")));
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Wszystkie pliki WWW"));
    EXPECT_EQ(entries[0].masks, QStringLiteral("*.htm"));
    EXPECT_EQ(entries[3].caption, QStringLiteral("Grafiki internetowe"));
    EXPECT_EQ(entries[3].masks, QStringLiteral("*.gif;*.jp*;*.png"));
    EXPECT_EQ(entries[4].masks, QStringLiteral("*.*"));
}

TEST(FileFilter, TrailingCaptionWithoutMasksIsDropped)
{
    // "B" has no masks after it, so only "A" survives; empty input gives no entries at all.
    EXPECT_EQ(parseFileFilter(QStringLiteral("A|*.a|B")).size(), 1);
    EXPECT_TRUE(parseFileFilter(QString()).isEmpty());
}

} // namespace
