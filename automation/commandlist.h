#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class QDBusArgument;

namespace Automation {

// One command of the main window as /Commands lists it: its component name and its caption
// without "&" (a button without text gives its short hint).
struct CommandEntry
{
    QString name;
    QString caption;

    friend bool operator==(const CommandEntry &, const CommandEntry &) = default;
};
using CommandList = QList<CommandEntry>;

// The D-Bus form (ss), registered once before the first call.
QDBusArgument &operator<<(QDBusArgument &argument, const CommandEntry &entry);
const QDBusArgument &operator>>(const QDBusArgument &argument, CommandEntry &entry);
void registerCommandListType();

} // namespace Automation

Q_DECLARE_METATYPE(Automation::CommandEntry)
Q_DECLARE_METATYPE(Automation::CommandList)
