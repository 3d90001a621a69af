#pragma once

// Tiny pictures made by the tests themselves with the encoders of the same libraries (libjpeg,
// giflib) and Qt's PNG writer, so that every fixture says in code what it holds.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace TestPictures {

enum class JpegKind { Baseline, Progressive, Grey, AdobeCmyk };

// A JPEG of one colour (for Grey: its grey level; for AdobeCmyk: the colour the inks give).
QByteArray jpeg(QSize size, JpegKind kind = JpegKind::Baseline, QColor colour = QColor(200, 30, 60));

// A JPEG whose top half is one colour and bottom half another (for scale and quality checks).
QByteArray twoToneJpeg(QSize size, QColor top, QColor bottom);

// A JPEG of random pixels (a fixed seed): its data dominates the file, unlike a flat colour's.
QByteArray noisyJpeg(QSize size);

// The frame header's dimensions replaced (a bomb header over small data).
QByteArray withJpegSize(QByteArray jpeg, QSize size);

struct GifImage
{
    QSize screen{16, 16};
    QRect rect{2, 3, 10, 9};  // the first image on the screen
    bool interlaced = false;
    bool localMap = false;    // else the global map
    int transparent = -1;     // colour index, or -1
    bool secondFrame = false; // a second image covering the screen with index 15
};

// The first image's pixel at (x, y) of its rectangle is index 1 + y, but 0 in column 0.
QByteArray gif(const GifImage &layout);
// The colour of index i in the map the image uses (global and local maps differ).
QColor gifColour(const GifImage &layout, int index);

// A PNG of one colour.
QByteArray png(QSize size, QColor colour = QColor(10, 120, 230));
// The header's dimensions replaced, its checksum made right.
QByteArray withPngSize(QByteArray png, QSize size);

// Writes bytes to dir/name and returns the path.
QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes);

} // namespace TestPictures
