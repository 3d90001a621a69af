#pragma once

#include "pictures/imagekind.h"

#include <QString>
#include <QtGlobal>

// What obrazak knows of a picture file before decoding it: its kind by content, the size text of
// the status bar, and the status line.
namespace ImageBrowser {

// The kind by content lives with the decoders, shared with the editor's picture dialog.
using Pictures::ImageKind;
using Pictures::imageKindOf;
using Pictures::kKindHeadBytes;

// "(size div 1024 + 1)kB": 0 bytes -> "1kB", 1024 -> "2kB".
QString sizeText(qint64 bytes);

// The status bar's line for a previewed file: the lower-cased file name, ", ", the size text,
// then info (", 640x480", ", nierozpoznany format", …).
QString statusLine(const QString &fileName, qint64 bytes, const QString &info);

} // namespace ImageBrowser
