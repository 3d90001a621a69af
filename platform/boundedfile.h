#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// Reads a file that someone else made, whole: a page, tags.ini, znaki.txt. Only regular files
// are read (a FIFO, socket, device or folder is refused without waiting on it), never more than
// a given number of bytes, and a failure (allocation included) comes back as a value.
namespace Platform {

// The one bound for a page and for every other outside file read whole: 1 GiB.
inline constexpr qint64 kPageSizeLimit = qint64(1) << 30;

enum class FileReadErrorCode : quint8 {
    CannotOpen,  // missing, no permission, a dangling link: errorNumber tells
    NotRegular,  // a folder, FIFO, socket or device
    TooLarge,    // more bytes than the limit
    CannotRead,  // a read failed: errorNumber tells
    OutOfMemory, // no memory for the bytes
};

struct FileReadError
{
    FileReadErrorCode code = FileReadErrorCode::CannotOpen;
    // TooLarge: the file's size, or for a file that does not tell its size the bytes read when
    // it passed the limit (more than the limit); otherwise the size when known, else -1.
    qint64 size = -1;
    int errorNumber = 0; // errno of the call that failed; 0 when no call failed
    QString errorText;   // the system's text for errorNumber, or what else went wrong
};

// The bytes of the regular file at path, when it has at most limit bytes. The bytes present
// when its size was taken are read (a file that grows meanwhile is cut there); a file that
// reports size 0 (procfs, some devices' attributes) is read in pieces until its end or until
// it passes the limit. The result has room for spare more bytes: resizing it up to
// size() + spare neither copies nor moves it. Big buffers get the huge-page advice.
std::variant<QByteArray, FileReadError>
readBoundedFile(const QString &path, qint64 limit = kPageSizeLimit, qsizetype spare = 0);

// A short English description of an error, for logs and the "detail" of callers' errors.
QString describeFileReadError(const FileReadError &error, qint64 limit);

} // namespace Platform
