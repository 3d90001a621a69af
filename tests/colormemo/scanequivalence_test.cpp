// The fast paths of the colouring pass against plain references written here (one library
// search per delimiter entry and per step, an upper-cased copy for keywords, a paint map cell of
// colour, order and flag per character): each rule's scan with and without the begin-text
// index, and the pass's merge, on generated HTML-like texts and generated descriptor lists. Any
// difference in a descriptor or in the order of the list is a fault, since the merge settles
// equal orders by list position.
#include "colormemo/colorpass.h"
#include "tests/support/colormemoprinters.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace {

using namespace ColorMemo;
using TestSupport::PrintTo;

using Descrs = std::vector<TKeyDescr>;

// --- References -----------------------------------------------------------------------------

char16_t upperAscii(char16_t c)
{
    // Only ASCII a–z are shifted, by the 32 that separates the lower-case and upper-case ASCII
    // blocks ('q' becomes 'Q'). Letters such as 'ż' pass through unchanged, so keyword search
    // without KeyCase folds only ASCII.
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

bool isWordCharacter(char16_t c)
{
    // The whole-word test treats only ASCII letters and '@' as word characters. Digits, '_' and
    // non-ASCII letters count as boundaries, so without PartWord "x" is not found inside "@x" but
    // "łąka" is found beside "ż".
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'@';
}

// The earliest begin of the table's entries at or after p, by one plain search per entry.
qsizetype firstBegin(const TColorRule &rule, QStringView text, qsizetype p, int &entry)
{
    // -1 in both the result and entry means that no entry's begin text occurs at or after p.
    qsizetype best = -1;
    entry = -1;
    for (int e = 0; e < DelimiterCount; ++e) {
        const QString &begin = rule.DelimiterTable()[size_t(e)].BeginText;
        // The table is read as filled from entry 0. The first empty BeginText ends it, so entries
        // after a gap are never searched.
        if (begin.isEmpty())
            break;
        const qsizetype at = text.indexOf(begin, p);
        // The strict < keeps the earlier entry on a tie. With "<!--" as entry 0 and "<" as entry 1
        // both matching at one position, "<!--" wins.
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            entry = e;
        }
    }
    return best;
}

// Words and colours read back from KeyPattern: "*", then "word*+<colour number>*" per word.
void appendKeywordSpans(const TColorRule &rule, QStringView text, qint32 base, Descrs &out)
{
    const QString &pattern = rule.KeyPattern();
    // An empty pattern, or one holding only "*", has no word to read, so no spans are produced.
    if (pattern.trimmed().size() < 3)
        return;
    // The search runs on a copy so it can be case-folded. upperAscii never changes the length, so
    // match positions still index the original text one to one.
    QString haystack = text.toString();
    if (!rule.KeyCase) {
        for (QChar &c : haystack)
            c = QChar(upperAscii(c.unicode()));
    }
    // Position 1 skips the pattern's leading "*".
    qsizetype pos = 1;
    while (pos < pattern.size()) {
        const qsizetype marker = pattern.indexOf(u"*+", pos);
        const QString word = pattern.mid(pos, marker - pos);
        // The character after "*+" carries the colour as a code unit one above its KeyColors
        // index. For example, a code unit of value 2 picks KeyColors().at(1).
        const TColor color = rule.KeyColors().at(pattern.at(marker + 2).unicode() - 1);
        // Skipping "*+", the colour character and the closing "*" lands on the next word's first
        // character.
        pos = marker + 4;
        // Each word is searched again from position 0. As a result, spans come out grouped word by
        // word in pattern order, not sorted by position.
        for (qsizetype from = 0;;) {
            const qsizetype at = haystack.indexOf(word, from);
            if (at < 0)
                break;
            // The search resumes after the whole match, so overlapping occurrences of one word are
            // not reported: "nenene" holds one "nene", not two.
            from = at + word.size();
            const qsizetype after = at + word.size();
            // Without PartWord, a match needs a text edge or a non-word character on both sides.
            // The "&" rule sets PartWord, so it matches anywhere.
            if (!rule.PartWord
                && ((at > 0 && isWordCharacter(haystack.at(at - 1).unicode()))
                    || (after < haystack.size() && isWordCharacter(haystack.at(after).unicode()))))
                continue;
            // The end is inclusive: a three-letter word at 10 with base 4 gives 14..16. Only
            // keyword spans set IsKey.
            out.push_back({qint32(base + at), qint32(base + after - 1), color, rule.ZOrder, true});
        }
    }
}

