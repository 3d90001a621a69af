/*
 * Tests the local message transport. A MessageServer listens on a Unix socket whose path
 * socketPath derives from a window caption, inside a private folder under XDG_RUNTIME_DIR, and
 * sendMessage and postMessage reach it by that caption. A request is a 12-byte little-endian
 * header (message, wParam, lParam) with an optional descriptor passed by SCM_RIGHTS as the shared
 * block, and the answer is a 4-byte little-endian integer. Blocking clients run on detached
 * threads while the test thread spins events so the server can answer. Raw-socket helpers send
 * stalled or malformed requests, and further tests cover stale and rival sockets, peers of another
 * user, and leftover descriptors or files.
 */
#include "tests/support/serving.h"
#include "platform/messagetransport.h"

#include "tests/support/printers.h"
#include "tests/support/testenvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryFile>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

// Shared by most tests; each fixture's server and each raw client meet at the socket path derived
// from it.
const QString Caption = QStringLiteral("Test window");

using TestServing::spinUntil;

// One sendMessage on another thread, as a plug-in process would send it, while the test's
// thread serves. The thread is detached so that a hung request cannot hang the test.
class AsyncRequest
{
public:
    // Everything is captured by value into the thread, because the detached thread may outlive
    // both this object and the caller's locals.
    AsyncRequest(const QString &caption, quint32 message, quint32 wParam, qint32 lParam,
                 const QByteArray &content, qint64 size)
        : m_state(std::make_shared<State>())
    {
        // The thread and the object own the State jointly, so a thread that finishes after the
        // test has moved on still writes into live memory.
        std::thread([state = m_state, caption, message, wParam, lParam, content, size] {
            const MessageReply reply = sendMessage(caption, message, wParam, lParam, content, size);
            // Taking the mutex makes the reply visible to the polling thread no later than done
            // becomes true.
            const std::lock_guard lock(state->mutex);
            state->reply = reply;
            state->done = true;
        }).detach();
    }

    bool isDone() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->done;
    }

    MessageReply reply() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->reply;
    }

private:
    struct State
    {
        std::mutex mutex;
        bool done = false;
        MessageReply reply;
    };
    std::shared_ptr<State> m_state;
};

// spinUntil keeps processing events on the test thread, which is where the server accepts and
// answers; if it gives up, the test fails and the default-constructed reply is returned.
MessageReply sendServed(const QString &caption, quint32 message, quint32 wParam, qint32 lParam,
                        const QByteArray &content, qint64 size)
{
    AsyncRequest request(caption, message, wParam, lParam, content, size);
    EXPECT_TRUE(spinUntil([&] { return request.isDone(); })) << "request not answered";
    return request.reply();
}

// A client written straight against the socket, to send what sendMessage never sends.
int rawConnect(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    // The zeroed address supplies the terminating zero, which holds only while the path is shorter
    // than sun_path, as the socket-path test checks for socketPath.
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Offsets 0, 4 and 8 hold message, wParam and lParam, least significant byte first: header(1, 2,
// 3) begins 01 00 00 00 02 00 00 00.
QByteArray header(quint32 message, quint32 wParam, qint32 lParam)
{
    QByteArray bytes(12, Qt::Uninitialized);
    qToLittleEndian<quint32>(message, bytes.data());
    qToLittleEndian<quint32>(wParam, bytes.data() + 4);
    qToLittleEndian<qint32>(lParam, bytes.data() + 8);
    return bytes;
}

bool rawSend(int fd, const QByteArray &bytes, int passFd = -1)
{
    iovec iov{const_cast<char *>(bytes.constData()), size_t(bytes.size())};
    // Room for exactly one descriptor, aligned as CMSG_FIRSTHDR and CMSG_DATA require.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    // Without passFd no control data is attached, which is how a request with no block at all is
    // sent.
    if (passFd >= 0) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr *cmsg = CMSG_FIRSTHDR(&msg);
        cmsg->cmsg_level = SOL_SOCKET;
        cmsg->cmsg_type = SCM_RIGHTS;
        cmsg->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(cmsg), &passFd, sizeof(int));
    }
    // MSG_NOSIGNAL makes a send to a closed peer fail with a return value instead of raising
    // SIGPIPE; success means every byte went out in this one call.
    return ::sendmsg(fd, &msg, MSG_NOSIGNAL) == bytes.size();
}

