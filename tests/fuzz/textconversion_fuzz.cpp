// Text conversion on any text: the converter's letter mapping between two tables of 18 codes,
// and writing text in the 8-bit charsets, where a character the charset cannot hold becomes the
// reference "&#N;". The first 36 bytes of the input are the two tables, the rest the text as
// UTF-16 code units (little-endian), lone surrogates included.
#include "fuzzsupport.h"

#include "text/charsets.h"
#include "editor/documentfile.h"
#include "converter/converter.h"

#include <QtEndian>

#include <algorithm>

namespace Charsets = Text::Charsets;

namespace {

// The bytes of text in charset as the charset's own character lookup says, one character (a
// surrogate pair counting as one) at a time.
QByteArray encodedByLookup(Charsets::Table charset, QStringView text, qsizetype *references)
{
    QByteArray out;
    *references = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int byte = QChar::isSurrogate(c) ? -1 : Charsets::fromUnicode(charset, c);
        if (byte >= 0) {
            out.append(char(byte));
        } else {
            out.append("&#" + QByteArray::number(quint32(c)) + ';');
            ++*references;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    constexpr std::size_t kTables = 2 * Converter::PolishLetterCount;
    if (size < kTables)
        return 0;
    Converter::LetterCodes from;
    Converter::LetterCodes to;
    std::copy(data, data + Converter::PolishLetterCount, from.begin());
    std::copy(data + Converter::PolishLetterCount, data + kTables, to.begin());
    QString text;
    for (std::size_t i = kTables; i + 1 < size; i += 2)
        text.append(QChar(qFromLittleEndian<quint16>(data + i)));

    const QString converted = Converter::convertText(text, from, to);
    FUZZ_CHECK(converted.size() == text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        FUZZ_CHECK(converted[i] == Converter::MapPolishLetters(from, to, text[i]));

    const bool validUtf16 = QString::fromUtf8(text.toUtf8()) == text;
    for (const auto charset : {Charsets::Table::Windows1250, Charsets::Table::Iso8859_2}) {
        qsizetype references = -1;
        qsizetype expectedReferences = -1;
        const QByteArray encoded = Charsets::encode(charset, text, &references);
        FUZZ_CHECK(encoded == encodedByLookup(charset, text, &expectedReferences));
        FUZZ_CHECK(references == expectedReferences);
        if (references == 0)
            FUZZ_CHECK(Charsets::decode(charset, encoded) == text);

        // A page's save writes the same references from the page's UTF-8 bytes.
        if (!validUtf16)
            continue;
        const Editor::DocumentFile::Encoding encoding{
            charset == Charsets::Table::Windows1250 ? Editor::DocumentFile::Charset::Windows1250
                                                      : Editor::DocumentFile::Charset::Iso8859_2,
            false};
        qsizetype pageReferences = -1;
        const QByteArray page = Editor::DocumentFile::encodeDocument(text, encoding, &references);
        FUZZ_CHECK(
            Editor::DocumentFile::encodeDocumentUtf8(text.toUtf8(), encoding, &pageReferences)
            == page);
        FUZZ_CHECK(pageReferences == references && references == expectedReferences);
    }
    return 0;
}