Descrs referenceScan(const TColorRule &rule, QStringView text, qint32 base)
{
    Descrs out;
    const qsizetype n = text.size();
    // Drawing types other than these three produce no spans.
    if (rule.KeyDrawingType == TKeyDrawingType::dtKeyShow) {
        appendKeywordSpans(rule, text, base, out);
    } else if (rule.KeyDrawingType == TKeyDrawingType::dtBeginEnd) {
        for (qsizetype p = 0; p < n;) {
            int entry = -1;
            const qsizetype begin = firstBegin(rule, text, p, entry);
            if (begin < 0)
                break;
            const TDelimiter &d = rule.DelimiterTable()[size_t(entry)];
            // The end is searched from begin + 1, so it may share characters with the begin text:
            // for "<;>", the text "<>" gives end 1. An empty EndText (as in "<P;;Red") or an
            // unmatched end stops the whole scan, and later begins are never coloured.
            const qsizetype end = d.EndText.isEmpty() ? -1 : text.indexOf(d.EndText, begin + 1);
            if (end < 0)
                break;
            // The span runs through the last character of the end text: "<!--a-->" at 0 finds
            // "-->" at 5 and gives 0..7.
            out.push_back({qint32(base + begin), qint32(base + end + d.EndText.size() - 1), d.Color,
                           rule.ZOrder, false});
            // Scanning resumes one past the end text's first character, not past the whole end
            // text. A begin text lying inside a longer end text can therefore start the next span.
            p = end + 1;
        }
    } else if (rule.KeyDrawingType == TKeyDrawingType::dtBeginLineEnd) {
        for (qsizetype p = 0; p < n;) {
            int entry = -1;
            const qsizetype begin = firstBegin(rule, text, p, entry);
            if (begin < 0)
                break;
            // Only the pair "\r\n" ends a line here. A lone "\r" or "\n" does not, so a span can
            // run across them.
            const qsizetype lineBreak = text.indexOf(u"\r\n", begin);
            // The span stops before "\r\n", or at the text's last character when no pair follows.
            out.push_back({qint32(base + begin), qint32(base + (lineBreak < 0 ? n : lineBreak) - 1),
                           rule.DelimiterTable()[size_t(entry)].Color, rule.ZOrder, false});
            // Resuming at the '\n' of the pair means the next begin must come after this line.
            p = lineBreak < 0 ? n : lineBreak + 1;
        }
    }
    return out;
}

// The merge as described: a map of one cell per character, descriptors laid in list order, a
// cell taken by an order at least its own; equal neighbouring cells make one run.
Descrs referenceMerge(const Descrs &descriptors)
{
    // low and high start inverted, so a list with no descriptor where EndPos >= StartPos leaves
    // high < low and yields no runs.
    qint64 low = std::numeric_limits<qint64>::max();
    qint64 high = std::numeric_limits<qint64>::min();
    for (const TKeyDescr &d : descriptors) {
        // Descriptors ending before they start neither widen the range nor paint anything, since
        // their inner loop below runs zero times.
        if (d.EndPos >= d.StartPos) {
            low = std::min<qint64>(low, d.StartPos);
            high = std::max<qint64>(high, d.EndPos);
        }
    }
    Descrs runs;
    if (high < low)
        return runs;
    struct Cell
    {
        TColor color = 0;
        quint8 order = 0;
        bool isKey = false;
        bool covered = false;
        // Equality covers order and isKey as well as colour. The same colour at a different order
        // therefore starts a new run.
        bool operator==(const Cell &) const = default;
    };
    std::vector<Cell> map(size_t(high - low + 1));
    for (const TKeyDescr &d : descriptors) {
        for (qint64 at = d.StartPos; at <= d.EndPos; ++at) {
            Cell &cell = map[size_t(at - low)];
            // The >= lets a later descriptor of equal order overwrite an earlier one, so list
            // position settles ties. Since untouched cells hold order 0, an order-0 descriptor
            // still paints them.
            if (d.Order >= cell.order)
                cell = {d.Color, d.Order, d.IsKey, true};
        }
    }
    for (size_t i = 0; i < map.size(); ++i) {
        // Uncovered cells leave gaps that no run bridges.
        if (!map[i].covered)
            continue;
        // An uncovered previous cell has covered false and never equals this one. A run therefore
        // restarts after every gap, and runs.back() exists whenever it is extended.
        if (i > 0 && map[i] == map[i - 1]) {
            ++runs.back().EndPos;
            continue;
        }
        runs.push_back({qint32(low + qint64(i)), qint32(low + qint64(i)), map[i].color,
                        map[i].order, map[i].isKey});
    }
    return runs;
}

// --- Generated rules and texts --------------------------------------------------------------

