#include "editor/documentfile.h"

#include "text/charsets.h"
#include "text/linebreaks.h"
#include "platform/hugepages.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <new>
#include <unistd.h>

namespace Editor::DocumentFile {

namespace {

// The two read errors that have their own message name the path, the size and the limit.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(DocumentFile)
};

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

QByteArray bigBuffer(qsizetype size)
{
    QByteArray buffer(size, Qt::Uninitialized);
    Platform::adviseHugePages(buffer.data(), size);
    return buffer;
}

Text::Charsets::Table eightBit(Charset charset)
{
    return charset == Charset::Iso8859_2 ? Text::Charsets::Table::Iso8859_2
                                         : Text::Charsets::Table::Windows1250;
}

// The UTF-8 form of every byte of an 8-bit charset.
struct Utf8Table
{
    std::array<quint8, 256> length{};
    std::array<std::array<char, 3>, 256> bytes{};

    explicit Utf8Table(Text::Charsets::Table charset)
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8
                = QString(QChar(Text::Charsets::toUnicode(charset, quint8(b)))).toUtf8();
            length[b] = quint8(utf8.size());
            std::memcpy(bytes[b].data(), utf8.constData(), size_t(utf8.size()));
        }
    }
};

const Utf8Table &utf8Table(Text::Charsets::Table charset)
{
    static const Utf8Table windows(Text::Charsets::Table::Windows1250);
    static const Utf8Table iso(Text::Charsets::Table::Iso8859_2);
    return charset == Text::Charsets::Table::Iso8859_2 ? iso : windows;
}

// UTF-8 bytes as text. QString::fromUtf8 drops a mark at the start; the file's own mark is gone
// by now, so bytes EF BB BF here are a character of the page and stay one.
QString textOfUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray decode8BitToUtf8(QByteArrayView bytes, Text::Charsets::Table charset)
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
    explicit TwoByteTable(Text::Charsets::Table charset)
    {
        for (char32_t c = 0; c < 0x800; ++c)
            byte[c] = qint16(Text::Charsets::fromUnicode(charset, c));
    }
};

const TwoByteTable &twoByteTable(Text::Charsets::Table charset)
{
    static const TwoByteTable windows(Text::Charsets::Table::Windows1250);
    static const TwoByteTable iso(Text::Charsets::Table::Iso8859_2);
    return charset == Text::Charsets::Table::Iso8859_2 ? iso : windows;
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
    const Text::Charsets::Table charset = eightBit(encoding.charset);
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
            const int byte = c < 0x800 ? twoBytes.byte[c] : Text::Charsets::fromUnicode(charset, c);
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

// Spaces per tab; 0 keeps tabs.
int tabSpacesFor(const ReadOptions &options)
{
    if (!options.expandTabs)
        return 0;
    return options.tabWidth <= 1 ? 1 : options.tabWidth;
}

// Writes all of data to fd: 0, or the errno of the write that failed (ENOSPC on a full disk,
// EFBIG past the file-size limit). The bytes go straight to the descriptor, so the error
// number is the system's own, not one a buffered layer may have lost.
int writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(qMin<qsizetype>(size, qsizetype(1) << 30)));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (done == 0)
            return EIO;
        data += done;
        size -= done;
    }
    return 0;
}

WriteError systemWriteError(const QString &path, int error)
{
    return WriteError{path + QStringLiteral(": ") + qt_error_string(error), error};
}

// Syncs the written temporary file (a full disk may show only now) and renames it over the
// target; on failure the temporary file is removed and the target left as it was.
std::optional<WriteError> commit(QSaveFile &file, const QString &path)
{
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        const int error = errno;
        file.cancelWriting();
        return systemWriteError(path, error);
    }
    if (!file.commit())
        return WriteError{path + QStringLiteral(": ") + file.errorString()};
    return std::nullopt;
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
    bytes = Text::withCrLfBreaks(std::move(bytes), tabSpacesFor(options));
    QByteArrayView body(bytes);
    if (result.encoding.byteOrderMark)
        body = body.sliced(3);
    switch (result.encoding.charset) {
    case Charset::Windows1250:
        result.text = Text::Charsets::decode(Text::Charsets::Table::Windows1250, body);
        break;
    case Charset::Iso8859_2:
        result.text = Text::Charsets::decode(Text::Charsets::Table::Iso8859_2, body);
        break;
    case Charset::Utf8:
        result.text = textOfUtf8(body);
        break;
    }
    return result;
}

namespace {

ReadErrorCode readErrorCode(Platform::FileReadErrorCode code)
{
    switch (code) {
    case Platform::FileReadErrorCode::CannotOpen:
        return ReadErrorCode::CannotOpen;
    case Platform::FileReadErrorCode::NotRegular:
        return ReadErrorCode::NotRegular;
    case Platform::FileReadErrorCode::TooLarge:
        return ReadErrorCode::TooLarge;
    case Platform::FileReadErrorCode::OutOfMemory:
        return ReadErrorCode::OutOfMemory;
    case Platform::FileReadErrorCode::CannotRead:
        break;
    }
    return ReadErrorCode::CannotRead;
}

ReadError outOfMemory(const QString &path)
{
    return ReadError{ReadErrorCode::OutOfMemory,
                     path + QStringLiteral(": not enough memory to read the file"), path};
}

// How many bytes longer the text becomes when every lone CR or LF is made CR LF and every tab
// tabSpaces spaces (0 keeps tabs).
qint64 growthOf(QByteArrayView bytes, int tabSpaces)
{
    const char *const data = bytes.data();
    const char *const end = data + bytes.size();
    qint64 feeds = 0;
    qint64 pairs = 0;
    for (const char *p = data;
         (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))); ++p) {
        ++feeds;
        pairs += p != data && p[-1] == '\r';
    }
    const qint64 returns = Text::countByte(bytes, '\r');
    const qint64 tabs = tabSpaces > 1 ? Text::countByte(bytes, '\t') : 0;
    return (returns - pairs) + (feeds - pairs) + tabs * (tabSpaces - 1);
}

