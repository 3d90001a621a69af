#include "editor/documentfile.h"

#include "editor/charsets.h"
#include "platform/hugepages.h"

#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>
#include <QtEndian>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace Editor::DocumentFile {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// The decoded text of a page must stay well inside the page's 32-bit positions.
constexpr qsizetype kMaxNormalizedBytes = qsizetype(512) * 1024 * 1024;

QByteArray bigBuffer(qsizetype size)
{
    QByteArray buffer(size, Qt::Uninitialized);
    Platform::adviseHugePages(buffer.data(), size);
    return buffer;
}

Charsets::Charset eightBit(Charset charset)
{
    return charset == Charset::Iso8859_2 ? Charsets::Charset::Iso8859_2
                                         : Charsets::Charset::Windows1250;
}

// The UTF-8 form of every byte of an 8-bit charset.
struct Utf8Table
{
    std::array<quint8, 256> length{};
    std::array<std::array<char, 3>, 256> bytes{};

    explicit Utf8Table(Charsets::Charset charset)
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8
                = QString(QChar(Charsets::toUnicode(charset, quint8(b)))).toUtf8();
            length[b] = quint8(utf8.size());
            std::memcpy(bytes[b].data(), utf8.constData(), size_t(utf8.size()));
        }
    }
};

const Utf8Table &utf8Table(Charsets::Charset charset)
{
    static const Utf8Table windows(Charsets::Charset::Windows1250);
    static const Utf8Table iso(Charsets::Charset::Iso8859_2);
    return charset == Charsets::Charset::Iso8859_2 ? iso : windows;
}

QByteArray decode8BitToUtf8(QByteArrayView bytes, Charsets::Charset charset)
{
    const Utf8Table &table = utf8Table(charset);
    const auto *in = reinterpret_cast<const quint8 *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype total = 0;
    for (qsizetype i = 0; i < size; ++i)
        total += table.length[in[i]];
    QByteArray out = bigBuffer(total);
    char *o = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const quint8 b = in[i];
        if (b < 0x80) {
            *o++ = char(b);
        } else {
            const auto &sequence = table.bytes[b];
            const int length = table.length[b];
            for (int k = 0; k < length; ++k)
                *o++ = sequence[k];
        }
    }
    return out;
}

// Collects output in a buffer of its own and hands it on in pieces of 1 MB, so a big document
// is encoded into a file without a buffer of its whole size.
class ChunkedOutput
{
public:
    using Flush = std::function<bool(const char *data, qsizetype size)>;
    explicit ChunkedOutput(Flush flush)
        : m_flush(std::move(flush)), m_buffer(std::make_unique_for_overwrite<char[]>(kSize))
    {
    }

    void put(char c)
    {
        if (m_used == kSize)
            flush();
        m_buffer[m_used++] = c;
    }
    void put(const char *data, qsizetype size)
    {
        while (size > 0) {
            if (m_used == kSize)
                flush();
            const qsizetype take = qMin(size, kSize - m_used);
            std::memcpy(m_buffer.get() + m_used, data, size_t(take));
            m_used += take;
            data += take;
            size -= take;
        }
    }
    // False when some piece could not be handed on.
    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    static constexpr qsizetype kSize = 1024 * 1024;
    void flush()
    {
        if (m_used > 0 && m_ok)
            m_ok = m_flush(m_buffer.get(), m_used);
        m_used = 0;
    }

    Flush m_flush;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_used = 0;
    bool m_ok = true;
};

bool isContinuation(quint8 b)
{
    return (b & 0xC0) == 0x80;
}

// The code point of the UTF-8 sequence at in[i]; length receives its bytes. An invalid
// sequence is U+FFFD of one byte.
char32_t nextCodePoint(const quint8 *in, qsizetype size, qsizetype i, int *length)
{
    const quint8 b = in[i];
    const qsizetype left = size - i;
    *length = 1;
    if (b >= 0xC2 && b <= 0xDF && left >= 2 && isContinuation(in[i + 1])) {
        *length = 2;
        return char32_t(b & 0x1F) << 6 | (in[i + 1] & 0x3F);
    }
    if ((b & 0xF0) == 0xE0 && left >= 3 && isContinuation(in[i + 1]) && isContinuation(in[i + 2])) {
        const char32_t c
            = char32_t(b & 0x0F) << 12 | char32_t(in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F);
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
            *length = 3;
            return c;
        }
    }
    if (b >= 0xF0 && b <= 0xF4 && left >= 4 && isContinuation(in[i + 1])
        && isContinuation(in[i + 2]) && isContinuation(in[i + 3])) {
        const char32_t c = char32_t(b & 0x07) << 18 | char32_t(in[i + 1] & 0x3F) << 12
                           | char32_t(in[i + 2] & 0x3F) << 6 | (in[i + 3] & 0x3F);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            *length = 4;
            return c;
        }
    }
    return 0xFFFD;
}

