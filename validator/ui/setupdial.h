#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The validator's setup window: one check mark per kind of finding, read from the per-kind
// switches whenever the window is shown and written back only by "Gotowe!".
namespace Validator {

class TSetupDial : public QDialog
{
    Q_OBJECT
public:
    explicit TSetupDial(QWidget *parent = nullptr);

    QListWidget &kindList() { return *m_list; }

    // Writes every row's mark to its switch and closes with OK.
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sets the marks from the switches (on when missing).
    void FormShow();

    QListWidget *m_list = nullptr;
};

} // namespace Validator
