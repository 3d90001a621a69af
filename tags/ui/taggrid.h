#pragma once

#include "tags/tagcomposer.h"

#include <QList>
#include <QTableWidget>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace Tags {

// The attribute grid TagGrid: two columns, the attribute names drawn as row titles in their
// colours and a value editor per row that is always on (a text cell, a text cell with an
// ellipsis button for files, a drop-down list). Tab and Shift+Tab go from value to value. It
// shows and reports; what a value means is the tag commands' business.
class TagGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TagGrid(QWidget *parent = nullptr);

    // One empty row, no editors, the grid hidden.
    void clearGrid();
    // One row per attribute, with the row's editor and value; no valueEdited for these values.
    void setRows(const QList<GridRow> &rows);
    // The rows as set, with the values now in their editors.
    QList<GridRow> rows() const;
    QString value(int row) const;
    // Puts a value into a row's editor as typing it would: valueEdited follows.
    void setValue(int row, const QString &value);

    // The widget that takes a row's keys (a line edit or a combo box); null for a bad row.
    QWidget *valueEditor(int row) const;
    QAbstractButton *ellipsisButton(int row) const;
    // The row whose editor had the focus last; -1 when none.
    int currentValueRow() const { return m_currentRow; }
    void focusValue(int row);

    // The column widths for the width of the panel the grid fills: the title column half of it
    // less half a scroll-bar arrow, the value column the rest less the arrow.
    void fitColumns(int panelWidth);
    // 15 pixels, or the font's line height when that is more.
    int rowHeight() const;

Q_SIGNALS:
    // A row's value changed, key by key (TagGridSetEditText).
    void valueEdited(int row);
    // The ellipsis button of a file row was clicked (TagGridElippsisclicked).
    void ellipsisClicked(int row);
    // Escape in a value editor.
    void leaveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Cell
    {
        QLineEdit *edit = nullptr;  // plain and file rows; an editable list's line edit
        QComboBox *combo = nullptr; // pick list rows
        QAbstractButton *ellipsis = nullptr;
    };

    QWidget *makeEditor(int row, const GridRow &gridRow, Cell &cell);
    void watch(QWidget *widget, int row);

    QList<GridRow> m_rows;
    QList<Cell> m_cells;
    int m_currentRow = -1;
};

} // namespace Tags
