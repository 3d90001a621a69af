/*
 * Tests the editor page widget TEditor by sending it real Qt events on a shown window. They cover
 * loading and line-break handling, Enter and overwrite typing in each input mode, the Insert key,
 * mouse clicks, dropped files, the program undo snapshot, and wrapping while the page is hidden.
 * The PageTest fixture builds and shows one page in SetUp and connects its signals to counters and
 * lists, which the tests compare afterwards. Parameterised suites derive from it and read their
 * rows from constant tables. PageMouse and PageUndo extend SetUp with a fixed loaded text, and
 * their tests start from that text.
 */
#include "editor/ui/editorpage.h"
#include "colormemo/ui/memotext.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Editor;
using Sci = QsciScintillaBase;

namespace {

using TestSupport::PrintTo;

// A shown page whose host records what the page asks of it.
class PageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every fixture page starts with empty draw rules, the default appearance and the
        // Windows1250 charset; a test that needs another look builds its own page, as the first
        // test does.
        m_page = std::make_unique<TEditor>(ColorMemo::TDrawRules(), PageAppearance(),
                                           Text::Charset::Windows1250);
        // The signals are connected before the first resize, show and load, so every emission from
        // then on reaches the recording members.
        watch();
        m_page->resize(500, 300);
        m_page->show();
        // Asserting here stops the test if the window is never exposed, because later checks rely
        // on a painted viewport for pixel positions and for styling of visible lines.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }
    // Records what the page tells its owner.
    void watch()
    {
        QObject::connect(m_page.get(), &TEditor::insertModeToggleRequested,
                         [this] { ++m_toggles; });
        QObject::connect(m_page.get(), &TEditor::filesDropped,
                         [this](const QStringList &files) { m_opened.append(files); });
        QObject::connect(m_page.get(), &TEditor::keyDown,
                         [this] { m_textAtKeyDown.append(m_page->pageText()); });
        QObject::connect(m_page.get(), &TEditor::clicked,
                         [this] { m_caretAtClick.append(text().caretPosition().value); });
    }
    // loadText is given UTF-8 literals, so the tables can hold Polish letters as plain strings.
    void load(const char *utf8) { m_page->loadText(QString::fromUtf8(utf8)); }
    QString pageText() const { return m_page->pageText(); }
    ColorMemo::MemoText &text() { return m_page->memoText(); }
    // One key press and release as the window system delivers it, with its text.
    void press(Qt::Key key, const QString &typed, Qt::KeyboardModifiers modifiers = {})
    {
        // The events carry explicit text, unlike QTest::keyClick, so a key such as Key_unknown can
        // deliver a Polish letter, and a shifted key can deliver its upper-case form.
        QKeyEvent down(QEvent::KeyPress, key, modifiers, typed);
        QApplication::sendEvent(m_page.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, typed);
        QApplication::sendEvent(m_page.get(), &up);
    }

    // Counts insertModeToggleRequested emissions; each test starts from zero because gtest builds
    // a fresh fixture per test.
    int m_toggles = 0;
    // Paths in the order filesDropped reported them, appended across emissions.
    QStringList m_opened;
    QStringList m_textAtKeyDown;
    QList<qint64> m_caretAtClick;
    // Held by pointer so SetUp can construct it after the fixture exists; it is destroyed with the
    // fixture, after the test body.
    std::unique_ptr<TEditor> m_page;
};

TEST_F(PageTest, StartsAsAnEmptyUntitledPageWithTheGivenLook)
{
    ColorMemo::TDrawRules rules;
    rules.add().setKeyBegEndLst({QStringLiteral("<;>;Navy")});
    PageAppearance look;
    look.font = QFont(QStringLiteral("DejaVu Sans Mono"), 13);
    look.paper = QColor(0x10, 0x20, 0x30);
    look.fontColor = Qt::yellow;
    TEditor page(rules, look, Text::Charset::Iso8859_2);
    // Adding a rule after construction must not reach the page, so ColorRules still counts one.
    rules.add();   // the page keeps its own copy

    EXPECT_EQ(page.FileName, QString());
    EXPECT_EQ(page.DocumentEncoding.charset, Text::Charset::Iso8859_2);
    EXPECT_EQ(page.InputMode, 0);
    // The expected tip text is compared verbatim; both tips hold the same string.
    EXPECT_EQ(page.toolTip(), QStringLiteral("Okienko edytora"));
    EXPECT_EQ(page.statusTip(), QStringLiteral("Okienko edytora"));
    EXPECT_EQ(page.ColorRules().count(), 1);
    EXPECT_EQ(page.font().family(), look.font.family());
    EXPECT_EQ(page.memoFontColor(), look.fontColor);
    EXPECT_EQ(page.wrapMode(), QsciScintilla::WrapWord);
    EXPECT_TRUE(page.acceptDrops());
    EXPECT_FALSE(page.CanUndo());
    EXPECT_FALSE(page.undoAvailable());
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(page.pageText(), QString());
}

