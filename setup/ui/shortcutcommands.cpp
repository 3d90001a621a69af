/*
 * Adds the item that opens the shortcut dialog, and turns the main menu bar into a flat list of
 * commands grouped by top-level menu. Each command's key is kept in the settings store as a
 * numeric code. refresh rebuilds m_commands and m_categories from the live menus.
 * applyStoredShortcuts and storeShortcuts call it first, so the indices used by codeOf, assign and
 * conflictFor refer to the last refresh. Keys shared by several actions are resolved in
 * eventFilter in menu order.
 */
#include "shortcutcommands.h"

#include "setup/setupsections.h"
#include "setup/shortcutcodes.h"
#include "setup/ui/shortcutsdial.h"

#include "editor/ui/editorpage.h"
#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

namespace Setup {

namespace {

// The menu in the walk's form; actions[id] is the item's action.
MenuItem menuItemOf(QAction *action, QList<QAction *> &actions)
{
    // Recurses depth-first into submenus. Only non-separator leaves get an id, equal to their
    // position in actions, so actions.at(id) gives their action. For example, a menu with A, a
    // separator and B yields ids 0 and 1.
    MenuItem item;
    item.name = action->objectName();
    item.caption = action->text();
    item.separator = action->isSeparator();
    if (QMenu *menu = action->menu()) {
        item.submenu = true;
        for (QAction *child : menu->actions())
            item.children.append(menuItemOf(child, actions));
    } else if (!item.separator) {
        item.id = int(actions.size());
        actions.append(action);
    }
    return item;
}

// An action runs only when it and every menu it lies in are enabled.
bool reachable(const QAction *action)
{
    if (!action->isEnabled())
        return false;
    // Each containing menu is checked through its own menu action, which in turn checks its
    // parents, up to the menu bar.
    for (const QObject *holder : action->associatedObjects()) {
        if (const auto *menu = qobject_cast<const QMenu *>(holder)) {
            if (!reachable(menu->menuAction()))
                return false;
        }
    }
    return true;
}

} // namespace

ShortcutCommands::ShortcutCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                                   QMenuBar *menuGl, QObject *parent)
    : QObject(parent), m_shell(shell), m_menuGl(menuGl)
{
    m_skrotyKlawiszowe = new QAction(tr("Skróty &klawiszowe..."), this);
    m_skrotyKlawiszowe->setObjectName(QStringLiteral("Skrtyklawiszowe1"));
    const QString hint = tr("Ustawianie własnych skrótów klawiszowych dla poleceń menu");
    m_skrotyKlawiszowe->setStatusTip(hint);
    m_skrotyKlawiszowe->setToolTip(hint);
    connect(m_skrotyKlawiszowe, &QAction::triggered, this,
            &ShortcutCommands::Skrtyklawiszowe1Click);
    if (menuSlots.konfiguracja)
        menuSlots.konfiguracja->addAction(m_skrotyKlawiszowe);
}

ShortcutCommands::~ShortcutCommands() = default;

void ShortcutCommands::refresh()
{
    // Rebuilt in full each time, so a command's index is valid only until the next refresh.
    m_categories.clear();
    m_commands.clear();
    if (!m_menuGl)
        return;
    int category = 0;
    for (QAction *top : m_menuGl->actions()) {
        // Bare actions on the menu bar are skipped, and category counts only entries that have a
        // menu.
        if (!top->menu())
            continue;
        // actions is new for each top-level menu, so ids start again from 0 inside each category.
        QList<QAction *> actions;
        const MenuItem menu = menuItemOf(top, actions);
        m_categories.append(withoutFirstAmpersand(menu.caption));
        for (const MenuCommand &command : menuCommands({menu})) {
            QAction *action = actions.at(command.id);
            // Ambiguous keys of these actions come to eventFilter().
            action->installEventFilter(this);
            m_commands.append({command, action, category});
        }
        ++category;
    }
}

