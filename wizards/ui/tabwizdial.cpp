/*
 * Builds the table-wizard dialog: spin boxes for rows, columns and border, a title field, a
 * header-row check box and an editable grid whose size follows the spin boxes. The markup buttons
 * wrap the selection of the grid's open cell editor in a pair from cellMarkup, using
 * wrapSelection. On "Gotowe!", table() gathers the cells row by row, with an open editor's text
 * counting for its cell. wizardTableText turns that table into text, which goes through the
 * shell's insertion or replaces the page's selection after one undo snapshot. GridLineDelegate
 * paints the grid lines as wide as the border spin box says, up to a limit.
 */
#include "tabwizdial.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/setupoptions.h"
#include "wizards/textwrap.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Wizards {

namespace {

// Option keys looked up in the shell's setup options; the first is also read by the quick table in
// wizardcommands.cpp.
const QString kEditLowerCase = QStringLiteral("_OgEdytMale");
const QString kParagraphEnd = QStringLiteral("_ZnP");
// Default column width and row height of the grid, in pixels.
constexpr int kCellWidth = 120;
constexpr int kCellHeight = 40;
// The grid's lines follow the border, drawn at most this wide so the cells stay usable.
constexpr int kMaxGridLine = 8;

} // namespace

// Draws the grid's lines as wide as the table's border will be.
class GridLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setLineWidth(int width) { m_width = std::clamp(width, 0, kMaxGridLine); }
    int lineWidth() const { return m_width; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The cell's normal background and text come first, so the lines are drawn over them.
        QStyledItemDelegate::paint(painter, option, index);
        if (m_width == 0)
            return;
        painter->save();
        // The lines use the palette's Mid colour, so they follow the current style.
        const QColor colour = option.palette.color(QPalette::Mid);
        const QRect r = option.rect;
        // Each cell fills only its own right and bottom edges, inside its rect: for left 0, width
        // 120 and line width 3, right() is 119 and the strip covers x 117 to 119. The left and top
        // edges of a cell are drawn by its neighbours, so the grid's outer left and top edges get
        // no line.
        painter->fillRect(QRect(r.right() - m_width + 1, r.top(), m_width, r.height()), colour);
        painter->fillRect(QRect(r.left(), r.bottom() - m_width + 1, r.width(), m_width), colour);
        painter->restore();
    }

private:
    // Starts at 1 to match the border spin box's initial value.
    int m_width = 1;
};

