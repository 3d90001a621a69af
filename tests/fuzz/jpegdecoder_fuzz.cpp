// The JPEG decoder of obrazak on any bytes (see decoderfuzz.h).
#include "decoderfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return FuzzSupport::fuzzDecoder(&ImageBrowser::decodeJpeg, false, data, size);
}