void ShortcutCommands::applyStoredShortcuts()
{
    refresh();
    const Platform::SettingsStore &store = m_shell.settings();
    QList<QKeySequence> keys;
    for (const Command &command : std::as_const(m_commands)) {
        // With no stored value, the action keeps its design-time key. A stored 0 clears the key.
        const std::optional<int> code = readShortcut(store, command.menu.name);
        if (!code)
            continue;
        const QKeySequence key(*keyFromShortcutCode(*code));
        command.action->setShortcut(*code ? key : QKeySequence());
        keys.append(key);
    }
    releaseKeysInPages(keys);
}

bool ShortcutCommands::storeShortcuts()
{
    refresh();
    QList<std::pair<QString, int>> codes;
    codes.reserve(m_commands.size());
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        // Unnamed commands cannot be stored because the store is keyed by name.
        if (m_commands.at(i).menu.name.isEmpty())
            continue;
        // A design-time key that no code can express is left to the design at the next start.
        const QKeySequence key = m_commands.at(i).action->shortcut();
        const std::optional<int> code
            = key.isEmpty() ? std::optional<int>(0) : shortcutCodeFromKey(key[0]);
        codes.append({m_commands.at(i).menu.name, code.value_or(ShortcutNotStored)});
    }
    return writeShortcuts(m_shell.settings(), codes);
}

int ShortcutCommands::codeOf(qsizetype index) const
{
    // value() turns an index that is out of range into an empty Command with a null action, so the
    // answer is 0. Only the first key of a sequence is converted.
    const QAction *action = m_commands.value(index).action;
    if (!action || action->shortcut().isEmpty())
        return 0;
    return shortcutCodeFromKey(action->shortcut()[0]).value_or(0);
}

void ShortcutCommands::assign(qsizetype index, int code)
{
    QAction *action = m_commands.value(index).action;
    const std::optional<QKeyCombination> key = keyFromShortcutCode(code);
    // An unknown code is ignored. Code 0 clears the action's key below.
    if (!action || !key)
        return;
    const QKeySequence sequence = code ? QKeySequence(*key) : QKeySequence();
    action->setShortcut(sequence);
    // The pages release the new key so that it reaches the menu command while a page has the
    // focus.
    releaseKeysInPages({sequence});
}

QString ShortcutCommands::conflictFor(qsizetype index) const
{
    QList<int> keys;
    keys.reserve(m_commands.size());
    // The code of every command, in list order, to compare with the one at index.
    for (qsizetype i = 0; i < m_commands.size(); ++i)
        keys.append(codeOf(i));
    const qsizetype other = lastCommandWithKey(keys, keys.value(index), index);
    return other < 0 ? QString() : conflictWarning(m_commands.at(other).menu);
}

void ShortcutCommands::Skrtyklawiszowe1Click()
{
    // Built on the first use and kept.
    if (!m_dialog)
        m_dialog = new TShortcutsDial(*this, m_shell.dialogParent());
    m_dialog->exec();
    // Kept at once, so that a crash loses no shortcut; the close writes them again.
    storeShortcuts();
}

bool ShortcutCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only ambiguous shortcut events are handled here. Every other event goes to the base class.
    if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        return QObject::eventFilter(watched, event);
    }
    // Qt fires neither of two actions that share a key: the first command in menu order that
    // can run takes it.
    const QKeySequence key = static_cast<QShortcutEvent *>(event)->key();
    // m_commands follows menu order, so the first command that can run in that order wins. The
    // event is consumed once an action fires.
    for (const Command &command : std::as_const(m_commands)) {
        QAction *action = command.action;
        if (action && action->shortcuts().contains(key) && reachable(action)) {
            action->trigger();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ShortcutCommands::releaseKeysInPages(const QList<QKeySequence> &keys)
{
    // With the focus in a page the menu's keys run their commands, not the page's own.
    for (Editor::TEditor *page : m_shell.pages())
        page->releaseKeys(keys);
}

} // namespace Setup
