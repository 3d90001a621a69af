#pragma once

#include <QList>
#include <QString>

namespace Wizards {

// What the table wizard writes: a BORDER'd table with an optional caption and header row.
struct WizardTable
{
    int rows = 1;
    int columns = 2;
    int border = 1;
    QString title;           // the CAPTION; none when empty
    bool headerRow = false;  // the first row made of TH cells
    QList<QString> cells;    // row by row; missing cells are empty
};

// The table's text: a line per row opening and per row of cells (the row's closing tag on the
// cells' line), CR LF after each line but the last ("</TABLE>"). lowerCase (the option "Edytuj
// tagi używając małych liter") lower-cases the markup, cell texts and quoted values kept.
// Linear in the size of the text.
QString wizardTableText(const WizardTable &table, bool lowerCase);

// The quick table's text: rows of columns empty TD cells, each cell on its own line.
QString quickTableText(int rows, int columns, bool lowerCase);

// The quick table's grid: 5 columns by 7 rows of cells of kQuickCell pixels, the first at
// kQuickMargin in its panel.
constexpr int kQuickColumns = 5;
constexpr int kQuickRows = 7;
constexpr int kQuickCell = 20;
constexpr int kQuickMargin = 2;

// The size offered while the pointer is at x, y in the panel: columns first.
struct TableSize
{
    int columns = 0;
    int rows = 0;
    friend bool operator==(const TableSize &, const TableSize &) = default;
};
TableSize quickTableHoverSize(int x, int y);
// The size that a click on the cell with that top-left corner inserts.
TableSize quickTableClickSize(int cellLeft, int cellTop);
// Whether the cell with that top-left corner is lit while the pointer is at x, y.
bool quickTableCellLit(int cellLeft, int cellTop, int x, int y);

// The cell markup buttons of the table wizard.
enum class CellMarkup : quint8 { Paragraph, Break, Bold, Italic, Underline };
struct MarkupPair
{
    QString before;
    QString after;
};
// closeParagraph: the option "Zawsze wstawiaj koniec paragrafu (</P>)"; lowerCase: "Edytuj tagi
// używając małych liter".
MarkupPair cellMarkup(CellMarkup markup, bool closeParagraph, bool lowerCase);

} // namespace Wizards
