#include "colormemo/colorpass.h"

#include <algorithm>
#include <limits>

namespace ColorMemo {

namespace {

qint32 memoPos(qint32 base, qsizetype offset)
{
    return qint32(base + offset);
}

// The merge behind ColorPass::run and ColorPass::mergeRuns. Every descriptor that covers at least
// one character is laid into a paint map of one cell per character, in list order: a cell takes
// a descriptor whose order is at least its own, so a higher order wins and between equal orders
// the later descriptor. Consecutive covered cells of equal colour, order and keyword flag make
// one run. The map covers no more than [clipStart, clipEnd], which keeps a handler's stray
// positions from sizing it; it is reused and only grows.
template <typename Cell>
void mergeDescriptors(const std::vector<TKeyDescr> &descriptors, qint32 clipStart, qint32 clipEnd,
                      std::vector<Cell> &map, std::vector<Run> &runs, qint32 &coveredStart,
                      qint32 &coveredEnd)
{
    runs.clear();
    coveredStart = -1;
    coveredEnd = -1;
    qint32 low = std::numeric_limits<qint32>::max();
    qint32 high = std::numeric_limits<qint32>::min();
    for (const TKeyDescr &d : descriptors) {
        if (d.EndPos < d.StartPos)
            continue; // a free slot or an empty span
        low = std::min(low, d.StartPos);
        high = std::max(high, d.EndPos);
    }
    if (high < low)
        return;
    coveredStart = low;
    coveredEnd = high;

    low = std::max(low, clipStart);
    high = std::min(high, clipEnd);
    if (high < low)
        return;
    const size_t cells = size_t(qint64(high) - low + 1);
    if (map.size() < cells) {
        map.clear();
        map.resize(cells); // value-initialised: all cells clear
    } else {
        std::fill_n(map.begin(), cells, Cell{});
    }

    for (const TKeyDescr &d : descriptors) {
        const qint32 first = std::max(d.StartPos, low);
        const qint32 last = std::min(d.EndPos, high);
        if (last < first)
            continue;
        Cell *cell = map.data() + (qint64(first) - low);
        Cell *const end = map.data() + (qint64(last) - low) + 1;
        for (; cell != end; ++cell) {
            if (d.Order >= cell->order) {
                cell->color = d.Color;
                cell->order = d.Order;
                cell->isKey = d.IsKey;
                cell->covered = true;
            }
        }
    }

    size_t i = 0;
    while (i < cells) {
        const Cell &cell = map[i];
        if (!cell.covered) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < cells && map[j].covered && map[j].color == cell.color
               && map[j].order == cell.order && map[j].isKey == cell.isKey)
            ++j;
        runs.push_back({memoPos(low, qsizetype(i)), memoPos(low, qsizetype(j - 1)), cell.color,
                        cell.order, cell.isKey});
        i = j;
    }
}

} // namespace

const std::vector<Run> &ColorPass::run(TDrawRules &rules, const ColorPassInput &input)
{
    rules.CompileIfNeeded();
    m_descriptors.clear();
    const QStringView text = input.text;
    const qsizetype n = text.size();

    addHotSpots(input);

    if (input.wantTabs) {
        // Tabs keep the control's own drawing: an order no rule reaches.
        for (qsizetype i = text.indexOf(u'\t'); i >= 0; i = text.indexOf(u'\t', i + 1)) {
            const qint32 pos = memoPos(input.base, i);
            m_descriptors.push_back({pos, pos, input.background, OrderTab, false});
        }
    }

    if (input.caretLineSpan) {
        m_descriptors.push_back(
            {input.caretLineSpan->first, input.caretLineSpan->second, input.fontColor, 0, false});
    }

    m_eventArray.resize(size_t(std::max(input.colorLimMax, 0)));
    const ScanRange range{text, input.base, input.onDraw, std::span<TKeyDescr>(m_eventArray)};
    for (const TColorRule &rule : rules) {
        if (rule.Enabled)
            rule.Scan(range, m_descriptors);
    }

    if (input.selectionLength > 0 && n > 0) {
        // The selection keeps the control's own colours; only the part inside the range counts.
        const qint64 first = std::max<qint64>(input.selectionStart, input.base);
        const qint64 last = std::min<qint64>(
            qint64(input.selectionStart) + input.selectionLength - 1, qint64(input.base) + n - 1);
        if (first <= last) {
            m_descriptors.push_back(
                {qint32(first), qint32(last), input.background, OrderSelection, false});
        }
    }

    merge(input.base, n > 0 ? memoPos(input.base, n - 1) : input.base - 1);
    return m_runs;
}

// Text between BeginChar and EndChar in HotSpot.Color (order 252), each marker in MarkerColor
// (order 253). A begin marker with no end marker after it gives nothing and ends the search.
void ColorPass::addHotSpots(const ColorPassInput &input)
{
    const THotSpot &hotSpot = input.hotSpot;
    if (!hotSpot.Active || hotSpot.BeginChar.isNull())
        return;
    const QStringView text = input.text;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype begin = text.indexOf(hotSpot.BeginChar, from);
        if (begin < 0)
            return;
        const qsizetype end = text.indexOf(hotSpot.EndChar, begin + 1);
        if (end < 0)
            return;
        const qint32 beginPos = memoPos(input.base, begin);
        const qint32 endPos = memoPos(input.base, end);
        m_descriptors.push_back(
            {beginPos, beginPos, hotSpot.MarkerColor, OrderHotSpotMarker, false});
        m_descriptors.push_back({beginPos + 1, endPos - 1, hotSpot.Color, OrderHotSpotText, false});
        m_descriptors.push_back({endPos, endPos, hotSpot.MarkerColor, OrderHotSpotMarker, false});
        from = end + 1;
    }
}

void ColorPass::merge(qint32 clipStart, qint32 clipEnd)
{
    mergeDescriptors(m_descriptors, clipStart, clipEnd, m_paintMap, m_runs, m_coveredStart,
                     m_coveredEnd);
}

std::vector<Run> ColorPass::mergeRuns(const std::vector<TKeyDescr> &descriptors)
{
    std::vector<PaintCell> map;
    std::vector<Run> runs;
    qint32 coveredStart = -1;
    qint32 coveredEnd = -1;
    mergeDescriptors(descriptors, std::numeric_limits<qint32>::min(),
                     std::numeric_limits<qint32>::max(), map, runs, coveredStart, coveredEnd);
    return runs;
}

} // namespace ColorMemo
