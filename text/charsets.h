#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

// The two Polish 8-bit charsets of the editor's files, as total, reversible 256-entry tables of
// our own: every byte decodes to one character and every character of the table encodes back to
// its byte. The five bytes that Windows-1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98)
// decode to the C1 control characters of the same number, as Windows does, so text that the
// character converter produced with them survives a save.
namespace Text::Charsets {

enum class Table : std::uint8_t { Windows1250, Iso8859_2 };

// The character of a byte.
char16_t toUnicode(Table charset, std::uint8_t byte);
// The byte of a character; -1 when the charset has no such character.
int fromUnicode(Table charset, char32_t character);

QString decode(Table charset, QByteArrayView bytes);

// The text in the charset; every character that the charset cannot hold (a surrogate pair
// counts as one character) is written as the numeric character reference "&#N;" with N its
// decimal code point, so nothing is lost. unrepresentable, when given, receives the number of
// such characters.
QByteArray encode(Table charset, QStringView text, qsizetype *unrepresentable = nullptr);

// The Windows-1250 code of a character, -1 when it has none; the character of a code.
inline int windows1250Code(QChar character)
{
    return fromUnicode(Table::Windows1250, character.unicode());
}
inline QChar fromWindows1250Code(std::uint8_t code)
{
    return QChar(toUnicode(Table::Windows1250, code));
}

} // namespace Text::Charsets
