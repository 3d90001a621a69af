#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

// The one line-break toolkit. A page holds its text with every line break as CR LF, as the
// edit control of the system's original platform did; every reader of files, the validator and
// the converter bring text into that form through these functions. A line break is CR LF, a
// lone CR or a lone LF. The byte forms work on any charset whose CR and LF are single bytes that
// no other character contains (Windows-1250, ISO 8859-2, UTF-8).
namespace Text {

// How many bytes equal byte, eight at a time.
qsizetype countByte(QByteArrayView bytes, char byte);

enum class BreakShape : std::uint8_t {
    CrLfEnded,    // every break is CR LF and the text ends with one (or is empty)
    CrLfButLast,  // every break is CR LF, the last line has none
    Mixed         // some break is a lone CR or LF
};
BreakShape breakShape(QByteArrayView bytes);

// True when some line break is not a CR LF pair.
inline bool hasLoneBreak(QByteArrayView bytes)
{
    return breakShape(bytes) == BreakShape::Mixed;
}

// The bytes with every line break made CR LF and, when tabSpaces > 0, every tab made that many
// spaces. Bytes that need no change come back as they are, without a copy.
QByteArray withCrLfBreaks(QByteArray bytes, int tabSpaces = 0);

// Writes every line of bytes followed by CR LF (the last line too, unless it is empty) to out,
// which has room for 2 * bytes.size() + 2 bytes; answers the number of bytes written.
qsizetype writeCrLfLines(QByteArrayView bytes, char *out);

// The text with every line break made CR LF.
QString withCrLfBreaks(QStringView text);

// The lines of a text without their breaks; a last line that is empty (the text ends with a
// break, or is empty) is not listed.
QList<QStringView> splitLines(QStringView text);

} // namespace Text
