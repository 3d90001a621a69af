#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The tag around a position of a page's text and what is written in it. Positions are character
// indexes of the page's CR LF text, a character being one code point (as the page's text
// interface counts them), so they can go straight back to the page.
namespace Tags {

// A text read piece by piece. A page hands its text out this way, so that finding the tag around
// the caret reads only the text near it, never the whole page.
class TextWindows
{
public:
    virtual ~TextWindows() = default;
    // The number of characters.
    virtual qint64 length() const = 0;
    // The characters [start, start + count), clipped to the text.
    virtual QString window(qint64 start, qint64 count) const = 0;
};

// A text held in memory, handed out in windows; for texts that are at hand anyway, and tests.
class StringWindows : public TextWindows
{
public:
    explicit StringWindows(QStringView text);
    qint64 length() const override;
    QString window(qint64 start, qint64 count) const override;

private:
    QStringView m_text;
    qint64 m_length = 0;
};

// Characters (code points) of a text: a surrogate pair counts once.
qint64 codePointCount(QStringView text);

// A tag longer than this many characters is not looked for: the search around the caret reads
// at most this far to either side.
inline constexpr qint64 MaxTagLength = 1 << 20;

struct FoundTag
{
    qint64 start = 0; // the "<"
    QString text;     // from the "<" to the first ">" after it, both included

    qint64 length() const { return codePointCount(text); }
};

// The tag around the caret: backwards from the character before it to a "<" (giving up at a ">"
// unless goPast is set, and below lowest), then forwards from that "<" to the first ">". Double
// quotes are not looked at: a ">" inside a quoted value ends the tag. Nothing when either search
// fails or a side is longer than MaxTagLength.
std::optional<FoundTag> findTagAtCaret(const TextWindows &text, qint64 caret, bool goPast,
                                       qint64 lowest = 0);

// The name of the tag whose "<" lies before pos with no ">" between them (a closing tag's name
// keeps its "/"), read from the first 255 characters of the tag; nothing outside a tag.
std::optional<QString> tagNameBefore(const TextWindows &text, qint64 pos);

// Whether pos lies inside a double-quoted value: the double quotes between pos and the nearest
// ">" before it (or the text's start) are odd in number. Reads back at most MaxTagLength.
bool insideQuotes(const TextWindows &text, qint64 pos);

// Where an attribute goes when it is added at pos inside a tag: forwards to the first blank or
// ">" outside double quotes (a double quote skips to the next one), or the text's end. From
// inside a quoted value, that is after the value's closing quote.
qint64 attributeInsertPosition(const TextWindows &text, qint64 pos);

struct ParsedAttribute
{
    QString name;      // upper-cased
    bool bare = false; // written without "=" and a value
    bool quoted = false;
    QString value; // without its quotes; empty for a bare attribute
};

struct ParsedTag
{
    QString name; // as written, without "<" and the "/" of a closing tag
    bool closing = false;
    QList<ParsedAttribute> attributes; // as written, duplicates kept
    // The tag's double quotes pair up. An odd one means the tag was cut at a ">" inside a quoted
    // value (or is written wrong): its parse is not what the page holds, so it is not rewritten.
    bool quotesPaired = true;
};

// Reads a tag's text, its "<" and ">" included; the whole text, however long. Line breaks are
// read as blanks, a tag spread over lines being one tag.
ParsedTag parseTag(QStringView tagText);

} // namespace Tags
