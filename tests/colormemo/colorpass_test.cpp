/*
 * Tests ColorPass, which collects span descriptors for one visible range and merges them into runs
 * in text order. The descriptors come from the draw rules, the hot spot, tabs, the caret line and
 * the selection. The merge cases call mergeRuns directly on descriptor lists. The ColorPassTest
 * fixture builds rules with addBlocks and runs whole passes with run, which sets the text and its
 * memo offset before each call. Parameterised fixtures derive from ColorPassTest, so each case
 * starts with an empty rule list, a default input and a fresh pass. Every expected position is
 * absolute: the range's memo offset plus the index in the text.
 */
#include "colormemo/colorpass.h"
#include "tests/support/colormemoprinters.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

using namespace ColorMemo;
using namespace std::string_view_literals;
using TestSupport::PrintTo;

using Descrs = std::vector<TKeyDescr>;

constexpr TColor R = clRed;
// The value ParseColor gives for BLUE in the rules tests, so the highest byte carries blue.
constexpr TColor B = 0xFF0000; // blue
constexpr TColor W = clWindow;
// Used as the hot spot marker colour, so marker spans can be told apart from hot spot text in B.
constexpr TColor kGray = 0x808080;

// Start and end are inclusive cell positions, so D(7, 7, ...) covers one cell and D(5, 4, ...)
// covers none. isKey defaults to false because only keyword rules set it.
TKeyDescr D(qint32 start, qint32 end, TColor color, quint8 order, bool isKey = false)
{
    return {start, end, color, order, isKey};
}

// gtest uses the returned string as the case's suffix, so every name in a table must be unique and
// made only of letters, digits and underscores.
std::string testName(const char *name)
{
    return name;
}

// --- The merge ----------------------------------------------------------------------------

struct MergeCase
{
    // Names the case in the test output.
    const char *name;
    // Input in collection order, which settles ties between equal orders.
    Descrs descriptors;
    // Expected runs: non-overlapping and ascending by position.
    Descrs runs;
};

// A cell goes to the covering descriptor of highest order, and at equal order to the later one in
// the list. In higher_order_wins_inside, R 0..9 at order 0 under B 3..5 at order 5 gives R 0..2, B
// 3..5, R 6..9. Neighbouring cells with equal colour, order and keyword flag join into one run
// (0..1 and 2..3 become 0..3), but a change in any of them, or an uncovered gap, splits. A
// descriptor whose end is below its start, and a default-constructed one, add no cells.
const MergeCase kMergeCases[] = {
    {"single_span", {D(5, 8, R, 0)}, {D(5, 8, R, 0)}},
    {"higher_order_wins_inside",
     {D(0, 9, R, 0), D(3, 5, B, 5)},
     {D(0, 2, R, 0), D(3, 5, B, 5), D(6, 9, R, 0)}},
    {"lower_order_later_loses",
     {D(3, 5, B, 5), D(0, 9, R, 0)},
     {D(0, 2, R, 0), D(3, 5, B, 5), D(6, 9, R, 0)}},
    {"equal_order_later_wins",
     {D(0, 9, R, 3), D(3, 5, B, 3)},
     {D(0, 2, R, 3), D(3, 5, B, 3), D(6, 9, R, 3)}},
    {"equal_order_earlier_overwritten", {D(3, 5, B, 3), D(0, 9, R, 3)}, {D(0, 9, R, 3)}},
    {"uncovered_gap_splits", {D(0, 1, R, 0), D(4, 5, R, 0)}, {D(0, 1, R, 0), D(4, 5, R, 0)}},
    {"adjacent_equal_spans_join", {D(0, 1, R, 0), D(2, 3, R, 0)}, {D(0, 3, R, 0)}},
    {"order_splits", {D(0, 1, R, 0), D(2, 3, R, 1)}, {D(0, 1, R, 0), D(2, 3, R, 1)}},
    {"keyword_flag_splits",
     {D(0, 1, R, 0, true), D(2, 3, R, 0)},
     {D(0, 1, R, 0, true), D(2, 3, R, 0)}},
    {"empty_and_free_descriptors_ignored",
     {D(5, 4, R, 0), TKeyDescr{}, D(7, 7, B, 0)},
     {D(7, 7, B, 0)}},
    {"no_descriptors", {}, {}},
    {"selection_and_tab_runs_kept",
     {D(0, 9, R, 0), D(2, 4, W, OrderSelection), D(7, 7, W, OrderTab)},
     {D(0, 1, R, 0), D(2, 4, W, OrderSelection), D(5, 6, R, 0), D(7, 7, W, OrderTab),
      D(8, 9, R, 0)}},
};

