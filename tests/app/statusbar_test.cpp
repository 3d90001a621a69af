// The status bar and the idle refresh in the composed main window: the caret's place, the
// encoding commands and their check marks, Save following the modified flag, hints and the
// preview's status texts.
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/statuscommands.h"
#include "tests/support/frame.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;
using Sci = QsciScintillaBase;

// Checks the main window's status panels and the enabled and checked states of its actions. It
// calls the idle handler Timer1Timer directly instead of waiting for its timer, then reads the
// panel labels found by object name. StatusBarTest builds on TestFrame::ShownWindow, which
// supplies m_window, page() and child. Each test changes the current page, calls idle(), and
// compares StatusPanel1 (caret place), StatusPanel2 (encoding), StatusPanel3 (INS or OVR) and
// StatusPanel4 (long hints and status texts). The parameterised suites run one test per table row,
// named after the row's name field.
class StatusBarTest : public TestFrame::ShownWindow
{
protected:
    // The label must exist: the result of findChild is dereferenced without a check.
    QString panel(int number) const
    {
        return m_window->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(number))->text();
    }
    // Runs the refresh at once, so panels and action states reflect the page without an event
    // loop.
    void idle() { m_window->Timer1Timer(); }
    // Loads the text, then leaves an empty selection at caret, counted in characters from the
    // start.
    void setText(const QString &text, qint64 caret)
    {
        page()->loadText(text);
        page()->memoText().setSelection(ColorMemo::MemoPos(caret), 0);
    }
};

struct CaretCase
{
    const char *name;
    const char16_t *text;
    qint64 selStart;
    qint64 selLength;
    // Written as "line:column". For example, caret 11 in "abc\r\nde\r\nfghij" gives "2:2": after
    // two CRLF pairs the third line starts at 9, and 11 - 9 = 2.
    const char *expected;
};

// Without word wrap: the text's lines and the characters from the line's start, both from 0.
constexpr CaretCase kCaretCases[] = {
    {"start", u"", 0, 0, "0:0"},
    {"third_line_after_two_characters", u"abc\r\nde\r\nfghij", 11, 0, "2:2"},
    {"end_of_first_line", u"abc\r\nde", 3, 0, "0:3"},
    {"polish_letters_count_once", u"zażółć\r\ngęś", 6, 0, "0:6"},
    {"selection_shows_its_start", u"abc\r\nabcdef", 7, 3, "1:2"},
    {"characters_outside_the_basic_plane", u"\U0001F600\U0001F600x", 2, 0, "0:2"},
};

class CaretPanel : public StatusBarTest, public testing::WithParamInterface<CaretCase>
{};

TEST_P(CaretPanel, ShowsLineAndColumn)
{
    const CaretCase &c = GetParam();
    m_window->trigger(QStringLiteral("KonfZawijanie1"));   // word wrap off
    // The command toggles word wrap, and a fresh window starts wrapped, so one trigger turns it
    // off.
    ASSERT_EQ(page()->wrapMode(), QsciScintilla::WrapNone);
    page()->loadText(QString::fromUtf16(c.text));
    page()->memoText().setSelection(ColorMemo::MemoPos(c.selStart), c.selLength);
    idle();
    EXPECT_EQ(panel(1), QString::fromLatin1(c.expected));
}

