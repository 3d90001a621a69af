#pragma once

#include "colormemo/colorrules.h"

namespace Templates {

// The colours of a template's text in the templates dialog: tags navy, %FIELD% sequences red,
// comments gray (the comment rule last, so it wins over the tags inside it).
ColorMemo::TDrawRules templateColorRules();

} // namespace Templates
