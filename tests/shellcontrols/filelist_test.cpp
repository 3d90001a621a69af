// The file list and folder tree on real folders: what they show, how they follow changes made
// behind their back, and what they report.
#include "shellcontrols/ui/filelist.h"
#include "shellcontrols/ui/foldertree.h"
#include "tests/support/serving.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using ShellControls::FileList;
using ShellControls::FolderTree;

namespace {

// Creates or truncates the file and writes bytes. A failed ASSERT only returns from this helper,
// so the calling test goes on but is marked failed.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

class FileListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Four files, one of which (notes.txt) the mask leaves out; c.PNG checks that the mask
        // ignores case.
        for (const char *name : {"b.gif", "A.jpg", "notes.txt", "c.PNG"})
            writeFile(dir.filePath(QString::fromLatin1(name)));
        list.setMask(QStringLiteral("*.jpg;*.jpeg;*.jpe;*.gif;*.png;"));
        list.resize(300, 200);
    }
    // Shows folder and waits for its listing.
    bool show(const QString &folder)
    {
        // The spy is made before setFolder so that a listing reported at once is not missed.
        QSignalSpy listed(&list, &FileList::listed);
        list.setFolder(folder);
        return TestServing::spinUntil([&] { return !listed.isEmpty(); });
    }
    bool waitForNames(const QStringList &expected)
    {
        // Polls the names rather than waiting on a signal, since changes made on disk reach the
        // list at no fixed moment.
        return TestServing::spinUntil([&] { return list.fileNames() == expected; });
    }

    QTemporaryDir dir;
    FileList list;
};

TEST_F(FileListTest, ShowsTheMasksFilesSortedByName)
{
    ASSERT_TRUE(show(dir.path()));
    EXPECT_EQ(list.fileNames(), (QStringList{QStringLiteral("A.jpg"), QStringLiteral("b.gif"),
                                             QStringLiteral("c.PNG")}));
    EXPECT_EQ(list.model()->columnCount(), 3);
}

TEST_F(FileListTest, FollowsFilesAddedAndRemovedBehindItsBack)
{
    ASSERT_TRUE(show(dir.path()));
    // One file the mask takes (.jpe) is added and one is removed; the expected order puts d.jpe
    // after c.PNG.
    writeFile(dir.filePath(QStringLiteral("d.jpe")));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("b.gif"))));
    EXPECT_TRUE(waitForNames({QStringLiteral("A.jpg"), QStringLiteral("c.PNG"),
                              QStringLiteral("d.jpe")}))
        << qPrintable(list.fileNames().join(u','));
}

// Re-reading a changed folder keeps the selection and reports no new state change, so the
// browser does not preview the same file again for every file written beside it.
TEST_F(FileListTest, ReReadingKeepsTheSelectionQuietly)
{
    ASSERT_TRUE(show(dir.path()));
    ASSERT_TRUE(list.selectFile(QStringLiteral("c.PNG")));
    // The spy is made after the selection, so it records only what the re-read emits.
    QSignalSpy changes(&list, &FileList::itemStateChanged);
    // 0.jpg sorts first and pushes the selected row down by one; the selection has to follow the
    // file, not the row number.
    writeFile(dir.filePath(QStringLiteral("0.jpg")));
    ASSERT_TRUE(waitForNames({QStringLiteral("0.jpg"), QStringLiteral("A.jpg"),
                              QStringLiteral("b.gif"), QStringLiteral("c.PNG")}));
    EXPECT_EQ(list.selectedPath(), dir.filePath(QStringLiteral("c.PNG")));
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(FileListTest, ReportsSelectionChangesWithTheFullPath)
{
    ASSERT_TRUE(show(dir.path()));
    QSignalSpy changes(&list, &FileList::itemStateChanged);
    ASSERT_TRUE(list.selectFile(QStringLiteral("A.jpg")));
    ASSERT_TRUE(list.selectFile(QStringLiteral("b.gif")));
    // Three signals: A.jpg selected (true), A.jpg deselected (false), then b.gif selected (true);
    // the deselection comes before the new selection.
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0][0].toString(), dir.filePath(QStringLiteral("A.jpg")));
    EXPECT_TRUE(changes[0][1].toBool());
    EXPECT_EQ(changes[1][0].toString(), dir.filePath(QStringLiteral("A.jpg")));
    EXPECT_FALSE(changes[1][1].toBool());
    EXPECT_EQ(changes[2][0].toString(), dir.filePath(QStringLiteral("b.gif")));
    EXPECT_TRUE(changes[2][1].toBool());
    EXPECT_EQ(list.selectedPath(), dir.filePath(QStringLiteral("b.gif")));
}

TEST_F(FileListTest, EnterAndDoubleClickActivateTheItem)
{
    ASSERT_TRUE(show(dir.path()));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(list.selectFile(QStringLiteral("c.PNG")));
    QSignalSpy activated(&list, &FileList::itemActivated);
    // Return activates the selected c.PNG. The single click on row 0 selects A.jpg without
    // activating it, and the double-click activates it, hence exactly two.
    QTest::keyClick(&list, Qt::Key_Return);
    const QRect row = list.visualRect(list.model()->index(0, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated[0][0].toString(), dir.filePath(QStringLiteral("c.PNG")));
    EXPECT_EQ(activated[1][0].toString(), dir.filePath(QStringLiteral("A.jpg")));
}

TEST_F(FileListTest, UnreadableFolderEmptiesTheListAndSaysSo)
{
    ASSERT_TRUE(show(dir.path()));
    const QString loop = dir.filePath(QStringLiteral("loop"));
    // A symbolic link that points at itself is a folder path that cannot be read.
    ASSERT_TRUE(QFile::link(loop, loop));
    QSignalSpy status(&list, &FileList::statusMessage);
    ASSERT_TRUE(show(loop));
    EXPECT_TRUE(list.fileNames().isEmpty());
    EXPECT_EQ(list.folder(), loop);
    // Exactly one message, and folder() still reports the path asked for, not the previous one.
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status[0][0].toString(), QStringLiteral("Nie mogę odczytać foldera ") + loop + u'.');
}

