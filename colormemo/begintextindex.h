#pragma once

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

namespace ColorMemo {

class TDrawRules;

// The positions of given begin texts in one text, found in one walk over it that stops where a
// begin text's first character stands, so that a pass whose rules have hundreds of delimiter
// entries does not search the whole text once per entry. The texts are held in a trie, kept
// while the same texts are set; the lists are reused and only grow.
class BeginTextIndex
{
public:
    // The non-empty begin texts of the enabled dtBeginEnd and dtBeginLineEnd rules, in order.
    static void collectBeginTexts(const TDrawRules &rules, std::vector<QStringView> &texts);

    // Makes the index find these texts (at most MaxDelimiterText characters each; duplicates
    // allowed). Cheap when they equal the previous call's.
    void setBeginTexts(std::span<const QStringView> texts);
    // Records every occurrence of the begin texts in text, which must outlive the index's use.
    // A text longer than a position can count is not indexed.
    void build(QStringView text);
    void clear();

    // The text last indexed; a rule trusts the index only for that text.
    QStringView text() const { return m_text; }
    // The ascending offsets in text() where beginText starts; null when it is no begin text set.
    const std::vector<qint32> *occurrences(QStringView beginText) const;

private:
    qint32 child(qint32 node, char16_t c) const;
    qint32 addChild(qint32 node, char16_t c);
    // A begin text's characters packed in two numbers; the tail's top half holds its length.
    struct TextKey
    {
        quint64 head = 0;
        quint64 tail = 0;
        bool operator==(const TextKey &) const = default;
    };
    static TextKey textKey(QStringView text);
    size_t textSlot(const TextKey &key) const;

    QStringView m_text;
    bool m_built = false;
    std::vector<QString> m_beginTexts;          // as last set, to see whether they changed
    std::vector<char16_t> m_firstCharacters;    // distinct, one walk over the text each
    struct Edge
    {
        quint64 key = kNoEdge;   // parent node << 16 | character
        qint32 child = -1;
    };
    static constexpr quint64 kNoEdge = ~quint64(0);
    std::vector<Edge> m_edges;                  // open addressing, a power of two long
    int m_edgeShift = 64;
    std::vector<qint32> m_textOfNode;           // node -> index in m_occurrences, or -1
    struct TextSlot
    {
        TextKey key;
        qint32 text = -1;   // index in m_occurrences; -1: a free slot
    };
    std::vector<TextSlot> m_texts;              // open addressing, a power of two long
    int m_textShift = 64;
    std::vector<std::vector<qint32>> m_occurrences;
};

} // namespace ColorMemo
