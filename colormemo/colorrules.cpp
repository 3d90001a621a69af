#include "colormemo/colorrules.h"

#include "colormemo/keywordmatcher.h"
#include "colormemo/textsearch.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace ColorMemo {

namespace {

QString asciiUpper(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(detail::asciiUpper(text[i].unicode()));
    return result;
}

// Asks for the memory at address to be read into the cache; a hint only.
inline void prefetch(const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

constexpr bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Word characters for the keyword boundary test: ASCII letters and '@' only, so digits,
// '_', line breaks and non-ASCII letters all separate words.
constexpr bool isWordChar(char16_t c)
{
    return isAsciiLetter(c) || c == u'@';
}

// Rule lines are trimmed the way the settings files were always read: every character up to
// and including the space counts as blank, control characters too.
QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.sliced(begin, end - begin);
}

bool isBlank(QStringView text)
{
    return trimmedBlanks(text).isEmpty();
}

std::optional<quint32> readHexDigits(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + quint64(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt; // wider than a colour reference
    }
    return quint32(value);
}

// A text holding "$" read as an integer: optional blanks and sign, then "$" and hexadecimal
// digits. A "$" anywhere else makes it no number.
std::optional<quint32> readDollarInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size() || text[i] != u'$')
        return std::nullopt;
    const auto value = readHexDigits(text.sliced(i + 1));
    if (!value)
        return std::nullopt;
    return negative ? quint32(0u - *value) : *value;
}

struct NamedColor
{
    QStringView name;
    TColor color;
};

constexpr NamedColor kNamedColors[] = {
    {u"BLACK", 0x000000},  {u"MAROON", 0x000080},  {u"GREEN", 0x008000}, {u"OLIVE", 0x008080},
    {u"NAVY", 0x800000},   {u"PURPLE", 0x800080},  {u"TEAL", 0x808000},  {u"GRAY", 0x808080},
    {u"SILVER", 0xC0C0C0}, {u"RED", 0x0000FF},     {u"LIME", 0x00FF00},  {u"YELLOW", 0x00FFFF},
    {u"BLUE", 0xFF0000},   {u"FUCHSIA", 0xFF00FF}, {u"AQUA", 0xFFFF00},  {u"WHITE", 0xFFFFFF},
};

TColor colorOr(QStringView colorText, TColor fallback)
{
    return isBlank(colorText) ? fallback : ParseColor(colorText);
}

// Finds, for a delimiter table, the entry whose begin text occurs first at or after a position.
// Each entry's next occurrence is kept and looked for again only once the position has passed
// it, so a rule with many entries costs one pass over the text per entry, not per match. With
// an index of the text, an entry walks its list of occurrences instead of the text.
class BeginFinder
{
public:
    BeginFinder(const std::array<TDelimiter, DelimiterCount> &table, const ScanRange &range)
        : m_table(table), m_text(range.text)
    {
        const BeginTextIndex *index = range.beginIndex;
        if (index
            && (index->text().data() != m_text.data() || index->text().size() != m_text.size()))
            index = nullptr;
        for (; m_count < DelimiterCount; ++m_count) {
            const QString &begin = m_table[size_t(m_count)].BeginText;
            if (begin.isEmpty())
                break;
            m_next[size_t(m_count)] = -1;
            m_listed[size_t(m_count)] = index ? index->occurrences(begin) : nullptr;
            m_cursor[size_t(m_count)] = 0;
        }
    }

    // The earliest begin occurrence at or after p; entry is -1 when no begin text occurs any more.
    // Between entries found at the same place, the earlier entry wins.
    qsizetype find(qsizetype p, int &entry)
    {
        qsizetype best = kNever;
        entry = -1;
        for (int e = 0; e < m_count; ++e) {
            qsizetype &next = m_next[size_t(e)];
            if (next < p)
                next = nextOccurrence(e, p);
            if (next < best) {
                best = next;
                entry = e;
            }
        }
        return best;
    }

private:
    qsizetype nextOccurrence(int e, qsizetype p)
    {
        if (const std::vector<qint32> *listed = m_listed[size_t(e)]) {
            size_t &cursor = m_cursor[size_t(e)];
            const auto it = std::lower_bound(listed->begin() + qsizetype(cursor), listed->end(), p,
                                             [](qint32 at, qsizetype from) { return at < from; });
            cursor = size_t(it - listed->begin());
            // The text after a later occurrence is read when its end is searched: have it
            // brought into the cache meanwhile, as a rule's occurrences lie far apart.
            if (listed->end() - it > kLookAhead)
                prefetch(m_text.utf16() + it[kLookAhead]);
            return it == listed->end() ? kNever : qsizetype(*it);
        }
        const qsizetype at = m_text.indexOf(m_table[size_t(e)].BeginText, p);
        return at < 0 ? kNever : at;
    }

