#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The template folder: the user's "szablony" folder of HTML files, one template per file, its
// name being the file's name without ".html". Only this folder is listed and changed, so that
// renaming and deleting work under a read-only installation; it starts as a copy of the
// shipped templates.
namespace Templates {

struct TemplateEntry
{
    QString name;     // shown: the file name without its last five characters
    QString fileName; // in the folder, ".html" in any letter case
};

enum class TemplateError : quint8 {
    BadName, // the new name cannot be a file name
    Taken,   // a template of the new name exists: a rename never replaces one
    CannotWrite,
    CannotRename,
    CannotRemove,
};

struct TemplateFailure
{
    TemplateError code;
    QString path;   // the file that could not be written, renamed or removed
    QString detail; // the system's reason, for logs
};

inline const QString kTemplateSuffix = QStringLiteral(".html");
inline const QString kNewTemplateName = QStringLiteral("Nowy szablon");
// The text of a new template.
inline constexpr char kNewTemplateText[] = "<!-- Szablon Tagoraa-->\r\n";

// A name that can be a template's file name: not empty or blank, not "." or "..", without "/",
// "\" or a control character, at most kMaxNameBytes bytes in UTF-8.
inline constexpr qsizetype kMaxNameBytes = 250;
bool isValidTemplateName(QStringView name);

class TemplateFolder
{
public:
    explicit TemplateFolder(const QString &path) : m_path(path) {}

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const { return m_path + u'/' + fileName; }

    // The templates: regular files whose names end in ".html" in any letter case, sorted by
    // name without regard to case. Empty when the folder is missing.
    QList<TemplateEntry> list() const;

    // Writes "Nowy szablon.html" with the new template's text, replacing a file of that name.
    std::optional<TemplateFailure> createNew() const;
    // Renames the template's file to newName + its suffix; renamed receives the new file name.
    // An existing template of the new name is never replaced.
    std::optional<TemplateFailure> rename(const QString &fileName, const QString &newName,
                                          QString *renamed = nullptr) const;
    std::optional<TemplateFailure> remove(const QString &fileName) const;

private:
    QString m_path;
};

// The default template (a full path) once the template oldPath was renamed to newPath, or
// removed (newPath empty): it follows the template whose file name it names.
QString defaultTemplateAfter(const QString &defaultTemplate, const QString &oldPath,
                             const QString &newPath);

// Makes the folder when it does not exist and copies into it the templates of the shipped
// folders (the first of a name wins). An existing folder is left as it is. False when the
// folder could not be made.
bool ensureTemplateFolder(const QString &folder, const QStringList &shippedFolders);

// The user's template folder, made and filled from the shipped templates on its first use;
// empty when it cannot be made.
QString userTemplateFolder();

} // namespace Templates
