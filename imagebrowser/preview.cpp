/*
 * Takes one file from disk to a filled Preview. preparePreview reads the file within
 * kPictureFileLimit, finds its kind from the first bytes, decodes it with the caller's request,
 * and records the outcome, size and image. Each failing step returns at once with the outcome that
 * names it, so later fields keep their defaults. statusText turns an outcome into the status bar
 * line. makeThumbnail reuses preparePreview with a cheap request bounded by the box.
 */
#include "preview.h"

#include "platform/boundedfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <variant>

namespace ImageBrowser {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ImageBrowser)
};

// Read errors that have a message of their own get a translated text. Open and read failures fall
// through to the reader's own errorText.
QString fileErrorText(const Platform::FileReadError &error)
{
    switch (error.code) {
    case Platform::FileReadErrorCode::NotRegular:
        return Tr::tr("To nie jest zwykły plik.");
    case Platform::FileReadErrorCode::TooLarge:
        return Tr::tr("Plik jest za duży do podglądu.");
    case Platform::FileReadErrorCode::OutOfMemory:
        return Tr::tr("Za mało pamięci.");
    case Platform::FileReadErrorCode::CannotOpen:
    case Platform::FileReadErrorCode::CannotRead:
        break;
    }
    return error.errorText;
}

} // namespace

QString Preview::statusText() const
{
    const QString name = QFileInfo(path).fileName();
    switch (outcome) {
    case PreviewOutcome::Shown:
        return statusLine(name, fileSize,
                          QStringLiteral(", %1x%2").arg(size.width()).arg(size.height()));
    case PreviewOutcome::Unrecognised:
        return statusLine(name, fileSize, Tr::tr(", nierozpoznany format"));
    case PreviewOutcome::TooLarge:
        // TooLarge still reports the header's dimensions, for example ", 9000x9000, za duży do
        // podglądu".
        return statusLine(name, fileSize,
                          QStringLiteral(", %1x%2").arg(size.width()).arg(size.height())
                              + Tr::tr(", za duży do podglądu"));
    case PreviewOutcome::FileFailed:
    case PreviewOutcome::DecodeFailed:
    case PreviewOutcome::Cancelled:
        break;
    }
    return {};
}

Preview preparePreview(const QString &path, const DecodeRequest &request)
{
    Preview preview;
    preview.path = path;
    auto read = Platform::readBoundedFile(path, kPictureFileLimit);
    if (const auto *error = std::get_if<Platform::FileReadError>(&read)) {
        preview.outcome = PreviewOutcome::FileFailed;
        // The size comes from the read error, because no bytes are available to measure.
        preview.fileSize = error->size;
        preview.error = fileErrorText(*error);
        return preview;
    }
    const QByteArray &bytes = std::get<QByteArray>(read);
    preview.fileSize = bytes.size();
    // Only the first kKindHeadBytes are passed to the kind check. For a shorter file, std::min
    // keeps the view within its bytes.
    preview.kind = imageKindOf(QByteArrayView(bytes).first(std::min(bytes.size(), kKindHeadBytes)));
    if (preview.kind == ImageKind::Unknown) {
        preview.outcome = PreviewOutcome::Unrecognised;
        return preview;
    }
    DecodeResult decoded = decodePicture(preview.kind, bytes, request);
    if (auto *error = std::get_if<DecodeError>(&decoded)) {
        // A cancelled decode is kept apart from a real failure, so the window can drop it without
        // a message.
        preview.outcome = error->code == DecodeErrorCode::Cancelled ? PreviewOutcome::Cancelled
                                                                    : PreviewOutcome::DecodeFailed;
        preview.error = error->message;
        return preview;
    }
    auto &picture = std::get<DecodedPicture>(decoded);
    // size and damaged are set before the tooLarge check, so a TooLarge outcome still carries the
    // header's dimensions.
    preview.size = picture.size;
    preview.damaged = picture.damaged;
    if (picture.tooLarge) {
        preview.outcome = PreviewOutcome::TooLarge;
        return preview;
    }
    preview.image = std::move(picture.image);
    preview.outcome = PreviewOutcome::Shown;
    return preview;
}

QImage makeThumbnail(const QString &path, QSize box)
{
    DecodeRequest request;
    request.highQuality = false;
    request.area = box;
    request.thumbnail = true;
    const Preview preview = preparePreview(path, request);
    if (preview.outcome != PreviewOutcome::Shown || preview.image.isNull())
        return {};
    // A picture that already fits, such as 20x30 in a 32x32 box, is returned unscaled. Larger ones
    // are scaled down with the aspect kept.
    if (preview.image.width() <= box.width() && preview.image.height() <= box.height())
        return preview.image;
    return preview.image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace ImageBrowser
