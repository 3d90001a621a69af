#include "tcolor.h"

#include <QApplication>
#include <QPalette>

namespace Platform {

namespace {
// Index of a system colour to the palette role that plays its part here.
QColor systemColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5:   // window background
        return palette.color(QPalette::Base);
    case 8:   // window text
        return palette.color(QPalette::Text);
    case 4:   // menu
    case 15:  // button face
        return palette.color(QPalette::Button);
    case 18:  // button text
        return palette.color(QPalette::ButtonText);
    case 13:  // highlight
        return palette.color(QPalette::Highlight);
    case 14:  // highlight text
        return palette.color(QPalette::HighlightedText);
    case 16:  // button shadow
        return palette.color(QPalette::Mid);
    case 17:  // grey text
        return palette.color(QPalette::PlaceholderText);
    case 20:  // button highlight
        return palette.color(QPalette::Light);
    case 23:  // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24:  // tooltip background
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Window);
    }
}
} // namespace

QColor tColorToQColor(int colorRef)
{
    const quint32 value = quint32(colorRef);
    if ((value & 0xFF000000u) == 0x80000000u)
        return systemColor(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int qColorToTColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace Platform
