#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QMimeData;

// What the shell controls do to files: the verbs of their context menu (delete to the trash,
// cut, copy, paste, properties), a new folder and a free name for a newcomer. No widgets; the
// calls that reach the desktop (the trash) are passed in so tests can stand in for them.
namespace ShellControls {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ShellControls)
};

// A name in folder that is not taken: name itself when free, else "base (2).ext", "base (3).ext"
// and so on (the number before the last extension; a name without one gets it at the end).
QString freeName(const QString &folder, const QString &name);

// A file that an operation could not handle, and why (the system's text).
struct FileFailure
{
    QString path;
    QString reason;
    bool operator==(const FileFailure &) const = default;
};

// Files on the clipboard as the desktop's file managers put them: "text/uri-list" and
// "x-special/gnome-copied-files" ("copy" or "cut", then one URL a line).
struct ClipboardFiles
{
    QStringList paths; // full local paths
    bool cut = false;
};
void putFiles(QMimeData &data, const ClipboardFiles &files);
// The local files of the clipboard's data; empty paths when it holds none.
ClipboardFiles filesOf(const QMimeData &data);

// Copies (or, cut, moves) the files into folder. An existing file is never overwritten: the
// newcomer takes a free name (freeName). A file pasted into its own folder is copied beside
// itself under a free name; cut files moved into their own folder stay. Returns the failures;
// the files that went through stay pasted.
struct PasteResult
{
    QStringList created; // full paths of the new files
    QList<FileFailure> failures;
};
PasteResult pasteFiles(const ClipboardFiles &files, const QString &folder);

// Moves each file to the trash through trash (QFile::moveToTrash by default); what cannot go
// there is reported and stays where it was. Never deletes a file for good.
using TrashCall = std::function<bool(const QString &path, QString *reason)>;
TrashCall systemTrash();
QList<FileFailure> trashFiles(const QStringList &paths, const TrashCall &trash);

// Renames a file within its folder; the system's reason on failure (an existing name refused).
std::optional<QString> renameFile(const QString &path, const QString &newName);

// What the properties dialog shows of a file.
struct FileProperties
{
    QString name;
    QString folder;
    qint64 size = 0;
    QDateTime modified;
    QString permissions; // "rw-r--r--"
    bool exists = false;
};
FileProperties propertiesOf(const QString &path);

} // namespace ShellControls