// mergeRuns is called through the class without a ColorPass object, so this fixture holds no
// state.
class MergeTest : public testing::TestWithParam<MergeCase>
{
};

TEST_P(MergeTest, BuildsRunsInTextOrder)
{
    // The same case object is read twice; GetParam returns the row by reference.
    EXPECT_EQ(ColorPass::mergeRuns(GetParam().descriptors), GetParam().runs);
}

// Each case is named after its row, so a failure shows which rule of the merge broke.
INSTANTIATE_TEST_SUITE_P(All, MergeTest, testing::ValuesIn(kMergeCases),
                         [](const auto &info) { return testName(info.param.name); });

// --- The pass -----------------------------------------------------------------------------

class ColorPassTest : public testing::Test
{
protected:
    // The line is begin;end;colour. defKeyColor is used only when the colour field is missing or
    // blank. The returned reference lets a test change more fields, such as Enabled.
    TColorRule &addBlocks(const char *line, quint8 zOrder = 0, TColor defKeyColor = clRed)
    {
        TColorRule &rule = rules.add();
        rule.ZOrder = zOrder;
        rule.DefKeyColor = defKeyColor;
        rule.setKeyBegEndLst({QString::fromUtf8(line)});
        return rule;
    }

    // Only text and base are overwritten, so any other input field a test sets stays in force for
    // later calls in the same test.
    const Descrs &run(const QString &text, qint32 base = 0)
    {
        input.text = text;
        input.base = base;
        return pass.run(rules, input);
    }

    // The rule list the pass compiles and scans; each test adds its own rules.
    TDrawRules rules;
    // Per-pass settings: text, memo offset, hot spot, caret line, selection, tabs and colours.
    ColorPassInput input;
    // One pass object serves every run in a test, which lets tests check that its buffers do not
    // carry cells from one pass into the next.
    ColorPass pass;
};

// The text at base 20 puts '<' at 20, 'a' at 21, '>' at 22, the markers 0x1E and 0x1F at 23 and 25
// with 'q' between them, the tab at 26 and 'z' at 27.
TEST_F(ColorPassTest, CollectsInTheMemosOrderAndMerges)
{
    addBlocks("<;>;Navy");
    input.hotSpot.Active = true;
    // The caret line covers 20..22 and is drawn in the default font colour, which the descriptor
    // list shows as clBlack.
    input.caretLineSpan = std::pair<qint32, qint32>(20, 22);
    input.selectionStart = 21;
    input.selectionLength = 2;
    // The default hot spot markers are the characters 30 and 31, written here as \x1E and \x1F.
    const QString text = QString::fromUtf16(u"<a>\x1E"
                                            u"q\x1F\tz");

    const auto &runs = run(text, 20);
    // Collection order is hot spot, tabs, caret line, rules, then selection. The rule span comes
    // after the caret line at the same order 0, so the rule wins where they overlap.
    EXPECT_EQ(pass.descriptors(), (Descrs{
                                      D(23, 23, W, OrderHotSpotMarker),
                                      D(24, 24, B, OrderHotSpotText),
                                      D(25, 25, W, OrderHotSpotMarker),
                                      D(26, 26, W, OrderTab),
                                      D(20, 22, clBlack, 0),
                                      D(20, 22, clNavy, 0),
                                      D(21, 22, W, OrderSelection),
                                  }));
    // Cell 20 keeps the rule's Navy because the rule beats the caret line. Cells 21..22 go to the
    // selection's higher order. 'z' at 27 is covered by nothing, so no run starts there.
    EXPECT_EQ(runs, (Descrs{
                        D(20, 20, clNavy, 0),
                        D(21, 22, W, OrderSelection),
                        D(23, 23, W, OrderHotSpotMarker),
                        D(24, 24, B, OrderHotSpotText),
                        D(25, 25, W, OrderHotSpotMarker),
                        D(26, 26, W, OrderTab),
                    }));
    // The first and last covered cells. The uncovered 27 lies outside them.
    EXPECT_EQ(pass.coveredStart(), 20);
    EXPECT_EQ(pass.coveredEnd(), 26);
}

