// The file panel's side of the shell controls on real folders: several files selected, renamed
// in place, new folders, and the verbs of the context menu with the opener and the trash
// standing in for the desktop.
#include "shellcontrols/ui/filelist.h"
#include "shellcontrols/ui/foldertree.h"
#include "shellcontrols/ui/shellverbs.h"
#include "platform/ui/messagebox.h"
#include "tests/support/serving.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace ShellControls;

namespace {

// Exercises FileList, FolderTree and ShellVerbs on a real temporary folder, with the opener and
// the trash passed to ShellVerbs as callbacks and message boxes answered through
// Platform::setMessageInterceptor. The fixture writes five files and gives the list
// multi-selection and the mask *.*htm*. It then waits for the list's listed signal, so the file
// names are in place before any check. Selections go through the list's own selection model, so
// selectedPaths, renaming and the verbs see the rows a user would have picked.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    // The path is printed with a failing ASSERT, which returns from this helper only.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

QStringList filesIn(const QString &folder)
{
    // Files only, sorted by name, so the subfolder inny never shows.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class ShellVerbsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"b.html", "a.HTM", "c.css", "d.gif", "e.shtml"})
            writeFile(dir.filePath(QString::fromLatin1(name)));
        // Multi-selection lets select pick several rows.
        list.setMultiSelection(true);
        // The mask admits a.HTM, b.html and e.shtml but not c.css or d.gif, as the first test
        // checks.
        list.setMask(QStringLiteral("*.*htm*"));
        list.resize(300, 200);
        // The spy exists before setFolder, so a signal sent during the call is not missed.
        QSignalSpy listed(&list, &FileList::listed);
        list.setFolder(dir.path());
        ASSERT_TRUE(TestServing::spinUntil([&] { return !listed.isEmpty(); }));
    }
    void select(const QStringList &names)
    {
        // The selection is cleared first, so only the given names end up selected.
        list.selectionModel()->clearSelection();
        for (const QString &name : names) {
            // indexOf gives -1 for a name the list does not show, and the ASSERT reports that
            // name.
            const int row = int(list.fileNames().indexOf(name));
            ASSERT_GE(row, 0) << qPrintable(name);
            // Rows selects the whole row of the found name.
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select
                                              | QItemSelectionModel::Rows);
        }
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    FileList list;
};

TEST_F(ShellVerbsTest, MaskAndSelectionInListOrder)
{
    EXPECT_EQ(list.fileNames(), (QStringList{"a.HTM", "b.html", "e.shtml"}));
    // Picked as e.shtml then a.HTM, but selectedPaths returns them in list order.
    select({"e.shtml", "a.HTM"});
    EXPECT_EQ(list.selectedCount(), 2);
    EXPECT_EQ(list.selectedPaths(), (QStringList{path("a.HTM"), path("e.shtml")}));
    // Widening the mask makes the list read the folder again, so the check waits until all five
    // files appear.
    list.setMask(QStringLiteral("*.*"));
    EXPECT_TRUE(TestServing::spinUntil([&] { return list.fileNames().size() == 5; }));
}

TEST_F(ShellVerbsTest, RenameInPlaceRenamesTheFileOrReportsWhyNot)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    select({"b.html"});
    QSignalSpy failed(&list, &FileList::renameFailed);

    const auto renameTo = [&](const QString &name) {
        // startRename opens an editor on the current row, which the test finds as that row's index
        // widget.
        ASSERT_TRUE(list.startRename());
        auto *editor = qobject_cast<QLineEdit *>(list.indexWidget(list.currentIndex()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "b.html");
        // What the editor commits on Enter.
        editor->setText(name);
        // After this commit, a taken name must raise renameFailed and leave the file alone, and a
        // free name must rename it.
        list.itemDelegate()->setModelData(editor, list.model(), list.currentIndex());
        Q_EMIT list.itemDelegate()->closeEditor(editor);
    };
    renameTo(QStringLiteral("a.HTM")); // taken
    // a.HTM exists, so the rename is refused once and b.html stays.
    EXPECT_EQ(failed.size(), 1);
    EXPECT_TRUE(QFile::exists(path("b.html")));

    select({"b.html"});
    renameTo(QStringLiteral("nowa.html"));
    EXPECT_EQ(failed.size(), 1);
    EXPECT_TRUE(QFile::exists(path("nowa.html")));
    EXPECT_FALSE(QFile::exists(path("b.html")));
    // The list updates after the rename, so the check waits for nowa.html to replace b.html in
    // name order.
    EXPECT_TRUE(TestServing::spinUntil([&] {
        return list.fileNames() == QStringList{"a.HTM", "e.shtml", "nowa.html"};
    }));
}

TEST_F(ShellVerbsTest, NewFolderIsNumberedWhenTaken)
{
    FolderTree tree;
    // createSubfolder returns the new folder's path, and when the name is taken the second call
    // gets "(2)".
    EXPECT_EQ(tree.createSubfolder(dir.path()), path("Nowy folder"));
    EXPECT_EQ(tree.createSubfolder(dir.path()), path("Nowy folder (2)"));
    // The tree selects the folder it has just made.
    EXPECT_EQ(tree.selection(), path("Nowy folder (2)"));
    EXPECT_TRUE(QFileInfo(path("Nowy folder (2)")).isDir());
    // A file given as the parent gives an empty string.
    EXPECT_EQ(tree.createSubfolder(path("c.css")), QString());
}

