#include "notebook.h"

#include <QLayout>
#include <QPointer>

namespace Editor {

// Lays out only the page shown, filling the notebook; its sizes are that page's. The other pages
// stay hidden (the notebook shows and hides them) and are asked for nothing. QStackedLayout took
// the largest size over every page at every layout pass, and at every switch turned updates off
// and on again over every page's widgets: with n pages open, adding or showing a page cost work
// in proportion to n.
class ShownPageLayout : public QLayout
{
public:
    using QLayout::QLayout;
    ~ShownPageLayout() override
    {
        while (QLayoutItem *item = ShownPageLayout::takeAt(0))
            delete item;
    }

    QWidget *shown() const { return m_shown; }
    void setShown(QWidget *page)
    {
        m_shown = page;
        invalidate();
        if (page && !geometry().isEmpty())
            page->setGeometry(contentsRect());
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        if (index < 0 || index >= m_items.size())
            return nullptr;
        QLayoutItem *item = m_items.takeAt(index);
        if (item->widget() == m_shown)
            m_shown = nullptr;
        return item;
    }
    Qt::Orientations expandingDirections() const override
    {
        return Qt::Horizontal | Qt::Vertical;
    }
    QSize sizeHint() const override
    {
        return m_shown ? m_shown->sizeHint().expandedTo(m_shown->minimumSize()) : QSize(0, 0);
    }
    QSize minimumSize() const override
    {
        return m_shown ? m_shown->minimumSizeHint().expandedTo(m_shown->minimumSize())
                       : QSize(0, 0);
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        if (m_shown)
            m_shown->setGeometry(contentsRect());
    }

private:
    QList<QLayoutItem *> m_items;
    QPointer<QWidget> m_shown;
};

TMyNotebook::TMyNotebook(QWidget *parent)
    : QWidget(parent)
    , m_layout(new ShownPageLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void TMyNotebook::AddPage(const QString &title, QWidget *control)
{
    Q_ASSERT(control);
    if (const int existing = indexOf(control); existing >= 0) {
        ShowPage(existing);
        return;
    }
    // The layout makes the notebook the control's parent and fills the notebook with it.
    m_layout->addWidget(control);
    m_pages.append(Page{title, control});
    ShowPage(int(m_pages.size()) - 1);
    if (m_pages.size() == 1)
        Q_EMIT OnNotEmpty();
}

void TMyNotebook::ShowPage(int index)
{
    if (m_pages.isEmpty())
        return;
    if (index >= m_pages.size())
        index = 0;
    else if (index < 0)
        index = int(m_pages.size()) - 1;
    m_currentIndex = index;
    QWidget *control = m_pages.at(index).control;
    // The page shown until now, wherever it stands in the list after a removal.
    if (QWidget *shown = m_layout->shown(); shown && shown != control)
        shown->hide();
    m_layout->setShown(control);
    control->show();
    control->setEnabled(true);
    control->setFocus();
}

void TMyNotebook::RemovePage(QWidget *control)
{
    const int index = indexOf(control);
    if (index < 0)
        return;
    m_pages.removeAt(index);
    // The control stays alive and keeps its parent; whoever closes the page frees it.
    m_layout->removeWidget(control);
    control->hide();
    if (m_pages.isEmpty())
        m_layout->setShown(nullptr);
    if (m_pages.isEmpty()) {
        m_currentIndex = -1;
        Q_EMIT OnEmpty();
        return;
    }
    // The page that took the removed one's position, or the first when the last one went.
    ShowPage(m_currentIndex);
}

QWidget *TMyNotebook::page(int index) const
{
    return IsValidIndex(index) ? m_pages.at(index).control : nullptr;
}

int TMyNotebook::indexOf(const QWidget *control) const
{
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).control == control)
            return int(i);
    }
    return -1;
}

QString TMyNotebook::title(int index) const
{
    return IsValidIndex(index) ? m_pages.at(index).title : QString();
}

void TMyNotebook::setTitle(int index, const QString &title)
{
    if (IsValidIndex(index))
        m_pages[index].title = title;
}

QStringList TMyNotebook::titles() const
{
    QStringList result;
    result.reserve(m_pages.size());
    for (const Page &page : m_pages)
        result.append(page.title);
    return result;
}

} // namespace Editor