    static constexpr qsizetype kNever = std::numeric_limits<qsizetype>::max();
    static constexpr qsizetype kLookAhead = 8;
    const std::array<TDelimiter, DelimiterCount> &m_table;
    QStringView m_text;
    int m_count = 0;
    std::array<qsizetype, DelimiterCount> m_next;
    std::array<const std::vector<qint32> *, DelimiterCount> m_listed; // null: search the text
    std::array<size_t, DelimiterCount> m_cursor; // first listed occurrence not yet passed
};

qint32 memoPos(qint32 base, qsizetype offset)
{
    return qint32(base + offset);
}

} // namespace

TColor ParseColor(QStringView text)
{
    const QStringView trimmed = trimmedBlanks(text);
    constexpr qsizetype kMaxColorText = 10;
    char16_t buffer[kMaxColorText];
    qsizetype length = std::min(trimmed.size(), kMaxColorText);
    for (qsizetype i = 0; i < length; ++i)
        buffer[i] = detail::asciiUpper(trimmed[i].unicode());

    const QStringView upper(buffer, length);
    for (const NamedColor &named : kNamedColors) {
        if (upper == named.name)
            return named.color;
    }

    // Delete the first "#", wherever it stands.
    if (const qsizetype hash = upper.indexOf(u'#'); hash >= 0) {
        std::copy(buffer + hash + 1, buffer + length, buffer + hash);
        --length;
    }
    const QStringView number(buffer, length);
    const std::optional<quint32> value
        = number.contains(u'$') ? readDollarInteger(number) : readHexDigits(number);
    if (!value)
        return clWhite;
    // Web order RRGGBB to a colour reference 0x00BBGGRR: swap the lowest and the third byte.
    const quint32 v = *value;
    return TColor((v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu));
}

void TColorRule::setKeywords(const QStringList &lines)
{
    m_keywords = lines;
    compileKeywords();
}

void TColorRule::setKeyBegEndLst(const QStringList &lines)
{
    m_keyBegEndLst = lines;
    compileBegEnd();
}

void TColorRule::setKeyLineEndLst(const QStringList &lines)
{
    m_keyLineEndLst = lines;
    compileLineEnd();
}

void TColorRule::Assign(const TColorRule &other)
{
    if (&other == this)
        return;
    KeyDrawingType = other.KeyDrawingType;
    ZOrder = other.ZOrder;
    KeyMaxHeight = other.KeyMaxHeight;
    KeyCase = other.KeyCase;
    Enabled = other.Enabled;
    PartWord = other.PartWord;
    DefKeyColor = other.DefKeyColor;
    setKeywords(other.m_keywords);
    setKeyLineEndLst(other.m_keyLineEndLst);
    setKeyBegEndLst(other.m_keyBegEndLst);
}

bool TColorRule::Compile()
{
    compileBegEnd();
    bool hasContent = !m_keyBegEndLst.isEmpty();
    if (KeyDrawingType == TKeyDrawingType::dtKeyShow) {
        compileKeywords();
        hasContent = hasContent || !m_keywords.isEmpty();
    }
    if (KeyDrawingType == TKeyDrawingType::dtBeginLineEnd) {
        compileLineEnd();
        hasContent = hasContent || !m_keyLineEndLst.isEmpty();
    }
    return hasContent;
}

// Line i fills entry i: "begin;end[;colour]". A line without ";" or starting with it leaves
// its entry empty, which ends the table for scanning.
void TColorRule::compileBegEnd()
{
    m_delimiters.fill(TDelimiter{});
    const qsizetype count = std::min<qsizetype>(m_keyBegEndLst.size(), DelimiterCount);
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView line = m_keyBegEndLst.at(i);
        const qsizetype first = line.indexOf(u';');
        if (first <= 0)
            continue;
        const QStringView rest = line.sliced(first + 1);
        const qsizetype second = rest.indexOf(u';');
        const QStringView endText = second < 0 ? rest : rest.first(second);
        const QStringView colorText = second < 0 ? QStringView() : rest.sliced(second + 1);
        TDelimiter &entry = m_delimiters[size_t(i)];
        entry.BeginText = line.first(first).left(MaxDelimiterText).toString();
        entry.EndText = endText.left(MaxDelimiterText).toString();
        entry.Color = colorOr(colorText, DefKeyColor);
    }
}

