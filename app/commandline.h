#pragma once

#include <QStringList>

namespace App {

// The editor's command line: arguments beginning with "-" are switches, every other argument
// names a document to open.
namespace CommandLine {

// Availability of a preview engine: a switch equal (ignoring case) to onSwitch forces it on;
// otherwise one equal to offSwitch forces it off; otherwise engineWorks decides. Computed afresh
// on each call.
bool engineAvailable(const QStringList &arguments, QStringView onSwitch, QStringView offSwitch,
                     bool engineWorks);

// The documents to open: switches and names of files that do not exist (or are not regular
// files) are skipped; each path is the argument's directory as typed, made absolute against
// the current directory, plus the file's name as stored on disk. arguments excludes argv[0].
QStringList documentPaths(const QStringList &arguments);

} // namespace CommandLine
} // namespace App
