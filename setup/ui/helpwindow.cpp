/*
 * A top-level window around a text browser that shows help pages and decides itself where each
 * clicked link goes. showPage loads a local file and brings the window forward. The browser's own
 * link following is turned off, so linkClicked receives every link. It then scrolls, loads another
 * local page, or passes the address to the opener given at construction.
 */
#include "helpwindow.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace Setup {

HelpWindow::HelpWindow(UrlOpener opener, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_opener(std::move(opener))
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Pomoc programu Tagora"));
    resize(640, 560);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(tr("Treść pomocy"));
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::linkClicked);
    // Each loaded page retitles the window from its document title, falling back to the program's
    // help title.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Pomoc programu Tagora") : title);
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void HelpWindow::showPage(const QString &path)
{
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::page() const
{
    return m_browser->source();
}

void HelpWindow::linkClicked(const QUrl &link)
{
    // Links are resolved against the page shown: a relative one names another help page.
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile()) {
        // A fragment link to the page already shown only scrolls, without reloading the page.
        if (link.hasFragment() && target.adjusted(QUrl::RemoveFragment)
                                      == m_browser->source().adjusted(QUrl::RemoveFragment)) {
            m_browser->scrollToAnchor(link.fragment());
            return;
        }
        m_browser->setSource(target);
        return;
    }
    // Non-local links go to the opener; without one they are ignored.
    if (m_opener)
        m_opener(target);
}

} // namespace Setup
