#pragma once

#include "setup/menucommands.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;

namespace Editor {
class Shell;
struct MenuSlots;
} // namespace Editor

namespace Setup {

class TShortcutsDial;

// The user's keyboard shortcuts for the commands of the main menu: the menu item
// "Skróty &klawiszowe...", the stored shortcuts applied once every command set has built its
// menus, and stored again at the close (and whenever the dialog closes, so a crash keeps them).
// Two commands may share a key; Qt would then fire neither, so the key goes to the first of
// them in menu order that can run.
class ShortcutCommands : public QObject
{
    Q_OBJECT
public:
    // A command of the main menu and its action.
    struct Command
    {
        MenuCommand menu;
        QPointer<QAction> action;
        int category = 0; // index of its top-level menu
    };

    ShortcutCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QMenuBar *menuGl,
                     QObject *parent);
    ~ShortcutCommands() override;

    // After every command set has built its menus: reads the stored shortcuts and gives each
    // command its own (a command without one keeps its design-time key).
    void applyStoredShortcuts();
    // Writes every command's shortcut; false when the store could not be written.
    bool storeShortcuts();

    // The main menu walked afresh: its top-level menus' captions and its commands.
    void refresh();
    QStringList categories() const { return m_categories; }
    const QList<Command> &commands() const { return m_commands; }
    // Gives the command at index the shortcut code (0: none) and frees the key in the pages.
    void assign(qsizetype index, int code);
    // The command's current shortcut code; 0 for none or a key that has no code.
    int codeOf(qsizetype index) const;
    // The warning of Label5 for a key just given to the command at index: the last other
    // command with that key, or empty.
    QString conflictFor(qsizetype index) const;

    void Skrtyklawiszowe1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseKeysInPages(const QList<QKeySequence> &keys);

    Editor::Shell &m_shell;
    QPointer<QMenuBar> m_menuGl;
    QAction *m_skrotyKlawiszowe = nullptr;
    QStringList m_categories;
    QList<Command> m_commands;
    TShortcutsDial *m_dialog = nullptr;
};

} // namespace Setup
