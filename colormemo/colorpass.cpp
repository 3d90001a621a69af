#include "colormemo/colorpass.h"

#include <algorithm>
#include <limits>

namespace ColorMemo {

namespace {

constexpr qsizetype kMinIndexedEntries = 4;
constexpr qsizetype kMinIndexedText = 32;

qint32 memoPos(qint32 base, qsizetype offset)
{
    return qint32(base + offset);
}

// Lays the descriptors, in list order, into a paint map of one cell per character from low to
// high: a cell takes a descriptor whose order is at least that of the style it holds (0, no
// style, has order 0), so a higher order wins and between equal orders the later descriptor.
// Consecutive cells of one style make one run. The map is reused and only grows.
template <typename Id>
void layAndCollectRuns(const std::vector<TKeyDescr> &descriptors,
                       const std::vector<quint32> &styleOf, const std::vector<TKeyDescr> &styles,
                       qint32 low, qint32 high, std::vector<Id> &map, std::vector<Run> &runs)
{
    const size_t cells = size_t(qint64(high) - low + 1);
    if (map.size() < cells) {
        map.clear();
        map.resize(cells); // value-initialised: no style anywhere
    } else {
        std::fill_n(map.begin(), cells, Id(0));
    }
    std::vector<quint8> orderOf(styles.size() + 1, 0);
    for (size_t s = 0; s < styles.size(); ++s)
        orderOf[s + 1] = styles[s].Order;

    // A rule's spans lie all over a long text: have the cells of a later one read meanwhile.
    constexpr size_t kLookAhead = 8;
    for (size_t i = 0; i < descriptors.size(); ++i) {
#if defined(__GNUC__)
        if (i + kLookAhead < descriptors.size()) {
            const qint32 ahead = descriptors[i + kLookAhead].StartPos;
            if (ahead >= low && ahead <= high)
                __builtin_prefetch(map.data() + (qint64(ahead) - low), 1);
        }
#endif
        const quint32 style = styleOf[i];
        if (style == 0)
            continue;
        const TKeyDescr &d = descriptors[i];
        const qint32 first = std::max(d.StartPos, low);
        const qint32 last = std::min(d.EndPos, high);
        if (last < first)
            continue;
        const quint8 order = d.Order;
        Id *cell = map.data() + (qint64(first) - low);
        Id *const end = map.data() + (qint64(last) - low) + 1;
        for (; cell != end; ++cell)
            *cell = order >= orderOf[*cell] ? Id(style) : *cell;
    }

    size_t i = 0;
    while (i < cells) {
        const Id style = map[i];
        if (style == 0) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < cells && map[j] == style)
            ++j;
        const TKeyDescr &s = styles[size_t(style) - 1];
        runs.push_back({memoPos(low, qsizetype(i)), memoPos(low, qsizetype(j - 1)), s.Color,
                        s.Order, s.IsKey});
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
    ScanRange range{text, input.base, input.onDraw, std::span<TKeyDescr>(m_eventArray)};
    // With many delimiter entries, one index of their begin texts replaces a search of the
    // whole range per entry; for a few entries or a short range the plain searches are cheaper.
    BeginTextIndex::collectBeginTexts(rules, m_beginTexts);
    if (qsizetype(m_beginTexts.size()) >= kMinIndexedEntries && n >= kMinIndexedText) {
        m_beginIndex.setBeginTexts(m_beginTexts);
        m_beginIndex.build(text);
        range.beginIndex = &m_beginIndex;
    } else {
        m_beginIndex.clear();
    }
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

// The merge behind ColorPass::run and ColorPass::mergeRuns. Every descriptor that covers at least
// one character takes part; a character shows the descriptor that wins it (see above), and
// consecutive characters of equal colour, order and keyword flag make one run. Each distinct
// (colour, order, keyword flag) is numbered first, so that the paint map needs one byte a
// character in all but unusual passes. The map covers no more than [clipStart, clipEnd], which
// keeps a handler's stray positions from sizing it.
void ColorPass::mergeDescriptors(const std::vector<TKeyDescr> &descriptors, qint32 clipStart,
                                 qint32 clipEnd, MergeBuffers &buffers, std::vector<Run> &runs,
                                 qint32 &coveredStart, qint32 &coveredEnd)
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

    // Style numbers from 1; 0 for a descriptor that paints nothing.
    buffers.styles.clear();
    buffers.numbers.clear();
    buffers.styleOf.resize(descriptors.size());
    quint64 lastKey = ~quint64(0);
    quint32 lastStyle = 0;
    for (size_t i = 0; i < descriptors.size(); ++i) {
        const TKeyDescr &d = descriptors[i];
        if (d.EndPos < d.StartPos || d.EndPos < low || d.StartPos > high) {
            buffers.styleOf[i] = 0;
            continue;
        }
        const quint64 key
            = quint64(quint32(d.Color)) | (quint64(d.Order) << 32) | (quint64(d.IsKey) << 40);
        if (key != lastKey) {
            const auto [it, added]
                = buffers.numbers.try_emplace(key, quint32(buffers.styles.size() + 1));
            if (added)
                buffers.styles.push_back({0, 0, d.Color, d.Order, d.IsKey});
            lastKey = key;
            lastStyle = it->second;
        }
        buffers.styleOf[i] = lastStyle;
    }

    const size_t styleCount = buffers.styles.size();
    if (styleCount <= std::numeric_limits<quint8>::max()) {
        layAndCollectRuns(descriptors, buffers.styleOf, buffers.styles, low, high, buffers.map8,
                          runs);
    } else if (styleCount <= std::numeric_limits<quint16>::max()) {
        layAndCollectRuns(descriptors, buffers.styleOf, buffers.styles, low, high, buffers.map16,
                          runs);
    } else {
        layAndCollectRuns(descriptors, buffers.styleOf, buffers.styles, low, high, buffers.map32,
                          runs);
    }
}

void ColorPass::merge(qint32 clipStart, qint32 clipEnd)
{
    mergeDescriptors(m_descriptors, clipStart, clipEnd, m_merge, m_runs, m_coveredStart,
                     m_coveredEnd);
}

std::vector<Run> ColorPass::mergeRuns(const std::vector<TKeyDescr> &descriptors)
{
    MergeBuffers buffers;
    std::vector<Run> runs;
    qint32 coveredStart = -1;
    qint32 coveredEnd = -1;
    mergeDescriptors(descriptors, std::numeric_limits<qint32>::min(),
                     std::numeric_limits<qint32>::max(), buffers, runs, coveredStart, coveredEnd);
    return runs;
}

} // namespace ColorMemo
