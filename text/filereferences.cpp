/*
 * Forms the references from a page to other files as relative paths built from "/"-separated
 * folder segments. RelativeFileReference picks a base folder (the page file's folder, else the
 * tree's selection), RelativePath steps from it past the segments both folders share, and the file
 * name is appended after the relative folder. The functions keep no state of their own.
 */
#include "filereferences.h"

#include <QStringList>

namespace Text::FileReferences {

namespace {

// Longest path RelativeFileReference keeps; later characters are dropped before the folder is
// split off.
constexpr qsizetype kMaxPath = 255;

// Segments of a folder text, without the empty one after its final "/".
QStringList segments(const QString &folder)
{
    // Example: "/a/b" becomes "/a/b/", which splits into "", "a", "b", ""; only the final empty
    // segment is removed, so the leading one from the root stays and matches between absolute
    // folders. An empty folder gives no segments.
    QStringList parts = withTrailingSlash(folder).split(u'/');
    parts.removeLast();
    return parts;
}

QString folderOf(const QString &path)
{
    // A path without any "/" has no folder and gives an empty text.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

// The counterpart of "different drives": only folders under the same root can be related.
bool shareRoot(const QString &base, const QString &target)
{
    // An empty base fails here, so an untitled page with no tree selection gets the full path
    // back.
    return base.startsWith(u'/') && target.startsWith(u'/');
}

} // namespace

QString withTrailingSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString DocumentFolder(const QString &pageFileName, const QString &treeSelection,
                       const QString &temporaryFolder)
{
    if (!pageFileName.isEmpty())
        return folderOf(pageFileName);
    if (!treeSelection.isEmpty())
        return withTrailingSlash(treeSelection);
    return withTrailingSlash(temporaryFolder);
}

QString RelativePath(const QString &base, const QString &target)
{
    if (!shareRoot(base, target))
        return target;
    const QStringList from = segments(base);
    const QStringList to = segments(target);
    qsizetype common = 0;
    // Example: base "/a/b/" and target "/a/c/d/" share "", "a" (common = 2), giving one "../" and
    // then "c/d/", so "../c/d/".
    while (common < from.size() && common < to.size() && from.at(common) == to.at(common))
        ++common;
    QString path;
    for (qsizetype i = common; i < from.size(); ++i)
        path += QStringLiteral("../");
    for (qsizetype i = common; i < to.size(); ++i)
        path += to.at(i) + u'/';
    return path;
}

QString RelativeFileReference(const QString &fullPath, const QString &pageFileName,
                              const QString &treeSelection)
{
    const QString path = fullPath.left(kMaxPath);
    const QString base = pageFileName.isEmpty() ? withTrailingSlash(treeSelection)
                                                : folderOf(pageFileName);
    const QString folder = folderOf(path);
    // The file name is the rest of the cut path after its folder, so "/a/c/x.png" from "/a/b/"
    // gives "../c/x.png".
    return RelativePath(base, folder) + path.mid(folder.size());
}

} // namespace Text::FileReferences
