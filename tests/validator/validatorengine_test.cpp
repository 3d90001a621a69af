/*
 * Checks the validator engine in three ways: against a table of small cases, against the reference
 * reading on random documents, and on line, column and depth limits. Each case's text becomes a
 * SourceText through one of four input routes. It is checked with checkText in found order and in
 * position order, and the results are compared as "kind@position-end message" strings. The
 * reference reader gets the same text, either as joined code points from
 * ReferenceValidator::joinedText or, for document input, as raw UCS-4 code points, and must give
 * the same list. Position order must equal a stable sort of found order, so findings that share a
 * position keep the order in which they were found.
 */
#include "reference.h"

#include "text/charsets.h"
#include "tags/inifile.h"
#include "tests/support/printers.h"
#include "validator/sourcetext.h"
#include "validator/tagdefinitions.h"
#include "validator/validatorengine.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace Validator;

namespace {

// TEST_DATA_DIR is a string literal, joined at compile time with "/", so the name is appended to
// the test data folder.
QString dataPath(const char *name)
{
    return QStringLiteral(TEST_DATA_DIR "/") + QString::fromUtf8(name);
}

// How a row's text reaches the engine.
enum class Input : quint8 {
    Windows1250, // file bytes in Windows-1250
    Utf8,        // file bytes in UTF-8 without a byte order mark
    Utf8Bom,     // file bytes in UTF-8 after a byte order mark
    Document,    // the editor's document text, taken as it is
};

// Builds the engine's input the way each route would. The three file-byte routes turn the text
// into bytes and let sourceTextFromFileBytes read them back, while Document hands over the QString
// itself.
SourceText sourceFor(const QString &text, Input input)
{
    switch (input) {
    case Input::Windows1250:
        return sourceTextFromFileBytes(
            Text::Charsets::encode(Text::Charsets::Table::Windows1250, text));
    case Input::Utf8:
        return sourceTextFromFileBytes(text.toUtf8());
    case Input::Utf8Bom:
        // These three bytes go before the UTF-8 text, so the reader finds a byte order mark at the
        // very start.
        return sourceTextFromFileBytes("\xEF\xBB\xBF" + text.toUtf8());
    case Input::Document:
        return sourceTextFromDocument(text);
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// Turns each finding into one comparable line. For example, a kind 1 finding from 4 to 8 becomes
// "1@4-8 " followed by its message. Line and column are left out, so rows compare position, end,
// kind and message only.
QStringList described(const QList<Finding> &findings)
{
    QStringList out;
    for (const Finding &finding : findings)
        out.append(QStringLiteral("%1@%2-%3 %4")
                       .arg(int(finding.kind))
                       .arg(finding.position)
                       .arg(finding.end)
                       .arg(finding.message));
    return out;
}

// stable_sort keeps findings at the same position in their found order. The spacer row shows why
// this matters: its kind 2 and kind 4 findings both start at 41.
QList<Finding> sortedByPosition(QList<Finding> findings)
{
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding &a, const Finding &b) { return a.position < b.position; });
    return findings;
}

// Every kind is on except index 2, the kind the "2@" rows use for unknown tags such as <foo>.
constexpr KindSwitches kNoKind2{true, true, false, true, true};

// One table row holds an ini file of tag definitions, an input route, the text, which kinds are
// on, and the expected lines.
struct EngineCase
{
    const char *name;
    const char *ini;
    Input input;
    const char *text;
    KindSwitches switches;
    std::vector<const char *> expected; // "kind@position-end message", in the order found
};
using TestSupport::PrintTo;

const char kSmall[] = "tags-small.ini";
const char kPRequired[] = "tags-p-required.ini";

// Positions count characters of the checked text, and end is one past the token. In
// lf_counts_as_cr_lf, "<p>" takes 0-2, the LF counts as the two characters 3 and 4, and "<b>x"
// takes 5-8, so "</i>" runs from 9 to 13. In positions_count_code_points the byte order mark
// counts as nothing and ż and 😀 count one each, so <div> starts at 2 and <foo> at 7.
const EngineCase kEngineCases[] = {
    {"closing_tag_without_opening",
     kSmall,
     Input::Windows1250,
     "<b>x</i></b>",
     AllKinds,
     {"1@4-8 Znalazłem zamykający tag <i> bez odpowiadającego mu początkowego."}},
    {"optional_end_closed_silently", kSmall, Input::Windows1250, "<div><p>x</div>", AllKinds, {}},
    {"required_end_left_open",
     kPRequired,
     Input::Windows1250,
     "<div><p>x</div>",
     AllKinds,
     {"0@9-15 Błąd zagnieżdżenia, <p> powinien być zamknięty przed zamykającym tagiem <div>."}},
    {"no_info_and_deprecated",
     kSmall,
     Input::Windows1250,
     "<nobr>y</nobr>",
     AllKinds,
     {"2@0-6 Znacznika <nobr> nie ma w standardzie HTML 4.0.",
      "3@0-6 Znacznik <nobr> ma status 'deprecated' w HTML 4.0."}},
    {"comment_hides_tags",
     kSmall,
     Input::Windows1250,
     "<!-- <b> --></b>",
     AllKinds,
     {"1@12-16 Znalazłem zamykający tag <b> bez odpowiadającego mu początkowego."}},
    // The comment ends at "->" two characters after a dash, whatever bytes the letter between
    // takes (the UTF-8 texts once looked two bytes further and hid the closing tag).
    {"comment_end_after_a_two_byte_letter_in_utf8",
     kSmall,
     Input::Utf8,
     "<!--ż->x</b>",
     AllKinds,
     {"1@8-12 Znalazłem zamykający tag <b> bez odpowiadającego mu początkowego."}},
    {"comment_end_after_a_two_byte_letter_in_a_document",
     kSmall,
     Input::Document,
     "<!--ż->x</b>",
     AllKinds,
     {"1@8-12 Znalazłem zamykający tag <b> bez odpowiadającego mu początkowego."}},
    {"dash_after_bang_is_no_comment",
     kSmall,
     Input::Windows1250,
     "<div><!-x><foo></div>",
     AllKinds,
     {"2@10-15 Znacznika <foo> nie ma w standardzie HTML 4.0."}},
    {"comment_with_double_dash_inside",
     kSmall,
     Input::Windows1250,
     "<b><!-- a -- <i> --><foo></b>",
     AllKinds,
     {"2@20-25 Znacznika <foo> nie ma w standardzie HTML 4.0."}},
    {"gt_inside_quotes",
     kSmall,
     Input::Windows1250,
     "<div><q title=\"1>0\">z</div>",
     AllKinds,
     {"2@5-20 Znacznika <q> nie ma w standardzie HTML 4.0."}},
    {"quoted_closing_tag_is_no_token",
     kSmall,
     Input::Windows1250,
     "<b><foo title=\"x></b>\">y</b>",
     AllKinds,
     {"2@3-23 Znacznika <foo> nie ma w standardzie HTML 4.0."}},
    {"quote_never_closes",
     kSmall,
     Input::Windows1250,
     "<b><foo title=\"x></b><i></b>",
     AllKinds,
     {}},
    {"tab_after_name",
     kSmall,
     Input::Windows1250,
     "<div><td\twidth=1>x</div>",
     AllKinds,
     {"2@5-17 Znacznika <td\twidth=1> nie ma w standardzie HTML 4.0."}},
    {"lone_lt_in_closed_element",
     kSmall,
     Input::Windows1250,
     "<b>< x></b>",
     AllKinds,
     {"2@3-7 Znacznika <> nie ma w standardzie HTML 4.0."}},
    {"unclosed_elements_at_end", kSmall, Input::Windows1250, "<html><body>x", AllKinds, {}},
    {"never_reached_tokens", kSmall, Input::Windows1250, "<!DOCTYPE html><br><foo>", AllKinds, {}},
    {"lf_counts_as_cr_lf",
     kSmall,
     Input::Windows1250,
     "<p>\n<b>x</i>\n",
     AllKinds,
     {"1@9-13 Znalazłem zamykający tag <i> bez odpowiadającego mu początkowego."}},
    {"cr_counts_as_cr_lf",
     kSmall,
     Input::Windows1250,
     "<p>\r<b>x</i>",
     AllKinds,
     {"1@9-13 Znalazłem zamykający tag <i> bez odpowiadającego mu początkowego."}},
    {"kind_2_switched_off",
     kPRequired,
     Input::Windows1250,
     "<div><foo><p></div>",
     kNoKind2,
     {"0@13-19 Błąd zagnieżdżenia, <p> powinien być zamknięty przed zamykającym tagiem <div>."}},
    {"nested_tables",
     kSmall,
     Input::Windows1250,
     "<table><tr><td><table><tr><td><font>x</table></table>",
     AllKinds,
     {"3@30-36 Znacznik <font> ma status 'deprecated' w HTML 4.0.",
      "0@37-45 Błąd zagnieżdżenia, <font> powinien być zamknięty przed zamykającym tagiem "
      "<table>."}},
    {"text_ends_inside_closing_tag",
     kSmall,
     Input::Windows1250,
     "<b>x</i",
     AllKinds,
     {"1@4-10 Znalazłem zamykający tag <i> bez odpowiadającego mu początkowego."}},
    {"document_ends_inside_closing_tag",
     kSmall,
     Input::Document,
     "<b>x</i",
     AllKinds,
     {"1@4-8 Znalazłem zamykający tag <i> bez odpowiadającego mu początkowego."}},
    {"polish_letters_lower_cased",
     kSmall,
     Input::Windows1250,
     "<div><ĄĘ><ŻÓŁW>x</żółw></div>",
     AllKinds,
     {"2@5-9 Znacznika <ąę> nie ma w standardzie HTML 4.0."}},
    {"polish_letters_in_utf8",
     kSmall,
     Input::Utf8,
     "<div><ĄĘ><ŻÓŁW>x</żółw></div>",
     AllKinds,
     {"2@5-9 Znacznika <ąę> nie ma w standardzie HTML 4.0."}},
    {"positions_count_code_points",
     kSmall,
     Input::Utf8Bom,
     "ż😀<div><foo></div>",
     AllKinds,
     {"2@7-12 Znacznika <foo> nie ma w standardzie HTML 4.0."}},
    {"explorer_netscape_and_other_status",
     kSmall,
     Input::Windows1250,
     "<div><marquee>a</marquee><blink>b</blink><spacer><wbr></div>",
     AllKinds,
     {"4@5-14 Znacznik <marquee> jest specyficzny dla Internet Explorera.",
      "4@25-32 Znacznik <blink> jest specyficzny dla Netscape.",
      "2@41-49 Znacznika <spacer> nie ma w standardzie HTML 4.0.",
      "4@41-49 Znacznik <spacer> jest specyficzny dla Netscape."}},
    {"walk_reports_nearest_first",
     kPRequired,
     Input::Windows1250,
     "<div><foo><p></div>",
     AllKinds,
     {"0@13-19 Błąd zagnieżdżenia, <p> powinien być zamknięty przed zamykającym tagiem <div>.",
      "2@5-10 Znacznika <foo> nie ma w standardzie HTML 4.0."}},
    {"nearest_partner_closes",
     kSmall,
     Input::Windows1250,
     "<div><foo><div>x</div></div>",
     AllKinds,
     {"2@5-10 Znacznika <foo> nie ma w standardzie HTML 4.0."}},
    {"closing_tag_without_name",
     kSmall,
     Input::Windows1250,
     "</>",
     AllKinds,
     {"1@0-3 Znalazłem zamykający tag <> bez odpowiadającego mu początkowego."}},
    {"upper_case_tags_pair",
     kSmall,
     Input::Windows1250,
     "<DIV><Foo></div>",
     AllKinds,
     {"2@5-10 Znacznika <foo> nie ma w standardzie HTML 4.0."}},
};

// Parameterised over kEngineCases; each row runs as its own test, named after the row.
class EngineCases : public testing::TestWithParam<EngineCase>
{
};

TEST_P(EngineCases, FindingsInTheOrderFound)
{
    const EngineCase &row = GetParam();
    const TagDefinitions definitions = TagDefinitions::load(dataPath(row.ini));
    ASSERT_TRUE(definitions.fileExists());
    const QString text = QString::fromUtf8(row.text);
    // FindingOrder::Found lists findings as the scan meets them. In walk_reports_nearest_first,
    // the nesting finding at 13 comes before the <foo> at 5, because the walk from </div> passes
    // <p> before <foo>.
    const QList<Finding> found = checkText(sourceFor(text, row.input), definitions,
                                           CheckOptions{row.switches, FindingOrder::Found, false});
    QStringList expected;
    for (const char *line : row.expected)
        expected.append(QString::fromUtf8(line));
    EXPECT_EQ(described(found), expected);

    // The reference reading gives the same for every row, so the rows also check the reference.
    const Tags::IniFile ini(dataPath(row.ini));
    // For document input the reference gets the QString's UCS-4 code points unchanged, so no last
    // CR LF is added, just as the engine's document route adds none.
    const QList<char32_t> joined = row.input == Input::Document
                                       ? [&] {
                                             QList<char32_t> codePoints;
                                             for (char32_t c : text.toUcs4())
                                                 codePoints.append(c);
                                             return codePoints;
                                         }()
                                       : ReferenceValidator::joinedText(text);
    EXPECT_EQ(described(ReferenceValidator::check(joined, ini, row.switches)), expected);

    const QList<Finding> listed = checkText(sourceFor(text, row.input), definitions,
                                            CheckOptions{row.switches, FindingOrder::Position});
    // Position order must be exactly the found order after a stable sort, not merely the same set
    // of findings.
    EXPECT_EQ(described(listed), described(sortedByPosition(found)));
}

// Each row's name becomes its test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, EngineCases, testing::ValuesIn(kEngineCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EngineLineColumns, CountLinesAndCharactersOfTheJoinedText)
{
    const TagDefinitions definitions = TagDefinitions::load(dataPath(kSmall));
    // The second line holds a two-byte and a four-byte UTF-8 character before the token.
    const QList<Finding> findings
        = checkText(sourceFor(QStringLiteral("<b>\nżó😀</i>\r\n\n  <x></b>"), Input::Utf8),
                    definitions, CheckOptions{AllKinds, FindingOrder::Position, true});
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0].position, 8);
    EXPECT_EQ(findings[0].line, 2);
    EXPECT_EQ(findings[0].column, 4);
    EXPECT_EQ(findings[1].position, 18);
    EXPECT_EQ(findings[1].line, 4);
    EXPECT_EQ(findings[1].column, 3);
}

