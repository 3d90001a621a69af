/*
 * A popup frame with a grid of kQuickColumns by kQuickRows raised cells and a cancel button, which
 * showAt places inside its parent window. It filters the cells' mouse events. A move lights every
 * cell up to the pointer and emits hoverText with the size on offer. A left-button release inside
 * a cell hides the panel and emits tableChosen with that cell's size. Escape and the cancel button
 * only hide it.
 */
#include "quicktablepanel.h"

#include "wizards/tables.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace Wizards {

namespace {

// The background given to lit cells.
const QColor kLit(0x80, 0x00, 0x80);
constexpr int kButtonHeight = 24;

} // namespace

QuickTablePanel::QuickTablePanel(QWidget *window) : QFrame(window)
{
    setObjectName(QStringLiteral("TablePanel"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    for (int row = 0; row < kQuickRows; ++row) {
        for (int column = 0; column < kQuickColumns; ++column) {
            auto *cell = new QFrame(this);
            // Names run from Panel3 to Panel37, in creation order row by row.
            cell->setObjectName(QStringLiteral("Panel%1").arg(3 + m_cells.size()));
            cell->setFrameStyle(QFrame::Panel | QFrame::Raised);
            // Cell positions are in panel coordinates, the same ones quickTableClickSize divides.
            cell->setGeometry(kQuickMargin + kQuickCell * column, kQuickMargin + kQuickCell * row,
                              kQuickCell, kQuickCell);
            cell->setAutoFillBackground(true);
            cell->setBackgroundRole(QPalette::Button);
            // Mouse tracking lets moves without a pressed button reach the filter.
            cell->setMouseTracking(true);
            cell->installEventFilter(this);
            m_cells.append(cell);
        }
    }
    const int gridBottom = kQuickMargin + kQuickCell * kQuickRows;
    m_cancel = new QPushButton(tr("Anuluj"), this);
    m_cancel->setObjectName(QStringLiteral("TablPanelBtn"));
    m_cancel->setGeometry(kQuickMargin, gridBottom + 2, kQuickCell * kQuickColumns,
                          kButtonHeight);
    // With the constants shown, the panel measures 104 by 172 pixels: the grid ends at 142, then
    // the button and the gaps follow.
    resize(2 * kQuickMargin + kQuickCell * kQuickColumns, gridBottom + kButtonHeight + 6);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

QWidget *QuickTablePanel::cell(int column, int row) const
{
    // A null pointer is returned when row * kQuickColumns + column falls outside the 35 cells.
    return m_cells.value(row * kQuickColumns + column);
}

void QuickTablePanel::showAt(const QPoint &pos)
{
    const QWidget *window = parentWidget();
    // The panel is kept inside its parent, and pinned at 0 when the parent is smaller. In a
    // 300-pixel-wide window, x = 250 becomes 196.
    const int x = std::clamp(pos.x(), 0, std::max(0, window->width() - width()));
    const int y = std::clamp(pos.y(), 0, std::max(0, window->height() - height()));
    move(x, y);
    show();
    raise();
    setFocus();
}

bool QuickTablePanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<QWidget *>(watched);
    if (cell && m_cells.contains(cell)) {
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The pointer is mapped from the cell's coordinates to the panel's, which the grid
            // functions expect.
            Panel3MouseMove(cell->mapToParent(mouse->position().toPoint()));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A click counts only for the left button released inside the cell where it started.
            // Every release on a cell is consumed.
            if (mouse->button() == Qt::LeftButton
                && cell->rect().contains(mouse->position().toPoint())) {
                Panel3Click(cell);
            }
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void QuickTablePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

void QuickTablePanel::Panel3MouseMove(const QPoint &pos)
{
    for (QWidget *cell : std::as_const(m_cells)) {
        const bool lit = quickTableCellLit(cell->x(), cell->y(), pos.x(), pos.y());
        QPalette palette = cell->palette();
        // Unlit cells return to the default palette's button colour, so moving back shrinks the
        // lit block.
        palette.setColor(QPalette::Button, lit ? kLit : QPalette().color(QPalette::Button));
        cell->setPalette(palette);
    }
    const TableSize size = quickTableHoverSize(pos.x(), pos.y());
    Q_EMIT hoverText(tr("Kliknij, a program utworzy pustą tabelę o rozmiarach %1 x %2")
                         .arg(size.columns)
                         .arg(size.rows));
}

void QuickTablePanel::Panel3Click(QWidget *cell)
{
    const TableSize size = quickTableClickSize(cell->x(), cell->y());
    // The panel is hidden before the signal is emitted, so a receiver sees it already closed.
    hide();
    Q_EMIT tableChosen(size.columns, size.rows);
}

} // namespace Wizards
