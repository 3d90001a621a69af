#pragma once

#include <QColor>

namespace Platform {

// Colour references as the settings and the tag definitions store them: 0x00BBGGRR, or a
// system colour with the top byte 0x80 and the colour's index in the low byte.
QColor tColorToQColor(int colorRef);
// The reverse for plain colours (system colours are not recovered).
int qColorToTColor(const QColor &color);

} // namespace Platform
