#include "search/bulksearch.h"
#include "search/rawmatch.h"
#include "search/searchpattern.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using namespace Search;

namespace {

using TestSupport::PrintTo;

SearchPattern compiled(const QString &text, SearchOptions options)
{
    auto result = SearchPattern::compile(text, options);
    if (auto *error = std::get_if<PatternError>(&result)) {
        ADD_FAILURE() << "rejected: " << error->text.toStdString();
        return std::get<SearchPattern>(SearchPattern::compile(QStringLiteral("x^"), {}));
    }
    return std::get<SearchPattern>(std::move(result));
}

// (character index, matched text) of every hit of find all.
std::vector<std::pair<qint64, QString>> hits(const QString &search, SearchOptions options,
                                             const QString &text)
{
    // Find all searches a page's UTF-8 bytes; the other commands search its UTF-16 text: both
    // must find the same.
    const SearchPattern pattern = compiled(search, options);
    std::vector<std::pair<qint64, QString>> found, fromBytes;
    for (const FoundHit &hit : findAll(pattern, text, 0).hits)
        found.emplace_back(hit.index, hit.matched);
    Utf8MatchWalker walker(pattern, text.toUtf8());
    EXPECT_TRUE(walker.usable());
    for (const FoundHit &hit : findAllUtf8(pattern, text.toUtf8(), 0).hits)
        fromBytes.emplace_back(hit.index, hit.matched);
    EXPECT_EQ(fromBytes, found);
    return found;
}

constexpr SearchOptions kPlain{};
constexpr SearchOptions kCase{.caseSensitive = true};
constexpr SearchOptions kRegex{.regularExpression = true};
constexpr SearchOptions kRegexCase{.caseSensitive = true, .regularExpression = true};
constexpr SearchOptions kRegexDot{.regularExpression = true, .dotExcludesBreaks = true};

struct HitCase
{
    const char *name;
    const char16_t *search;
    SearchOptions options;
    const char16_t *text;
    std::vector<std::pair<qint64, const char16_t *>> expected;
};

const HitCase kHitCases[] = {
    // With regular expressions off every special character is searched as written.
    {"literal_brackets", u"a[1]", kPlain, u"a1 a[1]", {{3, u"a[1]"}}},
    {"literal_dot", u"a.b", kPlain, u"axb a.b", {{4, u"a.b"}}},
    {"literal_backslash", u"c:\\d", kPlain, u"c:d c:\\d", {{4, u"c:\\d"}}},
    {"literal_all_specials", u"^$.[()|?+*\\{]}", kPlain, u"x^$.[()|?+*\\{]}",
     {{1, u"^$.[()|?+*\\{]}"}}},
    {"literal_quantifier_text", u"a{2}", kPlain, u"aa a{2}", {{3, u"a{2}"}}},
    // Case: folded unless WyszCase, Polish letters too.
    {"case_folded", u"<td", kPlain, u"<TD><td>", {{0, u"<TD"}, {4, u"<td"}}},
    {"case_kept", u"<td", kCase, u"<TD><td>", {{4, u"<td"}}},
    {"case_polish_folded", u"ąę", kPlain, u"ĄĘ ąę", {{0, u"ĄĘ"}, {3, u"ąę"}}},
    {"case_polish_kept", u"ąę", kCase, u"ĄĘ ąę", {{3, u"ąę"}}},
    {"word_class_knows_polish", u"\\w+", kRegex, u"żółw ma", {{0, u"żółw"}, {5, u"ma"}}},
    {"posix_alpha_knows_polish", u"[[:alpha:]]+", kRegexCase, u"Łódź!", {{0, u"Łódź"}}},
    // The dot: across a break unless UzDot; with UzDot it takes neither the CR nor the LF.
    {"dot_crosses_break", u"a.", kRegex, u"a\r\nb", {{0, u"a\r"}}},
    {"dot_kept_off_cr", u"a.", kRegexDot, u"a\r\nab", {{3, u"ab"}}},
    {"dot_star_stops_at_cr", u"x.*", kRegexDot, u"xyz\r\nx", {{0, u"xyz"}, {5, u"x"}}},
    {"break_is_cr_lf", u"\\r\\n", kRegex, u"a\r\nb", {{1, u"\r\n"}}},
    {"newline_escape_is_lf_only", u"\\n", kRegex, u"a\r\nb", {{2, u"\n"}}},
    // ^ and $ are the ends of the text; (?m) gives lines.
    {"caret_is_text_start", u"^a", kRegex, u"a\r\na", {{0, u"a"}}},
    {"multiline_caret", u"(?m)^a", kRegexDot, u"a\r\na", {{0, u"a"}, {3, u"a"}}},
    // Empty matches advance one character; a surrogate pair is one character.
    {"empty_matches", u"x*", kRegex, u"ab", {{0, u""}, {1, u""}, {2, u""}}},
    {"empty_then_hit", u"b*", kRegex, u"ab", {{0, u""}, {1, u"b"}, {2, u""}}},
    {"empty_over_pair", u"", kRegex, u"\U0001F600a", {{0, u""}, {1, u""}, {2, u""}}},
    // Positions count code points, a CR LF break as two.
    {"position_after_break", u"b", kPlain, u"a\r\nb", {{3, u"b"}}},
    {"position_after_pair", u"b", kPlain, u"\U0001F600\U0001F600b", {{2, u"b"}}},
    {"position_after_pair_and_break", u"ą", kPlain, u"\U0001F600\r\nĄ", {{3, u"Ą"}}},
    {"match_of_pair", u"\U0001F600", kPlain, u"a\U0001F600", {{1, u"\U0001F600"}}},
    // The search goes on from the last hit's end in the whole text: a look-behind sees it.
    {"lookbehind_sees_previous_hit", u"(?<=a)a", kRegex, u"aaa", {{1, u"a"}, {2, u"a"}}},
    {"reset_start_keeps_the_rest", u"<\\Ktd", kRegex, u"<td><td", {{1, u"td"}, {5, u"td"}}},
};

class SearchHits : public testing::TestWithParam<HitCase>
{
};

TEST_P(SearchHits, FindAll)
{
    const HitCase &c = GetParam();
    std::vector<std::pair<qint64, QString>> expected;
    for (const auto &[index, text] : c.expected)
        expected.emplace_back(index, QString::fromUtf16(text));
    EXPECT_EQ(hits(QString::fromUtf16(c.search), c.options, QString::fromUtf16(c.text)),
              expected);
}

TEST(SearchUtf8, BytesThatAreNotUtf8AreDecodedAndSearched)
{
    // An invalid byte before the hits: the walk over the bytes refuses them, the search decodes
    // them (the byte becomes one replacement character) and finds the same hits.
    const QByteArray text("\xFF" "ab \xC3\xB3" "ab");
    const SearchPattern pattern = compiled(QStringLiteral("ab"), kPlain);
    EXPECT_FALSE(Utf8MatchWalker(pattern, text).usable());
    EXPECT_TRUE(Utf8MatchWalker(pattern, QByteArrayView(text).sliced(1)).usable());
    std::vector<std::pair<qint64, QString>> found;
    for (const FoundHit &hit : findAllUtf8(pattern, text, 10).hits)
        found.emplace_back(hit.index, hit.matched);
    EXPECT_EQ(found, (std::vector<std::pair<qint64, QString>>{{11, QStringLiteral("ab")},
                                                              {15, QStringLiteral("ab")}}));
}

TEST(SearchUtf8, IndexesCountCharactersOfEveryLengthAtEveryByteAlignment)
{
    // Characters of one to four bytes (a surrogate pair in UTF-16) before each hit, shifted by
    // one byte each round, so that the counting crosses its word boundaries in every way.
    QString text;
    qint64 expectedLast = 0;
    for (int round = 0; round < 40; ++round) {
        text += QString(round % 9, u'a') + QStringLiteral("ą€\U0001F600\r\n");
        expectedLast = text.toUcs4().size();
        text += QStringLiteral("<td>");
    }
    const auto found = hits(QStringLiteral("<TD"), kPlain, text);
    ASSERT_EQ(found.size(), 40u);
    EXPECT_EQ(found.back().first, expectedLast);
}

TEST(SearchUtf8, ValidityAgreesWithQtOnEveryKindOfSequence)
{
    // Each sequence alone, after seven and after eight ASCII bytes (inside and past the
    // eight-byte run check), and cut short by one byte.
    const QByteArray sequences[] = {
        "a", "\xC3\xB3", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
        "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xF0\x80\x80\x80",   // overlong
        "\xED\xA0\x80", "\xED\xBF\xBF",                                 // surrogates
        "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF", "\x80", "\xBF",
        "\xC3\x28", "\xE2\x28\xA1", "\xF0\x9F\x28\x80"};
    for (const QByteArray &sequence : sequences) {
        const QByteArray texts[] = {sequence, QByteArray(7, 'x') + sequence,
                                    QByteArray(8, 'x') + sequence + "tail",
                                    QByteArray(8, 'x') + sequence.chopped(1)};
        for (const QByteArray &text : texts) {
            EXPECT_EQ(validUtf8(text), QByteArrayView(text).isValidUtf8())
                << text.toHex().toStdString();
        }
    }
    // Random bytes, mostly ASCII with lead and continuation bytes mixed in.
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        QByteArray text(int(random() % 24), Qt::Uninitialized);
        for (char &byte : text)
            byte = char(random() % 3 == 0 ? 0x80 + random() % 0x80 : random() % 0x80);
        ASSERT_EQ(validUtf8(text), QByteArrayView(text).isValidUtf8())
            << text.toHex().toStdString();
    }
}