TEST_F(PageTest, DocumentIdsKeepIncreasingAfterPagesAreClosed)
{
    auto first = std::make_unique<TEditor>(ColorMemo::TDrawRules(), PageAppearance(), Text::Charset::Windows1250);
    auto second = std::make_unique<TEditor>(ColorMemo::TDrawRules(), PageAppearance(), Text::Charset::Windows1250);
    // Ids come from a counter shared by all pages; m_page was built earlier in SetUp, so its id is
    // smaller.
    const qint32 firstId = first->DocumentId();
    EXPECT_GT(firstId, m_page->DocumentId());
    EXPECT_EQ(second->DocumentId(), firstId + 1);
    first.reset();
    second.reset();
    const TEditor third(ColorMemo::TDrawRules(), PageAppearance(), Text::Charset::Windows1250);
    // Closed pages do not give their ids back: if firstId is 7, second is 8, and after both are
    // destroyed third still gets 9.
    EXPECT_EQ(third.DocumentId(), firstId + 2);
}

// One scroll-bar option value, with the wrap mode and bar visibility it must produce.
struct ScrollBarCase
{
    const char *name;
    int editorScrollBars;
    QsciScintilla::WrapMode wrap;
    bool horizontal;
    bool vertical;
};

// Option 2 shows only the vertical bar and word-wraps; option 3 shows both bars and does not wrap.
constexpr ScrollBarCase kScrollBarCases[] = {
    {"vertical_wraps", 2, QsciScintilla::WrapWord, false, true},
    {"both_do_not_wrap", 3, QsciScintilla::WrapNone, true, true},
};

class PageScrollBars : public PageTest, public testing::WithParamInterface<ScrollBarCase>
{};

TEST_P(PageScrollBars, WrapExactlyWithTheVerticalBarAlone)
{
    const ScrollBarCase &row = GetParam();
    // Applying the other option first makes the tested value a real change rather than a repeat of
    // the current setting.
    m_page->applyScrollBars(row.editorScrollBars == 2 ? 3 : 2);   // start from the other one
    m_page->applyScrollBars(row.editorScrollBars);
    // Loading turns wrapping off for a moment, so the check also shows that the option's wrap mode
    // comes back after a load.
    load("a\r\nb");   // loading unwraps for a moment
    EXPECT_EQ(m_page->wrapMode(), row.wrap);
    // A layout cache for the whole document costs half a gigabyte on a 50 MB page.
    EXPECT_EQ(m_page->SendScintilla(Sci::SCI_GETLAYOUTCACHE), Sci::SC_CACHE_PAGE);
    // A nonzero answer means that Scintilla shows the bar.
    EXPECT_EQ(m_page->SendScintilla(Sci::SCI_GETHSCROLLBAR) != 0, row.horizontal);
    EXPECT_EQ(m_page->SendScintilla(Sci::SCI_GETVSCROLLBAR) != 0, row.vertical);
}

