/*
 * Tests the rule layer that ColorPass draws on. ParseColor turns colour text into a colour
 * reference. TColorRule compiles delimiter lines into a delimiter table and keyword lines into a
 * pattern and colour list, then scans a text for each drawing kind. TDrawRules provides
 * compile-if-needed and Assign, and BeginTextIndex lists where each begin text occurs. The setters
 * compile at once with the settings current then, so fields changed later need Compile or
 * CompileIfNeeded. Scan appends spans to an output vector. Scan rows run both with and without an
 * index and must give the same spans.
 */
#include "colormemo/colorrules.h"
#include "tests/support/colormemoprinters.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using namespace ColorMemo;
using TestSupport::PrintTo;

// The value ParseColor gives for GRAY.
constexpr TColor kGray = 0x808080;
// The value ParseColor gives for LIME.
constexpr TColor kLime = 0x00FF00;

// Lines are read as UTF-8 so non-ASCII keywords such as żaba reach the rule intact.
QStringList toLines(const std::vector<const char *> &lines)
{
    QStringList result;
    for (const char *line : lines)
        result.append(QString::fromUtf8(line));
    return result;
}

// gtest uses the returned string as the case's suffix, so each name must be unique and made only
// of letters, digits and underscores.
std::string testName(const char *name)
{
    return name;
}

// --- ParseColor ---------------------------------------------------------------------------

struct ParseColorCase
{
    // Names the case in the test output.
    const char *name;
    // Text handed to ParseColor.
    const char *text;
    // Expected colour reference.
    TColor expected;
};

// Sixteen colour names match ignoring case and surrounding blanks. Any hex number, with #, $ or no
// prefix, has its three low bytes reversed and any top byte kept: #123456 gives 0x563412, and F
// gives 0x0F0000. The first # anywhere is deleted, so 00#ff00 reads as 00ff00 and #$FF as $FF.
// Only ten characters are read, so 000000000FF loses its last F. Anything unreadable gives white,
// including a name with a suffix, inner spaces, a lone $ or #, and more than 32 bits.
const ParseColorCase kParseColorCases[] = {
    {"black", "BLACK", 0x000000},
    {"maroon", "MAROON", 0x000080},
    {"green", "GREEN", 0x008000},
    {"olive", "OLIVE", 0x008080},
    {"navy", "NAVY", 0x800000},
    {"purple", "PURPLE", 0x800080},
    {"teal", "TEAL", 0x808000},
    {"gray", "GRAY", 0x808080},
    {"silver", "SILVER", 0xC0C0C0},
    {"red", "RED", 0x0000FF},
    {"lime", "LIME", 0x00FF00},
    {"yellow", "YELLOW", 0x00FFFF},
    {"blue", "BLUE", 0xFF0000},
    {"fuchsia", "FUCHSIA", 0xFF00FF},
    {"aqua", "AQUA", 0xFFFF00},
    {"white", "WHITE", 0xFFFFFF},
    {"name_lower_case", "lime", 0x00FF00},
    {"name_mixed_case_padded", "  nAvY\t", 0x800000},
    {"hash_lower_hex", "#00ff00", 0x00FF00},
    {"bare_upper_hex", "00FF00", 0x00FF00},
    {"web_red_with_hash", "#FF0000", 0x0000FF},
    {"web_red_bare", "ff0000", 0x0000FF},
    {"middle_byte_stays", "#123456", 0x563412},
    {"top_byte_stays", "#12345678", 0x12785634},
    {"short_number", "F", 0x0F0000},
    {"first_hash_anywhere_deleted", "00#ff00", 0x00FF00},
    {"ten_characters_read", "00000000FF", 0xFF0000},
    {"eleventh_character_cut", "000000000FF", 0x0F0000},
    {"dollar_prefix", "$FF", 0xFF0000},
    {"dollar_lower_digits", " $0000ff ", 0xFF0000},
    {"dollar_after_hash", "#$FF", 0xFF0000},
    {"delphi_colour_name_is_white", "clLime", 0xFFFFFF},
    {"dollar_inside_is_white", "12$34", 0xFFFFFF},
    {"dollar_alone_is_white", "$", 0xFFFFFF},
    {"hash_alone_is_white", "#", 0xFFFFFF},
    {"name_with_suffix_is_white", "redx", 0xFFFFFF},
    {"garbage_is_white", "xyz", 0xFFFFFF},
    {"inner_space_is_white", "FF 00", 0xFFFFFF},
    {"empty_is_white", "", 0xFFFFFF},
    {"blank_is_white", "  \t ", 0xFFFFFF},
    // Cut to "#123456789": nine digits do not fit 32 bits.
    {"wider_than_32_bits_is_white", "#1234567890AB", 0xFFFFFF},
};

class ParseColorTest : public testing::TestWithParam<ParseColorCase>
{
};

TEST_P(ParseColorTest, GivesTheColourReference)
{
    const ParseColorCase &row = GetParam();
    // Printing the result in hex on failure makes it easy to compare with the table's hex values.
    EXPECT_EQ(ParseColor(QString::fromUtf8(row.text)), row.expected)
        << std::hex << "got 0x" << ParseColor(QString::fromUtf8(row.text));
}

INSTANTIATE_TEST_SUITE_P(All, ParseColorTest, testing::ValuesIn(kParseColorCases),
                         [](const auto &info) { return testName(info.param.name); });

// --- Delimiter tables ---------------------------------------------------------------------

struct Entry
{
    // Expected begin text; empty marks an empty entry.
    const char *begin;
    // Expected end text; always empty for a line-end rule.
    const char *end;
    TColor color; // not compared for an empty entry
};

struct TableCase
{
    // Names the case in the test output.
    const char *name;
    // Lines given to the setter, one entry each.
    std::vector<const char *> lines;
    std::vector<Entry> entries; // entries from 0 on; all later ones are empty
};

// Walks the whole table, not just the listed entries, so a stray entry past them fails. Colour is
// checked only where a begin text is expected.
void expectTable(const TColorRule &rule, const std::vector<Entry> &entries)
{
    const auto &table = rule.DelimiterTable();
    for (size_t i = 0; i < table.size(); ++i) {
        // Entries beyond the row's list are expected to be empty.
        const Entry expected = i < entries.size() ? entries[i] : Entry{"", "", 0};
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(table[i].BeginText, QString::fromUtf8(expected.begin));
        EXPECT_EQ(table[i].EndText, QString::fromUtf8(expected.end));
        // A non-empty begin text means the entry is in use and its colour matters.
        if (*expected.begin) {
            EXPECT_EQ(table[i].Color, expected.color) << std::hex << table[i].Color;
        }
    }
}

