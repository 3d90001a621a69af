#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {
class SettingsStore;
}

namespace Setup {

// The settings sections of the setup dialog and the shortcuts beside the "Setup" options.
inline constexpr QStringView HtmlPagesSection = u"HTMLPages"; // per toolbar page: shown
inline constexpr QStringView ShortcutsSection = u"Shortcutz"; // per menu item: its code

// One boolean per name (a page caption, a tag), true when missing: the choices of "HTMLPages"
// and "Zamykanie".
QList<bool> readChoices(const Platform::SettingsStore &store, QStringView section,
                        const QStringList &names);
// Writes them in one go; false when the store could not be written.
bool writeChoices(Platform::SettingsStore &store, QStringView section, const QStringList &names,
                  const QList<bool> &choices);

// The stored shortcut of a menu item: nothing when it keeps its design-time key (the value is
// missing, 8, no number or no known key), else a code (0: none).
std::optional<int> readShortcut(const Platform::SettingsStore &store, const QString &name);
// Writes every (name, code) pair in one go.
bool writeShortcuts(Platform::SettingsStore &store, const QList<std::pair<QString, int>> &codes);

// The file filter that "Gotowe!" gives the file panel and the open dialog. Its later entries
// differ from the one built at start-up, and both stay as users have always seen them.
QString setupFileFilter(const QString &webMasks);

} // namespace Setup