TEST(SearchUtf8, OneCompiledPatternServesManyTextsInTurn)
{
    // As a command over many pages uses it: texts one after the other, one of them not UTF-8
    // (decoded instead), each with the hits of its own walk.
    const SearchPattern pattern = compiled(QStringLiteral("<t[dh]"), kRegex);
    Utf8Pattern shared(pattern);
    ASSERT_TRUE(shared.usable());
    const QByteArray texts[] = {"a<td>", "\xFF<TH><td>", "", "\xC5\x82<TD>x<th"};
    for (const QByteArray &text : texts) {
        std::vector<std::pair<qint64, QString>> walked, expected;
        EXPECT_TRUE(findAllUtf8(pattern, text, 5, nullptr,
                                [&](qint64 index, const QString &matched) {
                                    walked.emplace_back(index, matched);
                                },
                                &shared));
        for (const FoundHit &hit : findAll(pattern, QString::fromUtf8(text), 5).hits)
            expected.emplace_back(hit.index, hit.matched);
        EXPECT_EQ(walked, expected) << text.toStdString();
    }
}

TEST(SearchUtf8, CancelStopsAfterTheCurrentHitAndHitsShareTheirText)
{
    BulkProgress progress;
    const QByteArray text = QByteArray("<td>").repeated(100);
    progress.cancel = true;
    const FindOutcome stopped = findAllUtf8(compiled(QStringLiteral("<TD"), kPlain), text, 0,
                                            &progress);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.hits.size(), 1u);
    const FindOutcome all = findAllUtf8(compiled(QStringLiteral("<TD"), kPlain), text, 0);
    ASSERT_EQ(all.hits.size(), 100u);
    EXPECT_EQ(all.hits.back().index, 396);
    EXPECT_TRUE(all.hits.front().matched.isSharedWith(all.hits.back().matched));
}

