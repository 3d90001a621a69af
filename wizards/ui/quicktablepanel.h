#pragma once

#include <QFrame>
#include <QList>

class QPushButton;

namespace Wizards {

// The quick table: a pop-up grid of 5 × 7 cells over the main window. Hovering lights the
// cells up to the pointer and reports the size offered; a click on a cell asks for an empty
// table of the size up to that cell. "Anuluj" and Escape hide it.
class QuickTablePanel : public QFrame
{
    Q_OBJECT
public:
    explicit QuickTablePanel(QWidget *window);

    // Shows the panel with its top-left corner at pos (the window's coordinates), moved only
    // as far as needed to keep it inside the window.
    void showAt(const QPoint &pos);
    // The cell panel in column c and row r, both from 0.
    QWidget *cell(int column, int row) const;

Q_SIGNALS:
    // The status line's text while the pointer is over a cell.
    void hoverText(const QString &text);
    // A cell was clicked: an empty table of that many columns and rows.
    void tableChosen(int columns, int rows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Panel3MouseMove(const QPoint &pos);
    void Panel3Click(QWidget *cell);

    QList<QWidget *> m_cells;   // row by row
    QPushButton *m_cancel;
};

} // namespace Wizards
