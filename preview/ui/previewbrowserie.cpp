/*
 * Wraps a QWebEngineView as a PreviewView. navigate sets the engine's default text encoding from
 * the charset, records either the scroll position to keep or the caret anchor to scroll to, and
 * starts the load. placeAfterLoad, connected to loadFinished, applies that pending place by
 * script, clears it and re-emits loadFinished. Back, forward, stop, reload, title and location
 * pass straight to the view. createPreviewBrowserIE decides whether the engine may run at all when
 * the process has root rights.
 */
#include "previewbrowserie.h"

#include "preview/caretanchor.h"

#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

namespace Preview {

namespace {

// Maps the charset to the engine's encoding name; Windows1250 and any value not listed fall
// through to "windows-1250".
QString encodingName(Text::Charset charset)
{
    switch (charset) {
    case Text::Charset::Iso8859_2:
        return QStringLiteral("iso-8859-2");
    case Text::Charset::Utf8:
        return QStringLiteral("utf-8");
    case Text::Charset::Windows1250:
        break;
    }
    return QStringLiteral("windows-1250");
}

} // namespace

PreviewBrowserIE::PreviewBrowserIE(QWidget *parent)
    : PreviewView(parent), m_view(new QWebEngineView(parent))
{
    m_view->setObjectName(QStringLiteral("PreviewBrowserIE"));
    connect(m_view, &QWebEngineView::titleChanged, this, &PreviewView::titleChanged);
    connect(m_view->page(), &QWebEnginePage::linkHovered, this, &PreviewView::statusTextChanged);
    connect(m_view, &QWebEngineView::loadFinished, this, &PreviewBrowserIE::placeAfterLoad);
}

QWidget *PreviewBrowserIE::widget()
{
    return m_view;
}

void PreviewBrowserIE::navigate(const QUrl &address, Text::Charset charset, bool keepScroll)
{
    m_view->settings()->setDefaultTextEncoding(encodingName(charset));
    // Pages compare without fragments, so "a.html#x" and "a.html" count as the same page.
    const bool samePage
        = address.adjusted(QUrl::RemoveFragment) == m_view->url().adjusted(QUrl::RemoveFragment);
    m_pendingScroll.reset();
    // The scroll position is kept only for the same page when asked; otherwise nothing pending
    // survives from an earlier navigate.
    if (samePage && keepScroll)
        m_pendingScroll = m_view->page()->scrollPosition();
    // The same page is loaded without the caret's fragment, so that it is read again and not
    // only scrolled; the scroll to the anchor follows the load. Other addresses load as given.
    const bool caretAnchor = address.fragment() == QLatin1String(kCaretAnchorName);
    m_pendingFragment = caretAnchor ? address.fragment() : QString();
    m_view->load(caretAnchor ? address.adjusted(QUrl::RemoveFragment) : address);
}

void PreviewBrowserIE::placeAfterLoad(bool ok)
{
    // A kept scroll position wins over the caret fragment; the fragment is used only when no
    // position was kept.
    if (ok && m_pendingScroll) {
        m_view->page()->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);")
                                          .arg(m_pendingScroll->x())
                                          .arg(m_pendingScroll->y()));
    } else if (ok && !m_pendingFragment.isEmpty()) {
        m_view->page()->runJavaScript(
            QStringLiteral("var e = document.getElementById('%1'); if (e) e.scrollIntoView();")
                .arg(m_pendingFragment));
    }
    // Pending state is cleared even after a failed load, so it never carries into the next load.
    m_pendingScroll.reset();
    m_pendingFragment.clear();
    Q_EMIT loadFinished(ok);
}

void PreviewBrowserIE::back()
{
    m_view->back();
}

void PreviewBrowserIE::forward()
{
    m_view->forward();
}

void PreviewBrowserIE::stop()
{
    m_view->stop();
}

void PreviewBrowserIE::reload()
{
    m_view->reload();
}

QUrl PreviewBrowserIE::location() const
{
    return m_view->url();
}

QString PreviewBrowserIE::title() const
{
    return m_view->title();
}

PreviewView *createPreviewBrowserIE(QWidget *parent, bool forced)
{
    // As root the engine is refused unless forced; when forced, the one-time stderr note is
    // printed and the sandbox is switched off by environment before the view is built.
    if (::geteuid() == 0) {
        if (!forced)
            return nullptr;
        static bool told = false;
        if (!told) {
            std::fputs("tagora: the full preview engine runs as root without its sandbox\n",
                       stderr);
            told = true;
        }
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    return new PreviewBrowserIE(parent);
}

} // namespace Preview
