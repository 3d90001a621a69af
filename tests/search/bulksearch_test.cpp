/*
 * Tests the search core without any window. They cover expansion of $-references in a replacement
 * template, and replaceAll's single replacement span with its hit positions in the new text. They
 * also check BulkProgress cancelling and counting across calls, and the remembered-search history:
 * newest first, duplicates moved up, at most 15 entries of at most 255 characters, and the same
 * list after a round trip through its stored value.
 */
#include "search/bulksearch.h"
#include "search/history.h"
#include "search/substitution.h"

#include "tests/support/printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Search;

namespace {

using TestSupport::PrintTo;

// std::get throws if compile returned an error, so only valid patterns are passed here.
SearchPattern compiled(const QString &text, SearchOptions options)
{
    return std::get<SearchPattern>(SearchPattern::compile(text, options));
}

// Examples against the fixed match: "$10" is group 1 followed by a literal 0, giving "a0". A
// braced two-digit "${12}" stays literal. A backslash makes the next character literal, so
// "\$1\\\n" gives "$1\n" with a real backslash.
struct SubstitutionCase
{
    const char *name;
    const char16_t *replacement;
    const char16_t *expected;
};

// Applied to the match of "(a)(b)?(c)" in "ac": group 1 "a", group 2 did not take part, group 3
// "c"; there is no group 4.
const SubstitutionCase kSubstitutionCases[] = {
    {"whole_match_amp", u"[$&]", u"[ac]"},
    {"whole_match_zero", u"[$0]", u"[ac]"},
    {"groups", u"$3$1", u"ca"},
    {"braced_group", u"${3}x${1}", u"cxa"},
    {"one_digit_only", u"$10", u"a0"},
    {"group_not_taking_part", u"<$2>", u"<>"},
    {"group_missing", u"<$4${9}>", u"<>"},
    {"backslash_makes_literal", u"\\$1\\\\\\n", u"$1\\n"},
    {"trailing_backslash_kept", u"x\\", u"x\\"},
    {"lone_dollar_kept", u"$ $x ${ ${x} ${12}", u"$ $x ${ ${x} ${12}"},
    {"plain_text", u"zwykły tekst", u"zwykły tekst"},
};

class Substitution : public testing::TestWithParam<SubstitutionCase>
{
};

TEST_P(Substitution, Expands)
{
    // Group 2 does not take part in the match of "ac", so $2 expands to nothing while groups 1 and
    // 3 hold "a" and "c".
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("(a)(b)?(c)")).match(QStringLiteral("ac"));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(substitute(QString::fromUtf16(GetParam().replacement), match),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(All, Substitution, testing::ValuesIn(kSubstitutionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// One replace-all case: pattern, options, input text, replacement, whether it is a template, and
// the expected outcome.
struct ReplaceCase
{
    const char *name;
    const char16_t *search;
    SearchOptions options;
    const char16_t *text;
    const char16_t *replacement;
    bool useTemplate;
    const char16_t *result;                                  // the whole new text
    std::vector<std::pair<qint64, const char16_t *>> hits;   // index in the new text, matched
};

// Only the regular expression option is set; every other option keeps its default.
constexpr SearchOptions kRegex{.regularExpression = true};

// Hit indexes are positions in the new text. For "a-a-a" with "xyz", each earlier replacement adds
// 2, giving 0, 4 and 8. The surrogate-pair case counts a character outside the BMP as one position
// and CR LF as two: U+1F600 is 0, CR 1, LF 2, so the hits are at 3 and 5. Empty matches in "ab"
// fall at 0, 1 and 2, and each inserted "-" shifts the next by one, giving 0, 2 and 4.
const ReplaceCase kReplaceCases[] = {
    {"plain", u"td", {}, u"<td><TD>", u"th", false, u"<th><th>", {{1, u"td"}, {5, u"TD"}}},
    // The index is where the replacement starts in the new text: earlier ones moved it.
    {"longer_replacement", u"a", {}, u"a-a-a", u"xyz", false, u"xyz-xyz-xyz",
     {{0, u"a"}, {4, u"a"}, {8, u"a"}}},
    {"shorter_replacement", u"abc", {}, u"abc abc", u"", false, u" ", {{0, u"abc"}, {1, u"abc"}}},
    {"template_groups", u"<(\\w+)>", kRegex, u"<b>x<i>", u"[$1]", true, u"[b]x[i]",
     {{0, u"<b>"}, {4, u"<i>"}}},
    {"template_as_written", u"<(\\w+)>", kRegex, u"<b>", u"[$1]", false, u"[$1]",
     {{0, u"<b>"}}},
    {"positions_count_breaks_and_pairs", u"x", {}, u"\U0001F600\r\nx\U0001F600x", u"\U0001F601",
     false, u"\U0001F600\r\n\U0001F601\U0001F600\U0001F601", {{3, u"x"}, {5, u"x"}}},
    {"empty_matches_between_characters", u"", kRegex, u"ab", u"-", false, u"-a-b-",
     {{0, u""}, {2, u""}, {4, u""}}},
    {"no_match", u"q", {}, u"abc", u"z", false, u"abc", {}},
};

class ReplaceAll : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceAll, SpanAndHits)
{
    const ReplaceCase &c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const ReplaceOutcome outcome
        = replaceAll(compiled(QString::fromUtf16(c.search), c.options), text,
                     QString::fromUtf16(c.replacement), c.useTemplate, 0);
    // Applying the span to the text gives the whole new text.
    const qsizetype from = utf16Offset(text, outcome.spanStart);
    const qsizetype to = utf16Offset(text, outcome.spanStart + outcome.spanLength);
    QString applied = text;
    // Without changes the span is not applied, and the text must stay as it was.
    if (outcome.changes())
        applied.replace(from, to - from, outcome.spanText);
    EXPECT_EQ(applied, QString::fromUtf16(c.result));
    std::vector<std::pair<qint64, QString>> hits;
    for (const ReplacedHit &hit : outcome.hits) {
        // Besides the index and matched text, the replacement itself must stand at that index of
        // the rebuilt text.
        hits.emplace_back(hit.index, hit.matched);
        // The replacement stands at the hit's index of the new text.
        EXPECT_EQ(QStringView(applied).mid(utf16Offset(applied, hit.index), hit.replacement.size()),
                  hit.replacement);
    }
    std::vector<std::pair<qint64, QString>> expected;
    for (const auto &[index, matched] : c.hits)
        expected.emplace_back(index, QString::fromUtf16(matched));
    EXPECT_EQ(hits, expected);
    EXPECT_FALSE(outcome.cancelled);
}

INSTANTIATE_TEST_SUITE_P(All, ReplaceAll, testing::ValuesIn(kReplaceCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The span runs from the first hit to the last one only, so the change leaves the rest alone.
TEST(ReplaceAllSpan, FromFirstToLastHit)
{
    // The hits are at 2 and 4 of "aabab\r\nc". The span runs from 2 up to the end of the last hit
    // at 5, so it is "bab", length 3, and becomes "XaX". The same-length replacement keeps the
    // positions, and the start of 10 is added to each hit.
    const ReplaceOutcome outcome
        = replaceAll(compiled(QStringLiteral("b"), {}), QStringLiteral("aabab\r\nc"),
                     QStringLiteral("X"), false, 10);
    EXPECT_EQ(outcome.spanStart, 2);
    EXPECT_EQ(outcome.spanLength, 3);
    EXPECT_EQ(outcome.spanText, QStringLiteral("XaX"));
    ASSERT_EQ(outcome.hits.size(), 2u);
    EXPECT_EQ(outcome.hits[0].index, 12);   // shifted by the selection start
    EXPECT_EQ(outcome.hits[1].index, 14);
}

TEST(BulkCancel, StopsAfterCurrentHit)
{
    // Cancel is already set, so each call stops after its first hit. Both calls share the
    // progress, so its count adds up to 2.
    BulkProgress progress;
    progress.cancel = true;
    const QString text = QStringLiteral("a a a a");
    const FindOutcome found = findAll(compiled(QStringLiteral("a"), {}), text, 0, &progress);
    EXPECT_TRUE(found.cancelled);
    EXPECT_EQ(found.hits.size(), 1u);
    const ReplaceOutcome replaced
        = replaceAll(compiled(QStringLiteral("a"), {}), text, QStringLiteral("b"), false, 0,
                     &progress);
    EXPECT_TRUE(replaced.cancelled);
    EXPECT_EQ(progress.count.load(), 2);
}

TEST(BulkCount, CountsEveryHit)
{
    BulkProgress progress;
    // "<TD", "<td" and "<Td" all match by default, so each of the 1000 repeats adds 3 to the
    // count.
    findAll(compiled(QStringLiteral("<td"), {}), QStringLiteral("<TD><td><Td>").repeated(1000),
            0, &progress);
    EXPECT_EQ(progress.count.load(), 3000);
}

struct HistoryCase
{
    const char *name;
    QStringList before;
    QString text;
    QStringList after;
};

// Returns the numbers from, from+1, ..., from+count-1 as strings.
QStringList numbered(int from, int count)
{
    QStringList list;
    for (int i = from; i < from + count; ++i)
        list.append(QString::number(i));
    return list;
}

// Duplicates are compared case-sensitively and after the cut to 255 characters, so 256 q's equal
// the stored 255-q entry and only move it to the top. A full list of 15 drops its oldest entry,
// unless the new text equals one already there. Empty text is not stored.
const HistoryCase kHistoryCases[] = {
    {"newest_first", {"a", "b"}, "c", {"c", "a", "b"}},
    {"equal_moves_to_top", {"a", "b", "c"}, "b", {"b", "a", "c"}},
    {"case_counts", {"Abc"}, "abc", {"abc", "Abc"}},
    {"fifteen_at_most", numbered(1, 15), "x", QStringList{"x"} + numbered(1, 14)},
    {"full_list_with_equal_keeps_all", numbered(1, 15), "15",
     QStringList{"15"} + numbered(1, 14)},
    {"cut_to_255", {}, QString(300, u'q'), {QString(255, u'q')}},
    {"cut_equal_to_entry", {QString(255, u'q'), "a"}, QString(256, u'q'),
     {QString(255, u'q'), "a"}},
    {"empty_not_remembered", {"a"}, "", {"a"}},
};

class History : public testing::TestWithParam<HistoryCase>
{
};

TEST_P(History, Remember)
{
    QStringList history = GetParam().before;
    // remember returns the text as stored, so at most 255 characters; empty text returns empty.
    EXPECT_EQ(remember(history, GetParam().text), GetParam().text.left(255));
    EXPECT_EQ(history, GetParam().after);
    // The stored form gives the same list back.
    EXPECT_EQ(historyFromValue(historyValue(history)), history);
}

INSTANTIATE_TEST_SUITE_P(All, History, testing::ValuesIn(kHistoryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A stored value that someone else wrote still gives a list within the rule.
TEST(HistoryRead, KeepsTheRule)
{
    // The value holds a duplicate "a", an empty line, a 400-character line and then 30 numbers.
    // Reading keeps 15 entries: "a", the line cut to 255, and the numbers 0 to 12.
    QString value = QStringLiteral("a\na\n\n") + QString(400, u'z');
    for (int i = 0; i < 30; ++i)
        value += QStringLiteral("\n%1").arg(i);
    const QStringList history = historyFromValue(value);
    EXPECT_EQ(history.size(), 15);
    EXPECT_EQ(history.at(0), QStringLiteral("a"));
    EXPECT_EQ(history.at(1), QString(255, u'z'));
    EXPECT_EQ(history.at(2), QStringLiteral("0"));
}

} // namespace
