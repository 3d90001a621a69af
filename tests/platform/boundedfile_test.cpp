// The bounded reader of outside files: what it refuses (without waiting on a FIFO), where the
// limit cuts, files that do not tell their size, the spare room and a failed allocation.
#include "platform/boundedfile.h"
#include "tests/support/sanitizers.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

using TestSupport::PrintTo;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

// The reader's answer, or a failure when it has not come within seconds: a reader that opens a
// FIFO waits for a writer forever. The FIFO is then opened for writing (and closed at once) so
// the waiting reader ends and the test can report instead of hanging.
std::variant<QByteArray, FileReadError> readWithDeadline(const QString &path, qint64 limit,
                                                         bool *finished)
{
    auto answer = std::async(std::launch::async, [&] { return readBoundedFile(path, limit); });
    *finished = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!*finished) {
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return answer.get();
}

// ---- what is refused ------------------------------------------------------------------------

struct RefusedCase
{
    const char *name;
    // Makes the entry at path (in a fresh folder); an empty answer when it could.
    std::function<QString(const QString &path)> make;
    FileReadErrorCode code;
    int errorNumber;
};

QString makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0
               ? QString()
               : QStringLiteral("mkfifo: ") + qt_error_string(errno);
}

QString makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return QStringLiteral("no socket");
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                       && ::listen(fd, 1) == 0;
    ::close(fd); // the socket file stays in the folder
    return bound ? QString() : QStringLiteral("bind: ") + qt_error_string(errno);
}

QString makeLink(const QString &target, const QString &path)
{
    return QFile::link(target, path) ? QString() : QStringLiteral("cannot link");
}

const RefusedCase kRefusedCases[] = {
    {"missing", [](const QString &) { return QString(); }, FileReadErrorCode::CannotOpen, ENOENT},
    {"dangling_link",
     [](const QString &path) { return makeLink(path + QStringLiteral(".gone"), path); },
     FileReadErrorCode::CannotOpen, ENOENT},
    {"folder",
     [](const QString &path) { return QDir().mkdir(path) ? QString() : QStringLiteral("mkdir"); },
     FileReadErrorCode::NotRegular, 0},
    {"fifo", makeFifo, FileReadErrorCode::NotRegular, 0},
    {"link_to_fifo",
     [](const QString &path) {
         const QString fifo = path + QStringLiteral(".fifo");
         const QString failed = makeFifo(fifo);
         return failed.isEmpty() ? makeLink(fifo, path) : failed;
     },
     FileReadErrorCode::NotRegular, 0},
    {"socket", makeSocket, FileReadErrorCode::NotRegular, 0},
    {"character_device",
     [](const QString &path) { return makeLink(QStringLiteral("/dev/null"), path); },
     FileReadErrorCode::NotRegular, 0},
};