TColorRule &addRule(TDrawRules &rules, TKeyDrawingType kind, quint8 zOrder,
                    const QStringList &lines)
{
    TColorRule &rule = rules.add();
    rule.KeyDrawingType = kind;
    rule.ZOrder = zOrder;
    // Any kind other than keywords and begin-to-line-end gets its lines as begin;end;colour
    // entries.
    if (kind == TKeyDrawingType::dtKeyShow)
        rule.setKeywords(lines);
    else if (kind == TKeyDrawingType::dtBeginLineEnd)
        rule.setKeyLineEndLst(lines);
    else
        rule.setKeyBegEndLst(lines);
    return rule;
}

const QStringList kTagNames = {
    QStringLiteral("A"),      QStringLiteral("B"),          QStringLiteral("Br"),
    QStringLiteral("BODY"),   QStringLiteral("Table"),      QStringLiteral("td"),
    QStringLiteral("TR"),     QStringLiteral("TH"),         QStringLiteral("TBODY"),
    QStringLiteral("script"), QStringLiteral("STYLE"),      QStringLiteral("P"),
    QStringLiteral("PRE"),    QStringLiteral("BLOCKQUOTE"), QStringLiteral("Łąka"),
    QStringLiteral("I"),      QStringLiteral("IMG"),        QStringLiteral("TD"),
};

// The editor's kind of rule set: the five built-in rules, then four entries per tag (upper-
// cased and as written, opening and closing), plus rules of the other kinds and shapes.
TDrawRules generatedRules()
{
    using enum TKeyDrawingType;
    TDrawRules rules;
    addRule(rules, dtBeginEnd, 0, {QStringLiteral("<;>;Navy")});
    addRule(rules, dtBeginEnd, 200, {QStringLiteral("\";\";Navy")});
    addRule(rules, dtKeyShow, 0, {QStringLiteral("&;Lime")}).PartWord = true;
    addRule(rules, dtBeginEnd, 205, {QStringLiteral("{;};Fuchsia")});
    TColorRule &script = rules.add();
    script.KeyDrawingType = dtKeyShow;
    script.ZOrder = 201;
    script.DefKeyColor = clMaroon;
    script.setKeywords({QStringLiteral("function"), QStringLiteral("="), QStringLiteral("var"),
                        QStringLiteral("if"), QStringLiteral("else"), QStringLiteral("new")});
    const QStringList colours = {QStringLiteral("Teal"), QStringLiteral("Purple"),
                                 QStringLiteral("#123456"), QStringLiteral("Olive")};
    for (qsizetype i = 0; i < kTagNames.size(); ++i) {
        const QString &name = kTagNames.at(i);
        // Colours cycle by tag index: tag 4 ("Table") takes colours.at(0), "Teal".
        const QString tail = QStringLiteral(";>;") + colours.at(i % colours.size());
        addRule(rules, dtBeginEnd, 0,
                {QStringLiteral("<") + name.toUpper() + tail,
                 QStringLiteral("</") + name.toUpper() + tail, QStringLiteral("<") + name + tail,
                 QStringLiteral("</") + name + tail});
    }
    // The two entries can begin at one position, which exercises the entry tie in firstBegin.
    addRule(rules, dtBeginEnd, 3, {QStringLiteral("<!--;-->;Gray"), QStringLiteral("<;>;Red")});
    addRule(rules, dtBeginLineEnd, 4, {QStringLiteral("//;Gray"), QStringLiteral("#;Red")});
    TColorRule &caseKept = addRule(rules, dtKeyShow, 6,
                                   {QStringLiteral("Żółw;Red"), QStringLiteral("new"),
                                    QStringLiteral("łąka;Blue"), QStringLiteral("ne")});
    // This rule keeps case, so "Żółw" and "łąka" must match as written. The next rule folds case,
    // and it holds two spellings of "var".
    caseKept.KeyCase = true;
    addRule(rules, dtKeyShow, 7,
            {QStringLiteral("żółw;Red"), QStringLiteral("Var;Green"), QStringLiteral("vAr;Blue"),
             QStringLiteral("@x")});
    addRule(rules, dtKeyShow, 7, {QStringLiteral("&nbsp;Navy"), QStringLiteral("&amp;Red")});
    // Begin texts starting with non-ASCII letters check that the index handles characters outside
    // ASCII.
    addRule(rules, dtBeginEnd, 8, {QStringLiteral("ż;ó;Red"), QStringLiteral("Ża;>;Blue")});
    // Disabled, so both tests skip it, and the pass must skip it too.
    addRule(rules, dtBeginEnd, 9, {QStringLiteral("<B;>;Red")}).Enabled = false;
    // The empty end text of "<P" makes this rule's scan stop at any text where "<P" comes first.
    addRule(rules, dtBeginEnd, 9, {QStringLiteral("<P;;Red"), QStringLiteral("<;>;Blue")});
    rules.CompileIfNeeded();
    return rules;
}

