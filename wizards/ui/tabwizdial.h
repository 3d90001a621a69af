#pragma once

#include "wizards/tables.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace Editor {
class Shell;
}

namespace Wizards {

class GridLineDelegate;

// "Czarodziej tabelkowy": the size, border and caption of a table and its cells typed in a
// grid; "Gotowe!" replaces the current page's selection by the table, after one undo snapshot.
class TTabWizDial : public QDialog
{
    Q_OBJECT
public:
    TTabWizDial(Editor::Shell &shell, QWidget *parent);

    // The table as the controls and the grid describe it (an open cell editor's text counts).
    WizardTable table() const;

    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinGruboscChange();
    void StringGrid1Click();
    void cellMarkupClick(CellMarkup markup);
    void Button2Click();

private:
    QToolButton *cellButton(const char *name, const QString &text, const QString &hint,
                            CellMarkup markup);
    QLineEdit *openCellEditor() const;

    Editor::Shell &m_shell;
    QSpinBox *m_rows;
    QSpinBox *m_columns;
    QSpinBox *m_border;
    QLineEdit *m_title;
    QCheckBox *m_headerRow;
    QTableWidget *m_grid;
    GridLineDelegate *m_gridLines;
    QLabel *m_status;
};

} // namespace Wizards
