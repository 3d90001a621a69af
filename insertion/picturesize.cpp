/*
 * Reads the pixel size of a JPEG, GIF or PNG picture from the start of its file without decoding
 * the image. The readers pull bytes through ByteSource, which MemorySource implements over memory
 * and FileSource over a regular file; each refuses a read or skip that would pass its end. Every
 * failure gives a default PictureSize. pictureFileSize picks the reader by the file name's
 * extension, not by the contents, and opens the file only when the extension is known.
 */
#include "picturesize.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Insertion {

namespace {

bool readBigEndian16(ByteSource &source, std::uint32_t &value)
{
    std::uint8_t bytes[2];
    if (!source.read(bytes, 2))
        return false;
    value = (std::uint32_t(bytes[0]) << 8) | bytes[1];
    return true;
}

std::uint32_t bigEndian32(const std::uint8_t *bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
           | (std::uint32_t(bytes[2]) << 8) | bytes[3];
}

std::uint32_t littleEndian16(const std::uint8_t *bytes)
{
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8);
}

char lowerAscii(char c)
{
    // Only ASCII letters are folded, so the bytes of a non-ASCII name are compared unchanged.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool endsWithLower(std::string_view name, std::string_view suffix)
{
    if (name.size() < suffix.size())
        return false;
    // Only the name's characters are lowered, so suffix must be lower case; "PHOTO.JPG" matches
    // ".jpg".
    return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(),
                      [](char s, char n) { return s == lowerAscii(n); });
}

} // namespace

bool MemorySource::readByte(std::uint8_t &byte)
{
    if (m_position >= m_size)
        return false;
    byte = m_data[m_position++];
    return true;
}

bool MemorySource::read(std::uint8_t *bytes, std::size_t count)
{
    // m_position never passes m_size, so m_size - m_position cannot wrap; comparing count with it
    // avoids the overflow m_position + count could have.
    if (count > m_size - m_position)
        return false;
    std::memcpy(bytes, m_data + m_position, count);
    m_position += count;
    return true;
}

bool MemorySource::skip(std::uint64_t count)
{
    if (count > m_size - m_position)
        return false;
    m_position += std::size_t(count);
    return true;
}

FileSource::FileSource(const std::string &path)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just after.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return;
    struct stat status = {};
    // Only regular files are accepted; directories, devices and FIFOs leave m_file null.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return;
    }
    // Once fdopen succeeds the stream owns the descriptor and the destructor's fclose closes it;
    // on failure the descriptor is closed here.
    m_file = ::fdopen(descriptor, "rb");
    if (!m_file) {
        ::close(descriptor);
        return;
    }
    // The size is taken at open, and every later read and skip is bounded by it.
    m_size = std::uint64_t(status.st_size);
}

FileSource::~FileSource()
{
    if (m_file)
        std::fclose(m_file);
}

bool FileSource::readByte(std::uint8_t &byte)
{
    return read(&byte, 1);
}

bool FileSource::read(std::uint8_t *bytes, std::size_t count)
{
    // Checking against m_size refuses a read past the end before fread is tried.
    if (!m_file || count > m_size - m_position)
        return false;
    if (std::fread(bytes, 1, count, m_file) != count)
        return false;
    m_position += count;
    return true;
}

bool FileSource::skip(std::uint64_t count)
{
    // A skip is checked against the size: fseek past the end would succeed.
    if (!m_file || count > m_size - m_position)
        return false;
    if (std::fseek(m_file, long(m_position + count), SEEK_SET) != 0)
        return false;
    m_position += count;
    return true;
}

PictureKind pictureKindOfName(std::string_view fileName)
{
    // The comparison ignores case; any other or missing extension gives Other, and no reader is
    // used.
    if (endsWithLower(fileName, ".jpg") || endsWithLower(fileName, ".jpeg"))
        return PictureKind::Jpeg;
    if (endsWithLower(fileName, ".gif"))
        return PictureKind::Gif;
    if (endsWithLower(fileName, ".png"))
        return PictureKind::Png;
    return PictureKind::Other;
}