TEST_F(FileListTest, RemovedFolderMovesToItsNearestParent)
{
    const QString deep = dir.filePath(QStringLiteral("one/two"));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(show(deep));
    // Removing one also removes two, so the list has to climb past both to reach dir.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("one"))).removeRecursively());
    EXPECT_TRUE(TestServing::spinUntil([&] { return list.folder() == QDir::cleanPath(dir.path()); }))
        << qPrintable(list.folder());
    EXPECT_TRUE(waitForNames({QStringLiteral("A.jpg"), QStringLiteral("b.gif"),
                              QStringLiteral("c.PNG")}));
}

TEST_F(FileListTest, FollowsTheTreeAndTheTreeFollowsARemovedFolder)
{
    const QString sub = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    writeFile(sub + QStringLiteral("/only.gif"));
    FolderTree tree;
    // With a tree attached, the list takes its folder from the tree's selection, so setting only
    // the tree must make the list show sub.
    list.setFolderTree(&tree);
    ASSERT_TRUE(tree.setSelection(sub));
    EXPECT_EQ(tree.selection(), sub);
    ASSERT_TRUE(waitForNames({QStringLiteral("only.gif")}));
    ASSERT_TRUE(QDir(sub).removeRecursively());
    // Once sub is gone, the tree moves its selection to the parent, and the list follows it back
    // to the three images.
    EXPECT_TRUE(TestServing::spinUntil([&] { return tree.selection() == dir.path(); }))
        << qPrintable(tree.selection());
    EXPECT_TRUE(waitForNames({QStringLiteral("A.jpg"), QStringLiteral("b.gif"),
                              QStringLiteral("c.PNG")}));
}

TEST(FolderTree, ShowsNoHiddenFoldersAndSelectsTheNearestExisting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral(".hidden"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("shown"))));
    writeFile(dir.filePath(QStringLiteral("file")));
    FolderTree tree;
    QSignalSpy changed(&tree, &FolderTree::selectionChanged);
    // Neither gone nor deeper exists, so the selection lands on dir, the nearest existing folder,
    // and the call still succeeds; selectionChanged fires once with that path, not once per level.
    ASSERT_TRUE(tree.setSelection(dir.filePath(QStringLiteral("gone/deeper"))));
    EXPECT_EQ(tree.selection(), dir.path());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), dir.path());
    const QModelIndex folder = tree.currentIndex();
    tree.expand(folder);
    // Rows arrive later; of .hidden, shown and the plain file, only shown may appear.
    ASSERT_TRUE(TestServing::spinUntil([&] { return tree.model()->rowCount(folder) == 1; }));
    // Give the model's thread time to add anything it would wrongly add.
    QTest::qWait(200);
    ASSERT_EQ(tree.model()->rowCount(folder), 1);
    EXPECT_EQ(tree.model()->index(0, 0, folder).data().toString(), QStringLiteral("shown"));
}

TEST_F(FileListTest, ThumbnailsOnlyForTheRowsInView)
{
    // 300 files, far more rows than a 200-pixel-high list can show, so making thumbnails for every
    // row would break the upper bound below.
    for (int i = 0; i < 300; ++i)
        writeFile(dir.filePath(QStringLiteral("many%1.jpg").arg(i, 3, 10, QChar(u'0'))));
    // The counter is atomic so the count stays exact if the thumbnailer runs off the test's
    // thread, and it is shared so it lives as long as any copy of the lambda.
    auto made = std::make_shared<std::atomic<int>>(0);
    list.setThumbnailer(
        [made](const QString &, QSize box) {
            ++*made;
            QImage image(box, QImage::Format_RGB32);
            image.fill(Qt::red);
            return image;
        },
        QSize(16, 16));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(show(dir.path()));
    ASSERT_TRUE(TestServing::spinUntil([&] { return list.thumbnailCount() > 0; }));
    // Waits longer to catch any thumbnails made beyond the visible rows.
    QTest::qWait(200);
    // Between 4 and 59 thumbnails: more than a handful, far fewer than the 300 rows.
    EXPECT_GT(list.thumbnailCount(), 3);
    EXPECT_LT(list.thumbnailCount(), 60);
    // Each thumbnail the list counts came from exactly one call, with no extra or repeated calls.
    EXPECT_EQ(made->load(), list.thumbnailCount());
    const QVariant icon = list.model()->index(0, 0).data(Qt::DecorationRole);
    // The centre pixel of row 0's icon is the red the thumbnailer painted, so the view shows the
    // thumbnail itself.
    EXPECT_EQ(icon.value<QIcon>().pixmap(16, 16).toImage().pixel(8, 8), qRgb(255, 0, 0));
    // Another folder drops them.
    QTemporaryDir empty;
    ASSERT_TRUE(show(empty.path()));
    // The count is already 0 right after the new listing, with no further wait.
    EXPECT_EQ(list.thumbnailCount(), 0);
}

} // namespace
