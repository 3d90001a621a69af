#pragma once

#include "preview/temporarypage.h"
#include "text/encoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The preview file: the current page's text written beside its document, where the page's
// relative links and pictures resolve, for the embedded views and the outside browsers.
namespace Preview {

inline const QString kPreviewFileName = QStringLiteral("~KAVO$HTML.HTML");

// The file's bytes of a page (utf8: the page's own text): the document file format in the
// page's charset, as a save writes it, with the caret anchor at anchorOffset (a byte offset in
// utf8; -1 for none).
QByteArray previewBytes(QByteArrayView utf8, Text::Encoding encoding, qsizetype anchorOffset = -1);

// Writes the preview file into folder (ending with "/"; see temporaryPageFolder) as a temporary
// page. The path is set also when writing failed.
TemporaryPage WritePreviewFile(const QString &folder, QByteArrayView utf8, Text::Encoding encoding,
                               qsizetype anchorOffset = -1);

} // namespace Preview