bool isReadable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    // Zero timeout, so it never blocks; a peer that has closed also counts as readable, and
    // rawAnswer then reports that as nullopt.
    return ::poll(&p, 1, 0) == 1;
}

// The answer the server sent on a raw connection; nullopt when it closed without one.
std::optional<qint32> rawAnswer(int fd)
{
    char bytes[4];
    // MSG_WAITALL waits for all four bytes; a close before them yields fewer, which becomes
    // nullopt.
    if (::recv(fd, bytes, 4, MSG_WAITALL) != 4)
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes);
}

QString socketFolder()
{
    // The folder every socket path must sit in; the tests both inspect it and plant things in its
    // place.
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/tagora");
}

int openFdCount()
{
    // Listing /proc/self/fd may count its own listing descriptor, but results are only ever
    // compared with an earlier count, so that constant cancels out.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// What a handler saw of one request.
struct Seen
{
    quint32 message = 0;
    quint32 wParam = 0;
    qint32 lParam = 0;
    // blockValid false with blockSize -1 marks a request that reached the handler with no block or
    // an invalid one.
    bool blockValid = false;
    qint64 blockSize = -1;
    QByteArray text;
};

} // namespace

// --- socket path ---

TEST(MessageTransportPath, TrickyCaptionsStayDistinctFilesInsideThePrivateFolder)
{
    // The captions could collide under escaping ("a/b", "a%2Fb", "a_2Fb"), could name . or .., are
    // empty or a lone NUL, try to climb out with "../x", use non-ASCII, or would overflow sun_path
    // at 300 characters; the two long ones differ only in their last character, so cutting them
    // would merge them.
    const QStringList captions = {QStringLiteral("Tagora communication window"),
                                  QStringLiteral("a/b"), QStringLiteral("a%2Fb"),
                                  QStringLiteral("a_2Fb"), QStringLiteral("."),
                                  QStringLiteral(".."),
                                  QStringLiteral(""), QString(QChar(0)), QStringLiteral("../x"),
                                  QStringLiteral("Zażółć"), QString(300, u'x'),
                                  QString(300, u'x') + u'y'};
    QSet<QString> paths;
    for (const QString &caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        const QString path = MessageTransport::socketPath(caption);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(QFileInfo(path).path(), socketFolder());
        const QString name = QFileInfo(path).fileName();
        EXPECT_FALSE(name.isEmpty() || name == u"." || name == u"..");
        EXPECT_LT(path.toLocal8Bit().size(), qsizetype(sizeof(sockaddr_un::sun_path)));
        paths.insert(path);
    }
    // Equal counts mean no two captions were given the same path.
    EXPECT_EQ(paths.size(), captions.size());

    struct stat st{};
    ASSERT_EQ(::lstat(qPrintable(socketFolder()), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the owner may read, write or enter the folder; any group or other bit would fail here.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(MessageTransportPath, RefusesAFolderThatIsNotPrivate)
{
    const QString folder = socketFolder();
    const QString elsewhere = TestSupport::privateRoot() + QStringLiteral("/elsewhere");
    // Each plant leaves something that is not a private directory of ours at the folder's place: a
    // symlink, even one leading to a private directory, a directory readable by the group, or a
    // plain file.
    const struct Case
    {
        const char *name;
        std::function<void()> plant;
    } cases[] = {
        {"link_to_private_dir",
         [&] {
             QDir().mkpath(elsewhere);
             ::chmod(qPrintable(elsewhere), 0700);
             ::symlink(qPrintable(elsewhere), qPrintable(folder));
         }},
        {"group_readable",
         [&] {
             ::mkdir(qPrintable(folder), 0700);
             ::chmod(qPrintable(folder), 0750);
         }},
        {"regular_file", [&] { QFile f(folder); f.open(QIODevice::WriteOnly); }},
    };
    // Each case first clears the folder's place, plants its thing, and removes it again
    // afterwards, so no case inherits the previous one's plant.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::rmdir(qPrintable(folder));
        c.plant();
        // Both socketPath and listen refuse, so a server never binds inside a folder it does not
        // fully own.
        EXPECT_TRUE(MessageTransport::socketPath(Caption).isEmpty());
        MessageServer server(Caption);
        EXPECT_FALSE(server.listen());
        // Clean up for the next case.
        ::unlink(qPrintable(folder));
        ::rmdir(qPrintable(folder));
    }
    // With the place empty again, socketPath makes a proper private folder and yields a path.
    EXPECT_FALSE(MessageTransport::socketPath(Caption).isEmpty());
}

// --- the request header ---

TEST(MessageRequestHeader, LittleEndianFieldsOfExactlyTwelveBytes)
{
    // Read least significant byte first, 01 04 00 00 is 0x401 and FE FF FF FF taken as signed is
    // -2, so lParam keeps its sign while wParam stays unsigned.
    const QByteArray header("\x01\x04\x00\x00" "\xFF\xFF\x00\x80" "\xFE\xFF\xFF\xFF", 12);
    const std::optional<MessageRequest> request = MessageTransport::parseRequestHeader(header);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->message, 0x401u);
    EXPECT_EQ(request->wParam, 0x8000FFFFu);
    EXPECT_EQ(request->lParam, -2);
    // Parsing the header alone never attaches a block.
    EXPECT_EQ(request->block, nullptr);

    // Any length other than twelve, shorter or longer, is refused.
    for (const qsizetype size : {0, 11, 13}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(MessageTransport::parseRequestHeader(QByteArray(size, '\0')).has_value());
    }
}

// --- requests through a real socket ---

class MessageTransportServed : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        // Every request is recorded in seen before onRequest decides the answer, which is 0 when
        // no onRequest is set.
        server.setHandler([this](const MessageRequest &request) {
            Seen s{request.message, request.wParam, request.lParam, false, -1, {}};
            // The block pointer may be null, and a non-null block may still be invalid, so both
            // are checked before it is read.
            if (request.block && request.block->isValid()) {
                s.blockValid = true;
                s.blockSize = request.block->size();
                s.text = request.block->text();
            }
            seen.append(s);
            return onRequest ? onRequest(request) : 0;
        });
    }

    // Listens from SetUp onwards; being a member, it is destroyed, and its socket removed, when
    // the fixture ends.
    MessageServer server{Caption};
    QList<Seen> seen;
    std::function<qint32(const MessageRequest &)> onRequest;
};

