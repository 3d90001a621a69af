#pragma once

#include "imagebrowser/imagedecoder.h"
#include "imagebrowser/imagekind.h"

#include <QImage>
#include <QSize>
#include <QString>

// One preview of a file from start to end, as the window, `obrazak --info` and the thumbnails
// use it: the file read within bounds, its kind found by content, decoded, and the status text.
namespace ImageBrowser {

// A file larger than this is not read for a preview.
inline constexpr qint64 kPictureFileLimit = qint64(256) << 20;

enum class PreviewOutcome : quint8 {
    Shown,        // image holds the picture (perhaps damaged: the decoded part)
    Unrecognised, // no kind we decode: ", nierozpoznany format"
    TooLarge,     // a header over kMaxPreviewPixels: ", WxH, za duży do podglądu"
    FileFailed,   // the file could not be read: error tells
    DecodeFailed, // the decoder refused the file: error tells
    Cancelled,    // a newer request took over
};

struct Preview
{
    PreviewOutcome outcome = PreviewOutcome::FileFailed;
    QString path;
    ImageKind kind = ImageKind::Unknown;
    qint64 fileSize = 0;
    QSize size;       // the header's, whatever scale image has
    QImage image;     // Shown only
    bool damaged = false;
    QString error;    // FileFailed, DecodeFailed: the text for the message box

    // The status bar's text; empty for the outcomes that leave the status as it was.
    QString statusText() const;
};

Preview preparePreview(const QString &path, const DecodeRequest &request);

// A thumbnail that fits box with the aspect kept, made at the cheapest scale the decoder offers;
// a null image for anything that is not a picture we preview.
QImage makeThumbnail(const QString &path, QSize box);

} // namespace ImageBrowser
