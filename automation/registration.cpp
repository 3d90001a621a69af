/*
 * Decides from the command line whether the program registers or unregisters itself, builds the
 * session bus activation file's text from the program path, and writes or removes that file under
 * the user's data folder. Both writeServiceFile and removeServiceFile find the file through
 * serviceFilePath, and writing builds its text through serviceFileContent and quoteExecWord.
 */
#include "registration.h"

#include "automation/automationtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Automation::Registration {

namespace {

// An activation file is a few lines; a bigger one is no file of ours and gets rewritten.
constexpr qint64 kMaxServiceFileBytes = 64 * 1024;

} // namespace

Switch serverSwitch(const QStringList &arguments)
{
    // The first argument naming a known switch decides. Arguments shorter than two characters,
    // without a leading "-" or "/", or with an unknown name are skipped. So {"a.txt",
    // "/regserver"} gives RegServer, and "--REGSERVER" matches nothing.
    for (const QString &argument : arguments) {
        if (argument.size() < 2 || (argument.front() != u'-' && argument.front() != u'/'))
            continue;
        const QStringView name = QStringView(argument).sliced(1);
        if (name.compare(u"REGSERVER", Qt::CaseInsensitive) == 0)
            return Switch::RegServer;
        if (name.compare(u"UNREGSERVER", Qt::CaseInsensitive) == 0)
            return Switch::UnregServer;
        if (name.compare(u"AUTOMATION", Qt::CaseInsensitive) == 0)
            return Switch::Automation;
        if (name.compare(u"EMBEDDING", Qt::CaseInsensitive) == 0)
            return Switch::Embedding;
    }
    return Switch::None;
}

QString serviceFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/dbus-1/services/") + QString::fromLatin1(BusName)
           + QStringLiteral(".service");
}

QByteArray quoteExecWord(const QByteArray &word)
{
    QByteArray quoted = "'";
    // Each single quote closes the quoted run, adds an escaped quote and reopens the run, so it's
    // becomes 'it'\''s'.
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + '\'';
}

QByteArray serviceFileContent(const QString &programPath)
{
    return QByteArrayLiteral("[D-BUS Service]\nName=") + BusName + QByteArrayLiteral("\nExec=")
           + quoteExecWord(QFile::encodeName(programPath)) + QByteArrayLiteral(" -AUTOMATION\n");
}

std::optional<QString> writeServiceFile(const QString &programPath)
{
    const QString path = serviceFilePath();
    const QByteArray content = serviceFileContent(programPath);
    const QFileInfo info(path);
    // A file whose size differs cannot match, so it is read only when its length already equals
    // the wanted text. An identical file is left untouched.
    if (info.isFile() && info.size() == content.size()) {
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) && current.read(kMaxServiceFileBytes) == content)
            return std::nullopt;
    }
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("cannot create the folder ") + info.absolutePath();
    // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves any
    // earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit())
        return QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
}

std::optional<QString> removeServiceFile()
{
    const QString path = serviceFilePath();
    QFile file(path);
    // exists() follows links, so a link whose target is gone still counts as present and is
    // removed.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    if (!file.remove())
        return QStringLiteral("cannot remove ") + path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
}

} // namespace Automation::Registration
