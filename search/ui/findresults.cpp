/*
 * Builds the find/replace results sheet inside a dock's tab control: a tree view over a results
 * model that adds an icon per row, plus a column of small buttons. beginResults is the call made
 * before a search fills the model. It shows the dock, brings this sheet forward and empties the
 * model when the clear-before switch is down. A double click or Enter on a row turns into a jump
 * to that text in its editor page. Rows carry a document id, so the jump looks the page up again
 * and reports when it has been closed.
 */
#include "findresults.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/ui/messagebox.h"
#include "search/searchpattern.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace Search {

namespace {

// The three images of the list: a hit, a replacement, a summary line.
QIcon resultIcon(int image)
{
    static const QColor kColours[] = {QColor(0x1f, 0x6f, 0xc0), QColor(0x2e, 0x9a, 0x3a),
                                      QColor(0x80, 0x80, 0x80)};
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image number is clamped into 0..2 before indexing, so an out-of-range value takes the
    // last entry rather than reading past the array.
    painter.setBrush(kColours[qBound(0, image, 2)]);
    painter.setPen(Qt::NoPen);
    // Image 2 (the summary) is a flat bar; the other two are dots that differ only in colour.
    if (image == 2)
        painter.drawRect(1, 4, 10, 4);
    else
        painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

// The model as the list shows it: each item's image beside its caption.
class IconModel : public ResultsModel
{
public:
    using ResultsModel::ResultsModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole && index.column() == 0) {
            // Built once, on first use. The lookup below indexes this array with the ImageRole
            // value unclamped, so the model must give 0, 1 or 2.
            static const QIcon kIcons[] = {resultIcon(0), resultIcon(1), resultIcon(2)};
            return kIcons[ResultsModel::data(index, ImageRole).toInt()];
        }
        return ResultsModel::data(index, role);
    }
};

// Enter on the list jumps as a double click does.
class ResultsView : public QTreeView
{
public:
    using QTreeView::QTreeView;
    // Set by the sheet after construction. While it is empty, Enter falls through to the tree
    // view's own handling.
    std::function<void(int)> onEnter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Taken only with a valid current row and a handler set; otherwise the key goes on to
        // QTreeView.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && currentIndex().isValid() && onEnter) {
            onEnter(currentIndex().row());
            return;
        }
        QTreeView::keyPressEvent(event);
    }
};

QToolButton *sheetButton(QWidget *parent, const char *name, const QString &text,
                         const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    // The symbol on the button says nothing to a screen reader: the hint names it.
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

FindResultsSheet::FindResultsSheet(Editor::Shell &shell, QDockWidget *dock)
    : m_shell(shell)
    , m_dock(dock)
{
    setObjectName(QStringLiteral("TabFind"));
    QWidget *holder = dock->widget();
    // A tab control already in the dock's widget is reused, so other sheets can share it. Only
    // without one is a new control made, with its tabs at the bottom, and laid out there.
    m_pages = holder->findChild<QTabWidget *>();
    if (!m_pages) {
        m_pages = new QTabWidget(holder);
        m_pages->setObjectName(QStringLiteral("NbWyniki"));
        m_pages->setTabPosition(QTabWidget::South);
        // A holder without a layout gets a vertical one; either way margins are zeroed so the
        // control fills the dock.
        auto *layout = holder->layout() ? holder->layout() : new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pages);
    }

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *hide = sheetButton(this, "BtnWynikiHide", QStringLiteral("×"),
                             QStringLiteral("Ukryj okienko wyników"));
    auto *clear = sheetButton(this, "BtnWynikiClear", QStringLiteral("∅"),
                              QStringLiteral("Wyczyść widoczną listę wyników"));
    m_clearBefore = sheetButton(this, "BtnWynikiClBef", QStringLiteral("C"),
                                QStringLiteral("Czyść listę, gdy pojawiają się nowe wyniki"));
    m_clearBefore->setCheckable(true);
    // Hides the dock, not the sheet, so the whole results window goes away and beginResults brings
    // it back.
    connect(hide, &QToolButton::clicked, m_dock, &QDockWidget::hide);
    // Clears the list whatever the switch says; the switch acts only in beginResults.
    connect(clear, &QToolButton::clicked, this, [this] { m_model->clear(); });
    buttons->addWidget(hide);
    buttons->addWidget(clear);
    buttons->addWidget(m_clearBefore);
    buttons->addStretch();

    // The model and the view are children of the sheet and are deleted with it.
    m_model = new IconModel(this);
    m_view = new ResultsView(this);
    m_view->setObjectName(QStringLiteral("FindResults"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
    // m_view was made as a ResultsView just above, so this downcast holds.
    static_cast<ResultsView *>(m_view)->onEnter = [this](int row) { FindResultsDblClick(row); };
    connect(m_view, &QTreeView::doubleClicked, this,
            [this](const QModelIndex &index) { FindResultsDblClick(index.row()); });
    // Widths in pixels, in column order.
    const int widths[ResultsModel::kColumns] = {350, 60, 150, 150};
    for (int i = 0; i < ResultsModel::kColumns; ++i)
        m_view->header()->resizeSection(i, widths[i]);
    // With the last section not stretched, the widths above stay as set when the dock is resized.
    m_view->header()->setStretchLastSection(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    // Adding the sheet as a tab reparents it into the tab control.
    m_pages->addTab(this, QStringLiteral("Znajdź / Zamień"));
}

bool FindResultsSheet::clearBefore() const
{
    return m_clearBefore->isChecked();
}

void FindResultsSheet::setClearBefore(bool down)
{
    m_clearBefore->setChecked(down);
}

void FindResultsSheet::beginResults()
{
    m_dock->show();
    m_pages->setCurrentWidget(this);
    // Emptied after the dock is shown, so the user sees the list clear before new rows arrive.
    if (clearBefore())
        m_model->clear();
}

void FindResultsSheet::FindResultsDblClick(int row)
{
    // A row outside the model is ignored, so a stale row index does nothing.
    if (row < 0 || row >= m_model->size())
        return;
    const ResultItem &item = m_model->item(row);
    // Summary rows refer to no text, so there is nothing to jump to.
    if (item.image == ResultImage::Summary)
        return;
    // The page is looked up by id at jump time; a closed page gives null and only a message.
    Editor::TEditor *page = m_shell.pageById(item.documentId);
    if (!page) {
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Wyszukiwanie"),
                              Platform::MessageKind::Information,
                              QStringLiteral("Okienko z tym dokumentem zostało już zamknięte!"));
        return;
    }
    m_shell.showPage(page);
    // A replacement row's text in the page is now the replacement, so its length is what gets
    // selected. Any other row uses the caption's length.
    const QString &shown
        = item.image == ResultImage::Replacement ? item.replacement : item.caption;
    // Selects from the stored index for as many characters as characterCount gives for the shown
    // text, then moves keyboard focus to the page.
    page->memoText().setSelection(ColorMemo::MemoPos(item.index), characterCount(shown));
    page->setFocus();
}

} // namespace Search
