/*
 * Wraps every line of a text in start and end in one pass, counting the breaks first so the result
 * is reserved once.
 */
#include "linetransform.h"

namespace Insertion {

QString TransformLines(QStringView text, QStringView start, QStringView end)
{
    qsizetype breaks = 0;
    for (const QChar c : text)
        breaks += c == u'\n' || c == u'\r';
    QString result;
    result.reserve(text.size() + (breaks + 1) * (start.size() + end.size()));
    result.append(start);
    for (const QChar c : text) {
        // In a CR LF pair, end goes before the CR and start after the LF, so both stay outside the
        // break.
        if (c == u'\r') {
            result.append(end);
            result.append(c);
        } else if (c == u'\n') {
            result.append(c);
            result.append(start);
        } else {
            result.append(c);
        }
    }
    result.append(end);
    return result;
}

} // namespace Insertion
