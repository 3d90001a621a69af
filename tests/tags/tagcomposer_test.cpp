/*
 * Tests the attribute grid's path from tag text back to tag text: parseTag splits a tag, fillGrid
 * builds rows from the grid.ini definitions and leaves other attributes as unlisted text, and
 * composeTag writes the tag from rows and unlisted text. The cases cover case conversion,
 * definition order, quoting, bool rows, pick lists, unknown types and values edited after the
 * fill.
 */
#include "editor/markupcase.h"
#include "tags/inifile.h"
#include "tags/tagcomposer.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Tags;
using TestSupport::PrintTo;

// All expectations depend on the attribute definitions in this data file.
const QString kGrid = QStringLiteral(TEST_DATA_DIR "/grid.ini");

// What the grid composes from a tag right after taking it up: the tag in normalised form.
QString normalised(const IniFile &ini, const QString &tagText, bool lowerCase,
                   QString *unlistedAfter = nullptr)
{
    const ParsedTag tag = parseTag(tagText);
    GridContent content = fillGrid(ini, tag.name, tag);
    // For "<td ...>" the label is "<TD>"; with the lowering option it comes out as "<td".
    const QString label = u'<' + tag.name.toUpper() + u'>';
    // composeTag may lower the unlisted text in place (see EditedValues), so the caller's copy is
    // taken afterwards.
    const QString composed
        = composeTag(label, content.rows, content.unlisted, lowerCase, &Editor::markupLowerCase);
    if (unlistedAfter)
        *unlistedAfter = content.unlisted;
    return composed;
}

struct ComposeCase
{
    const char *name;
    const char16_t *tag;
    bool lowerCase;
    const char16_t *expected;
};

// In "second_of_a_name_is_unlisted" the first width fills the width row and is quoted, while the
// second stays in the unlisted text as typed, only lowered. In "unlisted_lowered_outside_quotes"
// Data=Ab becomes data=ab, but the quoted "Ab" keeps its case.
constexpr ComposeCase kComposeCases[] = {
    {"upper_case_tag_lowered", u"<TD WIDTH=10 NOWRAP>", true, u"<td width=\"10\" nowrap>"},
    {"kept_upper_without_the_option", u"<td width=10 nowrap>", false, u"<TD WIDTH=\"10\" NOWRAP>"},
    {"definition_order_and_quoting", u"<td bgcolor=red nowrap width=\"5\">", true,
     u"<td width=\"5\" nowrap bgcolor=\"red\">"},
    {"values_keep_their_case", u"<TD BGCOLOR=\"#FFCC00\" WIDTH=50%>", true,
     u"<td width=\"50%\" bgcolor=\"#FFCC00\">"},
    // A bool attribute written with a value (HTML 4.01's full form) stays, written bare.
    {"bool_with_a_value_stays", u"<option value=1 selected=\"selected\">", true,
     u"<option value=\"1\" selected>"},
    {"bool_absent_stays_absent", u"<option value=1>", true, u"<option value=\"1\">"},
    {"group_rows_with_their_own_quoting", u"<td CLASS=b ID=a>", true, u"<td id=\"a\" class=b>"},
    // "choice;;left,right": the list is the second field, so the value is written bare.
    {"choice_without_quote_marker_bare", u"<td align=\"left\">", true, u"<td align=left>"},
    {"empty_value_left_out", u"<td width=\"\" nowrap>", true, u"<td nowrap>"},
    {"unlisted_kept_at_the_end", u"<td onclick=\"Go('X')\" width=5>", true,
     u"<td width=\"5\" onclick=\"Go('X')\">"},
    {"unlisted_upper_without_the_option", u"<td onclick=\"Go()\" Data=Ab>", false,
     u"<TD ONCLICK=\"Go()\" DATA=Ab>"},
    {"unlisted_lowered_outside_quotes", u"<td Data=Ab TITLE=\"Ab\">", true,
     u"<td data=ab title=\"Ab\">"},
    {"unlisted_bare_and_empty_quoted", u"<td hidden title=\"\">", true, u"<td hidden title=\"\">"},
    {"second_of_a_name_is_unlisted", u"<td width=1 WIDTH=2>", true, u"<td width=\"1\" width=2>"},
    {"row_names_match_without_regard_to_case", u"<td WiDtH=3>", true, u"<td width=\"3\">"},
    {"no_attributes_defined", u"<BR CLEAR=all>", true, u"<br clear=all>"},
    {"no_attributes_defined_upper", u"<br clear=\"all\">", false, u"<BR CLEAR=\"all\">"},
    {"lone_quotes_dropped", u"<a href=\"x.html\" target=\"_top\">", true,
     u"<a href=\"x.html\" target=\"_top\">"},
    {"tag_over_lines", u"<a\r\nhref=x.html\r\n>", true, u"<a href=\"x.html\">"},
};

// Empty fixture; it only gives TEST_P the row through GetParam().
class ComposeAfterFill : public testing::TestWithParam<ComposeCase>
{
};

