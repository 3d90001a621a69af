#include "messageblock.h"

#include <QtGlobal>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

using MessageTransport::MaxBlockReadBytes;

// A text is read in pieces that grow from the first to the largest: a short text in a large
// block costs one small read, a long one few reads.
constexpr qint64 FirstTextChunk = 4096;
constexpr qint64 MaxTextChunk = qint64(1) << 20;

void closeFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// The client routine's blocks are memfds: regular files in memory that no folder links to.
// F_GET_SEALS answers only for memory files (memfd, tmpfs); a linked one has a name others can
// open and grow.
bool isMemoryBlock(int fd)
{
    struct stat st{};
    return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 0
           && ::fcntl(fd, F_GET_SEALS) >= 0;
}

qint64 fileSize(int fd)
{
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return 0;
    return st.st_size;
}

// Reads up to size bytes from offset into data; fewer when the file is shorter (or shrank
// meanwhile). The number of bytes read.
qint64 readInto(int fd, char *data, qint64 offset, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data + got, size_t(size - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

bool writeAt(int fd, const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

namespace MessageTransport {

// Sealed, so that the server can neither make the answer's block larger for the client to read
// nor shrink it under the server's own reads.
int createBlock(const QByteArray &content, qint64 blockSize)
{
    const int fd = ::memfd_create("kavomemfile", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    const qint64 used = qMin(qint64(content.size()), blockSize);
    if (::ftruncate(fd, off_t(blockSize)) != 0 || !writeAt(fd, content.constData(), used)
        || ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray readBlockFile(int fd, qint64 offset, qint64 size)
{
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    data.truncate(qsizetype(readInto(fd, data.data(), offset, size)));
    return data;
}

} // namespace MessageTransport

MessageBlock::MessageBlock(int fd)
    : m_fd(isMemoryBlock(fd) ? fd : -1)
{
    if (m_fd < 0)
        closeFd(fd);
}

MessageBlock::MessageBlock(MessageBlock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

MessageBlock &MessageBlock::operator=(MessageBlock &&other) noexcept
{
    if (this != &other) {
        closeFd(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

MessageBlock::~MessageBlock()
{
    closeFd(m_fd);
}

qint64 MessageBlock::size() const
{
    return fileSize(m_fd);
}

QByteArray MessageBlock::bytes() const
{
    if (!isValid())
        return {};
    return MessageTransport::readBlockFile(m_fd, 0, qMin(size(), MaxBlockReadBytes));
}

QByteArray MessageBlock::text() const
{
    if (!isValid())
        return {};
    const qint64 total = qMin(size(), MaxBlockReadBytes);
    QByteArray text;
    for (qint64 chunk = FirstTextChunk; text.size() < total;
         chunk = qMin(chunk * 2, MaxTextChunk)) {
        const qsizetype start = text.size();
        const qint64 wanted = qMin(chunk, total - start);
        text.resize(start + qsizetype(wanted));
        const qint64 got = readInto(m_fd, text.data() + start, start, wanted);
        text.truncate(start + qsizetype(got));
        const qsizetype zero = text.indexOf('\0', start);
        if (zero >= 0) {
            text.truncate(zero);
            break;
        }
        if (got < wanted)
            break;   // the block ended sooner (it shrank meanwhile)
    }
    return text;
}

bool MessageBlock::write(const QByteArray &data)
{
    if (!isValid() || data.size() > size())
        return false;
    return writeAt(m_fd, data.constData(), data.size());
}

} // namespace Platform
