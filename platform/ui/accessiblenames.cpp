/*
 * Gives each nameless control an accessible name the first time it is shown, taken from the part
 * before the first "|" of its tool tip or, failing that, its status tip. One filter object, owned
 * by the application and found again by its object name, watches every Show event in the
 * application. accessibleNameOf asks Qt's accessibility layer for the name a screen reader would
 * read, so a control that already gets a name that way, such as a button with text, is left alone.
 */
#include "accessiblenames.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>

namespace Platform {

namespace {

// Controls a user operates; labels, panels and frames are read through them.
bool isControl(const QWidget *widget)
{
    // Only these operable kinds are named; labels, frames and panels are left as they are.
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QAbstractSlider *>(widget)
           || qobject_cast<const QAbstractScrollArea *>(widget)
           || qobject_cast<const QTabBar *>(widget);
}

class AccessibleNames : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Show events are looked at, and every event is still passed on to the base class, so
        // the filter never swallows one.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Once a name has been set here, the first check fails on later shows, so each control
            // is named at most once.
            if (widget->accessibleName().isEmpty() && isControl(widget)
                && accessibleNameOf(widget).isEmpty()) {
                QString hint = widget->toolTip();
                if (hint.isEmpty())
                    hint = widget->statusTip();
                // Example: "Zapisz|Zapisuje plik" gives "Zapisz"; a hint without "|" is kept
                // whole, and simplified() trims it and collapses runs of white space.
                hint = hint.section(u'|', 0, 0).simplified();
                if (!hint.isEmpty())
                    widget->setAccessibleName(hint);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installAccessibleNames(QCoreApplication &application)
{
    static const char *const kName = "TagoraAccessibleNames";
    // A direct child with this name means the filter is already installed, so a second call does
    // nothing and no control is handled twice.
    if (application.findChild<AccessibleNames *>(QString::fromLatin1(kName),
                                                 Qt::FindDirectChildrenOnly))
        return;
    auto *names = new AccessibleNames(&application);
    names->setObjectName(QString::fromLatin1(kName));
    application.installEventFilter(names);
}

QString accessibleNameOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    // Empty when Qt has no accessibility interface for the widget.
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

} // namespace Platform
