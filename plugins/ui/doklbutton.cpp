/*
 * Sets up a plug-in toolbar button: 24×24, 20×20 icon, flat until hovered.
 */
#include "doklbutton.h"

namespace Plugins {

TDoklButton::TDoklButton(QWidget *parent)
    : QToolButton(parent)
{
    setFixedSize(24, 24);
    setIconSize(QSize(20, 20));
    setAutoRaise(true);
}

} // namespace Plugins
