#include "messagetransport.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTransport, "tagora.platform.transport")

namespace Platform {

namespace {

constexpr qsizetype HeaderSize = MessageTransport::RequestHeaderSize;
constexpr qsizetype AnswerSize = 4;      // i32
constexpr int HeaderTimeoutSeconds = 2;  // a peer that stalls inside its header is dropped
constexpr int MaxFdsPerMessage = 4;      // room for a few, so extra ones are seen and closed

// sun_path holds 108 bytes with the terminating zero.
constexpr qsizetype MaxSocketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

void closeFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// Keeps a file name free of "/" and NUL and of anything a shell or a file manager trips on;
// a leading dot is encoded too so that "." and ".." stay ordinary names.
QByteArray encodeCaption(const QString &caption)
{
    if (caption.isEmpty())
        return QByteArrayLiteral("%");
    const QByteArray utf8 = caption.toUtf8();
    QByteArray name;
    name.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8.at(i));
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                           || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-'
                           || (c == '.' && i > 0);
        if (plain) {
            name.append(char(c));
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            name.append('%').append(hex[c >> 4]).append(hex[c & 0xF]);
        }
    }
    return name;
}

// Our folder must be a real directory (not a link) of our uid that nobody else can enter.
bool isPrivateFolder(const QByteArray &folder)
{
    struct stat st{};
    if (::lstat(folder.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QByteArray socketFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray folder = runtime.isEmpty()
                                  ? QByteArray("/tmp/tagora-" + QByteArray::number(::getuid()))
                                  : QByteArray(runtime + "/tagora");
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcTransport, "cannot create %s: %s", folder.constData(), std::strerror(errno));
        return {};
    }
    if (!isPrivateFolder(folder)) {
        qCWarning(lcTransport, "refusing %s: not a private folder of ours", folder.constData());
        return {};
    }
    return folder;
}

QByteArray socketPathBytes(const QString &caption)
{
    const QByteArray folder = socketFolder();
    if (folder.isEmpty())
        return {};
    QByteArray path = folder + '/' + encodeCaption(caption);
    if (path.size() > MaxSocketPathBytes) {
        // '#' never comes out of encodeCaption, so a hashed name cannot meet an encoded one.
        path = folder + "/#"
               + QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1).toHex();
        if (path.size() > MaxSocketPathBytes)
            return {};
    }
    return path;
}

