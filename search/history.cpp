/*
 * Keeps the search boxes' drop-down lists newest first, unique and bounded, and converts them to
 * and from one string joined by line feeds.
 */
#include "history.h"

namespace Search {

QString remember(QStringList &history, const QString &text)
{
    const QString cut = text.left(kHistoryEntryLength);
    if (cut.isEmpty())
        return cut;
    history.removeAll(cut);
    history.prepend(cut);
    while (history.size() > kHistoryLength)
        history.removeLast();
    return cut;
}

QString historyValue(const QStringList &history)
{
    return history.join(u'\n');
}

QStringList historyFromValue(const QString &value)
{
    QStringList history;
    for (QStringView line : QStringView(value).split(u'\n')) {
        if (history.size() >= kHistoryLength)
            break;
        const QString entry = line.left(kHistoryEntryLength).toString();
        // Of two equal stored entries, the first one, which is the newer, wins. Empty lines are
        // skipped, including the single line of an empty value.
        if (!entry.isEmpty() && !history.contains(entry))
            history.append(entry);
    }
    return history;
}

} // namespace Search