// "begin[;colour]"; a line starting with ";;" begins with ";" itself, and a line starting with
// a single ";" is all begin text.
void TColorRule::compileLineEnd()
{
    m_delimiters.fill(TDelimiter{});
    const qsizetype count = std::min<qsizetype>(m_keyLineEndLst.size(), DelimiterCount);
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView line = m_keyLineEndLst.at(i);
        const qsizetype first = line.indexOf(u';');
        QStringView beginText = line;
        QStringView colorText;
        if (line.startsWith(u";;")) {
            beginText = line.first(1);
            colorText = line.sliced(2);
        } else if (first > 0) {
            beginText = line.first(first);
            colorText = line.sliced(first + 1);
        }
        TDelimiter &entry = m_delimiters[size_t(i)];
        entry.BeginText = beginText.left(MaxDelimiterText).toString();
        entry.Color = colorOr(colorText, DefKeyColor);
    }
}

// Builds KeyPattern ("*WORD*+<n>*" per keyword, n = colour number 1..41) and the list the scan
// uses. Two cases the pattern cannot express are settled here:
// - a word longer than MaxKeywordLength characters, or holding "*" (the pattern's separator),
//   is skipped: it is never matched and takes no colour number;
// - a keyword naming a colour beyond the 41 the table holds takes DefKeyColor's number when
//   DefKeyColor is in the table, else number 41, the last entry.
void TColorRule::compileKeywords()
{
    m_keyPattern = QStringLiteral("*");
    m_keyColors.clear();
    m_compiledKeywords.clear();
    for (const QString &line : std::as_const(m_keywords)) {
        if (isBlank(line))
            continue;
        const qsizetype semicolon = line.indexOf(u';');
        const QStringView word
            = semicolon < 0 ? QStringView(line) : QStringView(line).first(semicolon);
        const QStringView colorText
            = semicolon < 0 ? QStringView() : QStringView(line).sliced(semicolon + 1);
        if (isBlank(word) || word.size() > MaxKeywordLength || word.contains(u'*'))
            continue;
        const TColor color = colorOr(colorText, DefKeyColor);

        qsizetype number = m_keyColors.indexOf(color);
        if (number < 0 && m_keyColors.size() < MaxKeyColors) {
            m_keyColors.append(color);
            number = m_keyColors.size() - 1;
        }
        if (number < 0) {
            number = m_keyColors.indexOf(DefKeyColor);
            if (number < 0)
                number = MaxKeyColors - 1;
        }

        const QString compiled = KeyCase ? word.toString() : asciiUpper(word);
        m_keyPattern += compiled;
        m_keyPattern += u"*+";
        m_keyPattern += QChar(char16_t(number + 1));
        m_keyPattern += u'*';
        m_compiledKeywords.append({compiled, m_keyColors.at(number)});
    }
}

void TColorRule::Scan(const ScanRange &range, std::vector<TKeyDescr> &out) const
{
    switch (KeyDrawingType) {
    case TKeyDrawingType::dtKeyShow:
        scanKeywords(range, out);
        break;
    case TKeyDrawingType::dtEventDraw:
        scanEvent(range, out);
        break;
    case TKeyDrawingType::dtBeginEnd:
        scanBeginEnd(range, out);
        break;
    case TKeyDrawingType::dtBeginLineEnd:
        scanLineEnd(range, out);
        break;
    }
}

// Every keyword is searched on its own over the whole range, left to right, each search going
// on right behind the previous occurrence; spans of different words may overlap. When KeyCase is
// False the words were upper-cased when compiled and the text's ASCII letters are compared
// upper-cased. Each word's occurrences are kept apart and appended word after word, as one
// search per word appends them.
void TColorRule::scanKeywords(const ScanRange &range, std::vector<TKeyDescr> &out) const
{
    const qsizetype words = m_compiledKeywords.size();
    if (words == 0) // KeyPattern holds no word
        return;
    std::vector<QStringView> list;
    list.reserve(size_t(words));
    for (const CompiledKeyword &keyword : m_compiledKeywords)
        list.push_back(keyword.word);

    const QStringView text = range.text;
    const qsizetype n = text.size();
    const auto appendSpan = [&](qsizetype w, qsizetype at) {
        out.push_back({memoPos(range.base, at),
                       memoPos(range.base, at + list[size_t(w)].size() - 1),
                       m_compiledKeywords[w].color, ZOrder, true});
    };
    std::vector<std::vector<qint32>> found(words > 1 ? size_t(words) : 0);
    KeywordMatcher(list).match(text, !KeyCase, [&](qint32 w, qsizetype at) {
        const qsizetype length = list[size_t(w)].size();
        if (!PartWord) {
            if (at > 0 && isWordChar(text[at - 1].unicode()))
                return;
            if (at + length < n && isWordChar(text[at + length].unicode()))
                return;
        }
        if (words == 1)
            appendSpan(w, at);
        else
            found[size_t(w)].push_back(qint32(at));
    });
    for (size_t w = 0; w < found.size(); ++w) {
        for (const qint32 at : found[w])
            appendSpan(qsizetype(w), at);
    }
}