TEST_P(ComposeAfterFill, RewritesTheTagInNormalisedForm)
{
    const ComposeCase &c = GetParam();
    const IniFile ini(kGrid);
    EXPECT_EQ(normalised(ini, QString::fromUtf16(c.tag), c.lowerCase),
              QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeAfterFill, testing::ValuesIn(kComposeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FillGrid, RowsFollowTheDefinitionsAndTheirSections)
{
    const IniFile ini(kGrid);
    const GridContent content = fillGrid(ini, u"TD", parseTag(u"<td nowrap class=x>"));
    QStringList titles;
    for (const GridRow &row : content.rows)
        titles.append(row.title);
    // Rows follow the definition order in grid.ini, not the order of the attributes in the tag.
    EXPECT_EQ(titles, (QStringList{"width", "nowrap", "id", "class", "align", "bad", "bgcolor"}));
    const QList<GridRow> &rows = content.rows;

    EXPECT_EQ(rows[0].style, CellStyle::Plain);
    EXPECT_TRUE(rows[0].quoted);
    EXPECT_EQ(rows[0].titleColor, htmlColorByName(u"navy"));
    // A bool row ignores the quote marker and offers its two values.
    EXPECT_TRUE(rows[1].boolean);
    EXPECT_FALSE(rows[1].quoted);
    EXPECT_EQ(rows[1].style, CellStyle::PickList);
    EXPECT_EQ(rows[1].pickList, (QStringList{"[tak]", "[nie]"}));
    // nowrap is present in the tag, so its bool row starts at "[tak]"; an option without selected
    // starts at "[nie]".
    EXPECT_EQ(rows[1].value, QStringLiteral("[tak]"));
    // The group's rows take the group's colour and definitions.
    EXPECT_EQ(rows[2].titleColor, htmlColorByName(u"red"));
    EXPECT_FALSE(rows[3].quoted);
    // class=x from the tag fills the class row's value.
    EXPECT_EQ(rows[3].value, QStringLiteral("x"));
    EXPECT_EQ(rows[4].style, CellStyle::PickList);
    EXPECT_TRUE(rows[4].pickList.isEmpty());
    EXPECT_FALSE(rows[4].quoted);
    // An unknown type keeps a plain row and is reported once, with what names it.
    EXPECT_EQ(rows[5].style, CellStyle::Plain);
    // The row whose definition has the type "slider" produces the single invalid entry.
    ASSERT_EQ(content.invalid.size(), 1);
    EXPECT_EQ(content.invalid[0].section, QStringLiteral("TD"));
    EXPECT_EQ(content.invalid[0].attribute, QStringLiteral("bad"));
    EXPECT_EQ(content.invalid[0].type, QStringLiteral("slider"));
    EXPECT_EQ(rows[6].style, CellStyle::Plain);
    EXPECT_TRUE(rows[6].quoted);

    const GridContent link = fillGrid(ini, u"a", parseTag(u"<a>"));
    ASSERT_EQ(link.rows.size(), 2);
    // href gets the ellipsis cell, and its file masks come from the definition.
    EXPECT_EQ(link.rows[0].style, CellStyle::Ellipsis);
    EXPECT_EQ(link.rows[0].fileMasks, QStringLiteral("*.htm,*.html"));
    EXPECT_EQ(link.rows[1].pickList, (QStringList{"_blank", "_top"}));
    EXPECT_TRUE(link.rows[1].value.isEmpty());
    EXPECT_EQ(fillGrid(ini, u"option", parseTag(u"<option>")).rows[1].value,
              QStringLiteral("[nie]"));
}

TEST(FillGrid, UnknownTagAndEmptyArgsGiveNoRowsAndKeepEveryAttribute)
{
    const IniFile ini(kGrid);
    // br has an empty attribute list and nosuchtag has no section; both give no rows. The names in
    // the unlisted text come out upper-cased and the values stay as typed.
    for (const char16_t *section : {u"br", u"nosuchtag"}) {
        const GridContent content = fillGrid(ini, section, parseTag(u"<x a=1 B=\"two words\" c>"));
        EXPECT_TRUE(content.rows.isEmpty());
        EXPECT_EQ(content.unlisted, QStringLiteral("A=1 B=\"two words\" C"));
    }
}

// Values changed in the grid after the fill: each change composes the whole tag anew.
TEST(ComposeTag, EditedValues)
{
    const IniFile ini(kGrid);
    const ParsedTag tag = parseTag(u"<TD NOWRAP ONCLICK=\"Go()\">");
    GridContent content = fillGrid(ini, tag.name, tag);
    QString unlisted = content.unlisted;
    // Captures by reference, so each call composes from the latest row values and the same
    // unlisted string.
    const auto compose = [&](bool lower) {
        return composeTag(u"<TD>", content.rows, unlisted, lower, &Editor::markupLowerCase);
    };
    content.rows[0].value = QStringLiteral("1");
    EXPECT_EQ(compose(true), QStringLiteral("<td width=\"1\" nowrap onclick=\"Go()\">"));
    content.rows[0].value = QStringLiteral("10");
    EXPECT_EQ(compose(true), QStringLiteral("<td width=\"10\" nowrap onclick=\"Go()\">"));
    content.rows[1].value = QStringLiteral("[nie]");
    content.rows[0].value.clear();
    // The cleared width and nowrap set to "[nie]" both drop out of the tag.
    EXPECT_EQ(compose(true), QStringLiteral("<td onclick=\"Go()\">"));
    // A bool row writes its name for "[tak]" only, typed text included.
    content.rows[1].value = QStringLiteral("tak");
    EXPECT_EQ(compose(true), QStringLiteral("<td onclick=\"Go()\">"));
    // The unlisted text stays lowered once the option lowered it.
    EXPECT_EQ(unlisted, QStringLiteral("onclick=\"Go()\""));
    // The label keeps "<TD>", while the unlisted text stays lowered from the earlier calls.
    EXPECT_EQ(compose(false), QStringLiteral("<TD onclick=\"Go()\">"));
}

} // namespace
