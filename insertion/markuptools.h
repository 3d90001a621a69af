#pragma once

#include <QString>
#include <QStringView>

#include <utility>

namespace Insertion {

// Transformations of markup already written. Each walks its text once, so a whole 50 MB page
// costs one pass.

// Converts the characters inside tags and outside double quotes to upper or lower case; text
// between tags and quoted values keep theirs. The quote state starts afresh at every "<", so one
// stray quote cannot leave the rest of the text unconverted.
QString tagCase(QStringView text, bool upper);

// Removes every "<" … ">" pair: a ">" without a "<" before it and a "<" without a ">" after it
// stay; of two "<" before one ">", the part from the second is removed.
QString stripTags(QStringView text);

// Every "<" as "&lt;" and every ">" as "&gt;", so the markup shows as text in a browser.
QString markupAsExample(QStringView text);

// Every backslash inside a tag becomes "/" (paths typed the DOS way); text outside tags keeps
// its backslashes.
QString slashesInTags(QStringView text);

// "#RRGGBB" with upper-case hexadecimal digits.
QString colourText(int red, int green, int blue);

// A font chosen in the font dialog, as the FONT element needs it.
struct FontChoice
{
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int red = 0, green = 0, blue = 0;
};

// The FONT element's SIZE, 1 to 7, from a size in points.
int fontSizeDigit(double pointSize);

// The texts before and after the selection for a chosen font: B, I, U, S as the font has them,
// then FONT with FACE, COLOR and SIZE; the closing tags in reverse order.
std::pair<QString, QString> fontElement(const FontChoice &font);

} // namespace Insertion
