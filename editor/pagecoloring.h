#pragma once

#include "colormemo/colorpass.h"

#include <QString>

#include <variant>
#include <vector>

namespace Tags {
class IniFile;
}

// What the editor would paint over a whole HTML page: the page read as the editor loads it,
// the HTML rule set with every switch on, and one colouring pass over the whole text. Shared by
// the tagora-colorize tool and the colouring benchmark, so both measure the same path.
namespace Editor {

struct PageReadError
{
    QString detail; // what failed, with the path
};

// The text of a Windows-1250 page file with every line end (LF, CR or CR LF) made CR LF, as a
// page holds it (the document file reader with the charset forced and tabs kept); nothing else
// is changed. Pages whose text would not fit the rules' 32-bit positions are refused.
std::variant<QString, PageReadError> readWindows1250Page(const QString &path);

// The editor's HTML rules (BuildColorRules) with the colouring switch down and every option on:
// quotes, entities, style, script, and different colours for the tags.
ColorMemo::TDrawRules htmlRulesAllOn(const Tags::IniFile *tagsIni);

// One pass over the whole text as if it were all visible: tabs as a page has them (order-255
// spans), no selection, no hot spots. Positions count from the start of text. The runs live in
// pass until its next run.
const std::vector<ColorMemo::Run> &wholePageRuns(ColorMemo::ColorPass &pass,
                                                 ColorMemo::TDrawRules &rules, QStringView text);

} // namespace Editor
