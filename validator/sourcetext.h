#pragma once

#include "platform/boundedfile.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The text that the validator checks, as bytes: the file's lines joined with CR LF after every
// line. Positions that leave the validator are character indexes in that joined text; for an
// 8-bit file a character is a byte, for UTF-8 text a code point (PositionMap converts).
namespace Validator {

enum class TextEncoding : quint8 { Windows1250, Utf8 };

struct SourceText
{
    // Lines joined with CR LF. For a file the bytes may lie in storage, without a copy of their
    // own: they are valid while this value (or a copy of it) lives.
    QByteArray bytes;
    TextEncoding encoding = TextEncoding::Windows1250;
    std::shared_ptr<const void> storage;
};

// The joined text of a file's bytes. A zero byte ends the text; a line ends at CR, LF or
// CR LF, and every line, the last included, is followed by CR LF. The text is UTF-8 when it
// begins with the UTF-8 byte order mark (which is dropped) or is valid UTF-8 with at least one
// non-ASCII character; otherwise every byte is a Windows-1250 character (ISO 8859-2 pages take
// the same positions; only letters beyond ASCII in a tag name would read differently).
SourceText sourceTextFromFileBytes(QByteArray bytes);

// The editor's document text, whose line breaks are CR LF already: taken as it is, as UTF-8.
SourceText sourceTextFromDocument(QStringView text);

// Reads and joins a file, or tells why not: it is no regular file (a FIFO or device is refused
// without being opened), it has more than limit bytes, or it could not be read. The bytes present
// when its size was taken are read (a file that grows meanwhile is cut there). Joining a text
// whose breaks are not all CR LF takes a second buffer, whose allocation may throw.
std::variant<SourceText, Platform::FileReadError>
readSourceFile(const QString &path, qint64 limit = Platform::kPageSizeLimit);

// readSourceFile without the reason: std::nullopt when the file could not be read.
std::optional<SourceText> loadSourceFile(const QString &path);

// Maps byte offsets of a joined text to character positions, and gives the line and column of
// a position. Built in one pass over the text (a count per 4 KiB block); cheap lookups after.
class PositionMap
{
public:
    explicit PositionMap(const SourceText &text);

    // The character position of a byte offset in 0..size + 1; size + 1 (the end of a token that
    // has no ">") maps to the text's length in characters + 1.
    qsizetype characterAt(qsizetype byteOffset) const;

private:
    const char *m_data;
    qsizetype m_size;
    bool m_identity;                     // one byte per character
    std::vector<qsizetype> m_blockStart; // characters before each 4 KiB block
};

// Walks a text forward to give 1-based line and column numbers of byte offsets asked for in
// ascending order; the column counts characters from the line's start.
class LineCounter
{
public:
    LineCounter(const SourceText &text, const PositionMap &positions);

    struct LineColumn
    {
        qsizetype line = 1;
        qsizetype column = 1;
    };
    // byteOffset must not be below the previous call's offset.
    LineColumn advanceTo(qsizetype byteOffset);

private:
    const char *m_data;
    qsizetype m_size;
    const PositionMap &m_positions;
    qsizetype m_offset = 0;
    qsizetype m_line = 1;
    qsizetype m_lineStart = 0; // byte offset
};

} // namespace Validator
