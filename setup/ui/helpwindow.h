#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QTextBrowser;

namespace Setup {

// The help window: the help's HTML pages in the light viewer. Links between help pages stay in
// the window; any other address goes to the opener (the desktop's browser).
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    HelpWindow(UrlOpener opener, QWidget *parent = nullptr);

    // Shows a page of the help folder and brings the window up.
    void showPage(const QString &path);
    // The page shown (a local file URL; empty before the first).
    QUrl page() const;
    QTextBrowser *browser() const { return m_browser; }

private:
    void linkClicked(const QUrl &link);

    UrlOpener m_opener;
    QTextBrowser *m_browser;
};

} // namespace Setup
