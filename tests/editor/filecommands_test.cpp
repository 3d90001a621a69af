// The main window's file commands on real files in a temporary folder: every message box is
// answered by the test, modal dialogs are driven from the event loop they run.
#include "colormemo/ui/memotext.h"
#include "editor/filelists.h"
#include "platform/boundedfile.h"
#include "editor/ui/editorpage.h"
#include "tests/support/frame.h"
#include "editor/ui/notebook.h"
#include "editor/ui/opendialog.h"
#include "platform/programfolders.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/messagebox.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <deque>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <memory>

using Editor::TEditor;
using App::TOknoGl;

namespace {

using TestSupport::PrintTo;

using TestSupport::whenModal;

// Fixture that drives a real main window against files in a fresh temporary folder. SetUp deletes
// the settings file and installs a message interceptor. Each test then calls start() to build the
// window, queues replies with answer(), and checks m_messages for what was shown.
class FileCommands : public testing::Test
{
protected:
    // The ASSERT ends the test early if no temporary folder could be made. Removing the settings
    // file keeps options, startup files and recent files from an earlier test out of this one.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile::remove(store().filePath());
        // Every message is recorded, then answered with the oldest queued reply, or with Ok once
        // the queue is empty. A test expecting a question must queue its reply before the command
        // runs; otherwise the question receives Ok.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            if (m_answers.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    // The window is destroyed while the interceptor is still installed, so any message raised
    // during its destruction is still recorded and answered instead of showing a real box.
    void TearDown() override
    {
        m_window.reset();
        Platform::setMessageInterceptor({});
    }

    // Builds a new window from the options currently in the store. "-nomsie" always comes before
    // the test's own arguments. The method waits until the window is exposed, because command-line
    // and startup files open at first showing. The returned reference is valid until the next
    // start() or TearDown.
    TOknoGl &start(const QStringList &arguments = {})
    {
        // The old window goes first, because it holds a reference to *m_options. Replacing the
        // options while it lived would leave it with a dangling reference. Resetting first also
        // lets whatever its destruction writes to the store be read back below.
        m_window.reset();
        m_options = std::make_unique<Platform::SetupOptions>();
        m_options->load(store());
        m_window = std::make_unique<TOknoGl>(QStringList{QStringLiteral("-nomsie")} + arguments,
                                             *m_options, nullptr);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    // Each call makes a new SettingsStore on the same name, so reads made after the window has
    // written see the current contents.
    static Platform::SettingsStore store()
    {
        return Platform::SettingsStore(QStringLiteral("Tagora"));
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes the bytes into the temporary folder, truncating any older file, and returns the full
    // path. The QFile closes when put returns, so the bytes are on disk before the caller opens
    // the path. A failed open is only an EXPECT, so the test goes on.
    QString put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    // An unreadable file yields a marker instead of an empty array, so a missing file cannot match
    // an empty expectation.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // qobject_cast gives null when the widget at that index is not a TEditor.
    TEditor *page(int index) const
    {
        return qobject_cast<TEditor *>(TestFrame::pages(*m_window).notebook()->page(index));
    }
    int pageCount() const { return TestFrame::pages(*m_window).notebook()->count(); }
    // Looks the action up by object name among all of the window's children; the result is null
    // when no action has that name.
    QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QString::fromLatin1(name));
    }
    // Replies are appended in order; each intercepted message uses up exactly one.
    void answer(std::initializer_list<QMessageBox::StandardButton> answers)
    {
        m_answers.insert(m_answers.end(), answers);
    }