PictureSize readJpegSize(ByteSource &source)
{
    std::uint8_t start[2];
    // A JPEG starts with the SOI marker FF D8; anything else is read no further.
    if (!source.read(start, 2) || start[0] != 0xFF || start[1] != 0xD8)
        return {};
    // Every turn consumes at least one byte, so the loop ends with the source.
    std::uint8_t byte = 0;
    // Each segment starts with FF; any other byte here ends the scan without a size.
    while (source.readByte(byte) && byte == 0xFF) {
        std::uint8_t marker = 0;
        do {
            if (!source.readByte(marker))
                return {};
        } while (marker == 0xFF); // fill bytes
        if (marker == 0xC0 || marker == 0xC1) {
            std::uint32_t height = 0;
            std::uint32_t width = 0;
            // The frame header holds the segment length (2 bytes) and the sample precision (1)
            // before height and width, both big-endian, height first.
            if (!source.skip(3) || !readBigEndian16(source, height)
                || !readBigEndian16(source, width))
                return {};
            return {width, height};
        }
        // TEM (01) and the restart markers D0 to D7 stand alone, with no length after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        std::uint32_t length = 0;
        // The length counts its own two bytes: below 2 it would step back or stand still.
        if (!readBigEndian16(source, length) || length < 2 || !source.skip(length - 2))
            return {};
    }
    return {};
}

PictureSize readGifSize(ByteSource &source)
{
    std::uint8_t header[13];
    // The 13 bytes are the six-byte signature and version plus the logical screen descriptor; only
    // "GIF" is checked, so any version passes.
    if (!source.read(header, sizeof header) || std::memcmp(header, "GIF", 3) != 0)
        return {};
    // Bit 7 of the packed byte flags a global colour table of 3 × 2^(n+1) bytes, n being the low
    // three bits; n = 7 gives 768 bytes.
    if (header[10] & 0x80) {
        if (!source.skip(3u * (2u << (header[10] & 0x07))))
            return {};
    }
    // Blocks up to the first image: extensions (0x21, a label, then sub-blocks up to an empty
    // one) are passed whole, so a 0x2C inside one (a delay of 44) is not taken for an image.
    std::uint8_t introducer = 0;
    while (source.readByte(introducer)) {
        if (introducer == 0x2C) {
            std::uint8_t descriptor[9];
            if (!source.read(descriptor, sizeof descriptor))
                return {};
            // The image descriptor holds left and top, then width and height, each little-endian
            // 16 bits, so width is at offset 4 and height at 6.
            return {littleEndian16(descriptor + 4), littleEndian16(descriptor + 6)};
        }
        if (introducer != 0x21)
            return {}; // the trailer 0x3B, or a byte no block starts with
        std::uint8_t label = 0;
        std::uint8_t length = 0;
        if (!source.readByte(label) || !source.readByte(length))
            return {};
        // Each sub-block begins with its size byte; skipping that many bytes and reading the next
        // size walks the chain up to the zero terminator.
        while (length != 0) {
            if (!source.skip(length) || !source.readByte(length))
                return {};
        }
    }
    return {};
}

PictureSize readPngSize(ByteSource &source)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::uint8_t header[24];
    // Eight signature bytes come first, then the first chunk's length and type, which must be
    // IHDR; width and height are its first two big-endian 32-bit fields.
    if (!source.read(header, sizeof header) || std::memcmp(header, kSignature, 8) != 0
        || std::memcmp(header + 12, "IHDR", 4) != 0)
        return {};
    return {bigEndian32(header + 16), bigEndian32(header + 20)};
}

PictureSize readPictureSize(PictureKind kind, ByteSource &source)
{
    switch (kind) {
    case PictureKind::Jpeg:
        return readJpegSize(source);
    case PictureKind::Gif:
        return readGifSize(source);
    case PictureKind::Png:
        return readPngSize(source);
    case PictureKind::Other:
        break;
    }
    return {};
}

PictureSize pictureFileSize(const std::string &path)
{
    // The kind is decided from the name alone, so an unknown extension costs no file access.
    const PictureKind kind = pictureKindOfName(path);
    if (kind == PictureKind::Other)
        return {};
    FileSource source(path);
    if (!source.isOpen())
        return {};
    return readPictureSize(kind, source);
}

} // namespace Insertion
