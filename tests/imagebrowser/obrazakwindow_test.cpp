// The browser's window: its layout and stored state, the preview after the selection settles,
// and the insertion through a stand-in for the editor's automation service on a private bus.
#include "imagebrowser/ui/obrazakwindow.h"
#include "pictures.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "shellcontrols/ui/filelist.h"
#include "shellcontrols/ui/foldertree.h"
#include "tests/support/printers.h"
#include "tests/support/privatebus.h"
#include "tests/support/serving.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using ImageBrowser::TObrazakGl;
using TestSupport::PrintTo;

namespace {

// The settings section under which the window keeps its folder, panel sizes and geometry; the
// tests write it before opening and read it after closing.
const QString kSection = QStringLiteral("MainForm");

// Stands in for the editor's Tagora.Simple: records the calls, answers a fixed reference or
// refuses as the editor does when no document is open.
class FakeSimple : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Tagora.ISimple")
public:
    // Each call is kept as "Method|argument|argument", so a test can compare the whole sequence of
    // calls as plain strings.
    QStringList calls;
    // Returned for every FileRelativePath call whatever path is asked, so the SRC in expected tags
    // is this text, not the picture's own name.
    QString reference = QStringLiteral("obrazki/kot.jpg");
    QString refusal; // a Tagora.Error text for FileRelativePath, when set

public Q_SLOTS:
    // Exported with ExportAllSlots, so this slot's name and argument make up the method the window
    // calls on the bus.
    QString FileRelativePath(const QString &FilePath)
    {
        calls.append(QStringLiteral("FileRelativePath|") + FilePath);
        if (!refusal.isEmpty()) {
            // The caller receives a D-Bus error with this name and text; Qt D-Bus ignores the
            // value returned after an error reply.
            sendErrorReply(QStringLiteral("Tagora.Error"), refusal);
            return {};
        }
        return reference;
    }
    // The window passes the whole tag as bTag; the expected calls end in "|" because eTag is
    // empty.
    void Tag(const QString &bTag, const QString &eTag)
    {
        calls.append(QStringLiteral("Tag|") + bTag + u'|' + eTag);
    }
};

// Records what the help button asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Named as "open" in QDesktopServices::setUrlHandler, so it must keep this name and a QUrl
    // argument.
    void open(const QUrl &url) { opened.append(url); }
};

class ObrazakWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every file and the stored folder below live in this directory.
        ASSERT_TRUE(dir.isValid());
        using namespace TestPictures;
        // Of these six files, five match the list's mask and notatki.txt does not, which is why
        // listed() waits for five.
        writeFile(dir.path(), QStringLiteral("kot.jpg"), jpeg({64, 48}));
        writeFile(dir.path(), QStringLiteral("pies.gif"), gif({}));
        writeFile(dir.path(), QStringLiteral("rys.png"), png({30, 20}));
        // Named as a GIF but holding 100 bytes of text, so it is listed but not recognised.
        writeFile(dir.path(), QStringLiteral("tekst.gif"), QByteArray(100, 't'));
        // Starts with the same four bytes as the "jfif" kind case, so it is taken as a JPEG, but
        // the decoder then fails on it.
        writeFile(dir.path(), QStringLiteral("zly.jpg"), QByteArray("\xFF\xD8\xFF\xE0zz", 6));
        writeFile(dir.path(), QStringLiteral("notatki.txt"), "x");
        ASSERT_TRUE(bus.start()) << qPrintable(bus.error());
        // Records each message box and answers Ok at once, so no modal box stops the test; the
        // lambda captures this fixture.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            messages.append(message);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the bus connections it may use still exist and its boxes
        // are still recorded.
        window.reset();
        // Set only when startEditor ran.
        if (editorBus) {
            editorBus->unregisterService(QStringLiteral("Tagora.Simple"));
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-editor"));
        }
        // The same connection name that open() passes to connectToBus.
        QDBusConnection::disconnectFromBus(QStringLiteral("obrazak-under-test"));
        // Cleared because the interceptor points at this fixture, which is destroyed after the
        // test.
        Platform::setMessageInterceptor({});
    }

    void startEditor()
    {
        // A connection of its own, so the editor is a separate client on the bus; TearDown closes
        // it by the name "fake-editor".
        editorBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-editor")));
        ASSERT_TRUE(editorBus->registerObject(QStringLiteral("/Simple"), &editor,
                                              QDBusConnection::ExportAllSlots));
        // Tests that skip startEditor leave this name unowned, and the test with no editor relies
        // on that.
        ASSERT_TRUE(editorBus->registerService(QStringLiteral("Tagora.Simple")));
    }

    // Opens the window on the pictures' folder (or on what the store already says).
    void open(bool storeFolder = true)
    {
        // Written before the window is built, so the window starts on the pictures' folder;
        // open(false) keeps whatever the test stored.
        if (storeFolder)
            Platform::SettingsStore(QStringLiteral("Obrazak"))
                .writeText(kSection, QStringLiteral("DirTree.Selection"), dir.path());
        // The second argument is the program's folder; the help test expects readme.txt in that
        // same folder.
        window = std::make_unique<TObrazakGl>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("obrazak-under-test")),
            QStringLiteral(TAGORA_BIN_DIR "/obrazak"));
        window->show();
        // Waits until the window is on screen, so the sizes and the layout the tests check are
        // real.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        list = window->findChild<ShellControls::FileList *>(QStringLiteral("FileList"));
        ASSERT_NE(list, nullptr);
    }
    bool listed()
    {
        // Five is the count of files matching the mask: kot, pies, rys, tekst and zly.
        return TestServing::spinUntil([&] { return list->fileNames().size() == 5; });
    }
    // Selects the file and waits for its preview.
    bool preview(const QString &name)
    {
        // The spy is made before the selection, so a finish signalled during selectFile is not
        // missed.
        QSignalSpy finished(window.get(), &TObrazakGl::previewFinished);
        if (!list->selectFile(name))
            return false;
        // The preview starts only once the selection settles, so this waits through that delay
        // too.
        return TestServing::spinUntil([&] { return !finished.isEmpty(); });
    }
    bool activate(const QString &name)
    {
        QSignalSpy finished(window.get(), &TObrazakGl::insertionFinished);
        if (!list->selectFile(name))
            return false;
        // Return in the list activates the selected file, which starts an insertion.
        QTest::keyClick(list, Qt::Key_Return);
        return TestServing::spinUntil([&] { return !finished.isEmpty(); });
    }
    QToolButton *button(const char *name)
    {
        return window->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    // The full local path, which the window sends to FileRelativePath.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Declared first, so it is destroyed after everything that may still use its files.
    QTemporaryDir dir;
    TestSupport::PrivateBus bus;
    std::unique_ptr<QDBusConnection> editorBus;
    // A plain member, put on the bus only by startEditor.
    FakeSimple editor;
    std::unique_ptr<TObrazakGl> window;
    // Owned by the window and set again by each open().
    ShellControls::FileList *list = nullptr;
    QList<Platform::ShownMessage> messages;
};

// Checks the form's object names, hints, sizes and initial toggle states.
TEST_F(ObrazakWindow, LayoutNamesAndHints)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Obrazak"));
    EXPECT_EQ(list->mask(), QStringLiteral("*.jpg;*.jpeg;*.jpe;*.gif;*.png;"));
    EXPECT_EQ(list->toolTip(), QStringLiteral("Dublet - wstawienie obrazka do dokumentu."));
    QWidget *tytul = window->findChild<QWidget *>(QStringLiteral("Tytul"));
    ASSERT_NE(tytul, nullptr);
    EXPECT_EQ(tytul->height(), 26);
    EXPECT_EQ(tytul->toolTip(),
              QStringLiteral("Info: nazwa_obrazka, rozmiar w kilobajtach, szerokość x wysokość"));
    QLabel *image = window->findChild<QLabel *>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->toolTip(), QStringLiteral("Podgląd. Ustawienia - przwy przycisk myszy"));
    struct ButtonCase
    {
        const char *name;
        const char *hint;
        bool checkable;
        bool down;
    };
    // Only BtnImgHiQ starts checked; the three picture toggles are checkable, help and about are
    // not.
    const ButtonCase buttons[] = {
        {"BtnImgStretch", "Rozciągnięcie do rozmiarów okienka", true, false},
        {"BtnImgHiQ", "Wysoka jakość JPEG", true, true},
        {"BtnImgOff", "Wyłączenie podglądu", true, false},
        {"SpeedButton3", "Pomoc", false, false},
        {"SpeedButton1", "O programie", false, false},
    };
    for (const ButtonCase &c : buttons) {
        QToolButton *b = button(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.name;
        EXPECT_EQ(b->size(), QSize(23, 22)) << c.name;
        EXPECT_TRUE(b->autoRaise()) << c.name;
        EXPECT_EQ(b->isCheckable(), c.checkable) << c.name;
        EXPECT_EQ(b->isChecked(), c.down) << c.name;
    }
    EXPECT_EQ(button("SpeedButton3")->text(), QStringLiteral("?"));
    EXPECT_EQ(button("SpeedButton1")->text(), QStringLiteral("i"));
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("Panel1"))->width(), 118);
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("DirTree"))->height(), 115);
    // Before any selection the status shows the program's name.
    EXPECT_TRUE(window->statusText().startsWith(QStringLiteral("Obrazak")))
        << qPrintable(window->statusText());
}