    // The folder and everything in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
    // Owned here because the window keeps a reference to it; it is replaced only after the window
    // is gone.
    std::unique_ptr<Platform::SetupOptions> m_options;
    std::unique_ptr<TOknoGl> m_window;
    // Every message shown, in the order shown; tests check its size to prove how many questions
    // were asked.
    QList<Platform::ShownMessage> m_messages;
    // A FIFO of replies, consumed by the interceptor from the front.
    std::deque<QMessageBox::StandardButton> m_answers;
};

// --- Commands ---

struct CommandCase
{
    // Object name the action is found by.
    const char *name;
    // Expected caption, with & marking the mnemonic letter.
    const char *caption;
    // An empty sequence means the command must have no shortcut at all.
    QKeySequence shortcut;
};

// Each file command's expected name, caption and shortcut, checked one by one by the test below.
const CommandCase kCommandCases[] = {
    {"PlikiNowy1", "&Nowy", QKeySequence(Qt::CTRL | Qt::Key_N)},
    {"PlikiSzablon1", "Nowy z &szablonu...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
    {"PlikiOtworz1", "&Otwórz...", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"PlikiWstaw1", "&Wstaw...", QKeySequence()},
    {"PlikiZapisz1", "&Zapisz", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"PlikiZapiszjako1", "Za&pisz jako...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
    {"PlikiZapiszwszystkie1", "Zapisz wszys&tkie", QKeySequence()},
    {"PlikiZJSzablon1", "Zapisz jako sza&blon...", QKeySequence()},
    {"PlikiDrukuj1", "&Drukuj", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"PlikiZamknij1", "Za&mknij", QKeySequence(Qt::CTRL | Qt::Key_F4)},
    {"PlikiZamknijwszystkie1", "Zamk&nij wszystkie", QKeySequence()},
};

// Checks every file command's caption and shortcut, that it sits in the menu "Pliki1", that the
// four toolbar buttons exist, and which command comes last.
TEST_F(FileCommands, MenuCommandsCarryTheirNamesCaptionsAndShortcuts)
{
    start();
    const QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("Pliki1"));
    ASSERT_NE(menu, nullptr);
    // The name is asserted non-null before its text is read, and each failure message carries the
    // name so the broken command is identifiable.
    for (const CommandCase &c : kCommandCases) {
        QAction *command = action(c.name);
        ASSERT_NE(command, nullptr) << c.name;
        EXPECT_EQ(command->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(command->shortcut(), c.shortcut) << c.name;
        // Being a child of the window is not enough; the action must be one of this menu's
        // entries.
        EXPECT_TRUE(menu->actions().contains(command)) << c.name;
    }
    // The toolbar buttons are only checked for existence, not for what they trigger.
    for (const char *name :
         {"BtnPlikiNowy", "BtnPlikiOtworz", "BtnPlikiZapisz", "BtnPlikiZapiszwszystkie"}) {
        EXPECT_NE(m_window->findChild<QToolButton *>(QString::fromLatin1(name)), nullptr) << name;
    }
    // The last command of the menu stays "&Koniec".
    EXPECT_EQ(menu->actions().constLast()->objectName(), QStringLiteral("PlikiWypadzbaru1"));
}

// --- Opening ---

TEST_F(FileCommands, OpeningReplacesTheEmptyUntitledPageAndAnswersItsNumber)
{
    TOknoGl &window = start();
    // The untitled page's id is kept so the test can show that the same page, not a new one,
    // received the file.
    const qint32 untitled = page(0)->DocumentId();
    const QString file = put(QStringLiteral("Strona.HTML"), "<P>ala</P>\r\n");
    // OpenDocument answers the id of the page holding the file; an equal id proves reuse.
    EXPECT_EQ(TestFrame::files(window).OpenDocument(file), untitled);
    ASSERT_EQ(pageCount(), 1);
    // The tab shows the name without its folder, in lower case: "Strona.HTML" becomes
    // "strona.html".
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->tabText(0), QStringLiteral("strona.html"));
    EXPECT_EQ(page(0)->FileName, file);
    // The text keeps its CRLF line ends exactly as read.
    EXPECT_EQ(page(0)->pageText(), QStringLiteral("<P>ala</P>\r\n"));
    EXPECT_FALSE(page(0)->isModified());
    // The status label shows "Edycja - " followed by the full path, not the tab's lower-case name.
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("OpisDok"))->text(),
              QStringLiteral("Edycja - ") + file);
}

// An untitled page that holds text is not reused: the file goes to a new page at index 1, which
// becomes current, and the draft stays untouched.
TEST_F(FileCommands, OpeningWhileTheUntitledPageHoldsTextAddsAPage)
{
    TOknoGl &window = start();
    page(0)->setPageText(QStringLiteral("szkic"));
    const qint32 id = TestFrame::files(window).OpenDocument(put(QStringLiteral("a.html"), "a\r\n"));
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(id, page(1)->DocumentId());
    EXPECT_EQ(window.shell().currentPage(), page(1));
    EXPECT_EQ(page(0)->pageText(), QStringLiteral("szkic"));
}

TEST_F(FileCommands, MissingFileIsReportedAndOpensNothing)
{
    TOknoGl &window = start();
    const QString missing = path(QStringLiteral("brak.html"));
    // 0 is the answer when no page holds the file.
    EXPECT_EQ(TestFrame::files(window).OpenDocument(missing), 0);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Otwieranie: błąd"));
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("Otworzenie pliku ") + missing
                  + QStringLiteral(" jest niemożliwe - taki dokument nie istnieje!"));
    EXPECT_EQ(m_messages[0].icon, QMessageBox::Warning);
    // Exactly one warning is shown and no page is added.
    EXPECT_EQ(pageCount(), 1);
}

