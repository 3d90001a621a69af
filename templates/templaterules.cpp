/*
 * Builds the colour rules for template text through a local helper that appends one begin-end rule
 * per call, with the begin and end keys passed together as one semicolon-terminated string such as
 * "<;>;".
 */
#include "templaterules.h"

namespace Templates {

ColorMemo::TDrawRules templateColorRules()
{
    ColorMemo::TDrawRules rules;
    const auto add = [&rules](const QString &line, ColorMemo::TColor color) {
        ColorMemo::TColorRule &rule = rules.add();
        rule.KeyDrawingType = ColorMemo::TKeyDrawingType::dtBeginEnd;
        rule.DefKeyColor = color;
        rule.setKeyBegEndLst({line});
    };
    add(QStringLiteral("<;>;"), ColorMemo::clNavy);
    add(QStringLiteral("%;%;"), ColorMemo::clRed);
    add(QStringLiteral("<!--;-->;"), ColorMemo::TColor(0x808080));
    return rules;
}

} // namespace Templates
