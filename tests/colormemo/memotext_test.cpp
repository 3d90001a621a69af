#include "colormemo/ui/memotext.h"
#include "colormemo/ui/memoaccessible.h"
#include "tests/support/printers.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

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

// Selections placed from outside (plug-in requests, automation) may end between the CR and the
// LF of a break; such an end moves past the LF, or text put there would split the break.
TEST_F(MemoTextPage, SelectionEndsBetweenCrAndLfMovePastTheBreak)
{
    struct Case
    {
        qint64 start, length;          // asked for
        qint64 wantStart, wantLength;  // selected
    };
    // "pierwsza" CR(8) LF(9) "żółta linia" CR(21) LF(22) CR(23) LF(24) "ostatnia"
    const Case cases[] = {
        {9, 0, 10, 0},    // a caret inside the first break
        {5, 4, 5, 5},     // the end inside it
        {9, 3, 10, 2},    // the start inside it
        {22, 2, 23, 2},   // both ends inside the two breaks of an empty line
        {8, 2, 8, 2},     // a whole break stays as it is
        {10, 0, 10, 0},   // after the LF
    };
    MemoText text(&m_editor);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.length);
        text.setSelection(MemoPos(c.start), c.length);
        EXPECT_EQ(text.selectionStart(), MemoPos(c.wantStart));
        EXPECT_EQ(text.selectionLength(), c.wantLength);
    }
    text.setSelection(MemoPos(9), 0);
    text.replaceSelection(QStringLiteral("x"));
    EXPECT_EQ(text.lineText(0), QStringLiteral("pierwsza"));
    EXPECT_EQ(text.lineText(1), QStringLiteral("xżółta linia"));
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

namespace {

// Long lines keep checkpoints that must follow every edit. Random insertions, deletions, line
// breaks and undo on pages with long lines of letters of one to four bytes; after each edit
// every mapping agrees with a count from the text's start.
struct LongLineCase
{
    const char *name;
    int longLines;           // lines of about kLongLineChars characters
    int shortLinesBetween;   // short lines around each long one
    bool memoNoticesOnly;    // the notices a memo asks for (before a change), not all of them
    unsigned seed;
};

constexpr int kLongLineChars = 40000;

const LongLineCase kLongLineCases[] = {
    {"one_long_line", 1, 0, true, 1},
    {"one_long_line_all_notices", 1, 0, false, 2},
    {"long_lines_among_short_ones", 3, 4, true, 3},
};

class MemoTextLongLines : public testing::TestWithParam<LongLineCase>
{
protected:
    void SetUp() override
    {
        m_editor.setUtf8(true);
        m_editor.setEolMode(QsciScintilla::EolWindows);
        m_random.seed(GetParam().seed);
        QString page;
        for (int line = 0; line < GetParam().longLines; ++line) {
            for (int i = 0; i < GetParam().shortLinesBetween; ++i)
                page += randomText(20) + QStringLiteral("\r\n");
            page += randomText(kLongLineChars) + QStringLiteral("\r\n");
        }
        m_editor.setText(page);
        m_text = std::make_unique<MemoText>(&m_editor);
        if (GetParam().memoNoticesOnly)
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                                   QsciScintillaBase::SC_MOD_BEFOREINSERT
                                       | QsciScintillaBase::SC_MOD_BEFOREDELETE);
    }

    // Mostly one-byte letters, with Polish letters, a three-byte sign and emoji among them.
    QString randomText(int chars)
    {
        static const char32_t kLetters[] = {U'a', U'b', U' ', U'<', U'>', U'ż', U'ł', U'€',
                                            U'\U0001F600', U'\U0001F4A9'};
        QString text;
        for (int i = 0; i < chars; ++i) {
            const char32_t letter = m_random() % 4 == 0 ? kLetters[m_random() % 10]
                                                        : kLetters[m_random() % 4];
            text += QString::fromUcs4(&letter, 1);
        }
        return text;
    }

    QByteArray bytes() const
    {
        const long length = m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        return QByteArray(static_cast<const char *>(m_editor.SendScintillaPtrResult(
                              QsciScintillaBase::SCI_GETCHARACTERPOINTER)),
                          length);
    }

    // The byte where each character starts, counted from the text's start.
    static std::vector<qint64> characterStarts(const QByteArray &utf8)
    {
        std::vector<qint64> starts;
        for (qint64 i = 0; i < utf8.size(); ++i) {
            if ((uchar(utf8[i]) & 0xC0) != 0x80)
                starts.push_back(i);
        }
        return starts;
    }

