#pragma once

#include <QByteArray>

namespace Platform {

namespace MessageTransport {

// The most of a block that the server reads: a text or the bytes stop there. Kept equal to the
// automation interface's limit on texts, so both ways into a page take the same.
constexpr qint64 MaxBlockReadBytes = qint64(128) * 1024 * 1024;

// An anonymous block of blockSize bytes holding content (cut to the size), sealed against any
// change of size: the client routine's block. -1 when it cannot be made.
int createBlock(const QByteArray &content, qint64 blockSize);

// Up to size bytes of the file from offset; fewer at its end. Never reads past the end.
QByteArray readBlockFile(int fd, qint64 offset, qint64 size);

} // namespace MessageTransport

// The block a request carries, as the server sees it. Only the client routine's own kind of
// block is taken: an anonymous memory file (a memfd; F_GET_SEALS answers only for memory files,
// and one still linked in a folder such as /dev/shm is refused too). Anything else passed with
// a request (a pipe, a file on disk, a device) is closed, and the request is served as one
// without a block. Never reads or writes past the real size of the memfd, and never reads more
// than MessageTransport::MaxBlockReadBytes of it.
class MessageBlock
{
public:
    MessageBlock() = default;
    // Takes fd; an fd that is no memfd is closed and the block is invalid.
    explicit MessageBlock(int fd);
    MessageBlock(MessageBlock &&other) noexcept;
    MessageBlock &operator=(MessageBlock &&other) noexcept;
    MessageBlock(const MessageBlock &) = delete;
    MessageBlock &operator=(const MessageBlock &) = delete;
    ~MessageBlock();

    bool isValid() const { return m_fd >= 0; }
    // The real size (it may exceed what is read).
    qint64 size() const;
    // The block, cut at MaxBlockReadBytes.
    QByteArray bytes() const;
    // The zero-terminated text at the start of the block: up to the first zero byte, the
    // block's end or MaxBlockReadBytes, whichever comes first. Reads only what it returns
    // (and the zero).
    QByteArray text() const;
    // Writes at most size() bytes from the start of the block; false when it cannot.
    bool write(const QByteArray &data);

private:
    int m_fd = -1;
};

} // namespace Platform
