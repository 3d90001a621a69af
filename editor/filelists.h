#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Platform {
class SettingsStore;
}

namespace Editor {

// The lists of document files the editor keeps in its settings (the files reopened at start,
// the recent files) and the file filter of the open dialog and the file panel.

// Paths of section "StartupFiles" in stored order.
QStringList readStartupFiles(const Platform::SettingsStore &store);
// Erases section "StartupFiles" and writes the paths under "0", "1", … in order.
bool writeStartupFiles(Platform::SettingsStore &store, const QStringList &paths);

// The recent-files list of subkey "MRU": at most five paths, newest first.
constexpr qsizetype kRecentFilesMax = 5;
QStringList readRecentFiles(const Platform::SettingsStore &store);
bool writeRecentFiles(Platform::SettingsStore &store, const QStringList &paths);
// The list with path first, an entry of the same path (letter case ignored) dropped and the
// oldest dropped beyond five; and the list without path.
QStringList withRecentFile(QStringList paths, const QString &path);
QStringList withoutRecentFile(QStringList paths, const QString &path);

// The filter of the file panel and the open dialog: "Wszystkie pliki WWW|" + masks + the fixed
// entries, in the caption|masks|caption|masks… form.
QString startupFileFilter(const QString &webMasks);

struct FilterEntry
{
    QString caption;
    QString masks;   // ";"-separated
};
// Splits a caption|masks|… filter text; a trailing caption without masks is dropped.
QList<FilterEntry> parseFileFilter(const QString &filter);

} // namespace Editor
