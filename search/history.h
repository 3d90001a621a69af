#pragma once

#include <QString>
#include <QStringList>

namespace Search {

// The drop-down histories of the search and replacement boxes: newest first, at most
// kHistoryLength entries, no two equal (letter case counts: "Abc" and "abc" are different
// searches), each at most kHistoryEntryLength characters.
constexpr qsizetype kHistoryLength = 15;
constexpr qsizetype kHistoryEntryLength = 255;

// Puts text (cut to kHistoryEntryLength) at the top, removing an equal entry and the entry
// beyond the limit. An empty text is not remembered. Returns the cut text, which the box then
// shows.
QString remember(QStringList &history, const QString &text);

// The stored form: the entries joined by line feeds. Reading keeps the rule whatever the stored
// value holds (an entry with a line break cannot be stored and comes back as two).
QString historyValue(const QStringList &history);
QStringList historyFromValue(const QString &value);

} // namespace Search
