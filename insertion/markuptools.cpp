/*
 * Rewrites markup in single passes that track only whether a character lies inside a tag, and for
 * tagCase whether it is also inside quotes. The colour and font helpers turn a font dialog choice
 * into FONT markup. fontElement fills its FONT tag with colourText and fontSizeDigit and nests the
 * style tags around it, so the closing order mirrors the opening order.
 */
#include "markuptools.h"

#include <cmath>

namespace Insertion {

QString tagCase(QStringView text, bool upper)
{
    // Mapping QChar to QChar keeps the length, so the buffer is sized once and filled through a
    // pointer.
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    bool inTag = false;
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == u'>') {
            inTag = false;
        } else if (c == u'<') {
            inTag = true;
            inQuotes = false;
        }
        // Quotes flip the state only inside a tag, so a double quote in page text changes nothing.
        if (inTag && c == u'"')
            inQuotes = !inQuotes;
        // Surrogates stay as they are: QChar converts only characters of the basic plane.
        *out++ = inTag && !inQuotes ? (upper ? c.toUpper() : c.toLower()) : c;
    }
    return result;
}

QString stripTags(QStringView text)
{
    QString result;
    result.reserve(text.size());
    qsizetype openAt = -1;   // where the last "<" went into the result
    for (const QChar c : text) {
        // On '>' everything from the recorded '<' is cut and the '>' is never appended; "a<b>c"
        // gives "ac" and "a<x<y>z" gives "a<xz".
        if (c == u'>' && openAt >= 0) {
            result.truncate(openAt);
            openAt = -1;
            continue;
        }
        if (c == u'<')
            openAt = result.size();
        result.append(c);
    }
    return result;
}

QString markupAsExample(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'<')
            result.append(QLatin1String("&lt;"));
        else if (c == u'>')
            result.append(QLatin1String("&gt;"));
        else
            result.append(c);
    }
    return result;
}

QString slashesInTags(QStringView text)
{
    QString result = text.toString();
    bool inTag = false;
    // The copy is edited in place, so its length stays and '<' and '>' themselves never change.
    for (QChar &c : result) {
        if (c == u'>')
            inTag = false;
        else if (c == u'<')
            inTag = true;
        else if (inTag && c == u'\\')
            c = u'/';
    }
    return result;
}

QString colourText(int red, int green, int blue)
{
    // & 0xFF keeps each part to two digits, so 256 is written as "00"; e.g. (255, 128, 0) gives
    // "#FF8000".
    return QStringLiteral("#%1%2%3")
        .arg(red & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(green & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(blue & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

int fontSizeDigit(double pointSize)
{
    // Sizes between whole points (Qt fonts may have them) count as the point below.
    const double points = std::floor(pointSize);
    // e.g. 10.5 points floors to 10 and gives 3; 36 points and above give 7.
    if (points <= 8)
        return 1;
    if (points <= 9)
        return 2;
    if (points <= 11)
        return 3;
    if (points <= 15)
        return 4;
    if (points <= 23)
        return 5;
    if (points <= 35)
        return 6;
    return 7;
}

std::pair<QString, QString> fontElement(const FontChoice &font)
{
    QString before;
    QString after;
    const std::pair<bool, const char *> styles[] = {
        {font.bold, "B"}, {font.italic, "I"}, {font.underline, "U"}, {font.strikeOut, "S"}};
    // Each style appends its opening to before and prepends its closing to after; bold and italic
    // give "<B><I>" and "</I></B>", and FONT is opened last and closed first.
    for (const auto &[on, tag] : styles) {
        if (!on)
            continue;
        before += u'<' + QLatin1String(tag) + u'>';
        after.prepend(QLatin1String("</") + QLatin1String(tag) + u'>');
    }
    before += QStringLiteral("<FONT FACE=\"%1\" COLOR=\"%2\" SIZE=%3>")
                  .arg(font.family, colourText(font.red, font.green, font.blue))
                  .arg(fontSizeDigit(font.pointSize));
    after.prepend(QLatin1String("</FONT>"));
    return {before, after};
}

} // namespace Insertion
