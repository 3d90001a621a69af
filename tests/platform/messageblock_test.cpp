#include "platform/messageblock.h"

#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Platform;

namespace {

int makeMemfd(const QByteArray &content)
{
    const int fd = ::memfd_create("test-block", MFD_CLOEXEC);
    if (fd >= 0 && ::write(fd, content.constData(), size_t(content.size())) != content.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openFdCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

// --- the block as the server sees it ---

TEST(MessageBlock, TextStopsAtTheFirstZeroOrTheEnd)
{
    const struct
    {
        const char *name;
        QByteArray content;
        QByteArray text;
    } cases[] = {
        {"zero_in_middle", QByteArray("abc\0def", 7), "abc"},
        {"no_zero", "abc", "abc"},
        {"only_zero", QByteArray(1, '\0'), ""},
        {"empty", "", ""},
        // The text is read in pieces; a zero beyond the first piece must still end it.
        {"zero_far_in", QByteArray(5000, 'x') + '\0' + "tail", QByteArray(5000, 'x')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageBlock block(makeMemfd(c.content));
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(block.size(), c.content.size());
        EXPECT_EQ(block.bytes(), c.content);
        EXPECT_EQ(block.text(), c.text);
    }
}

TEST(MessageBlock, WriteNeverGrowsTheBlock)
{
    MessageBlock block(makeMemfd("12345"));
    EXPECT_FALSE(block.write("abcdef"));
    EXPECT_EQ(block.bytes(), "12345");
    EXPECT_TRUE(block.write("abcde"));
    EXPECT_TRUE(block.write("x"));
    EXPECT_EQ(block.bytes(), "xbcde");

    MessageBlock moved(std::move(block));
    EXPECT_FALSE(block.isValid());
    EXPECT_EQ(moved.text(), "xbcde");

    MessageBlock none;
    EXPECT_FALSE(none.write(""));
    EXPECT_EQ(none.size(), 0);
    EXPECT_TRUE(none.bytes().isEmpty());
}

namespace {

using TestSupport::PrintTo;

// What a client may pass as its block; only the client routine's own kind (a memfd) is one.
QByteArray memoryFilePath()
{
    return "/dev/shm/tagora-block-test-" + QByteArray::number(::getpid());
}

int sparseFileOnDisk()
{
    QTemporaryFile file;
    if (!file.open())
        return -1;
    const int fd = ::dup(file.handle());
    return ::ftruncate(fd, off_t(1) << 30) == 0 ? fd : -1;
}

struct BlockKindCase
{
    const char *name;
    int (*open)();
    bool isBlock;
};

const BlockKindCase kBlockKindCases[] = {
    {"memfd", [] { return makeMemfd("text"); }, true},
    {"sealed_memfd",
     [] {
         const int fd = ::memfd_create("sealed", MFD_CLOEXEC | MFD_ALLOW_SEALING);
         if (::write(fd, "text", 4) != 4 || ::fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK))
             return -1;
         return fd;
     },
     true},
    {"sparse_file_on_disk", sparseFileOnDisk, false},
    {"unlinked_file_on_disk",
     [] {
         const int fd = ::open(qPrintable(QDir::tempPath()), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
         return fd >= 0 && ::write(fd, "text", 4) == 4 ? fd : -1;
     },
     false},
    // Memory too, but with a name: anyone may open it and make it grow.
    {"memory_file_with_a_name",
     [] {
         const int fd = ::open(memoryFilePath().constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
         return fd >= 0 && ::write(fd, "text", 4) == 4 ? fd : -1;
     },
     false},
    {"pipe",
     [] {
         int fds[2];
         if (::pipe2(fds, O_CLOEXEC) != 0)
             return -1;
         ::close(fds[1]);
         return fds[0];
     },
     false},
    {"socket", [] { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }, false},
    {"device", [] { return ::open("/dev/zero", O_RDWR | O_CLOEXEC); }, false},
    {"folder", [] { return ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }, false},
};

class MessageBlockKind : public testing::TestWithParam<BlockKindCase>
{
protected:
    void TearDown() override { ::unlink(memoryFilePath().constData()); }
};

} // namespace

TEST_P(MessageBlockKind, OnlyAMemfdIsABlock)
{
    const BlockKindCase &c = GetParam();
    const int fdsBefore = openFdCount();
    const int fd = c.open();
    ASSERT_GE(fd, 0) << std::strerror(errno);
    {
        MessageBlock block(fd);
        EXPECT_EQ(block.isValid(), c.isBlock);
        if (c.isBlock) {
            EXPECT_EQ(block.text(), "text");
        } else {
            EXPECT_EQ(block.size(), 0);
            EXPECT_TRUE(block.text().isEmpty());
            EXPECT_TRUE(block.bytes().isEmpty());
            EXPECT_FALSE(block.write("x"));
            // A refused descriptor is closed at once, not kept until the request ends.
            EXPECT_EQ(openFdCount(), fdsBefore);
        }
    }
    EXPECT_EQ(openFdCount(), fdsBefore);
}

INSTANTIATE_TEST_SUITE_P(All, MessageBlockKind, testing::ValuesIn(kBlockKindCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A client's block may be huge and sparse; the server reads no more than the cap of it.
TEST(MessageBlock, ReadsStopAtTheCap)
{
    constexpr qint64 Cap = MessageTransport::MaxBlockReadBytes;
    constexpr qint64 Size = qint64(1) << 30;
    static_assert(Size > Cap);
    const int fd = ::memfd_create("huge", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, Size), 0);
    // No zero byte within the cap and a little beyond it, so only the cap ends the text.
    const QByteArray piece(1 << 20, 'a');
    for (qint64 written = 0; written <= Cap; written += piece.size())
        ASSERT_EQ(::pwrite(fd, piece.constData(), size_t(piece.size()), off_t(written)),
                  piece.size());

    MessageBlock block(fd);
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.size(), Size);
    {
        const QByteArray text = block.text();
        EXPECT_EQ(text.size(), Cap);
        EXPECT_EQ(text.count('a'), Cap);
    }
    {
        const QByteArray bytes = block.bytes();
        EXPECT_EQ(bytes.size(), Cap);
        EXPECT_EQ(bytes.count('a'), Cap);
    }
    // Writing is bounded by the real size, not by the cap.
    EXPECT_TRUE(block.write(QByteArray("end", 4)));
    EXPECT_EQ(block.text(), "end");
}