class BoundedFileRefuses : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(BoundedFileRefuses, WithItsCodeAndWithoutWaiting)
{
    const RefusedCase &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.htm"));
    const QString failed = row.make(path);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    bool finished = false;
    const auto read = readWithDeadline(path, kPageSizeLimit, &finished);
    EXPECT_TRUE(finished) << "the reader waited on the entry";
    ASSERT_TRUE(std::holds_alternative<FileReadError>(read));
    const FileReadError &error = std::get<FileReadError>(read);
    EXPECT_EQ(error.code, row.code);
    EXPECT_EQ(error.errorNumber, row.errorNumber);
    EXPECT_FALSE(error.errorText.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, BoundedFileRefuses, testing::ValuesIn(kRefusedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the limit ------------------------------------------------------------------------------

struct LimitCase
{
    const char *name;
    qsizetype fileSize;
    qint64 limit;
    bool read; // else TooLarge with the file's size
};

constexpr LimitCase kLimitCases[] = {
    {"empty_file_limit_zero", 0, 0, true},
    {"one_byte_limit_zero", 1, 0, false},
    {"at_the_limit", 16, 16, true},
    {"one_over_the_limit", 17, 16, false},
    {"far_below", 3, 4096, true},
    {"bigger_than_a_first_piece", 200'000, 200'000, true}, // the known size is read in one go
};

class BoundedFileLimit : public testing::TestWithParam<LimitCase>
{
};

TEST_P(BoundedFileLimit, ReadsUpToItAndRefusesBeyond)
{
    const LimitCase &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QByteArray content(row.fileSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char('a' + i % 23);
    ASSERT_TRUE(writeFile(path, content));

    const auto read = readBoundedFile(path, row.limit);
    if (row.read) {
        ASSERT_TRUE(std::holds_alternative<QByteArray>(read));
        EXPECT_EQ(std::get<QByteArray>(read), content);
    } else {
        ASSERT_TRUE(std::holds_alternative<FileReadError>(read));
        EXPECT_EQ(std::get<FileReadError>(read).code, FileReadErrorCode::TooLarge);
        EXPECT_EQ(std::get<FileReadError>(read).size, row.fileSize);
    }
}

INSTANTIATE_TEST_SUITE_P(All, BoundedFileLimit, testing::ValuesIn(kLimitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BoundedFile, TheLimitIsOneGibibyte)
{
    EXPECT_EQ(kPageSizeLimit, qint64(1024) * 1024 * 1024);
}

// procfs files report size 0 and have content: read in pieces, and held to the limit too.
TEST(BoundedFile, FileThatReportsSizeZeroIsReadInPiecesUpToTheLimit)
{
    const QString status = QStringLiteral("/proc/self/status");
    ASSERT_EQ(QFileInfo(status).size(), 0) << "procfs is expected to report size 0";

    const auto whole = readBoundedFile(status);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(whole));
    EXPECT_TRUE(std::get<QByteArray>(whole).startsWith("Name:"));
    EXPECT_TRUE(std::get<QByteArray>(whole).contains("\nVmSize:"));

    const auto cut = readBoundedFile(status, 16);
    ASSERT_TRUE(std::holds_alternative<FileReadError>(cut));
    EXPECT_EQ(std::get<FileReadError>(cut).code, FileReadErrorCode::TooLarge);
    EXPECT_GT(std::get<FileReadError>(cut).size, 16);
}

// Callers that append a few bytes (the validator's last CR LF) do it without a copy.
TEST(BoundedFile, SpareRoomAfterTheBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.html"));
    ASSERT_TRUE(writeFile(path, "<p>x"));
    for (const QString &file : {path, QStringLiteral("/proc/self/status")}) {
        auto read = readBoundedFile(file, kPageSizeLimit, 2);
        ASSERT_TRUE(std::holds_alternative<QByteArray>(read)) << file.toStdString();
        QByteArray &bytes = std::get<QByteArray>(read);
        const QByteArray before(bytes.constData(), bytes.size()); // not shared: no detach
        ASSERT_GE(bytes.capacity(), bytes.size() + 2) << file.toStdString();
        const char *data = bytes.constData();
        bytes.resize(bytes.size() + 2);
        EXPECT_EQ(bytes.constData(), data) << file.toStdString();
        EXPECT_TRUE(bytes.startsWith(before)) << file.toStdString();
    }
}

// The size of the address space in bytes, from /proc/self/status; -1 when unknown.
qint64 addressSpaceSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return -1;
}

// A file below the limit for which no memory can be had: an error value, not an exception.
// In a child process whose address space is capped just above what it uses.
TEST(BoundedFile, AllocationFailureIsAnError)
{
    if (TestSupport::kUnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's allocator ends the process instead of throwing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.html"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(512) << 20)); // sparse: costs no disk
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const qint64 used = addressSpaceSize();
        if (used < 0)
            ::_exit(10);
        const rlimit cap{rlim_t(used + (qint64(64) << 20)), rlim_t(used + (qint64(64) << 20))};
        if (::setrlimit(RLIMIT_AS, &cap) != 0)
            ::_exit(11);
        int outcome = 12;
        try {
            const auto read = readBoundedFile(path);
            const auto *error = std::get_if<FileReadError>(&read);
            outcome = !error ? 13 : error->code == FileReadErrorCode::OutOfMemory ? 0 : 14;
        } catch (...) {
            outcome = 15;
        }
        ::_exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10/11: set-up failed, 13: read, 14: another error, 15: an exception";
}

} // namespace
