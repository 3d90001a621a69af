/*
 * Runs bulk find and replace over one text at a time. A matcher walks the matches in order; a
 * counter that only moves forward turns each match offset into a character index, and shift is
 * added so the index points into the whole document. When a BulkProgress is given, it is bumped
 * once per hit and polled right after, so another thread can watch the count and stop the walk.
 * Whenever the byte walker is unusable, the UTF-8 finder decodes the text and uses findAll, so
 * callers get the same hits either way.
 */
#include "bulksearch.h"

#include "search/rawmatch.h"
#include "search/substitution.h"

#include <memory>

namespace Search {

namespace {

// A null progress means the caller neither counts nor cancels. Relaxed order is enough because the
// flag and the counter guard no other data.
bool cancelled(const BulkProgress *progress)
{
    return progress && progress->cancel.load(std::memory_order_relaxed);
}

void counted(BulkProgress *progress)
{
    if (progress)
        progress->count.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

FindOutcome findAll(const SearchPattern &pattern, const QString &text, qint64 shift,
                    BulkProgress *progress)
{
    FindOutcome outcome;
    MatchWalker walker(pattern, text);
    CharacterCounter counter(text);
    while (walker.next()) {
        // Starts come in increasing order, which suits the counter's forward-only pass: the whole
        // walk counts the text once.
        outcome.hits.push_back({shift + counter.charactersBefore(walker.start()),
                                walker.match().captured(0)});
        counted(progress);
        // This is checked after the hit is stored, so a cancelled outcome keeps the hit that was
        // being handled.
        if (cancelled(progress)) {
            outcome.cancelled = true;
            break;
        }
    }
    return outcome;
}

bool findAllUtf8(const SearchPattern &pattern, QByteArrayView text, qint64 shift,
                 BulkProgress *progress, const HitSink &onHit, Utf8Pattern *compiled)
{
    std::unique_ptr<Utf8Pattern> own;
    // When the caller gives no compiled pattern, one is compiled here and freed when this call
    // returns.
    if (!compiled) {
        own = std::make_unique<Utf8Pattern>(pattern);
        compiled = own.get();
    }
    Utf8MatchWalker walker(*compiled, text);
    if (!walker.usable()) {
        // Here progress and cancellation are handled inside findAll, and its hits are then
        // replayed to onHit.
        FindOutcome decoded = findAll(pattern, QString::fromUtf8(text), shift, progress);
        for (const FoundHit &hit : decoded.hits)
            onHit(hit.index, hit.matched);
        return !decoded.cancelled;
    }
    Utf8CharacterCounter counter(text);
    // Hits of the same bytes share one string: a plain search makes one, not one per hit.
    QByteArrayView previous;
    QString matched;
    while (walker.next()) {
        const QByteArrayView hit = text.sliced(
            walker.start(), walker.end() > walker.start() ? walker.end() - walker.start() : 0);
        // The isNull test makes the first hit build its string even when its bytes equal the
        // default empty view.
        if (hit != previous || matched.isNull()) {
            previous = hit;
            matched = QString::fromUtf8(hit);
        }
        onHit(shift + counter.charactersBefore(walker.start()), matched);
        counted(progress);
        if (cancelled(progress))
            return false;
    }
    return true;
}

FindOutcome findAllUtf8(const SearchPattern &pattern, QByteArrayView text, qint64 shift,
                        BulkProgress *progress)
{
    FindOutcome outcome;
    outcome.cancelled = !findAllUtf8(pattern, text, shift, progress,
                                     [&outcome](qint64 index, const QString &matched) {
                                         outcome.hits.push_back({index, matched});
                                     });
    return outcome;
}

ReplaceOutcome replaceAll(const SearchPattern &pattern, const QString &text,
                          const QString &replacement, bool useTemplate, qint64 shift,
                          BulkProgress *progress)
{
    ReplaceOutcome outcome;
    MatchWalker walker(pattern, text);
    CharacterCounter counter(text);
    // Stays -1 until the first match, which fixes where the span starts.
    qsizetype firstStart = -1;
    qsizetype previousEnd = 0;
    qint64 newCharacters = 0;   // characters of the new text before the span's current end
    qint64 spanStartChars = 0;
    while (walker.next()) {
        const qsizetype start = walker.start();
        if (firstStart < 0) {
            firstStart = start;
            previousEnd = start;
            spanStartChars = counter.charactersBefore(start);
            newCharacters = spanStartChars;
        }
        const QStringView between = QStringView(text).mid(previousEnd, start - previousEnd);
        outcome.spanText.append(between);
        newCharacters += characterCount(between);
        const QString matched = walker.match().captured(0);
        QString put = useTemplate ? substitute(replacement, walker.match()) : replacement;
        outcome.spanText.append(put);
        // Example: in "aXbX", replacing "X" by "YY". The first match starts at 1, so newCharacters
        // is 1, the index is shift+1, and newCharacters becomes 3. "b" brings it to 4, the second
        // index is shift+4, and it ends at 6. The span starts at 1, is 3 long, and its new text is
        // "YYbYY".
        const qint64 index = shift + newCharacters;
        newCharacters += characterCount(put);
        outcome.hits.push_back({index, matched, std::move(put), start});
        previousEnd = walker.end();
        counted(progress);
        if (cancelled(progress)) {
            outcome.cancelled = true;
            break;
        }
    }
    // With no match the span stays 0, 0 and "", and changes() reports this through the empty hits.
    if (firstStart >= 0) {
        outcome.spanStart = spanStartChars;
        outcome.spanLength = counter.charactersBefore(previousEnd) - spanStartChars;
    }
    return outcome;
}

} // namespace Search
