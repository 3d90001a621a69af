#include "documentpages.h"

#include "editor/ui/notebook.h"

#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

namespace Editor {

namespace {
const QString kUntitled = QStringLiteral("bez nazwy");
}

DocumentPages::DocumentPages(QWidget *sheet, Text::Charset defaultCharset, QObject *parent)
    : QObject(parent)
    , m_defaultCharset(defaultCharset)
{
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_notebook = new TMyNotebook(sheet);
    m_notebook->setObjectName(QStringLiteral("NbEdytora"));
    m_tabs = new QTabBar(sheet);
    m_tabs->setObjectName(QStringLiteral("Zakladki"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    layout->addWidget(m_notebook, 1);
    layout->addWidget(m_tabs);
    m_popup = new QMenu(sheet);
    m_popup->setObjectName(QStringLiteral("EditorPopup"));
    connect(m_tabs, &QTabBar::currentChanged, this, &DocumentPages::tabChanged);
    connect(m_notebook, &TMyNotebook::OnEmpty, this, [this] {
        Q_EMIT captionChanged(caption());
        Q_EMIT currentPageChanged(nullptr);
    });
}

DocumentPages::~DocumentPages() = default;

TEditor *DocumentPages::current() const
{
    if (m_notebook->IsEmpty())
        return nullptr;
    return qobject_cast<TEditor *>(m_notebook->page(m_notebook->CurrentIndex()));
}

QList<TEditor *> DocumentPages::pages() const
{
    QList<TEditor *> list;
    for (int i = 0; i < m_notebook->count(); ++i) {
        if (auto *page = qobject_cast<TEditor *>(m_notebook->page(i)))
            list.append(page);
    }
    return list;
}

int DocumentPages::indexOf(const TEditor *page) const
{
    return m_notebook->indexOf(page);
}

QString DocumentPages::title(const TEditor *page) const
{
    return m_notebook->title(indexOf(page));
}

TEditor *DocumentPages::createPage()
{
    auto *page = new TEditor(m_rules, m_appearance, m_defaultCharset);
    page->setObjectName(QStringLiteral("Editor%1").arg(page->DocumentId()));
    page->setInsertMode(m_insertMode);
    page->setAutoIndent(m_autoIndent);
    connect(page, &TEditor::insertModeToggleRequested, this,
            [this] { setInsertMode(!m_insertMode); });
    // Undo goes through the program undo, which also knows the program's own changes.
    page->SendScintilla(QsciScintillaBase::SCI_CLEARCMDKEY,
                        (unsigned long)('Z' + (QsciScintillaBase::SCMOD_CTRL << 16)));
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [this, page](const QPoint &pos) { m_popup->exec(page->mapToGlobal(pos)); });
    Q_EMIT pageCreated(page);
    return page;
}

void DocumentPages::addPage(TEditor *page, const QString &title)
{
    m_notebook->AddPage(title, page);
    page->setAccessibleName(title);   // screen readers name the page by its tab
    refreshTabs();
    Q_EMIT pagesChanged();
    selectTab(m_notebook->count() - 1);
}

TEditor *DocumentPages::newPage()
{
    TEditor *page = createPage();
    addPage(page, kUntitled);
    return page;
}

void DocumentPages::removePage(TEditor *page)
{
    if (!page)
        return;
    m_notebook->RemovePage(page);
    page->deleteLater();
    refreshTabs();
    Q_EMIT pagesChanged();
    if (!m_notebook->IsEmpty())
        tabChanged(m_notebook->CurrentIndex());
}

void DocumentPages::setTitle(TEditor *page, const QString &title)
{
    const int index = indexOf(page);
    if (index < 0)
        return;
    m_notebook->setTitle(index, title);
    page->setAccessibleName(title);
    refreshTabs();
    Q_EMIT pagesChanged();
    if (page == current())
        Q_EMIT captionChanged(caption());
}

void DocumentPages::refreshTabs()
{
    const QSignalBlocker blocker(m_tabs);
    // Only the tabs between the unchanged first and last ones are replaced: each change of the
    // tab bar lays out every tab, so rebuilding them all made opening n pages cost n² layouts
    // (minutes for 2000 pages).
    const QStringList titles = m_notebook->titles();
    const int tabs = m_tabs->count();
    const int wanted = int(titles.size());
    int head = 0;
    while (head < tabs && head < wanted && m_tabs->tabText(head) == titles.at(head))
        ++head;
    int tail = 0;
    while (tail < tabs - head && tail < wanted - head
           && m_tabs->tabText(tabs - 1 - tail) == titles.at(wanted - 1 - tail))
        ++tail;
    for (int i = tabs - tail - 1; i >= head; --i)
        m_tabs->removeTab(i);
    for (int i = head; i < wanted - tail; ++i)
        m_tabs->insertTab(i, titles.at(i));
    m_tabs->setCurrentIndex(m_notebook->CurrentIndex());
    // A hidden tab bar does not tell its layout that its height changed.
    m_tabs->updateGeometry();
}

void DocumentPages::selectTab(int index)
{
    if (!m_notebook->IsValidIndex(index))
        return;
    if (m_tabs->currentIndex() == index)
        tabChanged(index);
    else
        m_tabs->setCurrentIndex(index);
}

void DocumentPages::showPage(TEditor *page)
{
    selectTab(indexOf(page));
}

void DocumentPages::tabChanged(int index)
{
    if (!m_notebook->IsValidIndex(index))
        return;
    m_notebook->ShowPage(index);
    Q_EMIT captionChanged(caption());
    Q_EMIT currentPageChanged(current());
}

void DocumentPages::showNext()
{
    const int count = m_tabs->count();
    if (count > 0)
        selectTab((m_tabs->currentIndex() + 1) % count);
}

void DocumentPages::showPrevious()
{
    const int count = m_tabs->count();
    if (count > 0)
        selectTab((m_tabs->currentIndex() - 1 + count) % count);
}

QString DocumentPages::caption() const
{
    const TEditor *page = current();
    if (!page)
        return QStringLiteral("Edytor jest pusty!");
    return QStringLiteral("Edycja - ")
           + (page->FileName.isEmpty() ? QStringLiteral("bez nazwy (niezapisany)") : page->FileName);
}

void DocumentPages::setAppearance(const PageAppearance &appearance)
{
    m_appearance = appearance;
    for (TEditor *page : pages())
        page->applyAppearance(appearance);
}

void DocumentPages::setScrollBars(int editorScrollBars)
{
    m_appearance.scrollBars = editorScrollBars;
    for (TEditor *page : pages())
        page->applyScrollBars(editorScrollBars);
}

void DocumentPages::setInsertMode(bool insert)
{
    if (insert == m_insertMode)
        return;
    m_insertMode = insert;
    for (TEditor *page : pages())
        page->setInsertMode(insert);
    Q_EMIT insertModeChanged(insert);
}

void DocumentPages::setAutoIndent(bool indent)
{
    m_autoIndent = indent;
    for (TEditor *page : pages())
        page->setAutoIndent(indent);
}

} // namespace Editor