TEST_F(FileCommands, FileThatCannotBeLoadedLeavesTheReusedPageAndFreesANewOne)
{
    TOknoGl &window = start();
    // Sparse, so it costs no disk: only its size is past the page limit.
    QFile huge(path(QStringLiteral("huge.html")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing makes a file exactly one byte over the limit without writing its data.
    ASSERT_TRUE(huge.resize(Platform::kPageSizeLimit + 1));
    huge.close();
    const qint32 untitled = page(0)->DocumentId();

    // First attempt, with the untitled page empty: the page is offered for reuse, but after the
    // failure it keeps its id, its lack of a name and its "bez nazwy" tab.
    EXPECT_EQ(TestFrame::files(window).OpenDocument(huge.fileName()), 0);
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(page(0)->DocumentId(), untitled);
    EXPECT_TRUE(page(0)->FileName.isEmpty());
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->tabText(0), QStringLiteral("bez nazwy"));

    // Second attempt, with text in the untitled page, so a new page would be needed; the count
    // staying at 1 shows that page is removed again.
    page(0)->setPageText(QStringLiteral("x"));
    EXPECT_EQ(TestFrame::files(window).OpenDocument(huge.fileName()), 0);
    EXPECT_EQ(pageCount(), 1);
    // One message per attempt.
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages[1].caption, QStringLiteral("Otwieranie: błąd"));
    // The message gives both sizes in bytes: for a limit L it reports L+1 and then L.
    EXPECT_EQ(m_messages[1].text, QStringLiteral("Plik ") + huge.fileName()
                                      + QStringLiteral(" jest za duży: %1 B, najwięcej %2 B.")
                                            .arg(Platform::kPageSizeLimit + 1)
                                            .arg(Platform::kPageSizeLimit));
}

// A FIFO named like a page would block a reader forever: it is refused without being opened.
TEST_F(FileCommands, FifoIsRefusedWithoutBlocking)
{
    TOknoGl &window = start();
    const QString fifo = path(QStringLiteral("pipe.html"));
    // A FIFO with no writer would make any read-open wait forever, so getting an answer at all
    // proves it is refused before being opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(TestFrame::files(window).OpenDocument(fifo), 0);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("Plik ") + fifo + QStringLiteral(" nie jest zwykłym plikiem."));
    // Nothing is added and the untitled page is not given the FIFO's name.
    EXPECT_EQ(pageCount(), 1);
    EXPECT_TRUE(page(0)->FileName.isEmpty());
}

// One reply to the reload question, and whether the page is expected to hold the disk text
// afterwards.
struct ReloadCase
{
    const char *name;
    QMessageBox::StandardButton answer;
    bool reloaded;
};

const ReloadCase kReloadCases[]
    = {{"yes_reloads", QMessageBox::Yes, true}, {"no_keeps_the_changes", QMessageBox::No, false}};

// Runs the reload test once per ReloadCase with the same fixture.
class Reload : public FileCommands, public testing::WithParamInterface<ReloadCase>
{
};

TEST_P(Reload, AlreadyOpenFileAsksFirstWithPathsComparedWithoutLetterCase)
{
    TOknoGl &window = start();
    const QString file = put(QStringLiteral("a.html"), "z dysku\r\n");
    // a.html goes into the reused untitled page 0.
    const qint32 id = TestFrame::files(window).OpenDocument(file);
    // b.html opens in page 1 and makes it current, so the later lookup must switch tabs.
    TestFrame::files(window).OpenDocument(put(QStringLiteral("b.html"), "b\r\n"));
    page(0)->setPageText(QStringLiteral("zmienione"));
    // The page remembers the name in other letters; it is the same document.
    page(0)->FileName = file.toUpper();
    answer({GetParam().answer});

    const qint32 answered = TestFrame::files(window).OpenDocument(file);
    // Page 0 is current in both cases, Yes and No, because its tab is selected before asking.
    EXPECT_EQ(window.shell().currentPage(), page(0)); // its tab was selected before the question
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Otwieranie: pytanie"));
    // The question quotes the path in lower case.
    EXPECT_EQ(m_messages[0].text,
              file.toLower()
                  + QStringLiteral(": ten plik jest już otwarty w edytorze!\r\nZaładować ponownie "
                                   "(wszystkie zmiany zostaną stracone)?"));
    EXPECT_EQ(pageCount(), 2);
    if (GetParam().reloaded) {
        // Yes reloads into the same page: same id, disk text, not modified.
        EXPECT_EQ(answered, id);
        EXPECT_EQ(page(0)->pageText(), QStringLiteral("z dysku\r\n"));
        EXPECT_FALSE(page(0)->isModified());
    } else {
        // No answers 0 and leaves the edited text and its modified state as they were.
        EXPECT_EQ(answered, 0);
        EXPECT_EQ(page(0)->pageText(), QStringLiteral("zmienione"));
        EXPECT_TRUE(page(0)->isModified());
    }
}

