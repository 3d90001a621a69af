#pragma once

#include "preview/ui/previewview.h"

#include <QTextBrowser>

class QFrame;

namespace Preview {

// The light preview view: a QTextBrowser that reads local pages with our charset tables (a
// page without a declaration of its own is decoded in the charset of the page it was written
// from, so an undeclared Windows-1250 page shows its Polish letters) and hands every address
// that is not a local file to the desktop. It lays pages out on the window's thread, so pages
// over kLightViewLimit are not laid out: the view tells to use the outside browser instead.
class LightBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit LightBrowser(QWidget *parent = nullptr);

    static constexpr qint64 kLightViewLimit = qint64(2) << 20; // bytes of the page's file
    // The fallback charset of the pages read from now on.
    void setCharset(Text::Charset charset) { m_charset = charset; }
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    Text::Charset m_charset = Text::Charset::Windows1250;
};

// The light engine behind the preview's view interface, in its holder frame (GeckoHolder) with
// a lowered bevel.
class PreviewBrowserGecko : public PreviewView
{
    Q_OBJECT
public:
    explicit PreviewBrowserGecko(QWidget *parent);

    QWidget *widget() override;
    void navigate(const QUrl &address, Text::Charset charset, bool keepScroll = false) override;
    void back() override;
    void forward() override;
    void stop() override {}
    void reload() override;
    QUrl location() const override;
    QString title() const override;

    LightBrowser *browser() const { return m_browser; }

private:
    QFrame *m_holder;
    LightBrowser *m_browser;
    QUrl m_location;
};

} // namespace Preview
