#include "platform/boundedfile.h"

#include "platform/hugepages.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// The first piece of a file that does not tell its size; each further piece doubles the buffer.
constexpr qsizetype kFirstPiece = 64 * 1024;

FileReadError systemError(FileReadErrorCode code, int errorNumber, qint64 size = -1)
{
    return FileReadError{code, size, errorNumber, qt_error_string(errorNumber)};
}

FileReadError tooLarge(qint64 size)
{
    return FileReadError{FileReadErrorCode::TooLarge, size, 0, QStringLiteral("too large")};
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// read() with interrupted calls repeated: the bytes read, 0 at the end, -1 with errno set.
qsizetype readSome(int fd, char *data, qsizetype size)
{
    for (;;) {
        const ssize_t got = ::read(fd, data, size_t(size));
        if (got >= 0 || errno != EINTR)
            return qsizetype(got);
    }
}

// A file of known size: one buffer of that size, filled until the size or the file's end.
std::variant<QByteArray, FileReadError> readKnownSize(int fd, qint64 size, qsizetype spare)
{
    QByteArray bytes(qsizetype(size) + spare, Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    qsizetype filled = 0;
    while (filled < size) {
        const qsizetype got = readSome(fd, bytes.data() + filled, qsizetype(size) - filled);
        if (got < 0)
            return systemError(FileReadErrorCode::CannotRead, errno, size);
        if (got == 0)
            break; // the file became shorter while it was read
        filled += got;
    }
    bytes.resize(filled); // keeps the capacity, so the spare bytes stay free
    return bytes;
}

// A file that reports size 0 but may have content: read in growing pieces, refused as soon as
// it passes the limit, so an endless file costs at most limit + 1 bytes.
std::variant<QByteArray, FileReadError> readUnknownSize(int fd, qint64 limit, qsizetype spare)
{
    QByteArray bytes;
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            const qint64 grown = qMin(qMax<qint64>(2 * qint64(filled), kFirstPiece), limit + 1);
            bytes.resize(qsizetype(grown));
        }
        const qsizetype got = readSome(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return systemError(FileReadErrorCode::CannotRead, errno);
        if (got == 0)
            break;
        filled += got;
        if (filled > limit)
            return tooLarge(filled);
    }
    bytes.resize(filled);
    if (bytes.capacity() < filled + spare) {
        bytes.reserve(filled + spare);
        bytes.resize(filled);
    }
    return bytes;
}

} // namespace

std::variant<QByteArray, FileReadError> readBoundedFile(const QString &path, qint64 limit,
                                                        qsizetype spare)
{
    Q_ASSERT(limit >= 0 && spare >= 0);
    if (path.isEmpty())
        return systemError(FileReadErrorCode::CannotOpen, ENOENT);
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // A look before opening: a FIFO or device is refused without being opened at all (opening
    // a FIFO waits for a writer, and opening some devices does something by itself).
    if (::stat(name.constData(), &info) != 0)
        return systemError(FileReadErrorCode::CannotOpen, errno);
    if (!S_ISREG(info.st_mode))
        return FileReadError{FileReadErrorCode::NotRegular, -1, 0,
                             QStringLiteral("not a regular file")};

    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return systemError(FileReadErrorCode::CannotOpen, errno);
    const Descriptor file(fd);
    // The path may name another file by now: what counts is the file that was opened.
    if (::fstat(file.get(), &info) != 0)
        return systemError(FileReadErrorCode::CannotRead, errno);
    if (!S_ISREG(info.st_mode))
        return FileReadError{FileReadErrorCode::NotRegular, -1, 0,
                             QStringLiteral("not a regular file")};
    const qint64 size = qint64(info.st_size);
    if (size > limit)
        return tooLarge(size);
    try {
        return size > 0 ? readKnownSize(file.get(), size, spare)
                        : readUnknownSize(file.get(), limit, spare);
    } catch (const std::bad_alloc &) {
        return FileReadError{FileReadErrorCode::OutOfMemory, size, ENOMEM, qt_error_string(ENOMEM)};
    }
}

QString describeFileReadError(const FileReadError &error, qint64 limit)
{
    switch (error.code) {
    case FileReadErrorCode::NotRegular:
        return QStringLiteral("not a regular file");
    case FileReadErrorCode::TooLarge:
        return QStringLiteral("the file is too large (%1 bytes, at most %2)")
            .arg(QString::number(error.size), QString::number(limit));
    case FileReadErrorCode::OutOfMemory:
        return QStringLiteral("not enough memory to read the file");
    case FileReadErrorCode::CannotOpen:
    case FileReadErrorCode::CannotRead:
        break;
    }
    return error.errorText;
}

} // namespace Platform
