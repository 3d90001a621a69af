#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// The validator's command line. Without arguments it opens its window; started by the editor
// (the whole command line exactly "-tagora") it validates the editor's document; a file or a
// folder as the first argument is validated at once. For scripts and builds, "--check PATH..."
// validates without any window and prints the findings.
namespace Validator::CommandLine {

enum class Mode : quint8 {
    Window,     // no arguments
    PluginMode, // started by the editor
    Validate,   // first argument: a file or folder (or a name that is neither)
    Check,      // --check PATH...
    Help,       // --help
    UsageError, // malformed --check options
};

enum class Format : quint8 {
    Lines, // FILE:LINE:COLUMN: MESSAGE
    Tsv,   // MESSAGE TAB POSITION TAB SOURCE, as the report's lines
};

struct Options
{
    Mode mode = Mode::Window;
    QStringList paths;
    QString reportPath; // --report FILE; empty for none
    Format format = Format::Lines;
    QString error; // what is wrong, for UsageError
};

// arguments as the program received them, the first one being the program's own name.
Options parse(const QStringList &arguments);

// Whether the mode opens a window (and so needs a display).
bool needsWindow(Mode mode);

// Exit codes of the runs without a window.
constexpr int ExitClean = 0;    // no findings
constexpr int ExitFindings = 1; // at least one finding
constexpr int ExitFailure = 2;  // a path could not be read, the tag definition file is missing,
                                // the report could not be written, or the command line is wrong

// Runs Validate, Check, Help and UsageError; findings and summaries go to out, problems to err.
// Needs an application object (for the program folder), not a display.
int run(const Options &options, std::FILE *out, std::FILE *err);

QString helpText();

} // namespace Validator::CommandLine
