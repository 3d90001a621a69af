#pragma once

#include "platform/boundedfile.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <variant>

// The character-set converter: tables of the 18 Polish letters in the 8-bit encodings users met,
// read from konfiguracja/znaki.txt, and the mapping of text from one table to another.
namespace Converter {

// The letters of every table, in this order.
inline constexpr int PolishLetterCount = 18;
inline constexpr char16_t PolishLetters[PolishLetterCount + 1] = u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż";

using LetterCodes = std::array<std::uint8_t, PolishLetterCount>;

// One encoding: its name and the byte of each Polish letter.
struct TConvData
{
    QString Name;
    LetterCodes Codes{};
};

// The built-in target: the letters without their diacritics.
inline const QString PlainLettersName = QStringLiteral("Polskawy (bez ogonków)");
TConvData plainLetters();

// What reading znaki.txt gave: the encodings of the file in file order, and the numbers of the
// lines (counted from 1, comment lines included) that had a code that is not a number 0..255.
// An encoding whose line had an error is left out: converting with codes that were never read
// would damage text.
struct ConversionFile
{
    QList<TConvData> encodings;
    QList<int> errorLines;
};

// Reads the file's bytes (Windows-1250). Lines are split at CR LF, CR or LF; only the first 255
// characters of a line count. A line that starts with ";" is a comment; a blank line is skipped.
// Any other line is a name between double quotes and 18 codes, decimal or "$" hexadecimal,
// separated by spaces or double quotes; text after the 18th code is ignored.
ConversionFile parseConversionFile(QByteArrayView bytes);

// Reads and parses the file at path (znaki.txt): only a regular file of at most limit bytes is
// read (a FIFO or device is refused without being opened); otherwise the reason.
std::variant<ConversionFile, Platform::FileReadError>
readConversionFile(const QString &path, qint64 limit = Platform::kPageSizeLimit);

// An integer as the file writes it: decimal with an optional sign, or hexadecimal after "$".
// Returns false when text is none of these.
bool parseCode(QStringView text, int *value);

// The letter mapper on Windows-1250 codes: for each of the 18 positions in order, when the
// character's Windows-1250 code equals from[i], the result becomes the character of to[i] (a
// later position overrides an earlier one). A character found nowhere, or one without a
// Windows-1250 code, is returned unchanged.
QChar MapPolishLetters(const LetterCodes &from, const LetterCodes &to, QChar character);

// MapPolishLetters applied to every character of text.
QString convertText(QStringView text, const LetterCodes &from, const LetterCodes &to);

// The encoding named name (compared without regard to case), or nullptr.
const TConvData *findEncoding(const QList<TConvData> &encodings, QStringView name);

} // namespace Converter