INSTANTIATE_TEST_SUITE_P(All, SearchHits, testing::ValuesIn(kHitCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ErrorCase
{
    const char *name;
    const char16_t *search;
    SearchOptions options;
    qsizetype offset;
};

// The offset points into the text as typed, whatever the engine's pattern was prefixed with.
const ErrorCase kErrorCases[] = {
    {"open_bracket", u"ab[c", kRegex, 4},
    {"open_bracket_dot_option", u"ab[c", kRegexDot, 4},
    {"unmatched_paren", u"abc)", kRegex, 3},
    {"unmatched_paren_dot_option", u"abc)", kRegexDot, 3},
    {"nothing_to_repeat", u"a|*", kRegex, 2},
    {"modifier_g_unknown", u"(?g)a", kRegex, 2},
    {"modifier_r_unknown", u"(?r)a", kRegexDot, 2},
};

class SearchErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(SearchErrors, OffsetAndText)
{
    const ErrorCase &c = GetParam();
    const auto result = SearchPattern::compile(QString::fromUtf16(c.search), c.options);
    ASSERT_TRUE(std::holds_alternative<PatternError>(result));
    const PatternError &error = std::get<PatternError>(result);
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_FALSE(error.text.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, SearchErrors, testing::ValuesIn(kErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SearchLiteral, NeverRejected)
{
    for (const char16_t *text : {u"(", u"[", u"\\", u"a{", u"*", u"(?g)"})
        EXPECT_TRUE(std::holds_alternative<SearchPattern>(
            SearchPattern::compile(QString::fromUtf16(text), kPlain)));
}

// The escaped expression finds exactly what a plain search finds, special characters and all.
TEST(SearchLiteral, SameHitsAsPlainSearch)
{
    const QString text = QStringLiteral(
        "a.b a*b (x) [y] {z} ^$ | ? + \\ A.B a.b.a.b \r\n.\r\n ((a)) a|b [[ ]] }{");
    const QStringList needles = {QStringLiteral("a.b"), QStringLiteral("("),
                                 QStringLiteral("[[ ]]"), QStringLiteral("\\"),
                                 QStringLiteral("}{"), QStringLiteral("a|b"),
                                 QStringLiteral("\r\n."), QStringLiteral("^$ |")};
    for (const QString &needle : needles) {
        for (const bool caseSensitive : {false, true}) {
            std::vector<std::pair<qint64, QString>> plain;
            const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
            for (qsizetype at = text.indexOf(needle, 0, cs); at >= 0;
                 at = text.indexOf(needle, at + needle.size(), cs))
                plain.emplace_back(at, text.mid(at, needle.size()));
            EXPECT_EQ(hits(needle, {.caseSensitive = caseSensitive}, text), plain)
                << needle.toStdString();
        }
    }
}

TEST(CharacterCounting, OffsetsAndCounts)
{
    const QString text = QString::fromUtf16(u"a\U0001F600b\r\n\U0001F600");
    EXPECT_EQ(characterCount(text), 6);
    EXPECT_EQ(utf16Offset(text, 2), 3);   // past the pair
    EXPECT_EQ(utf16Offset(text, 6), text.size());
    EXPECT_EQ(utf16Offset(text, 99), text.size());
    CharacterCounter counter(text);
    EXPECT_EQ(counter.charactersBefore(3), 2);
    EXPECT_EQ(counter.charactersBefore(6), 5);
    EXPECT_EQ(counter.charactersBefore(1), 1);   // behind the last one: counted again
}

} // namespace
