#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Reads the width and height of JPEG, GIF and PNG pictures from their headers, for the sizes
// written into IMG tags. The files are someone else's: every reader reads only the bytes it
// needs through a ByteSource, its loops are bounded by the source's size, and a cut, damaged or
// unexpected file gives an unknown size (0 × 0), never a crash or a hang. No Qt, so the fuzz
// target needs nothing else.
namespace Insertion {

// Width and height in pixels; 0 means unknown.
struct PictureSize
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool isKnown() const { return width != 0 && height != 0; }
    friend bool operator==(const PictureSize &, const PictureSize &) = default;
};

// Bytes read forward from the start, with skips. Positions never pass the size.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Reads one byte; false at the end.
    virtual bool readByte(std::uint8_t &byte) = 0;
    // Reads count bytes; false (the position then undefined) when fewer are left.
    virtual bool read(std::uint8_t *bytes, std::size_t count) = 0;
    // Passes count bytes; false when fewer are left.
    virtual bool skip(std::uint64_t count) = 0;
};

// A byte source over memory that it does not own.
class MemorySource final : public ByteSource
{
public:
    MemorySource(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool readByte(std::uint8_t &byte) override;
    bool read(std::uint8_t *bytes, std::size_t count) override;
    bool skip(std::uint64_t count) override;
    std::size_t position() const { return m_position; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// A byte source over a regular file (a folder, FIFO or device is refused without waiting on
// it), read through a small buffer. The size is the one found on opening.
class FileSource final : public ByteSource
{
public:
    explicit FileSource(const std::string &path);
    ~FileSource() override;
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    bool readByte(std::uint8_t &byte) override;
    bool read(std::uint8_t *bytes, std::size_t count) override;
    bool skip(std::uint64_t count) override;

private:
    std::FILE *m_file = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
};

enum class PictureKind : std::uint8_t { Jpeg, Gif, Png, Other };

// The kind a file's name tells by its extension, compared without letter case: ".jpg" and
// ".jpeg" are JPEG, ".gif" GIF, ".png" PNG, anything else (".bmp" too) Other.
PictureKind pictureKindOfName(std::string_view fileName);

// JPEG: the first baseline or extended frame header (SOF0, SOF1) gives the size; a picture
// whose frame header is of another kind (progressive) has no known size.
PictureSize readJpegSize(ByteSource &source);
// GIF: the first image descriptor, found by walking the blocks after the global colour table.
PictureSize readGifSize(ByteSource &source);
// PNG: the 32-bit width and height of the IHDR chunk that follows the signature.
PictureSize readPngSize(ByteSource &source);
PictureSize readPictureSize(PictureKind kind, ByteSource &source);

// The size of the picture file at path (local 8-bit encoding), chosen by its extension;
// unknown for other kinds and for files that cannot be read.
PictureSize pictureFileSize(const std::string &path);

} // namespace Insertion
