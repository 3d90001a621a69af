#include "validatorsettings.h"

#include "platform/programfolders.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Validator::Settings {

Platform::SettingsStore store()
{
    return Platform::SettingsStore(RootName);
}

KindSwitches readSwitches(const Platform::SettingsStore &store)
{
    KindSwitches switches = AllKinds;
    for (int kind = 0; kind < FindingKindCount; ++kind)
        switches[size_t(kind)] = store.readBool(SwitchSection, QString::number(kind), true);
    return switches;
}

bool writeSwitches(Platform::SettingsStore &store, const KindSwitches &switches)
{
    QList<std::pair<QString, QString>> values;
    for (int kind = 0; kind < FindingKindCount; ++kind)
        values.append({QString::number(kind),
                       switches[size_t(kind)] ? QStringLiteral("1") : QStringLiteral("0")});
    return store.writeTexts(SwitchSection, values);
}

QString programFolder()
{
    QString folder
        = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString tagsFilePath()
{
    const QString relative = QStringLiteral("konfiguracja/tags.ini");
    const QString found = Platform::ProgramFolders::find(relative);
    if (QFileInfo::exists(found))
        return found;
    return programFolder() + relative;
}

} // namespace Validator::Settings
