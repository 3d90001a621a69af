#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// Largest settings file that is read. A settings root holds a few kilobytes; a file beyond this
// is not one of ours.
constexpr qint64 MaxSettingsFileBytes = qint64(16) * 1024 * 1024;

// Identity of one version of a file: a change of any field means the file changed on disk.
struct SettingsFileStamp
{
    qint64 inode = -1;
    qint64 size = -1;
    qint64 mtimeNs = -1;
    bool operator==(const SettingsFileStamp &) const = default;
};

struct SettingsFileRead
{
    enum class Status { Read, Missing, Failed };
    Status status = Status::Failed;
    QByteArray content;      // the whole file (Read only)
    SettingsFileStamp stamp; // of the file actually read (Read only)
    QString error;           // why it was not read, for the log
};

// The stamp of the regular file at path; the default stamp when there is none.
SettingsFileStamp settingsFileStamp(const QString &path);

// Reads a settings file whole. Only a regular file of at most MaxSettingsFileBytes is read: a
// FIFO, device or folder is refused before it is opened, and the open does not block should the
// path turn into a FIFO in between. A read that does not give exactly the size the open file had
// fails, so a file rewritten in place by someone else is never taken whole when half read.
// Missing only when nothing is at path (or a link leads nowhere).
SettingsFileRead readSettingsFile(const QString &path);

} // namespace Platform