    void randomEdit(const std::vector<qint64> &starts, qint64 byteLength)
    {
        const qint64 chars = qint64(starts.size());
        const auto byteOf = [&](qint64 pos) { return pos >= chars ? byteLength : starts[pos]; };
        const qint64 at = qint64(m_random() % quint64(chars + 1));
        switch (m_random() % 8) {
        case 0:
        case 1:
        case 2: {
            const QByteArray text = randomText(1 + int(m_random() % 3)).toUtf8();
            m_editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT,
                                   (unsigned long)byteOf(at), text.constData());
            break;
        }
        case 3: {
            const QByteArray text = randomText(int(m_random() % 3000)).toUtf8();
            m_editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT,
                                   (unsigned long)byteOf(at), text.constData());
            break;
        }
        case 4:
        case 5: {
            const quint64 most = m_random() % 2 ? 3 : 2000;
            const qint64 end = qMin(chars, at + 1 + qint64(m_random() % most));
            m_editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE,
                                   (unsigned long)byteOf(at), long(byteOf(end) - byteOf(at)));
            break;
        }
        case 6:
            m_editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, (unsigned long)byteOf(at),
                                   "\r\n");
            break;
        default:
            m_editor.SendScintilla(QsciScintillaBase::SCI_UNDO);
            break;
        }
    }

    QsciScintilla m_editor;
    std::unique_ptr<MemoText> m_text;
    std::mt19937 m_random;
};

TEST_P(MemoTextLongLines, MappingAgreesWithACountFromTheStartAfterRandomEdits)
{
    for (int round = 0; round < 150; ++round) {
        const QByteArray utf8 = bytes();
        const std::vector<qint64> starts = characterStarts(utf8);
        const qint64 chars = qint64(starts.size());
        ASSERT_EQ(m_text->length(), chars) << "round " << round;
        ASSERT_EQ(m_text->end(), MemoPos(chars));
        for (int probe = 0; probe < 40; ++probe) {
            // Half the probes near the end, where a walk from the line's start is longest.
            const qint64 pos = probe % 2 ? qint64(m_random() % quint64(chars + 1))
                                         : qMax<qint64>(0, chars - qint64(m_random() % 600));
            const qint64 byte = pos == chars ? utf8.size() : starts[pos];
            ASSERT_EQ(m_text->toByte(MemoPos(pos)), BytePos(byte)) << "round " << round;
            ASSERT_EQ(m_text->fromByte(BytePos(byte)), MemoPos(pos)) << "round " << round;
        }
        int line = 0;
        qint64 lineStart = 0;
        for (qint64 i = 0; i + 1 < utf8.size(); ++i) {
            if (utf8[i] != '\r' || utf8[i + 1] != '\n')
                continue;
            const qint64 breakAt = qint64(std::lower_bound(starts.begin(), starts.end(), i)
                                          - starts.begin());
            ASSERT_EQ(m_text->lineStart(line), MemoPos(lineStart)) << "round " << round;
            ASSERT_EQ(m_text->lineLength(line), breakAt - lineStart) << "round " << round;
            ASSERT_EQ(m_text->lineFromPosition(MemoPos(breakAt)), line) << "round " << round;
            ++line;
            lineStart = breakAt + 2;
            ++i;
        }
        ASSERT_EQ(m_text->lineCount(), line + 1);
        ASSERT_EQ(m_text->lineLength(line), chars - lineStart);
        randomEdit(starts, utf8.size());
    }
}

INSTANTIATE_TEST_SUITE_P(All, MemoTextLongLines, testing::ValuesIn(kLongLineCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A question asked from a notice before a change is answered for the text as it still is.
TEST_F(MemoTextPage, MappingAskedBeforeAChangeSeesTheTextAsItIs)
{
    MemoText text(&m_editor);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT,
                           QByteArray(6000, 'a').append("\xC5\xBC" "b").constData());
    std::vector<qint64> seen;
    QObject::connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, &m_editor,
                     [&](int, int type) {
                         if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)
                             seen.push_back(text.fromByte(BytePos(6002)).value);
                     });
    EXPECT_EQ(text.toByte(MemoPos(6001)), BytePos(6002));   // the checkpoints are made
    m_editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 10UL, "\xC5\xBC");
    m_editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 10UL, "xy");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 6001);
    EXPECT_EQ(seen[1], 6001);   // the letter before byte 6002 moved there with the first change
    EXPECT_EQ(text.fromByte(BytePos(6006)), MemoPos(6004));
    EXPECT_EQ(text.toByte(MemoPos(6004)), BytePos(6006));
}

} // namespace
