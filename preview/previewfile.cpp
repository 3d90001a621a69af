/*
 * Builds the preview file's bytes from a page's UTF-8 text, with the caret anchor inserted when an
 * offset is given, encoded as a saved document, and writes them as a temporary page.
 */
#include "previewfile.h"

#include "preview/caretanchor.h"

#include "editor/documentfile.h"

namespace Preview {

QByteArray previewBytes(QByteArrayView utf8, Text::Encoding encoding, qsizetype anchorOffset)
{
    if (anchorOffset < 0)
        return Editor::DocumentFile::encodeDocumentUtf8(utf8, encoding);
    return Editor::DocumentFile::encodeDocumentUtf8(withCaretAnchor(utf8, anchorOffset), encoding);
}

TemporaryPage WritePreviewFile(const QString &folder, QByteArrayView utf8, Text::Encoding encoding,
                               qsizetype anchorOffset)
{
    // With no folder nothing is encoded; writeTemporaryPage reports the error.
    if (folder.isEmpty())
        return writeTemporaryPage(folder, kPreviewFileName, {});
    return writeTemporaryPage(folder, kPreviewFileName, previewBytes(utf8, encoding, anchorOffset));
}

} // namespace Preview