// Test names come from each case's name, so names must stay valid identifiers, like the
// underscored ones above.
INSTANTIATE_TEST_SUITE_P(All, Reload, testing::ValuesIn(kReloadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileCommands, IsoPageReadsAndWritesItsOwnBytes)
{
    TOknoGl &window = start();
    // The META declaration in the first line is what gives the page its charset; there is no other
    // hint.
    const QByteArray bytes = "<META CONTENT=\"text/html; charset=iso-8859-2\"></HEAD>\r\n"
                             "\xA6wi\xEA\x74y \xA1ndrzej\r\n";
    const QString file = put(QStringLiteral("iso.html"), bytes);
    TestFrame::files(window).OpenDocument(file);
    EXPECT_EQ(page(0)->DocumentEncoding.charset, Text::charsetFromStored(1));
    EXPECT_TRUE(page(0)->pageText().endsWith(QStringLiteral("Święty Ąndrzej\r\n")));
    // A zero-length selection at the end puts the caret after the last character, so the
    // replacement only appends.
    page(0)->memoText().setSelection(ColorMemo::MemoPos(page(0)->memoText().length()), 0);
    page(0)->memoText().replaceSelection(QStringLiteral("Ś"));
    ASSERT_TRUE(TestFrame::files(window).SaveDocument(page(0)));
    // The save re-encodes the page in the charset it was read with. It adds one byte for the new
    // character, followed by CRLF, because the text did not end with a line break.
    EXPECT_EQ(contents(file), bytes + "\xA6\r\n");
    EXPECT_FALSE(page(0)->isModified());
}

TEST_F(FileCommands, TabsBecomeInTabsSpaces)
{
    TOknoGl &window = start();
    // Set after start() and before opening, so the option is read when the file is opened. Each
    // tab becomes exactly four spaces: the second tab, at column 7, also gives four, not the one a
    // tab stop at 8 would give.
    m_options->setNumber(QStringLiteral("_InTabs"), 4);
    TestFrame::files(window).OpenDocument(put(QStringLiteral("t.html"), "\t<P>\t"));
    EXPECT_EQ(page(0)->pageText(), QStringLiteral("    <P>    "));
}

TEST_F(FileCommands, OpenDialogOffersTheEncodingsAndOpensWithTheChosenOne)
{
    TOknoGl &window = start();
    // No declaration: only the chosen entry makes this an ISO file.
    const QString file = put(QStringLiteral("bez.html"), "\xA1\r\n");
    QStringList entries;
    QString title;
    // The handler must be registered before the command runs; it runs once the dialog is shown
    // modally, from the dialog's own event loop.
    whenModal<Editor::TOpenDialog>([&](Editor::TOpenDialog *dialog) {
        title = dialog->windowTitle();
        for (int i = 0; i < dialog->encodingBox()->count(); ++i)
            entries.append(dialog->encodingBox()->itemText(i));
        // Index 2 is the third entry listed at the check below.
        dialog->encodingBox()->setCurrentIndex(2);
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    action("PlikiOtworz1")->trigger();
    EXPECT_EQ(title, QStringLiteral("Otwórz plik"));
    EXPECT_EQ(entries, (QStringList{"Autodetekcja", "Windows (CP 1250)", "ISO 8859-2", "UTF-8"}));
    EXPECT_EQ(window.shell().currentPage()->FileName, file);
    EXPECT_EQ(window.shell().currentPage()->DocumentEncoding.charset, Text::charsetFromStored(1));
    // The text is decoded with the chosen encoding, not with autodetection.
    EXPECT_EQ(window.shell().currentPage()->pageText(), QStringLiteral("Ą\r\n"));
}

TEST_F(FileCommands, Utf8FileKeepsItsMarkThroughASave)
{
    TOknoGl &window = start();
    // The file starts with the UTF-8 byte-order mark.
    const QByteArray bytes = "\xEF\xBB\xBF<P>\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x82\xAC</P>\r\n";
    const QString file = put(QStringLiteral("u.html"), bytes);
    TestFrame::files(window).OpenDocument(file);
    EXPECT_EQ(page(0)->DocumentEncoding.charset, Text::charsetFromStored(2));
    // The mark is kept out of the page text.
    EXPECT_EQ(page(0)->pageText(), QStringLiteral("<P>żółw €</P>\r\n"));
    ASSERT_TRUE(TestFrame::files(window).SaveDocument(page(0)));
    // Byte-for-byte equal: the mark is written back, and no line break is added because the text
    // already ends in CRLF.
    EXPECT_EQ(contents(file), bytes);
}

TEST_F(FileCommands, DroppedFilesOpenInTheListedOrder)
{
    TOknoGl &window = start();
    const QString b = put(QStringLiteral("b.html"), "b");
    const QString a = put(QStringLiteral("a.html"), "a");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
    TEditor *target = window.shell().currentPage();
    // The drop point is the middle of the page's viewport.
    const QPoint middle = target->viewport()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, {});
    // sendEvent delivers synchronously; the enter event comes first so the drop is accepted as it
    // would be in a real drag.
    QApplication::sendEvent(target->viewport(), &enter);
    QDropEvent drop(middle, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target->viewport(), &drop);
    // Queued work that the drop started is run before counting pages.
    QApplication::processEvents();
    // b, listed first, reuses the empty untitled page and a gets a new one, so the URL order, not
    // the name order, decides.
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(page(0)->FileName, b);
    EXPECT_EQ(page(1)->FileName, a);
}

TEST_F(FileCommands, CommandLineFilesOpenAtFirstShowingWithoutTheUntitledPage)
{
    const QString a = put(QStringLiteral("a.html"), "a");
    const QString b = put(QStringLiteral("b.html"), "b");
    // "-cos" is an option, not a file, and brak.html does not exist. The two pages and the empty
    // message list show both are skipped silently and no untitled page is made.
    start({a, QStringLiteral("-cos"), path(QStringLiteral("brak.html")), b});
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(page(0)->FileName, a);
    EXPECT_EQ(page(1)->FileName, b);
    EXPECT_TRUE(m_messages.isEmpty());
}

// --- Inserting ---

TEST_F(FileCommands, InsertReplacesTheSelectionAndKeepsThePageEncoding)
{
    start();
    const QString file
        = put(QStringLiteral("w.html"), "<B>Tekst</B>\t<META charset=iso-8859-2>\xA1");
    page(0)->loadText(QStringLiteral("przed [X] po"));
    // Position 6, length 3, selects "[X]".
    page(0)->memoText().setSelection(ColorMemo::MemoPos(6), 3);
    QString title;
    whenModal<Editor::TOpenDialog>([&](Editor::TOpenDialog *dialog) {
        title = dialog->windowTitle();
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    // Two spaces per tab for the inserted text.
    m_options->setNumber(QStringLiteral("_InTabs"), 2);
    action("PlikiWstaw1")->trigger();
    EXPECT_EQ(title, QStringLiteral("Wstaw zawartość pliku"));
    EXPECT_EQ(page(0)->pageText(),
              QStringLiteral("przed <B>Tekst</B>  <META charset=iso-8859-2>Ą po"));
    // The page keeps its own encoding although the inserted text carries a charset declaration.
    EXPECT_EQ(page(0)->DocumentEncoding.charset, Text::charsetFromStored(0));
    // One undo takes back the whole insertion, so it is a single step.
    page(0)->UndoPage();
    EXPECT_EQ(page(0)->pageText(), QStringLiteral("przed [X] po"));
}

// --- Saving ---

TEST_F(FileCommands, SaveAsWritesTheFileAndRenamesTheTab)
{
    TOknoGl &window = start();
    page(0)->setPageText(QStringLiteral("<P>nowy</P>"));
    const QString target = path(QStringLiteral("Nowy.HTML"));
    QString title;
    whenModal<Editor::TSaveDialog>([&](Editor::TSaveDialog *dialog) {
        title = dialog->windowTitle();
        dialog->selectFile(target);
        dialog->accept();
    });
    // An untitled page has no name, so Save goes through the save dialog.
    action("PlikiZapisz1")->trigger(); // an untitled page asks for a name
    EXPECT_EQ(title, QStringLiteral("Zapisz plik"));
    // CRLF is appended because the text had no final line break.
    EXPECT_EQ(contents(target), QByteArray("<P>nowy</P>\r\n"));
    EXPECT_EQ(page(0)->FileName, target);
    // The tab again shows the lower-case name without its folder.
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->tabText(0), QStringLiteral("nowy.html"));
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("OpisDok"))->text(),
              QStringLiteral("Edycja - ") + target);
    EXPECT_FALSE(page(0)->isModified());
}

TEST_F(FileCommands, SaveDialogAsksBeforeReplacingAFile)
{
    TOknoGl &window = start();
    const QString target = put(QStringLiteral("jest.html"), "stary");
    page(0)->setPageText(QStringLiteral("nowy"));
    // The reply to the overwrite question.
    answer({QMessageBox::No});
    whenModal<Editor::TSaveDialog>([&](Editor::TSaveDialog *dialog) {
        dialog->selectFile(target);
        // Accepting triggers the question inside the dialog; the reply No keeps it open, and the
        // test then cancels it, so SaveDocumentAs fails.
        dialog->accept(); // answered No: the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    EXPECT_FALSE(TestFrame::files(window).SaveDocumentAs(page(0)));
    EXPECT_EQ(contents(target), QByteArray("stary"));
    ASSERT_EQ(m_messages.size(), 1);
    // The overwrite question offers only Yes and No.
    EXPECT_EQ(m_messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(page(0)->isModified());
}

TEST_F(FileCommands, SaveAllWithTwoUntitledPagesShowsTheSaveDialogTwice)
{
    TOknoGl &window = start();
    // Two untitled pages: the one from start() and this one.
    TestFrame::pages(window).newPage();
    int dialogs = 0;
    // The handler re-arms itself before cancelling, so the second dialog is also answered;
    // stopping at 2 leaves no handler pending. Cancelling the first dialog does not stop Save All
    // from asking for the second page.
    std::function<void(Editor::TSaveDialog *)> cancel = [&](Editor::TSaveDialog *dialog) {
        ++dialogs;
        if (dialogs < 2)
            whenModal<Editor::TSaveDialog>(cancel);
        dialog->reject();
    };
    whenModal<Editor::TSaveDialog>(cancel);
    action("PlikiZapiszwszystkie1")->trigger();
    EXPECT_EQ(dialogs, 2);
}

TEST_F(FileCommands, FailedSaveIsShownAndLeavesThePageModified)
{
    TOknoGl &window = start();
    page(0)->setPageText(QStringLiteral("tekst"));
    // The folder "brak" does not exist, so the write fails.
    EXPECT_FALSE(TestFrame::files(window).SaveDocumentTo(page(0), path(QStringLiteral("brak/a.html"))));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Zapisywanie: błąd"));
    EXPECT_TRUE(page(0)->isModified());
    // A failed save does not give the page the target's name.
    EXPECT_TRUE(page(0)->FileName.isEmpty());
}

// --- Closing ---

struct CloseCase
{
    // Name used for the generated test.
    const char *name;
    // Reply queued for the close question.
    QMessageBox::StandardButton answer;
    // Whether the page is expected to be gone.
    bool closed;
    const char *written; // the file afterwards
};

// Only Yes writes the file, with CRLF added to the edited text; No and Cancel leave the old bytes.
const CloseCase kCloseCases[] = {
    {"yes_saves_and_closes", QMessageBox::Yes, true, "zmienione\r\n"},
    {"no_discards_and_closes", QMessageBox::No, true, "stare\r\n"},
    {"cancel_keeps_the_page", QMessageBox::Cancel, false, "stare\r\n"},
};

class CloseQuestion : public FileCommands, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseQuestion, ModifiedPageAsksOnClose)
{
    TOknoGl &window = start();
    const QString file = put(QStringLiteral("Dok.html"), "stare\r\n");
    TestFrame::files(window).OpenDocument(file);
    TestFrame::pages(window).newPage(); // the modified page is not the current one
    page(0)->setPageText(QStringLiteral("zmienione"));
    answer({GetParam().answer});

    // The returned value is whether the page was closed.
    EXPECT_EQ(TestFrame::files(window).CloseDocument(page(0), nullptr), GetParam().closed);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Zamykanie okienka"));
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("dok.html: tekst był modyfikowany.\r\nCzy zapisać zmiany?"));
    EXPECT_EQ(m_messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(pageCount(), GetParam().closed ? 1 : 2);
    EXPECT_EQ(contents(file), QByteArray(GetParam().written));
    // A file joins the recent list only when its page really closes; Cancel leaves the list empty.
    EXPECT_EQ(TestFrame::files(window).recentFiles(), GetParam().closed ? QStringList{file} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(All, CloseQuestion, testing::ValuesIn(kCloseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileCommands, CloseAllCancelledAtTheThirdDocumentLeavesTwoClosedAndStartupFiles)
{
    {
        auto s = store();
        Editor::writeStartupFiles(s, {QStringLiteral("/poprzedni.html")});
    }
    TOknoGl &window = start();
    // The stored startup file does not exist, so its report is dropped before counting questions.
    m_messages.clear(); // the stored file does not exist and was reported at the start
    for (const char *name : {"a.html", "b.html", "c.html"}) {
        TestFrame::files(window).OpenDocument(put(QString::fromLatin1(name), "x"));
        window.shell().currentPage()->setPageText(QStringLiteral("zmiana"));
    }
    // Closing goes from the current page (c) rightwards, then from the first: c, a, then b.
    answer({QMessageBox::No, QMessageBox::No, QMessageBox::Cancel});
    // A cancelled Close All reports failure.
    EXPECT_FALSE(TestFrame::files(window).CloseAllDocuments());
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(page(0)->FileName, path(QStringLiteral("b.html")));
    EXPECT_EQ(m_messages.size(), 3);
    // The startup list is not rewritten when Close All is cancelled.
    EXPECT_EQ(Editor::readStartupFiles(store()), QStringList{QStringLiteral("/poprzedni.html")});
}

TEST_F(FileCommands, CloseAllRecordsTheFilesAndTheNextStartReopensThem)
{
    TOknoGl &window = start();
    const QString a = put(QStringLiteral("a.html"), "a");
    const QString b = put(QStringLiteral("b.html"), "b");
    TestFrame::files(window).OpenDocument(a);
    TestFrame::files(window).OpenDocument(b);
    TestFrame::pages(window).newPage();
    // Tab 0 is selected, so closing starts from a named page.
    TestFrame::pages(window).selectTab(0);
    // No question is asked because no page was modified.
    ASSERT_TRUE(TestFrame::files(window).CloseAllDocuments());
    EXPECT_TRUE(TestFrame::pages(window).notebook()->IsEmpty());
    // Only named files are recorded, in tab order; the untitled page is left out.
    EXPECT_EQ(Editor::readStartupFiles(store()), (QStringList{a, b}));

    // With the option on and saved, the next start() reads it back and reopens the recorded files.
    m_options->setChecked(QStringLiteral("_OgOtwEdyt"), true);
    auto s = store();
    ASSERT_TRUE(m_options->save(s));
    start();
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(page(0)->FileName, a);
    EXPECT_EQ(page(1)->FileName, b);
}

TEST_F(FileCommands, StartupFilesAreNotReopenedWhenTheOptionIsOff)
{
    {
        auto s = store();
        Editor::writeStartupFiles(s, {put(QStringLiteral("a.html"), "a")});
        Platform::SetupOptions options;
        options.setChecked(QStringLiteral("_OgOtwEdyt"), false);
        ASSERT_TRUE(options.save(s));
    }
    start();
    ASSERT_EQ(pageCount(), 1);
    EXPECT_TRUE(page(0)->FileName.isEmpty());
}

TEST_F(FileCommands, CancelledQuestionKeepsTheWindowOpenAndWritesNothing)
{
    TOknoGl &window = start();
    page(0)->setPageText(QStringLiteral("niezapisany"));
    answer({QMessageBox::Cancel});
    // Cancel stops the close: close() fails, the window stays and no settings are written.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(pageCount(), 1);
    EXPECT_FALSE(store().sectionExists(QStringLiteral("Kontrolki")));

    // No discards the text, so the window closes and writes its settings.
    answer({QMessageBox::No});
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(store().sectionExists(QStringLiteral("Kontrolki")));
}

// --- Recent files ---

TEST_F(FileCommands, RecentFilesKeepFiveClosedFilesAndOpenFromTheMenu)
{
    TOknoGl &window = start();
    QStringList files;
    // Each file is opened and its page closed at once, so every one passes through the recent
    // list.
    for (int i = 1; i <= 6; ++i) {
        files.append(put(QStringLiteral("%1.html").arg(i), "x"));
        TestFrame::files(window).OpenDocument(files.last());
        TestFrame::files(window).CloseDocument(window.shell().currentPage(), nullptr);
    }
    // Newest first, at most five: the oldest file, files[0], drops out.
    EXPECT_EQ(TestFrame::files(window).recentFiles(),
              (QStringList{files[5], files[4], files[3], files[2], files[1]}));
    // The stored list matches the one in memory.
    EXPECT_EQ(Editor::readRecentFiles(store()), TestFrame::files(window).recentFiles());

    QAction *entry = action("MRUFileList1");
    ASSERT_NE(entry, nullptr);
    // The entry's tooltip is the full path it opens.
    EXPECT_EQ(entry->toolTip(), files[4]);
    entry->trigger();
    EXPECT_EQ(window.shell().currentPage()->FileName, files[4]);
    // Chosen entries leave the list until their page is closed again.
    EXPECT_FALSE(TestFrame::files(window).recentFiles().contains(files[4]));

    // The reopened files[4] was still open when this window was destroyed, yet the list read back
    // still lacks it.
    start();
    EXPECT_EQ(TestFrame::files(*m_window).recentFiles(), (QStringList{files[5], files[3], files[2], files[1]}));
}

// --- Templates ---

TEST_F(FileCommands, NewDocumentFillsTheDefaultTemplateAndAsksUnknownFieldsOnce)
{
    TOknoGl &window = start();
    // The template has a charset declaration, a tab, the date field, a doubled percent sign and a
    // field used twice.
    TestFrame::files(window).setDefaultTemplate(
        put(QStringLiteral("t.html"),
            "<META charset=iso-8859-2></HEAD>\t%DATE%|%%|%AUTOR%|%AUTOR%|\xA6"));
    QStringList prompts;
    // Records each prompt as title/label and answers "Jan".
    std::function<void(Platform::TInputDialog *)> fill = [&](Platform::TInputDialog *dialog) {
        prompts.append(dialog->windowTitle() + u'/'
                       + dialog->findChild<QLabel *>(QStringLiteral("Label1"))->text());
        dialog->edit()->setText(QStringLiteral("Jan"));
        dialog->accept();
    };
    // Registered once; the single prompt recorded below shows that a field appearing twice is
    // asked only once and its answer fills both places.
    whenModal<Platform::TInputDialog>(fill);
    action("PlikiNowy1")->trigger();
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(window.shell().currentPage(), page(1));
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->tabText(1), QStringLiteral("bez nazwy"));
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Wypełnianie szablonu/AUTOR")});
    EXPECT_EQ(page(1)->DocumentEncoding.charset, Text::charsetFromStored(1));
    // %DATE% becomes today in the system locale's short format, and %% becomes a single %.
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(page(1)->pageText(), QStringLiteral("<META charset=iso-8859-2></HEAD>\t") + today
                                       + QStringLiteral("|%|Jan|Jan|Ś"));
    // A page filled from a template starts unmodified.
    EXPECT_FALSE(page(1)->isModified());
}

TEST_F(FileCommands, CancelledFieldLeavesTheNewPageEmpty)
{
    TOknoGl &window = start();
    TestFrame::files(window).setDefaultTemplate(put(QStringLiteral("t.html"), "<P>%AUTOR%</P>"));
    // Cancelling the field prompt still adds the new page, but with no text.
    whenModal<Platform::TInputDialog>([](Platform::TInputDialog *dialog) { dialog->reject(); });
    TestFrame::files(window).PlikiNowy1Click();
    ASSERT_EQ(pageCount(), 2);
    EXPECT_TRUE(page(1)->pageText().isEmpty());
    // A missing template answers null and adds no page.
    EXPECT_EQ(TestFrame::files(window).newDocumentFromTemplate(path(QStringLiteral("brak.html"))), nullptr);
    EXPECT_EQ(pageCount(), 2);
}

TEST_F(FileCommands, SaveAsTemplateWritesIntoTheUsersTemplatesAndAsksBeforeReplacing)
{
    start();
    page(0)->setPageText(QStringLiteral("<P>wzór Ś</P>"));
    // The page's encoding decides the bytes the template is written with.
    page(0)->DocumentEncoding = {Text::Charset::Iso8859_2, false};
    const auto name = [](Platform::TInputDialog *dialog) {
        dialog->edit()->setText(QStringLiteral("Mój wzór"));
        dialog->accept();
    };
    whenModal<Platform::TInputDialog>(name);
    action("PlikiZJSzablon1")->trigger();
    // The name typed in the dialog, plus ".html", under the user's "szablony" folder.
    const QString target
        = Platform::ProgramFolders::userDataRoot() + QStringLiteral("/szablony/Mój wzór.html");
    EXPECT_EQ(contents(target), QByteArray("<P>wz\xF3r \xA6</P>\r\n"));
    EXPECT_TRUE(m_messages.isEmpty());
    // Saving as a template does not save the document: it stays modified and untitled.
    EXPECT_TRUE(page(0)->isModified());
    EXPECT_TRUE(page(0)->FileName.isEmpty());

    page(0)->setPageText(QStringLiteral("inny"));
    // The same name again raises the replace question; No keeps the first template's bytes.
    answer({QMessageBox::No});
    whenModal<Platform::TInputDialog>(name);
    action("PlikiZJSzablon1")->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Zapisywanie szablonu: ostrzeżenie"));
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("Taki szablon już istnieje! Czy zapisać nowy na jego miejsce?"));
    EXPECT_EQ(contents(target), QByteArray("<P>wz\xF3r \xA6</P>\r\n"));
}

// --- Printing ---

TEST_F(FileCommands, PrintingWritesEveryLineAndAsksFirst)
{
    TOknoGl &window = start();
    QString text;
    // 200 lines, more than one sheet holds.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("wiersz %1\r\n").arg(i);
    page(0)->setPageText(text);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("wydruk.pdf")));
    // Printing straight to a PDF printer needs no dialog.
    ASSERT_TRUE(TestFrame::files(window).printPage(page(0), printer));
    const QByteArray pdf = contents(path(QStringLiteral("wydruk.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // 200 lines do not fit on one sheet.
    EXPECT_GE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);

    // The menu command asks first; the reply No prints nothing.
    answer({QMessageBox::No});
    action("PlikiDrukuj1")->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Drukowanie"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Czy wydrukować edytowany dokument?"));
}

} // namespace
