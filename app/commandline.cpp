#include "commandline.h"

#include <QDir>
#include <QFileInfo>

namespace App::CommandLine {

bool engineAvailable(const QStringList &arguments, QStringView onSwitch, QStringView offSwitch,
                     bool engineWorks)
{
    const auto has = [&](QStringView name) {
        for (const QString &argument : arguments) {
            if (argument.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    if (has(onSwitch))
        return true;
    if (has(offSwitch))
        return false;
    return engineWorks;
}

QStringList documentPaths(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        if (argument.isEmpty() || argument.startsWith(u'-'))
            continue;
        const QFileInfo info(argument);
        if (!info.exists() || !info.isFile())
            continue;
        // The running editor's current directory is not ours: a relative path is made
        // absolute here, keeping the directory as typed (no symlinks resolved).
        const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(argument));
        const QFileInfo absoluteInfo(absolute);
        QString directory = absoluteInfo.path();
        if (!directory.endsWith(u'/'))
            directory += u'/';
        // The name as stored on disk: look it up in its folder, so a name that differs only in
        // letter case on a case-insensitive mount opens under its real name.
        QString name = absoluteInfo.fileName();
        const bool wildcard = name.contains(u'*') || name.contains(u'?') || name.contains(u'[');
        const QStringList stored = wildcard ? QStringList() : QDir(directory).entryList(
                  {name}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
        if (!stored.isEmpty() && !stored.contains(name))
            name = stored.constFirst();
        paths.append(directory + name);
    }
    return paths;
}

} // namespace App::CommandLine