// The name generator makes each case's test name its row name.
INSTANTIATE_TEST_SUITE_P(All, CaretPanel, testing::ValuesIn(kCaretCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatusBarTest, FreshWindowShowsTheStartOfItsPage)
{
    idle();
    EXPECT_EQ(panel(1), QStringLiteral("0:0"));
    // A fresh page counts as Windows 1250, shown as "Win", and the editor starts in insert mode.
    EXPECT_EQ(panel(2), QStringLiteral("Win"));
    EXPECT_EQ(panel(3), QStringLiteral("INS"));
}

TEST_F(StatusBarTest, WrappedLineCountsRowsOnScreen)
{
    // Wrapping must be on for the panel to count screen rows.
    ASSERT_NE(page()->wrapMode(), QsciScintilla::WrapNone);
    // At 300 pixels wide, the long line below breaks into many rows.
    page()->setFixedWidth(300);
    QString line;
    // 300 copies of "słowo " make a single line of 1800 characters.
    for (int i = 0; i < 300; ++i)
        line += QStringLiteral("słowo ");
    // A short first line, then one line that wraps into many rows; the caret well inside it.
    const QString text = QStringLiteral("ab\r\n") + line;
    // "ab\r\n" takes 4 positions, so the caret is 1000 characters into the long line.
    const qint64 caret = 4 + 1000;
    setText(text, caret);
    // Lets the new width take effect before the caret is scrolled into view and rows are counted.
    QApplication::processEvents();
    page()->SendScintilla(Sci::SCI_SCROLLCARET);
    idle();
    const QStringList parts = panel(1).split(u':');
    ASSERT_EQ(parts.size(), 2) << panel(1).toStdString();
    // With wrap on, the first number counts screen rows from the top and the second counts
    // characters from the row's start.
    const int row = parts[0].toInt();
    const int column = parts[1].toInt();
    // More than two rows, because the caret sits many rows into the long line. The column is below
    // 1000 because the row starts after the line does.
    EXPECT_GT(row, 2);
    EXPECT_LT(column, 1000);
    // The edit control's own row commands agree: Home on the row goes back by the column, and
    // as many rows up (a row at a time when wrapped) as the row number reach the first line.
    page()->SendScintilla(Sci::SCI_HOMEDISPLAY);
    EXPECT_EQ(page()->memoText().selectionStart().value, caret - column);
    for (int i = 0; i < row; ++i)
        page()->SendScintilla(Sci::SCI_LINEUP);
    EXPECT_EQ(page()->memoText().lineFromPosition(page()->memoText().selectionStart()), 0);
    // The caret is already on the top row, so one more LINEUP stays there, and Home on that row
    // lands on position 0.
    page()->SendScintilla(Sci::SCI_LINEUP);
    page()->SendScintilla(Sci::SCI_HOMEDISPLAY);
    EXPECT_EQ(page()->memoText().selectionStart().value, 0);
    // Word wrap off: the same caret is on the text's second line.
    page()->memoText().setSelection(ColorMemo::MemoPos(caret), 0);
    m_window->trigger(QStringLiteral("KonfZawijanie1"));
    idle();
    EXPECT_EQ(panel(1), QStringLiteral("1:1000"));
}

TEST_F(StatusBarTest, WithoutPagesPositionAndEncodingAreUnknown)
{
    // Overwrite mode is set before closing so that panel 3 reading "OVR" shows the mode is still
    // reported without a page.
    TestFrame::pages(*m_window).setInsertMode(false);
    ASSERT_TRUE(m_window->shell().closePage(page()));
    ASSERT_EQ(page(), nullptr);
    idle();
    // With no page there is no caret and no encoding, and both panels show "?".
    EXPECT_EQ(panel(1), QStringLiteral("?"));
    EXPECT_EQ(panel(2), QStringLiteral("?"));
    EXPECT_EQ(panel(3), QStringLiteral("OVR"));
    // The next page brings them back.
    m_window->shell().newPage();
    idle();
    EXPECT_EQ(panel(1), QStringLiteral("0:0"));
    EXPECT_EQ(panel(2), QStringLiteral("Win"));
}

struct EncodingCase
{
    const char *name;
    // The object name of the menu action that selects this encoding.
    const char *item;
    Text::Charset charset;
    // The text panel 2 is expected to show for this charset.
    const char *panel;
};

constexpr EncodingCase kEncodingCases[] = {
    {"windows_1250", "Win1", Text::Charset::Windows1250, "Win"},
    {"iso_8859_2", "ISO1", Text::Charset::Iso8859_2, "ISO"},
    {"utf_8", "UTF81", Text::Charset::Utf8, "UTF-8"},
};

class EncodingCommands : public StatusBarTest, public testing::WithParamInterface<EncodingCase>
{
protected:
    // Exactly the item named by checked carries a check mark, compared by its text. A name not in
    // the table expects every mark off.
    void expectMarks(const char *checked)
    {
        for (const EncodingCase &c : kEncodingCases) {
            EXPECT_EQ(child<QAction>(c.item)->isChecked(), qstrcmp(c.item, checked) == 0)
                << c.item;
        }
    }
};

TEST_P(EncodingCommands, ItemSetsThePageEncodingAloneAndTheMarkFollows)
{
    const EncodingCase &c = GetParam();
    // Start from another charset, so every item really changes something.
    const Text::Charset other = c.charset == Text::Charset::Iso8859_2
                                    ? Text::Charset::Utf8
                                    : Text::Charset::Iso8859_2;
    // The charset is set directly on the page, not through a command, so only the triggered item
    // below changes it.
    page()->DocumentEncoding.charset = other;
    page()->loadText(QStringLiteral("zażółć"));
    idle();
    // encodingText is the same mapping the panel uses, so the check holds for whichever charset
    // was chosen.
    EXPECT_EQ(panel(2), Editor::StatusCommands::encodingText(other));

    QAction *item = child<QAction>(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // trigger reports whether the action was found and run.
    ASSERT_TRUE(m_window->trigger(QString::fromLatin1(c.item)));
    idle();
    EXPECT_EQ(page()->DocumentEncoding.charset, c.charset);
    EXPECT_EQ(panel(2), QString::fromLatin1(c.panel));
    expectMarks(c.item);
    // Nothing else about the page changes.
    EXPECT_FALSE(page()->isModified());
    EXPECT_EQ(page()->pageText(), QStringLiteral("zażółć"));
}

TEST_P(EncodingCommands, MarksFollowThePageShown)
{
    const EncodingCase &c = GetParam();
    Editor::TEditor *first = page();
    first->DocumentEncoding.charset = c.charset;
    // The new page becomes the shown one, so its Windows 1250 decides the marks until first is
    // shown again.
    Editor::TEditor *second = m_window->shell().newPage();
    second->DocumentEncoding.charset = Text::Charset::Windows1250;
    idle();
    expectMarks("Win1");
    // Switching back must move the check mark to first's charset at the next refresh.
    m_window->shell().showPage(first);
    idle();
    EXPECT_EQ(panel(2), QString::fromLatin1(c.panel));
    expectMarks(c.item);
}

INSTANTIATE_TEST_SUITE_P(All, EncodingCommands, testing::ValuesIn(kEncodingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatusBarTest, EncodingItemsHeadTheOgonkiMenu)
{
    auto *ogonki = child<QMenu>("Ogonki1");
    ASSERT_FALSE(ogonki->actions().isEmpty());
    // The first entry of the Ogonki1 menu is itself a submenu holding the encoding items.
    QMenu *submenu = ogonki->actions().first()->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->title(), QStringLiteral("&Kodowanie pl"));
    QStringList captions;
    for (const QAction *item : submenu->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Windows 1250 (lub brak)"),
                                     QStringLiteral("&ISO 8859-2"), QStringLiteral("&UTF-8")}));
}

