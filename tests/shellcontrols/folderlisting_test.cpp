// Reading a folder for the file list: regular files only, hidden and special entries left out,
// sorted by name; and where a browser goes when its folder is gone.
#include "shellcontrols/folderlisting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace ShellControls;

namespace {

// Checks listFolder and the start-folder helpers against a temporary folder that SetUp fills with
// each kind of entry a listing must sort out. Besides files of mixed letter case, it holds a
// hidden file, a larger file, and a folder and a FIFO named to match the mask, plus a link to a
// file and a dangling link. listFolder returns a variant holding either a FolderListing or a
// ListingError, so each test checks which alternative came back before reading it. Other cases
// tell a missing path from one that exists but cannot be read, and show where
// nearestExistingFolder and startFolder fall back.
class FolderListingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Five one-byte files: readme.txt falls outside the test mask, and .hidden.jpg matches it
        // but is hidden.
        for (const char *name : {"b.JPG", "a.jpg", "C.gif", "readme.txt", ".hidden.jpg"})
            write(QString::fromLatin1(name), "x");
        // 5000 bytes, so the size field can be told apart from the one-byte files.
        write(QStringLiteral("big.png"), QByteArray(5000, 'p'));
        // A folder named like an image shows that matching the mask alone does not admit an entry.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
        // mkfifo returns 0 on success, and 0600 gives the owner read and write; the pipe's name
        // matches the mask too.
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.jpg"))), 0600), 0);
        // link.jpg points at the regular file a.jpg, and dangling.jpg at a name that is never
        // made.
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a.jpg")),
                                dir.filePath(QStringLiteral("link.jpg"))));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")),
                                dir.filePath(QStringLiteral("dangling.jpg"))));
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Keeps the listing order, so comparisons check the sort as well.
    static QStringList names(const FolderListing &listing)
    {
        QStringList result;
        for (const FileEntry &file : listing.files)
            result.append(file.name);
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(FolderListingTest, RegularFilesOfTheMaskSortedByName)
{
    // The trailing semicolon does not stop the three patterns from matching.
    const auto result = listFolder(dir.path(), FileMask(u"*.jpg;*.gif;*.png;"));
    ASSERT_TRUE(std::holds_alternative<FolderListing>(result));
    // The expected order ignores letter case, with C.gif after big.png, and b.JPG matches *.jpg
    // despite its capitals.
    const auto &listing = std::get<FolderListing>(result);
    // No folder, FIFO, dangling link or hidden file; a link to a file counts as the file.
    EXPECT_EQ(names(listing), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.JPG"),
                                           QStringLiteral("big.png"), QStringLiteral("C.gif"),
                                           QStringLiteral("link.jpg")}));
    // truncated stays false for this small folder.
    EXPECT_FALSE(listing.truncated);
    // Index 2 is big.png in the order above.
    EXPECT_EQ(listing.files[2].size, 5000);
    EXPECT_TRUE(listing.files[2].modified.isValid());
}

TEST_F(FolderListingTest, EmptyMaskListsEveryRegularFile)
{
    const auto result = listFolder(dir.path(), FileMask(u""));
    ASSERT_TRUE(std::holds_alternative<FolderListing>(result));
    // An empty mask takes all six regular files: a.jpg, b.JPG, C.gif, readme.txt, big.png and
    // link.jpg; the hidden file, folder, FIFO and dangling link are still left out.
    EXPECT_EQ(std::get<FolderListing>(result).files.size(), 6);
}

struct MissingCase
{
    const char *name;
    const char *relative; // below the temporary folder
};

// Three ways a path can lack its folder: nothing is there, a regular file is there, or a parent is
// missing; each must give Missing, with the temporary folder as the nearest existing one.
constexpr MissingCase kMissingCases[] = {
    {"no_such_folder", "gone"},
    {"a_file", "readme.txt"},
    {"below_a_missing_folder", "gone/deeper"},
};

class FolderListingMissing : public FolderListingTest,
                             public testing::WithParamInterface<MissingCase>
{
};

TEST_P(FolderListingMissing, IsMissingAndItsNearestFolderIsTheTemporaryOne)
{
    const QString path = dir.filePath(QString::fromLatin1(GetParam().relative));
    const auto result = listFolder(path, FileMask());
    ASSERT_TRUE(std::holds_alternative<ListingError>(result));
    EXPECT_EQ(std::get<ListingError>(result).code, ListingErrorCode::Missing);
    // The expected folder is compared in QDir::cleanPath form.
    EXPECT_EQ(nearestExistingFolder(path), QDir::cleanPath(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(All, FolderListingMissing, testing::ValuesIn(kMissingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FolderListingTest, UnreadableFolderIsNotMissing)
{
    // Root passes the permission check, so a mode-0 folder would list normally and Unreadable
    // could not be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // Mode 0 removes every permission, so the folder exists but cannot be opened.
    ASSERT_EQ(::chmod(QFile::encodeName(locked), 0), 0);
    // The rights are restored on the next line, before any ASSERT, because a failed ASSERT returns
    // at once and the locked folder could then not be emptied when QTemporaryDir removes it.
    const auto result = listFolder(locked, FileMask());
    ::chmod(QFile::encodeName(locked), 0700);
    ASSERT_TRUE(std::holds_alternative<ListingError>(result));
    EXPECT_EQ(std::get<ListingError>(result).code, ListingErrorCode::Unreadable);
}

// A link that points at itself cannot be opened even by root: unreadable, not missing.
TEST_F(FolderListingTest, LinkLoopIsUnreadable)
{
    const QString loop = dir.filePath(QStringLiteral("loop"));
    // A link to its own path, whose resolution fails with ELOOP.
    ASSERT_TRUE(QFile::link(loop, loop));
    const auto result = listFolder(loop, FileMask());
    ASSERT_TRUE(std::holds_alternative<ListingError>(result));
    EXPECT_EQ(std::get<ListingError>(result).code, ListingErrorCode::Unreadable);
    // errorNumber carries the system errno.
    EXPECT_EQ(std::get<ListingError>(result).errorNumber, ELOOP);
}

TEST_F(FolderListingTest, NearestFolderOfAnExistingOneIsItself)
{
    const QString folder = dir.filePath(QStringLiteral("folder.jpg"));
    // The trailing slash is dropped, and the existing folder itself comes back in plain form.
    EXPECT_EQ(nearestExistingFolder(folder + u'/'), folder);
    // With nothing existing below the root, the search climbs all the way to "/".
    EXPECT_EQ(nearestExistingFolder(QStringLiteral("/no-such-root-folder/x")), QStringLiteral("/"));
    // A relative path gives the home folder.
    EXPECT_EQ(nearestExistingFolder(QStringLiteral("relative/path")), QDir::homePath());
}

TEST_F(FolderListingTest, StartFolderFallsBackToHome)
{
    EXPECT_EQ(startFolder(dir.path()), QDir::cleanPath(dir.path()));
    // Unlike nearestExistingFolder, startFolder does not climb: a missing folder, a file and an
    // empty string all give the home folder.
    EXPECT_EQ(startFolder(dir.filePath(QStringLiteral("gone"))), QDir::homePath());
    EXPECT_EQ(startFolder(dir.filePath(QStringLiteral("readme.txt"))), QDir::homePath());
    EXPECT_EQ(startFolder(QString()), QDir::homePath());
}

} // namespace
