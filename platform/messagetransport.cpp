#include "messagetransport.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTransport, "tagora.platform.transport")

namespace Platform {

namespace {

using MessageTransport::HeaderDeadlineMs;

constexpr qsizetype HeaderSize = MessageTransport::RequestHeaderSize;
constexpr qsizetype AnswerSize = 4;      // i32
constexpr int MaxFdsPerMessage = 4;      // room for a few, so extra ones are seen and closed
constexpr qsizetype MaxConnections = 32; // held at once; more wait in the listen backlog
constexpr int AcceptRetryMs = 100;       // pause after accept failed (no descriptors left)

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

// A connection to the listener at path begun on a non-blocking socket. Never waits: a blocking
// connect to a listener whose backlog is full waits until it accepts, and one that never accepts
// is alive all the same. The caller closes fd when it is not -1.
struct StartedConnection
{
    int fd = -1;
    bool connected = false;   // made at once (room in the listener's backlog)
    bool waiting = false;     // a listener is there but its backlog is full
};

StartedConnection connectWithoutWaiting(const QByteArray &path)
{
    StartedConnection started;
    sockaddr_un address;
    if (!makeAddress(path, address))
        return started;
    started.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (started.fd < 0)
        return started;
    int rc;
    do {
        rc = ::connect(started.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    started.connected = rc == 0;
    started.waiting = rc != 0 && (errno == EAGAIN || errno == EINPROGRESS);
    return started;
}

// True when a listener is bound at path.
bool probeListener(const QByteArray &path)
{
    const StartedConnection started = connectWithoutWaiting(path);
    if (started.fd >= 0)
        ::close(started.fd);
    return started.connected || started.waiting;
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

// Reads exactly size bytes (client side, blocking); false on end of stream or error.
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

enum class HeaderState { Incomplete, Complete, Failed };

// Reads what has arrived of a request header (header[got..]) without waiting, keeping the
// first fd passed with it in blockFd and closing every further one.
HeaderState receiveHeaderPart(int fd, char *header, qsizetype &got, int &blockFd)
{
    while (got < HeaderSize) {
        iovec iov{header + got, size_t(HeaderSize - got)};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * MaxFdsPerMessage)] = {};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(fd, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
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
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return HeaderState::Incomplete;
        if (n <= 0)
            return HeaderState::Failed;   // the peer left inside its header, or an error
        got += n;
    }
    return HeaderState::Complete;
}

// The uid of the peer, or -1 when it cannot be had.
qint64 peerUid(int fd)
{
    ucred peer{};
    socklen_t peerSize = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) != 0)
        return -1;
    return qint64(peer.uid);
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

// --- MessageServer ---

struct MessageServer::Connection
{
    explicit Connection(int socketFd)
        : socket(socketFd)
        , deadline(HeaderDeadlineMs)
    {
    }
    ~Connection()
    {
        stopWatching();
        closeFd(blockFd);
        closeFd(socket);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The notifier may be the one whose signal is being delivered: it is switched off at once
    // and deleted once control is back in the event loop.
    void stopWatching()
    {
        if (!notifier)
            return;
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }

    int socket;
    int blockFd = -1;
    char header[HeaderSize] = {};
    qsizetype received = 0;
    QDeadlineTimer deadline;
    QSocketNotifier *notifier = nullptr;   // while the header is read
};

MessageServer::MessageServer(const QString &caption, QObject *parent)
    : QObject(parent)
    , m_caption(caption)
{
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &MessageServer::dropExpired);
}

MessageServer::~MessageServer()
{
    m_reading.clear();
    m_waiting.clear();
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
        if (probeListener(path)) {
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
    const QPointer<MessageServer> self(this);
    while (connectionCount() < MaxConnections) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors, say: the listener stays readable, so pause instead of
                // spinning on it.
                qCWarning(lcTransport, "accept failed: %s", std::strerror(errno));
                m_notifier->setEnabled(false);
                QTimer::singleShot(AcceptRetryMs, this, &MessageServer::updateListening);
                return;
            }
            break;
        }
        const qint64 uid = peerUid(fd);
        if (uid != qint64(::getuid())) {
            ::close(fd);
            qCWarning(lcTransport, "refused a peer of uid %lld", uid);
            Q_EMIT peerRefused(uid);
            if (!self)
                return;
            continue;
        }
        auto connection = std::make_unique<Connection>(fd);
        Connection *raw = connection.get();
        raw->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        connect(raw->notifier, &QSocketNotifier::activated, this, [this, raw] { readHeader(raw); });
        m_reading.push_back(std::move(connection));
    }
    updateListening();
    armDeadline();
}

void MessageServer::readHeader(Connection *connection)
{
    const HeaderState state = receiveHeaderPart(connection->socket, connection->header,
                                                connection->received, connection->blockFd);
    if (state == HeaderState::Incomplete)
        return;
    std::unique_ptr<Connection> held = takeReading(connection);
    if (held && state == HeaderState::Complete)
        m_waiting.push_back(std::move(held));
    held.reset();   // a failed one is closed here
    updateListening();
    armDeadline();
    serveWaiting();
}

std::unique_ptr<MessageServer::Connection> MessageServer::takeReading(Connection *connection)
{
    const auto found = std::find_if(m_reading.begin(), m_reading.end(),
                                    [&](const auto &held) { return held.get() == connection; });
    if (found == m_reading.end())
        return {};
    std::unique_ptr<Connection> held = std::move(*found);
    m_reading.erase(found);
    held->stopWatching();
    return held;
}

void MessageServer::dropExpired()
{
    std::vector<Connection *> expired;
    for (const auto &connection : m_reading) {
        if (connection->deadline.hasExpired())
            expired.push_back(connection.get());
    }
    for (Connection *connection : expired) {
        // A last look first: the header may be there, unread only because the thread was busy.
        const HeaderState state = receiveHeaderPart(connection->socket, connection->header,
                                                    connection->received, connection->blockFd);
        std::unique_ptr<Connection> held = takeReading(connection);
        if (!held)
            continue;
        if (state == HeaderState::Complete) {
            m_waiting.push_back(std::move(held));
        } else {
            qCInfo(lcTransport, "dropped a client that sent %lld of %lld header bytes in %d ms",
                   qint64(held->received), qint64(HeaderSize), HeaderDeadlineMs);
        }
    }
    updateListening();
    armDeadline();
    serveWaiting();
}

void MessageServer::serveWaiting()
{
    // A handler may spin a nested event loop (a modal dialog): requests that complete meanwhile
    // wait here until it returns, and this loop serves them in turn.
    if (m_busy)
        return;
    m_busy = true;
    const QPointer<MessageServer> self(this);
    while (!m_waiting.empty()) {
        const std::unique_ptr<Connection> connection = std::move(m_waiting.front());
        m_waiting.pop_front();
        serve(*connection);
        if (!self)
            return;   // deleted by a handler's nested event loop
    }
    m_busy = false;
    updateListening();
}

void MessageServer::serve(Connection &connection)
{
    MessageBlock block(std::exchange(connection.blockFd, -1));
    MessageRequest request
        = *MessageTransport::parseRequestHeader({connection.header, HeaderSize});
    request.block = &block;

    // A copy, so that a handler replacing the handler does not destroy the running one. Nothing
    // below touches the server: a handler's nested event loop may have deleted it.
    const Handler handler = m_handler;
    const qint32 answer = handler ? handler(request) : 0;

    char answerBytes[AnswerSize];
    qToLittleEndian<qint32>(answer, answerBytes);
    ssize_t sent;
    do {
        sent = ::send(connection.socket, answerBytes, AnswerSize, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    if (sent != AnswerSize)
        qCInfo(lcTransport, "the answer could not be delivered");
}

void MessageServer::updateListening()
{
    if (m_notifier)
        m_notifier->setEnabled(connectionCount() < MaxConnections);
}

void MessageServer::armDeadline()
{
    if (m_reading.empty()) {
        m_deadlineTimer.stop();
        return;
    }
    qint64 earliest = HeaderDeadlineMs;
    for (const auto &connection : m_reading)
        earliest = qMin(earliest, connection->deadline.remainingTime());
    m_deadlineTimer.start(int(qMax<qint64>(earliest, 0)));
}

// --- client ---

MessageReply sendMessage(const QString &caption, quint32 message, quint32 wParam, qint32 lParam,
                         const QByteArray &blockContent, qint64 blockSize)
{
    MessageReply reply;
    const int blockFd = MessageTransport::createBlock(blockContent, qMax<qint64>(blockSize, 1));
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
        reply.block = MessageTransport::readBlockFile(blockFd, 0, qMax<qint64>(blockSize, 1));
    }
    ::close(connection);
    ::close(blockFd);
    return reply;
}

bool postMessage(const QString &caption, quint32 message, quint32 wParam, qint32 lParam)
{
    const StartedConnection started = connectWithoutWaiting(socketPathBytes(caption));
    if (started.fd < 0)
        return false;
    char header[HeaderSize];
    qToLittleEndian<quint32>(message, header);
    qToLittleEndian<quint32>(wParam, header + 4);
    qToLittleEndian<qint32>(lParam, header + 8);
    // A fresh local socket has room for twelve bytes, so this send never waits; the header
    // stays readable for the server after we close.
    ssize_t sent = -1;
    if (started.connected) {
        do {
            sent = ::send(started.fd, header, size_t(HeaderSize), MSG_NOSIGNAL | MSG_DONTWAIT);
        } while (sent < 0 && errno == EINTR);
    }
    ::close(started.fd);
    return sent == HeaderSize;
}

bool isListening(const QString &caption)
{
    return probeListener(socketPathBytes(caption));
}

} // namespace Platform
