#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace Insertion {

// The font chooser with a colour: Qt's font dialog has none, so this one holds the font
// dialog's chooser and a colour button (black at first).
class TFontDial : public QDialog
{
    Q_OBJECT
public:
    explicit TFontDial(QWidget *parent);

    QFont chosenFont() const;
    QColor chosenColour() const { return m_colour; }
    void setChosen(const QFont &font, const QColor &colour);

private:
    void chooseColour();
    void showColour();

    QFontDialog *m_fonts;
    QPushButton *m_colourButton;
    QColor m_colour = Qt::black;
};

} // namespace Insertion
