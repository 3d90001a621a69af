#pragma once

#include "automation/commandlist.h"

#include <QDBusContext>
#include <QObject>

class QAbstractButton;
class QAction;

namespace Editor {
class Shell;
}

namespace Automation {

// /Commands, interface Tagora.ICommands: every command of the main window's menus, toolbars,
// toolbar pages and side bar (the plug-in buttons too), by component name, and running one of
// them as a click would. The reply to Trigger waits for the command's dialogs.
class CommandsObject : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    explicit CommandsObject(Editor::Shell &shell, QObject *parent = nullptr);

    // Sorted by name; the caption without "&", or a button's short hint when it has no text.
    CommandList List();
    // "Nie ma polecenia NAME." for no such command; "Polecenie NAME jest teraz niedostępne."
    // while it is disabled or a modal dialog is open.
    void Trigger(const QString &Name);

    // The command of that name: an action or a button; both null when there is none.
    struct Command
    {
        QAction *action = nullptr;
        QAbstractButton *button = nullptr;
    };
    Command find(const QString &name) const;

private:
    QList<Command> commands() const;

    Editor::Shell &m_shell;
};

} // namespace Automation
