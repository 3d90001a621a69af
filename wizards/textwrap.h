#pragma once

#include <QString>
#include <QStringView>

namespace Wizards {

// A selection in a text: start and length in characters.
struct Selection
{
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const Selection &, const Selection &) = default;
};

// Puts before and after around the selection of text, as the wrap primitive does in a page:
// the former selection stays selected between them. A selection outside the text is clamped
// to it. The cell markup buttons use it on a grid cell's editor.
Selection wrapSelection(QString &text, Selection selection, QStringView before,
                        QStringView after);

// A value typed for an attribute between double quotes, with each '"' written as "&quot;"
// (a bare one would end the attribute there and flip the markup lower-casing for the rest).
QString quotedValue(QStringView value);

} // namespace Wizards
