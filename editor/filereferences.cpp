#include "filereferences.h"

#include "text/filereferences.h"

#include <QDir>
#include <QFileInfo>

namespace Editor {

namespace {

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

// The file that a path names, links resolved; empty when nothing is there.
QString identityOf(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// reference (relative to base, or absolute when base is empty) lower-cased, when that still
// names the file at target; else reference unchanged.
QString lowerCasedIfSameFile(const QString &reference, const QString &base, const QString &target)
{
    const QString lowered = reference.toLower();
    if (lowered == reference)
        return reference;
    const QString same = identityOf(target);
    if (same.isEmpty() || identityOf(base + lowered) != same)
        return reference;
    return lowered;
}

} // namespace

QString encodeReferencePart(QStringView part)
{
    QString encoded;
    encoded.reserve(part.size());
    for (const QChar c : part) {
        switch (c.unicode()) {
        case u'%': encoded += QStringLiteral("%25"); break;
        case u'"': encoded += QStringLiteral("%22"); break;
        case u'#': encoded += QStringLiteral("%23"); break;
        case u'?': encoded += QStringLiteral("%3F"); break;
        case u'<': encoded += QStringLiteral("%3C"); break;
        case u'>': encoded += QStringLiteral("%3E"); break;
        case u'&': encoded += QStringLiteral("%26"); break;
        default: encoded += c;
        }
    }
    return encoded;
}

FileReference fileReference(const QString &filePath, const QString &pageFileName,
                            const QString &treeSelection, bool lowerCase)
{
    FileReference result;
    const QString path = QDir::cleanPath(filePath);
    QString base;
    if (!pageFileName.isEmpty()) {
        base = folderOf(QDir::cleanPath(pageFileName));
    } else if (!treeSelection.isEmpty()) {
        base = Text::FileReferences::withTrailingSlash(QDir::cleanPath(treeSelection));
        result.fromTreeSelection = true;
    }
    if (!QDir::isAbsolutePath(path) || !QDir::isAbsolutePath(base))
        base.clear();
    result.fullPath = base.isEmpty();
    result.fromTreeSelection = result.fromTreeSelection && !result.fullPath;

    const QString folder = folderOf(path);
    QString reference = result.fullPath
                            ? path
                            : Text::FileReferences::RelativePath(base, folder)
                                  + path.mid(folder.size());
    if (lowerCase)
        reference = lowerCasedIfSameFile(reference, base, path);
    result.text = encodeReferencePart(reference);
    return result;
}

} // namespace Editor
