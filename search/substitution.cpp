/*
 * Expands a replacement template against a regular-expression match in a single left-to-right
 * pass. A backslash pair, "$&", "$d" or "${d}" is consumed whole and turned into its text, and
 * every other character is copied. Group numbers go through a bounds check, so a digit past the
 * last captured group yields an empty string.
 */
#include "substitution.h"

namespace Search {

namespace {

QString group(const QRegularExpressionMatch &match, int number)
{
    return number <= match.lastCapturedIndex() ? match.captured(number) : QString();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString substitute(QStringView replacementTemplate, const QRegularExpressionMatch &match)
{
    const QStringView t = replacementTemplate;
    QString out;
    out.reserve(t.size());
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c == u'\\' && i + 1 < t.size()) {
            out.append(t.at(i + 1));
            i += 2;
            continue;
        }
        if (c == u'$' && i + 1 < t.size()) {
            const QChar next = t.at(i + 1);
            if (next == u'&') {
                out.append(match.captured(0));
                i += 2;
                continue;
            }
            if (isDigit(next)) {
                // Only one digit is read: for "$12" this appends group 1, and the loop then copies
                // "2" as plain text.
                out.append(group(match, next.unicode() - u'0'));
                i += 2;
                continue;
            }
            // The closing brace must follow a single digit. "${12}" fails this test, so its "$" is
            // copied literally and the rest follows as text.
            if (next == u'{' && i + 3 < t.size() && isDigit(t.at(i + 2)) && t.at(i + 3) == u'}') {
                out.append(group(match, t.at(i + 2).unicode() - u'0'));
                i += 4;
                continue;
            }
        }
        out.append(c);
        ++i;
    }
    return out;
}

} // namespace Search
