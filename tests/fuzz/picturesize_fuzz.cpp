// The picture size readers of the insertion commands on any bytes. The first byte chooses the
// reader (its value modulo 3: JPEG, GIF, PNG); the rest is the file. Besides the sanitizers: the
// reader stays within the bytes, a JPEG or GIF size fits its 16-bit fields, and the file cut
// right after the last byte the reader took gives the same answer (it read nothing more).
#include "fuzzsupport.h"

#include "insertion/picturesize.h"

using namespace Insertion;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const PictureKind kinds[] = {PictureKind::Jpeg, PictureKind::Gif, PictureKind::Png};
    const PictureKind kind = kinds[data[0] % 3];
    MemorySource whole(data + 1, size - 1);
    const PictureSize found = readPictureSize(kind, whole);
    FUZZ_CHECK(whole.position() <= size - 1);
    if (kind != PictureKind::Png)
        FUZZ_CHECK(found.width <= 0xFFFF && found.height <= 0xFFFF);
    MemorySource cut(data + 1, whole.position());
    FUZZ_CHECK(readPictureSize(kind, cut) == found);
    return 0;
}
