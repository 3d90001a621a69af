/*
 * Turns a configured browser entry into an executable and its argv, starts it without waiting, and
 * maps the outcome to a result and a message. startViewer() resolves the command with
 * viewerCommand(), passes argv with the program as argv[0] to Platform::launchDetached, and
 * converts the returned errno with viewerStartResult().
 */
#include "viewerstart.h"

#include "platform/processlaunch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace Preview {

namespace {
// Gives the free functions below a tr() in the "Preview" translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Preview)
};
} // namespace

std::optional<ViewerCommand> viewerCommand(const QString &programPath, const QString &previewPath)
{
    const QFileInfo info(programPath);
    // An existing non-folder file is taken whole before any splitting, so "/opt/my viewer/run"
    // keeps its space.
    if (!programPath.isEmpty() && info.exists() && !info.isDir())
        return ViewerCommand{programPath, {previewPath}};
    QStringList words = QProcess::splitCommand(programPath);
    if (words.isEmpty())
        return std::nullopt;
    QString program = words.takeFirst();
    // A bare word such as "viewer" is looked up in PATH. A word that holds a slash, such as
    // "./bin/viewer", must be an existing file.
    if (!program.contains(u'/')) {
        program = QStandardPaths::findExecutable(program);
        if (program.isEmpty())
            return std::nullopt;
    } else if (!QFileInfo(program).isFile()) {
        return std::nullopt;
    }
    // Example: "viewer --new" gives the PATH match of viewer with the arguments ["--new",
    // previewPath].
    words.append(previewPath);
    return ViewerCommand{program, words};
}

ViewerStartResult viewerStartResult(int error)
{
    switch (error) {
    case 0:
        return ViewerStartResult::Started;
    case ENOMEM:
    case EAGAIN:
        return ViewerStartResult::NoMemory;
    case ENOENT:
    case ENOTDIR:
        return ViewerStartResult::NotFound;
    default:
        return ViewerStartResult::Failed;
    }
}

ViewerStartResult startViewer(const QString &programPath, const QString &previewPath)
{
    const std::optional<ViewerCommand> command = viewerCommand(programPath, previewPath);
    // A program that cannot be resolved is reported as NotFound, the same result as ENOENT.
    if (!command)
        return ViewerStartResult::NotFound;
    return viewerStartResult(Platform::launchDetached(
        command->program, QStringList{command->program} + command->arguments));
}

QString viewerStartMessage(ViewerStartResult result)
{
    switch (result) {
    case ViewerStartResult::Started:
        return QString();
    case ViewerStartResult::NoMemory:
        return Tr::tr("Zbyt mało pamięci aby uruchomić przeglądarkę.");
    case ViewerStartResult::NotFound:
        return Tr::tr("Błędna nazwa pliku bądź ścieżka do przeglądarki.");
    case ViewerStartResult::Failed:
        break;
    }
    // Failed, and any value outside the enum, falls through to the general text.
    return Tr::tr("Nie udało się uruchomić żądanej przeglądarki.");
}

} // namespace Preview
