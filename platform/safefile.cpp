/*
 * Writes a file through a fresh temporary sibling that is then renamed over the target, and checks
 * private folders for owner and mode. replaceFileSafely gets the temporary from createFresh,
 * writes every piece, optionally fsyncs, closes and renames; each failing step unlinks the
 * temporary and answers systemError's text, which names the path and strerror's reason.
 */
#include "safefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <random>

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

QString systemError(const QString &step, int error)
{
    return step + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// A name in folder that nobody has yet; -1 (errno set) when none could be made.
int createFresh(const QString &folder, const QString &name, QByteArray &created)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    // Up to 100 random names are tried, and only EEXIST leads to another try; any other open error
    // is answered at once. A name looks like .name.0000abcd.tmp beside the target, with eight hex
    // digits.
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = QFile::encodeName(folder + QStringLiteral("/.") + name
                                    + QStringLiteral(".%1.tmp").arg(random() % 0xFFFFFFFFull, 8,
                                                                     16, QLatin1Char('0')));
        // O_EXCL with O_NOFOLLOW refuses any existing entry, a link included, so the descriptor is
        // always a file this call created, with mode 0600.
        const int fd = ::open(created.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

std::optional<QString> replaceFileSafely(const QString &path, QByteArrayView bytes, bool sync)
{
    return replaceFileSafely(path, {bytes}, sync);
}

std::optional<QString> replaceFileSafely(const QString &path,
                                         std::initializer_list<QByteArrayView> pieces, bool sync)
{
    const QFileInfo info(path);
    QByteArray temporary;
    const int fd = createFresh(info.absolutePath(), info.fileName(), temporary);
    if (fd < 0)
        return systemError(path, errno);
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return systemError(path, error);
    };
    for (const QByteArrayView bytes : pieces) {
        const char *data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(fd, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return fail(errno);
            }
            data += written;
            left -= written;
        }
    }
    if (sync && ::fsync(fd) != 0)
        return fail(errno);
    // A failing close can report a delayed write error, so it is handled like any other failure;
    // fail is not used here because fd is already closed.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemError(path, error);
    }
    if (::rename(temporary.constData(), QFile::encodeName(info.absoluteFilePath()).constData())
        != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return systemError(path, error);
    }
    return std::nullopt;
}

QString ensurePrivateFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const QFileInfo info(clean);
    if (!QDir().mkpath(info.absolutePath()))
        return QString();
    const QByteArray folder = QFile::encodeName(clean);
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat st{};
    // lstat rather than stat, so a link at the path is refused instead of being judged by its
    // target; any bit of 077 set means group or others have some access.
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 077) != 0)
        return QString();
    return clean;
}

} // namespace Platform