QString generatedText(unsigned seed, qsizetype length)
{
    static const QStringList kTokens = {
        QStringLiteral("<"),      QStringLiteral(">"),        QStringLiteral("</"),
        QStringLiteral("\""),     QStringLiteral("&"),        QStringLiteral("{"),
        QStringLiteral("}"),      QStringLiteral("\r\n"),     QStringLiteral(" "),
        QStringLiteral("="),      QStringLiteral("@"),        QStringLiteral("_5"),
        QStringLiteral("//"),     QStringLiteral("#"),        QStringLiteral("<!--"),
        QStringLiteral("-->"),    QStringLiteral("żółw"),     QStringLiteral("Żółw"),
        QStringLiteral("łąka"),   QStringLiteral("ĄĘ"),       QStringLiteral("é"),
        QStringLiteral("x"),      QStringLiteral("function"), QStringLiteral("VAR"),
        QStringLiteral("if"),     QStringLiteral("Else"),     QStringLiteral("new"),
        QStringLiteral("\r"),     QStringLiteral("\n"),       QStringLiteral("\t"),
        QStringLiteral("&NBSP;"), QStringLiteral("&nbsp"),    QStringLiteral("&Amp"),
    };
    std::mt19937 random(seed);
    // One draw picks either a token or a tag name, with tag names taking the indices after the
    // tokens.
    std::uniform_int_distribution<int> pick(0, int(kTokens.size() + kTagNames.size()) - 1);
    std::uniform_int_distribution<int> coin(0, 2);
    QString text;
    while (text.size() < length) {
        const int i = pick(random);
        if (i < kTokens.size()) {
            text += kTokens.at(i);
            continue;
        }
        QString name = kTagNames.at(i - kTokens.size());
        // A tag name comes out lower-cased with chance 1/3, as written with 2/9, and upper-cased
        // with 4/9. It is then opened with "<" with chance 2/3 and closed with "</" with 1/3.
        name = coin(random) == 0 ? name.toLower() : coin(random) == 0 ? name : name.toUpper();
        text += (coin(random) == 0 ? QStringLiteral("</") : QStringLiteral("<")) + name;
    }
    // Truncation can split a token such as "\r\n" or "<!--", so texts also end mid-token.
    text.truncate(length);
    return text;
}

struct EquivalenceCase
{
    const char *name;
    unsigned seed;
    qsizetype length;
    // base is added to every position, which checks that offsets pass through both scans and the
    // merge.
    qint32 base;
};

const EquivalenceCase kEquivalenceCases[] = {
    {"short_text", 1, 40, 0},
    {"below_index_threshold", 2, 200, 7},
    {"window_sized", 3, 2600, 1000},
    {"seed_4", 4, 5000, 0},
    {"seed_5", 5, 9000, 12},
    {"seed_6", 6, 20000, 0},
    {"seed_7", 7, 40000, 300},
    {"one_character", 8, 1, 5},
    {"empty", 9, 0, 0},
};

class ScanEquivalence : public testing::TestWithParam<EquivalenceCase>
{
};

TEST_P(ScanEquivalence, EachRuleWithAndWithoutIndexAsTheReference)
{
    const EquivalenceCase &row = GetParam();
    const TDrawRules rules = generatedRules();
    const QString text = generatedText(row.seed, row.length);
    std::vector<QStringView> beginTexts;
    // One index is built over the whole text from every rule's begin texts and shared by all the
    // indexed scans below.
    BeginTextIndex::collectBeginTexts(rules, beginTexts);
    BeginTextIndex index;
    index.setBeginTexts(beginTexts);
    index.build(text);

    for (qsizetype r = 0; r < rules.count(); ++r) {
        const TColorRule &rule = rules[r];
        if (!rule.Enabled)
            continue;
        const Descrs expected = referenceScan(rule, text, row.base);
        Descrs plain;
        rule.Scan({text, row.base, nullptr, {}}, plain);
        Descrs indexed;
        // The two calls differ only in the index pointer appended here. Any difference between
        // plain and indexed therefore comes from the index.
        rule.Scan({text, row.base, nullptr, {}, &index}, indexed);
        // Both results are compared with the reference, not with each other, so a failure names
        // the path that strays.
        EXPECT_EQ(plain, expected) << "rule " << r;
        EXPECT_EQ(indexed, expected) << "rule " << r;
    }
}

