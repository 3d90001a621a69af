/*
 * Converts between UTF-16 and two single-byte charsets, chosen by Table. Bytes below 0x80 map to
 * the same code unit, and higher bytes go through a 128-entry table per charset. Encoding uses a
 * 64K-entry reverse table per charset, built on first use in a function-local static. Any
 * character with no byte is written as a decimal numeric character reference, such as '&#128512;'.
 * decode and encode work on whole texts, while toUnicode and fromUnicode handle one unit.
 */
#include "text/charsets.h"

#include <array>

namespace Text::Charsets {

namespace {

// Bytes 0x80..0xFF; the bytes below 0x80 are ASCII in both charsets.
constexpr char16_t kWindows1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char16_t kIso8859_2High[128] = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087,
    0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F,
    0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F,
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Any Table value other than Windows1250 selects kIso8859_2High.
const char16_t *highTable(Table charset)
{
    return charset == Table::Windows1250 ? kWindows1250High : kIso8859_2High;
}

// Reverse lookup over the Basic Multilingual Plane: byte + 1, 0 for "no byte". 128 KiB per
// charset, built once; encoding a 50 MB page then costs one load per character.
struct ReverseTable
{
    std::array<std::uint16_t, 0x10000> bytePlusOne{};
    // The index is a UTF-16 code unit and the value is the byte plus one, with 0 meaning none;
    // byte 0 is stored as 1 so it is not taken for absence. The high loop runs after the ASCII
    // one, so a high entry overwrites any earlier one. Where two high bytes share a code unit, the
    // later byte wins.
    explicit ReverseTable(const char16_t *high)
    {
        for (int b = 0; b < 0x80; ++b)
            bytePlusOne[b] = std::uint16_t(b + 1);
        for (int b = 0; b < 0x80; ++b)
            bytePlusOne[high[b]] = std::uint16_t(0x80 + b + 1);
    }
};

const ReverseTable &reverseTable(Table charset)
{
    // Each table is built once, on first call, and C++ makes that static initialisation
    // thread-safe.
    static const ReverseTable windows(kWindows1250High);
    static const ReverseTable iso(kIso8859_2High);
    return charset == Table::Windows1250 ? windows : iso;
}

void appendReference(QByteArray &out, char32_t codePoint)
{
    out.append("&#");
    out.append(QByteArray::number(quint32(codePoint)));
    out.append(';');
}

} // namespace

char16_t toUnicode(Table charset, std::uint8_t byte)
{
    return byte < 0x80 ? char16_t(byte) : highTable(charset)[byte - 0x80];
}

int fromUnicode(Table charset, char32_t character)
{
    // Beyond the BMP there is no entry, so the result is -1. Inside it, an absent entry (0) also
    // gives -1.
    if (character > 0xFFFF)
        return -1;
    const int stored = reverseTable(charset).bytePlusOne[character];
    return stored - 1;
}

QString decode(Table charset, QByteArrayView bytes)
{
    const char16_t *high = highTable(charset);
    // One UTF-16 unit per byte, so the length is known up front, and the loop writes every slot.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const std::uint8_t *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const std::uint8_t b = in[i];
        out[i] = b < 0x80 ? char16_t(b) : high[b - 0x80];
    }
    return text;
}

QByteArray encode(Table charset, QStringView text, qsizetype *unrepresentable)
{
    const ReverseTable &reverse = reverseTable(charset);
    // Sized for the fast path at one byte per character; written counts the bytes actually filled.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    qsizetype written = 0;
    qsizetype missing = 0;
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        const std::uint16_t stored = reverse.bytePlusOne[c];
        // Surrogates always take the slow path, whatever the table holds, so a pair is encoded as
        // one code point.
        if (stored != 0 && !QChar::isSurrogate(c)) {
            dst[written++] = char(stored - 1);
            continue;
        }
        // Slow path: a reference; the output may now grow past the input's length.
        char32_t codePoint = c;
        // A high surrogate followed by a low one is joined and both are consumed. An unpaired
        // surrogate is written as a reference to its own value.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
            codePoint = QChar::surrogateToUcs4(c, src[i + 1]);
            ++i;
        }
        ++missing;
        // The buffer shrinks to the bytes written, takes the reference, then regrows by the
        // characters still to come so the fast path can keep writing by index. dst is refreshed
        // because resizing may move the buffer. For example, with 'x' then a surrogate pair:
        // written is 1, '&#128512;' adds 9, and the size becomes 10 + 0.
        out.resize(written);
        appendReference(out, codePoint);
        written = out.size();
        out.resize(written + (n - i - 1));
        dst = out.data();
    }
    out.resize(written);
    // missing counts the references written, one per surrogate pair; the out-pointer is optional.
    if (unrepresentable)
        *unrepresentable = missing;
    return out;
}

} // namespace Text::Charsets
