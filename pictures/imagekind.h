#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The kind of a picture file by its content, whatever its name says.
namespace Pictures {

enum class ImageKind : quint8 { Unknown, Jpeg, Gif, Png };

// Bytes at the start of a file that decide its kind.
inline constexpr qsizetype kKindHeadBytes = 8;

// The kind by the first bytes: JPEG FF D8 FF, GIF "GIF" in any letter case, the PNG signature.
ImageKind imageKindOf(QByteArrayView head);

} // namespace Pictures
