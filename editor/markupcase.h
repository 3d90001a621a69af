#pragma once

#include <QString>
#include <QStringView>

namespace Editor {

// Lower-cases the markup of a text: the characters inside tags and outside double quotes.
// A text is taken to start inside a tag, so one that starts in the middle of a tag (or holds no
// "<" at all) is lower-cased up to its first ">". Attribute values in quotes and the text
// between tags keep their letter case.
QString markupLowerCase(QStringView text);

} // namespace Editor