// An expected hot spot descriptor. Its colour follows from its order, as worked out in
// MarksTextBetweenMarkers.
struct HotSpotSpan
{
    qint32 start;
    qint32 end;
    quint8 order;
};

// One text scanned for hot spots at base 10 with the given marker characters.
struct HotSpotCase
{
    const char *name;
    std::u16string_view text;
    char16_t beginChar;
    char16_t endChar;
    std::vector<HotSpotSpan> spans; // the range starts at 10
    // Defaults to true so only the inactive row has to say otherwise.
    bool active = true;
};

// Each hot spot gives three descriptors: its begin marker, the text between, and its end marker.
// An empty hot spot gives a text span whose end is below its start (11..10). A begin with no end
// after it is dropped, and an end with no begin before it is ignored. When begin and end are one
// character, markers pair off in turn: in |a|b|c| the pairs are 10/12 and 14/16, so b is outside.
// The default-marker row splits its literal after \x1E because a and b are hex digits that would
// extend the escape.
const HotSpotCase kHotSpotCases[] = {
    {"one_hot_spot", u"a[bc]d"sv, '[', ']', {{11, 11, 253}, {12, 13, 252}, {14, 14, 253}}},
    {"two_hot_spots",
     u"[a] [b]"sv,
     '[',
     ']',
     {{10, 10, 253}, {11, 11, 252}, {12, 12, 253}, {14, 14, 253}, {15, 15, 252}, {16, 16, 253}}},
    {"begin_without_end_dropped",
     u"[a] [b"sv,
     '[',
     ']',
     {{10, 10, 253}, {11, 11, 252}, {12, 12, 253}}},
    {"end_before_begin_ignored", u"a] [b"sv, '[', ']', {}},
    {"empty_hot_spot", u"[]"sv, '[', ']', {{10, 10, 253}, {11, 10, 252}, {11, 11, 253}}},
    {"same_begin_and_end_char",
     u"|a|b|c|"sv,
     '|',
     '|',
     {{10, 10, 253}, {11, 11, 252}, {12, 12, 253}, {14, 14, 253}, {15, 15, 252}, {16, 16, 253}}},
    {"default_marker_characters",
     u"x\x1E"
     u"ab\x1F"sv,
     30,
     31,
     {{11, 11, 253}, {12, 13, 252}, {14, 14, 253}}},
    {"inactive", u"a[bc]d"sv, '[', ']', {}, false},
    {"begin_char_zero", u"a\0b]"sv, 0, ']', {}},
};

// Inherits ColorPassTest's rules, input and pass, so each row starts with no rules.
class HotSpotTest : public ColorPassTest, public testing::WithParamInterface<HotSpotCase>
{
};

