#pragma once

#include "validator/validatorengine.h"

#include <QString>

namespace Platform {
class SettingsStore;
}

// Where the validator keeps what it reads besides the page: the per-kind switches in its own
// settings root, and the tag definition file among the program's folders.
namespace Validator::Settings {

// The validator's settings root, the key "Walidek 3000" below the products' key; the switches
// are that key's own values "0" to "4" (kind numbers), "1" on, "0" off, missing = on.
inline const QString RootName = QStringLiteral("Walidek 3000");
inline const QString SwitchSection = QString(); // the root's own values

Platform::SettingsStore store();
KindSwitches readSwitches(const Platform::SettingsStore &store);
bool writeSwitches(Platform::SettingsStore &store, const KindSwitches &switches);

// The program folder as messages name it: the executable's folder with a trailing separator.
QString programFolder();
// Full path of konfiguracja/tags.ini: the user's data dir first, then beside the program, then
// the installed share dir (the first that exists; beside the program when none does).
QString tagsFilePath();

} // namespace Validator::Settings
