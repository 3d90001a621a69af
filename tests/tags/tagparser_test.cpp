/*
 * Tests the tag parser's functions over StringWindows texts: finding the tag around a caret,
 * naming the tag a position is in, telling whether a position lies inside quotes, finding where a
 * new attribute goes, and splitting a tag into its name, closing flag and attributes with
 * parseTag. Most tests are parameterised tables whose texts mark the caret with "|". withCaret
 * removes that mark before the call and counts the caret in code points, so a character beyond 16
 * bits counts once. Two further tests check that findTagAtCaret reads only a small part of a large
 * text, and that it finds tags up to MaxTagLength but not longer ones.
 */
#include "tags/tagparser.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Tags;
using TestSupport::PrintTo;

// A text with the caret written as "|" at its place; the "|" is no part of the text.
struct Caret
{
    QString text;
    // Counted in code points, not UTF-16 units.
    qint64 caret = 0;
};

// The first "|" is taken as the caret and removed; for "ab|c" the text becomes "abc" and the caret
// is 2.
Caret withCaret(const char16_t *marked)
{
    QString text = QString::fromUtf16(marked);
    const qsizetype at = text.indexOf(u'|');
    EXPECT_GE(at, 0) << "the case marks no caret";
    text.remove(at, 1);
    return {text, codePointCount(QStringView(text).first(at))};
}

struct FindCase
{
    const char *name;
    const char16_t *text; // "|" marks the caret
    // With goPast, a caret right after a ">" still finds that tag, and the search passes over text
    // and closing tags back to the nearest earlier tag.
    bool goPast;
    // The found tag must start at or after this position: in "ab<b>c|" the tag at 2 is found for
    // lowest 2 but not for 3.
    qint64 lowest;
    const char16_t *expected; // the tag found; nullptr: none
    qint64 start;             // where it starts, in characters
};

// Without goPast the caret must lie after the "<" and no later than just before the ">": "<|b>"
// and "<b|>" find the tag, while "x|<b>" and "<b>|text" find nothing; in the first row "x" and a
// blank put the start at 2.
constexpr FindCase kFindCases[] = {
    {"inside_a_tag_with_a_quoted_value", u"x <a hr|ef=\"p q.html\">y", false, 0,
     u"<a href=\"p q.html\">", 2},
    {"right_after_the_opening_bracket", u"<|b>", false, 0, u"<b>", 0},
    {"before_the_closing_bracket", u"<b|>", false, 0, u"<b>", 0},
    {"right_after_a_tag_finds_nothing", u"<b>|text", false, 0, nullptr, 0},
    {"right_after_a_tag_with_go_past", u"<b>|text", true, 0, u"<b>", 0},
    {"go_past_passes_text_and_brackets", u"<i>x</i> <b>yy|", true, 0, u"<b>", 9},
    {"between_two_tags_finds_nothing", u"<b>|<i>", false, 0, nullptr, 0},
    {"in_text_after_a_tag_finds_nothing", u"<p>Ala ma |kota", false, 0, nullptr, 0},
    {"no_opening_bracket", u"plain| text>", false, 0, nullptr, 0},
    {"no_closing_bracket_after", u"<a href=x|", false, 0, nullptr, 0},
    {"caret_at_the_start", u"|<b>", true, 0, nullptr, 0},
    {"caret_before_the_opening_bracket", u"x|<b>", false, 0, nullptr, 0},
    {"lowest_below_the_tag", u"ab<b>c|", true, 2, u"<b>", 2},
    {"lowest_above_the_tag", u"ab<b>c|", true, 3, nullptr, 0},
    // The first ">" ends the tag: a bracket in a quoted value cuts it.
    {"bracket_in_a_quoted_value_cuts", u"<a ti|tle=\"a>b\">", false, 0, u"<a title=\"a>", 0},
    {"tag_over_lines", u"<img\r\n src=x.gif|\r\n alt=\"y\">", false, 0,
     u"<img\r\n src=x.gif\r\n alt=\"y\">", 0},
    // Positions count characters: the pair of a character beyond 16 bits is one.
    {"astral_character_before_counts_once", u"\U0001F600\U0001F600<b c=\"\U0001F600\"|>", false, 0,
     u"<b c=\"\U0001F600\">", 2},
};

class FindTagAtCaret : public testing::TestWithParam<FindCase>
{
};

