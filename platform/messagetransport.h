#pragma once

#include "platform/messageblock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

class QSocketNotifier;

namespace Platform {

// Stand-in for window messages sent to a window found by its caption, with a named shared
// memory block beside them. Each listening window owns a Unix domain socket named after its
// caption in a private 0700 folder of $XDG_RUNTIME_DIR (falling back to a 0700 folder of the
// temporary dir that we own). A request is message (u32), wParam (u32), lParam (i32),
// little-endian, plus the block: an anonymous memfd made by the client with the size the
// protocol gives and passed with SCM_RIGHTS. The answer is one i32.
namespace MessageTransport {

// A client has this long from its connection to deliver its 12-byte header (the peer of a
// local socket sends it at once); then it is dropped.
constexpr int HeaderDeadlineMs = 200;

// Path of the socket for a caption (the folder is created on demand with mode 0700; empty when
// no safe folder could be had).
QString socketPath(const QString &caption);

} // namespace MessageTransport

struct MessageRequest
{
    quint32 message = 0;
    quint32 wParam = 0;
    qint32 lParam = 0;
    MessageBlock *block = nullptr;   // valid for the duration of the handler only
};

namespace MessageTransport {

// A request's header: message u32, wParam u32, lParam i32, little-endian.
inline constexpr qsizetype RequestHeaderSize = 12;

// The request of a header's bytes, without a block; std::nullopt unless bytes holds exactly
// RequestHeaderSize bytes.
std::optional<MessageRequest> parseRequestHeader(QByteArrayView bytes);

} // namespace MessageTransport

// Listens on the socket of one caption. No client can hold the thread that owns the server
// (the GUI thread): sockets are non-blocking, each connection's header is gathered as it
// arrives, and a connection that has not delivered it within HeaderDeadlineMs is dropped.
// Requests are then served one at a time, in the order their headers completed: while a handler
// runs (even inside a modal dialog's event loop) further requests are gathered but wait for it.
// At most a few dozen connections are held at once; more wait in the socket's backlog. Peers
// of another uid are refused (SO_PEERCRED) and get no answer. The answer is written without
// waiting: a peer with no room for four bytes loses it.
class MessageServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<qint32(const MessageRequest &)>;

    explicit MessageServer(const QString &caption, QObject *parent = nullptr);
    ~MessageServer() override;

    // Starts listening. False when the socket cannot be made, or when another live server
    // already listens on the caption (busy or not: the check never waits). A stale socket file
    // (no listener) is replaced.
    bool listen();
    bool isListening() const;
    QString caption() const { return m_caption; }

    // The one handler; without one, every request answers 0.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

Q_SIGNALS:
    // A peer of another user was refused (for tests and logging).
    void peerRefused(qint64 uid);

private:
    struct Connection;   // one client, from its connection to its answer

    void acceptPending();
    void readHeader(Connection *connection);
    // Removes a connection from those whose header is read, and stops watching it.
    std::unique_ptr<Connection> takeReading(Connection *connection);
    void dropExpired();
    void serveWaiting();
    void serve(Connection &connection);
    void updateListening();
    void armDeadline();
    qsizetype connectionCount() const { return qsizetype(m_reading.size() + m_waiting.size()); }

    QString m_caption;
    QByteArray m_path;   // the socket file, as the file system spells it
    int m_listenFd = -1;
    quint64 m_socketDevice = 0;   // identity of the socket file we bound, so that the destructor
    quint64 m_socketInode = 0;    // removes only our own file
    std::unique_ptr<QSocketNotifier> m_notifier;
    Handler m_handler;
    std::vector<std::unique_ptr<Connection>> m_reading;   // header not complete yet
    std::deque<std::unique_ptr<Connection>> m_waiting;    // complete, waiting for their turn
    QTimer m_deadlineTimer;   // fires at the earliest deadline of m_reading
    bool m_busy = false;      // a handler runs
};

// Client side of one request.
struct MessageReply
{
    enum class Status { Answered, CannotCreateBlock, WindowNotFound, NotDelivered };
    Status status = Status::NotDelivered;
    qint32 answer = 0;
    QByteArray block;   // the block's contents after the answer (for answers written into it)
};

// Sends one request to the server listening on caption and waits for the answer without a
// time limit (the handler may wait for a dialog). The block is created with size blockSize
// (at least 1) and filled from blockContent (cut to blockSize); it is sealed against growing and
// shrinking, so the server cannot change its size and the answer's block is blockSize bytes.
MessageReply sendMessage(const QString &caption, quint32 message, quint32 wParam, qint32 lParam,
                         const QByteArray &blockContent, qint64 blockSize);

// Delivers one request without a block to the server listening on caption and does not wait
// for its answer: the connection is closed once the header is written, and the server's answer
// goes nowhere. For requests whose answer nobody needs, sent to a program that may call back
// while it handles them. Never blocks: a server whose backlog is full, or none at all, gives
// false.
bool postMessage(const QString &caption, quint32 message, quint32 wParam, qint32 lParam);

// True when a server listens on that caption. Never waits, not even for a server too busy to
// take the connection (it counts as listening).
bool isListening(const QString &caption);

} // namespace Platform
