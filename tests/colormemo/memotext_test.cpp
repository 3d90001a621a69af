#include "colormemo/ui/memotext.h"
#include "colormemo/ui/memoaccessible.h"
#include "tests/support/printers.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <limits>

using ColorMemo::accessibleOffset;
using ColorMemo::BytePos;
using ColorMemo::MemoPos;
using ColorMemo::MemoText;

namespace {

using TestSupport::PrintTo;

// A page's text with CR LF line ends; positions count a line break as two characters and a
// character as one code point, whatever its UTF-8 length.
struct MapCase
{
    const char *name;
    const char *text;   // UTF-8, CR LF
    qint64 pos;         // character index
    qint64 byte;        // Scintilla byte position
    int line;
    qint64 lineStart;   // character index of that line's start
};

const MapCase kMapCases[] = {
    {"empty_text", "", 0, 0, 0, 0},
    {"inside_first_line", "abc", 2, 2, 0, 0},
    {"end_of_last_line_without_break", "ab\r\ncd", 6, 6, 1, 4},
    {"at_line_end_before_break", "ab\r\ncd", 2, 2, 0, 0},
    {"between_cr_and_lf", "ab\r\ncd", 3, 3, 0, 0},
    {"after_break", "ab\r\ncd", 4, 4, 1, 4},
    {"polish_letters_are_one_character", "żółw\r\nłąka", 7, 11, 1, 6},
    {"after_polish_letters_in_line", "źdźbło", 3, 5, 0, 0},
    {"emoji_is_one_character", "a\xF0\x9F\x98\x80" "b", 2, 5, 0, 0},
    {"empty_lines", "\r\n\r\n\r\n", 4, 4, 2, 4},
};

class MemoTextMap : public testing::TestWithParam<MapCase>
{
protected:
    void SetUp() override
    {
        m_editor.setUtf8(true);
        m_editor.setEolMode(QsciScintilla::EolWindows);
        m_editor.setText(QString::fromUtf8(GetParam().text));
    }
    QsciScintilla m_editor;
};

TEST_P(MemoTextMap, MapsBothWays)
{
    const MapCase &c = GetParam();
    MemoText text(&m_editor);
    EXPECT_EQ(text.toByte(MemoPos(c.pos)), BytePos(c.byte));
    EXPECT_EQ(text.fromByte(BytePos(c.byte)), MemoPos(c.pos));
    EXPECT_EQ(text.lineFromPosition(MemoPos(c.pos)), c.line);
    EXPECT_EQ(text.lineStart(c.line), MemoPos(c.lineStart));
}

INSTANTIATE_TEST_SUITE_P(All, MemoTextMap, testing::ValuesIn(kMapCases),
                         [](const auto &info) { return std::string(info.param.name); });

class MemoTextPage : public testing::Test
{
protected:
    void SetUp() override
    {
        m_editor.setUtf8(true);
        m_editor.setEolMode(QsciScintilla::EolWindows);
        m_editor.setText(QStringLiteral("pierwsza\r\nżółta linia\r\n\r\nostatnia"));
    }
    QsciScintilla m_editor;
};

TEST_F(MemoTextPage, LinesExcludeTheirBreak)
{
    MemoText text(&m_editor);
    EXPECT_EQ(text.lineCount(), 4);
    EXPECT_EQ(text.length(), 8 + 2 + 11 + 2 + 0 + 2 + 8);
    EXPECT_EQ(text.lineText(1), QStringLiteral("żółta linia"));
    EXPECT_EQ(text.lineLength(1), 11);
    EXPECT_EQ(text.lineLength(2), 0);
    EXPECT_EQ(text.lineText(3), QStringLiteral("ostatnia"));
    EXPECT_EQ(text.lineStart(4), text.end());
    EXPECT_EQ(text.lineFromPosition(text.end() + 10), 3);
}

TEST_F(MemoTextPage, SelectionSpanningLinesCountsBreaksTwice)
{
    MemoText text(&m_editor);
    text.setSelection(MemoPos(5), 10);   // "sza\r\nżółta"
    EXPECT_EQ(text.selectionStart(), MemoPos(5));
    EXPECT_EQ(text.selectionLength(), 10);
    EXPECT_EQ(text.selectedText(), QStringLiteral("sza\r\nżółta"));
    EXPECT_EQ(text.textRange(MemoPos(5), 10), text.selectedText());
    EXPECT_EQ(text.caretPosition(), MemoPos(15));
}

TEST_F(MemoTextPage, SelectionIsClippedToTheText)
{
    MemoText text(&m_editor);
    text.setSelection(MemoPos(text.length() - 3), 100);
    EXPECT_EQ(text.selectedText(), QStringLiteral("nia"));
    text.setSelection(MemoPos(-5), 3);
    EXPECT_EQ(text.selectionStart(), MemoPos(0));
    EXPECT_EQ(text.selectionLength(), 3);
}

TEST_F(MemoTextPage, ReplaceSelectionLeavesTheCaretAfterTheText)
{
    MemoText text(&m_editor);
    text.setSelection(MemoPos(10), 5);   // "żółta"
    text.replaceSelection(QStringLiteral("zielona"));
    EXPECT_EQ(text.lineText(1), QStringLiteral("zielona linia"));
    EXPECT_EQ(text.caretPosition(), MemoPos(17));
    EXPECT_EQ(text.selectionLength(), 0);
}

} // namespace