TEST_F(MessageTransportServed, RequestAndAnswerRoundTrip)
{
    const struct
    {
        const char *name;
        quint32 message;
        quint32 wParam;
        qint32 lParam;
    } cases[] = {
        {"plain", 0x0401, 0, 0},
        {"current_document", 0x0407, 0xFFFF, -5},
        {"extremes", 0xFFFFFFFF, 0xFFFFFFFF, INT_MIN},
        {"largest_lparam", 0x8001, 0x10000, INT_MAX},
    };
    // The block is 16 bytes: 17 bytes are refused, while the 12 of "answer text" and its zero fit.
    onRequest = [](const MessageRequest &request) {
        // Larger than the block: refused, the block stays as it was.
        EXPECT_FALSE(request.block->write(QByteArray(17, 'Z')));
        EXPECT_TRUE(request.block->write(QByteArrayLiteral("answer text") + '\0'));
        return request.lParam ^ 0x55;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        const MessageReply reply = sendServed(Caption, c.message, c.wParam, c.lParam, "hello", 16);
        ASSERT_EQ(reply.status, MessageReply::Status::Answered);
        EXPECT_EQ(reply.answer, c.lParam ^ 0x55);
        // The handler's 12 bytes overwrite the front of the 16-byte block, and the last 4 bytes
        // keep the zeros that padded "hello", giving 11 letters and then 5 zeros.
        EXPECT_EQ(reply.block, QByteArrayLiteral("answer text") + QByteArray(5, '\0'));
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].message, c.message);
        EXPECT_EQ(seen[0].wParam, c.wParam);
        EXPECT_EQ(seen[0].lParam, c.lParam);
        // The block has the size passed to sendMessage, not the length of its content.
        EXPECT_EQ(seen[0].blockSize, 16);
        EXPECT_EQ(seen[0].text, "hello");
    }
}

