#pragma once

#include "insertion/picturesize.h"

#include <QByteArray>

#include <initializer_list>

// Small picture headers built byte by byte, each showing one thing the size readers must get
// right. Shared by the reader tests and the dialog tests that need a picture with a size.
namespace PictureFixtures {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out.append(char(value));
    return out;
}

// The pieces one after the other.
inline QByteArray join(std::initializer_list<QByteArray> pieces)
{
    QByteArray out;
    for (const QByteArray &piece : pieces)
        out.append(piece);
    return out;
}

inline QByteArray jpeg(int frameMarker, int width, int height)
{
    return join({bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}),
                 QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14),
                 bytes({0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'}),
                 bytes({0xFF, frameMarker, 0x00, 0x11, 0x08, height >> 8, height & 0xFF,
                        width >> 8, width & 0xFF, 0x03, 0x01, 0x22, 0x00}),
                 bytes({0xFF, 0xD9})});
}

inline QByteArray bigEndian32(quint32 v)
{
    return bytes({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
}

inline QByteArray png(quint32 width, quint32 height)
{
    return join({bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), bigEndian32(13),
                 QByteArray("IHDR"), bigEndian32(width), bigEndian32(height),
                 bytes({8, 6, 0, 0, 0}), bigEndian32(0x12345678)});
}

// A GIF89a of a logical screen 1 × 1; flags: the header's byte 10; blocks: everything after
// the header and its global colour table (which is zero-filled).
inline QByteArray gif(int flags, const QByteArray &blocks)
{
    QByteArray out = QByteArray("GIF89a");
    out.append(bytes({1, 0, 1, 0, flags, 0, 0}));
    if (flags & 0x80)
        out.append(QByteArray(3 * (2 << (flags & 7)), '\0'));
    out.append(blocks);
    return out;
}

inline QByteArray gifImage(int width, int height)
{
    return bytes({0x2C, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, 0,
                  0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
}

} // namespace PictureFixtures
