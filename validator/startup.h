#pragma once

#include <QString>
#include <QStringList>

// What the validator's window does at start, decided from its command line and the file
// system: validate the editor's document (started by the editor), a file, a folder, nothing,
// or end because the name given is neither a file nor a folder.
namespace Validator {

enum class StartAction : quint8 {
    PluginMode,     // the whole command line is "-tagora"
    Empty,          // no argument: an empty window
    ValidateFile,   // source = the file, folder = its folder
    ValidateFolder, // folder = the folder
    NoSuchDocument, // the first argument names nothing: message, no window, exit status 2
};

struct StartPlan
{
    StartAction action = StartAction::Empty;
    QString source; // "[tagora]", a file's path, or empty
    QString folder; // with a trailing "/"; empty in plug-in mode and for an empty window
};

// arguments as the program received them, the first one being the program's own name.
StartPlan planStart(const QStringList &arguments);

// path with a trailing "/" added when it has none.
QString withTrailingSeparator(const QString &path);

} // namespace Validator
