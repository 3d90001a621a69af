/*
 * Collects the main window's commands from its live widget tree, lists them for the bus and runs
 * one by name. commands() walks the command window's actions, and the buttons on command areas, on
 * every call, so List, find and Trigger see the widgets as they are at that moment. Trigger looks
 * a name up through find and answers with an error reply when the command is missing or disabled,
 * or when a modal widget is open.
 */
#include "commandsobject.h"

#include "automation/automationtext.h"
#include "editor/ui/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace Automation {

namespace {

// A caption as the user reads it: "&Zapisz" is "Zapisz", "&&" one "&".
QString withoutAccelerator(QString caption)
{
    // Doubled ampersands are parked as \x01 so that removing the single ones spares them: "Save &&
    // &Close" becomes "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

bool insideDialog(const QObject *object)
{
    // The walk starts at the object itself and follows QObject parents up to the top.
    for (; object; object = object->parent()) {
        if (qobject_cast<const QDialog *>(object))
            return true;
    }
    return false;
}

// Buttons count as commands on toolbars, on the insertion pages and on the side bar.
bool onCommandArea(const QWidget *widget)
{
    // The walk starts at the parent widget, and NbHTML and PasekBoczny are matched by object name
    // only.
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QToolBar *>(w) || w->objectName() == QLatin1String("NbHTML")
            || w->objectName() == QLatin1String("PasekBoczny"))
            return true;
    }
    return false;
}

QString nameOf(const CommandsObject::Command &command)
{
    return command.action ? command.action->objectName() : command.button->objectName();
}

} // namespace

CommandsObject::CommandsObject(Editor::Shell &shell, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("AutomationCommands"));
    registerCommandListType();
}

QList<CommandsObject::Command> CommandsObject::commands() const
{
    QList<Command> found;
    QWidget *window = m_shell.commandWindow();
    if (!window)
        return found;
    QStringList names;
    // The first object with a given name wins, and unnamed objects are dropped. Actions are added
    // before buttons, so a button that shares an action's name is never listed.
    const auto add = [&](Command command) {
        const QString name = nameOf(command);
        if (name.isEmpty() || names.contains(name))
            return;
        names.append(name);
        found.append(command);
    };
    for (QAction *action : window->findChildren<QAction *>()) {
        // A menu's own item opens the menu: it is no command.
        if (action->isSeparator() || action->menu() || insideDialog(action))
            continue;
        add({action, nullptr});
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (insideDialog(button) || !onCommandArea(button))
            continue;
        add({nullptr, button});
    }
    return found;
}

CommandsObject::Command CommandsObject::find(const QString &name) const
{
    for (const Command &command : commands()) {
        if (nameOf(command) == name)
            return command;
    }
    // A value-initialised Command, with both pointers null, signals that no command matched.
    return {};
}

CommandList CommandsObject::List()
{
    CommandList list;
    for (const Command &command : commands()) {
        QString caption;
        if (command.action) {
            caption = withoutAccelerator(command.action->text());
        } else {
            caption = withoutAccelerator(command.button->text());
            if (caption.isEmpty())
                caption = command.button->toolTip();
        }
        list.append({nameOf(command), caption});
    }
    // Names are ordered without regard to case, and only names that are equal in that sense are
    // ordered case-sensitively. So "Abc" comes before "abc", and "alpha" before "Beta".
    std::sort(list.begin(), list.end(), [](const CommandEntry &a, const CommandEntry &b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    return list;
}

void CommandsObject::Trigger(const QString &Name)
{
    const Command command = find(Name);
    // find runs a fresh walk, so a name that has disappeared since List was read is reported as
    // missing.
    if (!command.action && !command.button) {
        sendErrorReply(QString::fromLatin1(ErrorName),
                       QStringLiteral("Nie ma polecenia ") + Name + QStringLiteral("."));
        return;
    }
    const bool enabled = command.action ? command.action->isEnabled()
                                        : command.button->isEnabled();
    // Any open modal widget blocks every command, whichever command is asked for.
    if (!enabled || QApplication::activeModalWidget()) {
        sendErrorReply(QString::fromLatin1(ErrorName),
                       QStringLiteral("Polecenie ") + Name
                           + QStringLiteral(" jest teraz niedostępne."));
        return;
    }
    // The command runs synchronously: the reply is sent only after trigger or click returns.
    if (command.action)
        command.action->trigger();
    else
        command.button->click();
}

} // namespace Automation