TEST_F(MessageTransportServed, ContentIsCutToTheBlockSize)
{
    // Six bytes of content in a 3-byte block: only "abc" is kept, both on the server's side and in
    // the reply.
    const MessageReply reply = sendServed(Caption, 1, 0, 0, "abcdef", 3);
    ASSERT_EQ(reply.status, MessageReply::Status::Answered);
    EXPECT_EQ(reply.block, "abc");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].blockSize, 3);
    EXPECT_EQ(seen[0].text, "abc");
}

TEST_F(MessageTransportServed, RequestWithoutARegularFileGetsAnInvalidBlock)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    // -1 sends no descriptor, and the pipe's read end is a descriptor that is not a block; both
    // requests reach the handler with lParam intact but without a valid block.
    for (const int passFd : {-1, pipeFds[0]}) {
        SCOPED_TRACE(passFd < 0 ? "no_fd" : "pipe");
        seen.clear();
        const int fd = rawConnect(MessageTransport::socketPath(Caption));
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(rawSend(fd, header(7, 8, -9), passFd));
        ASSERT_TRUE(spinUntil([&] { return isReadable(fd); }));
        // Answer 0 is the fixture's default, because onRequest is unset in this test.
        EXPECT_EQ(rawAnswer(fd), 0);
        ::close(fd);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].lParam, -9);
        EXPECT_FALSE(seen[0].blockValid);
    }
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

// A peer that stops inside its header is dropped after a short wait; the server goes on.
TEST_F(MessageTransportServed, PartialHeaderIsDroppedAndTheNextRequestServed)
{
    const int stalled = rawConnect(MessageTransport::socketPath(Caption));
    ASSERT_GE(stalled, 0);
    // Five of twelve header bytes on a connection left open, then eleven on one closed straight
    // afterwards; neither must keep the server from the next request.
    ASSERT_TRUE(rawSend(stalled, header(1, 2, 3).left(5)));
    const int closed = rawConnect(MessageTransport::socketPath(Caption));
    ASSERT_TRUE(rawSend(closed, header(1, 2, 3).left(11)));
    ::close(closed);

    const MessageReply reply = sendServed(Caption, 42, 0, 0, "", 1);
    EXPECT_EQ(reply.status, MessageReply::Status::Answered);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].message, 42u);
    ASSERT_TRUE(spinUntil([&] { return isReadable(stalled); }));
    // The stalled peer was dropped: readable only because the server closed it, so no answer
    // arrives.
    EXPECT_EQ(rawAnswer(stalled), std::nullopt);
    ::close(stalled);
}

