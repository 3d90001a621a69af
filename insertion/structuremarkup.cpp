/*
 * Turns the fields of the document structure dialogs into HTML text. Attribute values go through
 * quoted, which wraps them in double quotes after turning inner quotes into &quot;, and colours go
 * through colorText. headBlocks returns separate blocks, while the other builders return one
 * string with CR LF line ends. Only metaText and scriptText take a lower-case flag, which they
 * pass to Editor::markupLowerCase.
 */
#include "structuremarkup.h"

#include "editor/markupcase.h"

namespace Insertion {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kQuote = QStringLiteral("\"");

// Inner quotes are replaced first, so a"b is written as "a&quot;b" and cannot close the attribute
// early.
QString quoted(const QString &value)
{
    QString written = value;
    written.replace(u'"', QStringLiteral("&quot;"));
    return kQuote + written + kQuote;
}

} // namespace

QString colorText(quint32 rgb)
{
    // The mask drops any bits above the 24 colour bits, arg pads to six hex digits with zeros and
    // toUpper raises the letters, so 0x00A0FF gives "#00A0FF" rather than "#a0ff".
    return u'#' + QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

const QList<NamedColor> &htmlColors()
{
    // Built on the first call. ColorDropDown shows these entries from its index 2 on, so this
    // order fixes what each drop-down entry writes.
    static const QList<NamedColor> colors{
        {u"Black", 0x000000},  {u"Silver", 0xC0C0C0}, {u"Gray", 0x808080},
        {u"White", 0xFFFFFF},  {u"Maroon", 0x800000}, {u"Red", 0xFF0000},
        {u"Purple", 0x800080}, {u"Fuchsia", 0xFF00FF}, {u"Green", 0x008000},
        {u"Lime", 0x00FF00},   {u"Olive", 0x808000},  {u"Yellow", 0xFFFF00},
        {u"Navy", 0x000080},   {u"Blue", 0x0000FF},   {u"Teal", 0x008080},
        {u"Aqua", 0x00FFFF},
    };
    return colors;
}

QStringList headBlocks(const HeadFields &fields)
{
    QStringList blocks{QStringLiteral("<HEAD>")};
    if (!fields.codePage.isEmpty())
        blocks << u"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html;charset="
                      + fields.codePage + u"\">";
    if (fields.withMeta)
        blocks << fields.metaText;
    if (!fields.title.isEmpty())
        blocks << u"<TITLE>" + fields.title + u"</TITLE>";
    // The style form is used only when a style file is named, and Insert writes styleText as it
    // stands.
    if (!fields.styleFile.isEmpty()) {
        switch (fields.styleForm) {
        case StyleForm::Link:
            blocks << u"<LINK REL=\"Stylesheet\" HREF=" + quoted(fields.styleFile)
                          + u" TYPE=\"text/css\">";
            break;
        case StyleForm::Import:
            blocks << u"<STYLE>" + kCrLf + u"@import url(" + quoted(fields.styleFile) + u");"
                          + kCrLf + u"</STYLE>";
            break;
        case StyleForm::Insert:
            blocks << u"<STYLE>" + kCrLf + fields.styleText + u"</STYLE>";
            break;
        }
    }
    blocks << QStringLiteral("</HEAD>");
    return blocks;
}

// Only the exact spelling "ISO-8859-2" maps to ISO 8859-2, while UTF-8 matches in any letter case.
// Every other non-empty name, "windows-1250" or an unknown one alike, gives Windows-1250.
std::optional<Text::Charset> headCharset(const QString &codePage)
{
    if (codePage.isEmpty())
        return std::nullopt;
    if (codePage == u"ISO-8859-2")
        return Text::Charset::Iso8859_2;
    if (codePage.compare(u"UTF-8", Qt::CaseInsensitive) == 0)
        return Text::Charset::Utf8;
    return Text::Charset::Windows1250;
}

QString bodyOpening(const BodyFields &fields)
{
    QString tag = QStringLiteral("<BODY");
    // Each attribute name is paired with a pointer to its optional, so one loop writes them in
    // this fixed order and skips those left at the default. For example, only text = 0x000080
    // gives <BODY TEXT="#000080".
    const std::pair<const char16_t *, const std::optional<quint32> *> colors[] = {
        {u" BGCOLOR=", &fields.background}, {u" TEXT=", &fields.text},
        {u" LINK=", &fields.link},          {u" ALINK=", &fields.activeLink},
        {u" VLINK=", &fields.visitedLink},
    };
    for (const auto &[name, color] : colors) {
        if (*color)
            tag += QString::fromUtf16(name) + kQuote + colorText(**color) + kQuote;
    }
    if (!fields.backgroundFile.isEmpty())
        tag += u" BACKGROUND=" + quoted(fields.backgroundFile);
    return tag;
}

bool isMetaControlName(const QString &controlName)
{
    // "_Keywords" and "__Reply_to" pass, while "_", "__" and "_a" do not, having at most two
    // characters.
    return controlName.size() > 2 && controlName.startsWith(u'_');
}

QString metaText(const MetaFields &fields, bool lowerCase)
{
    QString text;
    if (!fields.delay.isEmpty())
        text += u"<META HTTP-EQUIV=\"Refresh\" CONTENT=" + quoted(fields.delay + u"; URL=" + fields.url)
                + u'>' + kCrLf;
    if (fields.pragmaNoCache)
        text += u"<META NAME=\"Pragma\" CONTENT=\"no-cache\">" + kCrLf;
    for (const MetaField &field : fields.fields) {
        // Content is cut to its first 255 characters. A field whose name is not a META control
        // name, or whose text is empty, writes nothing.
        const QString content = field.text.left(255);
        if (!isMetaControlName(field.controlName) || content.isEmpty())
            continue;
        // Two leading underscores choose HTTP-EQUIV and one chooses NAME. After the underscores
        // are stripped, the inner ones become hyphens, so "__Reply_to" gives
        // HTTP-EQUIV="Reply-to".
        const bool httpEquiv = field.controlName.startsWith(u"__");
        QString name = field.controlName;
        while (name.startsWith(u'_'))
            name.remove(0, 1);
        name.replace(u'_', u'-');
        text += u"<META " + (httpEquiv ? QStringLiteral("HTTP-EQUIV") : QStringLiteral("NAME")) + u'=' + quoted(name)
                + u" CONTENT=" + quoted(content) + u'>' + kCrLf;
    }
    return lowerCase ? Editor::markupLowerCase(text) : text;
}

QString scriptText(const QString &text, ScriptValue value, bool lowerCase)
{
    QString opening = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\" TYPE=\"text/javascript\">");
    QString closing = QStringLiteral("</script>");
    if (lowerCase) {
        opening = Editor::markupLowerCase(opening);
        closing = Editor::markupLowerCase(closing);
    }
    QString expression;
    switch (value) {
    case ScriptValue::LastModified:
        expression = QStringLiteral("document.lastModified");
        break;
    case ScriptValue::Browser:
        expression = QStringLiteral("navigator.appName + \" \" + navigator.appVersion");
        break;
    case ScriptValue::Address:
        expression = QStringLiteral("document.location");
        break;
    }
    // Backslashes are doubled before quotes are escaped. The other order would double the
    // backslash just added for each quote, turning a"b into a\\"b instead of a\"b.
    QString literal = text;
    literal.replace(u'\\', QStringLiteral("\\\\"));
    literal.replace(u'"', QStringLiteral("\\\""));
    return opening + kCrLf + u"<!--" + kCrLf + u" document.write(\"" + literal + u" \" + "
           + expression + u");" + kCrLf + u"// -->" + kCrLf + closing;
}

