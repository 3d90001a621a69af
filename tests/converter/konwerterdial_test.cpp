/*
 * Tests the converter dialog, which reads an encoding table from the path given to its
 * constructor. It fills "FromList" with the encodings from that table and "ToList" with four fixed
 * targets. It reports table and choice errors through the platform message box, and from the main
 * window it converts the selection, the active page or every page. The fixture routes every
 * message box into m_messages, so no box waits for a click. The tests reach controls by object
 * name, and they either call the dialog's slots or click its button. The main-window tests queue a
 * zero-delay timer before opening the dialog, because the dialog's modal loop blocks the call that
 * opens it.
 */
#include "converter/ui/konwerterdial.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "tests/support/frame.h"
#include "platform/setupoptions.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Converter::TKonwerterDial;

namespace {

using TestSupport::PrintTo;

class KonwerterDialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Answering Ok at once keeps every box non-modal for the test; TearDown removes the
        // interceptor so that later tests do not write into a destroyed fixture.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { Platform::setMessageInterceptor({}); }

    QString writeFile(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("znaki.txt"));
        QFile file(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    static QStringList items(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    template<typename T>
    static T *child(const QWidget &parent, const char *name)
    {
        // Returns null when no child has that name and type; the tests dereference the result
        // directly, so renaming a control makes them crash instead of fail.
        return parent.findChild<T *>(QString::fromLatin1(name));
    }

    QTemporaryDir m_dir;
    QList<Platform::ShownMessage> m_messages;
};

// A line starting with ';' is a comment; each other line gives a quoted encoding name followed by
// eighteen $-prefixed byte values, so this table defines exactly two encodings.
const QByteArray kTwoEncodings =
    "; test tables\n"
    "\"ISO 8859-2\" $A1 $C6 $CA $A3 $D1 $D3 $A6 $AC $AF $B1 $E6 $EA $B3 $F1 $F3 $B6 $BC $BF\n"
    "\"Windows 1250\" $A5 $C6 $CA $A3 $D1 $D3 $8C $8F $AF $B9 $E6 $EA $B3 $F1 $F3 $9C $9F $BF\n";

TEST_F(KonwerterDialTest, ListsTheFilesEncodingsAndTheFixedTargets)
{
    TKonwerterDial dialog(writeFile(kTwoEncodings + "\"Broken\" 1 2\n"));
    auto *from = child<QListWidget>(dialog, "FromList");
    auto *to = child<QListWidget>(dialog, "ToList");
    EXPECT_EQ(items(from), (QStringList{"ISO 8859-2", "Windows 1250"}));
    // The source list selects its last valid row, while the target list starts at its first row.
    EXPECT_EQ(from->currentRow(), 1);
    EXPECT_EQ(items(to), (QStringList{"ISO 8859-2", "Windows 1250", "MacIntosh",
                                      "Polskawy (bez ogonków)"}));
    EXPECT_EQ(to->currentRow(), 0);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Błąd w pliku znaki.txt, linia 4."));

    m_messages.clear();
    // Double-clicking a source shows that encoding's letters in a message captioned with its name.
    dialog.FromListDblClick();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Windows 1250"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Ą, Ć, Ę, Ł, Ń, Ó, Ś, Ź, Ż, ą, ć, ę, ł, ń, ó, ś, ź, ż, "));
}

TEST_F(KonwerterDialTest, MissingFileOrTargetIsReportedAndNothingIsConverted)
{
    TKonwerterDial missing(m_dir.filePath(QStringLiteral("none.txt")));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Konwerter: błąd"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Nie można odczytać pliku konfiguracja\\znaki.txt!"
                                                 "\r\nKonwerter nie będzie działał!"));
    EXPECT_EQ(m_messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(child<QListWidget>(missing, "FromList")->count(), 0);
    m_messages.clear();
    // With no source encodings, the button reports one message and never accepts the dialog.
    missing.Button1Click();
    ASSERT_EQ(m_messages.size(), 1) << "no source is reported";
    EXPECT_EQ(missing.result(), QDialog::Rejected) << "nothing is to be converted";

    // The file defines no "MacIntosh": choosing it as the target is reported.
    m_messages.clear();
    TKonwerterDial dialog(writeFile(kTwoEncodings));
    // Row 2 is "MacIntosh", one of the fixed targets that the table does not define.
    child<QListWidget>(dialog, "ToList")->setCurrentRow(2);
    dialog.Button1Click();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("\"MacIntosh\""))) << m_messages[0].text.toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A FIFO under the table's name would block the window: it is reported as an unreadable file,
// never opened.
TEST_F(KonwerterDialTest, FifoAsTheTableFileIsReportedWithoutBlocking)
{
    const QString fifo = m_dir.filePath(QStringLiteral("znaki.txt"));
    // Opening a FIFO for reading would wait for a writer, so this test hangs if the dialog opens
    // the table file instead of refusing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TKonwerterDial dialog(fifo);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Konwerter: błąd"));
    EXPECT_EQ(child<QListWidget>(dialog, "FromList")->count(), 0);
}

