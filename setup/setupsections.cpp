/*
 * Reads and writes the setup dialog's stored values through the settings store: per-name boolean
 * choices and per-item shortcut codes. It also builds the file filter text that the dialog hands
 * on. Each writer gathers its values as text pairs and stores them with one writeTexts call, so a
 * section is written in one go. Readers fall back to defaults item by item.
 */
#include "setupsections.h"

#include "setup/shortcutcodes.h"

#include "platform/settingsstore.h"

namespace Setup {

QList<bool> readChoices(const Platform::SettingsStore &store, QStringView section,
                        const QStringList &names)
{
    QList<bool> choices;
    choices.reserve(names.size());
    const QString sectionName = section.toString();
    for (const QString &name : names)
        choices.append(store.readBool(sectionName, name, true));
    return choices;
}

bool writeChoices(Platform::SettingsStore &store, QStringView section, const QStringList &names,
                  const QList<bool> &choices)
{
    Q_ASSERT(names.size() == choices.size());
    QList<std::pair<QString, QString>> values;
    values.reserve(names.size());
    // Both bounds are checked, so if the lists differ in length past the assertion, only the
    // common prefix is written.
    for (qsizetype i = 0; i < names.size() && i < choices.size(); ++i)
        values.append({names.at(i), choices.at(i) ? QStringLiteral("1") : QStringLiteral("0")});
    return store.writeTexts(section.toString(), values);
}

std::optional<int> readShortcut(const Platform::SettingsStore &store, const QString &name)
{
    const int code = store.readInteger(ShortcutsSection.toString(), name, ShortcutNotStored);
    // The explicit check matters because 8 would otherwise decode as plain Backspace. Code 0
    // decodes to the empty combination and is returned as 0, meaning no shortcut.
    if (code == ShortcutNotStored || !keyFromShortcutCode(code))
        return std::nullopt;
    return code;
}

bool writeShortcuts(Platform::SettingsStore &store, const QList<std::pair<QString, int>> &codes)
{
    QList<std::pair<QString, QString>> values;
    values.reserve(codes.size());
    for (const auto &[name, code] : codes)
        values.append({name, QString::number(code)});
    return store.writeTexts(ShortcutsSection.toString(), values);
}

QString setupFileFilter(const QString &webMasks)
{
    return QStringLiteral("Wszystkie pliki WWW|") + webMasks
           + QStringLiteral("|Dokumenty HTML|*.*htm*|Arkusze stylów (*.css)|*.css"
                            "|Grafiki internetowe (*.gif,*.jpg)|*.gif;*.jpg;*.png"
                            "|Wszystkie pliki (*.*)|*.*");
}

} // namespace Setup
