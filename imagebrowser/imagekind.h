#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// What obrazak knows of a picture file before decoding it: its kind by content, the size text of
// the status bar, and the status line.
namespace ImageBrowser {

enum class ImageKind : quint8 { Unknown, Jpeg, Gif, Png };

// Bytes at the start of a file that decide its kind.
inline constexpr qsizetype kKindHeadBytes = 8;

// The kind by the first bytes, whatever the file's name says: JPEG FF D8 FF, GIF "GIF" in any
// letter case, the PNG signature.
ImageKind imageKindOf(QByteArrayView head);

// "(size div 1024 + 1)kB": 0 bytes -> "1kB", 1024 -> "2kB".
QString sizeText(qint64 bytes);

// The status bar's line for a previewed file: the lower-cased file name, ", ", the size text,
// then info (", 640x480", ", nierozpoznany format", …).
QString statusLine(const QString &fileName, qint64 bytes, const QString &info);

} // namespace ImageBrowser
