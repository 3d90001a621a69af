// Document files on any bytes: charset detection, decoding with line breaks made CR LF and tabs
// expanded, by the UTF-16 and the UTF-8 readers and from a real file; then encoding back. The
// first byte of the input chooses the read options, the rest is the file.
#include "fuzzsupport.h"

#include "editor/documentfile.h"

#include <QFile>

#include <variant>

using namespace Editor::DocumentFile;

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

ReadOptions optionsOf(std::uint8_t selector)
{
    ReadOptions options;
    options.choice = EncodingChoice(selector & 3);
    options.fallback = Charset(((selector >> 2) & 3) % 3);
    options.expandTabs = selector & 0x10;
    options.tabWidth = selector >> 5;
    return options;
}

// Every line break of bytes made CR LF, nothing else changed.
QByteArray crLfBreaks(QByteArrayView bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            out.append("\r\n");
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            out.append(bytes[i]);
        }
    }
    return out;
}

bool onlyCrLfBreaks(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    if (size == 0)
        return 0;
    const ReadOptions options = optionsOf(data[0]);
    const QByteArray bytes = FuzzSupport::bytesOf(data + 1, size - 1).toByteArray();

    const DocumentText text = decodeDocument(bytes, options);
    const DocumentBytes utf8 = decodeDocumentToUtf8(bytes, options);
    FUZZ_CHECK(text.encoding == detectEncoding(bytes, options.choice, options.fallback));
    FUZZ_CHECK(utf8.encoding == text.encoding);
    FUZZ_CHECK(utf8.utf8 == text.text.toUtf8());
    FUZZ_CHECK(onlyCrLfBreaks(text.text));
    if (options.expandTabs)
        FUZZ_CHECK(!text.text.contains(u'\t'));

    // The file readers give what the decoders give.
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("page.html"), bytes);
    const auto read = readDocument(path, options);
    FUZZ_CHECK(std::holds_alternative<DocumentText>(read));
    FUZZ_CHECK(std::get<DocumentText>(read).text == text.text);
    const auto readUtf8 = readDocumentUtf8(path, options);
    FUZZ_CHECK(std::holds_alternative<DocumentBytes>(readUtf8));
    FUZZ_CHECK(std::get<DocumentBytes>(readUtf8).utf8 == utf8.utf8);

    // Both writers give the same bytes, and the saving one writes them.
    qsizetype references = -1;
    qsizetype referencesUtf8 = -1;
    const QByteArray encoded = encodeDocument(text.text, text.encoding, &references);
    FUZZ_CHECK(encodeDocumentUtf8(utf8.utf8, text.encoding, &referencesUtf8) == encoded);
    FUZZ_CHECK(references == referencesUtf8);
    FUZZ_CHECK(!writeDocumentUtf8(path, utf8.utf8, text.encoding));
    QFile written(path);
    FUZZ_CHECK(written.open(QIODevice::ReadOnly) && written.readAll() == encoded);

    // A page's text is saved as the file it was read from: the 8-bit charsets hold every byte,
    // UTF-8 every text that decoded without a replacement. What may change: every line break
    // becomes CR LF, a last line gets one, tabs expanded stay spaces.
    if (options.expandTabs && bytes.contains('\t'))
        return 0;
    QByteArrayView body = bytes;
    if (text.encoding.byteOrderMark)
        body = body.sliced(3);
    if (text.encoding.charset == Charset::Utf8 && QString::fromUtf8(body).toUtf8() != body)
        return 0;
    QByteArray expected = crLfBreaks(body);
    if (!expected.isEmpty() && !expected.endsWith('\n'))
        expected.append("\r\n");
    if (text.encoding.byteOrderMark)
        expected.prepend(kByteOrderMark);
    FUZZ_CHECK(encoded == expected);
    FUZZ_CHECK(references == 0);
    return 0;
}
