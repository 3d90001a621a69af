#include "filelists.h"

#include "platform/settingsstore.h"

namespace Editor {

namespace {
// Erases the section and writes the paths under the value names "0", "1", … in order.
bool writeNumberedList(Platform::SettingsStore &store, const QString &section,
                       const QStringList &paths)
{
    bool ok = store.eraseSection(section);
    QList<std::pair<QString, QString>> values;
    for (qsizetype i = 0; i < paths.size(); ++i)
        values.append({QString::number(i), paths.at(i)});
    if (!values.isEmpty())
        ok &= store.writeTexts(section, values);
    return ok;
}
} // namespace

QStringList readStartupFiles(const Platform::SettingsStore &store)
{
    QStringList paths;
    for (const auto &pair : store.valuePairs(QStringLiteral("StartupFiles")))
        paths.append(pair.second);
    return paths;
}

bool writeStartupFiles(Platform::SettingsStore &store, const QStringList &paths)
{
    return writeNumberedList(store, QStringLiteral("StartupFiles"), paths);
}

QStringList readRecentFiles(const Platform::SettingsStore &store)
{
    QStringList paths;
    for (const auto &pair : store.valuePairs(QStringLiteral("MRU"))) {
        if (!pair.second.isEmpty() && paths.size() < kRecentFilesMax)
            paths.append(pair.second);
    }
    return paths;
}

bool writeRecentFiles(Platform::SettingsStore &store, const QStringList &paths)
{
    return writeNumberedList(store, QStringLiteral("MRU"), paths);
}

QStringList withRecentFile(QStringList paths, const QString &path)
{
    paths = withoutRecentFile(std::move(paths), path);
    paths.prepend(path);
    while (paths.size() > kRecentFilesMax)
        paths.removeLast();
    return paths;
}

QStringList withoutRecentFile(QStringList paths, const QString &path)
{
    paths.removeIf([&path](const QString &entry) {
        return entry.compare(path, Qt::CaseInsensitive) == 0;
    });
    return paths;
}

QString startupFileFilter(const QString &webMasks)
{
    return QStringLiteral("Wszystkie pliki WWW|") + webMasks
           + QStringLiteral("|Pliki HTML|*.*htm*|Arkusze stylów (*.css)|*.css"
                            "|Grafiki internetowe|*.gif;*.jp*;*.png|Wszystkie pliki (*.*)|*.*");
}

QList<FilterEntry> parseFileFilter(const QString &filter)
{
    QList<FilterEntry> entries;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts.at(i), parts.at(i + 1)});
    return entries;
}

} // namespace Editor
