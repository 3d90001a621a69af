#include "plugins/ui/pagerequests.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/notebook.h"
#include "tests/support/fakeshell.h"
#include "plugins/commwin.h"
#include "plugins/pluginmessages.h"
#include "tests/support/serving.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <vector>

using namespace Editor;
using Plugins::PageRequests;
using Plugins::WM_PLUGIN_GET_SELECTION;
using Plugins::WM_PLUGIN_GET_TEXT;
using Plugins::WM_PLUGIN_INSERT_TEXT;
using Plugins::WM_PLUGIN_SELECT_LINE;
using Plugins::WM_PLUGIN_SELECT_RANGE;
using Plugins::WM_PLUGIN_SET_TEXT;
using Plugins::WM_PLUGIN_WRAP_SELECTION;

namespace {

using TestSupport::PrintTo;

// What tagora-msg printed: the answer, and for --capacity the block's text after it.
struct ToolAnswer
{
    int exitCode = -1;
    qint32 answer = 0;
    QByteArray block;
};

// Runs tagora-msg while this thread serves the requests; the answer is its first line.
ToolAnswer runTagoraMsg(const QStringList &arguments)
{
    const TestServing::ToolRun run = TestServing::runTagoraMsg(arguments);
    const qsizetype firstBreak = run.out.indexOf('\n');
    EXPECT_GE(firstBreak, 0) << run.out.toStdString();
    return {run.exitCode, run.out.left(firstBreak).toInt(), run.out.mid(firstBreak + 1)};
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Stands in for the insertion commands: records each wrap with the page current at the call,
// and puts the texts around the selection so that the result can be read back.
class RecordingInsertion : public Editor::Insertion
{
public:
    explicit RecordingInsertion(Editor::Shell &shell) : m_shell(shell) {}

    struct Call
    {
        QString before;
        QString after;
        TEditor *page = nullptr;
    };
    std::vector<Call> wraps;

    void wrap(const QString &before, const QString &after) override
    {
        TEditor *page = m_shell.currentPage();
        wraps.push_back({before, after, page});
        ColorMemo::MemoText &text = page->memoText();
        text.replaceSelection(before + text.selectedText() + after);
    }
    void block(const QString &, const QString &) override { ADD_FAILURE() << "block"; }
    void insertPlain(const QString &) override { ADD_FAILURE() << "insertPlain"; }
    bool snapshotSwitch() const override { return true; }
    void setSnapshotSwitch(bool) override {}

private:
    Editor::Shell &m_shell;
};

// A notebook of three document pages, page 0 current, and the requests working on it. Every
// switch of tab made through the callback is recorded.
class PagesFixture : public testing::Test
{
protected:
    PagesFixture()
    {
        shell.setInsertion(&insertion);
        for (int i = 0; i < 3; ++i) {
            TEditor *page = shell.documentPages().createPage();
            page->loadText(QStringLiteral("page %1").arg(i));
            shell.documentPages().addPage(page, QStringLiteral("Tab %1").arg(i));
            pages.push_back(page);
        }
        shell.documentPages().selectTab(0);
    }

    QString id(int page) const { return number(pages.at(page)->DocumentId()); }
    // A number no page has: numbers only grow, and this one is not given yet.
    QString unknownId() const { return number(pages.back()->DocumentId() + 1); }
    QStringList texts() const
    {
        QStringList result;
        for (const TEditor *page : pages)
            result.append(page->pageText());
        return result;
    }

    // Removes and frees every page.
    void closeAllPages()
    {
        for (TEditor *page : pages) {
            shell.documentPages().removePage(page);
        }
        pages.clear();
    }

    TestSupport::FakeShell shell;
    RecordingInsertion insertion{shell};
    TMyNotebook &notebook = *shell.documentPages().notebook();
    std::vector<TEditor *> pages;
    std::vector<int> &switches = shell.switches;
    Plugins::PageRequests requests{shell};
};

// The same, with the communication window listening for the test's duration.
class SocketFixture : public PagesFixture
{
protected:
    void SetUp() override
    {
        requests.install(commWin);
        ASSERT_TRUE(commWin.start());
    }

    Plugins::TCommWin commWin;
};

// --- Finding the document ---

struct ResolveCase
{
    const char *name;
    int idOfPage; // the wParam names this page's DocumentId; -1: wParam is `bits` alone
    quint32 bits; // or-ed into the wParam
    int expected;
};

constexpr ResolveCase ResolveCases[] = {
    {"minus_one_is_current", -1, 0xFFFF, 1},
    {"minus_one_in_32_bits_is_current", -1, 0xFFFFFFFF, 1},
    {"id_of_another_page", 2, 0, 2},
    {"id_of_the_current_page", 1, 0, 1},
    {"only_the_low_word_counts", 0, 0x12340000, 0},
    {"zero_is_no_document", -1, 0, -1},
    {"low_word_0xFFFE_is_no_document", -1, 0xFFFE, -1},
};

class ResolveDocument : public PagesFixture, public testing::WithParamInterface<ResolveCase>
{
};

TEST_P(ResolveDocument, FindsTheTab)
{
    const ResolveCase &c = GetParam();
    shell.documentPages().selectTab(1);
    quint32 wParam = c.bits;
    if (c.idOfPage >= 0)
        wParam |= quint32(pages.at(c.idOfPage)->DocumentId());
    EXPECT_EQ(requests.ResolveDocument(wParam), c.expected);
    EXPECT_TRUE(switches.empty());
}

INSTANTIATE_TEST_SUITE_P(All, ResolveDocument, testing::ValuesIn(ResolveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PagesFixture, ResolveUnknownIdAndEmptyNotebook)
{
    EXPECT_EQ(requests.ResolveDocument(pages.back()->DocumentId() + 1), -1);
    closeAllPages();
    EXPECT_EQ(requests.ResolveDocument(0xFFFF), -1);
}

// --- Requests that name no document: nothing changes ---

struct MessageCase
{
    const char *name;
    const char *message;
    QStringList rest; // LPARAM and the block option
};

const MessageCase MessageCases[] = {
    {"select_line", "WM_PLUGIN_SELECT_LINE", {"0"}},
    {"insert_text", "WM_PLUGIN_INSERT_TEXT", {"0", "--text", "new"}},
    {"get_selection", "WM_PLUGIN_GET_SELECTION", {"10", "--capacity", "10"}},
    {"set_text", "WM_PLUGIN_SET_TEXT", {"0", "--text", "new"}},
    {"get_text", "WM_PLUGIN_GET_TEXT", {"10", "--capacity", "10"}},
    {"select_range", "WM_PLUGIN_SELECT_RANGE", {"0x00010002"}},
    {"wrap_selection", "WM_PLUGIN_WRAP_SELECTION", {"0", "--texts", "<b>", "</b>"}},
};

class NoDocument : public SocketFixture, public testing::WithParamInterface<MessageCase>
{
protected:
    ToolAnswer send(const QString &wParam)
    {
        const MessageCase &c = GetParam();
        return runTagoraMsg(QStringList{c.message, wParam} + c.rest);
    }
};

TEST_P(NoDocument, UnknownIdAnswersZeroAndChangesNothing)
{
    pages.at(0)->memoText().setSelection(ColorMemo::MemoPos(1), 2);
    const QStringList before = texts();

    const ToolAnswer reply = send(unknownId());
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.answer, 0);
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(notebook.CurrentIndex(), 0);
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(pages.at(0)->memoText().selectionStart().value, 1);
    EXPECT_EQ(pages.at(0)->memoText().selectionLength(), 2);
    EXPECT_FALSE(pages.at(0)->CanUndo());
    EXPECT_TRUE(insertion.wraps.empty());
}

TEST_P(NoDocument, NoPagesAnswersZero)
{
    closeAllPages();
    const ToolAnswer reply = send(QStringLiteral("0xFFFF"));
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.answer, 0);
    EXPECT_TRUE(switches.empty());
}

INSTANTIATE_TEST_SUITE_P(All, NoDocument, testing::ValuesIn(MessageCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Addressing: the tab switches before the request acts ---

TEST_F(SocketFixture, CurrentDocumentIsMinusOne)
{
    shell.documentPages().selectTab(1);
    const ToolAnswer reply
        = runTagoraMsg({"WM_PLUGIN_GET_TEXT", "0xFFFF", "50", "--capacity", "50"});
    EXPECT_EQ(reply.block, "page 1");
    EXPECT_EQ(reply.answer, 7);
    EXPECT_EQ(switches, std::vector<int>{1});
}

TEST_F(SocketFixture, DocumentInAnotherTabIsShownBeforeActing)
{
    const ToolAnswer reply = runTagoraMsg({"WM_PLUGIN_GET_TEXT", id(2), "50", "--capacity", "50"});
    EXPECT_EQ(reply.block, "page 2");
    EXPECT_EQ(switches, std::vector<int>{2});
    EXPECT_EQ(notebook.CurrentIndex(), 2);

    // A change goes to the addressed page only.
    EXPECT_EQ(runTagoraMsg({"WM_PLUGIN_INSERT_TEXT", id(1), "0", "--text", "X"}).answer, 2);
    EXPECT_EQ(switches, (std::vector<int>{2, 1}));
    EXPECT_EQ(texts(), (QStringList{"page 0", "Xpage 1", "page 2"}));
}

// --- Reading the selection and the whole text into the answer block ---

struct ReadCase
{
    const char *name;
    const char *message;
    const char *text;
    qint64 selStart;
    qint64 selLength;
    const char *lParam;
    const char *capacity; // the block's real size
    qint32 answer;
    const char *block;
};

// 25 characters.
constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxy";
// 12 characters, 19 bytes of UTF-8.
constexpr char Polish[] = "zażółć gęślą";

const ReadCase ReadCases[] = {
    {"text_cut_to_capacity", "WM_PLUGIN_GET_TEXT", Alphabet, 0, 0, "10", "10", 10, "abcdefghi"},
    {"whole_text_fits", "WM_PLUGIN_GET_TEXT", Alphabet, 0, 0, "100", "100", 26, Alphabet},
    {"text_exactly_fits", "WM_PLUGIN_GET_TEXT", Alphabet, 0, 0, "26", "26", 26, Alphabet},
    {"capacity_one_gives_empty_text", "WM_PLUGIN_GET_TEXT", Alphabet, 0, 0, "1", "1", 1, ""},
    {"capacity_zero_gives_empty_text", "WM_PLUGIN_GET_TEXT", Alphabet, 0, 0, "0", "5", 1, ""},
    {"negative_capacity_gives_empty_text", "WM_PLUGIN_GET_TEXT", Alphabet, 0, 0, "-3", "5", 1, ""},
    // A client whose lParam promises more than its block holds gets what the block holds.
    {"block_smaller_than_lparam", "WM_PLUGIN_GET_TEXT", Alphabet, 0, 0, "100", "5", 5, "abcd"},
    {"line_break_counts_two", "WM_PLUGIN_GET_TEXT", "ab\r\ncd", 0, 0, "4", "4", 4, "ab\r"},
    // Lengths are bytes: 12 characters answer 19 bytes + 1.
    {"polish_letters_answer_bytes", "WM_PLUGIN_GET_TEXT", Polish, 0, 0, "100", "100", 20, Polish},
    // 4 characters "zażó" need 6 bytes; the 4 bytes the block can take hold "zaż".
    {"byte_limit_wins_over_characters", "WM_PLUGIN_GET_TEXT", Polish, 0, 0, "5", "5", 5, "zaż"},
    // 3 bytes would end inside "ż": the cut goes back to the letter's start.
    {"never_splits_a_letter", "WM_PLUGIN_GET_TEXT", Polish, 0, 0, "4", "4", 3, "za"},
    {"selection", "WM_PLUGIN_GET_SELECTION", Alphabet, 2, 5, "100", "100", 6, "cdefg"},
    {"selection_cut_to_capacity", "WM_PLUGIN_GET_SELECTION", Alphabet, 2, 5, "3", "3", 3, "cd"},
    {"no_selection", "WM_PLUGIN_GET_SELECTION", Alphabet, 7, 0, "100", "100", 1, ""},
    {"selection_of_polish_letters", "WM_PLUGIN_GET_SELECTION", Polish, 7, 5, "100", "100", 9,
     "gęślą"},
    {"selection_across_a_line_break", "WM_PLUGIN_GET_SELECTION", "ab\r\ncd", 1, 4, "10", "10", 5,
     "b\r\nc"},
};

class ReadRequest : public SocketFixture, public testing::WithParamInterface<ReadCase>
{
};

TEST_P(ReadRequest, WritesTheTextIntoTheBlock)
{
    const ReadCase &c = GetParam();
    TEditor *page = pages.at(0);
    page->loadText(QString::fromUtf8(c.text));
    page->memoText().setSelection(ColorMemo::MemoPos(c.selStart), c.selLength);

    const ToolAnswer reply
        = runTagoraMsg({c.message, "0xFFFF", c.lParam, "--capacity", c.capacity});
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.answer, c.answer);
    EXPECT_EQ(reply.block, QByteArray(c.block));
    // Reading changes nothing.
    EXPECT_EQ(page->pageText(), QString::fromUtf8(c.text));
    EXPECT_EQ(page->memoText().selectionStart().value, c.selStart);
    EXPECT_EQ(page->memoText().selectionLength(), c.selLength);
}

INSTANTIATE_TEST_SUITE_P(All, ReadRequest, testing::ValuesIn(ReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Selecting a range and a line ---

// 20 lines "line NN xyz", 11 characters and CR LF each: line 7 starts at 91, so 100..104 is
// "yz", the line break and the "l" of line 8.
QString numberedLines()
{
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines.append(QStringLiteral("line %1 xyz").arg(i, 2, 10, QLatin1Char('0')));
    return lines.join(QStringLiteral("\r\n"));
}

struct SelectCase
{
    const char *name;
    const char *message;
    QString text;
    const char *lParam;
    qint32 answer; // 0: not carried out
    const char *selected;
};

const SelectCase SelectCases[] = {
    {"range_hundred_for_five", "WM_PLUGIN_SELECT_RANGE", numberedLines(), "6553605", 101,
     "yz\r\nl"},
    {"range_counts_characters_not_bytes", "WM_PLUGIN_SELECT_RANGE", QStringLiteral(u"ąęś\r\nżźć"),
     "0x00050002", 6, "żź"},
    {"range_length_clipped_at_end", "WM_PLUGIN_SELECT_RANGE", QStringLiteral("abcdef"),
     "0x0004000A", 5, "ef"},
    {"range_start_past_end", "WM_PLUGIN_SELECT_RANGE", QStringLiteral("abc"), "0x000A0005", 4, ""},
    // The start word is unsigned: 0x8000 is 32768, although lParam is negative.
    {"range_start_above_32767", "WM_PLUGIN_SELECT_RANGE",
     QString(32768, QLatin1Char('a')) + QStringLiteral("xyz"), "0x80000002", 32769, "xy"},
    {"first_line", "WM_PLUGIN_SELECT_LINE", QStringLiteral(u"ab\r\ncd\r\nzażółć\r\nlast"), "0", 1,
     "ab"},
    // The selection leaves the line break out.
    {"line_two", "WM_PLUGIN_SELECT_LINE", QStringLiteral(u"ab\r\ncd\r\nzażółć\r\nlast"), "2", 9,
     "zażółć"},
    {"last_line", "WM_PLUGIN_SELECT_LINE", QStringLiteral(u"ab\r\ncd\r\nzażółć\r\nlast"), "3", 17,
     "last"},
    {"empty_line_after_final_break", "WM_PLUGIN_SELECT_LINE", QStringLiteral("ab\r\n"), "1", 5, ""},
    {"line_beyond_the_last", "WM_PLUGIN_SELECT_LINE", QStringLiteral("ab\r\ncd"), "2", 0, ""},
    {"negative_line", "WM_PLUGIN_SELECT_LINE", QStringLiteral("ab\r\ncd"), "-1", 0, ""},
    // Ends between the CR and the LF of a break move past the LF.
    {"range_start_inside_a_break", "WM_PLUGIN_SELECT_RANGE", QStringLiteral("ab\r\ncd"),
     "0x00030002", 5, "c"},
    {"range_end_inside_a_break", "WM_PLUGIN_SELECT_RANGE", QStringLiteral("ab\r\ncd"),
     "0x00010002", 2, "b\r\n"},
    {"range_caret_inside_a_break", "WM_PLUGIN_SELECT_RANGE", QStringLiteral("ab\r\ncd"),
     "0x00030000", 5, ""},
};

class SelectRequest : public SocketFixture, public testing::WithParamInterface<SelectCase>
{
};

// Addressed to page 1 while page 0 is current.
TEST_P(SelectRequest, SelectsInTheAddressedPage)
{
    const SelectCase &c = GetParam();
    TEditor *page = pages.at(1);
    page->loadText(c.text);
    page->memoText().setSelection(ColorMemo::MemoPos(1), 1);

    const ToolAnswer reply = runTagoraMsg({c.message, id(1), c.lParam});
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.answer, c.answer);
    if (c.answer == 0) {
        EXPECT_TRUE(switches.empty());
        EXPECT_EQ(page->memoText().selectionStart().value, 1);
        EXPECT_EQ(page->memoText().selectionLength(), 1);
        return;
    }
    EXPECT_EQ(switches, std::vector<int>{1});
    EXPECT_EQ(page->memoText().selectionStart().value, c.answer - 1);
    EXPECT_EQ(page->memoText().selectedText(), QString::fromUtf8(c.selected));
    EXPECT_EQ(page->pageText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(All, SelectRequest, testing::ValuesIn(SelectCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Regression: a caret put between CR and LF let the next insertion split the break in two lone
// breaks, and every position after it counted one character less than the client thought.
TEST_F(SocketFixture, InsertionAfterACaretInsideABreakKeepsTheBreakWhole)
{
    pages.at(0)->loadText(QStringLiteral("ab\r\ncd"));
    ASSERT_EQ(runTagoraMsg({"WM_PLUGIN_SELECT_RANGE", id(0), "0x00030000"}).answer, 5);
    EXPECT_EQ(runTagoraMsg({"WM_PLUGIN_INSERT_TEXT", id(0), "0", "--text", "X"}).answer, 6);
    EXPECT_EQ(pages.at(0)->pageText(), QStringLiteral("ab\r\nXcd"));
}

// --- Wrapping the selection through the insertion primitive ---

struct WrapCase
{
    const char *name;
    QStringList block;   // the tagora-msg block option
    const char *before;
    const char *after;
};

const WrapCase WrapCases[] = {
    {"both_texts", {"--texts", "<B>", "</B>"}, "<B>", "</B>"},
    {"empty_closing_text", {"--texts", "<BR>", ""}, "<BR>", ""},
    {"empty_opening_text", {"--texts", "", "</P>"}, "", "</P>"},
    {"breaks_become_crlf", {"--texts", "<UL>\n", "\r</UL>"}, "<UL>\r\n", "\r\n</UL>"},
    {"polish_letters", {"--texts", "«ż»", "«ź»"}, "«ż»", "«ź»"},
    // One text and its zero: the second one is missing and counts as empty.
    {"no_second_text", {"--text", "<I>"}, "<I>", ""},
};

class WrapRequest : public SocketFixture, public testing::WithParamInterface<WrapCase>
{
};

// Addressed to page 2 while page 0 is current: the tab switches first, then the wrap.
TEST_P(WrapRequest, WrapsTheSelectionOfTheAddressedPage)
{
    const WrapCase &c = GetParam();
    TEditor *page = pages.at(2);
    page->loadText(QStringLiteral("one two"));
    page->memoText().setSelection(ColorMemo::MemoPos(4), 3);

    const ToolAnswer reply = runTagoraMsg(QStringList{"WM_PLUGIN_WRAP_SELECTION", id(2), "0"}
                                          + c.block);
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.answer, 1);
    EXPECT_EQ(switches, std::vector<int>{2});
    ASSERT_EQ(insertion.wraps.size(), 1u);
    EXPECT_EQ(insertion.wraps[0].page, page);
    EXPECT_EQ(insertion.wraps[0].before, QString::fromUtf8(c.before));
    EXPECT_EQ(insertion.wraps[0].after, QString::fromUtf8(c.after));
    EXPECT_EQ(page->pageText(), QStringLiteral("one ") + QString::fromUtf8(c.before)
                                    + QStringLiteral("two") + QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(All, WrapRequest, testing::ValuesIn(WrapCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WrapBlockTexts, NeverReadsPastTheBlock)
{
    const struct
    {
        const char *name;
        QByteArray block;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"two_texts", QByteArray("ab\0cd\0", 6), "ab", "cd"},
        {"second_without_zero", QByteArray("ab\0cd", 5), "ab", "cd"},
        {"first_without_zero", QByteArray("abcd"), "abcd", ""},
        {"bytes_after_the_second_zero", QByteArray("a\0b\0junk", 8), "a", "b"},
        {"empty_block", QByteArray(), "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Plugins::WrapTexts texts = Plugins::wrapBlockTexts(c.block);
        EXPECT_EQ(texts.before, c.before);
        EXPECT_EQ(texts.after, c.after);
    }
}

// Until the insertion commands are composed there is no wrap to call: nothing changes.
TEST_F(SocketFixture, WrapWithoutInsertionCommandsAnswersZero)
{
    shell.setInsertion(nullptr);
    const ToolAnswer reply
        = runTagoraMsg({"WM_PLUGIN_WRAP_SELECTION", id(1), "0", "--texts", "<B>", "</B>"});
    EXPECT_EQ(reply.answer, 0);
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(pages.at(1)->pageText(), QStringLiteral("page 1"));
}

// --- Changing the text: undoable by the page's own undo ---

struct ChangeCase
{
    const char *name;
    const char *message;
    const char *text;
    qint64 selStart;
    qint64 selLength;
    const char *block;
    qint32 answer;
    const char *after;
};

const ChangeCase ChangeCases[] = {
    {"insert_replaces_selection", "WM_PLUGIN_INSERT_TEXT", "Hello world", 6, 5, "zażółć", 13,
     "Hello zażółć"},
    {"insert_at_caret", "WM_PLUGIN_INSERT_TEXT", "Hello world", 5, 0, ",", 7, "Hello, world"},
    {"insert_after_a_line_break", "WM_PLUGIN_INSERT_TEXT", "ab\r\ncd", 4, 2, "<b>", 8, "ab\r\n<b>"},
    // A bare LF from the client becomes the page's CR LF, so positions stay CR LF counted.
    {"insert_lf_becomes_crlf", "WM_PLUGIN_INSERT_TEXT", "xy", 1, 0, "a\nb", 6, "xa\r\nby"},
    {"insert_empty_text_deletes_selection", "WM_PLUGIN_INSERT_TEXT", "abcdef", 1, 3, "", 2, "aef"},
    {"set_replaces_whole_text", "WM_PLUGIN_SET_TEXT", "old text", 2, 3, "nowy tekst ą", 1,
     "nowy tekst ą"},
    {"set_lf_becomes_crlf", "WM_PLUGIN_SET_TEXT", "old", 0, 0, "a\nb\r\nc", 1, "a\r\nb\r\nc"},
    {"set_empty_text", "WM_PLUGIN_SET_TEXT", "old", 0, 0, "", 1, ""},
};

class ChangeRequest : public SocketFixture, public testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangeRequest, ChangesAndCanBeUndone)
{
    const ChangeCase &c = GetParam();
    TEditor *page = pages.at(0);
    page->loadText(QString::fromUtf8(c.text));
    page->memoText().setSelection(ColorMemo::MemoPos(c.selStart), c.selLength);
    ASSERT_FALSE(page->isUndoAvailable());
    ASSERT_FALSE(page->CanUndo());

    const ToolAnswer reply = runTagoraMsg({c.message, id(0), "0", "--text", c.block});
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.answer, c.answer);
    EXPECT_EQ(page->pageText(), QString::fromUtf8(c.after));
    EXPECT_EQ(page->memoText().selectionStart().value, c.answer - 1);
    EXPECT_EQ(page->memoText().selectionLength(), 0);
    EXPECT_EQ(switches, std::vector<int>{0});
    // A change, not a load: the edit control can undo it too.
    EXPECT_TRUE(page->isUndoAvailable());

    ASSERT_TRUE(page->CanUndo());
    page->UndoPage();
    EXPECT_EQ(page->pageText(), QString::fromUtf8(c.text));
    EXPECT_EQ(page->memoText().selectionStart().value, c.selStart);
    EXPECT_EQ(page->memoText().selectionLength(), c.selLength);
}

INSTANTIATE_TEST_SUITE_P(All, ChangeRequest, testing::ValuesIn(ChangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- A block that cannot be used: the editor's error box, nothing carried out ---

// Closes every message box shown while it lives and keeps what they said.
class BoxCloser
{
public:
    BoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                captions.append(box->windowTitle());
                texts.append(box->text());
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(10);
    }

    QStringList captions;
    QStringList texts;

private:
    QTimer m_timer;
};

struct BlockCase
{
    const char *name;
    quint32 message;
    bool emptyBlock; // a real block of size 0 instead of none
    const char *boxText;
};

constexpr char MissingBlock[] = "Błąd komunikacji:brak pliku pamięciowego.";
constexpr char CannotCreateBlock[] = "Błąd komunikacji:nie można stworzyć pliku pamięciowego.";

constexpr BlockCase BlockCases[] = {
    {"insert_text", WM_PLUGIN_INSERT_TEXT, false, MissingBlock},
    {"set_text", WM_PLUGIN_SET_TEXT, false, MissingBlock},
    {"get_selection", WM_PLUGIN_GET_SELECTION, false, CannotCreateBlock},
    {"get_text", WM_PLUGIN_GET_TEXT, false, CannotCreateBlock},
    // No room even for the terminator.
    {"get_text_into_empty_block", WM_PLUGIN_GET_TEXT, true, CannotCreateBlock},
    {"wrap_selection", WM_PLUGIN_WRAP_SELECTION, false, MissingBlock},
};

class UnusableBlock : public PagesFixture, public testing::WithParamInterface<BlockCase>
{
protected:
    qint32 handle(const Platform::MessageRequest &request)
    {
        switch (request.message) {
        case WM_PLUGIN_INSERT_TEXT:
            return requests.insertText(request);
        case WM_PLUGIN_SET_TEXT:
            return requests.setText(request);
        case WM_PLUGIN_GET_SELECTION:
            return requests.getSelection(request);
        case WM_PLUGIN_GET_TEXT:
            return requests.getText(request);
        case WM_PLUGIN_WRAP_SELECTION:
            return requests.wrapSelection(request);
        }
        ADD_FAILURE() << "no handler for " << request.message;
        return -1;
    }
};

TEST_P(UnusableBlock, ShowsTheBoxAndChangesNothing)
{
    const BlockCase &c = GetParam();
    pages.at(1)->memoText().setSelection(ColorMemo::MemoPos(1), 3);
    const QStringList before = texts();
    Platform::MessageBlock block = c.emptyBlock
                                       ? Platform::MessageBlock(memfd_create("empty", MFD_CLOEXEC))
                                       : Platform::MessageBlock();
    ASSERT_EQ(block.isValid(), c.emptyBlock);

    BoxCloser closer;
    const qint32 answer = handle({c.message, quint32(pages.at(1)->DocumentId()), 100, &block});
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(closer.texts, QStringList{QString::fromUtf8(c.boxText)});
    EXPECT_EQ(closer.captions, QStringList{"Error"});
    EXPECT_EQ(texts(), before);
    EXPECT_FALSE(pages.at(1)->CanUndo());
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(notebook.CurrentIndex(), 0);
    EXPECT_TRUE(insertion.wraps.empty());
}

INSTANTIATE_TEST_SUITE_P(All, UnusableBlock, testing::ValuesIn(BlockCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A request for no document answers 0 before the block is looked at: no box.
TEST_F(PagesFixture, UnknownDocumentWithoutBlockShowsNoBox)
{
    Platform::MessageBlock block;
    BoxCloser closer;
    const quint32 wParam = quint32(pages.back()->DocumentId() + 1);
    EXPECT_EQ(requests.insertText({WM_PLUGIN_INSERT_TEXT, wParam, 0, &block}), 0);
    EXPECT_EQ(requests.getText({WM_PLUGIN_GET_TEXT, wParam, 10, &block}), 0);
    EXPECT_TRUE(closer.texts.isEmpty());
}

} // namespace