TEST_P(FindTagAtCaret, FindsTheTagAroundTheCaret)
{
    const FindCase &c = GetParam();
    const Caret marked = withCaret(c.text);
    const StringWindows text(marked.text);
    const std::optional<FoundTag> found = findTagAtCaret(text, marked.caret, c.goPast, c.lowest);
    if (!c.expected) {
        // The streamed text is evaluated only when the expectation fails, that is when a tag was
        // found, so found-> is used only when it holds a value.
        EXPECT_FALSE(found.has_value()) << found->text.toStdString();
        return;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->text, QString::fromUtf16(c.expected));
    EXPECT_EQ(found->start, c.start);
    // Reading the text at the found start and length must give the tag's text back, so start and
    // length use the same units as the text's positions.
    EXPECT_EQ(text.window(found->start, found->length()), found->text);
}

// The fourth argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, FindTagAtCaret, testing::ValuesIn(kFindCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A text that counts what is read of it.
class CountingWindows : public StringWindows
{
public:
    using StringWindows::StringWindows;
    // Adds the UTF-16 length of each piece read to read; the member is mutable because window is
    // const.
    QString window(qint64 start, qint64 count) const override
    {
        QString piece = StringWindows::window(start, count);
        read += piece.size();
        return piece;
    }
    mutable qint64 read = 0;
};

// A tag near the end of a big page is found from the text around it, not the whole text.
TEST(FindTagAtCaretReads, OnlyTheTextAroundTheCaret)
{
    QString page = QString(8 * 1024 * 1024, u'x');
    const QString tag = QStringLiteral("<td width=\"10\" nowrap>");
    page += tag + QStringLiteral("end");
    const CountingWindows text(page);
    // page.size() - 3 is where "end" starts and one less is ">", so page.size() - 8 falls between
    // "no" and "wrap" in "nowrap".
    const qint64 caret = page.size() - 3 - 5; // in "nowrap"
    const std::optional<FoundTag> found = findTagAtCaret(text, caret, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->text, tag);
    // Fewer than 4096 units read out of more than eight million shows that the search reads only
    // windows near the caret.
    EXPECT_LT(text.read, 4096);
}

// Tags longer than the largest window read are read whole; longer than the limit, not at all.
TEST(FindTagAtCaretReads, LongTagsWholeUpToTheLimit)
{
    // The tag is 10 + 200000 + 2 = 200012 characters long and starts at 3, after "<p>".
    const QString value(200 * 1000, u'v');
    const QString longTag = QStringLiteral("<img alt=\"") + value + QStringLiteral("\">");
    const QString page = QStringLiteral("<p>") + longTag + QStringLiteral("</p>");
    const StringWindows text(page);
    // Caret 6 falls between "m" and "g" of "img", so the tag's end must be found about 200000
    // characters further on.
    const std::optional<FoundTag> inHead = findTagAtCaret(text, 6, false);
    ASSERT_TRUE(inHead.has_value());
    EXPECT_EQ(inHead->text, longTag);
    // 3 + longTag.size() - 1 is just before the tag's ">", so the search must reach the start far
    // back.
    const std::optional<FoundTag> inTail = findTagAtCaret(text, 3 + longTag.size() - 1, false);
    ASSERT_TRUE(inTail.has_value());
    EXPECT_EQ(inTail->start, 3);

    // The value alone is MaxTagLength characters, so the whole tag is over the limit, and neither
    // a caret near its start nor one near its end finds it.
    const QString tooLong
        = QStringLiteral("<a title=\"") + QString(MaxTagLength, u'v') + QStringLiteral("\">");
    const StringWindows big(tooLong);
    EXPECT_FALSE(findTagAtCaret(big, 3, false).has_value());
    EXPECT_FALSE(findTagAtCaret(big, tooLong.size() - 1, false).has_value());
}

struct NameCase
{
    const char *name;
    const char16_t *text;     // "|" marks the position
    const char16_t *expected; // nullptr: none
};

// A closing tag's name keeps its "/", a comment gives "!", and a bare "<" gives an empty name
// rather than none; the search crosses line breaks but a ">" before the position means there is no
// name.
constexpr NameCase kNameCases[] = {
    {"attribute_of_a_tag", u"<td width=1 |", u"td"},
    {"closing_tag_keeps_its_slash", u"</table|", u"/table"},
    {"name_being_typed", u"x <bl|", u"bl"},
    {"name_over_a_line_break", u"<img\r\nsrc=|", u"img"},
    {"comment", u"<!--uwaga |", u"!"},
    {"after_a_tag", u"<a>x|", nullptr},
    {"no_tag", u"tekst|", nullptr},
    {"bare_bracket", u"<|", u""},
};

