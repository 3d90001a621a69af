#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Starting an outside browser on the preview file: a program and its arguments, never a command
// line for a shell, so no character of a path can become a command.
namespace Preview {

struct ViewerCommand
{
    QString program;       // the file executed
    QStringList arguments; // argv from argv[1] on; the preview file's path is the last one
};

// The command of a configured browser. A program path that names a file is the program, with
// the preview path as its one argument, spaces and quotes in either path kept as they are.
// Otherwise the path is split as a command line (quotes group words) and its first word, unless
// it holds a "/", is searched in PATH; the other words come before the preview path. nullopt
// when no program is found that way.
std::optional<ViewerCommand> viewerCommand(const QString &programPath, const QString &previewPath);

// What starting a browser came to.
enum class ViewerStartResult : quint8 {
    Started,
    NoMemory, // out of memory or process resources (ENOMEM, EAGAIN)
    NotFound, // no such program or folder (ENOENT, ENOTDIR)
    Failed,   // any other reason (not executable, ...)
};

// The start result of the errno of a failed start (0: started).
ViewerStartResult viewerStartResult(int error);

// Starts the browser of programPath on previewPath without waiting for it.
ViewerStartResult startViewer(const QString &programPath, const QString &previewPath);

// The message shown under "Uruchamianie przeglądarki: błąd"; empty for Started.
QString viewerStartMessage(ViewerStartResult result);

} // namespace Preview