// Clients that stall, or pass something that is not a block, must neither hold the window's
// thread nor reach a handler with their block; a well-behaved client meanwhile is served at
// once. (Before, each stalled header held the thread for two seconds.)
TEST_F(MessageTransportServed, MisbehavingClientsDoNotHoldTheServer)
{
    constexpr qint32 NoBlock = -1;
    onRequest = [](const MessageRequest &request) {
        // Valid blocks are answered with their text length, which for the good client's "hello" in
        // a 6-byte block is 5.
        return request.block->isValid() ? qint32(request.block->text().size()) : NoBlock;
    };
    QTemporaryFile sparse;
    ASSERT_TRUE(sparse.open());
    // A 1 GB sparse regular file on disk, passed as if it were a block, must be refused without
    // being read.
    ASSERT_EQ(::ftruncate(sparse.handle(), off_t(1) << 30), 0);
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const auto closePipe = qScopeGuard([&] {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
    });
    const QString path = MessageTransport::socketPath(Caption);

    // Three rounds, so state left behind by one round shows up in the next; wParam carries the
    // round number, which ties each recorded request to its round.
    for (quint32 round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        seen.clear();
        const struct
        {
            const char *name;
            int fd;
            std::optional<qint32> answer;   // nullopt: dropped without one
        } clients[] = {
            {"silent", rawConnect(path), std::nullopt},
            {"half_header", rawConnect(path), std::nullopt},
            {"sparse_file", rawConnect(path), NoBlock},
            {"pipe", rawConnect(path), NoBlock},
        };
        for (const auto &client : clients)
            ASSERT_GE(client.fd, 0) << client.name;
        // The silent client sends nothing; half_header sends six of twelve bytes.
        ASSERT_TRUE(rawSend(clients[1].fd, header(1, round, 2).left(6)));
        ASSERT_TRUE(rawSend(clients[2].fd, header(3, round, 4), sparse.handle()));
        ASSERT_TRUE(rawSend(clients[3].fd, header(5, round, 6), pipeFds[0]));

        QElapsedTimer elapsed;
        elapsed.start();
        AsyncRequest good(Caption, 7, round, 8, "hello", 6);
        ASSERT_TRUE(spinUntil([&] { return good.isDone(); }));
        // 500 ms is far shorter than any wait for the stalled clients, so the good request cannot
        // have queued behind them.
        EXPECT_LT(elapsed.elapsed(), 500) << "a client held the server";
        EXPECT_EQ(good.reply().status, MessageReply::Status::Answered);
        EXPECT_EQ(good.reply().answer, 5);

        for (const auto &client : clients) {
            SCOPED_TRACE(client.name);
            ASSERT_TRUE(spinUntil([&] { return isReadable(client.fd); }));
            EXPECT_EQ(rawAnswer(client.fd), client.answer);
            ::close(client.fd);
        }
        // The sparse-file, pipe and good requests reach the handler; the silent and half-header
        // ones never do.
        ASSERT_EQ(seen.size(), 3);
        for (const Seen &request : std::as_const(seen)) {
            EXPECT_EQ(request.wParam, round);
            // Only the good request, message 7, carried a valid block.
            EXPECT_EQ(request.blockValid, request.message == 7) << request.message;
        }
    }
}

// A handler that opens a modal dialog spins the event loop; a second request must wait for it.
TEST_F(MessageTransportServed, SecondRequestWaitsWhileAHandlerSpinsANestedLoop)
{
    QStringList order;
    int second = -1;
    // While handling wParam 1, the handler queues a second request and spins nested loops; the
    // recorded order then shows whether that second request ran inside the first.
    onRequest = [&](const MessageRequest &request) {
        order << QStringLiteral("enter %1").arg(request.wParam);
        if (request.wParam == 1) {
            second = rawConnect(MessageTransport::socketPath(Caption));
            EXPECT_TRUE(rawSend(second, header(5, 2, 0)));
            // The second connection is queued now; a server that served requests during the
            // nested loop would take it on the loop's first pass.
            for (int i = 0; i < 5; ++i) {
                QEventLoop nested;
                QTimer::singleShot(1, &nested, &QEventLoop::quit);
                nested.exec();
            }
        }
        order << QStringLiteral("exit %1").arg(request.wParam);
        // Answers of 10 and 20 tie each reply to its request.
        return qint32(request.wParam * 10);
    };
    const MessageReply first = sendServed(Caption, 5, 1, 0, "", 1);
    EXPECT_EQ(first.answer, 10);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(spinUntil([&] { return isReadable(second); }));
    EXPECT_EQ(rawAnswer(second), 20);
    ::close(second);
    // Enter and exit alternate, so the second request started only after the first handler
    // returned.
    EXPECT_EQ(order, QStringList({"enter 1", "exit 1", "enter 2", "exit 2"}));
}

// --- finding the window ---