TEST_F(ShellVerbsTest, DefaultActionOpensEachFileAndReportsARefusal)
{
    QList<QUrl> opened;
    // Records each URL and refuses .css files, as a desktop opener might.
    ShellVerbs verbs(&list, [&](const QUrl &url) {
        opened << url;
        return !url.path().endsWith(u".css");
    });
    EXPECT_TRUE(verbs.openDefault({path("a.HTM")}));
    QString shown;
    // Installed after the first call: every message is answered Ok and kept as caption|text.
    Platform::setMessageInterceptor([&](const Platform::ShownMessage &message) {
        shown = message.caption + u'|' + message.text;
        return QMessageBox::Ok;
    });
    // Both files reach the opener in order, and the refusal of c.css makes the result false.
    EXPECT_FALSE(verbs.openDefault({path("b.html"), path("c.css")}));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(path("a.HTM")),
                                   QUrl::fromLocalFile(path("b.html")),
                                   QUrl::fromLocalFile(path("c.css"))}));
    // The error's text begins with the refused path.
    EXPECT_TRUE(shown.startsWith(u"Domyślna akcja: błąd|" + path("c.css"))) << shown.toStdString();
}

TEST_F(ShellVerbsTest, DeleteAsksAndGoesToTheTrashOnly)
{
    QStringList trashed;
    // Records and removes each file, and the lambda never writes the reason.
    ShellVerbs verbs(&list, [](const QUrl &) { return true; },
                     [&](const QString &file, QString *) {
                         trashed << file;
                         return QFile::remove(file);
                     });
    // The interceptor reads answer at each message, so changing it later changes the reply.
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList asked;
    Platform::setMessageInterceptor([&](const Platform::ShownMessage &message) {
        asked << message.caption;
        return answer;
    });
    // Answering No stops the delete before anything reaches the trash.
    EXPECT_FALSE(verbs.deleteToTrash({path("a.HTM"), path("b.html")}));
    EXPECT_TRUE(trashed.isEmpty());

    answer = QMessageBox::Yes;
    // Yes sends both files to the trash, in the given order.
    EXPECT_TRUE(verbs.deleteToTrash({path("a.HTM"), path("b.html")}));
    EXPECT_EQ(trashed, (QStringList{path("a.HTM"), path("b.html")}));
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"c.css", "d.gif", "e.shtml"}));
    // One question per call, the refused call included.
    EXPECT_EQ(asked, (QStringList{"Usuwanie plików: pytanie", "Usuwanie plików: pytanie"}));

    // A file that the trash refuses is reported and stays.
    ShellVerbs refusing(&list, [](const QUrl &) { return true; },
                        [](const QString &, QString *reason) {
                            *reason = QStringLiteral("no trash");
                            return false;
                        });
    // The question is answered Yes again, then the refusal shows an error box, which is the last
    // caption recorded.
    EXPECT_FALSE(refusing.deleteToTrash({path("c.css")}));
    EXPECT_EQ(asked.last(), "Usuwanie plików: błąd");
    EXPECT_TRUE(QFile::exists(path("c.css")));
}

TEST_F(ShellVerbsTest, CopyAndPasteThroughTheClipboardNeverOverwrite)
{
    ShellVerbs verbs(&list, [](const QUrl &) { return true; });
    const QString other = dir.filePath(QStringLiteral("inny"));
    ASSERT_TRUE(QDir().mkpath(other));
    // A file named like a source, so the paste must number its copy.
    writeFile(other + QStringLiteral("/a.HTM"), "old");

    verbs.copy({path("a.HTM"), path("c.css")});
    // canPaste is static and reflects the application clipboard, as the plain-text case below
    // shows.
    EXPECT_TRUE(ShellVerbs::canPaste());
    // paste returns the created paths: a.HTM clashes and becomes "a (2).HTM", while c.css is free.
    EXPECT_EQ(verbs.paste(other),
              (QStringList{other + QStringLiteral("/a (2).HTM"), other + QStringLiteral("/c.css")}));
    EXPECT_EQ(filesIn(other), (QStringList{"a (2).HTM", "a.HTM", "c.css"}));
    QFile old(other + QStringLiteral("/a.HTM"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The existing file keeps its old bytes.
    EXPECT_EQ(old.readAll(), "old");

    verbs.cut({path("d.gif")});
    // Nothing clashes with d.gif in inny, so the moved file keeps its name.
    EXPECT_EQ(verbs.paste(other), QStringList{other + QStringLiteral("/d.gif")});
    EXPECT_FALSE(QFile::exists(path("d.gif")));
    EXPECT_FALSE(ShellVerbs::canPaste()); // moved files leave the clipboard

    // Text alone offers no files to paste.
    QApplication::clipboard()->setText(QStringLiteral("plain text"));
    EXPECT_FALSE(ShellVerbs::canPaste());
}

TEST_F(ShellVerbsTest, PropertiesDialogShowsTheFile)
{
    writeFile(path("p.html"), "12345");
    // Built from a propertiesOf result, with the list as parent.
    FilePropertiesDialog dialog(propertiesOf(path("p.html")), &list);
    EXPECT_EQ(dialog.findChild<QLabel *>("PropName")->text(), "p.html");
    EXPECT_EQ(dialog.findChild<QLabel *>("PropFolder")->text(), QDir(dir.path()).absolutePath());
    // Only the leading digit is checked, which leaves the unit text free.
    EXPECT_TRUE(dialog.findChild<QLabel *>("PropSize")->text().startsWith(u"5"));
    // Nine characters: three rwx triplets.
    EXPECT_EQ(dialog.findChild<QLabel *>("PropPermissions")->text().size(), 9);
}

} // namespace
