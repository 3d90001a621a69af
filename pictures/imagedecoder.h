#pragma once

#include "pictures/imagekind.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <variant>

// The picture decoders of obrazak and of the editor's picture dialog: JPEG through libjpeg
// (libjpeg-turbo), GIF through giflib, PNG through Qt's reader (libpng itself for thumbnails).
// They take the file's bytes, never end the process on bad input, never
// decode more than kMaxPreviewPixels, and report the header's size whatever scale they decode at.
namespace Pictures {

// A picture whose header names more pixels than this is not decoded at full size.
inline constexpr qint64 kMaxPreviewPixels = 64'000'000;
// A progressive JPEG with more scans than this is refused (each scan is a pass over the whole
// picture; a few kilobytes can hold thousands).
inline constexpr int kMaxJpegScans = 500;

struct DecodeRequest
{
    // JPEG: integer DCT with fancy upsampling and block smoothing; otherwise the fast DCT
    // without either.
    bool highQuality = true;
    // Stretching: the picture will be scaled to this area, so a JPEG is DCT-scaled to the
    // smallest scale not below it. Empty: natural size.
    QSize area;
    // A thumbnail: the picture is to be shrunk to fit area, so a GIF or PNG much larger than
    // area is decoded keeping every n-th row and column only, n the largest step that leaves at
    // least twice the fitted size (see subsampleStep). A JPEG is DCT-scaled to area anyway.
    bool thumbnail = false;
    // Set by another thread when the result is no longer wanted.
    const std::atomic<bool> *cancelled = nullptr;
    // Called on each of libjpeg's progress steps (JPEG only), on the decoding thread.
    std::function<void()> progressStep;
};

struct DecodedPicture
{
    QSize size;             // from the header (GIF: the logical screen)
    QImage image;           // null when the picture is too large to preview
    bool tooLarge = false;  // size has more than kMaxPreviewPixels and no scale helps
    bool damaged = false;   // the decoder warned (a truncated file): image holds what was read
};

enum class DecodeErrorCode : quint8 { Corrupt, OutOfMemory, Cancelled };

struct DecodeError
{
    DecodeErrorCode code = DecodeErrorCode::Corrupt;
    QString message; // the decoder's own text
};

using DecodeResult = std::variant<DecodedPicture, DecodeError>;

DecodeResult decodeJpeg(QByteArrayView bytes, const DecodeRequest &request);
DecodeResult decodeGif(QByteArrayView bytes, const DecodeRequest &request);
DecodeResult decodePng(QByteArrayView bytes, const DecodeRequest &request);
// By kind; Unknown is a programmer's error.
DecodeResult decodePicture(ImageKind kind, QByteArrayView bytes, const DecodeRequest &request);

// The step of a thumbnail's subsampling of a width × height picture fitted to area: 1 (every
// row and column) unless the picture is more than four times larger than the fitted size.
int subsampleStep(QSize size, QSize area);

// The JPEG scale n/8 (n = 1…8) that decodes a width × height picture: the smallest not below
// area (8 for an empty area), then smaller while the result has more than kMaxPreviewPixels;
// 0 when even 1/8 has more.
int jpegScaleEighths(QSize size, QSize area);

} // namespace Pictures
