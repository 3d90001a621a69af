#pragma once

#include "shellcontrols/filemask.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <variant>

// Reading a folder for the file list: its regular files that a mask lets through, sorted by
// name. Runs on a worker thread; touches no widget.
namespace ShellControls {

// A folder with more entries than this is listed up to here (a guard against a folder that
// grows while it is read).
inline constexpr qsizetype kMaxListedEntries = qsizetype(1) << 20;

struct FileEntry
{
    QString name;        // without folder
    qint64 size = 0;     // bytes
    QDateTime modified;  // local time
};

struct FolderListing
{
    QList<FileEntry> files; // sorted by nameLess
    bool truncated = false; // more than kMaxListedEntries entries
};

enum class ListingErrorCode : quint8 {
    Missing,    // no folder at that path (removed, or a file)
    Unreadable, // there, but it cannot be read: errorNumber tells
};

struct ListingError
{
    ListingErrorCode code = ListingErrorCode::Missing;
    int errorNumber = 0;
};

// The regular files of folder (links followed) whose names the mask matches; hidden files (a
// leading ".") and everything that is not a regular file (folders, FIFOs, sockets, devices,
// dangling links) are left out.
std::variant<FolderListing, ListingError> listFolder(const QString &folder, const FileMask &mask);

// The folder itself when it exists, else its nearest existing parent; "/" at worst. For a
// relative or empty path, the home folder.
QString nearestExistingFolder(const QString &folder);

// Where a browser starts: the stored folder when it still exists, else the home folder.
QString startFolder(const QString &stored);

} // namespace ShellControls
