/*
 * Shows a tag's attributes as a two-column table, with a read-only coloured title on each row and
 * a live editor widget in each value cell. setRows rebuilds the rows together with a parallel
 * m_cells list holding each row's line edit, combo box and ellipsis button. value, setValue and
 * valueEditor read through m_cells and return nothing for rows out of range. Each editor emits
 * valueEdited on change and carries its row number in a property, which lets the event filter
 * track the focused row, move the focus with Tab and Shift+Tab, and turn Escape into
 * leaveRequested. clearGrid goes back to one empty hidden row.
 */
#include "taggrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace Tags {

namespace {

constexpr int kLeastRowHeight = 15;
// Dynamic property holding an editor's row; its presence tells eventFilter that the widget is one
// of the grid's editors.
const char *const kRowProperty = "tagGridRow";

} // namespace

TagGrid::TagGrid(QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("TagGrid"));
    const QString hint = tr("Dedizuzavo - edytor parametrów znacznika");
    setToolTip(hint);
    setStatusTip(hint);
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row takes rowHeight(); for example, a font with 13-pixel line spacing gives max(15,
    // 13) = 15.
    verticalHeader()->setDefaultSectionSize(rowHeight());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The table itself never edits cells; the cell widgets are the editors.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The value editors take the focus; the table itself passes it on.
    setFocusPolicy(Qt::NoFocus);
    clearGrid();
}

int TagGrid::rowHeight() const
{
    return std::max(kLeastRowHeight, fontMetrics().lineSpacing());
}

void TagGrid::clearGrid()
{
    // The editors go with their rows (deleted later, so one can clear the grid from its own
    // signal).
    m_rows.clear();
    m_cells.clear();
    m_currentRow = -1;
    // Going to zero rows first removes every cell widget with its row, and only then is the single
    // empty row added.
    setRowCount(0);
    setRowCount(1);
    hide();
}

void TagGrid::setRows(const QList<GridRow> &rows)
{
    // Dropping all rows first disposes of the previous editors before m_cells is overwritten.
    setRowCount(0);
    m_rows = rows;
    // One Cell per row, indexed like m_rows.
    m_cells = QList<Cell>(rows.size());
    m_currentRow = -1;
    setRowCount(int(rows.size()));
    const QBrush titleBack = palette().button();
    for (int row = 0; row < rows.size(); ++row) {
        auto *title = new QTableWidgetItem(rows[row].title);
        // Enabled only, so titles can be neither selected nor edited.
        title->setFlags(Qt::ItemIsEnabled);
        // titleColor is read as a QRgb value.
        title->setForeground(QColor(QRgb(rows[row].titleColor)));
        title->setBackground(titleBack);
        setItem(row, 0, title);
        // Each editor's row number is fixed when the editor is made, so its signals and the event
        // filter report that row without a lookup.
        setCellWidget(row, 1, makeEditor(row, rows[row], m_cells[row]));
    }
}

QWidget *TagGrid::makeEditor(int row, const GridRow &gridRow, Cell &cell)
{
    QWidget *editor = nullptr;
    switch (gridRow.style) {
    case CellStyle::Plain:
        cell.edit = new QLineEdit(gridRow.value);
        editor = cell.edit;
        break;
    case CellStyle::Ellipsis: {
        editor = new QWidget;
        auto *layout = new QHBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        cell.edit = new QLineEdit(gridRow.value, editor);
        auto *button = new QToolButton(editor);
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(rowHeight() + 4);
        layout->addWidget(cell.edit, 1);
        layout->addWidget(button);
        cell.ellipsis = button;
        // The row is recorded as current before the signal, so a handler sees currentValueRow()
        // equal to the clicked row.
        connect(button, &QToolButton::clicked, this, [this, row] {
            m_currentRow = row;
            Q_EMIT ellipsisClicked(row);
        });
        break;
    }
    case CellStyle::PickList:
        cell.combo = new QComboBox;
        // A choice takes typed values too; a bool row only its two.
        cell.combo->setEditable(!gridRow.boolean);
        cell.combo->addItems(gridRow.pickList);
        if (gridRow.boolean) {
            // indexOf gives -1 for a value not in the list, which leaves the combo with no choice
            // shown.
            cell.combo->setCurrentIndex(int(gridRow.pickList.indexOf(gridRow.value)));
        } else {
            // An editable list gets its value as edit text with no item chosen, so the value shows
            // even when it is not in the list.
            cell.combo->setCurrentIndex(-1);
            cell.combo->setEditText(gridRow.value);
            cell.edit = cell.combo->lineEdit();
        }
        editor = cell.combo;
        break;
    }
    // Editable lists have both edit and combo set: the line edit reports each keystroke, and the
    // combo is watched as well.
    if (cell.edit) {
        cell.edit->setFrame(false);
        connect(cell.edit, &QLineEdit::textChanged, this, [this, row] { Q_EMIT valueEdited(row); });
        watch(cell.edit, row);
    }
    if (cell.combo) {
        cell.combo->setFrame(false);
        // Only boolean lists report through currentTextChanged; editable lists report through
        // their line edit instead.
        if (gridRow.boolean) {
            connect(cell.combo, &QComboBox::currentTextChanged, this,
                    [this, row] { Q_EMIT valueEdited(row); });
        }
        watch(cell.combo, row);
    }
    return editor;
}

