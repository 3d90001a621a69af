#include "markupcase.h"

namespace Editor {

QString markupLowerCase(QStringView text)
{
    QString result;
    result.reserve(text.size());
    bool inTag = true;
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == u'"')
            inQuotes = !inQuotes;
        else if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        result.append(inTag && !inQuotes ? c.toLower() : c);
    }
    return result;
}

} // namespace Editor
