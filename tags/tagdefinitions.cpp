/*
 * Reads tag and attribute definitions from the tag definition file through IniFile on each call.
 * Section names are classed by their first character, and attribute definitions are parsed from
 * semicolon fields into a control type, a quote flag and a list. expandAttributes walks a
 * section's args with an explicit stack, splicing in "%" groups and recording looped, repeated and
 * missing ones. The remaining functions read a tag's Info, status, ends and grp keys and build the
 * sorted tag lists, consulting the user's settings only for tags whose ends leaves a choice.
 */
#include "tagdefinitions.h"

#include "platform/settingsstore.h"
#include "tags/inifile.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace Tags {

namespace {

Q_LOGGING_CATEGORY(lcTags, "tagora.tags")

struct Tr
{
    // This gives tr() the Tags context for tagDescription's fallback text.
    Q_DECLARE_TR_FUNCTIONS(Tags)
};

struct NamedColor
{
    QStringView name;
    Rgb rgb;
};

constexpr NamedColor kHtmlColors[] = {
    {u"Black", 0x000000}, {u"White", 0xFFFFFF},   {u"Maroon", 0x800000}, {u"Yellow", 0xFFFF00},
    {u"Teal", 0x008080},  {u"Gray", 0x808080},    {u"Silver", 0xC0C0C0}, {u"Aqua", 0x00FFFF},
    {u"Blue", 0x0000FF},  {u"Fuchsia", 0xFF00FF}, {u"Green", 0x008000},  {u"Lime", 0x00FF00},
    {u"Navy", 0x000080},  {u"Olive", 0x808000},   {u"Purple", 0x800080}, {u"Red", 0xFF0000},
};

struct NamedType
{
    QStringView name;
    ControlType type;
};

// Names are compared case-sensitively, so "Text" or "BOOL" leaves the type Invalid.
constexpr NamedType kControlTypes[] = {
    {u"text", ControlType::Text},     {u"file", ControlType::File}, {u"color", ControlType::Color},
    {u"choice", ControlType::Choice}, {u"bool", ControlType::Bool},
};

} // namespace

SectionKind sectionKind(QStringView sectionName)
{
    // The underscore is checked first. A name starting with neither character, the empty name
    // included, is a tag.
    if (sectionName.startsWith(u'_'))
        return SectionKind::TagGroup;
    if (sectionName.startsWith(u'%'))
        return SectionKind::AttributeGroup;
    return SectionKind::Tag;
}

QStringList splitCommaList(QStringView text)
{
    QStringList entries;
    for (QStringView entry : text.split(u',', Qt::SkipEmptyParts))
        entries.append(entry.toString());
    return entries;
}

Rgb htmlColorByName(QStringView name)
{
    for (const NamedColor &color : kHtmlColors) {
        if (name.compare(color.name, Qt::CaseInsensitive) == 0)
            return color.rgb;
    }
    // The default "clBlack" used by attributeTitleColor is not in the table either, so it reaches
    // black through this fallback.
    return 0x000000;
}

QStringList htmlColorNames()
{
    QStringList names;
    for (const NamedColor &color : kHtmlColors)
        names.append(color.name.toString());
    return names;
}

Rgb attributeTitleColor(const IniFile &ini, QStringView section)
{
    return htmlColorByName(ini.readString(section, u"clr", QStringLiteral("clBlack")));
}

AttributeDefinition AttributeDefinition::parse(QStringView definition)
{
    // Only the first ShortTextLength characters are split. For example, choice;";a,b gives the
    // fields choice, a lone double quote, and a,b.
    const QList<QStringView> fields = definition.first(std::min(definition.size(), ShortTextLength))
                                          .split(u';', Qt::SkipEmptyParts);
    AttributeDefinition parsed;
    if (fields.isEmpty())
        return parsed;
    parsed.typeText = fields.at(0).toString();
    // The loop does not stop at a match, but the table names are distinct, so at most one sets the
    // type.
    for (const NamedType &known : kControlTypes) {
        if (fields.at(0) == known.name)
            parsed.type = known.type;
    }
    // A Bool is written as a bare name, so it is never quoted. For other types, anything but
    // exactly one double quote in field 2 leaves the value unquoted.
    parsed.quoted = parsed.type != ControlType::Bool && fields.size() > 1 && fields.at(1) == u"\"";
    if (fields.size() > 2) {
        parsed.listText = fields.at(2).toString();
        parsed.list = splitCommaList(parsed.listText);
    }
    return parsed;
}

QString attributeEntryText(const ExpandedAttribute &attribute)
{
    QString text = attribute.name;
    // A quoted text attribute HREF gives HREF="", while a bool CHECKED gives just CHECKED, since
    // parse never sets quoted for Bool.
    if (attribute.definition.type != ControlType::Bool)
        text += u'=';
    if (attribute.definition.quoted)
        text += QStringLiteral("\"\"");
    return text;
}