// Random documents: realistic nesting with omitted, wrong and stray closing tags, plus the
// character-level oddities the scan has rules for.
class DocumentGenerator
{
public:
    // The seed makes each document reproducible. astral allows an emoji in text pieces, which only
    // the Unicode routes can carry, because Windows-1250 has no emoji.
    DocumentGenerator(quint32 seed, bool astral) : m_random(seed), m_astral(astral) {}

    // Appends pieces random fragments to out. open is a stack of the lower-cased names of elements
    // still open, so closing tags can pair with the innermost one.
    QString generate(int pieces)
    {
        QString out;
        QStringList open;
        // With odds of 1 in 3, a swallowing piece goes after one piece in the second half. For
        // example, pieces 120 picks an index from 60 to 119. Otherwise the value -1 never matches
        // k.
        const int swallowAt = pick(3) == 0 ? pieces / 2 + pick(pieces / 2) : -1;
        for (int k = 0; k < pieces; ++k) {
            // r splits 100 cases as follows: 30 open an element, 28 close the innermost one, 8 add
            // a stray tag, 5 a comment-like piece, 21 text and 8 odd characters. When nothing is
            // open, values 30..57 fall through to the stray-tag branch.
            const int r = pick(100);
            if (r < 30) {
                const QString name = element();
                open.append(name.toLower());
                out += u'<' + name + attributes() + u'>';
            } else if (r < 58 && !open.isEmpty()) {
                const QString name = open.takeLast();
                // Of the closings, 15 in 100 leave the tag out and 7 in 100 write a random
                // element's name instead. The rest write the popped name in random case.
                const int how = pick(100);
                if (how < 15)
                    continue; // closing tag omitted
                out += QStringLiteral("</") + (how < 22 ? element() : cased(name)) + u'>';
            } else if (r < 66) {
                out += one({"<br>", "<BR>", "<img src=\"a.gif\">", "<wbr>", "<spacer>", "</p>",
                            "</td>", "</foo>", "</>"});
            } else if (r < 71) {
                out += one({"<!-- x -->", "<!-- a -- <b> -->", "<!-- <i> --->", "<!---->", "<!-->",
                            "<!--->", "<!-x>", "<! -- y -->", "<!DOCTYPE HTML>"});
            } else if (r < 92) {
                out += text();
            } else {
                out += one({"<", "< x>", "<<b>", "<b<i>", "a-b>", "\t", "-", ">", "<td\twidth=1>",
                            "</ b>", "<a title=\"1>0\">", "</B\t>", "<!DOCTYPE"});
            }
            if (k == swallowAt) // a quote or comment that never closes, or a zero byte
                out += one({"\"", "<!-- never closed ", "<!--", QStringLiteral("\0x")});
        }
        // Half of the documents close every element left open, innermost first.
        if (pick(2) == 0) {
            while (!open.isEmpty())
                out += QStringLiteral("</") + open.takeLast() + u'>';
        }
        // One document in eight is cut to a length from 0 up to its full size. The +1 makes the
        // full length reachable and keeps pick's count above zero.
        if (pick(8) == 0)
            out.truncate(pick(int(out.size()) + 1)); // the text may end inside a tag
        return out;
    }

private:
    // Takes the Mersenne Twister's output modulo count; count must be positive.
    int pick(int count) { return int(m_random() % quint32(count)); }
    QString one(std::initializer_list<QString> choices)
    {
        return *(choices.begin() + pick(int(choices.size())));
    }
    // One name in four goes upper case, which exercises the engine's case folding.
    QString cased(const QString &name) { return pick(4) == 0 ? name.toUpper() : name; }
    QString element()
    {
        return cased(
            one({"b",      "i",       "div",   "p",    "P", "table", "tr",   "td",   "TD", "font",
                 "center", "marquee", "blink", "nobr", "a", "foo",   "żółw", "ŻÓŁW", "ĄĘ", "Div"}));
    }
    QString attributes()
    {
        switch (pick(8)) {
        case 0:
            return QStringLiteral(" title=\"x>y\"");
        case 1:
            return QStringLiteral(" width=1");
        case 2:
            return QStringLiteral("\twidth=2");
        case 3:
            return QStringLiteral(" class='a-b'");
        default:
            return QString();
        }
    }
    QString text()
    {
        // The texts carry Polish letters, a lone dash and a bare "<", all characters the scan has
        // rules for.
        QString out = one({"Zażółć gęślą jaźń", "tekst", "x", "a - b", "cena 5 zł", "i < 5"});
        if (m_astral && pick(6) == 0)
            out += QStringLiteral("😀");
        if (pick(3) == 0)
            out += one({"\r\n", "\n", "\r", "\n\r", "\r\n\r\n"});
        return out;
    }

