#include "mainsettings.h"

#include "platform/settingsstore.h"

namespace Editor {

namespace {
const QString kControls = QStringLiteral("Kontrolki");
const QString kUserBar = QStringLiteral("Pasek uzytkownika");
const QString kEditor = QStringLiteral("Edytor");
const QString kViewers = QStringLiteral("Viewers");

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

MainSettings MainSettings::read(const Platform::SettingsStore &store, bool bothEnginesAvailable)
{
    MainSettings s;
    s.wordWrap = store.readBool(kControls, QStringLiteral("Zawijanie"), s.wordWrap);
    s.toolbarArea = store.readBool(kControls, QStringLiteral("Pasek przyc"), s.toolbarArea);
    s.filePanel = store.readBool(kControls, QStringLiteral("Panel plikow"), s.filePanel);
    s.statusBar = store.readBool(kControls, QStringLiteral("Status"), s.statusBar);
    s.splitter1 = store.readInteger(kControls, QStringLiteral("Splitter1"), s.splitter1);
    s.splitter2 = store.readInteger(kControls, QStringLiteral("Splitter2"), s.splitter2);
    s.splitter3 = store.readInteger(kControls, QStringLiteral("Splitter3"), s.splitter3);
    s.fileFilter = store.readInteger(kControls, QStringLiteral("Pliki"), s.fileFilter);
    s.defaultTemplate = store.readText(kControls, QStringLiteral("DefTemplate"));
    if (bothEnginesAvailable)
        s.previewMsie = store.readBool(kControls, QStringLiteral("PodglądMSIE"), s.previewMsie);
    for (int i = 0; i < 6; ++i)
        s.userButtonNames[i] = store.readText(kUserBar, QString::number(i + 1));
    s.editorColor = store.readInteger(kEditor, QStringLiteral("Kolor"), s.editorColor);
    s.fontColor = store.readInteger(kEditor, QStringLiteral("Font.Kolor"), s.fontColor);
    s.fontFace = store.readText(kEditor, QStringLiteral("Font.Face"), s.fontFace);
    s.fontSize = store.readInteger(kEditor, QStringLiteral("Font.Size"), s.fontSize);
    s.fontCharset = store.readInteger(kEditor, QStringLiteral("Font.Charset"), s.fontCharset);
    return s;
}

bool MainSettings::write(Platform::SettingsStore &store) const
{
    bool ok = true;
    ok &= store.writeInteger(kControls, QStringLiteral("Pliki"), fileFilter);
    ok &= store.writeBool(kControls, QStringLiteral("Zawijanie"), wordWrap);
    ok &= store.writeBool(kControls, QStringLiteral("Pasek przyc"), toolbarArea);
    ok &= store.writeBool(kControls, QStringLiteral("Panel plikow"), filePanel);
    ok &= store.writeBool(kControls, QStringLiteral("Status"), statusBar);
    ok &= store.writeInteger(kControls, QStringLiteral("Splitter1"), splitter1);
    ok &= store.writeInteger(kControls, QStringLiteral("Splitter2"), splitter2);
    ok &= store.writeInteger(kControls, QStringLiteral("Splitter3"), splitter3);
    ok &= store.writeBool(kControls, QStringLiteral("PodglądMSIE"), previewMsie);
    ok &= store.writeText(kControls, QStringLiteral("DefTemplate"), defaultTemplate);
    for (int i = 0; i < 6; ++i)
        ok &= store.writeText(kUserBar, QString::number(i + 1), userButtonNames[i]);
    ok &= store.writeInteger(kEditor, QStringLiteral("Kolor"), editorColor);
    ok &= store.writeInteger(kEditor, QStringLiteral("Font.Kolor"), fontColor);
    ok &= store.writeText(kEditor, QStringLiteral("Font.Face"), fontFace);
    ok &= store.writeInteger(kEditor, QStringLiteral("Font.Size"), fontSize);
    ok &= store.writeInteger(kEditor, QStringLiteral("Font.Charset"), fontCharset);
    return ok;
}

QList<Viewer> readViewers(const Platform::SettingsStore &store)
{
    return store.valuePairs(kViewers);
}

bool writeViewers(Platform::SettingsStore &store, const QList<Viewer> &viewers)
{
    bool ok = store.eraseSection(kViewers);
    for (const auto &[name, path] : viewers)
        ok &= store.writeText(kViewers, name, path);
    return ok;
}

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
