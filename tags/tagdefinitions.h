#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Platform {
class SettingsStore;
}

// What the programs know about HTML tags, read from the tag definition file (tags.ini) at the
// moment of use: tag sections, attribute groups ("%" sections) and tag groups ("_" sections).
// Nothing here caches a value; every function reads the file's index afresh, so an edited file
// takes effect at once. A missing or empty file yields every default.
namespace Tags {

class IniFile;

// args and attribute definitions are handled up to this many characters; the rest is ignored.
inline constexpr qsizetype ShortTextLength = 255;
// Settings section (editor's root) holding, per tag with an optional end tag, whether the
// editor adds it: a boolean named after the tag, true when missing.
inline constexpr QStringView ClosingSettingsSection = u"Zamykanie";

enum class SectionKind : quint8 {
    Tag,            // any other first character: the section name is the tag name
    TagGroup,       // "_": a group of tags with its colour, not a tag
    AttributeGroup, // "%": a reusable list of attributes named from args
};
SectionKind sectionKind(QStringView sectionName);

// Entries of a comma-separated list (args, the choices and file masks of a definition): the
// comma is the only separator, blanks belong to the entries, empty entries are skipped.
QStringList splitCommaList(QStringView text);

// A colour as 0xRRGGBB; QColor(QRgb) takes it as it is.
using Rgb = quint32;
// Colour of a clr value: the sixteen HTML 4.0 colour names, in any letter case, give their
// standard RGB; anything else ("clNavy", "#000080", " navy") gives black.
Rgb htmlColorByName(QStringView name);
// The sixteen HTML 4.0 colour names.
QStringList htmlColorNames();
// Colour of the attribute names that a section lists (its clr, default "clBlack").
Rgb attributeTitleColor(const IniFile &ini, QStringView section);

enum class ControlType : quint8 { Text, File, Color, Choice, Bool, Invalid };

// One attribute definition, such as `choice;";left,center,right` or `checked=bool`: fields
// separated by ";", empty fields skipped (";;" counts as one), handled up to 255 characters.
struct AttributeDefinition
{
    ControlType type = ControlType::Invalid; // field 1, compared exactly in lower case
    QString typeText;                        // field 1 as written; what an Invalid type reports
    bool quoted = false; // field 2 is exactly one double quote; always false for Bool
    QString listText;    // field 3 as written: file masks (File) or drop-down values (Choice)
    QStringList list;    // listText split with splitCommaList()

    static AttributeDefinition parse(QStringView definition);
    bool isValid() const { return type != ControlType::Invalid; }
};

// One attribute of an attribute expansion, with what comes from the section that lists it.
struct ExpandedAttribute
{
    QString name;    // as written in args (blanks included)
    QString section; // the section whose args lists it: the expanded one or a "%" group
    AttributeDefinition definition; // the key `name` of that section
    Rgb titleColor = 0;             // clr of that section
};

// Text offered for an attribute by the parameter list and the context menu: the name, "="
// unless it is a Bool, and two double quotes when the value is written quoted.
QString attributeEntryText(const ExpandedAttribute &attribute);

struct AttributeExpansion
{
    QList<ExpandedAttribute> attributes;
    // "%" entries skipped because of a fault of the file, as written in args:
    QStringList loopedGroups;   // names a group that is being expanded (a group names itself)
    QStringList repeatedGroups; // names a group already expanded in this expansion
    QStringList missingGroups;  // names a group that has no section

    bool hasFaults() const
    {
        return !loopedGroups.isEmpty() || !repeatedGroups.isEmpty() || !missingGroups.isEmpty();
    }
};

// The attributes of a section in the order of its args, a "%" entry replaced in place by the
// attributes of the group section of that very name, recursively. Each group is expanded at
// most once per call, so a group that names itself, directly or through others, cannot hang.
AttributeExpansion expandAttributes(const IniFile &ini, QStringView section);

// Info of a tag: std::nullopt when the key is missing (an empty value counts as present).
std::optional<QString> tagInfo(const IniFile &ini, QStringView tag);
// Info, or the editor's text for a tag the file does not describe.
QString tagDescription(const IniFile &ini, QStringView tag);
// status (default 0): 0 standard, 1 deprecated, 2 not reported, 3 Internet Explorer only,
// 4 Netscape only. A text that is no number gives 0; other numbers are returned as they are.
int tagStatus(const IniFile &ini, QStringView tag);
// ends (default 0): 0 no end tag, 1 end tag required, 2 optional (the user's choice).
int tagEnds(const IniFile &ini, QStringView tag);

// Whether the automatic closing adds an end tag after typing the tag: ends 0 no, 1 yes, any
// other value the user's choice in ClosingSettingsSection of the editor's settings.
bool closingTagWanted(const IniFile &ini, const Platform::SettingsStore &settings, QStringView tag);

// The tag sections' names as written, without tag groups and attribute groups, sorted without
// regard to case.
QStringList tagNames(const IniFile &ini);
// The tag names whose ends is 2, in tagNames() order: the tags offered for the closing choice.
QStringList tagsWithOptionalEnd(const IniFile &ini);

// One item of the tag list.
struct TagListRow
{
    QString caption;     // the section name upper-cased
    int status = 0;      // tagStatus(); the item's icon when 0 to 4, no icon otherwise
    QString group;       // grp without its first character ("?" when grp is missing)
    QString sectionName; // as written in the file
};
// The tag list's items in tagNames() order.
QList<TagListRow> tagListRows(const IniFile &ini);

} // namespace Tags
