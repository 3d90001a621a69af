#include "colormemo/textsearch.h"

// Finds a text in a text, comparing eight characters at a time where the processor can.
namespace ColorMemo::detail {

namespace {

// The first c in [from, end), or end. Compares eight characters at a time where the processor
// can, without the library search's setting up, which costs more than the search itself when c
// stands a few characters on, as the end of a tag does.
const char16_t *findCharacter(const char16_t *from, const char16_t *end, char16_t c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; end - from >= 8; from += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted)));
        if (mask != 0)
            return from + std::countr_zero(mask) / 2;
    }
#endif
    return std::find(from, end, c);
}

} // namespace

qsizetype searchForward(QStringView text, QStringView needle, qsizetype from)
{
    Q_ASSERT(!needle.isEmpty());
    const qsizetype lastStart = text.size() - needle.size(); // the last place it fits
    if (from > lastStart)
        return -1;
    const char16_t *const chars = text.utf16();
    const char16_t *const end = chars + lastStart + 1;
    const char16_t first = needle.front().unicode();
    for (const char16_t *at = findCharacter(chars + from, end, first); at != end;
         at = findCharacter(at + 1, end, first)) {
        if (std::equal(needle.begin() + 1, needle.end(), text.begin() + (at - chars) + 1))
            return at - chars;
    }
    return -1;
}

} // namespace ColorMemo::detail