// The spin boxes' initial values (1 row, 2 columns, border 1) must match the grid's 1 × 2 size and
// the delegate's width 1. The slots only run on valueChanged, so a mismatch would last until the
// user changed a spin box.
TTabWizDial::TTabWizDial(Editor::Shell &shell, QWidget *parent)
    : QDialog(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("TabWizDial"));
    setWindowTitle(tr("Czarodziej tabelkowy"));

    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("SpinEdit1"));
    m_rows->setRange(1, 100);
    m_rows->setValue(1);
    m_columns = new QSpinBox(this);
    m_columns->setObjectName(QStringLiteral("SpinEdit2"));
    m_columns->setRange(1, 100);
    m_columns->setValue(2);
    m_border = new QSpinBox(this);
    m_border->setObjectName(QStringLiteral("SpinGrubosc"));
    m_border->setRange(0, 100);
    m_border->setValue(1);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("TitleEd"));
    m_headerRow = new QCheckBox(tr("Pierwszy rząd tytułowy"), this);
    m_headerRow->setObjectName(QStringLiteral("CheckBox1"));
    m_headerRow->setToolTip(tr("Wyróżnienie pierwszego rzędu tabeli"));

    m_grid = new QTableWidget(1, 2, this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultSectionSize(kCellWidth);
    m_grid->verticalHeader()->setDefaultSectionSize(kCellHeight);
    // The view's own grid is off because the delegate draws the lines.
    m_grid->setShowGrid(false);
    // As the cell grid of old: typing, F2, a click on the current cell or a double click opens
    // the cell's editor; moving to a cell does not.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // The delegate is owned by the grid and kept here so the border spin box can reach it.
    m_gridLines = new GridLineDelegate(m_grid);
    m_grid->setItemDelegate(m_gridLines);

    m_status = new QLabel(tr("Rząd: 1; Kolumna: 1."), this);
    m_status->setObjectName(QStringLiteral("TabStatus"));
    auto *explanation = new QLabel(tr("Ustaw wybraną ilość kolumn i wierszy tabeli (pasek na "
                                      "górze) i wpisz po kolei tekst we wszystkie komórki."),
                                   this);
    explanation->setObjectName(QStringLiteral("Label4"));
    explanation->setWordWrap(true);

    auto *done = new QPushButton(tr("Gotowe!"), this);
    done->setObjectName(QStringLiteral("Button2"));
    done->setDefault(true);
    auto *cancel = new QPushButton(tr("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("Button1"));

    auto *sizes = new QGridLayout;
    // Caption labels get no parent here; they are reparented to the dialog when the outer layout
    // is installed on it.
    const auto addRow = [sizes](int row, const QString &label, QWidget *field) {
        auto *caption = new QLabel(label);
        caption->setBuddy(field);
        sizes->addWidget(caption, row, 0);
        sizes->addWidget(field, row, 1);
    };
    addRow(0, tr("Ilość rzędów:"), m_rows);
    addRow(1, tr("Ilość kolumn:"), m_columns);
    addRow(2, tr("Grubość ramki:"), m_border);
    addRow(3, tr("Tytuł tabeli:"), m_title);
    sizes->addWidget(m_headerRow, 4, 0, 1, 2);

    auto *markup = new QHBoxLayout;
    markup->addWidget(cellButton("Btn_P", QStringLiteral("P"), tr("Nowy paragraf - <P>"),
                                 CellMarkup::Paragraph));
    markup->addWidget(cellButton("Btn_BR", QStringLiteral("BR"),
                                 tr("Przejście do następnej linii - <BR>"), CellMarkup::Break));
    markup->addWidget(cellButton("Btn_B", QStringLiteral("B"), tr("Pogrubienie czcionki - <B>"),
                                 CellMarkup::Bold));
    markup->addWidget(cellButton("Btn_I", QStringLiteral("I"),
                                 tr("Pochylenienie czcionki - <I>"), CellMarkup::Italic));
    markup->addWidget(cellButton("Btn_U", QStringLiteral("U"), tr("Podkreślenie - <U>"),
                                 CellMarkup::Underline));
    markup->addStretch();
    markup->addWidget(m_status);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(explanation, 1);
    buttons->addWidget(done);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addLayout(markup);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    // Lowering a count removes the trailing rows or columns of the grid, and the text typed into
    // them is lost.
    connect(m_rows, &QSpinBox::valueChanged, this, &TTabWizDial::SpinEdit1Change);
    connect(m_columns, &QSpinBox::valueChanged, this, &TTabWizDial::SpinEdit2Change);
    connect(m_border, &QSpinBox::valueChanged, this, &TTabWizDial::SpinGruboscChange);
    // Both signals feed the status line, one for keyboard moves and one for clicks. Their
    // arguments are dropped and the slot rereads the current cell.
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TTabWizDial::StringGrid1Click);
    connect(m_grid, &QTableWidget::cellClicked, this, &TTabWizDial::StringGrid1Click);
    connect(done, &QPushButton::clicked, this, &TTabWizDial::Button2Click);
    // Cancel closes the dialog without touching the page.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Makes one markup tool button; each button passes its own CellMarkup to cellMarkupClick.
QToolButton *TTabWizDial::cellButton(const char *name, const QString &text, const QString &hint,
                                     CellMarkup markup)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    // Taking the focus would close the cell editor the button works on.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, markup] { cellMarkupClick(markup); });
    return button;
}

void TTabWizDial::SpinEdit1Change()
{
    m_grid->setRowCount(m_rows->value());
}

void TTabWizDial::SpinEdit2Change()
{
    m_grid->setColumnCount(m_columns->value());
}

void TTabWizDial::SpinGruboscChange()
{
    m_gridLines->setLineWidth(m_border->value());
    // Changing the delegate's width does not repaint by itself, so the viewport is asked to.
    m_grid->viewport()->update();
}

void TTabWizDial::StringGrid1Click()
{
    // Shows the position 1-based: row index 2 and column index 0 read "Rząd: 3; Kolumna: 1.". With
    // no current cell both indices are -1, so both show 0.
    m_status->setText(tr("Rząd: %1; Kolumna: %2.")
                          .arg(m_grid->currentRow() + 1)
                          .arg(m_grid->currentColumn() + 1));
}

QLineEdit *TTabWizDial::openCellEditor() const
{
    // The view hands out the editor of an index while one is open.
    auto *editor = qobject_cast<QLineEdit *>(m_grid->indexWidget(m_grid->currentIndex()));
    // Returns null when no editor is open or the editor is not a line edit, and callers then skip
    // the cell editor.
    return editor && editor->isVisible() ? editor : nullptr;
}

// Does nothing unless a cell is being edited, because the markup goes into the editor's text and
// not into the stored item.
void TTabWizDial::cellMarkupClick(CellMarkup markup)
{
    QLineEdit *editor = openCellEditor();
    if (!editor)
        return;
    const Platform::SetupOptions &options = m_shell.options();
    // The two option flags decide which pair of tags cellMarkup returns.
    const MarkupPair pair = cellMarkup(markup, options.isChecked(kParagraphEnd),
                                       options.isChecked(kEditLowerCase));
    QString text = editor->text();
    // With no selection the pair is inserted at the cursor as a zero-length range. wrapSelection
    // edits text in place and returns the range to select afterwards.
    const Selection selection =
        editor->hasSelectedText()
            ? Selection{editor->selectionStart(), editor->selectedText().size()}
            : Selection{editor->cursorPosition(), 0};
    const Selection kept = wrapSelection(text, selection, pair.before, pair.after);
    editor->setText(text);
    editor->setSelection(int(kept.start), int(kept.length));
}

// Cells are stored row-major, with index row × columns + column: with 2 columns, row 1 and column
// 0 give index 2.
WizardTable TTabWizDial::table() const
{
    WizardTable table;
    table.rows = m_grid->rowCount();
    table.columns = m_grid->columnCount();
    table.border = m_border->value();
    table.title = m_title->text();
    table.headerRow = m_headerRow->isChecked();
    table.cells.reserve(qsizetype(table.rows) * table.columns);
    for (int row = 0; row < table.rows; ++row) {
        for (int column = 0; column < table.columns; ++column) {
            const QTableWidgetItem *item = m_grid->item(row, column);
            // A cell never typed into has no item and becomes an empty string.
            table.cells.append(item ? item->text() : QString());
        }
    }
    // An open editor has not yet written its text to the item, so that text replaces the cell read
    // above.
    if (const QLineEdit *editor = openCellEditor()) {
        const qsizetype index = qsizetype(m_grid->currentRow()) * table.columns
                                + m_grid->currentColumn();
        // With no current cell the row and column are -1 and the index is negative, so the
        // override is skipped.
        if (index >= 0 && index < table.cells.size())
            table.cells[index] = editor->text();
    }
    return table;
}

void TTabWizDial::Button2Click()
{
    // If no page is current, the dialog closes as if cancelled and nothing is inserted.
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page) {
        reject();
        return;
    }
    const QString text = wizardTableText(table(), m_shell.options().isChecked(kEditLowerCase));
    // The snapshot is taken just before the insertion, so one undo removes the whole table.
    page->TakeUndoSnapshot();
    // The shell's insertion is used when present; otherwise the text replaces the page's selection
    // directly.
    if (Editor::Insertion *insertion = m_shell.insertion())
        insertion->insertPlain(text);
    else
        page->memoText().replaceSelection(text);
    accept();
}

} // namespace Wizards