void TagGrid::watch(QWidget *widget, int row)
{
    widget->setProperty(kRowProperty, row);
    widget->installEventFilter(this);
}

QList<GridRow> TagGrid::rows() const
{
    // A copy of the rows as they were set, with each value replaced by its editor's current text.
    QList<GridRow> rows = m_rows;
    for (int row = 0; row < rows.size(); ++row)
        rows[row].value = value(row);
    return rows;
}

QString TagGrid::value(int row) const
{
    if (row < 0 || row >= m_cells.size())
        return QString();
    const Cell &cell = m_cells[row];
    // The combo is read first; for an editable list its currentText is the text of its line edit.
    if (cell.combo)
        return cell.combo->currentText();
    return cell.edit ? cell.edit->text() : QString();
}

void TagGrid::setValue(int row, const QString &value)
{
    if (row < 0 || row >= m_cells.size())
        return;
    const Cell &cell = m_cells[row];
    // Rows with a line edit take the text directly; a boolean list selects the matching entry, or
    // none when findText gives -1.
    if (cell.edit)
        cell.edit->setText(value);
    else if (cell.combo)
        cell.combo->setCurrentIndex(cell.combo->findText(value));
}

QWidget *TagGrid::valueEditor(int row) const
{
    if (row < 0 || row >= m_cells.size())
        return nullptr;
    const Cell &cell = m_cells[row];
    // The combo takes precedence, so an editable list returns the combo rather than its inner line
    // edit.
    return cell.combo ? static_cast<QWidget *>(cell.combo) : cell.edit;
}

QAbstractButton *TagGrid::ellipsisButton(int row) const
{
    return row >= 0 && row < m_cells.size() ? m_cells[row].ellipsis : nullptr;
}

void TagGrid::focusValue(int row)
{
    QWidget *editor = valueEditor(row);
    if (!editor)
        return;
    m_currentRow = row;
    // Scrolls the row into view before giving it the focus.
    scrollToItem(item(row, 0));
    editor->setFocus(Qt::TabFocusReason);
    // Only rows with a line edit get their text selected; boolean lists just take the focus.
    if (QLineEdit *edit = m_cells[row].edit)
        edit->selectAll();
}

void TagGrid::fitColumns(int panelWidth)
{
    // For example, a panel 300 wide with a 16-pixel scroll-bar extent gives a title column of 150
    // - 8 = 142 and a value column of 300 - 16 - 142 = 142.
    const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int titles = std::max(0, panelWidth / 2 - arrow / 2);
    setColumnWidth(0, titles);
    setColumnWidth(1, std::max(0, panelWidth - arrow - titles));
}

bool TagGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets without the row property are not editors and go straight to the table's own filter.
    const QVariant rowProperty = watched->property(kRowProperty);
    if (!rowProperty.isValid())
        return QTableWidget::eventFilter(watched, event);
    const int row = rowProperty.toInt();
    if (event->type() == QEvent::FocusIn) {
        m_currentRow = row;
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int count = int(m_cells.size());
        // Tab adds 1 and Shift+Tab adds count-1, modulo count. With 4 rows, Tab from row 3 goes to
        // row 0, and Shift+Tab from row 0 goes to row 3.
        if (count > 0 && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const int step = key->key() == Qt::Key_Backtab ? count - 1 : 1;
            focusValue((row + step) % count);
            // The key is consumed, so neither the editor nor the table moves the focus on its own.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Q_EMIT leaveRequested();
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace Tags