TEST_F(StatusBarTest, SaveFollowsTheModifiedFlag)
{
    auto *save = child<QAction>("PlikiZapisz1");
    auto *button = child<QToolButton>("BtnPlikiZapisz");
    idle();
    // A freshly loaded page is unmodified, so both the menu item and the toolbar button start
    // disabled.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    page()->setFocus();
    // Typing needs the focus set above, and it marks the page modified.
    QTest::keyClicks(page(), QStringLiteral("ab"));
    idle();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    // Clearing the flag disables Save again at the next refresh, with no other change to the page.
    page()->setModified(false);
    idle();
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(StatusBarTest, SelectionEnablesCutCopyAndClear)
{
    // loadText leaves no selection, so the three selection commands start disabled.
    page()->loadText(QStringLiteral("abc"));
    idle();
    for (const char *name : {"EdycjaWytnij1", "EdycjaSkopiuj1", "EdycjaWyczysc1"})
        EXPECT_FALSE(child<QAction>(name)->isEnabled()) << name;
    // A one-character selection is enough to enable all three.
    page()->memoText().setSelection(ColorMemo::MemoPos(1), 1);
    idle();
    for (const char *name : {"EdycjaWytnij1", "EdycjaSkopiuj1", "EdycjaWyczysc1"})
        EXPECT_TRUE(child<QAction>(name)->isEnabled()) << name;
}

TEST_F(StatusBarTest, HintsSplitIntoToolTipAndStatusText)
{
    // The long part of a hint goes to the fourth panel, the short part over the control.
    QStatusTipEvent tip(QStringLiteral("Krótko|Długi opis polecenia"));
    // Sent to the main window, which splits the tip at '|' and shows the part after it.
    QApplication::sendEvent(m_window.get(), &tip);
    EXPECT_EQ(panel(4), QStringLiteral("Długi opis polecenia"));

    QToolButton *button = child<QToolButton>("ChkAuto");
    ASSERT_NE(button, nullptr);
    button->setToolTip(QStringLiteral("Krótko|Długi opis polecenia"));
    // A tool tip request at local point (2, 2), with its global position taken from the button.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    // Only the part before '|' appears over the button.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Krótko"));
    // Hides the tip so it does not carry over into later tests.
    QToolTip::hideText();

    // A preview browser's status text goes to the same panel, as it is.
    m_window->shell().showStatusText(QStringLiteral("file:///a|b.html"));
    // The '|' in the URL is kept whole, not split as a hint.
    EXPECT_EQ(panel(4), QStringLiteral("file:///a|b.html"));
}

} // namespace
