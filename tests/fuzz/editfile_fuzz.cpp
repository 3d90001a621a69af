// The validator's edit window on any file bytes: the memo's text must put every finding where
// the validator found it (a "<" at each finding's position) whenever both read the file with
// one character per byte or both as UTF-8, and saving that text in the file's own charset and
// reading it back must give the same text (with a last line break added when it had none).
#include "fuzzsupport.h"

#include "editor/documentfile.h"
#include "validator/editfile.h"
#include "validator/sourcetext.h"
#include "validator/tagdefinitions.h"
#include "validator/validatorengine.h"

using namespace Validator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::quietLogs();
    const QByteArray bytes = FuzzSupport::bytesOf(data, size).toByteArray();
    const EditFile::Loaded loaded = EditFile::decode(bytes);
    const SourceText checked = sourceTextFromFileBytes(bytes);
    const bool sameReading = checked.encoding == TextEncoding::Utf8
                                 ? loaded.encoding.charset == Text::Charset::Utf8
                                 : loaded.encoding.charset != Text::Charset::Utf8;
    if (sameReading) {
        for (const Finding &finding : checkText(checked, TagDefinitions())) {
            FUZZ_CHECK(finding.position < loaded.text.size());
            FUZZ_CHECK(loaded.text.at(finding.position) == u'<');
        }
    }
    const QByteArray saved = Editor::DocumentFile::encodeDocument(loaded.text, loaded.encoding);
    // The file format ends every line with CR LF, the last one included.
    const QString expected = loaded.text.isEmpty() || loaded.text.endsWith(QStringLiteral("\r\n"))
                                 ? loaded.text
                                 : loaded.text + QStringLiteral("\r\n");
    FUZZ_CHECK(EditFile::decode(saved).text == expected);
    return 0;
}
