#pragma once

#include <QWidget>

class QLabel;

namespace App {

// The start-up splash: borderless, shaped, centred on the screen, with one status label that
// first holds the version text and then the stages of start-up.
class TIntroDial : public QWidget
{
    Q_OBJECT
public:
    explicit TIntroDial(QWidget *parent = nullptr);

    // Sets the status label and repaints at once (the event loop is not running yet).
    void setStatus(const QString &text);
    QString status() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_labelVersion;
};

} // namespace App
