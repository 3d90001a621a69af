#pragma once

#include "text/encoding.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace Preview {

// One embedded browser of the preview: the full engine or the light view behind the same
// calls, so the preview commands (and the dialogs that show a sample page) need not know which
// one is down. Navigation errors (no history, a page that cannot be shown) are the view's own:
// they never reach the caller as a failure.
class PreviewView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PreviewView() override;

    // The widget to place into a panel; owned by the view's parent widget.
    virtual QWidget *widget() = 0;

    // Shows the address. charset: how a file without a declaration of its own is decoded (the
    // charset of the page it was written from). keepScroll: a reload of the same page stays
    // at the scroll position it had; otherwise the view starts at the top, or at the fragment.
    virtual void navigate(const QUrl &address, Text::Charset charset, bool keepScroll = false) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;

    // The address shown now (empty before the first navigation).
    virtual QUrl location() const = 0;
    virtual QString title() const = 0;

Q_SIGNALS:
    // The shown page's title changed (also to empty), after a navigation.
    void titleChanged(const QString &title);
    // A text for the status bar: the link under the mouse, a loading state.
    void statusTextChanged(const QString &text);
    // The page at location() is shown; ok is false when it could not be loaded.
    void loadFinished(bool ok);
};

} // namespace Preview
