/*
 * Free-standing file operations with no shared state but constants: freeName picks names that
 * pasteFiles then copies or moves into. putFiles and filesOf write and read the same two clipboard
 * formats. trashFiles runs an injected trash call per path, and renameFile and propertiesOf work
 * on single files.
 */
#include "shellcontrols/fileoperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace ShellControls {

namespace {

// A folder with this many numbered copies of a name is not searched further.
constexpr int kMaxNumberedNames = 100000;

// Format whose first line is "copy" or "cut", followed by one encoded URL per line.
const QString kGnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");

QString joined(const QString &folder, const QString &name)
{
    // Avoids a doubled slash when folder is the root "/".
    return folder.endsWith(u'/') ? QString(folder + name) : QString(folder + u'/' + name);
}

bool taken(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so isSymLink is needed to count a
    // broken link's name as taken.
    return info.exists() || info.isSymLink();
}

} // namespace

QString freeName(const QString &folder, const QString &name)
{
    if (!taken(joined(folder, name)))
        return name;
    // dot > 0 keeps a name that starts with its only dot whole, so ".hidden" becomes ".hidden
    // (2)"; "a.tar.gz" becomes "a.tar (2).gz" and "notes" becomes "notes (2)".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int number = 2; number < kMaxNumberedNames; ++number) {
        const QString candidate = base + QStringLiteral(" (%1)").arg(number) + extension;
        if (!taken(joined(folder, candidate)))
            return candidate;
    }
    // Every number from 2 to 99999 is taken; callers treat the empty name as failure.
    return {};
}

void putFiles(QMimeData &data, const ClipboardFiles &files)
{
    QList<QUrl> urls;
    // The uri-list written by setUrls cannot tell cut from copy, so the leading word in the second
    // format carries it.
    QByteArray gnome = files.cut ? "cut" : "copy";
    for (const QString &path : files.paths) {
        const QUrl url = QUrl::fromLocalFile(path);
        urls.append(url);
        gnome += '\n' + url.toEncoded();
    }
    data.setUrls(urls);
    data.setData(kGnomeCopiedFiles, gnome);
}

ClipboardFiles filesOf(const QMimeData &data)
{
    ClipboardFiles files;
    QList<QUrl> urls;
    // The second format is preferred because only it says whether the files were cut; plain URLs
    // give a copy.
    if (data.hasFormat(kGnomeCopiedFiles)) {
        const QList<QByteArray> lines = data.data(kGnomeCopiedFiles).split('\n');
        // Only a first line of "cut" means a move; any other word is a copy. URLs start at the
        // second line, and blank lines, such as a trailing one, are skipped.
        files.cut = !lines.isEmpty() && lines.first().trimmed() == "cut";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].trimmed().isEmpty())
                urls.append(QUrl::fromEncoded(lines[i].trimmed()));
        }
    } else {
        urls = data.urls();
    }
    for (const QUrl &url : urls) {
        // Remote URLs are dropped, since only local paths can be pasted.
        if (url.isLocalFile())
            files.paths.append(url.toLocalFile());
    }
    return files;
}

PasteResult pasteFiles(const ClipboardFiles &files, const QString &folder)
{
    PasteResult result;
    // Made absolute so it compares equal with source.absolutePath() below.
    const QString target = QDir(folder).absolutePath();
    for (const QString &path : files.paths) {
        const QFileInfo source(path);
        // Folders and missing paths are reported, not pasted.
        if (!source.isFile()) {
            result.failures.append({path, Tr::tr("To nie jest plik.")});
            continue;
        }
        // A cut file already in the target is skipped and appears in neither created nor failures.
        if (files.cut && source.absolutePath() == target)
            continue;
        // Copying into the file's own folder finds its own name taken, so the copy gets a numbered
        // name.
        const QString name = freeName(target, source.fileName());
        if (name.isEmpty()) {
            result.failures.append({path, Tr::tr("Brak wolnej nazwy w folderze docelowym.")});
            continue;
        }
        const QString destination = joined(target, name);
        QFile file(path);
        // Neither call replaces an existing file: a name taken meanwhile is a failure.
        const bool done = files.cut ? file.rename(destination) : file.copy(destination);
        if (done)
            result.created.append(destination);
        else
            result.failures.append({path, file.errorString()});
    }
    return result;
}

TrashCall systemTrash()
{
    return [](const QString &path, QString *reason) {
        QFile file(path);
        if (file.moveToTrash())
            return true;
        // The reason is written only when the caller passed somewhere to put it.
        if (reason)
            *reason = file.errorString();
        return false;
    };
}

QList<FileFailure> trashFiles(const QStringList &paths, const TrashCall &trash)
{
    QList<FileFailure> failures;
    for (const QString &path : paths) {
        QString reason;
        // The reason stays empty unless the trash call sets it.
        if (!trash(path, &reason))
            failures.append({path, reason});
    }
    return failures;
}

std::optional<QString> renameFile(const QString &path, const QString &newName)
{
    // Names with a slash, empty names and "." or ".." would leave the folder or name no file.
    if (newName.isEmpty() || newName.contains(u'/') || newName == u"." || newName == u"..")
        return Tr::tr("Niepoprawna nazwa pliku.");
    const QString destination = joined(QFileInfo(path).absolutePath(), newName);
    // Renaming to the same name succeeds without touching the disk.
    if (destination == QFileInfo(path).absoluteFilePath())
        return std::nullopt;
    // Checked beforehand so an existing name gets this message rather than the system's text.
    if (taken(destination))
        return Tr::tr("Plik o tej nazwie już istnieje.");
    QFile file(path);
    if (!file.rename(destination))
        return file.errorString();
    return std::nullopt;
}

FileProperties propertiesOf(const QString &path)
{
    const QFileInfo info(path);
    FileProperties properties;
    properties.name = info.fileName();
    properties.folder = info.absolutePath();
    properties.exists = info.exists();
    // A missing file keeps size 0, a null time and empty permissions.
    if (!properties.exists)
        return properties;
    properties.size = info.size();
    properties.modified = info.lastModified();
    const QFile::Permissions permissions = info.permissions();
    // Owner, group, then others, each as read, write, execute, so mode 0644 gives "rw-r--r--".
    const std::pair<QFile::Permission, char> bits[] = {
        {QFile::ReadOwner, 'r'}, {QFile::WriteOwner, 'w'}, {QFile::ExeOwner, 'x'},
        {QFile::ReadGroup, 'r'}, {QFile::WriteGroup, 'w'}, {QFile::ExeGroup, 'x'},
        {QFile::ReadOther, 'r'}, {QFile::WriteOther, 'w'}, {QFile::ExeOther, 'x'}};
    for (const auto &[bit, letter] : bits)
        properties.permissions += permissions.testFlag(bit) ? QChar(letter) : QChar(u'-');
    return properties;
}

} // namespace ShellControls