QString styleRule(const StyleFields &fields)
{
    QString rule = fields.tag + u'{' + kCrLf;
    auto line = [&rule](const QString &declaration) { rule += declaration + kCrLf; };
    if (!fields.font.isEmpty())
        line(u"font-family:" + quoted(fields.font) + u';');
    if (!fields.size.isEmpty())
        line(u"font-size:" + fields.size + u';');
    if (fields.color)
        line(u"color:" + colorText(*fields.color) + u';');
    if (fields.background)
        line(u"background-color:" + colorText(*fields.background) + u';');
    if (fields.bold)
        line(QStringLiteral("font-weight:bold;"));
    if (fields.italic)
        line(QStringLiteral("font-style:italic;"));
    if (fields.decoration == Decoration::Underline)
        line(QStringLiteral("text-decoration:underline;"));
    else if (fields.decoration == Decoration::LineThrough)
        line(QStringLiteral("text-decoration:line-through;"));
    // Indexed by the enum's value, which runs None, Left, Center, Right, Justify. The nullptr slot
    // for None is never read because of the test below.
    static const char16_t *const kAlign[] = {nullptr, u"left", u"center", u"right", u"justify"};
    if (fields.justification != Justification::None)
        line(u"text-align:" + QString::fromUtf16(kAlign[int(fields.justification)]) + u';');
    return rule + u'}';
}

QString stylePreviewPage(const StyleFields &fields, const QString &sampleText)
{
    // The sample text follows an opening tag of fields.tag, so the rule applies to it. The charset
    // is always Windows-1250.
    return u"<html><head><META HTTP-EQUIV=\"Content-type\" "
           u"CONTENT=\"text/html;charset=windows-1250\"><style>"
           + kCrLf + styleRule(fields) + u"</style></head><body><" + fields.tag + u'>'
           + sampleText;
}

} // namespace Insertion
