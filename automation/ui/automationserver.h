#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace Editor {
class Shell;
}

namespace Automation {

class CommandsObject;
class SimpleObject;
class UserIntf;

// The editor's automation server: /Simple, /UserIntf and /Commands on a bus connection, and the
// bus name Tagora.Simple. Made after the communication window listens.
class AutomationServer : public QObject
{
    Q_OBJECT
public:
    AutomationServer(Editor::Shell &shell, const QDBusConnection &bus, QObject *parent = nullptr);
    ~AutomationServer() override;

    // Registers the objects and takes the bus name; the reason when it could not (no bus, the
    // name already taken), after which nothing is left registered.
    std::optional<QString> start(const QString &busName = QStringLiteral("Tagora.Simple"));

private:
    QDBusConnection m_bus;
    QString m_busName;
    SimpleObject *m_simple;
    UserIntf *m_userIntf;
    CommandsObject *m_commands;
    bool m_registered = false;
};

} // namespace Automation