// The bytes of a regular file within the limit, refused when the text they make would not be.
std::variant<QByteArray, ReadError> readFileBytes(const QString &path, const ReadOptions &options)
{
    auto read = Platform::readBoundedFile(path, options.sizeLimit);
    if (const auto *failure = std::get_if<Platform::FileReadError>(&read)) {
        const ReadErrorCode code = readErrorCode(failure->code);
        const bool tooLarge = code == ReadErrorCode::TooLarge;
        return ReadError{code,
                         path + QStringLiteral(": ")
                             + Platform::describeFileReadError(*failure, options.sizeLimit),
                         path, tooLarge ? failure->size : -1, tooLarge ? options.sizeLimit : -1};
    }
    QByteArray bytes = std::move(std::get<QByteArray>(read));
    // Expanded tabs and CR LF breaks can make the text much longer than the file.
    const qint64 textSize = bytes.size() + growthOf(bytes, tabSpacesFor(options));
    if (textSize > options.sizeLimit)
        return ReadError{
            ReadErrorCode::TextTooLarge,
            path
                + QStringLiteral(": the text is too large (%1 bytes, at most %2)")
                      .arg(QString::number(textSize), QString::number(options.sizeLimit)),
            path, textSize, options.sizeLimit};
    return bytes;
}

} // namespace

QString readErrorText(const ReadError &error)
{
    switch (error.code) {
    case ReadErrorCode::NotRegular:
        return Tr::tr("Plik %1 nie jest zwykłym plikiem.").arg(error.path);
    case ReadErrorCode::TooLarge:
        return Tr::tr("Plik %1 jest za duży: %2 B, najwięcej %3 B.")
            .arg(error.path, QString::number(error.size), QString::number(error.limit));
    case ReadErrorCode::CannotOpen:
    case ReadErrorCode::CannotRead:
    case ReadErrorCode::OutOfMemory:
    case ReadErrorCode::TextTooLarge:
        break;
    }
    return QString();
}

std::variant<DocumentText, ReadError> readDocument(const QString &path, const ReadOptions &options)
{
    try {
        auto read = readFileBytes(path, options);
        if (auto *failure = std::get_if<ReadError>(&read))
            return std::move(*failure);
        return decodeDocument(std::move(std::get<QByteArray>(read)), options);
    } catch (const std::bad_alloc &) {
        return outOfMemory(path);
    }
}

DocumentBytes decodeDocumentToUtf8(QByteArray bytes, const ReadOptions &options)
{
    DocumentBytes result;
    result.encoding = detectEncoding(bytes, options.choice, options.fallback);
    bytes = Text::withCrLfBreaks(std::move(bytes), tabSpacesFor(options));
    if (result.encoding.charset != Charset::Utf8) {
        result.utf8 = decode8BitToUtf8(bytes, eightBit(result.encoding.charset));
        return result;
    }
    if (result.encoding.byteOrderMark)
        bytes.remove(0, 3);
    if (QByteArrayView(bytes).isValidUtf8())
        result.utf8 = std::move(bytes);
    else
        result.utf8 = textOfUtf8(bytes).toUtf8();
    return result;
}

std::variant<DocumentBytes, ReadError> readDocumentUtf8(const QString &path,
                                                        const ReadOptions &options)
{
    try {
        auto read = readFileBytes(path, options);
        if (auto *failure = std::get_if<ReadError>(&read))
            return std::move(*failure);
        return decodeDocumentToUtf8(std::move(std::get<QByteArray>(read)), options);
    } catch (const std::bad_alloc &) {
        return outOfMemory(path);
    }
}

QByteArray encodeDocument(QStringView text, Encoding encoding, qsizetype *unrepresentable)
{
    QByteArray bytes;
    qsizetype missing = 0;
    switch (encoding.charset) {
    case Charset::Windows1250:
        bytes = Text::Charsets::encode(Text::Charsets::Table::Windows1250, text, &missing);
        break;
    case Charset::Iso8859_2:
        bytes = Text::Charsets::encode(Text::Charsets::Table::Iso8859_2, text, &missing);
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
    bytes = Text::withCrLfBreaks(std::move(bytes), 0);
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
    if (const int error = writeAll(file.handle(), bytes.data(), bytes.size())) {
        file.cancelWriting();
        return systemWriteError(path, error);
    }
    return commit(file, path);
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
    const int fd = file.handle();
    int error = 0;
    qint64 written = 0;
    qint64 flushedToDisk = 0;
    ChunkedOutput out([&](const char *data, qsizetype size) {
        if ((error = writeAll(fd, data, size)) != 0)
            return false;
        written += size;
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
        // The disk starts on what is written while the rest is encoded, so the sync before
        // the rename waits only for the last pieces.
        constexpr qint64 kStartWriteback = 8 * 1024 * 1024;
        if (written - flushedToDisk >= kStartWriteback) {
            ::sync_file_range(fd, flushedToDisk, written - flushedToDisk, SYNC_FILE_RANGE_WRITE);
            flushedToDisk = written;
        }
#endif
        return true;
    });
    encodeUtf8Text(utf8, encoding, out);
    if (!out.finish()) {
        file.cancelWriting();
        return systemWriteError(path, error);
    }
    return commit(file, path);
}

} // namespace Editor::DocumentFile
