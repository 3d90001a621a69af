/*
 * Builds a font dialog with a colour. An embedded QFontDialog supplies the font, and a separate
 * button opens QColorDialog for the colour. The button's icon is a 16x16 swatch of the current
 * colour. Callers set both values with setChosen before showing the dialog and read chosenFont and
 * chosenColour afterwards.
 */
#include "fontdial.h"

#include "insertion/ui/donebuttons.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace Insertion {

TFontDial::TFontDial(QWidget *parent)
    : QDialog(parent)
    , m_fonts(new QFontDialog(this))
    , m_colourButton(new QPushButton(QStringLiteral("&Kolor..."), this))
{
    setObjectName(QStringLiteral("TFontDial"));
    setWindowTitle(QStringLiteral("Wybierz czcionkę"));
    // The chooser lives inside this dialog: no window and no buttons of its own.
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setObjectName(QStringLiteral("FontChooser"));
    m_colourButton->setObjectName(QStringLiteral("BtnFontColor"));
    connect(m_colourButton, &QPushButton::clicked, this, &TFontDial::chooseColour);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Kolor czcionki:"), this));
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colourRow);
    addDoneButtons(*this, *layout, "Button1", "Button2");
    // Paints the swatch for the initial black colour right away, so the button has an icon before
    // setChosen is ever called.
    showColour();
}

QFont TFontDial::chosenFont() const
{
    return m_fonts->currentFont();
}

void TFontDial::setChosen(const QFont &font, const QColor &colour)
{
    m_fonts->setCurrentFont(font);
    m_colour = colour;
    showColour();
}

void TFontDial::chooseColour()
{
    const QColor colour = QColorDialog::getColor(m_colour, this, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour; the previous colour and swatch are
    // kept.
    if (!colour.isValid())
        return;
    m_colour = colour;
    showColour();
}

void TFontDial::showColour()
{
    // Called after every colour change (construction, setChosen, chooseColour), so the icon always
    // matches m_colour.
    QPixmap swatch(16, 16);
    swatch.fill(m_colour);
    m_colourButton->setIcon(QIcon(swatch));
}

} // namespace Insertion
