// The character-set converter's tables (konfiguracja/znaki.txt) on any bytes.
#include "fuzzsupport.h"

#include "converter/converter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QByteArrayView bytes = FuzzSupport::bytesOf(data, size);
    const Converter::ConversionFile file = Converter::parseConversionFile(bytes);

    // Lines as the reader counts them: broken at CR LF, CR or LF.
    qsizetype lines = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++lines;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (i + 1 == bytes.size()) {
            ++lines;
        }
    }
    FUZZ_CHECK(file.encodings.size() + file.errorLines.size() <= lines);
    for (qsizetype i = 0; i < file.errorLines.size(); ++i) {
        FUZZ_CHECK(file.errorLines[i] >= 1 && file.errorLines[i] <= lines);
        FUZZ_CHECK(i == 0 || file.errorLines[i] > file.errorLines[i - 1]);
    }
    for (const Converter::TConvData &encoding : file.encodings) {
        // The name is what stands between the quotes of a line of at most 255 characters.
        FUZZ_CHECK(encoding.Name.size() < 255 && !encoding.Name.contains(u'"'));
        FUZZ_CHECK(!encoding.Name.contains(u'\r') && !encoding.Name.contains(u'\n'));
        const Converter::TConvData *found = Converter::findEncoding(file.encodings, encoding.Name);
        FUZZ_CHECK(found && found->Name.compare(encoding.Name, Qt::CaseInsensitive) == 0);
    }
    return 0;
}