// The byte of every code point below U+0800 (the one- and two-byte UTF-8 sequences, among them
// every Polish letter) in an 8-bit charset, -1 when it has none: the encoder's table lookup
// without a call per character.
struct TwoByteTable
{
    std::array<qint16, 0x800> byte{};
    explicit TwoByteTable(Charsets::Charset charset)
    {
        for (char32_t c = 0; c < 0x800; ++c)
            byte[c] = qint16(Charsets::fromUnicode(charset, c));
    }
};

const TwoByteTable &twoByteTable(Charsets::Charset charset)
{
    static const TwoByteTable windows(Charsets::Charset::Windows1250);
    static const TwoByteTable iso(Charsets::Charset::Iso8859_2);
    return charset == Charsets::Charset::Iso8859_2 ? iso : windows;
}

// The bytes of word (little-endian) that cannot go out unchanged: CR, LF and, with highBits,
// those above 0x7F, as a mask whose lowest set bit lies in the first such byte; 0 for none.
quint64 specialBytes(quint64 word, bool highBits)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHighs = 0x8080808080808080ULL;
    const auto zeroBytes = [](quint64 v) { return (v - kOnes) & ~v & kHighs; };
    quint64 mask = zeroBytes(word ^ (kOnes * '\r')) | zeroBytes(word ^ (kOnes * '\n'));
    if (highBits)
        mask |= word & kHighs;
    return mask;
}

// Writes a page's UTF-8 text as a document file: every line break CR LF, a last line without
// one gets it, characters in the charset as its bytes and the others as "&#N;" (UTF-8: the
// text itself, after the mark when it has one). Runs of bytes that go out unchanged (ASCII,
// CR LF pairs, and for UTF-8 everything but lone breaks) are copied whole. Answers the number
// of references written.
qsizetype encodeUtf8Text(QByteArrayView utf8, Encoding encoding, ChunkedOutput &out)
{
    const auto *in = reinterpret_cast<const quint8 *>(utf8.data());
    const qsizetype size = utf8.size();
    const bool toUtf8 = encoding.charset == Charset::Utf8;
    const Charsets::Charset charset = eightBit(encoding.charset);
    const TwoByteTable &twoBytes = twoByteTable(charset);
    if (toUtf8 && encoding.byteOrderMark)
        out.put(kByteOrderMark, 3);
    qsizetype missing = 0;
    qsizetype span = 0; // start of the bytes not yet put that go out unchanged
    qsizetype i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, in + i, sizeof word);
            const quint64 special = specialBytes(qFromLittleEndian(word), !toUtf8);
            if (special == 0) {
                i += 8;
                continue;
            }
            // Straight to the first byte that needs a look.
            i += qCountTrailingZeroBits(special) / 8;
        }
        const quint8 b = in[i];
        if (b == '\r' && i + 1 < size && in[i + 1] == '\n') {
            i += 2;
        } else if (b == '\r' || b == '\n') {
            out.put(utf8.data() + span, i - span);
            out.put("\r\n", 2);
            span = ++i;
        } else if (b < 0x80 || toUtf8) {
            ++i;
        } else {
            out.put(utf8.data() + span, i - span);
            int length = 1;
            const char32_t c = nextCodePoint(in, size, i, &length);
            const int byte = c < 0x800 ? twoBytes.byte[c] : Charsets::fromUnicode(charset, c);
            if (byte >= 0) {
                out.put(char(byte));
            } else {
                ++missing;
                out.put("&#", 2);
                const QByteArray number = QByteArray::number(quint32(c));
                out.put(number.constData(), number.size());
                out.put(';');
            }
            i += length;
            span = i;
        }
    }
    out.put(utf8.data() + span, size - span);
    if (size > 0 && in[size - 1] != '\r' && in[size - 1] != '\n')
        out.put("\r\n", 2);
    return missing;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool startsWithCaseless(QByteArrayView text, QByteArrayView lowerNeedle)
{
    if (text.size() < lowerNeedle.size())
        return false;
    for (qsizetype i = 0; i < lowerNeedle.size(); ++i) {
        if (asciiLower(text[i]) != lowerNeedle[i])
            return false;
    }
    return true;
}

