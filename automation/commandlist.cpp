/*
 * Marshals a CommandEntry as a D-Bus structure of two strings, name then caption, and registers
 * both it and its list with the Qt D-Bus type system.
 */
#include "commandlist.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace Automation {

QDBusArgument &operator<<(QDBusArgument &argument, const CommandEntry &entry)
{
    argument.beginStructure();
    argument << entry.name << entry.caption;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, CommandEntry &entry)
{
    // Fields are read back in the order they were written.
    argument.beginStructure();
    argument >> entry.name >> entry.caption;
    argument.endStructure();
    return argument;
}

void registerCommandListType()
{
    qDBusRegisterMetaType<CommandEntry>();
    qDBusRegisterMetaType<CommandList>();
}

} // namespace Automation
