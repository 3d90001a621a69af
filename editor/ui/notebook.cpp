#include "notebook.h"

#include <QStackedLayout>

namespace Editor {

namespace {

// A stack whose sizes are those of the page shown. QStackedLayout takes the largest over every
// page, asking each page at every layout pass: with two thousand pages open, each page added
// or shown cost two thousand size questions.
class ShownPageLayout : public QStackedLayout
{
public:
    using QStackedLayout::QStackedLayout;

    QSize sizeHint() const override
    {
        const QWidget *shown = currentWidget();
        return shown ? shown->sizeHint().expandedTo(shown->minimumSize()) : QSize();
    }
    QSize minimumSize() const override
    {
        const QWidget *shown = currentWidget();
        return shown ? shown->minimumSizeHint().expandedTo(shown->minimumSize()) : QSize();
    }
};

} // namespace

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
    if (IsValidIndex(m_currentIndex))
        m_pages.at(m_currentIndex).control->hide();
    if (index >= m_pages.size())
        index = 0;
    else if (index < 0)
        index = int(m_pages.size()) - 1;
    m_currentIndex = index;
    QWidget *control = m_pages.at(index).control;
    m_layout->setCurrentWidget(control);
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
