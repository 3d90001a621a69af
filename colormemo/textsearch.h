#pragma once

#include <QStringView>

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Low-level character searches shared by the rule scans, the keyword matcher and the begin-text
// index: eight characters compared at a time where the processor can, plain loops elsewhere.
namespace ColorMemo::detail {

// Upper-cases ASCII letters only; every other character keeps its case.
constexpr char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

using CharacterPair = std::pair<char16_t, char16_t>;

// Visits, left to right, every position of a text whose character is one of singles, or whose
// character and the next one are one of pairs; with fold, the text's ASCII letters count
// upper-cased. Compares eight characters at a time where the processor can. Returns false,
// visiting nothing, when there are more tests than it compares at once.
template <typename Visit>
bool visitCandidates(QStringView text, std::span<const char16_t> singles,
                     std::span<const CharacterPair> pairs, bool fold, Visit &&visit)
{
    constexpr size_t kMaxTests = 16;
    if (singles.size() + pairs.size() > kMaxTests)
        return false;
    const qsizetype n = text.size();
    const char16_t *const chars = text.utf16();
    qsizetype at = 0;
#if defined(__SSE2__)
    __m128i single[kMaxTests];
    __m128i first[kMaxTests];
    __m128i second[kMaxTests];
    for (size_t i = 0; i < singles.size(); ++i)
        single[i] = _mm_set1_epi16(short(singles[i]));
    for (size_t i = 0; i < pairs.size(); ++i) {
        first[i] = _mm_set1_epi16(short(pairs[i].first));
        second[i] = _mm_set1_epi16(short(pairs[i].second));
    }
    const __m128i lowerA = _mm_set1_epi16(short(u'a'));
    const __m128i letters = _mm_set1_epi16(25);
    const __m128i caseBit = _mm_set1_epi16(32);
    const auto load = [&](qsizetype from) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + from));
        if (!fold)
            return v;
        // v - 'a' at most 25 (unsigned): a lower-case letter, which loses the case bit.
        const __m128i lower = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, lowerA), letters),
                                              _mm_setzero_si128());
        return _mm_sub_epi16(v, _mm_and_si128(lower, caseBit));
    };
    for (; at + 9 <= n; at += 8) { // the pairs read one character beyond the eight
        const __m128i v = load(at);
        __m128i hit = _mm_setzero_si128();
        for (size_t i = 0; i < singles.size(); ++i)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, single[i]));
        if (!pairs.empty()) {
            const __m128i next = load(at + 1);
            for (size_t i = 0; i < pairs.size(); ++i) {
                hit = _mm_or_si128(hit, _mm_and_si128(_mm_cmpeq_epi16(v, first[i]),
                                                      _mm_cmpeq_epi16(next, second[i])));
            }
        }
        // Two bits per character: keep the lower one.
        for (unsigned mask = unsigned(_mm_movemask_epi8(hit)) & 0x5555u; mask != 0;
             mask &= mask - 1)
            visit(at + std::countr_zero(mask) / 2);
    }
#endif
    for (; at < n; ++at) {
        const char16_t c = fold ? asciiUpper(chars[at]) : chars[at];
        bool candidate = std::find(singles.begin(), singles.end(), c) != singles.end();
        if (!candidate && at + 1 < n) {
            const char16_t next = fold ? asciiUpper(chars[at + 1]) : chars[at + 1];
            candidate
                = std::find(pairs.begin(), pairs.end(), CharacterPair{c, next}) != pairs.end();
        }
        if (candidate)
            visit(at);
    }
    return true;
}

// text.indexOf(needle, from) for a non-empty needle, without the library search's setting up,
// which costs more than the search itself when the needle stands a few characters on.
qsizetype searchForward(QStringView text, QStringView needle, qsizetype from);

} // namespace ColorMemo::detail