// Blocks from a begin text to the next end text, not nested. A begin without an end ends the
// rule's scan. An entry with an empty end text never closes, so it ends the scan as well.
void TColorRule::scanBeginEnd(const ScanRange &range, std::vector<TKeyDescr> &out) const
{
    const QStringView text = range.text;
    const qsizetype n = text.size();
    BeginFinder finder(m_delimiters, range);
    qsizetype p = 0;
    while (p < n) {
        int entry = -1;
        const qsizetype begin = finder.find(p, entry);
        if (entry < 0)
            return;
        const TDelimiter &delimiter = m_delimiters[size_t(entry)];
        if (delimiter.EndText.isEmpty())
            return;
        const qsizetype end = detail::searchForward(text, delimiter.EndText, begin + 1);
        if (end < 0)
            return;
        out.push_back({memoPos(range.base, begin),
                       memoPos(range.base, end + delimiter.EndText.size() - 1), delimiter.Color,
                       ZOrder, false});
        p = end + 1;
    }
}

// From a begin text to the end of its line: the span stops before the CR of the next CR LF,
// or at the last character of the scanned text.
void TColorRule::scanLineEnd(const ScanRange &range, std::vector<TKeyDescr> &out) const
{
    const QStringView text = range.text;
    const qsizetype n = text.size();
    BeginFinder finder(m_delimiters, range);
    qsizetype p = 0;
    while (p < n) {
        int entry = -1;
        const qsizetype begin = finder.find(p, entry);
        if (entry < 0)
            return;
        const qsizetype lineBreak = detail::searchForward(text, u"\r\n", begin);
        const qsizetype last = lineBreak < 0 ? n - 1 : lineBreak - 1;
        out.push_back({memoPos(range.base, begin), memoPos(range.base, last),
                       m_delimiters[size_t(entry)].Color, ZOrder, false});
        p = lineBreak < 0 ? n : lineBreak + 1;
    }
}

// Spans from the memo's OnDraw handler, counted from the scan start; a handler order of 0
// takes the rule's ZOrder.
void TColorRule::scanEvent(const ScanRange &range, std::vector<TKeyDescr> &out) const
{
    if (!range.onDraw || !*range.onDraw || range.eventArray.empty())
        return;
    std::fill(range.eventArray.begin(), range.eventArray.end(), TKeyDescr{0, 0, 0, 0, false});
    int itemsCount = 0;
    (*range.onDraw)(*this, range.text, range.eventArray, itemsCount);
    const qsizetype count
        = std::clamp<qsizetype>(itemsCount, 0, qsizetype(range.eventArray.size()));
    for (qsizetype i = 0; i < count; ++i) {
        const TKeyDescr &item = range.eventArray[size_t(i)];
        out.push_back({memoPos(range.base, item.StartPos), memoPos(range.base, item.EndPos),
                       item.Color, item.Order ? item.Order : ZOrder, false});
    }
}

// Items added, removed or replaced are compiled again before the next pass, so settings made
// after a list (KeyCase after Keywords) take effect.
TColorRule &TDrawRules::add()
{
    NeedsCompile = true;
    return m_rules.emplace_back();
}

void TDrawRules::clear()
{
    NeedsCompile = true;
    m_rules.clear();
}

void TDrawRules::Assign(const TDrawRules &other)
{
    if (&other == this)
        return;
    m_rules.clear();
    m_rules.reserve(other.m_rules.size());
    for (const TColorRule &rule : other.m_rules)
        m_rules.emplace_back().Assign(rule);
    NeedsCompile = true;
}

void TDrawRules::CompileIfNeeded()
{
    if (!NeedsCompile)
        return;
    bool anyContent = false;
    for (TColorRule &rule : m_rules) {
        if (rule.Compile())
            anyContent = true;
    }
    NeedsCompile = !anyContent;
}


} // namespace ColorMemo