#include "text/linebreaks.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Text;

namespace {

using TestSupport::PrintTo;

// One table for every byte form: the shape of the breaks, the text made CR LF, and every line
// followed by CR LF. The cases cross the eight-byte words the scans work in.
struct BreakCase
{
    const char *name;
    std::string bytes;
    BreakShape shape;
    std::string crLf;        // withCrLfBreaks
    std::string crLfLines;   // writeCrLfLines
};

const std::vector<BreakCase> kBreakCases = {
    {"empty", "", BreakShape::CrLfEnded, "", ""},
    {"one_line", "abc", BreakShape::CrLfButLast, "abc", "abc\r\n"},
    {"crlf_ended", "a\r\nb\r\n", BreakShape::CrLfEnded, "a\r\nb\r\n", "a\r\nb\r\n"},
    {"lone_lf", "a\nb", BreakShape::Mixed, "a\r\nb", "a\r\nb\r\n"},
    {"lone_cr", "a\rb", BreakShape::Mixed, "a\r\nb", "a\r\nb\r\n"},
    {"cr_at_the_very_end", "abc\r", BreakShape::Mixed, "abc\r\n", "abc\r\n"},
    {"lf_cr_is_two_breaks", "a\n\rb", BreakShape::Mixed, "a\r\n\r\nb", "a\r\n\r\nb\r\n"},
    {"pair_split_across_words", "1234567\r\nabcdefgh", BreakShape::CrLfButLast,
     "1234567\r\nabcdefgh", "1234567\r\nabcdefgh\r\n"},
    {"lone_lf_in_second_word", "12345678abc\ndef", BreakShape::Mixed, "12345678abc\r\ndef",
     "12345678abc\r\ndef\r\n"},
    {"lf_first_in_word_after_cr_last", "abcdefg\r\nhijklmn\r\n", BreakShape::CrLfEnded,
     "abcdefg\r\nhijklmn\r\n", "abcdefg\r\nhijklmn\r\n"},
    {"zero_byte_kept", std::string("a\0b\nc", 5), BreakShape::Mixed,
     std::string("a\0b\r\nc", 6), std::string("a\0b\r\nc\r\n", 8)},
};

class LineBreakBytes : public testing::TestWithParam<BreakCase>
{
};

TEST_P(LineBreakBytes, ShapeConversionAndLines)
{
    const BreakCase &c = GetParam();
    const QByteArray bytes(c.bytes.data(), qsizetype(c.bytes.size()));
    EXPECT_EQ(breakShape(bytes), c.shape);
    EXPECT_EQ(hasLoneBreak(bytes), c.shape == BreakShape::Mixed);
    EXPECT_EQ(withCrLfBreaks(bytes).toStdString(), c.crLf);

    std::vector<char> out(size_t(2 * bytes.size() + 2), '#');
    const qsizetype written = writeCrLfLines(bytes, out.data());
    EXPECT_EQ(std::string(out.data(), size_t(written)), c.crLfLines);

    // The UTF-16 form agrees with the byte form.
    EXPECT_EQ(withCrLfBreaks(QStringView(QString::fromLatin1(bytes))),
              QString::fromLatin1(QByteArray::fromStdString(c.crLf)));
}

INSTANTIATE_TEST_SUITE_P(All, LineBreakBytes, testing::ValuesIn(kBreakCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LineBreaks, UnchangedBytesAreNotCopied)
{
    const QByteArray bytes("one\r\ntwo\r\n");
    const QByteArray same = withCrLfBreaks(bytes);
    EXPECT_EQ(same.constData(), bytes.constData());
}

TEST(LineBreaks, TabsExpandOnlyWhenAsked)
{
    EXPECT_EQ(withCrLfBreaks(QByteArray("a\tb\nc"), 3), QByteArray("a   b\r\nc"));
    EXPECT_EQ(withCrLfBreaks(QByteArray("a\tb\nc"), 0), QByteArray("a\tb\r\nc"));
    EXPECT_EQ(withCrLfBreaks(QByteArray("a\tb"), 1), QByteArray("a b"));
}

TEST(LineBreaks, CountByteMatchesACountOverEveryLength)
{
    // Every length from 0 to 40 and every offset of the counted byte inside the words.
    for (int length = 0; length <= 40; ++length) {
        QByteArray bytes(length, 'x');
        int expected = 0;
        for (int i = 0; i < length; ++i) {
            if (i % 3 == 0 || i % 7 == 0) {
                bytes[i] = '\n';
                ++expected;
            }
        }
        EXPECT_EQ(countByte(bytes, '\n'), expected) << "length " << length;
        EXPECT_EQ(countByte(bytes, '\xFF'), 0) << "length " << length;
    }
}

TEST(LineBreaks, SplitLinesAtEveryKindOfBreak)
{
    const QString text = QStringLiteral("a\r\nb\rc\nd");
    const QList<QStringView> lines = splitLines(text);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"a");
    EXPECT_EQ(lines[1], u"b");
    EXPECT_EQ(lines[2], u"c");
    EXPECT_EQ(lines[3], u"d");
    // A last empty line is not listed; empty lines inside are.
    EXPECT_EQ(splitLines(u"x\r\n\r\n").size(), 2);
    EXPECT_TRUE(splitLines(u"").isEmpty());
}

} // namespace
