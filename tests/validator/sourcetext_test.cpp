#include "tests/support/printers.h"
#include "validator/sourcetext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string_view>

using namespace Validator;
using namespace std::string_view_literals;

namespace {

struct JoinCase
{
    const char *name;
    std::string_view bytes;
    std::string_view joined;
    TextEncoding encoding;
};
using TestSupport::PrintTo;

constexpr auto W1250 = TextEncoding::Windows1250;
constexpr auto UTF8 = TextEncoding::Utf8;

constexpr JoinCase kJoinCases[] = {
    {"empty", ""sv, ""sv, W1250},
    {"one_line_without_break", "a"sv, "a\r\n"sv, W1250},
    {"cr_lf_kept", "a\r\nb\r\n"sv, "a\r\nb\r\n"sv, W1250},
    {"lf_only", "a\nb\n"sv, "a\r\nb\r\n"sv, W1250},
    {"cr_only", "a\rb"sv, "a\r\nb\r\n"sv, W1250},
    {"lf_cr_is_two_breaks", "a\n\rb"sv, "a\r\n\r\nb\r\n"sv, W1250},
    {"empty_last_line_kept", "a\r\n\r\n"sv, "a\r\n\r\n"sv, W1250},
    {"lone_break", "\n"sv, "\r\n"sv, W1250},
    {"mixed_breaks", "a\r\nb\nc\rd"sv, "a\r\nb\r\nc\r\nd\r\n"sv, W1250},
    {"zero_byte_ends_text", "ab\0cd\n"sv, "ab\r\n"sv, W1250},
    {"zero_byte_first", "\0abc"sv, ""sv, W1250},
    {"windows_1250_letters", "\xB9\xE6\r\n"sv, "\xB9\xE6\r\n"sv, W1250},
    {"utf8_letters", "\xC4\x85\xC4\x87"sv, "\xC4\x85\xC4\x87\r\n"sv, UTF8},
    {"utf8_byte_order_mark_dropped", "\xEF\xBB\xBF<b>\n"sv, "<b>\r\n"sv, UTF8},
    {"byte_order_mark_alone", "\xEF\xBB\xBF"sv, ""sv, UTF8},
    {"ascii_only", "<p>x</p>"sv, "<p>x</p>\r\n"sv, W1250},
    {"overlong_utf8_is_8bit", "\xC0\xAF"sv, "\xC0\xAF\r\n"sv, W1250},
    {"utf8_surrogate_is_8bit", "\xED\xA0\x80"sv, "\xED\xA0\x80\r\n"sv, W1250},
    {"cut_utf8_sequence_is_8bit", "a\xC5"sv, "a\xC5\r\n"sv, W1250},
    {"four_byte_utf8", "\xF0\x9F\x98\x80"sv, "\xF0\x9F\x98\x80\r\n"sv, UTF8},
    // Breaks are checked eight bytes at a time: pairs and lone breaks at a word's edges.
    {"cr_lf_across_word_edge", "1234567\r\nabcdefgh\r\n"sv, "1234567\r\nabcdefgh\r\n"sv, W1250},
    {"lone_cr_at_word_end", "1234567\rabcdefgh"sv, "1234567\r\nabcdefgh\r\n"sv, W1250},
    {"lone_lf_at_word_start", "12345678\nabc\r\n"sv, "12345678\r\nabc\r\n"sv, W1250},
    {"lone_lf_in_tail", "abcdefghij\nk\r\n"sv, "abcdefghij\r\nk\r\n"sv, W1250},
    {"last_line_without_break", "abcdefghij\r\nklm"sv, "abcdefghij\r\nklm\r\n"sv, W1250},
    {"cr_at_end", "abcdefghij\r"sv, "abcdefghij\r\n"sv, W1250},
    {"lf_cr_across_word_edge", "1234567\n\rabcdefgh"sv, "1234567\r\n\r\nabcdefgh\r\n"sv, W1250},
};

class JoinLines : public testing::TestWithParam<JoinCase>
{
};

TEST_P(JoinLines, JoinsWithCrLfAndChoosesEncoding)
{
    const JoinCase &row = GetParam();
    const SourceText text
        = sourceTextFromFileBytes(QByteArray(row.bytes.data(), qsizetype(row.bytes.size())));
    EXPECT_EQ(text.bytes, QByteArray(row.joined.data(), qsizetype(row.joined.size())));
    EXPECT_EQ(text.encoding, row.encoding);
}

INSTANTIATE_TEST_SUITE_P(All, JoinLines, testing::ValuesIn(kJoinCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PositionMap, CountsCodePointsAcrossBlocks)
{
    // Characters of one to four UTF-8 bytes, long enough to span several 4 KiB blocks.
    const QString pieces[]
        = {QStringLiteral("a"), QStringLiteral("ż"), QStringLiteral("€"), QStringLiteral("😀")};
    QString text;
    QList<qsizetype> byteOffsets; // of each character
    qsizetype bytes = 0;
    for (int i = 0; i < 9000; ++i) {
        const QString &piece = pieces[(i * 7 + i / 3) % 4];
        byteOffsets.append(bytes);
        bytes += piece.toUtf8().size();
        text += piece;
    }
    const SourceText source = sourceTextFromDocument(text);
    ASSERT_EQ(source.bytes.size(), bytes);
    const PositionMap map(source);
    for (qsizetype k = 0; k < byteOffsets.size(); ++k)
        ASSERT_EQ(map.characterAt(byteOffsets[k]), k) << "character " << k;
    EXPECT_EQ(map.characterAt(bytes), 9000);
    EXPECT_EQ(map.characterAt(bytes + 1), 9001); // the end of a token without ">"
}

TEST(PositionMap, EightBitTextCountsBytes)
{
    const SourceText source = sourceTextFromFileBytes("\xB9\xE6<b>");
    const PositionMap map(source);
    EXPECT_EQ(map.characterAt(2), 2);
    EXPECT_EQ(map.characterAt(source.bytes.size() + 1), source.bytes.size() + 1);
}

TEST(LineCounter, AgreesWithCountingEveryCharacter)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QString(i % 37, i % 3 ? u'a' : u'ż') + (i % 5 ? QStringLiteral("\r\n") : QString());
    const SourceText source = sourceTextFromDocument(text);
    const PositionMap map(source);
    LineCounter counter(source, map);
    qsizetype line = 1;
    qsizetype lineStart = 0; // character position
    qsizetype character = 0;
    for (qsizetype offset = 0; offset < source.bytes.size(); ++offset) {
        const char byte = source.bytes.at(offset);
        if ((quint8(byte) & 0xC0) == 0x80)
            continue; // inside a character
        if (offset % 7 == 0) {
            const LineCounter::LineColumn at = counter.advanceTo(offset);
            ASSERT_EQ(at.line, line) << "offset " << offset;
            ASSERT_EQ(at.column, character - lineStart + 1) << "offset " << offset;
        }
        ++character;
        if (byte == '\n') {
            ++line;
            lineStart = character;
        }
    }
}

TEST(LoadSourceFile, ReadsJoinsAndRefusesWhatIsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("a.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>\nx");
    file.close();

    const std::optional<SourceText> loaded = loadSourceFile(page);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->bytes, QByteArray("<p>\r\nx\r\n"));

    EXPECT_FALSE(loadSourceFile(dir.filePath(QStringLiteral("missing.html"))).has_value());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.html")));
    EXPECT_FALSE(loadSourceFile(dir.filePath(QStringLiteral("folder.html"))).has_value());
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")),
                            dir.filePath(QStringLiteral("dangling.html"))));
    EXPECT_FALSE(loadSourceFile(dir.filePath(QStringLiteral("dangling.html"))).has_value());
}

} // namespace