    std::mt19937 m_random;
    bool m_astral;
};

// One run is an input route, a number of documents and the pieces per document.
struct EquivalenceRun
{
    const char *name;
    Input input;
    int documents;
    int pieces;
};

// The large Windows-1250 run uses few but long documents of 4000 pieces each, for deep nesting and
// long walks.
const EquivalenceRun kEquivalenceRuns[] = {
    {"windows_1250_small", Input::Windows1250, 300, 120},
    {"windows_1250_large", Input::Windows1250, 12, 4000},
    {"utf8", Input::Utf8, 150, 200},
    {"utf8_bom", Input::Utf8Bom, 100, 200},
    {"document_text", Input::Document, 150, 200},
};

class Equivalence : public testing::TestWithParam<EquivalenceRun>
{
};

TEST_P(Equivalence, EngineAndReferenceAgreeOnGeneratedDocuments)
{
    const EquivalenceRun &run = GetParam();
    const char *inis[] = {kSmall, kPRequired};
    // Counts the findings of each kind over all documents; the counts are checked after the loop.
    std::array<int, FindingKindCount> kinds{}; // the documents must give every kind
    for (int d = 0; d < run.documents; ++d) {
        // The seed mixes the document index, the route and the piece count, so every document in
        // every run differs yet can be rebuilt; failures print it.
        const quint32 seed = quint32(d * 7919 + int(run.input) * 104729 + run.pieces);
        // Emoji are generated only where the route can encode them.
        DocumentGenerator generator(seed, run.input != Input::Windows1250);
        const QString document = generator.generate(run.pieces);
        // Even documents use tags-small.ini and odd ones tags-p-required.ini.
        const char *ini = inis[d % 2];
        const TagDefinitions definitions = TagDefinitions::load(dataPath(ini));
        const Tags::IniFile iniFile(dataPath(ini));
        KindSwitches switches = AllKinds;
        // Every fifth document switches one kind off, cycling through the kinds: d=4 turns off
        // kind 0, d=9 kind 1 and d=14 kind 2.
        if (d % 5 == 4)
            switches[size_t(d / 5 % FindingKindCount)] = false;

        QList<char32_t> joined;
        if (run.input == Input::Document) {
            for (char32_t c : document.toUcs4())
                joined.append(c);
        } else {
            joined = ReferenceValidator::joinedText(document);
        }
        const QList<Finding> expected = ReferenceValidator::check(joined, iniFile, switches);
        const SourceText source = sourceFor(document, run.input);
        const QList<Finding> found
            = checkText(source, definitions, CheckOptions{switches, FindingOrder::Found});
        // ASSERT stops at the first document that disagrees, so the printed seed and ini name that
        // document.
        ASSERT_EQ(described(found), described(expected)) << "seed " << seed << " ini " << ini;
        const QList<Finding> listed
            = checkText(source, definitions, CheckOptions{switches, FindingOrder::Position});
        ASSERT_EQ(described(listed), described(sortedByPosition(expected))) << "seed " << seed;
        for (const Finding &finding : found)
            ++kinds[size_t(finding.kind)];
    }
    // Each kind must turn up more often than one tenth of the document count. For example, it must
    // appear more than 30 times over 300 documents, which shows the generator reaches every rule.
    for (int kind = 0; kind < FindingKindCount; ++kind)
        EXPECT_GT(kinds[size_t(kind)], run.documents / 10) << "kind " << kind;
}

