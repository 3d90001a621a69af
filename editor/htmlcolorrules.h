#pragma once

#include "colormemo/colorrules.h"

namespace Platform {
class SetupOptions;
}
namespace Tags {
class IniFile;
}

// The colour rules of the editor's HTML pages: five built-in rules (tags, quoted texts,
// entities, style blocks, script keywords) and one rule per tag of the tag definition file, and
// the switches that turn them on and off.
namespace Editor {

// Indexes of the built-in rules in the set; the rules of the single tags follow them.
constexpr qsizetype HtmlAnyTagRule = 0;   // "<" to ">"
constexpr qsizetype HtmlQuotesRule = 1;   // between double quotes
constexpr qsizetype HtmlEntitiesRule = 2; // every "&"
constexpr qsizetype HtmlStyleRule = 3;    // "{" to "}"
constexpr qsizetype HtmlScriptRule = 4;   // script keywords
constexpr qsizetype HtmlFirstTagRule = 5;

// The template every new page copies: the built-in rules, then, for each section of tagsIni in
// file order whose name begins with neither "_" nor "%", a begin-end rule for the opening and
// closing tag (upper-cased and as written) in the colour of the tag's group ("grp", default
// "_Format"; the group's "color", default "Navy"). Null or a missing file: the built-in rules.
// The file is read once here; later edits of its groups do not change existing rules.
ColorMemo::TDrawRules BuildColorRules(const Tags::IniFile *tagsIni);

// Which rules of the HTML set are on: the main window's colouring switch and the setup options
// of the tag colouring page.
struct ColoringSwitches
{
    bool on = true; // the colouring switch is down
    bool quotes = true;
    bool entities = true;
    bool style = true;
    bool jscript = true;
    bool differentColors = true; // the tag rules: on for _KolDiff, off for _KolAll
};

ColoringSwitches coloringSwitches(bool chkKolorDown, const Platform::SetupOptions &options);

// Enables the rules of a set built by BuildColorRules: with the switch up every rule is off;
// with it down the tag rule is on and the others follow their switch.
void applyColoringSwitches(ColorMemo::TDrawRules &rules, const ColoringSwitches &switches);

} // namespace Editor
