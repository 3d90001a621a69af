/*
 * Reads tables of Polish-letter codes from a conversion file and converts text between two tables.
 * parseConversionFile decodes the bytes as Windows-1250 and splits them into lines. Each line that
 * is neither a comment nor blank becomes a TConvData or an error line number. readConversionFile
 * bounds the read and passes a read error through. convertText builds one lookup per call of the
 * letters that MapPolishLetters would change and applies it to each UTF-16 unit; findEncoding
 * picks a table by name.
 */
#include "converter/converter.h"

#include "text/charsets.h"
#include "text/linebreaks.h"

#include <QHash>

namespace Converter {

namespace {

constexpr qsizetype MaxLineLength = 255;

// An empty line counts as blank, as the loop then finds no other character.
bool isBlank(QStringView line)
{
    for (QChar c : line) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

TConvData plainLetters()
{
    TConvData data;
    data.Name = PlainLettersName;
    // The i-th byte stands for the i-th letter of PolishLetters, without its diacritic.
    const char plain[] = "ACELNOSZZacelnoszz";
    for (int i = 0; i < PolishLetterCount; ++i)
        data.Codes[i] = std::uint8_t(plain[i]);
    return data;
}

bool parseCode(QStringView text, int *value)
{
    bool ok = false;
    int parsed = 0;
    if (text.startsWith(u'$')) {
        const QStringView digits = text.mid(1);
        // toInt would take a sign or "0x" here; a hexadecimal code is digits only.
        for (QChar c : digits) {
            if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
                return false;
        }
        // A bare "$" leaves empty digits, which toInt rejects.
        parsed = digits.toInt(&ok, 16);
    } else {
        // A decimal code may carry a sign; a value beyond int's range makes ok false.
        parsed = text.toInt(&ok, 10);
    }
    if (!ok)
        return false;
    *value = parsed;
    return true;
}

ConversionFile parseConversionFile(QByteArrayView bytes)
{
    ConversionFile result;
    const QString text = Text::Charsets::decode(Text::Charsets::Table::Windows1250, bytes);
    const QList<QStringView> lines = Text::splitLines(text);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QStringView line = lines[index].left(MaxLineLength);
        // Counted before skipping, so comment and blank lines keep their numbers in errorLines.
        const int lineNumber = int(index + 1);
        if (line.startsWith(u';') || isBlank(line))
            continue;

        qsizetype pos = 0;
        // Leading quotes are skipped, and the name runs to the next quote or the line's end.
        // Example: "Name" 1 $1F ... gives the name Name and the codes 1 and 31.
        while (pos < line.size() && line[pos] == u'"')
            ++pos;
        const qsizetype nameEnd = line.indexOf(u'"', pos) < 0 ? line.size() : line.indexOf(u'"', pos);
        TConvData data;
        data.Name = line.mid(pos, nameEnd - pos).toString();
        pos = nameEnd;

        bool failed = false;
        for (int i = 0; i < PolishLetterCount; ++i) {
            while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'"'))
                ++pos;
            const qsizetype codeStart = pos;
            while (pos < line.size() && line[pos] != u' ' && line[pos] != u'"')
                ++pos;
            int code = 0;
            // A line with too few codes runs out of text and yields an empty token, which
            // parseCode rejects; a value outside 0..255 also fails the line.
            if (!parseCode(line.mid(codeStart, pos - codeStart), &code) || code < 0 || code > 255) {
                failed = true;
                break;
            }
            data.Codes[i] = std::uint8_t(code);
        }
        if (failed)
            result.errorLines.append(lineNumber);
        else
            result.encodings.append(data);
    }
    return result;
}

std::variant<ConversionFile, Platform::FileReadError> readConversionFile(const QString &path,
                                                                         qint64 limit)
{
    auto read = Platform::readBoundedFile(path, limit);
    if (auto *error = std::get_if<Platform::FileReadError>(&read))
        return std::move(*error);
    return parseConversionFile(std::get<QByteArray>(read));
}

QChar MapPolishLetters(const LetterCodes &from, const LetterCodes &to, QChar character)
{
    const int code = Text::Charsets::windows1250Code(character);
    if (code < 0)
        return character;
    int result = -1;
    for (int i = 0; i < PolishLetterCount; ++i) {
        if (from[i] == code)
            result = to[i];
    }
    return result < 0 ? character : Text::Charsets::fromWindows1250Code(std::uint8_t(result));
}

QString convertText(QStringView text, const LetterCodes &from, const LetterCodes &to)
{
    // Only characters whose code is in the source table can change: map those once.
    QHash<char16_t, char16_t> changes;
    // Each table position is decoded to its character and run through MapPolishLetters. Every
    // Windows-1250 character is a single UTF-16 unit, so a char16_t key suffices.
    for (int i = 0; i < PolishLetterCount; ++i) {
        const QChar source = Text::Charsets::fromWindows1250Code(from[i]);
        const QChar target = MapPolishLetters(from, to, source);
        if (target != source)
            changes.insert(source.unicode(), target.unicode());
    }
    QString result = text.toString();
    if (changes.isEmpty())
        return result;
    // The units are replaced in place in a single pass over the copy.
    char16_t *data = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0, n = result.size(); i < n; ++i) {
        const auto found = changes.constFind(data[i]);
        if (found != changes.constEnd())
            data[i] = *found;
    }
    return result;
}

const TConvData *findEncoding(const QList<TConvData> &encodings, QStringView name)
{
    for (const TConvData &data : encodings) {
        // The first match in list order wins; the pointer stays valid only while the list is
        // unchanged.
        if (QStringView(data.Name).compare(name, Qt::CaseInsensitive) == 0)
            return &data;
    }
    return nullptr;
}

} // namespace Converter