// First occurrence of an ASCII needle (given in lower case) in text, letter case ignored; -1
// when there is none. A needle that starts with a character without case is found with memchr.
qsizetype indexOfCaseless(QByteArrayView text, QByteArrayView lowerNeedle, qsizetype from = 0)
{
    const char first = lowerNeedle.front();
    const bool caseless = first < 'a' || first > 'z';
    const char *const begin = text.data();
    const qsizetype last = text.size() - lowerNeedle.size();
    for (qsizetype i = from; i <= last; ++i) {
        if (caseless) {
            const void *hit = std::memchr(begin + i, first, size_t(last - i + 1));
            if (!hit)
                return -1;
            i = static_cast<const char *>(hit) - begin;
        } else if (asciiLower(begin[i]) != first) {
            continue;
        }
        if (startsWithCaseless(text.sliced(i), lowerNeedle))
            return i;
    }
    return -1;
}

qsizetype countByte(QByteArrayView bytes, char byte)
{
    qsizetype count = 0;
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    // An empty view may have no data at all, and memchr must never see a null pointer.
    while (p < end && (p = static_cast<const char *>(std::memchr(p, byte, size_t(end - p))))) {
        ++count;
        ++p;
    }
    return count;
}

// True when some line break is not a CR LF pair.
bool hasLoneBreak(QByteArrayView bytes)
{
    const char *const data = bytes.data();
    const char *const end = data + bytes.size();
    qsizetype pairs = 0;
    for (const char *p = data;
         p < end && (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))); ++p) {
        if (p == data || p[-1] != '\r')
            return true;
        ++pairs;
    }
    return countByte(bytes, '\r') != pairs;
}

// The bytes with every line break (CR LF, CR or LF) made CR LF and, when tabSpaces > 0, every
// tab made that many spaces. In all three charsets these are single bytes that no other
// character's bytes contain, so the work is done before decoding (and after encoding), once.
// Bytes that need no change come back as they are, without a copy.
QByteArray normalizedBytes(QByteArray bytes, int tabSpaces)
{
    const bool tabs = tabSpaces > 0 && std::memchr(bytes.constData(), '\t', size_t(bytes.size()));
    if (!tabs && !hasLoneBreak(bytes))
        return bytes;
    const qsizetype size = bytes.size();
    QByteArray out;
    out.reserve(size + size / 16 + 16);
    Platform::adviseHugePages(out.data(), out.capacity());
    const char *const in = bytes.constData();
    qsizetype done = 0; // bytes before it are in out
    for (qsizetype i = 0; i < size; ++i) {
        const char c = in[i];
        if (c != '\r' && c != '\n' && (c != '\t' || tabSpaces <= 0))
            continue;
        out.append(in + done, i - done);
        if (c == '\t') {
            out.append(tabSpaces, ' ');
        } else {
            out.append("\r\n", 2);
            if (c == '\r' && i + 1 < size && in[i + 1] == '\n')
                ++i;
        }
        done = i + 1;
    }
    out.append(in + done, size - done);
    return out;
}

// Spaces per tab; 0 keeps tabs.
int tabSpacesFor(const ReadOptions &options)
{
    if (!options.expandTabs)
        return 0;
    return options.tabWidth <= 1 ? 1 : options.tabWidth;
}

} // namespace

std::optional<Charset> declaredCharset(QByteArrayView bytes)
{
    const qsizetype headEnd = indexOfCaseless(bytes, "</head>");
    const QByteArrayView head = headEnd < 0 ? bytes : bytes.first(headEnd);
    bool iso = false;
    bool windows = false;
    bool utf8 = false;
    constexpr QByteArrayView kCharset = "charset=";
    for (qsizetype at = indexOfCaseless(head, kCharset); at >= 0;
         at = indexOfCaseless(head, kCharset, at + 1)) {
        const QByteArrayView value = head.sliced(at + kCharset.size());
        if (startsWithCaseless(value, "iso-8859-2"))
            iso = true;
        else if (startsWithCaseless(value, "windows-1250"))
            windows = true;
        else if (startsWithCaseless(value, "utf-8") || startsWithCaseless(value, "\"utf-8")
                 || startsWithCaseless(value, "'utf-8"))
            utf8 = true;
    }
    if (iso)
        return Charset::Iso8859_2;
    if (windows)
        return Charset::Windows1250;
    if (utf8)
        return Charset::Utf8;
    return std::nullopt;
}