class TagNameBefore : public testing::TestWithParam<NameCase>
{
};

TEST_P(TagNameBefore, NamesTheTagThePositionIsIn)
{
    const NameCase &c = GetParam();
    const Caret marked = withCaret(c.text);
    const std::optional<QString> name = tagNameBefore(StringWindows(marked.text), marked.caret);
    if (!c.expected) {
        EXPECT_FALSE(name.has_value()) << name->toStdString();
        return;
    }
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TagNameBefore, testing::ValuesIn(kNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct QuoteCase
{
    const char *name;
    const char16_t *text;   // "|" marks the position
    bool inside;
};

// Quotes are counted back to the last ">" before the position, or to the start of the text if
// there is none; in the third case only the quote after "title=" counts, so the position is
// inside.
constexpr QuoteCase kQuoteCases[] = {
    {"in_a_value", u"<a href=\"x |", true},
    {"after_a_value", u"<a href=\"x\" |", false},
    {"quotes_before_the_tag_do_not_count", u"\"a\">\"b\"> <p title=\"t|", true},
    {"quote_outside_any_tag_counts_from_the_start", u"\"x <b |", true},
    {"no_quotes", u"<td |", false},
    {"at_the_start", u"|", false},
};

class InsideQuotes : public testing::TestWithParam<QuoteCase>
{
};

TEST_P(InsideQuotes, CountsQuotesBackToTheLastBracket)
{
    const Caret marked = withCaret(GetParam().text);
    EXPECT_EQ(insideQuotes(StringWindows(marked.text), marked.caret), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsideQuotes, testing::ValuesIn(kQuoteCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct InsertCase
{
    const char *name;
    const char16_t *text;   // "|" marks the position; "^" where the attribute goes
};

// From the caret the position moves on to the next blank, line break, ">" or end of text that lies
// outside a quoted value, so the blank in "a b" is passed over.
constexpr InsertCase kInsertCases[] = {
    {"after_the_value_the_caret_is_in", u"<a href=\"x|y\"^ title=\"t\">"},
    {"blank_in_a_value_is_skipped", u"<a title=\"|a b\"^>"},
    {"at_the_bracket", u"<br|^>"},
    {"at_a_line_break", u"<img s|rc=x^\r\nalt=y>"},
    {"end_of_the_text", u"<a hr|ef^"},
    {"after_characters_beyond_16_bits", u"<p title=\"|\U0001F600\"^>"},
};

class AttributeInsertPosition : public testing::TestWithParam<InsertCase>
{
};

TEST_P(AttributeInsertPosition, GoesPastTheValueToTheNextBlank)
{
    QString text = QString::fromUtf16(GetParam().text);
    const qsizetype target = text.indexOf(u'^');
    text.remove(target, 1);
    // The "^" was found while the "|" was still in the text, so one is subtracted: for "<br|^>",
    // "<br|" counts 4 code points and the expected position is 3, the caret itself.
    const qint64 expected = codePointCount(QStringView(text).first(target)) - 1;  // less the "|"
    const Caret marked = withCaret(reinterpret_cast<const char16_t *>(text.utf16()));
    EXPECT_EQ(attributeInsertPosition(StringWindows(marked.text), marked.caret), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributeInsertPosition, testing::ValuesIn(kInsertCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An attribute as a test writes it: NAME, NAME=value, NAME="value".
QString written(const ParsedAttribute &attribute)
{
    // A bare attribute prints its name alone; a quoted value gets its quotes back, so each case
    // can list its attributes as one "|"-joined string.
    if (attribute.bare)
        return attribute.name;
    return attribute.name + u'='
           + (attribute.quoted ? u'"' + attribute.value + u'"' : attribute.value);
}

struct ParseCase
{
    const char *name;
    const char16_t *text;
    const char16_t *tagName;
    bool closing;
    const char16_t *attributes; // written(), separated by "|"
    bool quotesPaired;
};

// Attribute names come back upper-cased while tag names and values keep their case; a dash ends a
// name and starts the next entry, duplicates stay in order, and quotesPaired is false when the tag
// ends inside a quoted value.
constexpr ParseCase kParseCases[] = {
    {"quoted_value_with_blanks", u"<A HREF=\"moja strona.html\">", u"A", false,
     u"HREF=\"moja strona.html\"|\"", true},
    {"closing_tag", u"</TABLE>", u"TABLE", true, u"", true},
    {"blanks_around_the_equals_sign", u"<td WIDTH = 10>", u"td", false, u"WIDTH=10", true},
    {"bare_attribute_then_value", u"<td nowrap width=10>", u"td", false, u"NOWRAP|WIDTH=10", true},
    {"names_upper_cased_values_kept", u"<img Src=Obraz.GIF alt=\"Kot\">", u"img", false,
     u"SRC=Obraz.GIF|ALT=\"Kot\"|\"", true},
    // "" is an empty quoted value; the position rests on its second quote, read as a lone one.
    {"empty_quoted_value", u"<img alt=\"\" src=x>", u"img", false, u"ALT=\"\"|\"|SRC=x", true},
    // After a quoted value the closing quote is read as an entry of its own.
    {"quote_after_a_value_read_as_a_name", u"<a href=\"x\" target=y>", u"a", false,
     u"HREF=\"x\"|\"|TARGET=y", true},
    {"value_directly_followed_by_a_name", u"<a href=\"x\"target=y>", u"a", false,
     u"HREF=\"x\"|\"TARGET=y", true},
    {"over_lines_and_tabs", u"<img\r\n\tsrc=\"a.gif\"\r\n\twidth=5\r\n>", u"img", false,
     u"SRC=\"a.gif\"|\"|WIDTH=5", true},
    {"comment", u"<!-- uwaga -->", u"!", false, u"--|UWAGA|--", true},
    {"doctype", u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">", u"!DOCTYPE", false,
     u"HTML|PUBLIC|\"-//W3C//DTD|HTML|4.0//EN\"", true},
    {"dash_ends_the_name", u"<x-y z=1>", u"x", false, u"-Y|Z=1", true},
    {"duplicates_kept_in_order", u"<a x=1 X=2>", u"a", false, u"X=1|X=2", true},
    {"unquoted_value_with_quotes_inside", u"<a b=c\"d\">", u"a", false, u"B=c\"d\"", true},
    {"cut_at_a_bracket_in_quotes", u"<a href=\"x\" onclick=\"a>", u"a", false,
     u"HREF=\"x\"|\"|ONCLICK=\"a\"", false},
    {"unterminated_value", u"<a title=\"abc>", u"a", false, u"TITLE=\"abc\"", false},
    {"name_only", u"<br>", u"br", false, u"", true},
    {"empty_brackets", u"<>", u"", false, u"", true},
};

class ParseTag : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseTag, ReadsNameClosingAndAttributes)
{
    const ParseCase &c = GetParam();
    // parseTag takes the tag's own text, brackets included.
    const ParsedTag tag = parseTag(QString::fromUtf16(c.text));
    EXPECT_EQ(tag.name, QString::fromUtf16(c.tagName));
    EXPECT_EQ(tag.closing, c.closing);
    QStringList attributes;
    for (const ParsedAttribute &attribute : tag.attributes)
        attributes.append(written(attribute));
    EXPECT_EQ(attributes.join(u'|'), QString::fromUtf16(c.attributes));
    EXPECT_EQ(tag.quotesPaired, c.quotesPaired);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseTag, testing::ValuesIn(kParseCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A tag and its values are read whole, however long: a cut parse would be written back cut.
TEST(ParseTagLength, LongValuesAreNotCut)
{
    const QString value(1000, u'w');
    const QString text = QStringLiteral("<img alt=\"") + value + QStringLiteral("\" src=x.gif>");
    const ParsedTag tag = parseTag(text);
    // The three entries are ALT, the lone closing quote and SRC, as in the table's cases; the
    // 1000-character value must come back whole.
    ASSERT_EQ(tag.attributes.size(), 3);
    EXPECT_EQ(tag.attributes[0].value, value);
    EXPECT_EQ(tag.attributes[2].name, QStringLiteral("SRC"));
    EXPECT_EQ(tag.attributes[2].value, QStringLiteral("x.gif"));
}

} // namespace
