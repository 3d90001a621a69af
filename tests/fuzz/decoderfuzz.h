#pragma once

// Obrazak's picture decoders on any bytes. The first byte chooses the request: bit 0 the quality
// (or, where thumbnails are asked for, a thumbnail of the area instead), bits 1-7 a stretching
// area (0: natural size, else n x n pixels); the rest is the file.
// Besides the sanitizers: the header's size is positive, a decoded image is never larger than
// the header says nor than the preview limit, and a refused picture has no image.
#include "fuzzsupport.h"

#include "imagebrowser/imagedecoder.h"

namespace FuzzSupport {

using Decoder = ImageBrowser::DecodeResult (*)(QByteArrayView, const ImageBrowser::DecodeRequest &);

inline int fuzzDecoder(Decoder decode, bool thumbnails, const std::uint8_t *data,
                       std::size_t size)
{
    using namespace ImageBrowser;
    quietLogs();
    if (size == 0)
        return 0;
    DecodeRequest request;
    request.highQuality = data[0] & 1;
    const int side = data[0] >> 1;
    if (side > 0) {
        request.area = QSize(side, side);
        request.thumbnail = thumbnails && (data[0] & 1);
    }
    const DecodeResult result = decode(bytesOf(data + 1, size - 1), request);
    if (const auto *error = std::get_if<DecodeError>(&result)) {
        FUZZ_CHECK(error->code != DecodeErrorCode::Cancelled);
        FUZZ_CHECK(!error->message.isEmpty());
        return 0;
    }
    const DecodedPicture &picture = std::get<DecodedPicture>(result);
    FUZZ_CHECK(picture.size.width() > 0 && picture.size.height() > 0);
    if (picture.tooLarge) {
        FUZZ_CHECK(picture.image.isNull());
        return 0;
    }
    FUZZ_CHECK(!picture.image.isNull());
    FUZZ_CHECK(picture.image.width() <= picture.size.width());
    FUZZ_CHECK(picture.image.height() <= picture.size.height());
    FUZZ_CHECK(qint64(picture.image.width()) * picture.image.height() <= kMaxPreviewPixels);
    return 0;
}

} // namespace FuzzSupport
