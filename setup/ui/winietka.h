#pragma once

#include <QDialog>

#include <functional>

class QLabel;

namespace Setup {

// The about box "Winietka": the program's picture and version, the terms of use, and clickable
// labels for the licence (help topic 40), closing, the acknowledgements (swapped with the terms
// of use at each click) and the web page. Made anew for each showing, centred on the screen.
class TWinietkaGl : public QDialog
{
    Q_OBJECT
public:
    // showHelp opens a help topic; openUrl opens an address in the desktop's browser.
    TWinietkaGl(std::function<void(int)> showHelp, std::function<bool(const QUrl &)> openUrl,
                QWidget *parent = nullptr);

    // "Podziękowania>>": shows the acknowledgements in place of the terms of use, or back.
    void PodziekowaniaClick();

    // The address behind the web page label.
    static QUrl webPage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void(int)> m_showHelp;
    std::function<bool(const QUrl &)> m_openUrl;
    QLabel *m_info;
    QLabel *m_credits;
};

} // namespace Setup