// Each line is begin;end;colour. A missing or blank colour, or a trailing semicolon, takes
// DefKeyColor. Colour text ParseColor cannot read gives white. The colour field runs to the end of
// the line, so a;b;Navy;x reads Navy;x and gives white. Begin and end texts are cut to six
// characters. A line with no semicolon, one starting with a semicolon, or an empty line leaves its
// entry empty, and the next line still fills the next entry.
const TableCase kBegEndCases[] = {
    {"begin_end_and_colour", {"<;>;Navy"}, {{"<", ">", clNavy}}},
    {"no_colour_takes_default", {"<!--;-->"}, {{"<!--", "-->", clMaroon}}},
    {"blank_colour_takes_default", {"<;>;  "}, {{"<", ">", clMaroon}}},
    {"trailing_semicolon_takes_default", {"{;};"}, {{"{", "}", clMaroon}}},
    {"hex_colour", {"%;%;#0000FF"}, {{"%", "%", 0xFF0000}}},
    {"unreadable_colour_is_white", {"<;>;clNavy"}, {{"<", ">", clWhite}}},
    {"texts_cut_to_six", {"<script;</script;Lime"}, {{"<scrip", "</scri", kLime}}},
    {"empty_end_text", {"<;;Navy"}, {{"<", "", clNavy}}},
    {"colour_text_keeps_later_semicolons", {"a;b;Navy;x"}, {{"a", "b", clWhite}}},
    {"line_without_semicolon_leaves_entry_empty",
     {"<>", "{;}"},
     {{"", "", 0}, {"{", "}", clMaroon}}},
    {"line_starting_with_semicolon_leaves_entry_empty",
     {";>;Navy", "{;}"},
     {{"", "", 0}, {"{", "}", clMaroon}}},
    {"empty_line_leaves_entry_empty",
     {"<;>", "", "{;}"},
     {{"<", ">", clMaroon}, {"", "", 0}, {"{", "}", clMaroon}}},
};

class BegEndTableTest : public testing::TestWithParam<TableCase>
{
};

