/*
 * Lists one folder's regular files for the file list, and picks a folder to show when a path is
 * gone. listFolder reads entries with opendir/readdir, filters them by name, type and mask, stats
 * each remaining entry relative to the open directory, and returns them sorted by nameLess, or a
 * ListingError that carries errno.
 */
#include "folderlisting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace ShellControls {

namespace {

bool isFolder(const QString &path)
{
    struct stat status;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::variant<FolderListing, ListingError> listFolder(const QString &folder, const FileMask &mask)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir) {
        const int error = errno;
        // ENOTDIR means some part of the path is a file rather than a folder; this counts as
        // Missing, like ENOENT.
        if (error == ENOENT || error == ENOTDIR)
            return ListingError{ListingErrorCode::Missing, error};
        return ListingError{ListingErrorCode::Unreadable, error};
    }
    const int dirFd = ::dirfd(dir);
    FolderListing listing;
    qsizetype seen = 0;
    int readError = 0;
    for (;;) {
        // readdir returns null both at the end and on an error; errno, cleared before each call,
        // tells the two apart.
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            readError = errno;
            break;
        }
        // Every entry read counts, hidden and non-regular ones too, so the cap limits the reading
        // itself and not only the result.
        if (++seen > kMaxListedEntries) {
            listing.truncated = true;
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        // DT_UNKNOWN comes from file systems that leave d_type unset; for these and for links,
        // fstatat below decides.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!mask.matches(name))
            continue;
        struct stat status;
        // Flag 0 follows links: a link to a regular file is listed with its target's size and
        // time, and a dangling link fails here and is skipped.
        if (::fstatat(dirFd, entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            continue;
        FileEntry file;
        file.name = name;
        file.size = status.st_size;
        // Whole seconds only; the nanoseconds in st_mtim are dropped.
        file.modified = QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec);
        listing.files.append(std::move(file));
    }
    ::closedir(dir);
    if (readError != 0 && !listing.truncated)
        return ListingError{ListingErrorCode::Unreadable, readError};
    std::sort(listing.files.begin(), listing.files.end(),
              [](const FileEntry &a, const FileEntry &b) { return nameLess(a.name, b.name); });
    return listing;
}

QString nearestExistingFolder(const QString &folder)
{
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return QDir::homePath();
    QString path = QDir::cleanPath(folder);
    // Each step drops one component, so the walk ends at "/".
    while (!isFolder(path)) {
        const qsizetype slash = path.lastIndexOf(u'/');
        // A slash at index 0, as in "/x", or no slash at all, leaves only the root.
        if (slash <= 0)
            return QStringLiteral("/");
        path.truncate(slash);
    }
    return path;
}

QString startFolder(const QString &stored)
{
    if (!stored.isEmpty() && !QDir::isRelativePath(stored) && isFolder(stored))
        return QDir::cleanPath(stored);
    return QDir::homePath();
}

} // namespace ShellControls
