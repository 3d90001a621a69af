#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

// The validator's info window: name, version, credits, language and a link to its web site.
namespace Validator {

class TInfoWinDial : public QDialog
{
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl &)>;
    // opener: how the link is opened (the desktop's handler unless a test gives its own).
    explicit TInfoWinDial(QWidget *parent = nullptr, UrlOpener opener = {});

    static QUrl webSite();
    void Label5Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UrlOpener m_opener;
};

} // namespace Validator