// The poster returns while nobody serves yet: it never waits for the answer. The request
// arrives all the same, without a block.
TEST_F(MessageTransportServed, PostedRequestArrivesWithoutItsAnswerBeingAwaited)
{
    // Shared with the detached thread, which may still write into it after the test has finished.
    struct Posted
    {
        std::mutex mutex;
        std::optional<bool> delivered;
    };
    const auto posted = std::make_shared<Posted>();
    // Detached and not served meanwhile: a poster that waited would never finish.
    std::thread([posted] {
        const bool delivered = postMessage(Caption, 0x0409, 7, -3);
        const std::lock_guard lock(posted->mutex);
        posted->delivered = delivered;
    }).detach();
    // The wait sleeps instead of spinning events, so the server cannot answer meanwhile; a poster
    // that awaited the answer would still be running when the 10-second guard expires.
    const QDeadlineTimer guard(10'000);
    const auto done = [&] {
        const std::lock_guard lock(posted->mutex);
        return posted->delivered.has_value();
    };
    while (!done() && !guard.hasExpired())
        ::usleep(1000);
    {
        const std::lock_guard lock(posted->mutex);
        ASSERT_EQ(posted->delivered, std::optional<bool>(true)) << "the poster waited";
    }
    // Only now are events spun, letting the server take the posted request.
    ASSERT_TRUE(spinUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen[0].message, 0x0409u);
    EXPECT_EQ(seen[0].wParam, 7u);
    EXPECT_EQ(seen[0].lParam, -3);
    // A posted request carries no block.
    EXPECT_FALSE(seen[0].blockValid);
    // The server goes on serving after its answer found nobody.
    EXPECT_EQ(sendServed(Caption, 1, 0, 0, "x", 2).status, MessageReply::Status::Answered);
}

TEST(MessageTransportClient, PostingToNoServerFails)
{
    // No socket exists for this caption, so posting reports failure instead of blocking.
    EXPECT_FALSE(postMessage(QStringLiteral("Nobody listens here"), 0x0409, 0, 0));
}

TEST(MessageTransportClient, WindowNotFoundLeavesNothingBehind)
{
    // Done twice, so a descriptor or socket file left behind by the first attempt would show in
    // the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fdsBefore = openFdCount();
        const MessageReply reply = sendMessage(Caption, 1, 0, 0, "text", 5);
        EXPECT_EQ(reply.status, MessageReply::Status::WindowNotFound);
        EXPECT_EQ(reply.answer, 0);
        EXPECT_EQ(openFdCount(), fdsBefore);
        EXPECT_TRUE(QDir(socketFolder()).isEmpty());
        EXPECT_FALSE(isListening(Caption));
    }
}

// A server (another program of ours, or not) that resizes the block it was given must not make
// the client read a block of its choosing: the block is sealed at its size.
TEST(MessageTransportClient, AnswerBlockKeepsItsSizeWhateverTheServerDoes)
{
    // The fake server either grows the block to 1 GB or shrinks it to nothing before writing into
    // it.
    const struct
    {
        const char *name;
        off_t newSize;
    } cases[] = {{"grown_to_a_gigabyte", off_t(1) << 30}, {"shrunk_to_nothing", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A plain socket bound at the caption's path plays the server, so it can do what
        // MessageServer never would.
        const QByteArray path = MessageTransport::socketPath(Caption).toLocal8Bit();
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 1), 0);

        // The fake server runs on its own thread so that sendMessage can block on this one.
        std::thread server([&] {
            const int connection = ::accept(listener, nullptr, nullptr);
            char bytes[12];
            char control[CMSG_SPACE(sizeof(int))] = {};
            iovec iov{bytes, sizeof bytes};
            msghdr msg{};
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            // The header is read together with the passed descriptor; the block is resized and
            // then "XY" is written at its start.
            if (::recvmsg(connection, &msg, MSG_WAITALL) == 12 && CMSG_FIRSTHDR(&msg)) {
                int block;
                std::memcpy(&block, CMSG_DATA(CMSG_FIRSTHDR(&msg)), sizeof block);
                (void)::ftruncate(block, c.newSize);
                (void)::pwrite(block, "XY", 2, 0);
                ::close(block);
            }
            char answer[4];
            qToLittleEndian<qint32>(9, answer);
            (void)::send(connection, answer, 4, MSG_NOSIGNAL);
            ::close(connection);
        });
        const MessageReply reply = sendMessage(Caption, 1, 0, 0, "content", 16);
        // Joined before the assertions, so the reply checked is the one the fake server produced.
        server.join();
        ::close(listener);
        ::unlink(path.constData());

        ASSERT_EQ(reply.status, MessageReply::Status::Answered);
        EXPECT_EQ(reply.answer, 9);
        EXPECT_EQ(reply.block.size(), 16);
        // The resize had no effect, so the block stays 16 bytes, while the write at the start went
        // through: "content" becomes "XYntent".
        EXPECT_TRUE(reply.block.startsWith("XYntent"));
    }
}

