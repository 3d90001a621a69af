/*
 * Flattens a copied menu tree into a list of commands, each with the raw captions of the menus
 * above it, and formats those commands for the shortcut list and for conflict warnings.
 * menuCommands drives a recursive walk that uses one shared path list as a stack. commandLine and
 * conflictWarning later read the stored menuPath. lastCommandWithKey searches a key list kept
 * parallel to the command list.
 */
#include "menucommands.h"

#include <QCoreApplication>

namespace Setup {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Setup)
};

// Pushes the menu's caption before visiting its children and pops it after, so path always holds
// exactly the menus above the item being visited.
void walk(const MenuItem &menu, QStringList &path, QList<MenuCommand> &commands)
{
    path.append(menu.caption);
    for (const MenuItem &item : menu.children) {
        if (item.separator || item.caption == u"-")
            continue;
        if (item.submenu) {
            walk(item, path, commands);
            continue;
        }
        // The recent files are numbered entries that change with every opened file.
        if (item.name.startsWith(u"MRUFileList"))
            continue;
        commands.append({item.id, item.name, item.caption, path});
    }
    path.removeLast();
}

} // namespace

QList<MenuCommand> menuCommands(const QList<MenuItem> &topMenus)
{
    QList<MenuCommand> commands;
    QStringList path;
    for (const MenuItem &menu : topMenus)
        walk(menu, path, commands);
    return commands;
}

QString withoutFirstAmpersand(const QString &caption)
{
    QString text = caption;
    const qsizetype at = text.indexOf(u'&');
    if (at >= 0)
        text.remove(at, 1);
    return text;
}

QString commandLine(const MenuCommand &command)
{
    QString line;
    // Starts at 1 to leave out the top-level menu: path {"&Wstaw", "Nagłó&wki"} with caption "H&1"
    // gives "Nagłówki|H1".
    for (qsizetype i = 1; i < command.menuPath.size(); ++i)
        line += withoutFirstAmpersand(command.menuPath.at(i)) + u'|';
    return line + withoutFirstAmpersand(command.caption);
}

QString conflictWarning(const MenuCommand &command)
{
    QString text = Tr::tr("Ostrzeżenie: Ten skrót jest już używany przez polecenie ");
    for (const QString &caption : command.menuPath)
        text += caption + QStringLiteral(" | ");
    return text + command.caption + QStringLiteral(" !");
}

qsizetype lastCommandWithKey(const QList<int> &keys, int key, qsizetype chosen)
{
    if (key == 0)
        return -1;
    // Scans from the end, so when several other commands hold the key, the last one is reported.
    for (qsizetype i = keys.size() - 1; i >= 0; --i) {
        if (i != chosen && keys.at(i) == key)
            return i;
    }
    return -1;
}

} // namespace Setup
