/*
 * Reads the editor's current text over the D-Bus session bus, asking a new client on each call.
 * Any failure returns no text together with an error message.
 */
#include "automationdocument.h"

#include "automation/client.h"

#include <QDBusConnection>
#include <QDBusError>

namespace Validator {

AutomationDocument::AutomationDocument(const QString &service) : m_service(service) {}

EditorDocument::Text AutomationDocument::currentText()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The bus's own error message when it has one, else a fixed text.
    if (!bus.isConnected()) {
        const QString error = bus.lastError().message();
        return Text{std::nullopt,
                    error.isEmpty() ? QStringLiteral("No D-Bus session bus.") : error};
    }
    Automation::Client client(bus, m_service);
    Automation::CallReply<QString> reply = client.text();
    if (!reply.ok())
        return Text{std::nullopt, reply.errorText.isEmpty() ? reply.errorName : reply.errorText};
    return Text{std::move(reply.value), QString()};
}

} // namespace Validator
