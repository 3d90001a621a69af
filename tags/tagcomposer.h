#pragma once

#include "tags/tagdefinitions.h"
#include "tags/tagparser.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// What the attribute grid holds for a tag taken up from a page, and the tag text composed back
// from it: one row per attribute that the tag definition file lists for the tag, the attributes
// it does not list kept aside in source form.
namespace Tags {

class IniFile;

// The two values of a "bool" row.
inline constexpr QStringView BoolYes = u"[tak]";
inline constexpr QStringView BoolNo = u"[nie]";

enum class CellStyle : quint8 {
    Plain,    // free text
    Ellipsis, // free text and a button that picks a file
    PickList, // drop-down list of the pick list's values
};

// One row of the grid: an attribute and its value.
struct GridRow
{
    QString title;      // the attribute's name as written in args
    Rgb titleColor = 0; // clr of the section that lists it
    QString value;
    CellStyle style = CellStyle::Plain;
    QStringList pickList; // a "choice" row's values, or the two values of a "bool" row
    bool quoted = false;  // the value is written in double quotes
    QString fileMasks;    // a "file" row's masks, comma-separated as written
    bool boolean = false; // a "bool" row: the bare name when BoolYes, nothing otherwise
};

// An attribute whose definition names no known control type; its row stays a plain text row.
struct InvalidDefinition
{
    QString section;   // the section that lists the attribute
    QString attribute; // as written in args
    QString type;      // the first field as written
};

struct GridContent
{
    QList<GridRow> rows;
    // The tag's attributes that no row takes, in source form: UPPER-cased names, "=" and the
    // value, in double quotes when it was quoted; separated by single blanks.
    QString unlisted;
    QList<InvalidDefinition> invalid;
};

// The rows of a tag section (its attributes in args order, "%" groups taken in with their own
// definitions and colours) filled with the values the parsed tag carries. A row takes the first
// attribute of its name (without regard to case); a "bool" row shows BoolYes whenever its
// attribute is present, with a value or without one (an option written selected="selected" stays
// selected). What no row takes goes to the unlisted text, a lone double quote left out.
GridContent fillGrid(const IniFile &ini, QStringView section, const ParsedTag &tag);

// The source form of attributes, as the unlisted text holds them.
QString unlistedText(const QList<ParsedAttribute> &attributes);

// The lower-casing of markup outside double quotes that the editor's options ask for.
using MarkupLowerCase = QString (*)(QStringView);

// The tag composed from the grid: label ("<NAME>") without its ">", then per row " NAME=value"
// (quoted as the row says; a bool row " NAME" when BoolYes; empty values left out), then the
// unlisted text, then ">". With lowerCase the name and the rows' names are lower-cased and so
// is the unlisted text outside its quotes, through lowerMarkup, in place, so it stays so.
QString composeTag(QStringView label, const QList<GridRow> &rows, QString &unlisted, bool lowerCase,
                   MarkupLowerCase lowerMarkup);

} // namespace Tags
