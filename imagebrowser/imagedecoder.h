#pragma once

#include "imagebrowser/imagekind.h"
#include "pictures/imagedecoder.h"

// obrazak's names for the shared picture decoders.
namespace ImageBrowser {

using Pictures::decodeGif;
using Pictures::decodeJpeg;
using Pictures::decodePicture;
using Pictures::decodePng;
using Pictures::DecodedPicture;
using Pictures::DecodeError;
using Pictures::DecodeErrorCode;
using Pictures::DecodeRequest;
using Pictures::DecodeResult;
using Pictures::jpegScaleEighths;
using Pictures::subsampleStep;
using Pictures::kMaxJpegScans;
using Pictures::kMaxPreviewPixels;

} // namespace ImageBrowser
