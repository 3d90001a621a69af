#include "editfile.h"

#include "editor/documentfile.h"
#include "platform/boundedfile.h"
#include "validator/sourcetext.h"

#include <new>

namespace Validator::EditFile {

namespace DocumentFile = Editor::DocumentFile;

Loaded decode(QByteArray bytes)
{
    DocumentFile::ReadOptions options;
    // Tabs stay tabs: a tab expanded to spaces would move every finding after it.
    options.expandTabs = false;
    if (sourceTextFromFileBytes(bytes).encoding == TextEncoding::Utf8)
        options.choice = DocumentFile::EncodingChoice::Utf8;
    DocumentFile::DocumentText document = DocumentFile::decodeDocument(std::move(bytes), options);
    return Loaded{std::move(document.text), document.encoding};
}

std::variant<Loaded, QString> load(const QString &path)
{
    auto read = Platform::readBoundedFile(path);
    if (auto *error = std::get_if<Platform::FileReadError>(&read))
        return path + QStringLiteral(": ")
               + Platform::describeFileReadError(*error, Platform::kPageSizeLimit);
    try {
        return decode(std::move(std::get<QByteArray>(read)));
    } catch (const std::bad_alloc &) {
        return path + QStringLiteral(": out of memory");
    }
}

std::optional<QString> save(const QString &path, QStringView text, Text::Encoding encoding)
{
    try {
        if (auto error = DocumentFile::writeDocument(path, text, encoding))
            return error->detail;
    } catch (const std::bad_alloc &) {
        return path + QStringLiteral(": out of memory");
    }
    return std::nullopt;
}

} // namespace Validator::EditFile
