/*
 * Writes and reads plug-in records in a settings store. RegisterPlugin writes the four values of
 * one record's section, and readPluginRecords lists the root's sections and reads them back with
 * their defaults. isComponentName and splitHint then check a record's name and split its hint for
 * the toolbar button.
 */
#include "pluginrecords.h"

#include "platform/settingsstore.h"

#include <algorithm>

namespace Plugins {

namespace {

const QString kCommand = QStringLiteral("Command");
const QString kWindowCaption = QStringLiteral("WindowCaption");
const QString kHint = QStringLiteral("Hint");
const QString kIcon = QStringLiteral("Icon");

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

QString defaultPluginHint()
{
    return QStringLiteral("Nie ma hinta!");
}

bool RegisterPlugin(Platform::SettingsStore &store, const QString &name, const QString &program,
                    const QString &caption, const QString &hint, const QString &icon)
{
    return store.writeTexts(name, {{kCommand, program},
                                   {kWindowCaption, caption},
                                   {kHint, hint},
                                   {kIcon, icon}});
}

bool RegisterPlugin(const QString &name, const QString &program, const QString &caption,
                    const QString &hint, const QString &icon)
{
    // A store opened on the "Doklejki" root just for this one write.
    Platform::SettingsStore store(QString::fromLatin1(PluginRecordsRoot));
    return RegisterPlugin(store, name, program, caption, hint, icon);
}

QList<PluginRecord> readPluginRecords(const Platform::SettingsStore &store)
{
    // The root's sections by name; an empty name stands for the root itself.
    QStringList names = store.subkeys(QString());
    // The root's own values ("[]") are no record.
    names.removeAll(QString());
    // stable_sort keeps names that differ only in case ("abc" and "ABC") in the order the store
    // listed them.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QList<PluginRecord> records;
    records.reserve(names.size());
    for (const QString &name : std::as_const(names)) {
        PluginRecord record;
        record.name = name;
        record.command = store.readText(name, kCommand);
        record.windowCaption = store.readText(name, kWindowCaption);
        // Only the hint has a non-empty default; a missing command, caption or icon reads as
        // empty.
        record.hint = store.readText(name, kHint, defaultPluginHint());
        record.icon = store.readText(name, kIcon);
        records.append(record);
    }
    return records;
}

bool isComponentName(const QString &name)
{
    // An empty name, or one starting with a digit such as "1st", is rejected at once.
    if (name.isEmpty() || !(isAsciiLetter(name.front()) || name.front() == u'_'))
        return false;
    // Letters count only in ASCII, so "Łódź" fails.
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

PluginHint splitHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    // Example: "Zapisz|Zapisuje plik" gives the tooltip "Zapisz" and the status hint "Zapisuje
    // plik"; "a|b|c" gives "a" and "b|c".
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

} // namespace Plugins