bool makeAddress(const QByteArray &path, sockaddr_un &address)
{
    if (path.isEmpty() || path.size() > MaxSocketPathBytes)
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A connected stream socket to the listener at path, or -1 (errno tells why).
int connectTo(const QByteArray &path)
{
    sockaddr_un address;
    if (!makeAddress(path, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno != EISCONN) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The header and the block's fd in one sendmsg; the rest of the header, if the kernel took only
// part of it, follows in plain sends.
bool sendRequest(int fd, const char *header, int blockFd)
{
    iovec iov{const_cast<char *>(header), size_t(HeaderSize)};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr *cmsg = CMSG_FIRSTHDR(&msg);
    cmsg->cmsg_level = SOL_SOCKET;
    cmsg->cmsg_type = SCM_RIGHTS;
    cmsg->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(cmsg), &blockFd, sizeof(int));
    ssize_t n;
    do {
        n = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return false;
    return sendAll(fd, header + n, HeaderSize - n);
}

// Reads exactly size bytes; false on end of stream, error or (with SO_RCVTIMEO) timeout.
bool receiveAll(int fd, char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size_t(size), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Reads the request header and the first fd passed with it (into blockFd, -1 when none came);
// every further fd is closed.
bool receiveHeader(int fd, char *header, int &blockFd)
{
    blockFd = -1;
    qsizetype got = 0;
    while (got < HeaderSize) {
        iovec iov{header + got, size_t(HeaderSize - got)};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * MaxFdsPerMessage)] = {};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(fd, &msg, MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR)
            continue;
        for (cmsghdr *cmsg = CMSG_FIRSTHDR(&msg); n >= 0 && cmsg; cmsg = CMSG_NXTHDR(&msg, cmsg)) {
            if (cmsg->cmsg_level != SOL_SOCKET || cmsg->cmsg_type != SCM_RIGHTS)
                continue;
            const size_t count = (cmsg->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t i = 0; i < count; ++i) {
                int received;
                std::memcpy(&received, CMSG_DATA(cmsg) + i * sizeof(int), sizeof(int));
                if (blockFd < 0)
                    blockFd = received;
                else
                    closeFd(received);
            }
        }
        if (n <= 0) {
            closeFd(blockFd);
            blockFd = -1;
            return false;
        }
        got += n;
    }
    return true;
}

qint64 fileSize(int fd)
{
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return 0;
    return st.st_size;
}

// Reads up to size bytes from offset; fewer when the file is shorter (or shrank meanwhile).
QByteArray readAt(int fd, qint64 offset, qint64 size)
{
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data.data() + got, size_t(size - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    data.truncate(qsizetype(got));
    return data;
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

// An anonymous block of blockSize bytes holding content (cut to the size), or -1.
int createBlock(const QByteArray &content, qint64 blockSize)
{
    const int fd = ::memfd_create("kavomemfile", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    const qint64 used = qMin(qint64(content.size()), blockSize);
    if (::ftruncate(fd, off_t(blockSize)) != 0 || !writeAt(fd, content.constData(), used)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

namespace MessageTransport {

QString socketPath(const QString &caption)
{
    return QString::fromLocal8Bit(socketPathBytes(caption));
}

std::optional<MessageRequest> parseRequestHeader(QByteArrayView bytes)
{
    if (bytes.size() != RequestHeaderSize)
        return std::nullopt;
    MessageRequest request;
    request.message = qFromLittleEndian<quint32>(bytes.data());
    request.wParam = qFromLittleEndian<quint32>(bytes.data() + 4);
    request.lParam = qFromLittleEndian<qint32>(bytes.data() + 8);
    return request;
}

} // namespace MessageTransport

// --- MessageBlock ---

MessageBlock::MessageBlock(int fd)
    : m_fd(fd)
{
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
    return readAt(m_fd, 0, size());
}

QByteArray MessageBlock::text() const
{
    if (!isValid())
        return {};
    // Read in chunks so that a large block with a short text costs little.
    constexpr qint64 Chunk = 4096;
    const qint64 total = size();
    QByteArray result;
    for (qint64 offset = 0; offset < total;) {
        const QByteArray part = readAt(m_fd, offset, qMin(Chunk, total - offset));
        if (part.isEmpty())
            break;
        const qsizetype zero = part.indexOf('\0');
        if (zero >= 0)
            return result + part.left(zero);
        result += part;
        offset += part.size();
    }
    return result;
}

bool MessageBlock::write(const QByteArray &data)
{
    if (!isValid() || data.size() > size())
        return false;
    return writeAt(m_fd, data.constData(), data.size());
}

// --- MessageServer ---

MessageServer::MessageServer(const QString &caption, QObject *parent)
    : QObject(parent)
    , m_caption(caption)
{
}

MessageServer::~MessageServer()
{
    m_notifier.reset();
    if (m_listenFd < 0)
        return;
    ::close(m_listenFd);
    // Another server may have replaced our file after we were taken for stale: leave its file be.
    struct stat st{};
    if (::lstat(m_path.constData(), &st) == 0 && st.st_dev == m_socketDevice
        && st.st_ino == m_socketInode)
        ::unlink(m_path.constData());
}

bool MessageServer::listen()
{
    if (m_listenFd >= 0)
        return true;
    const QByteArray path = socketPathBytes(m_caption);
    sockaddr_un address;
    if (!makeAddress(path, address))
        return false;

    struct stat st{};
    if (::lstat(path.constData(), &st) == 0) {
        const int probe = connectTo(path);
        if (probe >= 0) {
            ::close(probe);
            qCInfo(lcTransport, "another server listens on %s", path.constData());
            return false;
        }
        ::unlink(path.constData());   // stale: its server is gone
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, SOMAXCONN) != 0 || ::lstat(path.constData(), &st) != 0) {
        qCWarning(lcTransport, "cannot listen on %s: %s", path.constData(), std::strerror(errno));
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_path = path;
    m_socketDevice = st.st_dev;
    m_socketInode = st.st_ino;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &MessageServer::acceptPending);
    return true;
}

bool MessageServer::isListening() const
{
    return m_listenFd >= 0;
}

void MessageServer::acceptPending()
{
    if (m_busy || m_listenFd < 0)
        return;
    // A handler may spin a nested event loop (a modal dialog): no second request until it returns.
    m_busy = true;
    m_notifier->setEnabled(false);
    const QPointer<MessageServer> self(this);
    for (;;) {
        const int connection = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                qCWarning(lcTransport, "accept failed: %s", std::strerror(errno));
            break;
        }
        serve(connection);
        if (!self)
            return;   // deleted by a handler's nested event loop
    }
    m_busy = false;
    m_notifier->setEnabled(true);
}

void MessageServer::serve(int connection)
{
    ucred peer{};
    socklen_t peerSize = sizeof peer;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) != 0
        || peer.uid != ::getuid()) {
        ::close(connection);
        qCWarning(lcTransport, "refused a peer of uid %lld", qint64(peer.uid));
        Q_EMIT peerRefused(qint64(peer.uid));
        return;
    }

    const timeval timeout{HeaderTimeoutSeconds, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char header[HeaderSize];
    int blockFd = -1;
    if (!receiveHeader(connection, header, blockFd)) {
        ::close(connection);
        return;
    }
    // Only a regular file (the memfd) is a block; anything else counts as no block at all.
    struct stat st{};
    if (blockFd >= 0 && (::fstat(blockFd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(blockFd);
        blockFd = -1;
    }

    MessageBlock block(blockFd);
    MessageRequest request = *MessageTransport::parseRequestHeader({header, HeaderSize});
    request.block = &block;

    // A copy, so that a handler replacing the handler does not destroy the running one.
    const Handler handler = m_handler;
    const qint32 answer = handler ? handler(request) : 0;

    char answerBytes[AnswerSize];
    qToLittleEndian<qint32>(answer, answerBytes);
    sendAll(connection, answerBytes, AnswerSize);
    ::close(connection);
}

// --- client ---

MessageReply sendMessage(const QString &caption, quint32 message, quint32 wParam, qint32 lParam,
                         const QByteArray &blockContent, qint64 blockSize)
{
    MessageReply reply;
    const int blockFd = createBlock(blockContent, qMax<qint64>(blockSize, 1));
    if (blockFd < 0) {
        reply.status = MessageReply::Status::CannotCreateBlock;
        return reply;
    }
    const int connection = connectTo(socketPathBytes(caption));
    if (connection < 0) {
        ::close(blockFd);
        reply.status = MessageReply::Status::WindowNotFound;
        return reply;
    }

    char header[HeaderSize];
    qToLittleEndian<quint32>(message, header);
    qToLittleEndian<quint32>(wParam, header + 4);
    qToLittleEndian<qint32>(lParam, header + 8);
    char answerBytes[AnswerSize];
    // No time limit on the answer: the handler may be waiting for the user in a dialog.
    if (sendRequest(connection, header, blockFd)
        && receiveAll(connection, answerBytes, AnswerSize)) {
        reply.status = MessageReply::Status::Answered;
        reply.answer = qFromLittleEndian<qint32>(answerBytes);
        reply.block = readAt(blockFd, 0, fileSize(blockFd));
    }
    ::close(connection);
    ::close(blockFd);
    return reply;
}

bool isListening(const QString &caption)
{
    const int fd = connectTo(socketPathBytes(caption));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace Platform
