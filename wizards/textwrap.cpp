/*
 * Inserts markup around a selection clamped to the text, and escapes double quotes in typed
 * attribute values.
 */
#include "textwrap.h"

#include <algorithm>

namespace Wizards {

Selection wrapSelection(QString &text, Selection selection, QStringView before,
                        QStringView after)
{
    const qsizetype start = std::clamp<qsizetype>(selection.start, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(selection.length, 0, text.size() - start);
    // The closing text goes in first, so start still marks the selection when the opening text is
    // inserted. "abc" with {1, 1}, "<B>" and "</B>" gives "a<B>b</B>c" and {4, 1}.
    text.insert(start + length, after);
    text.insert(start, before);
    return {start + before.size(), length};
}

QString quotedValue(QStringView value)
{
    QString quoted;
    quoted.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'"')
            quoted += QStringLiteral("&quot;");
        else
            quoted += c;
    }
    return quoted;
}

} // namespace Wizards