TEST_F(KonwerterDialTest, SelectionScopeOnlyWithASelection)
{
    TKonwerterDial dialog(writeFile(kTwoEncodings));
    auto *selection = child<QRadioButton>(dialog, "RadioButton1");
    auto *document = child<QRadioButton>(dialog, "RadioButton2");

    // The scope is applied when the dialog is shown: without a selection the first radio is
    // disabled and the whole-document radio is checked, and with a selection the selection radio
    // is checked.
    dialog.setSelectionAvailable(false);
    dialog.show();
    EXPECT_FALSE(selection->isEnabled());
    EXPECT_TRUE(document->isChecked());
    dialog.hide();

    dialog.setSelectionAvailable(true);
    dialog.show();
    EXPECT_TRUE(selection->isEnabled());
    EXPECT_TRUE(selection->isChecked());
    dialog.hide();
}

// The converter reached from the main window: the selection of a page, from ISO 8859-2 text read
// as Windows-1250 back to Windows 1250; the rest of the page stays as it was.
TEST_F(KonwerterDialTest, MainWindowConvertsTheSelectionOfThePage)
{
    Platform::SetupOptions options;
    App::TOknoGl window({QStringLiteral("-nomsie")}, options, nullptr);
    Editor::TEditor *page = TestFrame::pages(window).newPage();
    ASSERT_NE(page, nullptr);
    // "ĄŚŹ" in ISO 8859-2 bytes, read as Windows-1250, is "ˇ¦¬".
    const QString broken = QStringLiteral("ˇ¦¬");
    page->loadText(broken + QStringLiteral("\r\n") + broken);
    // Offset 5 skips the first copy and its break (3 + 2 characters), so the length-3 selection
    // covers exactly the second copy.
    page->memoText().setSelection(ColorMemo::MemoPos(5), 3);

    // Runs inside the dialog's modal loop after the action below opens it; rejecting a dialog that
    // is still open keeps the test from hanging.
    QTimer::singleShot(0, [&] {
        auto *dialog = window.findChild<TKonwerterDial *>();
        if (!dialog) {
            ADD_FAILURE() << "no converter dialog";
            return;
        }
        EXPECT_TRUE(child<QRadioButton>(*dialog, "RadioButton1")->isChecked());
        child<QListWidget>(*dialog, "FromList")->setCurrentRow(0);
        child<QListWidget>(*dialog, "ToList")->setCurrentRow(1);
        child<QPushButton>(*dialog, "Button1")->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
    window.findChild<QAction *>(QStringLiteral("Konwersja1"))->trigger();

    EXPECT_TRUE(m_messages.isEmpty());
    // Only the selected copy is converted; the first line keeps its broken text.
    EXPECT_EQ(page->pageText(), broken + QStringLiteral("\r\nĄŚŹ"));
    EXPECT_EQ(page->memoText().selectionStart().value, 5);
    EXPECT_EQ(page->memoText().selectionLength(), 3);
    EXPECT_TRUE(page->isModified());
}

// The page scopes: the active page only, or every page; pages that do not change stay
// unmodified.
TEST_F(KonwerterDialTest, MainWindowConvertsTheActivePageOrEveryPage)
{
    struct Case
    {
        const char *name;
        const char *radio;
        bool otherConverted;
    };
    // Only "all_pages" reaches the non-active page that holds the broken text.
    const Case cases[] = {{"active_page", "RadioButton2", false},
                          {"all_pages", "RadioButton3", true}};
    const QString broken = QStringLiteral("ˇ¦¬ x");
    const QString repaired = QStringLiteral("ĄŚŹ x");
    for (const Case &c : cases) {
        Platform::SetupOptions options;
        App::TOknoGl window({QStringLiteral("-nomsie")}, options, nullptr);
        Editor::TEditor *other = TestFrame::pages(window).newPage();
        other->loadText(broken);
        Editor::TEditor *plain = TestFrame::pages(window).newPage();
        plain->loadText(QStringLiteral("nothing to convert"));
        Editor::TEditor *active = TestFrame::pages(window).newPage();
        active->loadText(broken);
        // The page created last becomes the current one, so "active" is the page converted in both
        // cases.
        ASSERT_EQ(window.shell().currentPage(), active) << c.name;

        QTimer::singleShot(0, [&] {
            auto *dialog = window.findChild<TKonwerterDial *>();
            if (!dialog) {
                ADD_FAILURE() << "no converter dialog";
                return;
            }
            child<QRadioButton>(*dialog, c.radio)->setChecked(true);
            child<QListWidget>(*dialog, "FromList")->setCurrentRow(0);
            child<QListWidget>(*dialog, "ToList")->setCurrentRow(1);
            child<QPushButton>(*dialog, "Button1")->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        // Calls the converter's slot directly rather than through the menu action, with the same
        // timer driving the dialog.
        TestFrame::converter(window).Konwersja1Click();

        EXPECT_EQ(active->pageText(), repaired) << c.name;
        EXPECT_TRUE(active->isModified()) << c.name;
        EXPECT_EQ(other->pageText(), c.otherConverted ? repaired : broken) << c.name;
        EXPECT_EQ(other->isModified(), c.otherConverted) << c.name;
        // A page with nothing to convert stays unmodified in both scopes.
        EXPECT_FALSE(plain->isModified()) << c.name;
        // One step of the program undo brings the page back.
        active->UndoPage();
        EXPECT_EQ(active->pageText(), broken) << c.name;
    }
}

} // namespace