AttributeExpansion expandAttributes(const IniFile &ini, QStringView section)
{
    // Iterative, so that a long chain of groups cannot exhaust the stack.
    struct Frame
    {
        QString section;
        QStringList entries;
        qsizetype next = 0;
        Rgb titleColor = 0;
    };
    // This reads a section's args, clipped to ShortTextLength, together with its clr colour.
    const auto frameOf = [&ini](QString name) {
        QStringList entries = splitCommaList(ini.readString(name, u"args", {}, ShortTextLength));
        const Rgb color = attributeTitleColor(ini, name);
        return Frame{std::move(name), std::move(entries), 0, color};
    };

    AttributeExpansion expansion;
    // The starting section is active but never marked expanded. A "%"-named start section listed
    // from inside its own groups therefore counts as looped.
    QSet<QString> active{IniFile::lookupKey(section)}; // the sections of the frames below
    QSet<QString> expanded;                    // every group taken in so far
    QList<Frame> stack{frameOf(section.toString())};
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        // A finished frame leaves active, so a later entry naming the same group is reported as
        // repeated rather than looped.
        if (top.next == top.entries.size()) {
            active.remove(IniFile::lookupKey(top.section));
            stack.removeLast();
            continue;
        }
        // next is advanced before any push, so returning to this frame resumes after the group
        // entry.
        const QString entry = top.entries.at(top.next++);
        if (!entry.startsWith(u'%')) {
            // The definition is the key in the section that lists the entry, so a group's
            // attributes carry the group's definitions and clr. A missing key reads as empty and
            // parses to Invalid.
            const QString definition = ini.readString(top.section, entry, {}, ShortTextLength);
            expansion.attributes.append(
                {entry, top.section, AttributeDefinition::parse(definition), top.titleColor});
            continue;
        }
        const QString key = IniFile::lookupKey(entry);
        // Example: if %a lists %b and %b lists %a, %a is still active while %b is expanded, so %a
        // is looped. Had %a already finished, it would count as repeated.
        if (active.contains(key)) {
            qCWarning(lcTags) << "attribute group" << entry << "named again inside itself from"
                              << top.section << "- skipped";
            expansion.loopedGroups.append(entry);
        } else if (expanded.contains(key)) {
            expansion.repeatedGroups.append(entry);
        } else if (!ini.sectionExists(entry)) {
            expansion.missingGroups.append(entry);
        } else {
            // The group is marked before it is pushed, so it counts as taken in even when its args
            // are empty.
            expanded.insert(key);
            active.insert(key);
            stack.append(frameOf(entry)); // top is invalid from here on
        }
    }
    return expansion;
}

std::optional<QString> tagInfo(const IniFile &ini, QStringView tag)
{
    // An empty value is still returned as present, which keeps it apart from a missing key.
    return ini.readValue(tag, u"Info");
}

QString tagDescription(const IniFile &ini, QStringView tag)
{
    return tagInfo(ini, tag).value_or(Tr::tr("Ten znacznik nie jest obsługiwany."));
}

int tagStatus(const IniFile &ini, QStringView tag)
{
    return ini.readInteger(tag, u"status", 0);
}

int tagEnds(const IniFile &ini, QStringView tag)
{
    return ini.readInteger(tag, u"ends", 0);
}

bool closingTagWanted(const IniFile &ini, const Platform::SettingsStore &settings, QStringView tag)
{
    // Any value other than 0 or 1, negative ones included, goes to the user's choice. With nothing
    // stored, the default true adds the end tag.
    switch (tagEnds(ini, tag)) {
    case 0:
        return false;
    case 1:
        return true;
    default:
        return settings.readBool(ClosingSettingsSection.toString(), tag.toString(), true);
    }
}

QStringList tagNames(const IniFile &ini)
{
    QStringList names;
    for (const QString &name : ini.sections()) {
        if (sectionKind(name) == SectionKind::Tag)
            names.append(name);
    }
    // stable_sort keeps the file's section order among names that are equal without regard to
    // case.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList tagsWithOptionalEnd(const IniFile &ini)
{
    QStringList names = tagNames(ini);
    // Filtering after the sort keeps tagNames() order.
    names.removeIf([&ini](const QString &name) { return tagEnds(ini, name) != 2; });
    return names;
}

QList<TagListRow> tagListRows(const IniFile &ini)
{
    QList<TagListRow> rows;
    for (const QString &name : tagNames(ini)) {
        // A missing grp defaults to "_?", giving the group "?". An empty grp gives an empty group,
        // since mid(1) past the end is empty.
        rows.append({name.toUpper(), tagStatus(ini, name),
                     ini.readString(name, u"grp", QStringLiteral("_?")).mid(1), name});
    }
    return rows;
}

} // namespace Tags