TEST(MessageTransportServer, StaleSocketIsReplacedAndALiveOneKept)
{
    // A socket file whose server died without removing it.
    const QString path = MessageTransport::socketPath(Caption);
    {
        // Binding creates the socket file; closing without unlinking leaves a file that nobody
        // listens on.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, qPrintable(path));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(isListening(Caption));

    auto first = std::make_unique<MessageServer>(Caption);
    // listen replaces the stale file instead of failing because the path already exists.
    ASSERT_TRUE(first->listen());
    first->setHandler([](const MessageRequest &) { return 1; });
    EXPECT_TRUE(isListening(Caption));

    MessageServer rival(Caption);
    // A second server may not take a caption that a live server still holds, and the live one
    // keeps answering.
    EXPECT_FALSE(rival.listen());
    EXPECT_FALSE(rival.isListening());
    EXPECT_EQ(sendServed(Caption, 1, 0, 0, "", 1).answer, 1);

    first.reset();
    // Destroying the server removes its socket file.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(isListening(Caption));
}

// A listener that never accepts fills its backlog; asking whether a window listens there (the
// editor's start-up does) or trying to take its caption must still answer at once.
TEST(MessageTransportServer, ListenerThatNeverAcceptsIsSeenWithoutWaiting)
{
    const QByteArray path = MessageTransport::socketPath(Caption).toLocal8Bit();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // A backlog of 0 plus up to 64 non-blocking connects fills the queue until a connect fails.
    ASSERT_EQ(::listen(listener, 0), 0);
    QList<int> queued;
    const auto cleanUp = qScopeGuard([&] {
        for (const int fd : std::as_const(queued))
            ::close(fd);
        ::close(listener);
        ::unlink(path.constData());
    });
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        queued << fd;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            break;
    }
    // errno comes from the last connect, the one that failed because the queue was full.
    ASSERT_EQ(errno, EAGAIN) << "the backlog did not fill";

    struct Outcome
    {
        std::mutex mutex;
        std::optional<bool> listening;
        std::optional<bool> taken;
    };
    const auto outcome = std::make_shared<Outcome>();
    // Detached, so that a probe that waits fails the test instead of hanging it.
    std::thread([outcome] {
        // Both probes run off the test thread, since a probe that blocked on the full queue would
        // otherwise hang the test.
        const bool listening = isListening(Caption);
        {
            const std::lock_guard lock(outcome->mutex);
            outcome->listening = listening;
        }
        MessageServer rival(Caption);
        const bool taken = rival.listen();
        const std::lock_guard lock(outcome->mutex);
        outcome->taken = taken;
    }).detach();
    const QDeadlineTimer guard(10'000);
    const auto done = [&] {
        const std::lock_guard lock(outcome->mutex);
        return outcome->taken.has_value();
    };
    while (!done() && !guard.hasExpired())
        ::usleep(1000);
    const std::lock_guard lock(outcome->mutex);
    // A full backlog still counts as listening, and the rival does not take over.
    EXPECT_EQ(outcome->listening, std::optional<bool>(true));
    EXPECT_EQ(outcome->taken, std::optional<bool>(false));
    // The refused rival leaves the existing socket file in place.
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(path)));
}