// The whole pass: every enabled rule in order, then the merge.
TEST_P(ScanEquivalence, PassAsTheReference)
{
    const EquivalenceCase &row = GetParam();
    TDrawRules rules = generatedRules();
    const QString text = generatedText(row.seed, row.length);
    Descrs expected;
    // The expected list concatenates spans in rule order, the order the merge uses to settle ties.
    for (const TColorRule &rule : rules) {
        if (!rule.Enabled)
            continue;
        const Descrs spans = referenceScan(rule, text, row.base);
        expected.insert(expected.end(), spans.begin(), spans.end());
    }

    ColorPass pass;
    ColorPassInput input;
    input.text = text;
    input.base = row.base;
    // With wantTabs off, both descriptor lists hold only the rules' own spans.
    input.wantTabs = false;
    // Twice: the second pass reuses the index and buffers of the first.
    for (int round = 0; round < 2; ++round) {
        const Descrs &runs = pass.run(rules, input);
        EXPECT_EQ(pass.descriptors(), expected) << "round " << round;
        // The merge is checked against the reference merge of expected rather than of
        // pass.descriptors(). This keeps the two checks independent.
        EXPECT_EQ(runs, referenceMerge(expected)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ScanEquivalence, testing::ValuesIn(kEquivalenceCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A pass over a sliced text after one over the whole: the index must not carry positions over.
TEST(ScanEquivalencePasses, ShorterTextAfterLongerOne)
{
    TDrawRules rules = generatedRules();
    const QString text = generatedText(11, 30000);
    ColorPass pass;
    ColorPassInput input;
    input.wantTabs = false;
    // The whole text, then a middle slice, then a prefix are passed with one pass object and base
    // 0. Each later text is shorter than the one before it.
    for (const QStringView part : {QStringView(text), QStringView(text).sliced(7000, 9000),
                                   QStringView(text).first(20000)}) {
        Descrs expected;
        for (const TColorRule &rule : rules) {
            if (!rule.Enabled)
                continue;
            const Descrs spans = referenceScan(rule, part, 0);
            expected.insert(expected.end(), spans.begin(), spans.end());
        }
        input.text = part;
        pass.run(rules, input);
        EXPECT_EQ(pass.descriptors(), expected) << "part of " << part.size();
    }
}

// --- The merge on generated descriptors -------------------------------------------------------

struct MergeCase
{
    const char *name;
    unsigned seed;
    int descriptors;
    int colours; // distinct colours to draw from: few, more than 255, more than 65535 styles
    qint32 span; // positions are drawn from [0, span)
};

// "dense_overlaps" puts 4000 descriptors on 300 positions, so most cells are painted many times.
const MergeCase kMergeCases[] = {
    {"few_styles", 21, 3000, 4, 4000},
    {"more_than_a_byte_of_styles", 22, 5000, 400, 6000},
    {"more_than_two_bytes_of_styles", 23, 90000, 200000, 120000},
    {"dense_overlaps", 24, 4000, 6, 300},
};

class MergeEquivalence : public testing::TestWithParam<MergeCase>
{
};

TEST_P(MergeEquivalence, RunsAsTheReference)
{
    const MergeCase &row = GetParam();
    std::mt19937 random(row.seed);
    std::uniform_int_distribution<qint32> position(0, row.span - 1);
    std::uniform_int_distribution<qint32> length(-2, 40);
    std::uniform_int_distribution<int> colour(0, row.colours - 1);
    // Order 0 is listed twice and the orders are few, so equal-order overlaps, which the list
    // position must settle, are common.
    const quint8 orders[] = {0, 0, 1, 5, 200, 201, OrderHotSpotText, OrderSelection, OrderTab};
    std::uniform_int_distribution<int> order(0, int(std::size(orders)) - 1);
    std::uniform_int_distribution<int> coin(0, 9);
    Descrs descriptors;
    for (int i = 0; i < row.descriptors; ++i) {
        if (coin(random) == 0) {
            descriptors.push_back(TKeyDescr{}); // a free slot
            continue;
        }
        const qint32 start = position(random);
        // Lengths drawn from -2 give some descriptors that end before they start. Ends may pass
        // span. IsKey is set with chance 3/10.
        descriptors.push_back({start, start + length(random), TColor(colour(random) * 7919),
                               orders[order(random)], coin(random) < 3});
    }
    EXPECT_EQ(ColorPass::mergeRuns(descriptors), referenceMerge(descriptors));
}

INSTANTIATE_TEST_SUITE_P(All, MergeEquivalence, testing::ValuesIn(kMergeCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