Encoding detectEncoding(QByteArrayView bytes, EncodingChoice choice, Charset fallback)
{
    const bool mark = bytes.startsWith(QByteArrayView(kByteOrderMark));
    switch (choice) {
    case EncodingChoice::Windows1250:
        return {Charset::Windows1250, false};
    case EncodingChoice::Iso8859_2:
        return {Charset::Iso8859_2, false};
    case EncodingChoice::Utf8:
        return {Charset::Utf8, mark};
    case EncodingChoice::Automatic:
        break;
    }
    // The mark is the file's own word on its encoding; it wins over any declaration.
    if (mark)
        return {Charset::Utf8, true};
    return {declaredCharset(bytes).value_or(fallback), false};
}

DocumentText decodeDocument(QByteArray bytes, const ReadOptions &options)
{
    DocumentText result;
    result.encoding = detectEncoding(bytes, options.choice, options.fallback);
    bytes = normalizedBytes(std::move(bytes), tabSpacesFor(options));
    QByteArrayView body(bytes);
    if (result.encoding.byteOrderMark)
        body = body.sliced(3);
    switch (result.encoding.charset) {
    case Charset::Windows1250:
        result.text = Charsets::decode(Charsets::Charset::Windows1250, body);
        break;
    case Charset::Iso8859_2:
        result.text = Charsets::decode(Charsets::Charset::Iso8859_2, body);
        break;
    case Charset::Utf8:
        result.text = QString::fromUtf8(body);
        break;
    }
    return result;
}

namespace {

// The bytes of a file, refused when the text they make would be too large for a page.
std::variant<QByteArray, ReadError> readFileBytes(const QString &path, const ReadOptions &options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadError{ReadErrorCode::CannotOpen,
                         path + QStringLiteral(": ") + file.errorString()};
    if (file.size() > kMaxDocumentBytes)
        return ReadError{ReadErrorCode::TooLarge, path + QStringLiteral(": the file is too large")};
    QByteArray bytes;
    if (file.size() == 0) {
        bytes = file.readAll(); // a file that does not tell its size
    } else {
        bytes = bigBuffer(file.size());
        qsizetype done = 0;
        while (done < bytes.size()) {
            const qint64 got = file.read(bytes.data() + done, bytes.size() - done);
            if (got < 0)
                break;
            if (got == 0)
                break; // the file became shorter while it was read
            done += got;
        }
        bytes.truncate(done);
    }
    if (file.error() != QFileDevice::NoError)
        return ReadError{ReadErrorCode::CannotRead,
                         path + QStringLiteral(": ") + file.errorString()};
    // Expanded tabs and CR LF breaks can make the text much longer than the file.
    const int tabSpaces = tabSpacesFor(options);
    const qsizetype grown = bytes.size() + countByte(bytes, '\t') * qMax(0, tabSpaces - 1)
                            + countByte(bytes, '\n') + countByte(bytes, '\r');
    if (bytes.size() > kMaxDocumentBytes || grown > kMaxNormalizedBytes)
        return ReadError{ReadErrorCode::TooLarge, path + QStringLiteral(": the text is too large")};
    return bytes;
}

} // namespace

std::variant<DocumentText, ReadError> readDocument(const QString &path, const ReadOptions &options)
{
    auto read = readFileBytes(path, options);
    if (auto *failure = std::get_if<ReadError>(&read))
        return std::move(*failure);
    return decodeDocument(std::move(std::get<QByteArray>(read)), options);
}

