#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace ImageBrowser {

// The reference as it can stand between the double quotes of SRC: '"', '<' and '>' (legal in a
// file name here) are written %22, %3C and %3E, so that no name breaks out of the value.
QString escapeReference(const QString &reference);

// The opening IMG tag that a double click inserts: <IMG SRC="reference"> with HEIGHT and WIDTH
// of the picture when one is shown.
QString imageTag(const QString &reference, std::optional<QSize> shownSize);

} // namespace ImageBrowser
