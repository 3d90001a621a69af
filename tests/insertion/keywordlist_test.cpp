/*
 * Checks reading and writing of keyword files. parseKeywords turns bytes into one keyword per
 * line, splitting on CR LF, LF or CR and dropping empty lines; in these cases, bytes without the
 * UTF-8 byte-order mark are read as Windows-1250 and bytes with it as UTF-8. keywordFileBytes
 * writes CR LF-ended lines.
 */
#include "insertion/keywordlist.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

struct KeywordCase
{
    const char *name;
    QByteArray bytes;
    QStringList keywords;
};

const KeywordCase kKeywordCases[] = {
    {"empty_file", QByteArray(), {}},
    {"crlf_lines", QByteArray("a\r\nb\r\n"), {u"a"_qs, u"b"_qs}},
    {"mixed_breaks_and_empty_lines", QByteArray("a\n\nb\rc"), {u"a"_qs, u"b"_qs, u"c"_qs}},
    {"windows_1250", QByteArray("\xB9\x9C\r\n"), {u"ąś"_qs}},
    {"utf8_with_mark", QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\xE2\x84\xA2\r\n\xE2\x98\x83"),
     {u"€™"_qs, u"☃"_qs}},
};

class ParseKeywords : public testing::TestWithParam<KeywordCase> {};

TEST_P(ParseKeywords, Lines)
{
    EXPECT_EQ(Insertion::parseKeywords(GetParam().bytes), GetParam().keywords);
}

INSTANTIATE_TEST_SUITE_P(All, ParseKeywords, testing::ValuesIn(kKeywordCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KeywordFileBytes, Windows1250UnlessAKeywordNeedsMore)
{
    EXPECT_EQ(Insertion::keywordFileBytes({u"a"_qs, u"ąś"_qs}), QByteArray("a\r\n\xB9\x9C\r\n"));
    // An empty list gives no bytes at all, not even a mark or line break.
    EXPECT_EQ(Insertion::keywordFileBytes({}), QByteArray());
    // A snowman has no Windows-1250 code: "&#9731;" would change the keyword.
    const QStringList wide{u"ą"_qs, u"☃"_qs};
    const QByteArray bytes = Insertion::keywordFileBytes(wide);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Once a keyword needs UTF-8, the file starts with the mark, and reading it back must give
    // both keywords unchanged.
    EXPECT_EQ(Insertion::parseKeywords(bytes), wide);
}

} // namespace
