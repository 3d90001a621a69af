#pragma once

#include <QString>

class QCoreApplication;
class QWidget;

namespace Platform {

// Names the controls that screen readers would find nameless, in one place: a control without
// a name of its own (an icon-only button, a field without a label) takes the short part of its
// hint ("short|long"), the tool tip or else the status tip, when it is first shown. A name set
// by the control's owner is never replaced. Installed once on the application. (A tab strip is
// read by its current tab's text: tabs that show icons only need QTabBar::setAccessibleTabName.)
void installAccessibleNames(QCoreApplication &application);

// The name screen readers read for a widget (empty when it has none).
QString accessibleNameOf(QWidget *widget);

} // namespace Platform
