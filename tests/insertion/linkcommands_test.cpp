// Links and pictures in the main window: the local link and the image input through their file
// dialogs, the notices about untitled pages, pictures inserted with their sizes, the far link
// and picture dialogs.
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "insertion/ui/farlinkdialog.h"
#include "insertion/ui/linkcommands.h"
#include "insertion/ui/picturedialog.h"
#include "tests/imagebrowser/pictures.h"
#include "tests/insertion/picturefixtures.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using ColorMemo::MemoPos;
using TestSupport::PrintTo;

// Exact text expected of the notice shown when a local path is made for a page that has not been
// saved yet.
const QString kUntitledNotice = QStringLiteral(
    "Ponieważ dokument nie został jeszcze zapisany, ścieżka podana będzie względem folderu "
    "wybranego w okienku katalogów.\r\nJeśli będziesz zapisywał dokument gdzie indziej, pamiętaj "
    "o uaktualnieniu ścieżek.");

// Creates the missing parent folders first. ASSERT_TRUE here ends only this helper, not the
// calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Picks a file in the next file dialog of that name, from inside its exec().
void answerFileDialog(const char *name, const QString &path)
{
    // The handler runs from inside the dialog's exec(), so this must be called before the command
    // that opens the dialog.
    TestSupport::whenModal<QFileDialog>([name, path](QFileDialog *dialog) {
        // The object name shows which of the window's file dialogs was opened.
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(name));
        dialog->selectFile(path);
        // QFileDialog's own accept() (checking the file) through the public door.
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Each test runs on the shown main window. m_messages records the message boxes it raises, and the
// tests clear it after checking it.
class LinkCommandsTest : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        // Every path the tests write lies under this temporary folder, which must exist.
        ASSERT_TRUE(m_dir.isValid());
        // The inserted tag is not taken up into the attribute grid, which would rewrite it.
        child<QAbstractButton>("ChkAuto")->setChecked(false);
    }

    // The page holds "abc", all selected; saved under folder (relative to the temporary
    // folder) unless folder is null.
    void preparePage(const char *folder)
    {
        page()->loadText(QStringLiteral("abc"));
        // A null folder leaves FileName empty, which makes the page untitled for the link
        // commands.
        page()->FileName = folder ? m_dir.filePath(QString::fromLatin1(folder) + u"/a.html")
                                  : QString();
        // All three characters selected, so a wrapping command puts its tags around "abc".
        page()->memoText().setSelection(MemoPos(0), 3);
    }
    QString text() const { return page()->pageText(); }
    Insertion::LinkCommands &links() { return TestFrame::part<Insertion::LinkCommands>(*m_window); }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(LinkCommandsTest, LocalLinkOnASavedPage)
{
    preparePage("strony");
    answerFileDialog("PlikDial", m_dir.filePath(QStringLiteral("strony/b.html")));
    // The file is written before the trigger, because the dialog's accept() checks the file when
    // it runs.
    writeFile(m_dir.filePath(QStringLiteral("strony/b.html")), "x");
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnLocLink")));
    // Page and target are in the same folder, so the link is the bare name, wrapped around the
    // selection in lower case.
    EXPECT_EQ(text(), QStringLiteral("<a href=\"b.html\">abc</a>"));
}

TEST_F(LinkCommandsTest, LocalLinkOnAnUntitledPageTellsOnce)
{
    preparePage(nullptr);
    // With no file name, the path is made relative to the folder this callback returns, giving
    // "d/b.html".
    m_window->shell().setFolderTreeSelection([this] { return m_dir.path(); });
    writeFile(m_dir.filePath(QStringLiteral("d/b.html")), "x");
    answerFileDialog("PlikDial", m_dir.filePath(QStringLiteral("d/b.html")));
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnLocLink")));
    EXPECT_EQ(text(), QStringLiteral("<a href=\"d/b.html\">abc</a>"));
    // Exactly one notice, offering to stop showing it again.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.at(0).caption, QStringLiteral("Odnośnik lokalny: informacja"));
    EXPECT_EQ(m_messages.at(0).text, kUntitledNotice);
    EXPECT_TRUE(m_messages.at(0).dontShowAgainBox);
    m_messages.clear();
    // Clears the recorded messages and the folder tree selection this test set.
    m_window->shell().setFolderTreeSelection({});
}

TEST_F(LinkCommandsTest, CancelledFileDialogInsertsNothing)
{
    preparePage("strony");
    TestSupport::whenModal<QFileDialog>(
        [](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnFrmImage")));
    EXPECT_EQ(text(), QStringLiteral("abc"));
}

TEST_F(LinkCommandsTest, ImageInputFromItsFileDialog)
{
    preparePage("strony/dzial");
    const QString picture = m_dir.filePath(QStringLiteral("strony/obrazki/a.gif"));
    writeFile(picture, PictureFixtures::gif(0, PictureFixtures::gifImage(1, 1)));
    answerFileDialog("PlikGrafDial", picture);
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnFrmImage")));
    // The page sits in strony/dzial and the picture in strony/obrazki, hence "../". The input goes
    // before the selection, and "abc" stays.
    EXPECT_EQ(text(), QStringLiteral("<input type=\"image\" src=\"../obrazki/a.gif\">abc"));
}

// One IMG per file in order, sized where the file tells; a name whose lower-cased form would
// name no file keeps its case; the untitled notice comes once for all files.
TEST_F(LinkCommandsTest, InsertPicturesWithTheirSizes)
{
    using namespace PictureFixtures;
    preparePage("strony/dzial");
    // Caret after "abc" with nothing selected, so the pictures are appended.
    page()->memoText().setSelection(MemoPos(3), 0);
    writeFile(m_dir.filePath(QStringLiteral("strony/obrazki/a.gif")),
              gif(0xF7, gifImage(100, 50)));
    writeFile(m_dir.filePath(QStringLiteral("strony/obrazki/Kot.PNG")), png(640, 480));
    // Two bytes are not enough for sizes, so this IMG gets no width or height.
    writeFile(m_dir.filePath(QStringLiteral("strony/dzial/c#1.bmp")), "BM");
    m_window->shell().insertPictures({m_dir.filePath(QStringLiteral("strony/obrazki/a.gif")),
                                      m_dir.filePath(QStringLiteral("strony/obrazki/Kot.PNG")),
                                      m_dir.filePath(QStringLiteral("strony/dzial/c#1.bmp"))});
    // "#" would end the address's path: it is written percent-encoded.
    EXPECT_EQ(text(), QStringLiteral("abc<img src=\"../obrazki/a.gif\" width=100 height=50>"
                                     "<img src=\"../obrazki/Kot.PNG\" width=640 height=480>"
                                     "<img src=\"c%231.bmp\">"));

    // Untitled, no folder chosen in the folder tree: full paths, and each notice once.
    preparePage(nullptr);
    const QString gifPath = m_dir.filePath(QStringLiteral("strony/obrazki/a.gif"));
    m_window->shell().insertPictures(
        {gifPath, m_dir.filePath(QStringLiteral("strony/dzial/c#1.bmp"))});
    EXPECT_TRUE(text().startsWith(u"<img src=\"" + gifPath + u"\" width=100 height=50>"))
        << text().toStdString();
    // Two files, but each kind of notice comes once: the untitled notice and the one about a file
    // that gives no relative path.
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages.at(0).caption, QStringLiteral("Odnośnik lokalny: informacja"));
    EXPECT_EQ(m_messages.at(0).text, kUntitledNotice);
    EXPECT_EQ(m_messages.at(1).text,
              QStringLiteral("Wybrałeś plik znajdujący się na innym dysku niż dokument.\r\n"
                             "Nie da się wygenerować ścieżki względnej."));
    // The recorded messages are cleared once they have been checked.
    m_messages.clear();
}

TEST_F(LinkCommandsTest, FarLinkDialog)
{
    preparePage("strony");
    TestSupport::whenModal<Insertion::TFarLinkDialog>([](Insertion::TFarLinkDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Odnośnik daleki"));
        EXPECT_EQ(dialog->findChild<QPlainTextEdit *>(QStringLiteral("Tresc"))->toPlainText(),
                  QStringLiteral("abc"));
        auto *protocol = dialog->findChild<QComboBox *>(QStringLiteral("Protokol"));
        EXPECT_EQ(protocol->currentText(), QStringLiteral("http://"));
        EXPECT_EQ(protocol->count(), 10);
        dialog->findChild<QLineEdit *>(QStringLiteral("Serwer"))->setText(QStringLiteral("a.pl"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Port"))->setText(QStringLiteral("81"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Sciezka"))->setText(QStringLiteral("x"));
        // The address is built from protocol, server, ":port" and "/path". A change of protocol
        // alone rebuilds it, as the next check shows.
        EXPECT_EQ(dialog->address(), QStringLiteral("http://a.pl:81/x"));
        protocol->setCurrentText(QStringLiteral("ftp://"));
        EXPECT_EQ(dialog->address(), QStringLiteral("ftp://a.pl:81/x"));
        dialog->findChild<QComboBox *>(QStringLiteral("Ramka"))->setCurrentText(QStringLiteral("glowna"));
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("Tresc"))->setPlainText(QStringLiteral("Tu"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Status"))->setText(QStringLiteral("it's"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnFarLink")));
    // The target becomes a target attribute. The status text goes into single quotes, with its
    // apostrophe written as \'. The edited text "Tu" replaces "abc".
    EXPECT_EQ(text(), QStringLiteral("<a href=\"ftp://a.pl:81/x\" target=\"glowna\" "
                                     "onmouseover=\"window.status='it\\'s'\">Tu</a>"));

    // The dialog is kept: the typed target joined the list, the fields are empty again, the
    // protocol kept its text.
    preparePage("strony");
    TestSupport::whenModal<Insertion::TFarLinkDialog>([](Insertion::TFarLinkDialog *dialog) {
        auto *target = dialog->findChild<QComboBox *>(QStringLiteral("Ramka"));
        // The target typed last time now stands in the list at index 4.
        EXPECT_EQ(target->findText(QStringLiteral("glowna")), 4);
        EXPECT_TRUE(dialog->findChild<QLineEdit *>(QStringLiteral("Serwer"))->text().isEmpty());
        EXPECT_TRUE(dialog->address().isEmpty());
        EXPECT_EQ(dialog->findChild<QComboBox *>(QStringLiteral("Protokol"))->currentText(),
                  QStringLiteral("ftp://"));
        dialog->reject();
    });
    // This second command opens the same dialog instance. Rejecting it leaves the page untouched.
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawOdsyacz1")));
    EXPECT_EQ(text(), QStringLiteral("abc"));
}

TEST_F(LinkCommandsTest, PictureDialogPathOnlyGivesBorderZero)
{
    preparePage("strony");
    page()->memoText().setSelection(MemoPos(0), 0);
    TestSupport::whenModal<Insertion::TPictureDialog>([](Insertion::TPictureDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Sciezka"))->setText(QStringLiteral("a.jpg"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnIMG")));
    // Only a path given, yet border=0 is always written; with no selection the IMG goes before
    // "abc".
    EXPECT_EQ(text(), QStringLiteral("<img src=\"a.jpg\" border=0>abc"));
}

TEST_F(LinkCommandsTest, PictureDialogTakesAPictureAndItsFields)
{
    using namespace PictureFixtures;
    preparePage("strony/dzial");
    page()->memoText().setSelection(MemoPos(0), 0);
    const QString picture = m_dir.filePath(QStringLiteral("strony/obrazki/a.png"));
    // The 3000 padding bytes give the file the size that the description shows as "(3kB)".
    writeFile(picture, join({png(640, 480), QByteArray(3000, 0)}));
    TestSupport::whenModal<Insertion::TPictureDialog>([picture](Insertion::TPictureDialog *dialog) {
        auto edit = [dialog](const char *name) {
            return dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        };
        // Choosing a picture fills the relative path, the sizes and the description from the file.
        dialog->choosePicture(picture);
        EXPECT_EQ(edit("Sciezka")->text(), QStringLiteral("../obrazki/a.png"));
        EXPECT_EQ(edit("Wysokosc")->text(), QStringLiteral("480"));
        EXPECT_EQ(edit("Szerokosc")->text(), QStringLiteral("640"));
        EXPECT_EQ(edit("Opis")->text(), QStringLiteral("(3kB)"));
        // Border field and scroll bar in step; a border that is no number changes nothing.
        auto *bar = dialog->findChild<QScrollBar *>(QStringLiteral("BorderBar"));
        // Moving the bar rewrites the field, and typing a number moves the bar.
        bar->setValue(3);
        EXPECT_EQ(edit("Border")->text(), QStringLiteral("3"));
        edit("Border")->clear();
        QTest::keyClicks(edit("Border"), QStringLiteral("7"));
        EXPECT_EQ(bar->value(), 7);
        // "7x" is no number, so the bar stays at 7.
        QTest::keyClicks(edit("Border"), QStringLiteral("x"));
        EXPECT_EQ(bar->value(), 7);
        edit("Border")->setText(QStringLiteral("2"));
        // At most one alignment down.
        auto align = [dialog](int i) {
            return dialog->findChild<QToolButton *>(QStringLiteral("Align%1").arg(i));
        };
        align(1)->click();
        // The alignment buttons act as a group: clicking the third unchecks the first. The third
        // gives align="left" in the markup.
        align(3)->click();
        EXPECT_FALSE(align(1)->isChecked());
        EXPECT_TRUE(align(3)->isChecked());
        dialog->findChild<QCheckBox *>(QStringLiteral("Ismap"))->setChecked(true);
        edit("Usemap")->setText(QStringLiteral("#m"));
        edit("Vspace")->setText(QStringLiteral("1"));
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnIMG")));
    // The dialog writes attributes in its own fixed order, not the order the fields were filled.
    EXPECT_EQ(text(), QStringLiteral("<img src=\"../obrazki/a.png\" alt=\"(3kB)\" align=\"left\" "
                                     "border=2 height=480 width=640 vspace=1 ismap "
                                     "usemap=\"#m\">abc"));
}

// The preview through the shared decoders: libjpeg's progress moves the gauge by 10 and wraps
// it from 100 to 0; a picture over 64 megapixels gets its sizes and no preview; a file whose
// content is not of its name's kind gets neither.
TEST_F(LinkCommandsTest, PictureDialogPreview)
{
    const QString folder = m_dir.filePath(QStringLiteral("p"));
    QDir().mkpath(folder);
    const QString photo = TestPictures::writeFile(folder, QStringLiteral("a.jpg"),
                                                  TestPictures::jpeg(QSize(64, 480)));
    const QString huge = TestPictures::writeFile(
        folder, QStringLiteral("b.jpg"),
        TestPictures::withJpegSize(TestPictures::jpeg(QSize(16, 16)), QSize(10000, 10000)));
    const QString named = TestPictures::writeFile(folder, QStringLiteral("c.jpg"),
                                                  TestPictures::png(QSize(20, 10)));
    const QString gif = TestPictures::writeFile(folder, QStringLiteral("d.gif"),
                                                TestPictures::gif({QSize(30, 20), QRect(0, 0, 30, 20)}));
    preparePage("p");
    TestSupport::whenModal<Insertion::TPictureDialog>([&](Insertion::TPictureDialog *dialog) {
        auto *gauge = dialog->findChild<QProgressBar *>(QStringLiteral("Postep"));
        auto *frame = dialog->findChild<QWidget *>(QStringLiteral("RamkaPodgladu"));
        auto *preview = dialog->findChild<QLabel *>(QStringLiteral("Podglad"));
        auto edit = [dialog](const char *name) {
            return dialog->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
        };
        QList<int> steps;
        QObject::connect(gauge, &QProgressBar::valueChanged, [&steps](int v) { steps << v; });
        // Progress from 0 to 100 in steps of 10 is 11 values. More than 11 changes therefore show
        // at least one wrap back to 0.
        dialog->choosePicture(photo);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(preview->pixmap().isNull());
        EXPECT_EQ(edit("Szerokosc"), QStringLiteral("64"));
        EXPECT_EQ(edit("Wysokosc"), QStringLiteral("480"));
        ASSERT_GT(steps.size(), 11);
        for (qsizetype i = 1; i < steps.size(); ++i)
            EXPECT_EQ(steps.at(i), steps.at(i - 1) == 100 ? 0 : steps.at(i - 1) + 10) << i;

        // 10000 x 10000 is 100 megapixels, over the 64 limit: the width is shown, but the preview
        // frame is hidden.
        dialog->choosePicture(huge);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(edit("Szerokosc"), QStringLiteral("10000"));

        // PNG content under a .jpg name gives no sizes and no preview, but the relative path is
        // still filled in.
        dialog->choosePicture(named);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(edit("Szerokosc").isEmpty());
        EXPECT_EQ(edit("Sciezka"), QStringLiteral("c.jpg"));

        // A GIF decodes through the same path and shows its preview and height.
        dialog->choosePicture(gif);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(edit("Wysokosc"), QStringLiteral("20"));
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnIMG")));
    // The dialog was rejected, so the page keeps its text.
    EXPECT_EQ(text(), QStringLiteral("abc"));
}

} // namespace
