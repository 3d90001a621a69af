#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Setup {

// One item of a menu as the walk sees it: the ui copies the main menu into this form, with an
// id of its own choosing by which it finds the item again.
struct MenuItem
{
    QString name;    // objectName, the key of the stored shortcut
    QString caption; // as written, with its "&"
    bool separator = false;
    bool submenu = false;
    QList<MenuItem> children; // of a submenu
    int id = -1;
};

// A command of the main menu: an item without a submenu.
struct MenuCommand
{
    int id = -1;
    QString name;
    QString caption;      // raw, with its "&"
    QStringList menuPath; // raw captions of the menus above it, the top-level menu first
};

// The commands under the top-level menus, depth first in menu order. Separators, submenus
// themselves and the numbered recent-file entries (names beginning "MRUFileList") are left
// out.
QList<MenuCommand> menuCommands(const QList<MenuItem> &topMenus);

// A caption without its first "&" ("&&" counts as the first one too, as the system did).
QString withoutFirstAmpersand(const QString &caption);

// The command's line in the category's list: the captions of the submenus below the top-level
// menu, each without its first "&" and followed by "|", then its own ("Nagłówki|H1").
QString commandLine(const MenuCommand &command);

// The warning shown when a key is already taken by that command: its raw captions from the
// top-level menu down, each followed by " | ", then its own raw caption and " !".
QString conflictWarning(const MenuCommand &command);

// Of the commands (keys parallel to them, 0 for none) the last one other than chosen whose
// key is key; -1 when none or key is 0.
qsizetype lastCommandWithKey(const QList<int> &keys, int key, qsizetype chosen);

} // namespace Setup
