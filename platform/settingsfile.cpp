/*
 * Reads settings files whole and stamps their versions. readSettingsFile checks the path with stat
 * and refusal before opening, opens without blocking, checks the open descriptor again with fstat,
 * then reads up to one byte past its size; only an exact match gives Read, with the content and
 * the stamp of the open file. settingsFileStamp gives the same stamp from stat alone, so the two
 * can be compared to spot a change on disk.
 */
#include "settingsfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

SettingsFileStamp stampOf(const struct stat &info)
{
    SettingsFileStamp stamp;
    stamp.inode = qint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    // Seconds and nanoseconds become one count: 3 s and 250 ns give 3000000250.
    stamp.mtimeNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return stamp;
}

QString errnoText(const char *what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ")
           + QString::fromLocal8Bit(std::strerror(errno));
}

// Why a file of that kind and size is not read; empty when it may be.
QString refusal(const struct stat &info)
{
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_size > MaxSettingsFileBytes)
        return QStringLiteral("larger than %1 bytes").arg(MaxSettingsFileBytes);
    return {};
}

// Closes the descriptor however the read ends.
class FdCloser
{
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser() { ::close(m_fd); }
    FdCloser(const FdCloser &) = delete;
    FdCloser &operator=(const FdCloser &) = delete;

private:
    int m_fd;
};

} // namespace

SettingsFileStamp settingsFileStamp(const QString &path)
{
    struct stat info;
    // stat follows links; a failure or a non-regular file gives the default stamp, with every
    // field -1.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return stampOf(info);
}

SettingsFileRead readSettingsFile(const QString &path)
{
    using Status = SettingsFileRead::Status;
    SettingsFileRead result;
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        // Only ENOENT counts as Missing; a refusal below leaves status at its default, Failed.
        result.status = errno == ENOENT ? Status::Missing : Status::Failed;
        result.error = errnoText("cannot examine the file");
        return result;
    }
    result.error = refusal(info);
    if (!result.error.isEmpty())
        return result;

    // O_NONBLOCK keeps the open from waiting for a writer should the path have become a FIFO since
    // the stat; O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        result.status = errno == ENOENT ? Status::Missing : Status::Failed;
        result.error = errnoText("cannot open");
        return result;
    }
    const FdCloser closer(fd);
    if (::fstat(fd, &info) != 0) {
        result.error = errnoText("cannot examine the open file");
        return result;
    }
    result.error = refusal(info);
    if (!result.error.isEmpty())
        return result;

    // One byte more than the size, so that a file that grew meanwhile is noticed too.
    const qint64 expected = qint64(info.st_size);
    QByteArray content(qsizetype(expected + 1), Qt::Uninitialized);
    qint64 got = 0;
    while (got < content.size()) {
        const ssize_t n = ::read(fd, content.data() + got, size_t(content.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.error = errnoText("cannot read");
            return result;
        }
        if (n == 0)
            break;
        got += n;
    }
    // With a size of 10 at fstat the buffer holds 11 bytes: reading all 11 means the file grew,
    // and reading 7 before end of file means it shrank, so both fail.
    if (got != expected) {
        result.error = QStringLiteral("read %1 bytes of %2: the file changed while it was read")
                           .arg(got)
                           .arg(expected);
        return result;
    }
    content.truncate(qsizetype(got));
    result.status = Status::Read;
    result.content = std::move(content);
    result.stamp = stampOf(info);
    return result;
}

} // namespace Platform
