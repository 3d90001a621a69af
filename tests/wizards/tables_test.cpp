/*
 * Checks the table wizard helpers against exact expected text: the wizard's table builder, the
 * quick table builder and its pointer-to-size arithmetic, the cell markup pairs, and the wrapping
 * of an editor selection in tags. Each group is a parameterized gtest suite fed from a constant
 * case array, and each case's name becomes its test name. A few single tests cover the largest
 * quick table and a million-cell wizard table. Expected markup separates lines with \r\n and puts
 * nothing after the closing table tag.
 */
#include "wizards/tables.h"
#include "wizards/textwrap.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;
using namespace Wizards;

// One input for wizardTableText with its exact expected output; the fields mirror WizardTable,
// plus the lowerCase flag passed alongside it.
struct WizardCase
{
    const char *name;
    int rows;
    int columns;
    int border;
    const char16_t *title;
    bool headerRow;
    // Cell texts in row-major order. Fewer than rows times columns is allowed: the missing cells
    // come out empty, as default_one_by_two_empty shows.
    std::initializer_list<const char16_t *> cells;
    bool lowerCase;
    const char16_t *expected;
};

// The cases show the rules. A caption appears only for a non-empty title, and a header row turns
// only the first row's cells into TH. The border number is written as given, and cell text is
// copied without escaping.
const WizardCase kWizardCases[] = {
    {"two_by_two_with_caption_and_header", 2, 2, 1, u"Ceny", true, {u"a", u"b", u"c", u"d"}, false,
     u"<TABLE BORDER=1>\r\n<CAPTION>Ceny</CAPTION>\r\n<TR>\r\n<TH>a</TH><TH>b</TH></TR>\r\n"
     u"<TR>\r\n<TD>c</TD><TD>d</TD></TR>\r\n</TABLE>"},
    {"default_one_by_two_empty", 1, 2, 1, u"", false, {}, false,
     u"<TABLE BORDER=1>\r\n<TR>\r\n<TD></TD><TD></TD></TR>\r\n</TABLE>"},
    {"border_zero", 1, 1, 0, u"", false, {u"x"}, false,
     u"<TABLE BORDER=0>\r\n<TR>\r\n<TD>x</TD></TR>\r\n</TABLE>"},
    {"header_row_with_one_row_is_all_header", 1, 3, 2, u"", true, {u"a", u"b", u"c"}, false,
     u"<TABLE BORDER=2>\r\n<TR>\r\n<TH>a</TH><TH>b</TH><TH>c</TH></TR>\r\n</TABLE>"},
    {"markup_and_quotes_in_cells_kept", 1, 2, 1, u"", false, {u"<B>5\" rura</B>", u"&amp;"},
     false, u"<TABLE BORDER=1>\r\n<TR>\r\n<TD><B>5\" rura</B></TD><TD>&amp;</TD></TR>\r\n</TABLE>"},
    // A '"' in a cell must not leave the tags after it in upper case.
    {"lower_case_keeps_typed_texts", 2, 1, 1, u"Tytuł \"A\"", true, {u"5\" RURA", u"<B>X</B>"},
     true,
     u"<table border=1>\r\n<caption>Tytuł \"A\"</caption>\r\n<tr>\r\n<th>5\" RURA</th></tr>\r\n"
     u"<tr>\r\n<td><B>X</B></td></tr>\r\n</table>"},
};

class WizardTableText : public testing::TestWithParam<WizardCase>
{};

TEST_P(WizardTableText, IsExact)
{
    const WizardCase &c = GetParam();
    WizardTable table;
    table.rows = c.rows;
    table.columns = c.columns;
    table.border = c.border;
    table.title = QString::fromUtf16(c.title);
    table.headerRow = c.headerRow;
    // Cells are appended in order, so a cell's list index is row * columns + column.
    for (const char16_t *cell : c.cells)
        table.cells.append(QString::fromUtf16(cell));
    EXPECT_EQ(wizardTableText(table, c.lowerCase), QString::fromUtf16(c.expected));
}