TEST(MessageTransportServer, DestructorLeavesASuccessorsSocketAlone)
{
    auto first = std::make_unique<MessageServer>(Caption);
    ASSERT_TRUE(first->listen());
    // Someone removed our file and a new server took the caption.
    ::unlink(qPrintable(MessageTransport::socketPath(Caption)));
    MessageServer successor(Caption);
    ASSERT_TRUE(successor.listen());
    successor.setHandler([](const MessageRequest &) { return 2; });

    // Destroying the first server must not remove the successor's file, although it sits at the
    // very path the first server bound.
    first.reset();
    EXPECT_EQ(sendServed(Caption, 1, 0, 0, "", 1).answer, 2);
}

// Another user's process must never get an answer (the socket is opened up for the test only).
TEST(MessageTransportServer, PeerOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run a client as another user";
    constexpr uid_t Nobody = 65534;

    MessageServer server(Caption);
    ASSERT_TRUE(server.listen());
    int handled = 0;
    server.setHandler([&](const MessageRequest &) { return ++handled; });
    QList<qint64> refused;
    QObject::connect(&server, &MessageServer::peerRefused, [&](qint64 uid) { refused << uid; });

    const QString path = MessageTransport::socketPath(Caption);
    const QStringList folders = {TestSupport::privateRoot(),
                                 TestSupport::privateRoot() + QStringLiteral("/runtime"),
                                 socketFolder()};
    // Opening the folders and the socket lets the other user's process connect at all, so the
    // refusal can only come from the server's own check of the peer.
    for (const QString &folder : folders)
        ::chmod(qPrintable(folder), 0755);
    ::chmod(qPrintable(path), 0777);
    const auto restore = [&] {
        for (const QString &folder : folders)
            ::chmod(qPrintable(folder), 0700);
    };
    // Makes the folders private again if an assertion ends the test early.
    const auto restoreOnFailure = qScopeGuard(restore);

    // The child's verdict, as its exit code.
    enum Exit { Refused, Answered, NotFound, NoBlock, NoPrivileges = 10, NoSetup = 11 };
    // The child drops to Nobody and runs a client, while the parent stays the server's user and
    // keeps serving.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setgroups and setgid come before setuid, because once the user is switched the child can
        // no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(NoPrivileges);
        // The client finds windows in its own runtime folder; a link there leads to ours.
        char runtime[] = "/tmp/tagora-peer-XXXXXX";
        if (!::mkdtemp(runtime))
            ::_exit(NoSetup);
        ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        // The child's own socket path lies in its temporary runtime folder; the link placed there
        // leads to the server's real socket.
        const QByteArray own = MessageTransport::socketPath(Caption).toLocal8Bit();
        if (own.isEmpty() || ::symlink(qPrintable(path), own.constData()) != 0)
            ::_exit(NoSetup);
        const MessageReply reply = sendMessage(Caption, 1, 0, 0, "x", 2);
        ::unlink(own.constData());
        ::rmdir(QByteArray(QByteArray(runtime) + "/tagora").constData());
        ::rmdir(runtime);
        // Each status becomes an exit code; NotDelivered is what a refused peer gets.
        switch (reply.status) {
        case MessageReply::Status::NotDelivered: ::_exit(Refused);
        case MessageReply::Status::Answered: ::_exit(Answered);
        case MessageReply::Status::WindowNotFound: ::_exit(NotFound);
        case MessageReply::Status::CannotCreateBlock: ::_exit(NoBlock);
        }
        ::_exit(NoSetup);
    }

    int status = 0;
    // The parent spins events while polling without blocking, so the server can accept and refuse
    // the child meanwhile.
    const bool ended = spinUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; });
    // A hung child is killed and reaped, so it neither lingers nor leaves a zombie.
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the refused client hung";
    }
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoPrivileges)
        GTEST_SKIP() << "cannot switch to uid " << Nobody;
    EXPECT_EQ(WEXITSTATUS(status), Refused);
    // peerRefused fired once with the child's uid, and the handler never ran.
    EXPECT_EQ(refused, QList<qint64>{Nobody});
    EXPECT_EQ(handled, 0);

    // The server goes on serving its own user (once the folders are private again).
    restore();
    // handled is still 0 here, so this first answered request is given 1.
    EXPECT_EQ(sendServed(Caption, 1, 0, 0, "", 1).answer, 1);
}
