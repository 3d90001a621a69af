#include "previewbrowsergecko.h"

#include "editor/documentfile.h"
#include "platform/boundedfile.h"

#include <QDesktopServices>
#include <QFrame>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Preview {

namespace {

// Pictures and style sheets of a page: bounded like every outside file, but far below a page.
constexpr qint64 kResourceLimit = qint64(32) << 20;

QString tooLargeText()
{
    return QStringLiteral("<html><body><p>")
           + LightBrowser::tr("Dokument jest zbyt duży dla podglądu uproszczonego. Użyj podglądu "
                              "w przeglądarce (F11).")
                 .toHtmlEscaped()
           + QStringLiteral("</p></body></html>");
}

} // namespace

LightBrowser::LightBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("PreviewBrowserGecko"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QVariant LightBrowser::loadResource(int type, const QUrl &name)
{
    if (!name.isLocalFile())
        return QVariant();
    const QString path = name.toLocalFile();
    if (type == QTextDocument::HtmlResource) {
        namespace DF = Editor::DocumentFile;
        DF::ReadOptions options;
        options.fallback = m_charset;
        options.expandTabs = false;
        options.sizeLimit = kLightViewLimit;
        auto read = DF::readDocument(path, options);
        if (auto *error = std::get_if<DF::ReadError>(&read)) {
            if (error->code == DF::ReadErrorCode::TooLarge
                || error->code == DF::ReadErrorCode::TextTooLarge)
                return tooLargeText();
            return QString(QStringLiteral("<html><body><p>") + error->detail.toHtmlEscaped()
                           + QStringLiteral("</p></body></html>"));
        }
        return std::get<DF::DocumentText>(std::move(read)).text;
    }
    auto bytes = Platform::readBoundedFile(path, kResourceLimit);
    if (auto *data = std::get_if<QByteArray>(&bytes))
        return *data;
    return QVariant();
}

void LightBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    // Links out of the local pages go to the desktop's browser; the view stays where it is.
    if (!name.isRelative() && !name.isLocalFile()) {
        QDesktopServices::openUrl(name);
        return;
    }
    QTextBrowser::doSetSource(name, type);
}

PreviewBrowserGecko::PreviewBrowserGecko(QWidget *parent)
    : PreviewView(parent), m_holder(new QFrame(parent)), m_browser(new LightBrowser(m_holder))
{
    m_holder->setObjectName(QStringLiteral("GeckoHolder"));
    m_holder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_holder->setLineWidth(2);
    auto *layout = new QVBoxLayout(m_holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // The browser tells its new source before it takes it as source().
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &source) {
        m_location = source;
        Q_EMIT titleChanged(m_browser->documentTitle());
        Q_EMIT loadFinished(true);
    });
    connect(m_browser, qOverload<const QUrl &>(&QTextBrowser::highlighted), this,
            [this](const QUrl &link) { Q_EMIT statusTextChanged(link.toString()); });
}

QWidget *PreviewBrowserGecko::widget()
{
    return m_holder;
}

void PreviewBrowserGecko::navigate(const QUrl &address, Text::Charset charset, bool keepScroll)
{
    m_browser->setCharset(charset);
    QScrollBar *bar = m_browser->verticalScrollBar();
    const int scroll = bar->value();
    const bool samePage = address.adjusted(QUrl::RemoveFragment)
                          == m_location.adjusted(QUrl::RemoveFragment);
    if (samePage) {
        // setSource only scrolls within the page it shows: the file is read again here.
        m_browser->reload();
        if (keepScroll)
            bar->setValue(scroll);
        else if (address.hasFragment())
            m_browser->scrollToAnchor(address.fragment());
        else
            bar->setValue(0);
        if (address != m_location) {
            // The fragment differs: remember it as the location without another read.
            m_browser->setSource(address);
        }
        Q_EMIT titleChanged(m_browser->documentTitle());
        Q_EMIT loadFinished(true);
        return;
    }
    m_browser->setSource(address);
    // The same document from a new place (a first save moves its preview file) keeps its place.
    if (keepScroll)
        bar->setValue(scroll);
}

void PreviewBrowserGecko::back()
{
    m_browser->backward();
}

void PreviewBrowserGecko::forward()
{
    m_browser->forward();
}

void PreviewBrowserGecko::reload()
{
    QScrollBar *bar = m_browser->verticalScrollBar();
    const int scroll = bar->value();
    m_browser->reload();
    bar->setValue(scroll);
}

QUrl PreviewBrowserGecko::location() const
{
    return m_location;
}

QString PreviewBrowserGecko::title() const
{
    return m_browser->documentTitle();
}

} // namespace Preview
