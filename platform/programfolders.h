#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// Where the program's own folders ("konfiguracja", "szablony", "help") are found. Reading looks
// in the user's data dir ($XDG_DATA_HOME/tagora, usually ~/.local/share/tagora) first, then
// beside the executable, then in the installed share dir; writing goes to the user's data dir
// only, since the program's own folder may be read-only.
namespace ProgramFolders {

// The candidate roots in search order (they need not exist).
QStringList searchRoots();

// Full path of the first existing entry named relativePath ("konfiguracja/tags.ini" or
// "szablony"); when none exists, the path it would have in the first root that holds its
// parent folder, else in the user's data dir.
QString find(const QString &relativePath);

// Full path in the user's data dir for writing relativePath; creates the parent folders.
// Empty when they cannot be created.
QString writable(const QString &relativePath);

// The user's data dir of the program.
QString userDataRoot();

} // namespace ProgramFolders
} // namespace Platform
