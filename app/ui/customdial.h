#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QToolButton;

namespace App {

// "Przenieś na pasek użytkownika": shows an insertion button with its hint and six numbered
// targets; "Gotowe!" accepts with the chosen target (0 when none was chosen).
class TCustomDial : public QDialog
{
    Q_OBJECT
public:
    explicit TCustomDial(QToolButton *source, QWidget *parent = nullptr);

    int chosenButton() const;
    void chooseButton(int number);

private:
    QButtonGroup *m_targets;
};

} // namespace App
