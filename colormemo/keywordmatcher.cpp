#include "colormemo/keywordmatcher.h"

// KeywordMatcher: prepares a list of keywords for matching them all in one walk over a text.
namespace ColorMemo {

// Sorts the words by first character (stably, so words sharing one keep their order) and notes
// the characters, or character pairs, at which the walk over a text stops.
KeywordMatcher::KeywordMatcher(const std::vector<QStringView> &words) : m_words(words)
{
    for (size_t w = 0; w < words.size(); ++w)
        m_byFirst.push_back({words[w].front().unicode(), qint32(w)});
    std::stable_sort(m_byFirst.begin(), m_byFirst.end(), firstBefore);
    for (size_t b = 0; b < m_byFirst.size();) {
        size_t e = b + 1;
        while (e < m_byFirst.size() && m_byFirst[e].first == m_byFirst[b].first)
            ++e;
        if (m_byFirst[b].first < kAscii)
            m_asciiStarts[m_byFirst[b].first] = {qint32(b), qint32(e)};
        b = e;
    }
    for (const Start &start : m_byFirst) {
        const QStringView word = words[size_t(start.word)];
        if (word.size() == 1) {
            if (std::find(m_singles.begin(), m_singles.end(), start.first) == m_singles.end())
                m_singles.push_back(start.first);
            continue;
        }
        const detail::CharacterPair pair{start.first, word[1].unicode()};
        if (std::find(m_startPairs.begin(), m_startPairs.end(), pair) == m_startPairs.end())
            m_startPairs.push_back(pair);
    }
}

} // namespace ColorMemo
