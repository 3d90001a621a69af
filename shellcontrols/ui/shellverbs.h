#pragma once

#include "shellcontrols/fileoperations.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace ShellControls {

// The verbs of the shell controls' context menus on Linux: each file opened by the desktop's
// default program, deleted to the trash after a question, cut or copied to the clipboard as the
// file managers do, pasted without overwriting, its properties shown, its folder shown in the
// file manager. Failures are reported in a message box; nothing goes through a shell string.
// The opener and the trash are injected so tests start no desktop program.
class ShellVerbs
{
public:
    using Opener = std::function<bool(const QUrl &url)>;

    // parent: the message boxes' and dialogs' parent.
    explicit ShellVerbs(QWidget *parent, Opener opener = systemOpener(),
                        TrashCall trash = systemTrash());

    static Opener systemOpener();

    // Opens each file with its default program; a refusal is reported. False when any was.
    bool openDefault(const QStringList &paths);
    // Asks, then moves the files to the trash; what stays is reported. False when the user
    // declined or a file stayed.
    bool deleteToTrash(const QStringList &paths);
    void cut(const QStringList &paths) { toClipboard(paths, true); }
    void copy(const QStringList &paths) { toClipboard(paths, false); }
    // Whether the clipboard holds files to paste.
    static bool canPaste();
    // Pastes the clipboard's files into folder; failures are reported. The created paths.
    QStringList paste(const QString &folder);
    // The properties dialog of a file, modal.
    void showProperties(const QString &path);
    // The folder in the desktop's file manager.
    bool showInFileManager(const QString &folder);

private:
    void toClipboard(const QStringList &paths, bool cut);
    void report(const QString &caption, const QList<FileFailure> &failures);

    QWidget *m_parent;
    Opener m_opener;
    TrashCall m_trash;
};

// A small dialog with a file's name, folder, size, modification time and permissions.
class FilePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    FilePropertiesDialog(const FileProperties &properties, QWidget *parent);
};

} // namespace ShellControls
