/*
 * Tells a picture's kind from its leading bytes alone, trying JPEG, then GIF, then PNG, and gives
 * Unknown when nothing matches or the head is too short.
 */
#include "imagekind.h"

namespace Pictures {

ImageKind imageKindOf(QByteArrayView head)
{
    if (head.size() >= 3 && quint8(head[0]) == 0xFF && quint8(head[1]) == 0xD8
        && quint8(head[2]) == 0xFF)
        return ImageKind::Jpeg;
    if (head.size() >= 3 && QByteArrayView(head.first(3)).compare("GIF", Qt::CaseInsensitive) == 0)
        return ImageKind::Gif;
    if (head.size() >= 8 && head.first(8) == QByteArrayView("\x89PNG\r\n\x1A\n", 8))
        return ImageKind::Png;
    return ImageKind::Unknown;
}

} // namespace Pictures
