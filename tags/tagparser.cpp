#include "tagparser.h"

#include <algorithm>

namespace Tags {

namespace {

// The first window read on either side of the caret; each further one is twice as long, up to
// the largest, so a tag next to the caret costs one small read and a far one a few large ones.
constexpr qint64 kFirstWindow = 256;
constexpr qint64 kLargestWindow = 64 * 1024;

// The characters of a tag name read by tagNameBefore.
constexpr qint64 kNameReach = 255;

// Code points in text[0, index): the UTF-16 units less the second halves of pairs.
qint64 codePointsBefore(QStringView text, qsizetype index)
{
    qint64 lows = 0;
    for (qsizetype i = 1; i < index; ++i) {
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
            ++lows;
    }
    return index - lows;
}

// The token scanner of the tag reader: a text, a position in it and sets of separators.
class Scanner
{
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar current() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    QChar next() const { return m_pos + 1 < m_text.size() ? m_text.at(m_pos + 1) : QChar(); }
    void advance() { ++m_pos; }

    // Moves over the separators at the position.
    void skip(QStringView separators)
    {
        while (!atEnd() && separators.contains(m_text.at(m_pos)))
            ++m_pos;
    }
    // Skips, then takes the characters up to the next separator, leaving the position on it.
    // Empty at the end of the text.
    QString token(QStringView separators)
    {
        skip(separators);
        const qsizetype start = m_pos;
        while (!atEnd() && !separators.contains(m_text.at(m_pos)))
            ++m_pos;
        return m_text.sliced(start, m_pos - start).toString();
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Backwards from the character before pos to a "<" no lower than lowest: its position, or
// nothing at a ">" (unless goPast) or when the search passes lowest or MaxTagLength.
std::optional<qint64> openingBefore(const TextWindows &text, qint64 pos, bool goPast, qint64 lowest)
{
    const qint64 floor = std::max({lowest, qint64(0), pos - MaxTagLength});
    qint64 end = std::min(pos, text.length());
    qint64 size = kFirstWindow;
    while (end > floor) {
        const qint64 start = std::max(floor, end - size);
        const QString window = text.window(start, end - start);
        for (qsizetype i = window.size() - 1; i >= 0; --i) {
            const QChar c = window.at(i);
            if (c == u'<')
                return start + codePointsBefore(window, i);
            if (c == u'>' && !goPast)
                return std::nullopt;
        }
        end = start;
        size = std::min(size * 2, kLargestWindow);
    }
    return std::nullopt;
}

} // namespace

StringWindows::StringWindows(QStringView text) : m_text(text), m_length(codePointCount(text)) {}

qint64 StringWindows::length() const
{
    return m_length;
}

QString StringWindows::window(qint64 start, qint64 count) const
{
    // Code point positions; with pairs in the text, walked from its start.
    start = std::clamp<qint64>(start, 0, m_length);
    count = std::clamp<qint64>(count, 0, m_length - start);
    if (m_length == m_text.size())
        return m_text.sliced(start, count).toString();
    qsizetype from = 0;
    for (qint64 seen = 0; seen < start; ++seen)
        from += m_text.at(from).isHighSurrogate() && from + 1 < m_text.size() ? 2 : 1;
    qsizetype to = from;
    for (qint64 seen = 0; seen < count; ++seen)
        to += m_text.at(to).isHighSurrogate() && to + 1 < m_text.size() ? 2 : 1;
    return m_text.sliced(from, to - from).toString();
}

qint64 codePointCount(QStringView text)
{
    return codePointsBefore(text, text.size());
}

std::optional<FoundTag> findTagAtCaret(const TextWindows &text, qint64 caret, bool goPast,
                                       qint64 lowest)
{
    const std::optional<qint64> opening = openingBefore(text, caret, goPast, lowest);
    if (!opening)
        return std::nullopt;
    // Forwards from the "<" to the first ">"; the text read so far is the tag's.
    QString tag;
    qint64 read = 0;
    qint64 size = kFirstWindow;
    const qint64 length = text.length();
    while (*opening + read < length && read < MaxTagLength) {
        const qint64 count = std::min({size, length - *opening - read, MaxTagLength - read});
        const QString window = text.window(*opening + read, count);
        if (window.isEmpty())
            break;
        const qsizetype close = window.indexOf(u'>');
        if (close >= 0) {
            tag += QStringView(window).first(close + 1);
            return FoundTag{*opening, tag};
        }
        tag += window;
        read += count;
        size = std::min(size * 2, kLargestWindow);
    }
    return std::nullopt;
}

std::optional<QString> tagNameBefore(const TextWindows &text, qint64 pos)
{
    const std::optional<qint64> opening = openingBefore(text, pos, false, 0);
    if (!opening)
        return std::nullopt;
    const QString head = text.window(*opening, kNameReach);
    Scanner scanner(head);
    return scanner.token(u"\r\n -<>");
}

bool insideQuotes(const TextWindows &text, qint64 pos)
{
    const qint64 floor = std::max(qint64(0), pos - MaxTagLength);
    qint64 end = std::clamp<qint64>(pos, 0, text.length());
    qint64 size = kFirstWindow;
    bool odd = false;
    while (end > floor) {
        const qint64 start = std::max(floor, end - size);
        const QString window = text.window(start, end - start);
        for (qsizetype i = window.size() - 1; i >= 0; --i) {
            const QChar c = window.at(i);
            if (c == u'>')
                return odd;
            if (c == u'"')
                odd = !odd;
        }
        end = start;
        size = std::min(size * 2, kLargestWindow);
    }
    return odd;
}

qint64 attributeInsertPosition(const TextWindows &text, qint64 pos)
{
    const qint64 length = text.length();
    qint64 at = std::clamp<qint64>(pos, 0, length);
    qint64 size = kFirstWindow;
    // From inside a value, its closing quote ends the value: the blank after it is the place.
    bool quoted = insideQuotes(text, at);
    while (at < length) {
        const QString window = text.window(at, std::min(size, length - at));
        if (window.isEmpty())
            break;
        for (qsizetype i = 0; i < window.size(); ++i) {
            const QChar c = window.at(i);
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && (c == u'>' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'))
                return at + codePointsBefore(window, i);
        }
        at += codePointCount(window);
        size = std::min(size * 2, kLargestWindow);
    }
    return length;
}

ParsedTag parseTag(QStringView tagText)
{
    ParsedTag tag;
    tag.quotesPaired = tagText.count(u'"') % 2 == 0;
    // Without its "<" and ">"; line breaks and tabs are blanks, so a tag spread over indented
    // lines reads as one line.
    QString inner
        = tagText.size() >= 2 ? tagText.sliced(1, tagText.size() - 2).toString() : QString();
    for (QChar &c : inner) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    Scanner scanner(inner);
    tag.name = scanner.token(u" -");
    if (tag.name.startsWith(u'/')) {
        tag.closing = true;
        tag.name.remove(0, 1);
    }
    QString name = scanner.token(u" \"=");
    while (!name.isEmpty()) {
        ParsedAttribute attribute;
        attribute.name = name.toUpper();
        scanner.skip(u" ");
        if (scanner.current() == u'=') {
            scanner.skip(u" =");
            if (scanner.current() == u'"') {
                attribute.quoted = true;
                if (scanner.next() == u'"')
                    scanner.advance(); // "": an empty value; the position is on its second quote
                else
                    attribute.value = scanner.token(u"\"");
            } else {
                attribute.value = scanner.token(u" ");
            }
        } else {
            attribute.bare = true;
        }
        tag.attributes.append(attribute);
        // After a quoted value the position is on its closing quote, which this reads as a name
        // of its own, "\"" (a bare attribute that the grid leaves out).
        name = scanner.token(u" =");
    }
    return tag;
}

} // namespace Tags