struct PreviewCase
{
    const char *name;
    const char *file;
    const char *status;
    bool shown;
};

// Every file here is under 1024 bytes, so each status says 1kB. The GIF reports its 16x16 screen,
// not its 10x9 first image.
constexpr PreviewCase kPreviewCases[] = {
    {"jpeg", "kot.jpg", "kot.jpg, 1kB, 64x48", true},
    {"gif", "pies.gif", "pies.gif, 1kB, 16x16", true},
    {"png", "rys.png", "rys.png, 1kB, 30x20", true},
    {"text_named_gif", "tekst.gif", "tekst.gif, 1kB, nierozpoznany format", false},
};

class ObrazakPreview : public ObrazakWindow, public testing::WithParamInterface<PreviewCase>
{
};

TEST_P(ObrazakPreview, StatusAndPicture)
{
    open();
    ASSERT_TRUE(listed());
    // Another picture shown first, so that a refused file must hide it.
    const QString file = QString::fromLatin1(GetParam().file);
    // kot.jpg itself is preceded by pies.gif, so each case starts from a shown picture.
    ASSERT_TRUE(preview(file == QStringLiteral("kot.jpg") ? QStringLiteral("pies.gif")
                                                          : QStringLiteral("kot.jpg")));
    ASSERT_TRUE(preview(file));
    EXPECT_EQ(window->statusText(), QString::fromUtf8(GetParam().status));
    EXPECT_EQ(window->pictureShown(), GetParam().shown);
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Image1"))->isVisible(),
              GetParam().shown);
    // An unrecognised file is reported in the status only, with no box.
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, ObrazakPreview, testing::ValuesIn(kPreviewCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ObrazakWindow, DecoderErrorShowsABoxKeepsTheStatusAndHidesThePicture)
{
    open();
    ASSERT_TRUE(listed());
    ASSERT_TRUE(preview(QStringLiteral("kot.jpg")));
    ASSERT_TRUE(preview(QStringLiteral("zly.jpg")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Obrazak"));
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(messages[0].text.isEmpty());
    // The status still describes the picture shown before the failure.
    EXPECT_EQ(window->statusText(), QStringLiteral("kot.jpg, 1kB, 64x48"));
    EXPECT_FALSE(window->pictureShown());
}

TEST_F(ObrazakWindow, BurstOfSelectionsPreviewsOnce)
{
    open();
    ASSERT_TRUE(listed());
    QSignalSpy finished(window.get(), &TObrazakGl::previewFinished);
    // Five selections 50 ms apart, each newer than the settling delay allows, so only the last one
    // should be previewed.
    for (const char *name : {"kot.jpg", "pies.gif", "rys.png", "kot.jpg", "pies.gif"}) {
        ASSERT_TRUE(list->selectFile(QString::fromLatin1(name)));
        QTest::qWait(50);
    }
    ASSERT_TRUE(TestServing::spinUntil([&] { return !finished.isEmpty(); }));
    // Leaves time for any late second preview, so the counts below would catch it.
    QTest::qWait(400);
    EXPECT_EQ(window->previewsStarted(), 1);
    EXPECT_EQ(finished.size(), 1);
    // The last file selected is the one previewed.
    EXPECT_EQ(window->statusText(), QStringLiteral("pies.gif, 1kB, 16x16"));
}

TEST_F(ObrazakWindow, QualityToggleDecodesTheShownJpegAgainAtOnce)
{
    open();
    ASSERT_TRUE(listed());
    ASSERT_TRUE(preview(QStringLiteral("kot.jpg")));
    const int before = window->previewsStarted();
    QSignalSpy finished(window.get(), &TObrazakGl::previewFinished);
    button("BtnImgHiQ")->click();
    // Checked before any spinning, so the decode must start within the click itself.
    EXPECT_EQ(window->previewsStarted(), before + 1);
    ASSERT_TRUE(TestServing::spinUntil([&] { return !finished.isEmpty(); }));
    EXPECT_TRUE(window->pictureShown());
}

TEST_F(ObrazakWindow, AStretchedJpegIsDecodedAgainWhenTheAreaOutgrowsIt)
{
    open();
    ASSERT_TRUE(listed());
    TestPictures::writeFile(dir.path(), QStringLiteral("duzy.jpg"), TestPictures::jpeg({1600, 1200}));
    // The list picks up the new file without being reopened.
    ASSERT_TRUE(TestServing::spinUntil([&] { return list->fileNames().size() == 6; }));
    window->resize(500, 400);
    // Lets the new size take effect before the preview measures its area.
    QCoreApplication::processEvents();
    // Clicks only when the button is off, since clicking toggles it.
    if (!button("BtnImgStretch")->isChecked())
        button("BtnImgStretch")->click();
    ASSERT_TRUE(preview(QStringLiteral("duzy.jpg")));
    const QSize small = window->decodedSize();
    // Decoding at the small area gives fewer pixels than the 1600 stored.
    ASSERT_LT(small.width(), 1600) << "the picture was not decoded scaled";

    QSignalSpy finished(window.get(), &TObrazakGl::previewFinished);
    window->resize(1400, 1100);
    ASSERT_TRUE(TestServing::spinUntil([&] { return !finished.isEmpty(); }));
    EXPECT_GT(window->decodedSize().width(), small.width());

    // Shrinking keeps the larger decode: it is only scaled down.
    const int started = window->previewsStarted();
    // Shrinking back must not start a decode within the 300 ms that follow.
    window->resize(500, 400);
    QTest::qWait(300);
    EXPECT_EQ(window->previewsStarted(), started);
}

TEST_F(ObrazakWindow, StateIsRestoredAndStoredOnClose)
{
    const QString sub = dir.filePath(QStringLiteral("obrazki"));
    ASSERT_TRUE(QDir().mkdir(sub));
    Platform::SettingsStore store(QStringLiteral("Obrazak"));
    // Three values stored before the window exists, so the window must start from them.
    ASSERT_TRUE(store.writeTexts(kSection, {{QStringLiteral("DirTree.Selection"), sub},
                                            {QStringLiteral("Panel1.Width"), QStringLiteral("200")},
                                            {QStringLiteral("DirTree.Height"), QStringLiteral("150")}}));
    open(false);
    auto *tree = window->findChild<ShellControls::FolderTree *>(QStringLiteral("DirTree"));
    EXPECT_EQ(tree->selection(), sub);
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("Panel1"))->width(), 200);
    EXPECT_EQ(tree->height(), 150);
    // The toggles are not stored.
    button("BtnImgOff")->click();
    ASSERT_TRUE(tree->setSelection(dir.path()));
    window->resize(700, 500);
    // Closing the window writes its state to the store.
    window->close();
    EXPECT_EQ(store.readText(kSection, QStringLiteral("DirTree.Selection")), dir.path());
    EXPECT_EQ(store.readText(kSection, QStringLiteral("Panel1.Width")), QStringLiteral("200"));
    EXPECT_EQ(store.readText(kSection, QStringLiteral("DirTree.Height")), QStringLiteral("150"));
    EXPECT_FALSE(store.readText(kSection, QStringLiteral("Geometry")).isEmpty());
    // The three stored values plus Geometry; no toggle adds a fifth.
    EXPECT_EQ(store.valueNames(kSection).size(), 4);

    window.reset();
    open(false);
    EXPECT_EQ(window->findChild<ShellControls::FolderTree *>(QStringLiteral("DirTree"))->selection(),
              dir.path());
    // BtnImgOff was on when the window closed, and it starts off again.
    EXPECT_FALSE(button("BtnImgOff")->isChecked());
    // The 700x500 set before closing comes back from Geometry.
    EXPECT_EQ(window->size(), QSize(700, 500));
}

