#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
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

// Path of the socket for a caption (the folder is created on demand with mode 0700; empty when
// no safe folder could be had).
QString socketPath(const QString &caption);

} // namespace MessageTransport

// The block a request carries, as the server sees it. Never reads or writes past the real size
// of the memfd received; a request without a block gives an invalid MessageBlock.
class MessageBlock
{
public:
    MessageBlock() = default;
    explicit MessageBlock(int fd);
    MessageBlock(MessageBlock &&other) noexcept;
    MessageBlock &operator=(MessageBlock &&other) noexcept;
    MessageBlock(const MessageBlock &) = delete;
    MessageBlock &operator=(const MessageBlock &) = delete;
    ~MessageBlock();

    bool isValid() const { return m_fd >= 0; }
    qint64 size() const;
    // The whole block.
    QByteArray bytes() const;
    // The zero-terminated text at the start of the block (up to the block's end when no zero).
    QByteArray text() const;
    // Writes at most size() bytes from the start of the block; false when it cannot.
    bool write(const QByteArray &data);

private:
    int m_fd = -1;
};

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

// Listens on the socket of one caption. Requests are served on the thread that owns the server
// (the GUI thread), one at a time: while a handler runs (even inside a modal dialog's event
// loop) no further request is accepted; they wait in the socket's backlog. Peers of another
// uid are refused (SO_PEERCRED) and get no answer.
class MessageServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<qint32(const MessageRequest &)>;

    explicit MessageServer(const QString &caption, QObject *parent = nullptr);
    ~MessageServer() override;

    // Starts listening. False when the socket cannot be made, or when another live server
    // already listens on the caption. A stale socket file (no listener) is replaced.
    bool listen();
    bool isListening() const;
    QString caption() const { return m_caption; }

    // The one handler; without one, every request answers 0.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

Q_SIGNALS:
    // A peer of another user was refused (for tests and logging).
    void peerRefused(qint64 uid);

private:
    void acceptPending();
    void serve(int connection);

    QString m_caption;
    QByteArray m_path;   // the socket file, as the file system spells it
    int m_listenFd = -1;
    quint64 m_socketDevice = 0;   // identity of the socket file we bound, so that the destructor
    quint64 m_socketInode = 0;    // removes only our own file
    std::unique_ptr<QSocketNotifier> m_notifier;
    Handler m_handler;
    bool m_busy = false;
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
// (at least 1) and filled from blockContent (cut to blockSize).
MessageReply sendMessage(const QString &caption, quint32 message, quint32 wParam, qint32 lParam,
                         const QByteArray &blockContent, qint64 blockSize);

// True when a server listens on that caption (a connection can be made).
bool isListening(const QString &caption);

} // namespace Platform