INSTANTIATE_TEST_SUITE_P(All, PageScrollBars, testing::ValuesIn(kScrollBarCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct LoadCase
{
    const char *name;
    const char *text;     // UTF-8 as loaded
    const char *stored;   // UTF-8 as the page holds it
    int lines;
};

// A text ending in CR LF counts one more, empty, line: "a\r\nb\r\n" has 3 lines, and the empty
// text still has 1.
constexpr LoadCase kLoadCases[] = {
    {"crlf_kept", "<P>a\r\nb\r\n", "<P>a\r\nb\r\n", 3},
    {"lone_lf_made_crlf", "a\nb\n", "a\r\nb\r\n", 3},
    {"lone_cr_made_crlf", "a\rb", "a\r\nb", 2},
    {"mixed_breaks", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd", 4},
    {"polish_letters", "zażółć\r\ngęślą", "zażółć\r\ngęślą", 2},
    {"empty", "", "", 1},
};

class PageLoad : public PageTest, public testing::WithParamInterface<LoadCase>
{};

TEST_P(PageLoad, StoresCrLfAndLeavesNothingToUndo)
{
    const LoadCase &row = GetParam();
    // A typed key and a program snapshot give the page both kinds of undo history, so the checks
    // below show that loading clears both.
    load("old text");
    QTest::keyClick(m_page.get(), 'x');
    m_page->TakeUndoSnapshot();

    load(row.text);

    EXPECT_EQ(pageText(), QString::fromUtf8(row.stored));
    EXPECT_EQ(text().lineCount(), row.lines);
    // Loading puts the caret at the start, whatever the old caret was.
    EXPECT_EQ(text().caretPosition().value, 0);
    EXPECT_FALSE(m_page->CanUndo());
    EXPECT_FALSE(m_page->isModified());
}

// The document reader hands pages UTF-8 bytes; they end up as the same stored text.
TEST_P(PageLoad, StoresTheSameFromUtf8Bytes)
{
    const LoadCase &row = GetParam();
    load("old text");
    QTest::keyClick(m_page.get(), 'x');
    m_page->TakeUndoSnapshot();

    m_page->loadUtf8(QByteArray(row.text));

    // Compared as bytes, so each Polish letter must be stored as its two-byte UTF-8 form.
    EXPECT_EQ(m_page->pageUtf8(), QByteArrayView(row.stored));
    EXPECT_EQ(text().lineCount(), row.lines);
    EXPECT_FALSE(m_page->CanUndo());
    EXPECT_FALSE(m_page->isModified());
}

INSTANTIATE_TEST_SUITE_P(All, PageLoad, testing::ValuesIn(kLoadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageTest, LoadKeepsTextAfterANulCharacter)
{
    // The NUL sits in the middle, so a load that stopped at it would lose the "b".
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    m_page->loadText(withNul);
    EXPECT_EQ(pageText(), withNul);
}

// A big page keeps what it has not shown in the memo's unshown style, so that Scintilla does not
// measure and wrap all of it after the load; a small page is left to Scintilla as it is.
TEST_F(PageTest, BigPageHidesWhatItHasNotShownYet)
{
    // Reads the style byte at the first character of a document line.
    const auto styleOfLine = [this](int line) {
        // Scintilla answers a style byte as a signed char.
        return m_page->SendScintilla(Sci::SCI_GETSTYLEAT,
                                     m_page->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(line)))
               & 0xFF;
    };
    QString big;
    for (int i = 0; i < 20000; ++i)
        big += QStringLiteral("<P>line %1 of a big page</P>\r\n").arg(i);
    m_page->loadText(big);
    // The repaint makes Scintilla style the lines now in view before their styles are read.
    m_page->viewport()->repaint();
    EXPECT_NE(styleOfLine(0), ColorMemo::TColorMemo::kUnshownStyle);
    EXPECT_EQ(styleOfLine(15000), ColorMemo::TColorMemo::kUnshownStyle);
    EXPECT_EQ(pageText(), big);

    m_page->loadText(QStringLiteral("<P>small</P>\r\n").repeated(100));
    m_page->viewport()->repaint();
    EXPECT_NE(styleOfLine(90), ColorMemo::TColorMemo::kUnshownStyle);
}

TEST_F(PageTest, SetPageTextCanBeUndoneByTheEditControl)
{
    load("before");
    // The lone LF becomes CR LF, as in a load, but unlike a load the change is modified and
    // undoable.
    m_page->setPageText(QStringLiteral("after\nlast"));
    EXPECT_EQ(pageText(), QStringLiteral("after\r\nlast"));
    EXPECT_EQ(text().caretPosition().value, 0);
    EXPECT_TRUE(m_page->isModified());
    m_page->UndoPage();
    EXPECT_EQ(pageText(), QStringLiteral("before"));
    // One UndoPage takes back the whole replacement, and no snapshot was taken, so nothing remains
    // to undo.
    EXPECT_FALSE(m_page->CanUndo());
}

TEST_F(PageTest, ModifiedFlagCanBeSetAndCleared)
{
    load("abc");
    EXPECT_FALSE(m_page->isModified());
    m_page->setModified(true);
    EXPECT_TRUE(m_page->isModified());
    m_page->setModified(false);
    EXPECT_FALSE(m_page->isModified());
    // A typed key sets the flag again after it was cleared, and clearing works the same way
    // afterwards.
    QTest::keyClick(m_page.get(), 'x');
    EXPECT_TRUE(m_page->isModified());
    m_page->setModified(false);
    EXPECT_FALSE(m_page->isModified());
}

// One Enter press: the loaded text, the selection, the input mode, Shift and auto-indent, then the
// expected text and the caret counted in characters.
struct EnterCase
{
    const char *name;
    const char *text;
    qint64 selStart;
    qint64 selLength;
    int inputMode;
    bool shift;
    bool autoIndent;
    const char *expected;
    qint64 caret;   // after the insertion
};

// Example "table_row_with_shift": caret 3, then "</TD>"(5), CR LF(2), tab(1), "</TR><TR>"(9), CR
// LF(2), tab(1) and "<TD>"(4) give 27. The indent is the whitespace that starts the caret's line
// and comes before the caret, so "    ab" with the caret at 2 copies only two spaces. Positions
// count characters: "ż\r\n\tżółw" ends at 8 although it is 12 bytes long.
constexpr EnterCase kEnterCases[] = {
    {"normal", "\t\tab", 4, 0, 0, false, false, "\t\tab\r\n", 6},
    {"normal_indent_copies_tabs_and_spaces", "\t ab", 4, 0, 0, false, true, "\t ab\r\n\t ", 8},
    {"normal_shift_is_plain_enter", "\tab", 3, 0, 0, true, true, "\tab\r\n\t", 6},
    {"list_item_two_tabs_indent", "\t\tab", 4, 0, 1, false, true, "\t\tab\r\n\t\t<LI>", 12},
    {"list_item_without_indent", "\t\tab", 4, 0, 1, false, false, "\t\tab\r\n<LI>", 10},
    {"table_cell", "\tab", 3, 0, 2, false, true, "\tab</TD>\r\n\t<TD>", 15},
    {"table_row_with_shift", "\tab", 3, 0, 2, true, true,
     "\tab</TD>\r\n\t</TR><TR>\r\n\t<TD>", 27},
    {"table_row_without_indent", "ab", 2, 0, 2, true, false, "ab</TD>\r\n</TR><TR>\r\n<TD>", 24},
    {"indent_stops_at_the_caret", "    ab", 2, 0, 0, false, true, "  \r\n    ab", 6},
    {"indent_of_the_caret_line", "\tx\r\n  y", 7, 0, 0, false, true, "\tx\r\n  y\r\n  ", 11},
    {"no_indent_after_text", "a\tb", 3, 0, 0, false, true, "a\tb\r\n", 5},
    {"indent_after_polish_letters", "ż\r\n\tżółw", 8, 0, 0, false, true, "ż\r\n\tżółw\r\n\t", 11},
    {"selection_replaced_text_unchanged", "ab<B>cd", 2, 3, 1, false, false, "ab\r\n<LI>cd", 8},
};

class PageEnter : public PageTest, public testing::WithParamInterface<EnterCase>
{};

TEST_P(PageEnter, InsertsTheModesTextInPlaceOfTheSelection)
{
    const EnterCase &row = GetParam();
    load(row.text);
    text().setSelection(ColorMemo::MemoPos(row.selStart), row.selLength);
    m_page->InputMode = row.inputMode;
    // The mode and auto-indent are set after the load, so the loading path cannot reset them
    // before the key is pressed.
    m_page->setAutoIndent(row.autoIndent);

    QTest::keyClick(m_page.get(), Qt::Key_Return,
                    row.shift ? Qt::ShiftModifier : Qt::NoModifier);

    EXPECT_EQ(pageText(), QString::fromUtf8(row.expected));
    EXPECT_EQ(text().caretPosition().value, row.caret);
    EXPECT_EQ(text().selectionLength(), 0);
    EXPECT_FALSE(m_page->undoAvailable());   // no program snapshot for Enter
}

INSTANTIATE_TEST_SUITE_P(All, PageEnter, testing::ValuesIn(kEnterCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageTest, KeypadEnterActsAsEnter)
{
    load("\tab");
    text().setSelection(ColorMemo::MemoPos(3), 0);
    m_page->InputMode = 1;
    m_page->setAutoIndent(true);
    // Keypad Enter in list mode gives the same indented list item that Return gives.
    QTest::keyClick(m_page.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pageText(), QStringLiteral("\tab\r\n\t<LI>"));
}

struct TypeCase
{
    const char *name;
    const char *text;
    qint64 selStart;
    qint64 selLength;
    Qt::Key key;
    const char *typed;
    Qt::KeyboardModifiers modifiers;
    const char *expected;
    qint64 caret;
};

// In overwrite mode a typed character replaces one character, but at a line end it removes the
// whole CR LF: "ab\r\ncd" with the caret at 2 gives "abXcd" with the caret at 3. At the end of the
// text it appends, a selection is replaced as in insert mode, Tab is inserted, and a Ctrl chord
// changes nothing.
const TypeCase kOverwriteCases[] = {
    {"replaces_the_next_character", "abc", 1, 0, Qt::Key_X, "X", {}, "aXc", 2},
    {"replaces_a_polish_letter", "żółw", 1, 0, Qt::Key_O, "o", {}, "żołw", 2},
    {"typed_polish_letter_replaces", "abc", 0, 0, Qt::Key_unknown, "ą", {}, "ąbc", 1},
    {"space_replaces", "abc", 1, 0, Qt::Key_Space, " ", {}, "a c", 2},
    {"shifted_character_replaces", "abc", 0, 0, Qt::Key_A, "A", Qt::ShiftModifier, "Abc", 1},
    // The whole CR LF goes: the next line joins the caret's line.
    {"at_line_end_joins_the_next_line", "ab\r\ncd", 2, 0, Qt::Key_X, "X", {}, "abXcd", 3},
    {"on_an_empty_line_joins_the_next", "a\r\n\r\nb", 3, 0, Qt::Key_X, "X", {}, "a\r\nXb", 4},
    {"at_the_end_of_the_text_appends", "ab\r\ncd", 6, 0, Qt::Key_X, "X", {}, "ab\r\ncdX", 7},
    {"empty_text_appends", "", 0, 0, Qt::Key_X, "X", {}, "X", 1},
    {"selection_is_replaced_as_typed", "abcd", 1, 2, Qt::Key_X, "X", {}, "aXd", 2},
    {"tab_is_inserted", "abc", 1, 0, Qt::Key_Tab, "\t", {}, "a\tbc", 2},
    {"ctrl_key_selects_nothing_to_replace", "abc", 1, 0, Qt::Key_C, "c", Qt::ControlModifier,
     "abc", 1},
};

class PageOverwrite : public PageTest, public testing::WithParamInterface<TypeCase>
{};

TEST_P(PageOverwrite, TypedCharacterReplacesWhatFollowsTheCaret)
{
    const TypeCase &row = GetParam();
    load(row.text);
    text().setSelection(ColorMemo::MemoPos(row.selStart), row.selLength);
    // false switches the page to overwrite mode.
    m_page->setInsertMode(false);

    // press is used instead of keyClick so that rows such as Key_unknown can carry their typed
    // letter.
    press(row.key, QString::fromUtf8(row.typed), row.modifiers);

    EXPECT_EQ(pageText(), QString::fromUtf8(row.expected));
    EXPECT_EQ(text().caretPosition().value, row.caret);
}

INSTANTIATE_TEST_SUITE_P(All, PageOverwrite, testing::ValuesIn(kOverwriteCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageTest, InsertModeInsertsAndOneUndoTakesBackAnOverwrite)
{
    load("abc");
    text().setSelection(ColorMemo::MemoPos(1), 0);
    QTest::keyClick(m_page.get(), 'X');
    EXPECT_EQ(pageText(), QStringLiteral("aXbc"));

    m_page->setInsertMode(false);
    // Overwriting turns "aXbc" into "aXYc" by replacing the "b".
    QTest::keyClick(m_page.get(), 'Y');
    EXPECT_EQ(pageText(), QStringLiteral("aXYc"));
    // One UndoPage restores the replaced "b" together with removing the "Y".
    m_page->UndoPage();
    EXPECT_EQ(pageText(), QStringLiteral("aXbc"));
}

struct InsertKeyCase
{
    const char *name;
    Qt::KeyboardModifiers modifiers;
    int toggles;
};

const InsertKeyCase kInsertKeyCases[] = {
    {"plain_toggles", Qt::NoModifier, 1},
    {"keypad_toggles", Qt::KeypadModifier, 1},
    {"with_shift_does_not", Qt::ShiftModifier, 0},
    {"with_ctrl_does_not", Qt::ControlModifier, 0},
    {"with_alt_does_not", Qt::AltModifier, 0},
    {"with_ctrl_shift_does_not", Qt::ControlModifier | Qt::ShiftModifier, 0},
};

class PageInsertKey : public PageTest, public testing::WithParamInterface<InsertKeyCase>
{};

TEST_P(PageInsertKey, TogglesOverwriteOnlyWithoutShiftCtrlAlt)
{
    const InsertKeyCase &row = GetParam();
    // With the clipboard empty, Shift+Insert has nothing to paste, so the text stays "abc" for
    // every row.
    QApplication::clipboard()->clear();
    load("abc");
    QTest::keyClick(m_page.get(), Qt::Key_Insert, row.modifiers);
    // The page signals the request; counting emissions shows which modifier combinations count as
    // a toggle.
    EXPECT_EQ(m_toggles, row.toggles);
    // Scintilla's own overtype stays off whatever the key did.
    EXPECT_EQ(m_page->SendScintilla(Sci::SCI_GETOVERTYPE), 0);
    EXPECT_EQ(pageText(), QStringLiteral("abc"));
}

INSTANTIATE_TEST_SUITE_P(All, PageInsertKey, testing::ValuesIn(kInsertKeyCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageTest, ShiftInsertStillPastes)
{
    load("abc");
    QApplication::clipboard()->setText(QStringLiteral("P"));
    // After a load the caret is at 0, so the pasted text lands in front.
    QTest::keyClick(m_page.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(pageText(), QStringLiteral("Pabc"));
}

TEST_F(PageTest, HostHearsOfAKeyAfterThePageHandledIt)
{
    load("");
    QTest::keyClick(m_page.get(), 'x');
    QTest::keyClick(m_page.get(), Qt::Key_Return);
    // The Enter entry already ends in CR LF, so keyDown is emitted after the page has inserted the
    // key's text.
    EXPECT_EQ(m_textAtKeyDown, QStringList({QStringLiteral("x"), QStringLiteral("x\r\n")}));
}

// Eight lines; the clicks aim at the sixth character of the fifth line.
class PageMouse : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        QString lines;
        for (int i = 0; i < 8; ++i)
            lines += QStringLiteral("line %1 of the page\r\n").arg(i);
        m_page->loadText(lines);
        m_page->viewport()->repaint();
        // Each line "line N of the page" plus CR LF is 20 characters, so lineStart(4) is 80 and
        // the target is 85.
        m_target = (text().lineStart(4) + 5).value;
    }
    QPoint pointOf(qint64 pos) const
    {
        // Scintilla measures in bytes, so the character position is converted through memoText
        // before it is asked for coordinates.
        const unsigned long byte = static_cast<unsigned long>(m_page->memoText().toByte(ColorMemo::MemoPos(pos)).value);
        const long x = m_page->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(byte));
        const long y = m_page->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(byte));
        const long height = m_page->SendScintilla(Sci::SCI_TEXTHEIGHT, 0UL);
        // One pixel right of the character's left edge, and half a line down from its top, lands
        // the click inside the target character.
        return QPoint(int(x) + 1, int(y + height / 2));
    }
    qint64 m_target = 0;
};

struct RightClickCase
{
    const char *name;
    qint64 selStart;
    qint64 selLength;
    bool caretMoves;
};

// The 2 to 9 selection lies on the first line, so the target at 85 falls outside it.
constexpr RightClickCase kRightClickCases[] = {
    {"nothing_selected_moves_the_caret", 2, 0, true},
    {"selection_keeps_the_caret", 2, 7, false},
};

class PageRightClick : public PageMouse, public testing::WithParamInterface<RightClickCase>
{};

TEST_P(PageRightClick, PlacesTheCaretUnderTheMouseOnlyWithoutSelection)
{
    const RightClickCase &row = GetParam();
    text().setSelection(ColorMemo::MemoPos(row.selStart), row.selLength);
    QTest::mousePress(m_page->viewport(), Qt::RightButton, {}, pointOf(m_target));
    QTest::mouseRelease(m_page->viewport(), Qt::RightButton, {}, pointOf(m_target));
    if (row.caretMoves) {
        EXPECT_EQ(text().caretPosition().value, m_target);
        // A right click without a selection leaves a plain caret, with nothing selected.
        EXPECT_EQ(text().selectionLength(), 0);
    } else {
        EXPECT_EQ(text().selectionStart().value, row.selStart);
        EXPECT_EQ(text().selectionLength(), row.selLength);
    }
    EXPECT_TRUE(m_caretAtClick.isEmpty());   // only a left click is a click for the host
}

INSTANTIATE_TEST_SUITE_P(All, PageRightClick, testing::ValuesIn(kRightClickCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageMouse, LeftClickReachesTheHostAfterTheCaretMoved)
{
    QTest::mouseClick(m_page->viewport(), Qt::LeftButton, {}, pointOf(m_target));
    EXPECT_EQ(m_caretAtClick, QList<qint64>{m_target});
}

// Sends a whole drag over the page's middle and the drop; returns whether the drop was taken.
bool dragAndDrop(TEditor &page, const QMimeData &mime)
{
    // The centre of the viewport is used because any point inside it works for a drop.
    const QPoint middle = page.viewport()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(page.viewport(), &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(page.viewport(), &move);
    // A rejected move means that the page would not take the drop, so no drop event is sent.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(middle, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(page.viewport(), &drop);
    // Lets any events posted while handling the drop run before the caller checks the signals and
    // the text.
    QApplication::processEvents();
    return drop.isAccepted();
}

TEST_F(PageTest, DroppedFilesAreOpenedInTheListedOrder)
{
    load("<P>text</P>");
    QMimeData mime;
    // Only local files are opened: the web address is skipped, and b comes before a as listed, not
    // sorted.
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/drop/b.html")),
                  QUrl(QStringLiteral("https://example.com/x.html")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/drop/a.html"))});
    // The text form of the same drag must not be inserted when files are dropped.
    mime.setText(QStringLiteral("not to be inserted"));

    EXPECT_TRUE(dragAndDrop(*m_page, mime));

    EXPECT_EQ(m_opened, QStringList({QStringLiteral("/tmp/drop/b.html"),
                                     QStringLiteral("/tmp/drop/a.html")}));
    EXPECT_EQ(pageText(), QStringLiteral("<P>text</P>"));
}

TEST_F(PageTest, DroppedTextIsTheEditControlsAffair)
{
    load("<P>text</P>");
    QMimeData mime;
    mime.setText(QStringLiteral("dropped"));
    // The return value is ignored; only the effects on the text and the signals are checked.
    dragAndDrop(*m_page, mime);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(pageText().contains(QStringLiteral("dropped")));
}

// The program undo on a page whose selection is "two" after Polish letters.
class PageUndo : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        load(kText);
        text().setSelection(ColorMemo::MemoPos(kSelStart), kSelLength);
    }
    void expectBeforeTheChange()
    {
        EXPECT_EQ(pageText(), QString::fromUtf8(kText));
        EXPECT_EQ(text().selectionStart().value, kSelStart);
        EXPECT_EQ(text().selectionLength(), kSelLength);
    }
    // In characters, "<P>żółw " is 8 long, so the selection 8 to 11 is "two"; in UTF-8 bytes it
    // would start at 11.
    static constexpr const char *kText = "<P>żółw two</P>";
    static constexpr qint64 kSelStart = 8;
    static constexpr qint64 kSelLength = 3;
};

TEST_F(PageUndo, NothingToUndoAfterLoading)
{
    EXPECT_FALSE(m_page->CanUndo());
    // UndoPage with nothing to undo leaves the text and the selection as they were.
    m_page->UndoPage();
    expectBeforeTheChange();
}

enum class ProgramChange : quint8 { OneReplacement, OneUndoAction, NotUndoable };

struct ProgramUndoCase
{
    const char *name;
    ProgramChange change;
    bool modifiedAfterUndo;
};

// The first two changes are in Scintilla's history, and undoing them returns the page to
// unmodified. The third change can only come back from the snapshot, which leaves the page
// modified.
constexpr ProgramUndoCase kProgramUndoCases[] = {
    {"one_replacement_undone_by_the_edit_control", ProgramChange::OneReplacement, false},
    {"several_edits_in_one_undo_action", ProgramChange::OneUndoAction, false},
    {"change_the_edit_control_cannot_undo", ProgramChange::NotUndoable, true},
};

class PageProgramUndo : public PageUndo, public testing::WithParamInterface<ProgramUndoCase>
{
protected:
    void makeChange(ProgramChange change)
    {
        switch (change) {
        case ProgramChange::OneReplacement:
            text().replaceSelection(QStringLiteral("<B>two</B>"));
            break;
        case ProgramChange::OneUndoAction:
            // The begin and end calls group the two replacements into a single Scintilla undo
            // step.
            m_page->SendScintilla(Sci::SCI_BEGINUNDOACTION);
            text().replaceSelection(QStringLiteral("<B>two</B>"));
            text().setSelection(ColorMemo::MemoPos(0), 3);
            text().replaceSelection(QStringLiteral("<P ALIGN=center>"));
            m_page->SendScintilla(Sci::SCI_ENDUNDOACTION);
            break;
        case ProgramChange::NotUndoable:
            // With collection off and the buffer emptied, Scintilla has nothing to undo, and only
            // the snapshot can restore the text.
            m_page->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
            text().replaceSelection(QStringLiteral("<B>two</B>"));
            m_page->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
            m_page->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
            break;
        }
    }
};

TEST_P(PageProgramUndo, UndoRestoresTextAndSelectionAndASecondUndoDoesNothing)
{
    const ProgramUndoCase &row = GetParam();
    m_page->TakeUndoSnapshot();
    makeChange(row.change);
    // Stops the test if the change did nothing, since the undo checks below would then pass
    // without proving anything.
    ASSERT_NE(pageText(), QString::fromUtf8(kText));
    EXPECT_TRUE(m_page->CanUndo());

    m_page->UndoPage();
    expectBeforeTheChange();
    EXPECT_EQ(m_page->isModified(), row.modifiedAfterUndo);
    // After one undo neither the snapshot nor Scintilla's history offers more.
    EXPECT_FALSE(m_page->undoAvailable());
    EXPECT_FALSE(m_page->CanUndo());

    // The caret is moved so that a second UndoPage which changed anything would show in the text
    // or the caret.
    text().setSelection(ColorMemo::MemoPos(0), 0);
    m_page->UndoPage();
    EXPECT_EQ(pageText(), QString::fromUtf8(kText));
    EXPECT_EQ(text().caretPosition().value, 0);
}

INSTANTIATE_TEST_SUITE_P(All, PageProgramUndo, testing::ValuesIn(kProgramUndoCases),
                         [](const auto &info) { return std::string(info.param.name); });

// After an edit inside the text the edit control keeps its gap there, and the snapshot is
// copied in the two parts around it: a change it cannot undo brings back exactly that text.
TEST_F(PageUndo, SnapshotWithTheEditGapInsideTheTextComesBackWhole)
{
    // Read before the edit: reading the whole text closes the gap.
    const QString before = pageText().insert(4, u'x');
    // Character 4 lies just after "ż", so toByte gives byte 5; inserting there moves Scintilla's
    // gap inside the text.
    m_page->SendScintilla(Sci::SCI_INSERTTEXT, text().toByte(ColorMemo::MemoPos(4)).value, "x");
    // Emptying the buffer leaves the inserted "x" as plain text with no undo entry.
    m_page->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    const long gap = m_page->SendScintilla(Sci::SCI_GETGAPPOSITION);
    ASSERT_GT(gap, 0);
    ASSERT_LT(gap, m_page->SendScintilla(Sci::SCI_GETLENGTH));
    // The inserted "x" shifts "two" one character to the right.
    text().setSelection(ColorMemo::MemoPos(kSelStart + 1), kSelLength);
    // The snapshot is taken while the gap is inside the text, so it has to join both parts around
    // the gap.
    m_page->TakeUndoSnapshot();
    m_page->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
    text().setSelection(ColorMemo::MemoPos(0), text().length());
    text().replaceSelection(QStringLiteral("inny"));
    m_page->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    m_page->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);

    m_page->UndoPage();
    EXPECT_EQ(pageText(), before);
    EXPECT_EQ(text().selectionStart().value, kSelStart + 1);
    EXPECT_EQ(text().selectionLength(), kSelLength);
}

// Typing "a" at the start shifts the "two" selection to 9.
TEST_F(PageUndo, TypingBeforeTheSnapshotStaysUndoable)
{
    text().setSelection(ColorMemo::MemoPos(0), 0);
    QTest::keyClick(m_page.get(), 'a');
    const QString typed = pageText();
    text().setSelection(ColorMemo::MemoPos(kSelStart + 1), kSelLength);
    m_page->TakeUndoSnapshot();
    text().replaceSelection(QStringLiteral("<I>two</I>"));

    m_page->UndoPage();
    EXPECT_EQ(pageText(), typed);
    EXPECT_EQ(text().selectionStart().value, kSelStart + 1);
    EXPECT_EQ(text().selectionLength(), kSelLength);
    // The typed "a" is still in Scintilla's history after the snapshot has been used.
    EXPECT_TRUE(m_page->CanUndo());

    // The second undo takes back the typed "a", leaving the original text.
    m_page->UndoPage();
    EXPECT_EQ(pageText(), QString::fromUtf8(kText));
}

TEST_F(PageUndo, TypingAfterTheChangeIsUndoneFirstAndUsesUpTheSnapshot)
{
    m_page->TakeUndoSnapshot();
    text().replaceSelection(QStringLiteral("<B>two</B>"));
    const QString changed = pageText();
    // The key goes in after the snapshot's change, so it is newer than the snapshot.
    QTest::keyClick(m_page.get(), 'x');

    m_page->UndoPage();
    EXPECT_EQ(pageText(), changed);
    // Only the typed key was undone, yet the snapshot is no longer offered.
    EXPECT_FALSE(m_page->undoAvailable());
}

TEST_F(PageUndo, SnapshotWithoutAChangeRestoresTheSameTextAsModified)
{
    m_page->TakeUndoSnapshot();
    // Moving the selection is not a text change, but the snapshot still counts as something to
    // undo.
    text().setSelection(ColorMemo::MemoPos(0), 2);
    EXPECT_TRUE(m_page->CanUndo());
    m_page->UndoPage();
    expectBeforeTheChange();
    // Restoring from the snapshot marks the page modified even though the text is the same.
    EXPECT_TRUE(m_page->isModified());
    EXPECT_FALSE(m_page->CanUndo());
}

// A page hidden by its notebook stops wrapping (Scintilla would wrap every hidden page's text on
// its idle timers); shown again it wraps as before, its first shown line kept.
TEST_F(PageTest, HiddenPageStopsWrappingAndWrapsAgainWhereItWas)
{
    // Option 2 word-wraps, so there is wrapping for hiding to stop.
    m_page->applyScrollBars(2);
    QByteArray text;
    for (int line = 0; line < 300; ++line)
        text += "<P>" + QByteArray::number(line) + ' ' + QByteArray(300, 'w').replace('w', "wo ")
                + "</P>\r\n";
    load(text.constData());
    // The wait lets Scintilla wrap the text on its idle timers.
    QTest::qWait(50);
    m_page->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE,
                          m_page->SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE, 120L));
    const auto firstDocLine = [this] {
        return m_page->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE,
                                     m_page->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
    };
    ASSERT_EQ(firstDocLine(), 120);
    ASSERT_GT(m_page->SendScintilla(Sci::SCI_WRAPCOUNT, 5L), 1);

    m_page->hide();
    QTest::qWait(20);
    // Scintilla's own wrap mode is read, so the check sees wrapping really off, not just as
    // reported by the page.
    EXPECT_EQ(m_page->SendScintilla(Sci::SCI_GETWRAPMODE), long(Sci::SC_WRAP_NONE));

    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::qWait(20);
    EXPECT_EQ(m_page->wrapMode(), QsciScintilla::WrapWord);
    // The first shown document line is still 120 after wrapping is rebuilt.
    EXPECT_EQ(firstDocLine(), 120);
    EXPECT_GT(m_page->SendScintilla(Sci::SCI_WRAPCOUNT, 120L), 1);
}

// The scroll-bar option changed while the page is hidden is the one it has when shown.
TEST_F(PageTest, ScrollBarOptionWhileHiddenHoldsWhenShown)
{
    struct Row
    {
        int before;
        int whileHidden;
        QsciScintilla::WrapMode shown;
    };
    // Option 1 and option 3 do not wrap, and option 2 word-wraps. The rows run on one page, each
    // starting from the state the previous row left.
    for (const Row &row : {Row{2, 1, QsciScintilla::WrapNone}, Row{2, 2, QsciScintilla::WrapWord},
                           Row{1, 2, QsciScintilla::WrapWord}, Row{3, 3, QsciScintilla::WrapNone}}) {
        SCOPED_TRACE(testing::Message() << row.before << " then " << row.whileHidden);
        // The first option is applied while the page is shown, and the second while it is hidden.
        m_page->applyScrollBars(row.before);
        m_page->hide();
        m_page->applyScrollBars(row.whileHidden);
        m_page->show();
        EXPECT_EQ(m_page->wrapMode(), row.shown);
        // Hidden and shown once more, with no option in between: the same.
        m_page->hide();
        m_page->show();
        EXPECT_EQ(m_page->wrapMode(), row.shown);
    }
}

} // namespace
