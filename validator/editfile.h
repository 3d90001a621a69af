#pragma once

#include "text/encoding.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// The file behind the validator's edit window: loaded so that the memo's positions agree with
// the findings (UTF-8 where the validator reads UTF-8, otherwise the editor's own detection of
// the charset), saved back in the charset it was read in, its byte-order mark kept, characters
// that the charset cannot hold as "&#N;", through a temporary file renamed over the old one.
namespace Validator::EditFile {

struct Loaded
{
    QString text; // line breaks CR LF; a zero byte stays as U+0000; tabs kept
    Text::Encoding encoding;
};

// The text of a file's bytes, as load() makes it.
Loaded decode(QByteArray bytes);

// The text of path, or the reason it could not be read.
std::variant<Loaded, QString> load(const QString &path);

// Writes text to path in encoding; the reason when it could not be written (the old file is
// then whole).
std::optional<QString> save(const QString &path, QStringView text, Text::Encoding encoding);

} // namespace Validator::EditFile
