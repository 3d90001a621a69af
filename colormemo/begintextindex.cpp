#include "colormemo/begintextindex.h"

#include "colormemo/colorrules.h"
#include "colormemo/textsearch.h"

#include <algorithm>
#include <limits>

// BeginTextIndex: builds the trie of begin texts and records their occurrences in one walk.
namespace ColorMemo {

void BeginTextIndex::collectBeginTexts(const TDrawRules &rules, std::vector<QStringView> &texts)
{
    texts.clear();
    for (const TColorRule &rule : rules) {
        if (!rule.Enabled
            || (rule.KeyDrawingType != TKeyDrawingType::dtBeginEnd
                && rule.KeyDrawingType != TKeyDrawingType::dtBeginLineEnd))
            continue;
        for (const TDelimiter &entry : rule.DelimiterTable()) {
            if (entry.BeginText.isEmpty())
                break;
            texts.push_back(entry.BeginText);
        }
    }
}

void BeginTextIndex::setBeginTexts(std::span<const QStringView> texts)
{
    const auto same = [](QStringView a, const QString &b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    };
    if (std::equal(texts.begin(), texts.end(), m_beginTexts.begin(), m_beginTexts.end(), same))
        return;
    clear();
    m_beginTexts.clear();
    for (const QStringView text : texts)
        m_beginTexts.push_back(text.toString());
    m_firstCharacters.clear();
    m_textOfNode.assign(1, -1); // the root
    m_occurrences.clear();

    // Every character of every text may add a node, so the edge table never fills beyond half.
    size_t characters = 0;
    for (const QStringView text : texts)
        characters += size_t(std::min<qsizetype>(text.size(), MaxDelimiterText));
    int bits = 4;
    while ((size_t(1) << bits) < 2 * characters)
        ++bits;
    m_edges.assign(size_t(1) << bits, Edge{});
    m_edgeShift = 64 - bits;
    bits = 4;
    while ((size_t(1) << bits) < 2 * texts.size())
        ++bits;
    m_texts.assign(size_t(1) << bits, TextSlot{});
    m_textShift = 64 - bits;

    for (const QStringView text : texts) {
        const QStringView cut = text.left(MaxDelimiterText);
        if (cut.isEmpty())
            continue;
        qint32 node = 0;
        for (const QChar c : cut) {
            qint32 next = child(node, c.unicode());
            if (next < 0) {
                if (node == 0)
                    m_firstCharacters.push_back(c.unicode());
                next = addChild(node, c.unicode());
            }
            node = next;
        }
        if (m_textOfNode[size_t(node)] < 0) {
            m_textOfNode[size_t(node)] = qint32(m_occurrences.size());
            const TextKey key = textKey(cut);
            m_texts[textSlot(key)] = TextSlot{key, qint32(m_occurrences.size())};
            m_occurrences.emplace_back();
        }
    }
}

// One walk over the text that stops where a begin text's first character stands (or one per
// first character when there are many), and from each stop down the trie as far as the text
// follows it, noting every begin text that ends on the way.
void BeginTextIndex::build(QStringView text)
{
    clear();
    if (text.size() >= std::numeric_limits<qint32>::max())
        return;
    m_text = text;
    m_built = true;
    const qsizetype n = text.size();
    const char16_t *chars = text.utf16();
    if (m_firstCharacters.empty())
        return;
    const auto note = [&](qsizetype at) {
        qint32 node = child(0, chars[at]);
        for (qsizetype k = at; node >= 0;) {
            if (const qint32 found = m_textOfNode[size_t(node)]; found >= 0)
                m_occurrences[size_t(found)].push_back(qint32(at));
            if (++k >= n)
                break;
            node = child(node, chars[k]);
        }
    };
    if (detail::visitCandidates(text, m_firstCharacters, {}, false, note))
        return;
    for (const char16_t first : m_firstCharacters) {
        for (qsizetype at = text.indexOf(QChar(first)); at >= 0;
             at = text.indexOf(QChar(first), at + 1))
            note(at);
    }
}

void BeginTextIndex::clear()
{
    m_text = QStringView();
    m_built = false;
    for (std::vector<qint32> &list : m_occurrences)
        list.clear();
}

const std::vector<qint32> *BeginTextIndex::occurrences(QStringView beginText) const
{
    if (!m_built || m_texts.empty() || beginText.isEmpty() || beginText.size() > MaxDelimiterText)
        return nullptr;
    const qint32 found = m_texts[textSlot(textKey(beginText))].text;
    return found < 0 ? nullptr : &m_occurrences[size_t(found)];
}

BeginTextIndex::TextKey BeginTextIndex::textKey(QStringView text)
{
    TextKey key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        quint64 &part = i < 4 ? key.head : key.tail;
        part |= quint64(text[i].unicode()) << (16 * (i % 4));
    }
    key.tail |= quint64(text.size()) << 32;
    return key;
}

// The slot holding key, or the free slot where it belongs.
size_t BeginTextIndex::textSlot(const TextKey &key) const
{
    const size_t mask = m_texts.size() - 1;
    const quint64 mixed = (key.head ^ (key.tail * 0xC2B2AE3D27D4EB4Fu)) * 0x9E3779B97F4A7C15u;
    for (size_t slot = size_t(mixed >> m_textShift);; slot = (slot + 1) & mask) {
        const TextSlot &at = m_texts[slot];
        if (at.text < 0 || at.key == key)
            return slot;
    }
}

qint32 BeginTextIndex::child(qint32 node, char16_t c) const
{
    if (m_edges.empty())
        return -1;
    const quint64 key = (quint64(node) << 16) | c;
    const size_t mask = m_edges.size() - 1;
    for (size_t slot = size_t((key * 0x9E3779B97F4A7C15u) >> m_edgeShift);;
         slot = (slot + 1) & mask) {
        const Edge &edge = m_edges[slot];
        if (edge.key == key)
            return edge.child;
        if (edge.key == kNoEdge)
            return -1;
    }
}

qint32 BeginTextIndex::addChild(qint32 node, char16_t c)
{
    const quint64 key = (quint64(node) << 16) | c;
    const size_t mask = m_edges.size() - 1;
    size_t slot = size_t((key * 0x9E3779B97F4A7C15u) >> m_edgeShift);
    while (m_edges[slot].key != kNoEdge)
        slot = (slot + 1) & mask;
    const qint32 added = qint32(m_textOfNode.size());
    m_edges[slot] = Edge{key, added};
    m_textOfNode.push_back(-1);
    return added;
}

} // namespace ColorMemo
