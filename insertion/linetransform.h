#pragma once

#include <QString>
#include <QStringView>

namespace Insertion {

// Puts start in front of every line of text and end behind it, the first and the last line
// included; the line breaks stay where they were. An empty text gives start + end. The texts
// put in are never scanned themselves, so a start holding a line feed is put once.
QString TransformLines(QStringView text, QStringView start, QStringView end);

// The fixed transformations of selected lines: a pair of texts per command.
struct LineTransformation
{
    const char *menuName;    // the item in "&HTML" / "P&rzekształć w"
    const char *popupName;   // the item in the page pop-up's "P&rzekształć"
    const char16_t *caption;
    const char16_t *hint;
    const char16_t *start;
    const char16_t *end;
};

inline constexpr LineTransformation kLineTransformations[] = {
    {"List1", "Elementylisty1", u"Elementy &listy", u"Przekształca wiersze tekstu w el. listy",
     u"<LI>", u""},
    {"Komrkitablicy1", "Komrkitablicy2", u"Komórki &tablicy",
     u"Przekształca wiersze tekstu w komórki tablicy", u"<TD>", u""},
    {"Pozycje1", "Pozycjelistyrozwijanej1", u"&Pozycje listy rozwijanej",
     u"Przekształca wiersze tekstu w poz. listy rozwijalnej <SELECT>", u"<OPTION>", u""},
    {"Linie1", "Linie2", u"Li&nie",
     u"Przekształca wiersze tekstu w linie separowane znacznikami <BR>", u"", u"<BR>"},
    {"Akapity1", "Akapity2", u"&Akapity",
     u"Przekształca wiersze tekstu w akapity separowane znacznikami <P>", u"<P>", u""},
};

// The most characters of a start or end text chosen in the dialog.
inline constexpr qsizetype kTransformTextLimit = 255;

} // namespace Insertion
