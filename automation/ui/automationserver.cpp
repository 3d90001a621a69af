/*
 * Publishes three editor objects on one bus connection and then claims the bus name, undoing the
 * object registrations if either step fails. The constructor makes the objects as children of this
 * server and attaches their adaptors. Only a successful start leads the destructor to unregister
 * anything. The objects themselves are destroyed with this QObject.
 */
#include "automationserver.h"

#include "automation/automationtext.h"
#include "automation/ui/commandsobject.h"
#include "automation/ui/simpleobject.h"
#include "automation/ui/userintf.h"
#include "commandsadaptor.h"
#include "userintfadaptor.h"

#include <QDBusConnectionInterface>

namespace Automation {

AutomationServer::AutomationServer(Editor::Shell &shell, const QDBusConnection &bus,
                                   QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_simple(new SimpleObject(shell, this))
    , m_userIntf(new UserIntf(shell, this))
    , m_commands(new CommandsObject(shell, this))
{
    setObjectName(QStringLiteral("AutomationServer"));
    // The adaptors take their objects as parents and are exported through ExportAdaptors in start.
    // The simple object is a virtual object and needs no adaptor.
    new UserIntfAdaptor(m_userIntf);
    new CommandsAdaptor(m_commands);
}

AutomationServer::~AutomationServer()
{
    // Nothing stays registered unless start succeeded, so there is nothing to take back.
    if (!m_registered)
        return;
    m_bus.unregisterService(m_busName);
    for (const char *path : {SimplePath, UserIntfPath, CommandsPath})
        m_bus.unregisterObject(QString::fromLatin1(path));
}

std::optional<QString> AutomationServer::start(const QString &busName)
{
    if (!m_bus.isConnected())
        return QStringLiteral("no session bus: ") + m_bus.lastError().message();
    // The objects are registered before the name is taken, so a client that reaches the name finds
    // them. The && chain stops at the first failed registration.
    const bool objects
        = m_bus.registerVirtualObject(QString::fromLatin1(SimplePath), m_simple)
          && m_bus.registerObject(QString::fromLatin1(UserIntfPath), m_userIntf,
                                  QDBusConnection::ExportAdaptors)
          && m_bus.registerObject(QString::fromLatin1(CommandsPath), m_commands,
                                  QDBusConnection::ExportAdaptors);
    if (!objects) {
        for (const char *path : {SimplePath, UserIntfPath, CommandsPath})
            m_bus.unregisterObject(QString::fromLatin1(path));
        return QStringLiteral("cannot register the objects: ") + m_bus.lastError().message();
    }
    // Not queued behind another owner: a running editor keeps the name.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus.interface()->registerService(busName, QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
    // With DontQueueService and DontAllowReplacement, any answer other than ServiceRegistered
    // means another owner holds the name. A missing reply is treated the same way.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        for (const char *path : {SimplePath, UserIntfPath, CommandsPath})
            m_bus.unregisterObject(QString::fromLatin1(path));
        return QStringLiteral("the bus name ") + busName + QStringLiteral(" is taken");
    }
    m_busName = busName;
    m_registered = true;
    return std::nullopt;
}

} // namespace Automation