namespace {

// A text that holds U+0000 (a file with a zero byte is read that way) goes in whole, as one
// undo step: nothing after the zero is dropped.
TEST_F(MemoTextPage, ReplaceSelectionKeepsTextAfterAZeroCharacter)
{
    MemoText text(&m_editor);
    const QString inserted = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b\r\nc");
    text.setSelection(MemoPos(10), 5);   // "żółta"
    text.replaceSelection(inserted);
    EXPECT_EQ(text.textRange(MemoPos(10), inserted.size()), inserted);
    EXPECT_EQ(text.lineText(2), QStringLiteral("c linia"));
    EXPECT_EQ(text.caretPosition(), MemoPos(10 + inserted.size()));
    m_editor.undo();
    EXPECT_EQ(text.lineText(1), QStringLiteral("żółta linia"));
}

} // namespace

namespace {

// Positions and counts from outside (plug-ins, automation) may lie far past the text or past
// 2^31: they are clipped to the text, never wrapped into it.
TEST_F(MemoTextPage, PositionsPastTheTextAndPast32BitsAreClipped)
{
    MemoText text(&m_editor);
    const qint64 huge = (qint64(1) << 31) + 5;
    text.setSelection(MemoPos(huge), 3);
    EXPECT_EQ(text.selectionStart(), text.end());
    EXPECT_EQ(text.selectionLength(), 0);
    text.setSelection(MemoPos(2), std::numeric_limits<qint64>::max());
    EXPECT_EQ(text.selectionStart(), MemoPos(2));
    EXPECT_EQ(text.selectionLength(), text.length() - 2);
    EXPECT_EQ(text.textRange(MemoPos(0), huge), text.text());
    EXPECT_EQ(text.lineFromPosition(MemoPos(huge)), text.lineCount() - 1);
    EXPECT_EQ(text.toByte(MemoPos(huge)), BytePos(m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
    EXPECT_EQ(text.fromByte(BytePos(huge)), text.end());
}

TEST(AccessibleOffset, PositionPast32BitsIsTheLargestOffset)
{
    EXPECT_EQ(accessibleOffset(MemoPos(17)), 17);
    EXPECT_EQ(accessibleOffset(MemoPos((qint64(1) << 31) + 5)), std::numeric_limits<int>::max());
    EXPECT_EQ(accessibleOffset(MemoPos(-3)), 0);
}

} // namespace
