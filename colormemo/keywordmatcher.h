#pragma once

#include "colormemo/textsearch.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace ColorMemo {

// Finds every occurrence of each of a list of words in a text as one search per word would:
// left to right, each search going on right behind the word's previous occurrence. All words are
// matched in one walk over the text, which stops only where the first two characters of some
// word stand (the first one for a one-character word). With fold, the text's ASCII letters are
// compared upper-cased (the case-insensitive words are upper-cased when compiled).
class KeywordMatcher
{
public:
    // The words (none empty) must outlive the matcher.
    explicit KeywordMatcher(const std::vector<QStringView> &words);

    // Calls found(word, at) for every occurrence, counted or not by the caller.
    template <typename Found> void match(QStringView text, bool fold, Found &&found)
    {
        m_from.assign(m_words.size(), 0);
        if (fold)
            walk(text, found, true, [](char16_t c) { return detail::asciiUpper(c); });
        else
            walk(text, found, false, [](char16_t c) { return c; });
    }

private:
    struct Start
    {
        char16_t first;
        qint32 word;
    };
    static bool firstBefore(const Start &a, const Start &b) { return a.first < b.first; }
    static constexpr char16_t kAscii = 128;

    template <typename Found, typename Fold>
    void walk(QStringView text, Found &found, bool folding, Fold fold)
    {
        const qsizetype n = text.size();
        const char16_t *const chars = text.utf16();
        const auto tryStarts = [&](qsizetype at) {
            const char16_t c = fold(chars[at]);
            std::pair<qint32, qint32> starts;
            if (c < kAscii) {
                starts = m_asciiStarts[c];
            } else {
                const auto range = std::equal_range(m_byFirst.begin(), m_byFirst.end(), Start{c, 0},
                                                    firstBefore);
                starts = {qint32(range.first - m_byFirst.begin()),
                          qint32(range.second - m_byFirst.begin())};
            }
            for (qint32 k = starts.first; k < starts.second; ++k)
                tryWord(chars, n, at, m_byFirst[size_t(k)].word, found, fold);
        };
        if (detail::visitCandidates(text, m_singles, m_startPairs, folding, tryStarts))
            return;
        for (qsizetype at = 0; at < n; ++at) // too many words to filter: try at every place
            tryStarts(at);
    }

    template <typename Found, typename Fold>
    void tryWord(const char16_t *chars, qsizetype n, qsizetype at, qint32 w, Found &found,
                 Fold fold)
    {
        if (at < m_from[size_t(w)])
            return;
        const QStringView word = m_words[size_t(w)];
        const qsizetype length = word.size();
        if (at + length > n)
            return;
        for (qsizetype j = 1; j < length; ++j) {
            if (fold(chars[at + j]) != word[j].unicode())
                return;
        }
        m_from[size_t(w)] = at + length;
        found(w, at);
    }

    const std::vector<QStringView> &m_words;
    std::vector<Start> m_byFirst;                                  // stable by first character
    std::array<std::pair<qint32, qint32>, kAscii> m_asciiStarts{}; // ranges of m_byFirst
    std::vector<char16_t> m_singles;                               // the one-character words
    std::vector<detail::CharacterPair> m_startPairs; // the first two characters of the others
    std::vector<qsizetype> m_from;                   // where each word's next search starts
};

} // namespace ColorMemo
