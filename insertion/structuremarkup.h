#pragma once

#include "text/encoding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The markup of the document structure dialogs, built from their fields: the blocks of the head
// section, the BODY tag, the META block, the ready-made scripts and the simple style rule.
namespace Insertion {

// A colour of the body and style dialogs: "#" and six upper-case hex digits, red-green-blue.
QString colorText(quint32 rgb);

// The sixteen named colours of HTML 4.01, in the order of its list.
struct NamedColor
{
    const char16_t *name;
    quint32 rgb;
};
const QList<NamedColor> &htmlColors();

enum class StyleForm : quint8 { Link, Import, Insert };

struct HeadFields
{
    QString title;
    QString codePage;          // "windows-1250", "ISO-8859-2", "UTF-8" …; empty: none declared
    bool withMeta = false;
    QString metaText;          // the META dialog's last result
    QString styleFile;         // a reference; empty: no style
    StyleForm styleForm = StyleForm::Link;
    QString styleText;         // Insert: the style file's text (empty when it could not be read)
};

// The texts of the head dialog's blocks in the order they are put before the selection: the
// HEAD tag, the charset META, the META block, TITLE, the style, the closing HEAD tag.
QStringList headBlocks(const HeadFields &fields);

// The charset a page takes from the head's code page; none for an empty code page (the page's
// encoding stays as it is: a UTF-8 page would silently become Windows-1250).
std::optional<Text::Charset> headCharset(const QString &codePage);

// The colours of the body dialog; none: the default, no attribute.
struct BodyFields
{
    std::optional<quint32> background;
    std::optional<quint32> text;
    std::optional<quint32> link;
    std::optional<quint32> activeLink;
    std::optional<quint32> visitedLink;
    QString backgroundFile;
};
// The BODY opening tag without its ">".
QString bodyOpening(const BodyFields &fields);

// A field of the META dialog by its control name ("_Keywords", "__Reply_to") and its text.
struct MetaField
{
    QString controlName;
    QString text;
};
struct MetaFields
{
    QString delay;
    QString url;
    bool pragmaNoCache = false;
    QList<MetaField> fields;   // in the dialog's order
};
// Whether a control name makes a META field: longer than two characters, starting with "_".
bool isMetaControlName(const QString &controlName);
// The META block; lowerCase: the markup (not the quoted values) is lower-cased.
QString metaText(const MetaFields &fields, bool lowerCase);

// What the script writes after the text.
enum class ScriptValue : quint8 { LastModified, Browser, Address };
// The SCRIPT element; lowerCase lower-cases the SCRIPT tags only: the script keeps its case
// (document.lastmodified is undefined).
QString scriptText(const QString &text, ScriptValue value, bool lowerCase);

enum class Decoration : quint8 { None, Underline, LineThrough };
enum class Justification : quint8 { None, Left, Center, Right, Justify };
struct StyleFields
{
    QString tag;
    QString font;
    QString size;
    std::optional<quint32> color;
    std::optional<quint32> background;
    bool bold = false;
    bool italic = false;
    Decoration decoration = Decoration::None;
    Justification justification = Justification::None;
};
QString styleRule(const StyleFields &fields);
// The page that previews a rule: the rule applied to the tag, then the sample text.
QString stylePreviewPage(const StyleFields &fields, const QString &sampleText);

} // namespace Insertion
