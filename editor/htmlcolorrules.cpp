#include "htmlcolorrules.h"

#include "platform/setupoptions.h"
#include "tags/inifile.h"

namespace Editor {

namespace {

using ColorMemo::TColorRule;
using ColorMemo::TKeyDrawingType;

// Tag names are ASCII; other letters keep their case, as the keyword search of the rules
// upper-cases ASCII letters only.
QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

TColorRule &addBeginEnd(ColorMemo::TDrawRules &rules, quint8 zOrder, const QStringList &lines)
{
    TColorRule &rule = rules.add();
    rule.KeyDrawingType = TKeyDrawingType::dtBeginEnd;
    rule.ZOrder = zOrder;
    rule.setKeyBegEndLst(lines);
    return rule;
}

} // namespace

ColorMemo::TDrawRules BuildColorRules(const Tags::IniFile *tagsIni)
{
    ColorMemo::TDrawRules rules;

    addBeginEnd(rules, 0, {QStringLiteral("<;>;Navy")});
    addBeginEnd(rules, 200, {QStringLiteral("\";\";Navy")});

    TColorRule &entities = rules.add();
    entities.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    entities.ZOrder = 0;
    entities.PartWord = true;
    entities.setKeywords({QStringLiteral("&;Lime")});

    addBeginEnd(rules, 205, {QStringLiteral("{;};Fuchsia")});

    // The settings first: the keywords are compiled with them as they are set.
    TColorRule &script = rules.add();
    script.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    script.ZOrder = 201;
    script.KeyCase = false;
    script.DefKeyColor = ColorMemo::clMaroon;
    script.setKeywords({QStringLiteral("function"), QStringLiteral("="), QStringLiteral("var"),
                        QStringLiteral("if"), QStringLiteral("else"), QStringLiteral("new")});

    if (!tagsIni)
        return rules;
    for (const QString &name : tagsIni->sections()) {
        if (name.startsWith(u'_') || name.startsWith(u'%'))
            continue;
        const QString group = tagsIni->readString(name, u"grp", QStringLiteral("_Format"));
        const QString color = tagsIni->readString(group, u"color", QStringLiteral("Navy"));
        const QString upper = asciiUpper(name);
        const QString end = u";>;" + color;
        addBeginEnd(
            rules, 0,
            {u'<' + upper + end, u"</" + upper + end, u'<' + name + end, u"</" + name + end});
    }
    return rules;
}

ColoringSwitches coloringSwitches(bool chkKolorDown, const Platform::SetupOptions &options)
{
    ColoringSwitches switches;
    switches.on = chkKolorDown;
    switches.quotes = options.isChecked(QStringLiteral("_KolQuotes"));
    switches.entities = options.isChecked(QStringLiteral("_KolEntities"));
    switches.style = options.isChecked(QStringLiteral("_KolStyle"));
    switches.jscript = options.isChecked(QStringLiteral("_KolJScript"));
    switches.differentColors = options.isChecked(QStringLiteral("_KolDiff"));
    return switches;
}

void applyColoringSwitches(ColorMemo::TDrawRules &rules, const ColoringSwitches &switches)
{
    for (qsizetype i = 0; i < rules.count(); ++i) {
        bool enabled = switches.differentColors;
        switch (i) {
        case HtmlAnyTagRule:
            enabled = true;
            break;
        case HtmlQuotesRule:
            enabled = switches.quotes;
            break;
        case HtmlEntitiesRule:
            enabled = switches.entities;
            break;
        case HtmlStyleRule:
            enabled = switches.style;
            break;
        case HtmlScriptRule:
            enabled = switches.jscript;
            break;
        default:
            break;
        }
        rules[i].Enabled = switches.on && enabled;
    }
}

} // namespace Editor
