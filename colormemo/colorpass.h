#pragma once

#include "colormemo/colorrules.h"

#include <optional>
#include <unordered_map>
#include <vector>

// One colouring pass of a memo over the range it is about to paint: the memo's own spans (hot
// spots, tabs, the caret line, the selection), the spans of every enabled rule, then the merge
// into runs through a per-character paint map. Buffers are kept and only grow between passes.
namespace ColorMemo {

// Hot-spot settings: text between BeginChar and EndChar shows like a link.
struct THotSpot
{
    QChar BeginChar = QChar(30);
    QChar EndChar = QChar(31);
    TColor Color = 0xFF0000;       // blue
    TColor MarkerColor = clWindow;
    bool Active = false;
    bool Underlined = true;
};

struct ColorPassInput
{
    QStringView text;        // the memo's text from the scan start to the scan end
    qint32 base = 0;         // character index of text[0]
    THotSpot hotSpot;
    bool wantTabs = true;    // tabs get an order-255 span (left as the control draws them)
    TColor background = clWindow;
    // RedrawAlways: from the start of the caret's line to the caret (inclusive), font colour.
    std::optional<std::pair<qint32, qint32>> caretLineSpan;
    TColor fontColor = clBlack;
    qint32 selectionStart = 0;    // character index
    qint32 selectionLength = 0;
    const TDrawEvent *onDraw = nullptr;
    int colorLimMax = 0;
};

// A stretch of equal colour, order and keyword flag; positions are character indexes.
using Run = TKeyDescr;

class ColorPass
{
public:
    // Runs the pass: compiles the rules if needed, collects the descriptors in the memo's
    // order (hot spots, tabs, caret line, enabled rules, selection) and merges them. The result
    // lives until the next call. Runs of orders 254 and 255 are included (the caller skips them
    // when painting).
    const std::vector<Run> &run(TDrawRules &rules, const ColorPassInput &input);

    // The descriptors of the last pass before the merge (for tests).
    const std::vector<TKeyDescr> &descriptors() const { return m_descriptors; }
    // Lowest StartPos and highest EndPos of the last pass's descriptors; -1 when none.
    qint32 coveredStart() const { return m_coveredStart; }
    qint32 coveredEnd() const { return m_coveredEnd; }

    // The merge on its own: higher order wins a character, equal order the later descriptor.
    static std::vector<Run> mergeRuns(const std::vector<TKeyDescr> &descriptors);

private:
    // The merge's buffers, reused between passes: the distinct styles (colour, order, keyword
    // flag) of the descriptors, numbered from 1, the style number of each descriptor, and the
    // paint map, one cell per character holding the number of the style that wins it (0: none),
    // in the narrowest width that holds every number.
    struct MergeBuffers
    {
        std::vector<TKeyDescr> styles;                  // style n is styles[n - 1]
        std::unordered_map<quint64, quint32> numbers;   // colour | order << 32 | key << 40 -> n
        std::vector<quint32> styleOf;
        std::vector<quint8> map8;
        std::vector<quint16> map16;
        std::vector<quint32> map32;
    };

    void addHotSpots(const ColorPassInput &input);
    // Merges m_descriptors into m_runs; the paint map covers no more than [clipStart, clipEnd].
    void merge(qint32 clipStart, qint32 clipEnd);
    static void mergeDescriptors(const std::vector<TKeyDescr> &descriptors, qint32 clipStart,
                                 qint32 clipEnd, MergeBuffers &buffers, std::vector<Run> &runs,
                                 qint32 &coveredStart, qint32 &coveredEnd);

    std::vector<TKeyDescr> m_descriptors;
    std::vector<Run> m_runs;
    std::vector<TKeyDescr> m_eventArray;
    std::vector<QStringView> m_beginTexts;   // of the enabled delimiter rules, for the index
    BeginTextIndex m_beginIndex;
    MergeBuffers m_merge;
    qint32 m_coveredStart = -1;
    qint32 m_coveredEnd = -1;
};

} // namespace ColorMemo
