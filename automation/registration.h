#pragma once

#include <QString>

#include <optional>

// Registration of the automation server: a D-Bus activation file that starts the editor for a
// client, in the user's share of session services. No widgets.
namespace Automation::Registration {

// The switches of the command line that the server support handles, each after "/" or "-",
// in any case.
enum class Switch : quint8 {
    None,
    RegServer,     // write the activation file and end
    UnregServer,   // remove it and end
    Automation,    // started by the bus for a client: start normally
    Embedding,     // the same
};
Switch serverSwitch(const QStringList &arguments);

// "$XDG_DATA_HOME/dbus-1/services/Tagora.Simple.service".
QString serviceFilePath();

// The file's text for the program: Name=Tagora.Simple and Exec= the program quoted by the
// bus's Exec rules, then " -AUTOMATION".
QByteArray serviceFileContent(const QString &programPath);

// One word of an Exec line: single quotes around it, a quote inside as '\''.
QByteArray quoteExecWord(const QByteArray &word);

// Writes the file for the program when it is missing or says something else (atomically, the
// folders made as needed). The reason when it could not be written.
std::optional<QString> writeServiceFile(const QString &programPath);
// Removes the file; a missing file is no failure.
std::optional<QString> removeServiceFile();

} // namespace Automation::Registration