TEST_F(ObrazakWindow, StoredFolderGoneStartsAtHome)
{
    Platform::SettingsStore(QStringLiteral("Obrazak"))
        .writeText(kSection, QStringLiteral("DirTree.Selection"), dir.filePath(QStringLiteral("gone")));
    open(false);
    // A stored folder that no longer exists gives way to the home folder.
    EXPECT_EQ(window->findChild<ShellControls::FolderTree *>(QStringLiteral("DirTree"))->selection(),
              QDir::homePath());
}

TEST_F(ObrazakWindow, EnterInsertsTheTagWithTheShownPicturesSize)
{
    startEditor();
    open();
    ASSERT_TRUE(listed());
    ASSERT_TRUE(preview(QStringLiteral("kot.jpg")));
    ASSERT_TRUE(activate(QStringLiteral("kot.jpg")));
    EXPECT_EQ(editor.calls,
              (QStringList{QStringLiteral("FileRelativePath|") + path("kot.jpg"),
                           QStringLiteral("Tag|<IMG SRC=\"obrazki/kot.jpg\" HEIGHT=48 WIDTH=64>|")}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ObrazakWindow, NoSizeWhenThePreviewIsOffOrTheFileUnrecognised)
{
    startEditor();
    // A quote in the answer shows that the editor's reference passes through the tag's escaping.
    editor.reference = QStringLiteral("a\"b.gif");
    open();
    ASSERT_TRUE(listed());
    ASSERT_TRUE(preview(QStringLiteral("tekst.gif")));
    ASSERT_TRUE(activate(QStringLiteral("tekst.gif")));
    ASSERT_TRUE(preview(QStringLiteral("pies.gif")));
    button("BtnImgOff")->click();
    ASSERT_TRUE(activate(QStringLiteral("pies.gif")));
    // Two insertions with two calls each, FileRelativePath then Tag, so Tag calls sit at 1 and 3.
    ASSERT_EQ(editor.calls.size(), 4);
    // tekst.gif was not recognised, so there is no size.
    EXPECT_EQ(editor.calls[1], QStringLiteral("Tag|<IMG SRC=\"a%22b.gif\">|"));
    // pies.gif was previewed, but with the preview off its size is not used.
    EXPECT_EQ(editor.calls[3], QStringLiteral("Tag|<IMG SRC=\"a%22b.gif\">|"));
}

// A double click right after a new selection comes before that file's preview: the previous
// picture's size must not go with it.
TEST_F(ObrazakWindow, NoSizeOfAnotherFilesPicture)
{
    startEditor();
    open();
    ASSERT_TRUE(listed());
    ASSERT_TRUE(preview(QStringLiteral("kot.jpg")));
    // pies.gif is activated before its preview ends, while kot.jpg's picture is still shown.
    ASSERT_TRUE(activate(QStringLiteral("pies.gif")));
    ASSERT_EQ(editor.calls.size(), 2);
    EXPECT_EQ(editor.calls[1], QStringLiteral("Tag|<IMG SRC=\"obrazki/kot.jpg\">|"));
}

TEST_F(ObrazakWindow, EditorsRefusalIsShownAndNothingInserted)
{
    startEditor();
    editor.refusal = QStringLiteral("Żaden dokument nie jest otwarty w edytorze!");
    open();
    ASSERT_TRUE(listed());
    ASSERT_TRUE(activate(QStringLiteral("kot.jpg")));
    // After the refusal, Tag is never called.
    ASSERT_EQ(editor.calls.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Obrazak"));
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    // The box shows the editor's error text exactly.
    EXPECT_EQ(messages[0].text, editor.refusal);
}

TEST_F(ObrazakWindow, NoEditorOnTheBusShowsTheBusError)
{
    open();
    ASSERT_TRUE(listed());
    QSignalSpy finished(window.get(), &TObrazakGl::insertionFinished);
    ASSERT_TRUE(activate(QStringLiteral("kot.jpg")));
    ASSERT_EQ(finished.size(), 1);
    // The signal's first argument is false when the insertion fails.
    EXPECT_FALSE(finished[0][0].toBool());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Obrazak"));
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    // With no owner of Tagora.Simple on the bus, the error names that service.
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Tagora.Simple")))
        << qPrintable(messages[0].text);
}

TEST_F(ObrazakWindow, AboutAndHelp)
{
    open();
    button("SpeedButton1")->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Obrazak"));
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    // The about text has three lines joined by "\r\n", the last a https link.
    const QStringList lines = messages[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Obrazak - przeglądarka obrazków. Współpracuje z Tagoraem."));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("https://")));

    UrlRecorder recorder;
    // Routes file URLs given to QDesktopServices to the recorder, and is undone right after the
    // click.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    button("SpeedButton3")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(QStringLiteral(TAGORA_BIN_DIR "/readme.txt")));
    // The help file exists in the program's folder.
    EXPECT_TRUE(QFile::exists(recorder.opened[0].toLocalFile()));
}

} // namespace

#include "obrazakwindow_test.moc"
