#include "sourcetext.h"

#include "platform/hugepages.h"
#include "text/linebreaks.h"


#include <algorithm>
#include <cstring>

namespace Validator {

namespace {

constexpr int kBlockBits = 12; // PositionMap blocks of 4 KiB

bool isContinuation(char byte)
{
    return (quint8(byte) & 0xC0) == 0x80;
}

struct Utf8Check
{
    bool valid = true;
    bool nonAscii = false;
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), so that decoding a
// text that passed never substitutes a character. Stops at the first invalid sequence, which
// for an 8-bit page with Polish letters comes early.
Utf8Check checkUtf8(const char *data, qsizetype size)
{
    Utf8Check result;
    const auto *p = reinterpret_cast<const quint8 *>(data);
    const quint8 *const end = p + size;
    while (p < end) {
        // ASCII runs eight bytes at a time
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const quint8 lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        result.nonAscii = true;
        int length = 0;
        quint8 low = 0x80;
        quint8 high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            result.valid = false;
            return result;
        }
        if (end - p < length || p[1] < low || p[1] > high) {
            result.valid = false;
            return result;
        }
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF) {
                result.valid = false;
                return result;
            }
        }
        p += length;
    }
    return result;
}

// Memory for a text; big ones with the huge-page advice, since faulting in a fresh 50 MB buffer
// page by page costs more than reading the file into it.
struct Buffer
{
    char *data = nullptr;
    std::shared_ptr<const void> owner;
};

Buffer allocateBuffer(qsizetype capacity)
{
    capacity = std::max<qsizetype>(capacity, 1);
    char *data = new char[size_t(capacity)];
    Platform::adviseHugePages(data, capacity);
    return Buffer{data, std::shared_ptr<const void>(
                            data, [](const void *p) { delete[] static_cast<const char *>(p); })};
}

// The joined text of size bytes at buffer.data, which has room for two more.
SourceText joinedText(Buffer buffer, qsizetype size)
{
    SourceText text;
    const char *data = buffer.data;
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        size -= 3;
        text.encoding = TextEncoding::Utf8;
    }
    if (const void *zero = std::memchr(data, 0, size_t(size)))
        size = static_cast<const char *>(zero) - data;

    switch (Text::breakShape(QByteArrayView(data, size))) {
    case Text::BreakShape::CrLfButLast:
        std::memcpy(const_cast<char *>(data) + size, "\r\n", 2);
        size += 2;
        Q_FALLTHROUGH();
    case Text::BreakShape::CrLfEnded:
        text.bytes = QByteArray::fromRawData(data, size);
        text.storage = std::move(buffer.owner);
        break;
    case Text::BreakShape::Mixed: {
        // Every break becomes CR LF: at most twice the bytes, plus the last line's break.
        Buffer joined = allocateBuffer(2 * size + 2);
        const qsizetype written = Text::writeCrLfLines(QByteArrayView(data, size), joined.data);
        text.bytes = QByteArray::fromRawData(joined.data, written);
        text.storage = std::move(joined.owner);
        break;
    }
    }

    if (text.encoding != TextEncoding::Utf8) {
        const Utf8Check check = checkUtf8(text.bytes.constData(), text.bytes.size());
        if (check.valid && check.nonAscii)
            text.encoding = TextEncoding::Utf8;
    }
    return text;
}

} // namespace

SourceText sourceTextFromFileBytes(QByteArray bytes)
{
    Buffer buffer = allocateBuffer(bytes.size() + 2);
    std::memcpy(buffer.data, bytes.constData(), size_t(bytes.size()));
    return joinedText(std::move(buffer), bytes.size());
}

SourceText sourceTextFromDocument(QStringView text)
{
    return SourceText{text.toUtf8(), TextEncoding::Utf8, nullptr};
}

std::variant<SourceText, Platform::FileReadError> readSourceFile(const QString &path, qint64 limit)
{
    // Room for a last CR LF, so a text that lacks only that is joined without a copy.
    auto read = Platform::readBoundedFile(path, limit, 2);
    if (auto *error = std::get_if<Platform::FileReadError>(&read))
        return std::move(*error);
    auto bytes = std::make_shared<QByteArray>(std::move(std::get<QByteArray>(read)));
    const qsizetype size = bytes->size();
    bytes->resize(size + 2);
    return joinedText(Buffer{bytes->data(), bytes}, size);
}

std::optional<SourceText> loadSourceFile(const QString &path)
{
    auto read = readSourceFile(path);
    if (auto *text = std::get_if<SourceText>(&read))
        return std::move(*text);
    return std::nullopt;
}

PositionMap::PositionMap(const SourceText &text)
    : m_data(text.bytes.constData()), m_size(text.bytes.size()),
      m_identity(text.encoding == TextEncoding::Windows1250)
{
    if (m_identity)
        return;
    const qsizetype blocks = (m_size >> kBlockBits) + 1;
    m_blockStart.resize(size_t(blocks) + 1);
    qsizetype characters = 0;
    for (qsizetype block = 0; block < blocks; ++block) {
        m_blockStart[size_t(block)] = characters;
        const qsizetype from = block << kBlockBits;
        const qsizetype to = std::min(m_size, from + (qsizetype(1) << kBlockBits));
        for (qsizetype i = from; i < to; ++i)
            characters += !isContinuation(m_data[i]);
    }
    m_blockStart[size_t(blocks)] = characters;
}

qsizetype PositionMap::characterAt(qsizetype byteOffset) const
{
    if (m_identity)
        return byteOffset;
    if (byteOffset > m_size)
        return characterAt(m_size) + (byteOffset - m_size);
    const qsizetype block = byteOffset >> kBlockBits;
    qsizetype characters = m_blockStart[size_t(block)];
    for (qsizetype i = block << kBlockBits; i < byteOffset; ++i)
        characters += !isContinuation(m_data[i]);
    return characters;
}

LineCounter::LineCounter(const SourceText &text, const PositionMap &positions)
    : m_data(text.bytes.constData()), m_size(text.bytes.size()), m_positions(positions)
{
}

LineCounter::LineColumn LineCounter::advanceTo(qsizetype byteOffset)
{
    Q_ASSERT(byteOffset >= m_offset);
    const qsizetype target = std::min(byteOffset, m_size);
    if (target > m_offset) {
        const char *from = m_data + m_offset;
        const size_t length = size_t(target - m_offset);
        if (const void *last = ::memrchr(from, '\n', length)) {
            m_line += Text::countByte(QByteArrayView(from, qsizetype(length)), '\n');
            m_lineStart = static_cast<const char *>(last) - m_data + 1;
        }
        m_offset = target;
    }
    return LineColumn{m_line, m_positions.characterAt(byteOffset)
                                  - m_positions.characterAt(m_lineStart) + 1};
}

} // namespace Validator
