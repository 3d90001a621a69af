// Stored histories and searches on any bytes (UTF-8). The first line is read as a stored history
// value and as a search text, the rest is the page. A history read back keeps its rule; a
// literal search never fails and finds what the page holds at each index; replace all, applied,
// gives the page with each hit replaced; a regular expression either compiles or names a fault
// inside its text.
#include "fuzzsupport.h"

#include "search/bulksearch.h"
#include "search/history.h"
#include "search/searchpattern.h"

#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf(u'\n');
    const QString first = lineEnd < 0 ? input : input.left(lineEnd);
    const QString page = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);

    const QStringList history = Search::historyFromValue(input);
    FUZZ_CHECK(history.size() <= Search::kHistoryLength);
    for (const QString &entry : history) {
        FUZZ_CHECK(!entry.isEmpty() && entry.size() <= Search::kHistoryEntryLength);
        FUZZ_CHECK(history.count(entry) == 1);
    }

    for (const bool caseSensitive : {false, true}) {
        const auto literal = Search::SearchPattern::compile(first, {.caseSensitive = caseSensitive});
        FUZZ_CHECK(std::holds_alternative<Search::SearchPattern>(literal));
        const auto &pattern = std::get<Search::SearchPattern>(literal);
        const Search::FindOutcome found = Search::findAll(pattern, page, 0);
        qint64 previous = -1;
        for (const Search::FoundHit &hit : found.hits) {
            FUZZ_CHECK(hit.index >= previous);
            previous = hit.index;
            const qsizetype at = Search::utf16Offset(page, hit.index);
            FUZZ_CHECK(QStringView(page).mid(at, hit.matched.size()) == hit.matched);
        }
        const Search::ReplaceOutcome replaced
            = Search::replaceAll(pattern, page, QStringLiteral("#"), false, 0);
        FUZZ_CHECK(replaced.hits.size() == found.hits.size());
        if (replaced.changes()) {
            QString applied = page;
            const qsizetype from = Search::utf16Offset(page, replaced.spanStart);
            const qsizetype to
                = Search::utf16Offset(page, replaced.spanStart + replaced.spanLength);
            applied.replace(from, to - from, replaced.spanText);
            for (const Search::ReplacedHit &hit : replaced.hits)
                FUZZ_CHECK(applied.at(Search::utf16Offset(applied, hit.index)) == u'#');
        }
    }

    for (const bool dot : {false, true}) {
        const auto regex = Search::SearchPattern::compile(
            first, {.regularExpression = true, .dotExcludesBreaks = dot});
        if (const auto *error = std::get_if<Search::PatternError>(&regex))
            FUZZ_CHECK(error->offset >= 0 && error->offset <= first.size());
    }
    return 0;
}