TEST_P(BegEndTableTest, CompilesLinesIntoEntries)
{
    TColorRule rule;
    // The default colour is set before the setter, which compiles at once and needs it for lines
    // without a colour.
    rule.DefKeyColor = clMaroon;
    rule.setKeyBegEndLst(toLines(GetParam().lines));
    expectTable(rule, GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(All, BegEndTableTest, testing::ValuesIn(kBegEndCases),
                         [](const auto &info) { return testName(info.param.name); });

// Each line is begin;colour with no end text. A line starting with ;; takes ; as the begin and
// reads the colour after the second semicolon. A single leading ; followed by other text, a lone
// ;, or a line with no semicolon makes the whole line the begin. The begin is cut to six
// characters, and the colour runs to the end of the line.
const TableCase kLineEndCases[] = {
    {"begin_and_colour", {"//;Gray"}, {{"//", "", kGray}}},
    {"double_semicolon_begins_with_semicolon", {";;Navy"}, {{";", "", clNavy}}},
    {"double_semicolon_without_colour", {";;"}, {{";", "", clMaroon}}},
    {"single_leading_semicolon_is_all_begin", {";x"}, {{";x", "", clMaroon}}},
    {"lone_semicolon", {";"}, {{";", "", clMaroon}}},
    {"no_semicolon_is_all_begin", {"REM"}, {{"REM", "", clMaroon}}},
    {"begin_cut_to_six", {"comment;Navy"}, {{"commen", "", clNavy}}},
    {"blank_colour_takes_default", {"#; "}, {{"#", "", clMaroon}}},
    {"colour_text_keeps_later_semicolons", {"--;b;c"}, {{"--", "", clWhite}}},
    {"empty_line_leaves_entry_empty",
     {"//", "", "#"},
     {{"//", "", clMaroon}, {"", "", 0}, {"#", "", clMaroon}}},
};

class LineEndTableTest : public testing::TestWithParam<TableCase>
{
};

TEST_P(LineEndTableTest, CompilesLinesIntoEntries)
{
    TColorRule rule;
    rule.DefKeyColor = clMaroon;
    rule.setKeyLineEndLst(toLines(GetParam().lines));
    expectTable(rule, GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(All, LineEndTableTest, testing::ValuesIn(kLineEndCases),
                         [](const auto &info) { return testName(info.param.name); });

// Forty-five lines b00;e00 to b44;e44 are given, but only the first forty fill entries, so entry
// 39 holds b39.
TEST(DelimiterTable, LinesAfterTheFortiethAreIgnored)
{
    QStringList lines;
    for (int i = 0; i < 45; ++i)
        lines.append(QStringLiteral("b%1;e%1").arg(i, 2, 10, QLatin1Char('0')));
    TColorRule rule;
    rule.setKeyBegEndLst(lines);
    EXPECT_EQ(rule.DelimiterTable()[39].BeginText, QStringLiteral("b39"));

    // b44 sits at 0 but was never entered. b39 at 8 closes with e39 at 12..14, giving the single
    // span 8..14.
    const QString text = QStringLiteral("b44 e44 b39 e39");
    std::vector<TKeyDescr> out;
    // The input is the text, base 0, no handler and an empty item array.
    rule.Scan({text, 0, nullptr, {}}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].StartPos, 8);
    EXPECT_EQ(out[0].EndPos, 14);
}

// Both delimiter lists fill the one table; Compile settles it by the rule's kind, whatever
// setter ran last.
TEST(DelimiterTable, CompileTakesTheListOfTheRulesKind)
{
    // The setters fill the table at once, so the second one overwrites the first regardless of the
    // kind.
    TColorRule rule;
    rule.KeyDrawingType = TKeyDrawingType::dtBeginLineEnd;
    rule.setKeyLineEndLst({QStringLiteral("//")});
    rule.setKeyBegEndLst({QStringLiteral("<;>")});
    ASSERT_EQ(rule.DelimiterTable()[0].BeginText, QStringLiteral("<"));
    // Compile rebuilds the table from the list that matches KeyDrawingType, bringing back the
    // line-end list.
    rule.Compile();
    EXPECT_EQ(rule.DelimiterTable()[0].BeginText, QStringLiteral("//"));

    // Switching the kind and compiling again brings back the begin/end list.
    rule.KeyDrawingType = TKeyDrawingType::dtBeginEnd;
    rule.Compile();
    EXPECT_EQ(rule.DelimiterTable()[0].BeginText, QStringLiteral("<"));
    EXPECT_EQ(rule.DelimiterTable()[0].EndText, QStringLiteral(">"));
}

// --- Keywords -----------------------------------------------------------------------------

struct KeywordCase
{
    // Names the case in the test output.
    const char *name;
    // Keyword lines, each word;colour or a bare word.
    std::vector<const char *> lines;
    // Whether words keep their case in the pattern and in matching.
    bool keyCase;
    // Colour for words without a colour field.
    TColor defKeyColor;
    // Expected compiled pattern.
    const char16_t *pattern;
    // Expected colour list; a word's number in the pattern is its 1-based index here.
    std::vector<TColor> colors;
};

// The pattern is a star, then for each word: the word, *+, the colour number as a character, and
// *. function in maroon gives *FUNCTION*+\1*. Words are upper-cased unless KeyCase, and only ASCII
// letters fold, so żaba gives żABA. Equal colours share one number, so Navy and #000080 both get
// \1. Blank lines and blank words are skipped, and a skipped word's colour takes no number. Words
// are not trimmed, the first semicolon splits word from colour, and words over 31 characters or
// containing * are skipped.
const KeywordCase kKeywordCases[] = {
    {"words_upper_cased_in_list_order",
     {"function", "=", "var"},
     false,
     clMaroon,
     u"*FUNCTION*+\1*=*+\1*VAR*+\1*",
     {clMaroon}},
    {"keycase_keeps_case", {"Foo;Navy", "bar"}, true, clRed, u"*Foo*+\1*bar*+\2*", {clNavy, clRed}},
    {"equal_colours_share_a_number",
     {"a;Navy", "b;Red", "c;#000080", "d"},
     false,
     clRed,
     u"*A*+\1*B*+\2*C*+\1*D*+\2*",
     {clNavy, clRed}},
    {"blank_lines_skipped", {"", "  ", "x"}, false, clMaroon, u"*X*+\1*", {clMaroon}},
    {"blank_word_skipped_without_its_colour",
     {" ;Navy", ";Lime", "x"},
     false,
     clMaroon,
     u"*X*+\1*",
     {clMaroon}},
    {"word_not_trimmed", {" if ;Navy"}, false, clMaroon, u"* IF *+\1*", {clNavy}},
    {"first_semicolon_splits", {"a;b;Navy"}, false, clMaroon, u"*A*+\1*", {clWhite}},
    {"blank_colour_takes_default", {"x;  "}, false, clMaroon, u"*X*+\1*", {clMaroon}},
    {"only_ascii_letters_upper_cased", {"żaba"}, false, clMaroon, u"*żABA*+\1*", {clMaroon}},
    {"word_longer_than_31_skipped",
     {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;Navy", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
     false,
     clMaroon,
     u"*BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB*+\1*",
     {clMaroon}},
    {"word_with_star_skipped", {"a*b;Navy", "c"}, false, clMaroon, u"*C*+\1*", {clMaroon}},
    {"no_words", {}, false, clMaroon, u"*", {}},
};

class KeywordCompileTest : public testing::TestWithParam<KeywordCase>
{
};

TEST_P(KeywordCompileTest, BuildsPatternAndColours)
{
    const KeywordCase &row = GetParam();
    TColorRule rule;
    rule.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    rule.KeyCase = row.keyCase;
    rule.DefKeyColor = row.defKeyColor;
    rule.setKeywords(toLines(row.lines));
    // The setter compiles at once with the fields set above.
    EXPECT_EQ(rule.KeyPattern(), QString::fromUtf16(row.pattern));
    EXPECT_EQ(rule.KeyColors(), QList<TColor>(row.colors.begin(), row.colors.end()));
}

INSTANTIATE_TEST_SUITE_P(All, KeywordCompileTest, testing::ValuesIn(kKeywordCases),
                         [](const auto &info) { return testName(info.param.name); });

// 41 keywords of 41 distinct colours fill the colour table; the 42nd colour has no number.
class KeywordColourLimit : public testing::Test
{
protected:
    // Words w1..w41 in colours 1..41 (none of them DefKeyColor), then "extra" in a 42nd.
    static QStringList fullTable(bool firstInDefault)
    {
        // Colours #000001 to #000029 in the loop are all distinct; w1 may take DefKeyColor
        // instead.
        QStringList lines;
        for (int i = 1; i <= MaxKeyColors; ++i) {
            if (i == 1 && firstInDefault)
                lines.append(QStringLiteral("w1"));
            else
                lines.append(QStringLiteral("w%1;#0000%2").arg(i).arg(i, 2, 16, QLatin1Char('0')));
        }
        // A colour past the limit, so it cannot get a number of its own.
        lines.append(QStringLiteral("extra;#ABCDEF"));
        return lines;
    }

    // The pattern ends with the last word's number followed by *, so the number sits second from
    // the end.
    static QChar lastNumber(const TColorRule &rule)
    {
        const QString &pattern = rule.KeyPattern();
        return pattern.at(pattern.size() - 2);
    }

    // Returns -1 unless exactly one span is found, so a miss and a double match both fail the
    // comparison.
    static TColor scannedColor(const TColorRule &rule)
    {
        const QString text = QStringLiteral("extra");
        std::vector<TKeyDescr> out;
        rule.Scan({text, 0, nullptr, {}}, out);
        return out.size() == 1 ? out[0].Color : -1;
    }
};

// DefKeyColor already holds number 1, so the colour past the limit reuses that number and extra
// scans in maroon.
TEST_F(KeywordColourLimit, TakesDefaultColoursNumberWhenInTable)
{
    TColorRule rule;
    rule.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    rule.DefKeyColor = clMaroon;
    rule.setKeywords(fullTable(true));
    ASSERT_EQ(rule.KeyColors().size(), MaxKeyColors);
    EXPECT_EQ(lastNumber(rule), QChar(1));
    EXPECT_EQ(scannedColor(rule), clMaroon);
}

// DefKeyColor has no number here, so the colour past the limit takes the last number, 41, and
// scans in that colour.
TEST_F(KeywordColourLimit, TakesTheLastNumberOtherwise)
{
    TColorRule rule;
    rule.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    rule.DefKeyColor = clMaroon;
    rule.setKeywords(fullTable(false));
    ASSERT_EQ(rule.KeyColors().size(), MaxKeyColors);
    // The reversed value of #ABCDEF must not have been added.
    EXPECT_FALSE(rule.KeyColors().contains(0xEFCDAB));
    EXPECT_EQ(lastNumber(rule), QChar(41));
    EXPECT_EQ(scannedColor(rule), rule.KeyColors().last());
}

// --- Compile and compile-if-needed --------------------------------------------------------

struct ContentCase
{
    // Names the case in the test output.
    const char *name;
    // Drawing kind set before any list.
    TKeyDrawingType kind;
    // Whether a keyword list is set.
    bool keywords;
    // Whether a begin/end list is set.
    bool begEnd;
    // Whether a line-end list is set.
    bool lineEnd;
    // Expected return of Compile.
    bool hasContent;
};

// Compile reports content only for the list its kind reads: keywords for dtKeyShow and the
// line-end list for dtBeginLineEnd. A begin/end list counts for every kind, dtKeyShow included. An
// event rule counts neither keywords nor line ends.
const ContentCase kContentCases[] = {
    {"empty_begin_end", TKeyDrawingType::dtBeginEnd, false, false, false, false},
    {"begin_end_list", TKeyDrawingType::dtBeginEnd, false, true, false, true},
    {"begin_end_ignores_keywords", TKeyDrawingType::dtBeginEnd, true, false, true, false},
    {"keywords_of_key_show", TKeyDrawingType::dtKeyShow, true, false, false, true},
    {"key_show_ignores_line_end_list", TKeyDrawingType::dtKeyShow, false, false, true, false},
    {"line_end_list", TKeyDrawingType::dtBeginLineEnd, false, false, true, true},
    {"begin_end_list_counts_for_any_kind", TKeyDrawingType::dtKeyShow, false, true, false, true},
    {"empty_event_draw", TKeyDrawingType::dtEventDraw, true, false, true, false},
};

class CompileContentTest : public testing::TestWithParam<ContentCase>
{
};

TEST_P(CompileContentTest, ReportsContent)
{
    const ContentCase &row = GetParam();
    TColorRule rule;
    rule.KeyDrawingType = row.kind;
    if (row.keywords)
        rule.setKeywords({QStringLiteral("if")});
    if (row.begEnd)
        rule.setKeyBegEndLst({QStringLiteral("<;>")});
    if (row.lineEnd)
        rule.setKeyLineEndLst({QStringLiteral("//")});
    // The lists are set before this call but are compiled again here under the final kind.
    EXPECT_EQ(rule.Compile(), row.hasContent);
}

INSTANTIATE_TEST_SUITE_P(All, CompileContentTest, testing::ValuesIn(kContentCases),
                         [](const auto &info) { return testName(info.param.name); });

// NeedsCompile stays true while no rule has content, so each later pass tries again. It clears
// only once rule 1 gets a keyword.
TEST(DrawRules, CompileStaysNeededWhileNoRuleHasContent)
{
    TDrawRules rules;
    EXPECT_TRUE(rules.NeedsCompile);
    rules.CompileIfNeeded();
    EXPECT_TRUE(rules.NeedsCompile);

    rules.add();
    rules.add().KeyDrawingType = TKeyDrawingType::dtKeyShow;
    rules.CompileIfNeeded();
    EXPECT_TRUE(rules.NeedsCompile);

    rules[1].setKeywords({QStringLiteral("if")});
    rules.CompileIfNeeded();
    EXPECT_FALSE(rules.NeedsCompile);
}

// A form sets Keywords before KeyCase; the compile before the first pass uses the final KeyCase.
TEST(DrawRules, CompileIfNeededUsesSettingsMadeAfterTheList)
{
    TDrawRules rules;
    TColorRule &rule = rules.add();
    rule.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    // The setter compiles now, with KeyCase still false, so the pattern is upper-cased.
    rule.setKeywords({QStringLiteral("Foo")});
    rule.KeyCase = true;
    EXPECT_EQ(rule.KeyPattern(), QString::fromUtf16(u"*FOO*+\1*"));

    // The first compile-if-needed compiles again, this time with KeyCase true.
    rules.CompileIfNeeded();
    EXPECT_EQ(rules[0].KeyPattern(), QString::fromUtf16(u"*Foo*+\1*"));
    EXPECT_FALSE(rules.NeedsCompile);

    // Once compiled, a later pass does not compile again.
    rules[0].KeyCase = false;
    rules.CompileIfNeeded();
    EXPECT_EQ(rules[0].KeyPattern(), QString::fromUtf16(u"*Foo*+\1*"));
}

// Assign drops the target's three rules and puts in one copy of the source rule, with every
// setting, every list and the compiled pattern.
TEST(DrawRules, AssignReplacesItemsByIndependentCopies)
{
    TDrawRules source;
    TColorRule &line = source.add();
    line.KeyDrawingType = TKeyDrawingType::dtBeginLineEnd;
    line.ZOrder = 12;
    line.KeyMaxHeight = 3;
    line.KeyCase = true;
    line.Enabled = false;
    line.PartWord = true;
    line.DefKeyColor = kGray;
    line.setKeyLineEndLst({QStringLiteral("//")});
    line.setKeywords({QStringLiteral("Var;Navy")});
    line.setKeyBegEndLst({QStringLiteral("{;}")});
    // The source is compiled, yet the copy still needs its own compile.
    source.CompileIfNeeded();

    TDrawRules target;
    target.add();
    target.add();
    target.add();
    target.CompileIfNeeded();
    target.Assign(source);

    ASSERT_EQ(target.count(), 1);
    const TColorRule &copy = target[0];
    EXPECT_EQ(copy.KeyDrawingType, TKeyDrawingType::dtBeginLineEnd);
    EXPECT_EQ(copy.ZOrder, 12);
    EXPECT_EQ(copy.KeyMaxHeight, 3);
    EXPECT_TRUE(copy.KeyCase);
    EXPECT_FALSE(copy.Enabled);
    EXPECT_TRUE(copy.PartWord);
    EXPECT_EQ(copy.DefKeyColor, kGray);
    EXPECT_EQ(copy.Keywords(), QStringList{QStringLiteral("Var;Navy")});
    EXPECT_EQ(copy.KeyLineEndLst(), QStringList{QStringLiteral("//")});
    EXPECT_EQ(copy.KeyBegEndLst(), QStringList{QStringLiteral("{;}")});
    EXPECT_EQ(copy.KeyPattern(), QString::fromUtf16(u"*Var*+\1*"));

    // The copy compiles like its source before its first pass.
    EXPECT_TRUE(target.NeedsCompile);
    target.CompileIfNeeded();
    // Compiling the copy fills its table from the line-end list, because its kind is
    // dtBeginLineEnd.
    EXPECT_EQ(target[0].DelimiterTable()[0].BeginText, QStringLiteral("//"));

    // Changes to the source after Assign do not reach the copy.
    source[0].setKeyLineEndLst({QStringLiteral("#")});
    source[0].ZOrder = 1;
    EXPECT_EQ(target[0].KeyLineEndLst(), QStringList{QStringLiteral("//")});
    EXPECT_EQ(target[0].ZOrder, 12);
}

// --- Scanning -----------------------------------------------------------------------------

struct Span
{
    // Inclusive start in memo positions.
    qint32 start;
    // Inclusive end in memo positions.
    qint32 end;
    // Expected span colour.
    TColor color;
};

struct ScanCase
{
    // Names the case in the test output.
    const char *name;
    // Drawing kind; it also picks which setter gets the lines.
    TKeyDrawingType kind;
    std::vector<const char *> lines;
    // Text scanned at base kBase.
    const char16_t *text;
    std::vector<Span> spans; // positions in the memo text, which starts the range at kBase
    // Set only by rows that need case-sensitive matching.
    bool keyCase = false;
    // Set only by rows that drop the word-boundary check.
    bool partWord = false;
};

// Every expected position is the text index plus 100.
constexpr qint32 kBase = 100;
// Copied into the order of every appended span.
constexpr quint8 kZOrder = 7;
// In this order, keyword spans come out word by word, not in text order.
const std::vector<const char *> kScriptWords = {"function", "=", "var", "if", "else", "new"};
// A keyword matches only as a whole word. new5 matches, but newer, renew and @new do not. _ and é
// separate words, as do line breaks. = matches between spaces and twice in ==, but not between
// letters. Without KeyCase case is ignored (NeW matches); with it only the written form matches. A
// non-ASCII first letter matches only in its own case, so Żółw does not match żółw.
constexpr auto kKeys = TKeyDrawingType::dtKeyShow;
// A block runs from its begin text to the end of the first end text found past the begin's start,
// across lines, and blocks do not nest: {a{b}c} gives 100..104. The earliest begin wins, and at
// the same position the earlier entry. The search resumes one past the start of the end text, so
// <!----> then ->x gives 100..106 and 105..107. A begin with no end stops the rule, and an empty
// entry ends the table. Matching is case-sensitive, and an empty end text never closes.
constexpr auto kBlocks = TKeyDrawingType::dtBeginEnd;
// A span runs from the begin text to the character before CR LF or to the text end; a lone CR does
// not end a line. Only one span is made per line, so a later begin on the line is inside it. Among
// entries the earliest begin on the line wins: in x # y // z the # starts a span from 102 to 109.
constexpr auto kLines = TKeyDrawingType::dtBeginLineEnd;

// The keyword rows also show that spans are appended word by word in list order, not text order:
// in else if new, if comes first. PartWord drops the boundary check, so every & in a&b&&c& is
// coloured. After a match the search resumes behind it, so aa in aaaaa gives 100..101 and
// 102..103, without overlap.
const ScanCase kScanCases[] = {
    // Keywords (the editor's script words: KeyCase False, maroon).
    {"keyword_before_space", kKeys, kScriptWords, u"new x", {{100, 102, clMaroon}}},
    {"keyword_before_digit", kKeys, kScriptWords, u"new5", {{100, 102, clMaroon}}},
    {"keyword_inside_longer_word", kKeys, kScriptWords, u"newer", {}},
    {"keyword_after_at_sign", kKeys, kScriptWords, u"@new", {}},
    {"keyword_after_letter", kKeys, kScriptWords, u"renew", {}},
    {"keyword_ends_text", kKeys, kScriptWords, u"x var", {{102, 104, clMaroon}}},
    {"equals_between_spaces", kKeys, kScriptWords, u"a = b", {{102, 102, clMaroon}}},
    {"equals_between_letters", kKeys, kScriptWords, u"a=b", {}},
    {"double_equals", kKeys, kScriptWords, u"a == b", {{102, 102, clMaroon}, {103, 103, clMaroon}}},
    {"case_ignored", kKeys, kScriptWords, u"NeW x", {{100, 102, clMaroon}}},
    {"underscore_and_non_ascii_separate",
     kKeys,
     kScriptWords,
     u"_if\u00e9",
     {{101, 102, clMaroon}}},
    {"line_breaks_separate",
     kKeys,
     kScriptWords,
     u"new\r\nnew",
     {{100, 102, clMaroon}, {105, 107, clMaroon}}},
    {"words_searched_one_after_another",
     kKeys,
     kScriptWords,
     u"else if new",
     {{105, 106, clMaroon}, {100, 103, clMaroon}, {108, 110, clMaroon}}},
    {"keycase_matches_as_written", kKeys, {"Var;Navy"}, u"var Var VAR", {{104, 106, clNavy}}, true},
    {"part_word_colours_every_ampersand",
     kKeys,
     {"&;Lime"},
     u"a&b&&c&",
     {{101, 101, kLime}, {103, 103, kLime}, {104, 104, kLime}, {106, 106, kLime}},
     false,
     true},
    {"words_sharing_a_first_letter",
     kKeys,
     {"else", "elif;Navy", "e"},
     u"elif else E",
     {{105, 108, clMaroon}, {100, 103, clNavy}, {110, 110, clMaroon}}},
    {"one_first_character_then_folded_letters",
     kKeys,
     {"&nbsp;Lime", "&amp;Lime"},
     u"&NBSP; &nbsp &Amp;&nbs",
     {{100, 104, kLime}, {107, 111, kLime}, {113, 116, kLime}}},
    {"first_letter_in_both_cases",
     kKeys,
     {"if"},
     u"If iF",
     {{100, 101, clMaroon}, {103, 104, clMaroon}}},
    {"non_ascii_first_letter",
     kKeys,
     {"\u017c\u00f3\u0142w;Lime"},
     u"\u017c\u00f3\u0142w \u017b\u00f3\u0142w \u017c\u00f3\u0142wie a\u017c\u00f3\u0142w",
     {{100, 103, kLime}}},
    {"one_character_word_ends_text", kKeys, kScriptWords, u"a =", {{102, 102, clMaroon}}},
    {"letters_a_and_z_folded",
     kKeys,
     {"zone", "ab"},
     u"ZONE zone Zone aB Ab",
     {{100, 103, clMaroon},
      {105, 108, clMaroon},
      {110, 113, clMaroon},
      {115, 116, clMaroon},
      {118, 119, clMaroon}}},
    {"search_resumes_behind_occurrence",
     kKeys,
     {"aa"},
     u"aaaaa",
     {{100, 101, clMaroon}, {102, 103, clMaroon}},
     false,
     true},

    // Blocks.
    {"tags_on_one_line",
     kBlocks,
     {"<;>;Navy"},
     u"a <b> c <d>",
     {{102, 104, clNavy}, {108, 110, clNavy}}},
    {"block_over_lines", kBlocks, {"<!--;-->;Gray"}, u"x<!--a\r\nb-->y", {{101, 111, kGray}}},
    {"blocks_do_not_nest", kBlocks, {"{;}"}, u"{a{b}c}", {{100, 104, clMaroon}}},
    {"earliest_begin_wins",
     kBlocks,
     {"<;>;Navy", "\";\";Red"},
     u"\"x\" <y>",
     {{100, 102, clRed}, {104, 106, clNavy}}},
    {"earlier_entry_wins_a_tie",
     kBlocks,
     {"<;>;Navy", "<!--;-->;Gray"},
     u"<!-- a > b -->",
     {{100, 107, clNavy}}},
    {"end_searched_after_begin_start", kBlocks, {"\";\";Red"}, u"\"\"x\"", {{100, 101, clRed}}},
    {"resumes_one_after_end_start",
     kBlocks,
     {"<!--;-->;Gray", "->;x;Red"},
     u"<!---->x",
     {{100, 106, kGray}, {105, 107, clRed}}},
    {"unterminated_begin_stops_rule",
     kBlocks,
     {"<;>;Navy", "{;};Red"},
     u"<a> {b} <c> {d <e>",
     {{100, 102, clNavy}, {104, 106, clRed}, {108, 110, clNavy}}},
    {"empty_entry_ends_table",
     kBlocks,
     {"<;>;Navy", "bad", "{;};Red"},
     u"{a} <b>",
     {{104, 106, clNavy}}},
    {"begin_cut_to_six_matches_longer",
     kBlocks,
     {"<script;>;Lime"},
     u"<scripted>",
     {{100, 109, kLime}}},
    {"delimiters_case_sensitive", kBlocks, {"<B;>"}, u"<b>", {}},
    {"empty_end_text_never_closes", kBlocks, {"<;;Navy"}, u"<a>", {}},
    {"empty_text", kBlocks, {"<;>"}, u"", {}},
    {"longer_entry_first_wins_a_tie",
     kBlocks,
     {"<!--;-->;Gray", "<;>;Navy"},
     u"<!-- a > b -->",
     {{100, 113, kGray}}},
    {"entries_sharing_a_prefix",
     kBlocks,
     {"<TABLE;>;Navy", "<TD;>;Red", "<T;>;Lime"},
     u"<TR><TD><TABLE><TAB>",
     {{100, 103, kLime}, {104, 107, clRed}, {108, 114, clNavy}, {115, 119, kLime}}},
    {"begin_cut_by_text_end", kBlocks, {"<TD;>"}, u"<T", {}},
    {"end_right_after_begin_ends_text", kBlocks, {"<;>"}, u"a<>", {{101, 102, clMaroon}}},
    {"end_text_ends_text", kBlocks, {"<!--;-->"}, u"<!---->", {{100, 106, clMaroon}}},

    // Line ends.
    {"to_line_end_and_text_end",
     kLines,
     {"//;Gray"},
     u"a // c\r\nd // e",
     {{102, 105, kGray}, {110, 113, kGray}}},
    {"begin_right_before_line_break", kLines, {"//"}, u"a//\r\nb", {{101, 102, clMaroon}}},
    {"lone_cr_is_no_line_break", kLines, {"//"}, u"a//b\rc", {{101, 105, clMaroon}}},
    {"one_span_per_line",
     kLines,
     {"#"},
     u"#a#b\r\n#c",
     {{100, 103, clMaroon}, {106, 107, clMaroon}}},
    {"earliest_begin_of_entries",
     kLines,
     {"//;Gray", "#;Red"},
     u"x # y // z\r\n// w",
     {{102, 109, clRed}, {112, 115, kGray}}},
    {"begin_ends_text", kLines, {"//"}, u"a\r\nb//", {{104, 105, clMaroon}}},
    {"one_character_begin_ends_text", kLines, {"#"}, u"a#", {{101, 101, clMaroon}}},
    {"semicolon_begin", kLines, {";;Navy"}, u"a;b\r\n;", {{101, 102, clNavy}, {105, 105, clNavy}}},
};

class ScanTest : public testing::TestWithParam<ScanCase>
{
};

// Scans row's text with row's rule; with an index of the rule's begin texts when indexed.
void checkScan(const ScanCase &row, bool indexed)
{
    // A fresh rule for each row, so no compiled state carries over from another row.
    TColorRule rule;
    rule.KeyDrawingType = row.kind;
    rule.ZOrder = kZOrder;
    rule.DefKeyColor = clMaroon;
    rule.KeyCase = row.keyCase;
    rule.PartWord = row.partWord;
    const QStringList lines = toLines(row.lines);
    // Only the list for the row's kind is set, so Compile's choice of list cannot hide a wrong
    // kind.
    if (row.kind == kKeys)
        rule.setKeywords(lines);
    else if (row.kind == kBlocks)
        rule.setKeyBegEndLst(lines);
    else
        rule.setKeyLineEndLst(lines);
    // Compiled with every field set, as the pass does before scanning.
    rule.Compile();

    std::vector<TKeyDescr> expected;
    for (const Span &span : row.spans)
        expected.push_back({span.start, span.end, span.color, kZOrder, row.kind == kKeys});

    // Earlier descriptors in the list stay; the rule appends behind them.
    const TKeyDescr earlier{1, 2, clBlack, 3, false};
    std::vector<TKeyDescr> out{earlier};
    const QString text = QString::fromUtf16(row.text);
    BeginTextIndex index;
    std::vector<QStringView> beginTexts;
    // The index is built from the compiled table's non-empty begin texts, as the pass would hand
    // it.
    for (const TDelimiter &entry : rule.DelimiterTable()) {
        if (!entry.BeginText.isEmpty())
            beginTexts.push_back(entry.BeginText);
    }
    index.setBeginTexts(beginTexts);
    index.build(text);
    // The fields are text, base, handler, item array and index; the index goes in only for the
    // indexed run.
    rule.Scan({text, kBase, nullptr, {}, indexed ? &index : nullptr}, out);
    ASSERT_FALSE(out.empty());
    // The earlier descriptor at the front must be kept unchanged.
    EXPECT_EQ(out.front(), earlier);
    EXPECT_EQ(std::vector<TKeyDescr>(out.begin() + 1, out.end()), expected);
}

TEST_P(ScanTest, AppendsSpans)
{
    checkScan(GetParam(), false);
}

TEST_P(ScanTest, AppendsTheSameSpansWithAnIndex)
{
    checkScan(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(All, ScanTest, testing::ValuesIn(kScanCases),
                         [](const auto &info) { return testName(info.param.name); });

// The upper-case copy is reused: a shorter text after a longer one sees only its own characters.
TEST(ScanKeywords, ShorterTextAfterLongerOne)
{
    TColorRule rule;
    rule.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    rule.setKeywords({QStringLiteral("if")});
    std::vector<TKeyDescr> out;
    // The first scan finds if at 9..10.
    const QString longer = QStringLiteral("xxxxxxxx if");
    rule.Scan({longer, 0, nullptr, {}}, out);
    ASSERT_EQ(out.size(), 1u);
    out.clear();
    // A shorter text follows. Cells past its end from the previous upper-case copy must not
    // complete IF.
    const QString shorter = QStringLiteral("xxxxxxxx i");
    rule.Scan({shorter, 0, nullptr, {}}, out);
    EXPECT_TRUE(out.empty());
}

// --- The begin-text index -----------------------------------------------------------------

struct IndexCase
{
    // Names the case in the test output.
    const char *name;
    // Begin texts given to setBeginTexts, duplicates allowed.
    std::vector<const char16_t *> beginTexts;
    // Text the index is built over.
    const char16_t *text;
    // Begin text looked up after the build.
    const char16_t *query;
    std::optional<std::vector<qint32>> occurrences; // nullopt: not a begin text of the index
};

// Each begin text lists every start position in ascending order, overlapping ones included: aa in
// aaaa gives 0, 1, 2. An occurrence cut by the text end is not listed. A text that is a prefix of
// another is listed on its own: <T at 0, 7 and 11. Duplicate begin texts share one list. Matching
// is exact and case-sensitive. A query that is not a begin text gives a null pointer, while a
// begin text with no occurrence gives an empty list.
const IndexCase kIndexCases[] = {
    {"single_character", {u"<"}, u"a<b<", u"<", std::vector<qint32>{1, 3}},
    {"prefix_of_another_text", {u"<TABLE", u"<T"}, u"<TABLE <TD <TAB", u"<T", {{0, 7, 11}}},
    {"text_with_a_prefix_listed", {u"<T", u"<TABLE"}, u"<TABLE <TD <TAB", u"<TABLE", {{0}}},
    {"overlapping_occurrences_all_listed", {u"aa"}, u"aaaa", u"aa", {{0, 1, 2}}},
    {"cut_by_the_text_end", {u"<TD"}, u"x<T", u"<TD", std::vector<qint32>{}},
    {"ending_the_text", {u"//"}, u"a//", u"//", {{1}}},
    {"duplicates_share_a_list", {u"<", u"{", u"<"}, u"<{<", u"<", {{0, 2}}},
    {"non_ascii", {u"\u017c", u"\u017ca"}, u"\u017ca\u017c", u"\u017c", {{0, 2}}},
    {"case_sensitive", {u"<B"}, u"<b<B", u"<B", {{2}}},
    {"empty_text", {u"<"}, u"", u"<", std::vector<qint32>{}},
    {"not_a_begin_text", {u"<"}, u"<>", u">", std::nullopt},
    {"longer_than_a_begin_text", {u"<"}, u"<TABLES", u"<TABLES", std::nullopt},
};

class IndexTest : public testing::TestWithParam<IndexCase>
{
};

TEST_P(IndexTest, ListsEveryOccurrence)
{
    const IndexCase &row = GetParam();
    std::vector<QStringView> beginTexts;
    for (const char16_t *text : row.beginTexts)
        beginTexts.emplace_back(text);
    BeginTextIndex index;
    index.setBeginTexts(beginTexts);
    const QString text = QString::fromUtf16(row.text);
    index.build(text);
    // text() refers to the built text's own characters, as the pointer comparison checks.
    EXPECT_EQ(index.text().data(), text.data());
    const std::vector<qint32> *found = index.occurrences(QStringView(row.query));
    // Null tells not-a-begin-text apart from an empty list.
    ASSERT_EQ(found != nullptr, row.occurrences.has_value());
    if (found) {
        EXPECT_EQ(*found, *row.occurrences);
    }
}

INSTANTIATE_TEST_SUITE_P(All, IndexTest, testing::ValuesIn(kIndexCases),
                         [](const auto &info) { return testName(info.param.name); });

// The lists are reused: a shorter text after a longer one, and new texts after old ones, show
// only their own occurrences.
TEST(BeginTextIndexReuse, ListsFollowTheLastTextAndTexts)
{
    // One index goes through several builds to show that nothing from an earlier build leaks into
    // a later one.
    BeginTextIndex index;
    const std::vector<QStringView> tags = {u"<", u"</"};
    index.setBeginTexts(tags);
    const QString longer = QStringLiteral("<a></a><b>");
    index.build(longer);
    ASSERT_NE(index.occurrences(u"</"), nullptr);
    // The </ at 3 is also a < occurrence, so < lists 0, 3 and 7.
    EXPECT_EQ(*index.occurrences(u"<"), (std::vector<qint32>{0, 3, 7}));

    index.setBeginTexts(tags);
    const QString shorter = QStringLiteral("x</a>");
    // Built over x</a>, the lists hold only position 1; 3 and 7 from the longer text are gone.
    index.build(shorter);
    EXPECT_EQ(*index.occurrences(u"<"), (std::vector<qint32>{1}));
    EXPECT_EQ(*index.occurrences(u"</"), (std::vector<qint32>{1}));

    const std::vector<QStringView> braces = {u"{", u"}"};
    // After the begin texts change, the old ones are no longer keys, and new ones without
    // occurrences give empty lists.
    index.setBeginTexts(braces);
    index.build(shorter);
    EXPECT_EQ(index.occurrences(u"<"), nullptr);
    EXPECT_EQ(*index.occurrences(u"{"), std::vector<qint32>{});

    // clear removes the begin texts too, so every lookup gives null.
    index.clear();
    EXPECT_EQ(index.occurrences(u"{"), nullptr);
}

// A rule given an index of another text (here a shorter view of the same characters) searches
// the text itself: the index would miss the block cut off from it.
TEST(BeginTextIndexReuse, IndexOfAnotherTextIgnored)
{
    TColorRule rule;
    rule.setKeyBegEndLst({QStringLiteral("<;>;Navy")});
    const QString text = QStringLiteral("<a> <b>");
    const std::vector<QStringView> beginTexts = {u"<"};
    BeginTextIndex index;
    index.setBeginTexts(beginTexts);
    // The index covers only the first three characters, which do not include <b> at 4.
    index.build(QStringView(text).first(3));
    std::vector<TKeyDescr> out;
    rule.Scan({text, 0, nullptr, {}, &index}, out);
    // Both blocks are found, so the rule searched the full text instead of trusting the index.
    EXPECT_EQ(out, (std::vector<TKeyDescr>{{0, 2, clNavy, 0, false}, {4, 6, clNavy, 0, false}}));
}

// --- Event rules --------------------------------------------------------------------------

class EventScan : public testing::Test
{
protected:
    // Every test in this fixture scans one event rule at base 40.
    void SetUp() override
    {
        rule.KeyDrawingType = TKeyDrawingType::dtEventDraw;
        // Handler spans with order 0 come out at this order.
        rule.ZOrder = 9;
        // Array items are filled with non-zero values so a test can show Scan clears them before
        // calling the handler.
        array.assign(3, TKeyDescr{55, 66, kLime, 77, true});
    }

    // Hands Scan only the first arraySize items of the fixture's array.
    std::vector<TKeyDescr> scan(const TDrawEvent *handler, size_t arraySize)
    {
        std::vector<TKeyDescr> out;
        rule.Scan({text, 40, handler, std::span<TKeyDescr>(array.data(), arraySize)}, out);
        return out;
    }

    TColorRule rule;
    std::vector<TKeyDescr> array;
    // A text with a line break, to show the handler gets the whole range and not one line.
    const QString text = QStringLiteral("ab\r\ncd");
};

TEST_F(EventScan, HandlerSpansShiftedByTheScanStart)
{
    int calls = 0;
    const TDrawEvent handler = [&](const TColorRule &sender, QStringView fromPos,
                                   std::span<TKeyDescr> items, int &itemsCount) {
        ++calls;
        // The handler receives the rule being scanned as sender.
        EXPECT_EQ(&sender, &rule);
        EXPECT_EQ(fromPos.data(), text.data());
        EXPECT_EQ(fromPos.size(), text.size());
        EXPECT_EQ(items.size(), 3u);
        // The count starts at zero, so a handler that sets nothing adds nothing.
        EXPECT_EQ(itemsCount, 0);
        for (const TKeyDescr &item : items)
            EXPECT_EQ(item, (TKeyDescr{0, 0, 0, 0, false})); // cleared before the call
        // Item 0 has order 0 and the keyword flag set; it comes out at 40..41 with the rule's
        // order 9 and the flag cleared.
        items[0] = {0, 1, clRed, 0, true};
        // A non-zero order such as 50 is kept, and 4..5 shifts to 44..45.
        items[1] = {4, 5, clNavy, 50, false};
        itemsCount = 2;
    };
    EXPECT_EQ(scan(&handler, 3),
              (std::vector<TKeyDescr>{{40, 41, clRed, 9, false}, {44, 45, clNavy, 50, false}}));
    EXPECT_EQ(calls, 1);
}

struct EventCountCase
{
    // Names the case in the test output.
    const char *name;
    // Whether a handler with a callable is given, or a default-constructed one.
    bool withHandler;
    // Number of array items handed to Scan.
    size_t arraySize;
    // Count the handler reports, which may exceed the array or be negative.
    int itemsCount;
    // Spans Scan is expected to append.
    size_t expectedSpans;
    // Expected handler calls.
    int expectedCalls;
};

// A count above the array is cut to the array size. A negative count appends nothing. An empty
// array, or a handler with no callable, means no call at all.
const EventCountCase kEventCountCases[] = {
    {"count_within_array", true, 3, 2, 2, 1}, {"count_cut_to_array", true, 2, 10, 2, 1},
    {"negative_count", true, 3, -1, 0, 1},    {"no_array_no_call", true, 0, 1, 0, 0},
    {"no_handler", false, 3, 1, 0, 0},
};

class EventCountTest : public EventScan, public testing::WithParamInterface<EventCountCase>
{
};

TEST_P(EventCountTest, AppendsAtMostTheArray)
{
    const EventCountCase &row = GetParam();
    int calls = 0;
    const TDrawEvent handler
        = [&](const TColorRule &, QStringView, std::span<TKeyDescr> items, int &itemsCount) {
              ++calls;
              for (TKeyDescr &item : items)
                  item = {0, 0, clRed, 0, false};
              // Every item is filled, so any count up to the array size gives that many spans.
              itemsCount = row.itemsCount;
          };
    // A default-constructed handler, which Scan does not call.
    const TDrawEvent empty;
    EXPECT_EQ(scan(row.withHandler ? &handler : &empty, row.arraySize).size(), row.expectedSpans);
    EXPECT_EQ(calls, row.expectedCalls);
    // A null handler pointer gives no spans whatever the array size.
    EXPECT_TRUE(scan(nullptr, row.arraySize).empty());
}

INSTANTIATE_TEST_SUITE_P(All, EventCountTest, testing::ValuesIn(kEventCountCases),
                         [](const auto &info) { return testName(info.param.name); });

} // namespace
