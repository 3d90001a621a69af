#pragma once

#include <QString>

// How references from a document to other files are formed, and where files beside a document
// go. Pure functions: the current page's file name and the folder tree's selection are passed
// in. Folder texts end with "/"; references use "/" and "../".
namespace Text::FileReferences {

// The folder with a final "/" (an empty text stays empty).
QString withTrailingSlash(const QString &folder);

// The folder of the page's file; for an untitled page the folder selected in the folder tree,
// or temporaryFolder when none is selected.
QString DocumentFolder(const QString &pageFileName, const QString &treeSelection,
                       const QString &temporaryFolder);

// The path from the base folder to the target folder, every segment followed by "/"; empty for
// the same folder. Segments compare with their letter case. Folders that share no root (an
// empty or relative base: there are no drives here, so only that case is left of "different
// drives") give the target unchanged.
QString RelativePath(const QString &base, const QString &target);

// The reference to a file from the current page: from the folder of the page's file, or for an
// untitled page from the folder tree's selection; with neither, the file's full path. The
// folders keep their letter case (on a case-sensitive file system a lower-cased folder would
// name another folder). The path is cut to 255 characters first.
QString RelativeFileReference(const QString &fullPath, const QString &pageFileName,
                              const QString &treeSelection);

} // namespace Text::FileReferences
