/*
 * Builds the attribute grid for a parsed tag and composes tag text back from that grid. fillGrid
 * turns each attribute that expandAttributes yields into a row through rowFor, collecting
 * definitions of unknown type on the way. It then gives each row the first unclaimed parsed
 * attribute of the same name, and unlistedText writes the leftovers. composeTag runs the other
 * way: label, then the non-empty rows, then the unlisted text.
 */
#include "tagcomposer.h"

#include "tags/inifile.h"

#include <algorithm>

namespace Tags {

namespace {

// The control type picks the cell style, and Text and Color keep the plain defaults. A Bool row
// drops the definition's quote flag and starts at BoolNo, so an absent attribute reads as unset.
// An Invalid row is also unquoted and is reported through invalid.
GridRow rowFor(const ExpandedAttribute &attribute, QList<InvalidDefinition> &invalid)
{
    GridRow row;
    row.title = attribute.name;
    row.titleColor = attribute.titleColor;
    const AttributeDefinition &definition = attribute.definition;
    row.quoted = definition.quoted;
    switch (definition.type) {
    case ControlType::Text:
    case ControlType::Color:
        break;
    case ControlType::File:
        row.style = CellStyle::Ellipsis;
        row.fileMasks = definition.listText;
        break;
    case ControlType::Choice:
        row.style = CellStyle::PickList;
        row.pickList = definition.list;
        break;
    case ControlType::Bool:
        row.style = CellStyle::PickList;
        row.boolean = true;
        row.quoted = false;
        row.pickList = {BoolYes.toString(), BoolNo.toString()};
        row.value = BoolNo.toString();
        break;
    case ControlType::Invalid:
        row.quoted = false;
        invalid.append({attribute.section, attribute.name, definition.typeText});
        break;
    }
    return row;
}

} // namespace

GridContent fillGrid(const IniFile &ini, QStringView section, const ParsedTag &tag)
{
    GridContent content;
    for (const ExpandedAttribute &attribute : expandAttributes(ini, section).attributes)
        content.rows.append(rowFor(attribute, content.invalid));

    // This is a copy so that matched attributes can be erased. A second row of the same name, or a
    // duplicate attribute, then takes the next match, and only unmatched attributes reach the
    // unlisted text.
    QList<ParsedAttribute> left = tag.attributes;
    for (GridRow &row : content.rows) {
        const auto found = std::find_if(left.begin(), left.end(), [&](const ParsedAttribute &a) {
            return a.name.compare(row.title, Qt::CaseInsensitive) == 0;
        });
        if (found == left.end())
            continue;
        if (row.boolean)
            row.value = BoolYes.toString();
        else
            row.value = found->value;
        left.erase(found);
    }
    content.unlisted = unlistedText(left);
    return content;
}

QString unlistedText(const QList<ParsedAttribute> &attributes)
{
    QStringList parts;
    for (const ParsedAttribute &attribute : attributes) {
        // This drops the closing quote that parseTag reads as an attribute named by a lone double
        // quote.
        if (attribute.name == u"\"")
            continue;
        QString part = attribute.name.toUpper();
        if (!attribute.bare) {
            part += u'=';
            part += attribute.quoted ? u'"' + attribute.value + u'"' : attribute.value;
        }
        parts.append(part);
    }
    return parts.join(u' ');
}

QString composeTag(QStringView label, const QList<GridRow> &rows, QString &unlisted, bool lowerCase,
                   MarkupLowerCase lowerMarkup)
{
    QString tag = lowerCase ? label.toString().toLower() : label.toString();
    // The label ends in ">" ("<IMG>" becomes "<IMG"), so attributes can follow it; the ">" is
    // added back last.
    tag.chop(1);
    for (const GridRow &row : rows) {
        // Without lowerCase, names are upper-cased whatever the row's title holds.
        const QString name = lowerCase ? row.title.toLower() : row.title.toUpper();
        if (row.boolean) {
            if (row.value == BoolYes)
                tag += u' ' + name;
        } else if (!row.value.isEmpty()) {
            tag += u' ' + name + u'=';
            tag += row.quoted ? u'"' + row.value + u'"' : row.value;
        }
    }
    // The caller's string is rewritten, so its lowered form is what later compositions start from.
    // With no lowerMarkup it stays as typed.
    if (lowerCase && lowerMarkup)
        unlisted = lowerMarkup(unlisted);
    if (!unlisted.isEmpty())
        tag += u' ' + unlisted;
    tag += u'>';
    return tag;
}

} // namespace Tags
