#pragma once

#include "preview/ui/previewview.h"

#include <QPointF>

#include <optional>

class QWebEngineView;

namespace Preview {

// The full preview engine: Qt WebEngine behind the preview's view interface. The page's
// charset is the engine's default text encoding, for pages that declare none.
class PreviewBrowserIE : public PreviewView
{
    Q_OBJECT
public:
    explicit PreviewBrowserIE(QWidget *parent);

    QWidget *widget() override;
    void navigate(const QUrl &address, Text::Charset charset, bool keepScroll = false) override;
    void back() override;
    void forward() override;
    void stop() override;
    void reload() override;
    QUrl location() const override;
    QString title() const override;

private:
    void placeAfterLoad(bool ok);

    QWebEngineView *m_view;
    // Applied once the page is loaded: the scroll position kept, or the fragment scrolled to.
    std::optional<QPointF> m_pendingScroll;
    QString m_pendingFragment;
};

// The full engine's view, or null when it cannot run here. Chromium refuses to run its sandbox
// as root: there the engine runs only when forced (the "-msie" switch), with the sandbox off,
// which is said on stderr once.
PreviewView *createPreviewBrowserIE(QWidget *parent, bool forced);

} // namespace Preview
