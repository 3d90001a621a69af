// The validator on any bytes: the file joined into CR LF lines, the check of its tags against
// the shipped tag definitions, positions and line/column numbers. The engine must find what the
// straightforward reference reading finds (tests/validator/reference.h), and the editor's
// document text of the same page must give the same findings. The first byte of the input
// chooses the kinds of finding and the line numbers, the rest is the file.
#include "fuzzsupport.h"

#include "text/charsets.h"
#include "tags/inifile.h"
#include "tests/validator/reference.h"
#include "validator/sourcetext.h"
#include "validator/tagdefinitions.h"
#include "validator/validatorengine.h"

#include <algorithm>

using namespace Validator;

namespace {

const QString kDefinitionsPath = QStringLiteral(TAGORA_SOURCE_DATA_DIR "/konfiguracja/tags.ini");

bool sameFinding(const Finding &a, const Finding &b)
{
    return a.kind == b.kind && a.message == b.message && a.position == b.position && a.end == b.end;
}

bool sameFindings(const QList<Finding> &a, const QList<Finding> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), sameFinding);
}

QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> out;
    for (char32_t c : text.toUcs4())
        out.append(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    static const TagDefinitions definitions = TagDefinitions::load(kDefinitionsPath);
    static const Tags::IniFile definitionFile(kDefinitionsPath);
    FUZZ_CHECK(definitions.fileExists() && definitions.size() > 0);
    if (size == 0)
        return 0;
    KindSwitches switches;
    for (int kind = 0; kind < FindingKindCount; ++kind)
        switches[size_t(kind)] = data[0] & (1 << kind);
    const bool lineColumns = data[0] & 0x20;
    const QByteArray file = FuzzSupport::bytesOf(data + 1, size - 1).toByteArray();

    // The joined text: no zero byte, every line followed by CR LF.
    const SourceText source = sourceTextFromFileBytes(file);
    const QByteArray &bytes = source.bytes;
    FUZZ_CHECK(!bytes.contains('\0'));
    FUZZ_CHECK(bytes.isEmpty() || bytes.endsWith("\r\n"));
    FUZZ_CHECK(bytes.count('\r') == bytes.count('\n') && bytes.count('\n') == bytes.count("\r\n"));

    const QList<Finding> found = checkText(source, definitions, {switches, FindingOrder::Found});
    const QList<Finding> listed
        = checkText(source, definitions, {switches, FindingOrder::Position, lineColumns});
    QList<Finding> sorted = found;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Finding &a, const Finding &b) { return a.position < b.position; });
    FUZZ_CHECK(sameFindings(listed, sorted));

    // Positions are characters of the joined text; lines and columns count from 1, a line
    // starting after each LF.
    QList<qsizetype> lineStarts{0};
    qsizetype characters = 0;
    const bool utf8 = source.encoding == TextEncoding::Utf8;
    for (const char byte : bytes) {
        if (utf8 && (quint8(byte) & 0xC0) == 0x80)
            continue;
        ++characters;
        if (byte == '\n')
            lineStarts.append(characters);
    }
    for (const Finding &finding : listed) {
        FUZZ_CHECK(switches[size_t(finding.kind)]);
        FUZZ_CHECK(!finding.message.isEmpty());
        FUZZ_CHECK(finding.position >= 0 && finding.position < characters);
        FUZZ_CHECK(finding.position < finding.end && finding.end <= characters + 1);
        if (!lineColumns) {
            FUZZ_CHECK(finding.line == 0 && finding.column == 0);
            continue;
        }
        const qsizetype line
            = std::upper_bound(lineStarts.cbegin(), lineStarts.cend(), finding.position)
              - lineStarts.cbegin();
        FUZZ_CHECK(finding.line == line);
        FUZZ_CHECK(finding.column == finding.position - lineStarts[line - 1] + 1);
    }

    // The page's characters, when the bytes tell them without doubt: every byte in
    // Windows-1250, or UTF-8 that decodes without a replacement.
    QString text;
    if (!utf8)
        text = Text::Charsets::decode(Text::Charsets::Table::Windows1250, bytes);
    else if (QString::fromUtf8(bytes).toUtf8() == bytes)
        text = QString::fromUtf8(bytes);
    else
        return 0;
    FUZZ_CHECK(
        sameFindings(found, ReferenceValidator::check(codePoints(text), definitionFile, switches)));
    FUZZ_CHECK(sameFindings(
        checkText(sourceTextFromDocument(text), definitions, {switches, FindingOrder::Found}),
        found));
    return 0;
}