TEST_P(HotSpotTest, MarksTextBetweenMarkers)
{
    const HotSpotCase &row = GetParam();
    input.hotSpot.Active = row.active;
    input.hotSpot.BeginChar = QChar(row.beginChar);
    input.hotSpot.EndChar = QChar(row.endChar);
    input.hotSpot.Color = B;
    // The marker colour differs from Color, so a swapped colour shows as a failure.
    input.hotSpot.MarkerColor = kGray;
    Descrs expected;
    for (const HotSpotSpan &span : row.spans)
        expected.push_back(D(span.start, span.end, span.order == 253 ? kGray : B, span.order));
    // The text is built with an explicit length so the embedded zero in begin_char_zero stays in
    // the text instead of ending it.
    run(QString::fromUtf16(row.text.data(), qsizetype(row.text.size())), 10);
    // Descriptors are compared instead of runs, so the empty 11..10 span and each marker's order
    // stay visible.
    EXPECT_EQ(pass.descriptors(), expected);
}

INSTANTIATE_TEST_SUITE_P(All, HotSpotTest, testing::ValuesIn(kHotSpotCases),
                         [](const auto &info) { return testName(info.param.name); });

// "<a\tb>" covers 0..4 with the tab at 2. The tab takes the background colour at OrderTab and cuts
// the Navy span into 0..1 and 3..4. With wantTabs false no tab descriptor is made and the rule
// span stays whole.
TEST_F(ColorPassTest, TabsSplitARuleSpanUnlessNotWanted)
{
    addBlocks("<;>;Navy");
    input.background = 0x123456;
    const QString text = QStringLiteral("<a\tb>");
    EXPECT_EQ(run(text),
              (Descrs{D(0, 1, clNavy, 0), D(2, 2, 0x123456, OrderTab), D(3, 4, clNavy, 0)}));
    input.wantTabs = false;
    // The same text is scanned again by the same pass, so the tab descriptor from the first run
    // must not linger.
    EXPECT_EQ(run(text), (Descrs{D(0, 4, clNavy, 0)}));
}

struct SelectionCase
{
    // Names the case in the test output.
    const char *name;
    // Absolute memo position of the first selected character.
    qint32 start;
    // Number of selected characters; zero means nothing is selected.
    qint32 length;
    Descrs selection; // the range is 100..109
};

// A selection covers start through start + length - 1 and is clipped to 100..109.
// starts_before_range covers 95..104, which clips to 100..104. ends_after_range covers 108..117,
// which clips to 108..109. A selection wholly outside the range, or of length zero, gives no
// descriptor.
const SelectionCase kSelectionCases[] = {
    {"inside", 102, 3, {D(102, 104, W, OrderSelection)}},
    {"starts_before_range", 95, 10, {D(100, 104, W, OrderSelection)}},
    {"ends_after_range", 108, 10, {D(108, 109, W, OrderSelection)}},
    {"covers_range", 50, 100, {D(100, 109, W, OrderSelection)}},
    {"before_range", 80, 5, {}},
    {"after_range", 110, 3, {}},
    {"nothing_selected", 102, 0, {}},
};

class SelectionTest : public ColorPassTest, public testing::WithParamInterface<SelectionCase>
{
};

