/*
 * Unit tests of the text functions behind the markup tools: tag case, tag stripping, escaping as
 * an example, slashes in tags, the FONT element built from a font choice, the HTML size digit for
 * a point size, and line transformation. Tables of input and expected text run through
 * parameterized suites named by caseName or a lambda. The rest are plain tests with literal
 * expectations.
 */
#include "insertion/linetransform.h"
#include "insertion/markuptools.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using TestSupport::PrintTo;

namespace {

// The texts are char16_t literals so that Polish letters can be written directly in the tables.
struct TextCase
{
    const char *name;
    const char16_t *input;
    const char16_t *expected;
};

// The name generator shared by the TextCase suites; a name must be unique within its table.
std::string caseName(const testing::TestParamInfo<TextCase> &info)
{
    return info.param.name;
}

// Tag case to upper.
class TagCaseUpper : public testing::TestWithParam<TextCase>
{
};

TEST_P(TagCaseUpper, ConvertsTagsOutsideQuotes)
{
    EXPECT_EQ(Insertion::tagCase(QString::fromUtf16(GetParam().input), true),
              QString::fromUtf16(GetParam().expected));
}

// Only tag names and unquoted attribute text change case, Polish letters included. Quoted values
// and the text between tags stay as written.
const TextCase kUpperCases[] = {
    {"link_keeps_quoted_name_and_text", u"<a href=\"Mój Plik.html\">Tekst</a>",
     u"<A HREF=\"Mój Plik.html\">Tekst</A>"},
    {"polish_letters_in_tags", u"<zażółć gęślą=x>jaźń", u"<ZAŻÓŁĆ GĘŚLĄ=X>jaźń"},
    {"text_before_the_first_tag", u"abc <b>d</b>", u"abc <B>d</B>"},
    {"unclosed_tag_runs_to_the_end", u"a <b c", u"a <B C"},
    // A stray quote is forgotten at the next tag: the rest of the text is still converted.
    {"stray_quote_ends_with_its_tag", u"<img alt=\"x>y<br>z<p class=\"q\">",
     u"<IMG ALT=\"x>y<BR>z<P CLASS=\"q\">"},
    {"no_tags", u"zwykły tekst", u"zwykły tekst"},
    {"empty", u"", u""},
};
INSTANTIATE_TEST_SUITE_P(All, TagCaseUpper, testing::ValuesIn(kUpperCases), caseName);

TEST(TagCase, LowerLeavesQuotedValuesAndTextAlone)
{
    EXPECT_EQ(Insertion::tagCase(u"<A HREF=\"X.HTML\">TEKST</A>", false),
              QStringLiteral("<a href=\"X.HTML\">TEKST</a>"));
}

class StripTags : public testing::TestWithParam<TextCase>
{
};

TEST_P(StripTags, RemovesEveryPairOnly)
{
    EXPECT_EQ(Insertion::stripTags(QString::fromUtf16(GetParam().input)),
              QString::fromUtf16(GetParam().expected));
}

// A tag is taken from the last "<" before a ">": in "a<b<c>d" only "<c>" goes, and the first "<"
// stays as text. A "<" or ">" with no partner is kept, and a tag may span a CR LF.
const TextCase kStripCases[] = {
    {"lone_gt_before_a_tag_stays", u"a > b <i>c</i>", u"a > b c"},
    {"no_tags", u"bez znaczników", u"bez znaczników"},
    {"lone_lt_at_the_end_stays", u"<b>x</b> a < b", u"x a < b"},
    {"two_lt_before_one_gt", u"a<b<c>d", u"a<bd"},
    {"tags_back_to_back", u"<p><b></b></p>x", u"x"},
    {"tag_over_lines", u"a<table\r\nborder=1>b", u"ab"},
    {"empty", u"", u""},
};
INSTANTIATE_TEST_SUITE_P(All, StripTags, testing::ValuesIn(kStripCases), caseName);

TEST(MarkupTools, ExampleAndSlashes)
{
    // "<" and ">" become entities while "&" is left alone, so "&nbsp;" stays as written.
    EXPECT_EQ(Insertion::markupAsExample(u"<B>&nbsp;</B>"),
              QStringLiteral("&lt;B&gt;&nbsp;&lt;/B&gt;"));
    // Only backslashes inside a tag turn into slashes; "C:\\dok" and "a\\b" outside the tag keep
    // theirs.
    EXPECT_EQ(Insertion::slashesInTags(u"C:\\dok <IMG SRC=\"obrazy\\kot.gif\"> a\\b"),
              QStringLiteral("C:\\dok <IMG SRC=\"obrazy/kot.gif\"> a\\b"));
}

// The opening text puts the style tags in the order B, I, U, S before FONT, and the closing text
// closes them in reverse. The colour is written as #RRGGBB in upper-case hex: green 0x0A and blue
// 0xBC give #000ABC. A point size of 10 gives SIZE=3.
TEST(FontElement, StylesThenFontClosedInReverse)
{
    Insertion::FontChoice font;
    font.family = QStringLiteral("Arial");
    font.pointSize = 10;
    font.bold = true;
    font.italic = true;
    font.red = 255;
    const auto [before, after] = Insertion::fontElement(font);
    EXPECT_EQ(before, QStringLiteral("<B><I><FONT FACE=\"Arial\" COLOR=\"#FF0000\" SIZE=3>"));
    EXPECT_EQ(after, QStringLiteral("</FONT></I></B>"));

    // Reset to the defaults; pointSize is left unset here and still gives SIZE=3.
    font = {};
    font.family = QStringLiteral("Times New Roman");
    font.underline = font.strikeOut = true;
    font.green = 0x0A;
    font.blue = 0xBC;
    const auto [before2, after2] = Insertion::fontElement(font);
    EXPECT_EQ(before2,
              QStringLiteral("<U><S><FONT FACE=\"Times New Roman\" COLOR=\"#000ABC\" SIZE=3>"));
    EXPECT_EQ(after2, QStringLiteral("</FONT></S></U>"));
}

TEST(FontElement, SizeDigitAtEveryBoundary)
{
    // Pairs sit on both sides of each step: below 9 gives 1, 9 gives 2, 10 to 11 give 3, 12 to 15
    // give 4, 16 to 23 give 5, 24 to 35 give 6, and 36 and above give 7.
    const std::pair<double, int> sizes[] = {{1, 1},  {8, 1},  {8.5, 1}, {9, 2},  {10, 3},
                                            {11, 3}, {12, 4}, {15, 4},  {16, 5}, {23, 5},
                                            {24, 6}, {35, 6}, {36, 7},  {200, 7}};
    for (const auto &[points, digit] : sizes)
        EXPECT_EQ(Insertion::fontSizeDigit(points), digit) << points;
}

struct LinesCase
{
    const char *name;
    const char16_t *text;
    const char16_t *start;
    const char16_t *end;
    const char16_t *expected;
};

class TransformLines : public testing::TestWithParam<LinesCase>
{
};

TEST_P(TransformLines, EveryLineGetsBothTexts)
{
    const LinesCase &c = GetParam();
    // Each line gets the start text before it and the end text just before its CR LF. An empty
    // text still yields one item made of the two texts.
    EXPECT_EQ(Insertion::TransformLines(c.text, c.start, c.end), QString::fromUtf16(c.expected));
}

const LinesCase kLinesCases[] = {
    {"list_items", u"a\r\nb\r\nc", u"<LI>", u"", u"<LI>a\r\n<LI>b\r\n<LI>c"},
    {"br_lines", u"a\r\nb\r\nc", u"", u"<BR>", u"a<BR>\r\nb<BR>\r\nc<BR>"},
    {"both", u"a\r\nb", u"<TD>", u"</TD>", u"<TD>a</TD>\r\n<TD>b</TD>"},
    {"break_at_the_end_gives_an_empty_item", u"a\r\n", u"<LI>", u"", u"<LI>a\r\n<LI>"},
    {"nothing_selected", u"", u"<LI>", u"", u"<LI>"},
    {"empty_line_between", u"a\r\n\r\nb", u"<P>", u"", u"<P>a\r\n<P>\r\n<P>b"},
    // The texts put in are not walked again: a line feed in them is put once, never looped on.
    {"line_feed_in_the_start_text", u"a\r\nb", u"\r\n-", u"\n", u"\r\n-a\n\r\n\r\n-b\n"},
};
INSTANTIATE_TEST_SUITE_P(All, TransformLines, testing::ValuesIn(kLinesCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
