/*
 * Lists, creates, renames and removes template files in one folder, and makes the user's folder on
 * its first use. Each operation works from the folder path and a file name, and a failure comes
 * back as a TemplateFailure with the path and the system's text. ensureTemplateFolder copies
 * templates from the shipped folders only when it has just made the folder, skipping any shipped
 * folder that resolves to the same place. userTemplateFolder passes it the writable folder and the
 * search roots.
 */
#include "templatefolder.h"

#include "platform/programfolders.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Templates {

namespace {

bool hasTemplateSuffix(const QString &fileName)
{
    // Must be longer than the suffix, so a file named just '.html' is not taken as a template with
    // an empty name.
    return fileName.size() > kTemplateSuffix.size()
           && fileName.endsWith(kTemplateSuffix, Qt::CaseInsensitive);
}

QString suffixOf(const QString &fileName)
{
    // Keeps the file's own suffix case, so 'A.HTML' renamed to B becomes 'B.HTML'.
    return fileName.right(kTemplateSuffix.size());
}

} // namespace

bool isValidTemplateName(QStringView name)
{
    // trimmed also rejects names made only of spaces, e.g. '   '.
    if (name.trimmed().isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    // Counted in UTF-8 bytes, so a name of 100 two-byte characters counts 200.
    return name.toUtf8().size() <= kMaxNameBytes;
}

QList<TemplateEntry> TemplateFolder::list() const
{
    QList<TemplateEntry> entries;
    if (m_path.isEmpty())
        return entries;
    const QFileInfoList files
        = QDir(m_path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : files) {
        if (!hasTemplateSuffix(info.fileName()) || !info.isFile())
            continue;
        // 'Home.html' gives the name 'Home', with the file name kept for later operations.
        entries.append({info.fileName().chopped(kTemplateSuffix.size()), info.fileName()});
    }
    // Stable sort by name ignoring case, then by file name, so 'a.html' and 'A.HTML' keep a fixed
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TemplateEntry &a, const TemplateEntry &b) {
                         const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
                         return byName != 0 ? byName < 0 : a.fileName < b.fileName;
                     });
    return entries;
}

std::optional<TemplateFailure> TemplateFolder::createNew() const
{
    const QString path = filePath(kNewTemplateName + kTemplateSuffix);
    if (auto error = Platform::replaceFileSafely(path, kNewTemplateText))
        return TemplateFailure{TemplateError::CannotWrite, path, *error};
    return std::nullopt;
}

std::optional<TemplateFailure>
TemplateFolder::rename(const QString &fileName, const QString &newName, QString *renamed) const
{
    // The target is built before the name check so that a BadName failure reports the path the
    // file would have had.
    const QString target = newName + suffixOf(fileName);
    if (!isValidTemplateName(newName))
        return TemplateFailure{TemplateError::BadName, filePath(target), QString()};
    // Set to the old name first, so after a failure the caller still holds an existing file name.
    if (renamed)
        *renamed = fileName;
    // The same name is a success with nothing to do.
    if (target == fileName)
        return std::nullopt;
    QFile file(filePath(fileName));
    // QFile::rename refuses an existing target; so does the check, with its own answer.
    if (QFileInfo::exists(filePath(target)) || QFileInfo(filePath(target)).isSymLink())
        return TemplateFailure{TemplateError::Taken, filePath(target), QString()};
    if (!file.rename(filePath(target)))
        return TemplateFailure{TemplateError::CannotRename, filePath(fileName), file.errorString()};
    if (renamed)
        *renamed = target;
    return std::nullopt;
}

std::optional<TemplateFailure> TemplateFolder::remove(const QString &fileName) const
{
    QFile file(filePath(fileName));
    if (!file.remove())
        return TemplateFailure{TemplateError::CannotRemove, filePath(fileName), file.errorString()};
    return std::nullopt;
}

QString defaultTemplateAfter(const QString &defaultTemplate, const QString &oldPath,
                             const QString &newPath)
{
    // Compared by file name only, not by full path.
    if (defaultTemplate.isEmpty()
        || QFileInfo(defaultTemplate).fileName() != QFileInfo(oldPath).fileName())
        return defaultTemplate;
    return newPath;
}

bool ensureTemplateFolder(const QString &folder, const QStringList &shippedFolders)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    // An existing folder is kept as it is, without copying.
    if (info.isDir())
        return true;
    // A file or link at that path, or a failed mkpath, gives false.
    if (info.exists() || info.isSymLink() || !QDir().mkpath(folder))
        return false;
    for (const QString &shipped : shippedFolders) {
        // Skips a shipped folder that is the new folder itself.
        if (QFileInfo(shipped).canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
            continue;
        const TemplateFolder source(shipped);
        for (const TemplateEntry &entry : source.list()) {
            const QString target = folder + u'/' + entry.fileName;
            // An existing target is skipped, so the first shipped folder holding a name wins.
            if (!QFileInfo::exists(target))
                QFile::copy(source.filePath(entry.fileName), target);
        }
    }
    return true;
}

QString userTemplateFolder()
{
    const QString relative = QStringLiteral("szablony");
    const QString folder = Platform::ProgramFolders::writable(relative);
    QStringList shipped;
    // Shipped templates are looked for under each search root, in the roots' order.
    for (const QString &root : Platform::ProgramFolders::searchRoots())
        shipped.append(root + u'/' + relative);
    return ensureTemplateFolder(folder, shipped) ? folder : QString();
}

} // namespace Templates