TEST_P(SelectionTest, ClippedToTheRange)
{
    input.selectionStart = GetParam().start;
    input.selectionLength = GetParam().length;
    // Ten characters at base 100 make the range 100..109.
    run(QStringLiteral("0123456789"), 100);
    EXPECT_EQ(pass.descriptors(), GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(All, SelectionTest, testing::ValuesIn(kSelectionCases),
                         [](const auto &info) { return testName(info.param.name); });

// The caret line lies beneath the rules: at equal order the rules come later and win.
TEST_F(ColorPassTest, CaretLineUnderRuleSpans)
{
    addBlocks("<;>;Navy");
    input.caretLineSpan = std::pair<qint32, qint32>(0, 7);
    // The caret line is drawn in fontColor, so this value tells its runs apart from the rule's.
    input.fontColor = 0x010101;
    // "ab <c> d" spans 0..7. The rule's <c> covers 3..5, and the caret line keeps the cells on
    // either side.
    EXPECT_EQ(run(QStringLiteral("ab <c> d")),
              (Descrs{D(0, 2, 0x010101, 0), D(3, 5, clNavy, 0), D(6, 7, 0x010101, 0)}));
}

struct OverlapCase
{
    // Names the case in the test output.
    const char *name;
    // Whether the quotes rule is added before the tag rule, which sets collection order.
    bool quotesFirst;
    // Order of the quotes rule; the tag rule stays at 0.
    quint8 quotesZOrder;
    // Expected merged runs for <a href="x">.
    Descrs runs;
};

// Text <a href="x"> under a tag rule (order 0) and a quotes rule.
const OverlapCase kOverlapCases[] = {
    {"higher_order_first", true, 200, {D(0, 7, clNavy, 0), D(8, 10, R, 200), D(11, 11, clNavy, 0)}},
    {"higher_order_last", false, 200, {D(0, 7, clNavy, 0), D(8, 10, R, 200), D(11, 11, clNavy, 0)}},
    {"equal_order_later_wins",
     false,
     0,
     {D(0, 7, clNavy, 0), D(8, 10, R, 0), D(11, 11, clNavy, 0)}},
    {"equal_order_earlier_loses", true, 0, {D(0, 11, clNavy, 0)}},
};

class OverlapTest : public ColorPassTest, public testing::WithParamInterface<OverlapCase>
{
};

// In the text the tag covers 0..11 and the quotes cover 8..10. Order 200 wins wherever it sits. At
// order 0 the rule collected later wins: quotes after the tag split it into 0..7, 8..10 and 11;
// quotes before the tag are hidden entirely.
TEST_P(OverlapTest, SettledByZOrderThenCollectionOrder)
{
    const OverlapCase &row = GetParam();
    if (row.quotesFirst)
        addBlocks("\";\";Red", row.quotesZOrder);
    addBlocks("<;>;Navy");
    if (!row.quotesFirst)
        addBlocks("\";\";Red", row.quotesZOrder);
    EXPECT_EQ(run(QStringLiteral("<a href=\"x\">")), row.runs);
}

INSTANTIATE_TEST_SUITE_P(All, OverlapTest, testing::ValuesIn(kOverlapCases),
                         [](const auto &info) { return testName(info.param.name); });

// The template dialog's rules. The tag rule also spans the closed comment (up to its ">"), but
// the comment rule comes later at the same order and wins; the unclosed comment has no ">"
// after it, so neither rule colours it.
TEST_F(ColorPassTest, TemplateDialogCommentClosedThenUnclosed)
{
    // An empty colour field falls back to defKeyColor: Navy for tags, the default clRed for %, and
    // gray for comments.
    addBlocks("<;>;", 0, clNavy);
    addBlocks("%;%;");
    addBlocks("<!--;-->;", 0, kGray);
    // The closed comment covers text positions 2..11, which is 42..51 at base 40. The tag rule's
    // own 42..51 span is fully hidden by it.
    const QString text = QStringLiteral("a <!-- x --> b <!-- y\r\nz");
    EXPECT_EQ(run(text, 40), (Descrs{D(42, 51, kGray, 0)}));
}

TEST_F(ColorPassTest, DisabledRuleSkipped)
{
    // The returned rule reference lets the test disable the rule after adding it.
    addBlocks("<;>;Navy").Enabled = false;
    EXPECT_TRUE(run(QStringLiteral("<a>")).empty());
    // A disabled rule adds no descriptors at all, not just no runs after the merge.
    EXPECT_TRUE(pass.descriptors().empty());
}

// Only the range is searched: a block cut by the scan end, or begun above the scan start, is
// not recognised.
TEST_F(ColorPassTest, SearchesStayInsideTheRange)
{
    addBlocks("<;>;Navy");
    const QString full = QStringLiteral("<a> <b>");
    // "<a> <": the second '<' has no '>' within the range, so only 0..2 is coloured.
    input.text = QStringView(full).first(5);
    input.base = 0;
    EXPECT_EQ(pass.run(rules, input), (Descrs{D(0, 2, clNavy, 0)}));
    // "a> <b>" at base 1: the first '>' has no begin inside the range, and <b> at slice index 3..5
    // becomes 4..6.
    input.text = QStringView(full).sliced(1);
    input.base = 1;
    EXPECT_EQ(pass.run(rules, input), (Descrs{D(4, 6, clNavy, 0)}));
}

// An event rule gets its spans from the handler instead of from a table or keywords.
TEST_F(ColorPassTest, EventRuleGetsTheHandlerAndArray)
{
    TColorRule &rule = rules.add();
    rule.KeyDrawingType = TKeyDrawingType::dtEventDraw;
    rule.ZOrder = 5;
    const QString text = QStringLiteral("abcdef");
    int calls = 0;
    const TDrawEvent handler = [&](const TColorRule &, QStringView fromPos,
                                   std::span<TKeyDescr> items, int &itemsCount) {
        ++calls;
        // The handler sees the range text itself, starting at the range's first character.
        EXPECT_EQ(fromPos.data(), text.data());
        // The array handed over has colorLimMax items.
        EXPECT_EQ(items.size(), 2u);
        // The handler writes text indexes. The pass adds base 30, giving 31..32, and the handler's
        // order 0 comes out as the rule's ZOrder of 5.
        items[0] = {1, 2, R, 0, false};
        itemsCount = 1;
    };
    input.onDraw = &handler;
    input.colorLimMax = 2;
    EXPECT_EQ(run(text, 30), (Descrs{D(31, 32, R, 5)}));
    EXPECT_EQ(calls, 1);

    // With no array items the handler is not called, so calls stays at 1.
    input.colorLimMax = 0;
    EXPECT_TRUE(run(text, 30).empty());
    EXPECT_EQ(calls, 1);
}

// Stray handler positions reach no further than the range.
TEST_F(ColorPassTest, EventSpansClippedToTheRange)
{
    TColorRule &rule = rules.add();
    rule.KeyDrawingType = TKeyDrawingType::dtEventDraw;
    const TDrawEvent handler
        = [](const TColorRule &, QStringView, std::span<TKeyDescr> items, int &itemsCount) {
              // Positions far outside "abc" at base 10 are clipped to the range's cells 10..12.
              items[0] = {-1000000, 2000000000, R, 0, false};
              itemsCount = 1;
          };
    input.onDraw = &handler;
    input.colorLimMax = 1;
    EXPECT_EQ(run(QStringLiteral("abc"), 10), (Descrs{D(10, 12, R, 0)}));
}

// The paint map is reused: cells covered in one pass must not show in the next.
TEST_F(ColorPassTest, BuffersReusedBetweenPasses)
{
    addBlocks("<;>;Navy");
    // The first pass covers cells 0..9.
    EXPECT_EQ(run(QStringLiteral("<aaaaaaaa>")), (Descrs{D(0, 9, clNavy, 0)}));
    // Cells 3..5 were covered in the first pass and must show uncovered now.
    EXPECT_EQ(run(QStringLiteral("<a>   <b>")), (Descrs{D(0, 2, clNavy, 0), D(6, 8, clNavy, 0)}));
    EXPECT_TRUE(run(QStringLiteral("plain")).empty());
    // With nothing covered, both bounds are -1.
    EXPECT_EQ(pass.coveredStart(), -1);
    EXPECT_EQ(pass.coveredEnd(), -1);
}

// Keywords set before KeyCase (as a form does) are compiled again by the pass.
TEST_F(ColorPassTest, CompilesTheRulesBeforeScanning)
{
    TColorRule &rule = rules.add();
    rule.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    // setKeywords compiles with KeyCase still false. The pass must compile again so that "Foo"
    // matches only as written, at 4..6, with the keyword flag set.
    rule.setKeywords({QStringLiteral("Foo;Navy")});
    rule.KeyCase = true;
    EXPECT_EQ(run(QStringLiteral("foo Foo FOO")), (Descrs{D(4, 6, clNavy, 0, true)}));
}

} // namespace
