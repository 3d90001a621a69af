#pragma once

#include "search/searchpattern.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace Search {

class Utf8Pattern;

// A hit of find all: the matched text and its character index (code points, a CR LF break
// counting two) in the document.
struct FoundHit
{
    qint64 index = 0;
    QString matched;
};

// A replacement of replace all: the matched text, the replacement put in its place and the
// character index where the replacement starts in the new text of the document.
struct ReplacedHit
{
    qint64 index = 0;
    QString matched;
    QString replacement;
    qsizetype sourceOffset = 0;   // UTF-16 offset of the match in the input text (not shifted)
};

// Where a bulk command stands; read by another thread while it runs.
struct BulkProgress
{
    std::atomic<bool> cancel{false};   // set to stop after the current hit
    std::atomic<qint64> count{0};      // hits so far, over every text of the command
};

struct FindOutcome
{
    std::vector<FoundHit> hits;
    bool cancelled = false;   // stopped before the end of the text
};

// Every match in text, from its start. shift: the character index of the text's start in its
// document (the selection start when only the selection is searched). Stops after the current
// hit once progress->cancel is set, keeping the hits found so far.
FindOutcome findAll(const SearchPattern &pattern, const QString &text, qint64 shift,
                    BulkProgress *progress = nullptr);

// findAll over a text given as UTF-8 (a page's own form), matched without a UTF-16 copy; the
// hits are the same. Bytes that are not valid UTF-8 are decoded and searched as findAll does.
FindOutcome findAllUtf8(const SearchPattern &pattern, QByteArrayView text, qint64 shift,
                        BulkProgress *progress = nullptr);

// findAllUtf8 handing each hit to onHit as it is found, instead of collecting them; false when
// progress->cancel stopped it. Hits of the same text share one string.
// compiled: the pattern compiled for UTF-8 once for many texts; null compiles it for this one.
using HitSink = std::function<void(qint64 index, const QString &matched)>;
bool findAllUtf8(const SearchPattern &pattern, QByteArrayView text, qint64 shift,
                 BulkProgress *progress, const HitSink &onHit, Utf8Pattern *compiled = nullptr);

// The replacements in a text, as one change: the span from the first match's start to the last
// match's end, and what takes its place. A text without matches gives no change.
struct ReplaceOutcome
{
    std::vector<ReplacedHit> hits;
    qint64 spanStart = 0;    // characters, in the input text (not shifted)
    qint64 spanLength = 0;   // characters of the input that the change replaces
    QString spanText;        // the new text of the span
    bool cancelled = false;  // stopped before the end: the outcome must not be applied
    bool changes() const { return !hits.empty(); }
};

// Replaces every match in text by the replacement, expanded as a template per match when
// useTemplate (see substitute()), else as written. shift as for findAll; the hits' indexes are
// in the document's new text.
ReplaceOutcome replaceAll(const SearchPattern &pattern, const QString &text,
                          const QString &replacement, bool useTemplate, qint64 shift,
                          BulkProgress *progress = nullptr);

} // namespace Search