// The fourth argument names each instance after its case, so case names must be valid gtest
// identifiers: letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(All, WizardTableText, testing::ValuesIn(kWizardCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct QuickCase
{
    const char *name;
    int rows;
    int columns;
    bool lowerCase;
    const char16_t *expected;
};

// Quick tables carry no border attribute and, unlike the wizard's tables, put every cell on a line
// of its own.
const QuickCase kQuickCases[] = {
    {"one_by_one", 1, 1, false, u"<TABLE>\r\n<TR>\r\n<TD></TD>\r\n</TR>\r\n</TABLE>"},
    {"lower_case", 1, 2, true,
     u"<table>\r\n<tr>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n</table>"},
};

class QuickTableText : public testing::TestWithParam<QuickCase>
{};

TEST_P(QuickTableText, IsExact)
{
    const QuickCase &c = GetParam();
    EXPECT_EQ(quickTableText(c.rows, c.columns, c.lowerCase), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(All, QuickTableText, testing::ValuesIn(kQuickCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The largest quick table: every row on lines of its own, each cell on its own line.
TEST(QuickTableText, SevenRowsOfFiveCells)
{
    const QString row = QStringLiteral("<TR>\r\n") + QStringLiteral("<TD></TD>\r\n").repeated(5)
                        + QStringLiteral("</TR>\r\n");
    EXPECT_EQ(quickTableText(7, 5, false),
              QStringLiteral("<TABLE>\r\n") + row.repeated(7) + QStringLiteral("</TABLE>"));
}

// The builders are linear: a million cells neither freeze nor crash.
TEST(WizardTableText, ThousandByThousand)
{
    WizardTable table;
    table.rows = 1000;
    table.columns = 1000;
    // resize fills the list with empty strings, so only the first and last cells have text.
    table.cells.resize(1000 * 1000);
    table.cells.last() = QStringLiteral("z");
    table.cells.first() = QStringLiteral("a");
    const QString text = wizardTableText(table, true);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The count is one line for the opening tag, two per row (the <tr> line, then the cells ending
    // in </tr>) and one for </table>, so 1 + 2000 + 1 = 2002. There is no caption line because the
    // title is empty.
    ASSERT_EQ(lines.size(), 1 + 1000 * 2 + 1);
    EXPECT_EQ(lines.at(0), QStringLiteral("<table border=1>"));
    EXPECT_EQ(lines.at(1), QStringLiteral("<tr>"));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("<td>a</td><td></td>")));
    // The first row is 'a' plus 1000 cells of '<td></td>' at 9 characters each, plus '</tr>' at 5:
    // 1 + 9000 + 5 = 9006.
    EXPECT_EQ(lines.at(2).size(), 1 + 1000 * 9 + 5);
    EXPECT_TRUE(lines.at(lines.size() - 2).endsWith(QStringLiteral("<td>z</td></tr>")));
    EXPECT_EQ(lines.last(), QStringLiteral("</table>"));
}

struct HoverCase
{
    const char *name;
    int x;
    int y;
    TableSize expected;
};

// Results read column then row. The edge case puts the column boundary between x = 22 and x = 23,
// while y = 22 still counts as row 1.
const HoverCase kHoverCases[] = {
    {"first_cell", 10, 10, {1, 1}},
    // Truncation toward zero: the margin before the first cell still offers one.
    {"on_the_margin", 1, 1, {1, 1}},
    {"second_column_third_row", 25, 45, {2, 3}},
    {"bottom_right", 2 + 20 * 5 - 1, 2 + 20 * 7 - 1, {5, 7}},
    {"edge_between_cells", 23, 22, {2, 1}},
};

class QuickTableHover : public testing::TestWithParam<HoverCase>
{};

TEST_P(QuickTableHover, ColumnsThenRows)
{
    const HoverCase &c = GetParam();
    EXPECT_EQ(quickTableHoverSize(c.x, c.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(All, QuickTableHover, testing::ValuesIn(kHoverCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuickTableGrid, ClickSizeAndLitCells)
{
    EXPECT_EQ(quickTableClickSize(2, 2), (TableSize{1, 1}));
    // A click at 2 + 20·4, 2 + 20·6 already asks for 5 columns by 7 rows.
    EXPECT_EQ(quickTableClickSize(2 + 20 * 4, 2 + 20 * 6), (TableSize{5, 7}));
    // Lit: left and top both strictly before the pointer.
    EXPECT_TRUE(quickTableCellLit(22, 42, 23, 43));
    EXPECT_FALSE(quickTableCellLit(22, 42, 22, 50));
    EXPECT_FALSE(quickTableCellLit(22, 42, 50, 42));
}

struct MarkupCase
{
    const char *name;
    CellMarkup markup;
    bool closeParagraph;
    bool lowerCase;
    const char16_t *before;
    const char16_t *after;
};

// In these cases closeParagraph matters only for Paragraph: Underline with it false still gets its
// closing tag, and Break never has one.
const MarkupCase kMarkupCases[] = {
    {"paragraph_closed", CellMarkup::Paragraph, true, false, u"<P>", u"</P>"},
    {"paragraph_open", CellMarkup::Paragraph, false, false, u"<P>", u""},
    {"break", CellMarkup::Break, true, false, u"<BR>", u""},
    {"bold_lower_case", CellMarkup::Bold, true, true, u"<b>", u"</b>"},
    {"italic", CellMarkup::Italic, true, false, u"<I>", u"</I>"},
    {"underline_lower_case", CellMarkup::Underline, false, true, u"<u>", u"</u>"},
};

class CellMarkupPairs : public testing::TestWithParam<MarkupCase>
{};

TEST_P(CellMarkupPairs, BeforeAndAfter)
{
    const MarkupCase &c = GetParam();
    const MarkupPair pair = cellMarkup(c.markup, c.closeParagraph, c.lowerCase);
    EXPECT_EQ(pair.before, QString::fromUtf16(c.before));
    EXPECT_EQ(pair.after, QString::fromUtf16(c.after));
}

INSTANTIATE_TEST_SUITE_P(All, CellMarkupPairs, testing::ValuesIn(kMarkupCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct WrapCase
{
    const char *name;
    const char16_t *text;
    Selection selection;
    const char16_t *expected;
    Selection selected;
};

// A Selection is a start and a length. The returned selection covers the same text after the
// opening tag is inserted, so its start moves by that tag's length (3 + 3 = 6) while its length
// stays. A length running past the end is clamped first: 2 + 9 on 'abc' becomes length 1, then
// start 2 + 3 = 5.
const WrapCase kWrapCases[] = {
    {"around_selection", u"ab cd ef", {3, 2}, u"ab <B>cd</B> ef", {6, 2}},
    {"caret_only", u"abc", {1, 0}, u"a<B></B>bc", {4, 0}},
    {"empty_text", u"", {0, 0}, u"<B></B>", {3, 0}},
    {"selection_past_the_end_clamped", u"abc", {2, 9}, u"ab<B>c</B>", {5, 1}},
};

class WrapSelection : public testing::TestWithParam<WrapCase>
{};

TEST_P(WrapSelection, KeepsTheFormerSelectionBetween)
{
    const WrapCase &c = GetParam();
    QString text = QString::fromUtf16(c.text);
    const Selection selected = wrapSelection(text, c.selection, u"<B>", u"</B>");
    EXPECT_EQ(text, QString::fromUtf16(c.expected));
    EXPECT_EQ(selected.start, c.selected.start);
    EXPECT_EQ(selected.length, c.selected.length);
}

INSTANTIATE_TEST_SUITE_P(All, WrapSelection, testing::ValuesIn(kWrapCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
