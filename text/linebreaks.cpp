#include "linebreaks.h"

#include "platform/hugepages.h"

#include <QtEndian>

#include <cstring>

namespace Text {

namespace {

constexpr quint64 kOnes = 0x0101010101010101ull;
constexpr quint64 kHighs = 0x8080808080808080ull;

quint64 loadWord(const char *p)
{
    quint64 word;
    std::memcpy(&word, p, 8);
    return qFromLittleEndian(word); // byte 0 in the low bits
}

// The high bit of every byte of word that equals c, and no other bit.
quint64 bytesEqual(quint64 word, char c)
{
    // Exact: the low seven bits of each byte are added apart, so no carry crosses a byte.
    constexpr quint64 low7 = ~kHighs;
    const quint64 x = word ^ (kOnes * quint8(c));
    return ~(((x & low7) + low7) | x | low7);
}

} // namespace

qsizetype countByte(QByteArrayView bytes, char byte)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype count = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        // One bit per matching byte, summed by a multiply.
        const quint64 ones = bytesEqual(loadWord(data + i), byte) >> 7;
        count += qsizetype((ones * kOnes) >> 56);
    }
    for (; i < size; ++i)
        count += data[i] == byte;
    return count;
}

BreakShape breakShape(QByteArrayView bytes)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    if (size == 0)
        return BreakShape::CrLfEnded;
    // In each word the LF bytes must be exactly the bytes after a CR; a CR in a word's last byte
    // carries into the next word's first.
    quint64 carry = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        const quint64 word = loadWord(data + i);
        const quint64 returns = bytesEqual(word, '\r');
        if (bytesEqual(word, '\n') != ((returns << 8) | carry))
            return BreakShape::Mixed;
        carry = returns >> 56;
    }
    bool afterReturn = carry != 0;
    for (; i < size; ++i) {
        if ((data[i] == '\n') != afterReturn)
            return BreakShape::Mixed;
        afterReturn = data[i] == '\r';
    }
    if (afterReturn)
        return BreakShape::Mixed; // a CR at the very end
    return data[size - 1] == '\n' ? BreakShape::CrLfEnded : BreakShape::CrLfButLast;
}

QByteArray withCrLfBreaks(QByteArray bytes, int tabSpaces)
{
    const bool tabs = tabSpaces > 0 && !bytes.isEmpty()
                      && std::memchr(bytes.constData(), '\t', size_t(bytes.size()));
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
        if (c != '\r' && c != '\n' && (c != '\t' || !tabs))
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

qsizetype writeCrLfLines(QByteArrayView bytes, char *out)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    char *const start = out;
    qsizetype i = 0;
    while (i < size) {
        qsizetype k = i;
        while (k < size && data[k] != '\r' && data[k] != '\n')
            ++k;
        std::memcpy(out, data + i, size_t(k - i));
        out += k - i;
        *out++ = '\r';
        *out++ = '\n';
        if (k == size)
            break;
        i = (data[k] == '\r' && k + 1 < size && data[k + 1] == '\n') ? k + 2 : k + 1;
    }
    return out - start;
}

QString withCrLfBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 32);
    const qsizetype size = text.size();
    qsizetype done = 0; // text before it is in out
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out += text.sliced(done, i - done);
        out += u"\r\n";
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        done = i + 1;
    }
    out += text.sliced(done);
    return out;
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace Text