DocumentBytes decodeDocumentToUtf8(QByteArray bytes, const ReadOptions &options)
{
    DocumentBytes result;
    result.encoding = detectEncoding(bytes, options.choice, options.fallback);
    bytes = normalizedBytes(std::move(bytes), tabSpacesFor(options));
    if (result.encoding.charset != Charset::Utf8) {
        result.utf8 = decode8BitToUtf8(bytes, eightBit(result.encoding.charset));
        return result;
    }
    if (result.encoding.byteOrderMark)
        bytes.remove(0, 3);
    if (QByteArrayView(bytes).isValidUtf8())
        result.utf8 = std::move(bytes);
    else
        result.utf8 = QString::fromUtf8(bytes).toUtf8();
    return result;
}

std::variant<DocumentBytes, ReadError> readDocumentUtf8(const QString &path,
                                                        const ReadOptions &options)
{
    auto read = readFileBytes(path, options);
    if (auto *failure = std::get_if<ReadError>(&read))
        return std::move(*failure);
    return decodeDocumentToUtf8(std::move(std::get<QByteArray>(read)), options);
}

QByteArray encodeDocument(QStringView text, Encoding encoding, qsizetype *unrepresentable)
{
    QByteArray bytes;
    qsizetype missing = 0;
    switch (encoding.charset) {
    case Charset::Windows1250:
        bytes = Charsets::encode(Charsets::Charset::Windows1250, text, &missing);
        break;
    case Charset::Iso8859_2:
        bytes = Charsets::encode(Charsets::Charset::Iso8859_2, text, &missing);
        break;
    case Charset::Utf8: {
        QStringEncoder encoder(QStringEncoder::Utf8);
        bytes = encoder.encode(text);
        // The mark goes before an empty text too (the encoder's own flag writes none there),
        // as the page's writer puts it.
        if (encoding.byteOrderMark)
            bytes.prepend(kByteOrderMark);
        break;
    }
    }
    if (unrepresentable)
        *unrepresentable = missing;
    bytes = normalizedBytes(std::move(bytes), 0);
    const qsizetype bodyStart = encoding.charset == Charset::Utf8 && encoding.byteOrderMark ? 3 : 0;
    if (bytes.size() > bodyStart && !bytes.endsWith('\n'))
        bytes.append("\r\n", 2);
    return bytes;
}

std::optional<WriteError> writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteError{path + QStringLiteral(": ") + file.errorString()};
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return WriteError{path + QStringLiteral(": ") + error};
    }
    if (!file.commit())
        return WriteError{path + QStringLiteral(": ") + file.errorString()};
    return std::nullopt;
}

std::optional<WriteError> writeDocument(const QString &path, QStringView text, Encoding encoding)
{
    return writeFileAtomically(path, encodeDocument(text, encoding));
}

QByteArray encodeDocumentUtf8(QByteArrayView utf8, Encoding encoding, qsizetype *unrepresentable)
{
    // Every character takes at most as many bytes as in UTF-8 but for the references.
    QByteArray bytes;
    bytes.reserve(utf8.size() + 16);
    Platform::adviseHugePages(bytes.data(), bytes.capacity());
    ChunkedOutput out([&bytes](const char *data, qsizetype size) {
        bytes.append(data, size);
        return true;
    });
    const qsizetype missing = encodeUtf8Text(utf8, encoding, out);
    out.finish();
    if (unrepresentable)
        *unrepresentable = missing;
    return bytes;
}

std::optional<WriteError> writeDocumentUtf8(const QString &path, QByteArrayView utf8,
                                            Encoding encoding)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteError{path + QStringLiteral(": ") + file.errorString()};
    qint64 written = 0;
    qint64 flushedToDisk = 0;
    ChunkedOutput out([&](const char *data, qsizetype size) {
        if (file.write(data, size) != size)
            return false;
        written += size;
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
        // The disk starts on what is written while the rest is encoded, so the sync before
        // the rename waits only for the last pieces.
        constexpr qint64 kStartWriteback = 8 * 1024 * 1024;
        if (written - flushedToDisk >= kStartWriteback && file.flush()) {
            ::sync_file_range(file.handle(), flushedToDisk, written - flushedToDisk,
                              SYNC_FILE_RANGE_WRITE);
            flushedToDisk = written;
        }
#endif
        return true;
    });
    encodeUtf8Text(utf8, encoding, out);
    if (!out.finish()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return WriteError{path + QStringLiteral(": ") + error};
    }
    if (!file.commit())
        return WriteError{path + QStringLiteral(": ") + file.errorString()};
    return std::nullopt;
}

} // namespace Editor::DocumentFile
