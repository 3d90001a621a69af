/*
 * Resolves relative names against ordered roots: find looks for an existing entry, then for a root
 * that holds its parent folder, then falls back to the user's data root, while writable always
 * targets the user's data root.
 */
#include "programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform::ProgramFolders {

namespace {

QString joined(const QString &root, const QString &relativePath)
{
    // An empty relativePath gives the root unchanged; otherwise cleanPath folds doubled slashes
    // and dot segments, so root /r with "a//b/../c" gives /r/a/c.
    return relativePath.isEmpty() ? root : QDir::cleanPath(root + u'/' + relativePath);
}

} // namespace

QString userDataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/tagora");
}

QStringList searchRoots()
{
    QStringList roots{userDataRoot()};
    // Without an application object there is no executable folder to look in.
    if (QCoreApplication::instance())
        roots.append(QCoreApplication::applicationDirPath());
    roots.append(QStringLiteral(TAGORA_INSTALLED_DATA_DIR));
    return roots;
}

QString find(const QString &relativePath)
{
    const QStringList roots = searchRoots();
    for (const QString &root : roots) {
        const QString path = joined(root, relativePath);
        if (QFileInfo::exists(path))
            return path;
    }
    // This second pass runs only when no root has the entry, so the path of a new file lands where
    // its folder already exists.
    for (const QString &root : roots) {
        const QString path = joined(root, relativePath);
        if (QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return path;
    }
    return joined(userDataRoot(), relativePath);
}

QString writable(const QString &relativePath)
{
    const QString path = joined(userDataRoot(), relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    return path;
}

} // namespace Platform::ProgramFolders
