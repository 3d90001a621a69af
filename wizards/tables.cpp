/*
 * Builds the markup of the table wizard and of the quick table, turns pointer positions on the
 * quick-table grid into table sizes, and gives the tag pairs of the cell markup buttons. Markup
 * passes through lowered, which applies the editor's lower-casing only when the option flag is
 * set. wizardTableText measures the exact result first and then copies every piece into an
 * uninitialized string. quickTableText appends into a reserved string and lowers it once at the
 * end. The grid functions are plain integer arithmetic over kQuickCell.
 */
#include "tables.h"

#include "editor/markupcase.h"

#include <algorithm>

namespace Wizards {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Returns the text untouched when the option is off, so the flag alone decides whether
// markupLowerCase runs.
QString lowered(QString text, bool lowerCase)
{
    return lowerCase ? Editor::markupLowerCase(text) : text;
}

} // namespace

QString wizardTableText(const WizardTable &table, bool lowerCase)
{
    // The markup is lower-cased piece by piece and the typed texts go in as they are: a '"' in
    // a cell would otherwise flip the lower-casing for the rest of the table.
    const auto tag = [lowerCase](const QString &markup) { return lowered(markup, lowerCase); };
    // The border number is built inside the tag, so it goes through the same lower-casing as the
    // markup: border 1 gives "<TABLE BORDER=1>" and then CR LF.
    const QString start
        = tag(QStringLiteral("<TABLE BORDER=") + QString::number(table.border) + u'>') + kCrLf;
    // An empty title leaves out the whole caption line, CR LF included; the title itself never
    // passes through tag.
    const QString caption = table.title.isEmpty()
                                ? QString()
                                : tag(QStringLiteral("<CAPTION>")) + table.title
                                      + tag(QStringLiteral("</CAPTION>")) + kCrLf;
    const QString rowOpen = tag(QStringLiteral("<TR>")) + kCrLf;
    const QString rowClose = tag(QStringLiteral("</TR>")) + kCrLf;
    const QString headOpen = tag(QStringLiteral("<TH>"));
    const QString headClose = tag(QStringLiteral("</TH>"));
    const QString cellOpen = tag(QStringLiteral("<TD>"));
    const QString cellClose = tag(QStringLiteral("</TD>"));
    const QString end = tag(QStringLiteral("</TABLE>"));

    // Negative counts become zero, which leaves only the start tag, the caption and the end tag.
    const qsizetype rows = std::max(table.rows, 0);
    const qsizetype columns = std::max(table.columns, 0);
    // Cells past rows * columns are ignored, and positions past the list stay empty: 2 rows by 3
    // columns with 4 cells fills indices 0..3 and leaves 4 and 5 as empty TD pairs.
    const qsizetype cellCount = std::min(rows * columns, table.cells.size());
    // The exact size first, then one copy of every piece into place: a million cells cost a
    // million small copies and no reallocation.
    qsizetype size = start.size() + caption.size() + end.size()
                     + rows * (rowOpen.size() + rowClose.size())
                     + rows * columns * (cellOpen.size() + cellClose.size());
    for (qsizetype i = 0; i < cellCount; ++i)
        size += table.cells.at(i).size();

    // Every character of this string must be written by put. The puts below must follow the same
    // pieces that were summed above.
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    // Copies one piece at the write position and moves that position past it.
    const auto put = [&out](const QString &piece) {
        std::copy(piece.cbegin(), piece.cend(), out);
        out += piece.size();
    };
    put(start);
    put(caption);
    for (qsizetype row = 0; row < rows; ++row) {
        // With headerRow, only row 0 uses TH; every other row uses TD.
        const bool header = table.headerRow && row == 0;
        const QString &open = header ? headOpen : cellOpen;
        const QString &close = header ? headClose : cellClose;
        put(rowOpen);
        for (qsizetype column = 0; column < columns; ++column) {
            const qsizetype index = row * columns + column;
            put(open);
            // Only cells counted in cellCount are copied, which matches the sum taken earlier.
            if (index < cellCount)
                put(table.cells.at(index));
            put(close);
        }
        put(rowClose);
    }
    put(end);
    // In debug builds, checks that the pieces filled the string exactly, with no gap and no
    // overrun.
    Q_ASSERT(out == text.constData() + text.size());
    return text;
}

QString quickTableText(int rows, int columns, bool lowerCase)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    const QString cellLine = QStringLiteral("<TD></TD>") + kCrLf;
    QString text;
    // This is only a capacity hint, so the appends below give the same text whatever it estimates.
    text.reserve(16 + qsizetype(rows) * (14 + qsizetype(columns) * cellLine.size()));
    text += QStringLiteral("<TABLE>") + kCrLf;
    for (int row = 0; row < rows; ++row) {
        text += QStringLiteral("<TR>") + kCrLf;
        for (int column = 0; column < columns; ++column)
            text += cellLine;
        text += QStringLiteral("</TR>") + kCrLf;
    }
    text += QStringLiteral("</TABLE>");
    // One pass lowers the whole text, because it holds no typed text.
    return lowered(std::move(text), lowerCase);
}

TableSize quickTableHoverSize(int x, int y)
{
    // Division truncates toward zero, as the size shown always did: a pointer on the margin
    // still offers one column and one row.
    return {(x - 3) / kQuickCell + 1, (y - 3) / kQuickCell + 1};
}

TableSize quickTableClickSize(int cellLeft, int cellTop)
{
    // Cell corners sit at kQuickMargin + 20 * index, and the margin is below 20, so division gives
    // back the index. A corner at 42 means column 2, so 3 columns.
    return {cellLeft / kQuickCell + 1, cellTop / kQuickCell + 1};
}

bool quickTableCellLit(int cellLeft, int cellTop, int x, int y)
{
    // Strict comparisons light each cell whose corner lies above and to the left of the pointer.
    // At (45, 25), the corners 2, 22 and 42 across and 2 and 22 down light 3 by 2 cells.
    return cellLeft < x && cellTop < y;
}

MarkupPair cellMarkup(CellMarkup markup, bool closeParagraph, bool lowerCase)
{
    MarkupPair pair;
    switch (markup) {
    case CellMarkup::Paragraph:
        // A paragraph gets a closing tag only with closeParagraph; Break never has one.
        pair = {QStringLiteral("<P>"), closeParagraph ? QStringLiteral("</P>") : QString()};
        break;
    case CellMarkup::Break:
        pair = {QStringLiteral("<BR>"), QString()};
        break;
    case CellMarkup::Bold:
        pair = {QStringLiteral("<B>"), QStringLiteral("</B>")};
        break;
    case CellMarkup::Italic:
        pair = {QStringLiteral("<I>"), QStringLiteral("</I>")};
        break;
    case CellMarkup::Underline:
        pair = {QStringLiteral("<U>"), QStringLiteral("</U>")};
        break;
    }
    // Each half is lowered on its own, so an empty closing tag stays empty.
    return {lowered(pair.before, lowerCase), lowered(pair.after, lowerCase)};
}

} // namespace Wizards