INSTANTIATE_TEST_SUITE_P(All, Equivalence, testing::ValuesIn(kEquivalenceRuns),
                         [](const auto &info) { return std::string(info.param.name); });

// A deep document that never closes its elements until the end, then closes them all with one
// tag: the walk passes every open element once.
TEST(EngineDepth, OneClosingTagClosesTenThousandOpenElements)
{
    // The text is "<div>" followed by 10000 "<p><foo>" pairs. With tags-p-required.ini, each <p>
    // left open gives a nesting finding and each <foo> an unknown-tag finding.
    QString document = QStringLiteral("<div>");
    for (int i = 0; i < 10000; ++i)
        document += QStringLiteral("<p><foo>");
    document += QStringLiteral("</div>");
    const TagDefinitions definitions = TagDefinitions::load(dataPath(kPRequired));
    const QList<Finding> found = checkText(sourceFor(document, Input::Windows1250), definitions,
                                           CheckOptions{AllKinds, FindingOrder::Found});
    ASSERT_EQ(found.size(), 20000); // per pair, nearest first: foo unknown, then p left open
    EXPECT_EQ(found[0].kind, FindingKind::NotInStandard);
    // The first finding is the innermost <foo>. "<div>" takes 5 characters and the 9999 full pairs
    // take 8 each, and <foo> starts 3 into the last pair, at 80000.
    EXPECT_EQ(found[0].position, 5 + 9999 * 8 + 3);
    EXPECT_EQ(found[1].kind, FindingKind::Nesting);
    EXPECT_EQ(found[19999].kind, FindingKind::Nesting);
}

} // namespace
