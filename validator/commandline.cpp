/*
 * Turns the validator's command line into Options and runs the modes that need no window. parse
 * chooses the mode from the first argument after the program name and reads the --check options.
 * run loads the tag definitions, validates each path with a ValidationRunner, prints each path's
 * findings and then its summary, adds a total for several paths, and optionally writes the report.
 * The exit status ranks a failure over findings.
 */
#include "commandline.h"

#include "platform/settingsstore.h"
#include "validator/messagestore.h"
#include "validator/report.h"
#include "validator/validationrun.h"
#include "validator/validatorsettings.h"

#include <QDateTime>
#include <QFileInfo>

namespace Validator::CommandLine {

namespace {

// Matched only as the list's sole entry, the place that otherwise holds the program's name; typed
// at a prompt, "-tagora" lands at index 1 and is read as a path.
const QString kPluginSwitch = QStringLiteral("-tagora");

// Nothing is written for empty bytes.
void write(std::FILE *stream, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void writeLine(std::FILE *stream, const QString &text)
{
    // Each line is UTF-8 with a bare LF end.
    write(stream, text.toUtf8() + '\n');
}

// Unreadable files of a run go to the error stream as "PATH: message".
class ErrorPrinter : public RunObserver
{
public:
    explicit ErrorPrinter(std::FILE *err) : m_err(err) {}
    void sourceUnreadable(const QString &path) override
    {
        // The message text comes from MessageStore and follows the path, as "PATH: message".
        writeLine(m_err,
                  path + QStringLiteral(": ") + MessageStore::text(MessageStore::CannotLoadFile));
    }

private:
    std::FILE *m_err;
};

// Tsv uses the report's finding line with the source's name; Lines gives, for example, "a.htm:3:7:
// message" with the source's path.
QByteArray findingLines(const SourceResult &source, Format format)
{
    QByteArray out;
    for (const Finding &finding : source.findings) {
        if (format == Format::Tsv) {
            out += Report::findingLine(finding, source.name).toUtf8();
        } else {
            out += source.path.toUtf8();
            out += ':' + QByteArray::number(finding.line) + ':' + QByteArray::number(finding.column)
                   + ": ";
            out += finding.message.toUtf8();
        }
        out += '\n';
    }
    return out;
}

} // namespace

Options parse(const QStringList &arguments)
{
    Options options;
    if (arguments.size() == 1 && arguments.front() == kPluginSwitch) {
        options.mode = Mode::PluginMode;
        return options;
    }
    // No argument after the program name opens the window.
    if (arguments.size() < 2) {
        options.mode = Mode::Window;
        return options;
    }
    const QString &first = arguments.at(1);
    if (first == u"--help" || first == u"-h") {
        options.mode = Mode::Help;
        return options;
    }
    // Any first argument other than --check, even one beginning with "-", becomes the only path to
    // validate in the window; later arguments are ignored.
    if (first != u"--check") {
        options.mode = Mode::Validate;
        options.paths = {first};
        return options;
    }

    options.mode = Mode::Check;
    bool optionsEnded = false;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // After "--" every argument is a path; before it, only arguments beginning with "--" are
        // options, so "-x" is a path.
        if (optionsEnded || !argument.startsWith(u"--")) {
            options.paths.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--help") {
            // --help anywhere before "--" wins over everything parsed so far.
            options.mode = Mode::Help;
            return options;
        } else if (argument == u"--report" || argument.startsWith(u"--report=")) {
            if (argument == u"--report") {
                // The next argument is the file name even when it begins with "--".
                if (++i >= arguments.size()) {
                    options.mode = Mode::UsageError;
                    options.error = QStringLiteral("--report needs a file name");
                    return options;
                }
                options.reportPath = arguments.at(i);
            } else {
                // "--report=" is nine characters: "--report=out.txt" gives "out.txt". A later
                // --report replaces an earlier one.
                options.reportPath = argument.sliced(9);
            }
            if (options.reportPath.isEmpty()) {
                options.mode = Mode::UsageError;
                options.error = QStringLiteral("--report needs a file name");
                return options;
            }
        } else if (argument == u"--format=tsv") {
            // A later --format replaces an earlier one.
            options.format = Format::Tsv;
        } else if (argument == u"--format=lines") {
            options.format = Format::Lines;
        } else {
            options.mode = Mode::UsageError;
            options.error = QStringLiteral("unknown option %1").arg(argument);
            return options;
        }
    }
    // A --check with no paths is a usage error even when its options were all valid.
    if (options.paths.isEmpty()) {
        options.mode = Mode::UsageError;
        options.error = QStringLiteral("--check needs at least one file or folder");
    }
    return options;
}

// Window, plug-in and immediate validation need the graphical program; Help, UsageError and Check
// do not.
bool needsWindow(Mode mode)
{
    return mode == Mode::Window || mode == Mode::PluginMode || mode == Mode::Validate;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: walidek [FILE | FOLDER]\n"
        "       walidek -tagora\n"
        "       walidek --check [--format=lines|tsv] [--report FILE] PATH...\n"
        "       walidek --help\n"
        "\n"
        "Walidek3000 checks HTML pages: closing tags without an open element, elements with a\n"
        "required end left open inside others, and tags that the tag definition file\n"
        "konfiguracja/tags.ini does not know or marks as deprecated or browser-specific.\n"
        "\n"
        "Without arguments the validator opens its window; the editor starts it as its\n"
        "plug-in with the whole command line \"-tagora\" (from a prompt, \"-tagora\" is just a\n"
        "name). A FILE or FOLDER as the first argument is validated at once in the window\n"
        "(every entry of a folder whose name matches \"*.*htm*\"); a name that is neither is\n"
        "reported (on standard error when there is no display) and the program ends with\n"
        "status 2.\n"
        "\n"
        "--check PATH...\n"
        "    Validates files and folders without any window. Prints one line per finding,\n"
        "    FILE:LINE:COLUMN: MESSAGE (line and column 1-based; a line break counts as one\n"
        "    line, the column counts characters), in list order (each file's findings by\n"
        "    position, files by name), then the summary line of each PATH; with more than one\n"
        "    PATH a last line sums them up.\n"
        "--format=tsv\n"
        "    Prints the report's finding lines instead, MESSAGE TAB POSITION TAB FILE NAME\n"
        "    (POSITION: 0-based character index, every line break counting as CR LF), and\n"
        "    the summary lines to standard error, so standard output holds findings only.\n"
        "--format=lines\n"
        "    The default format above.\n"
        "--report FILE, --report=FILE\n"
        "    Also writes the report as the window's \"Zapisz błędy\" does: a header with the\n"
        "    date, \"-----\", MESSAGE TAB POSITION TAB FILE NAME per finding, \"-----\", the\n"
        "    last summary line; CR LF line ends, UTF-8.\n"
        "\n"
        "Files are read as Windows-1250, or as UTF-8 when they begin with a UTF-8 byte order\n"
        "mark or are valid UTF-8. Only regular files of at most 1 GiB are read: a folder,\n"
        "FIFO, socket or device named like a page, or a bigger file, is reported as a file\n"
        "that cannot be read. The kinds of finding switched off in the window's settings\n"
        "(\"Ustawienia\") are left out here too. The tag definition file is looked for in\n"
        "~/.local/share/tagora/konfiguracja, then beside the program, then in the installed\n"
        "share folder.\n"
        "\n"
        "Exit status: 0 no findings, 1 findings, 2 a path could not be read, the tag\n"
        "definition file is missing, the report could not be written or the command line is\n"
        "wrong.\n");
}

// Help gives status clean and usage errors give failure; Validate and Check are run below.
int run(const Options &options, std::FILE *out, std::FILE *err)
{
    switch (options.mode) {
    case Mode::Help:
        write(out, helpText().toUtf8());
        return ExitClean;
    case Mode::UsageError:
        writeLine(err, QStringLiteral("walidek: ") + options.error);
        writeLine(err, QStringLiteral("Try 'walidek --help'."));
        return ExitFailure;
    case Mode::Window:
    case Mode::PluginMode:
        return ExitFailure; // the window's modes are run by the program, not here
    case Mode::Validate:
    case Mode::Check:
        break;
    }

    // Without the tag definition file every tag would count as unknown: no use to a build.
    // A file that cannot be read (no regular file, over the page limit) counts as missing.
    TagDefinitions definitions = TagDefinitions::load(Settings::tagsFilePath());
    if (!definitions.fileExists()) {
        writeLine(
            err, MessageStore::message(MessageStore::TagsFileMissing, {Settings::programFolder()}));
        return ExitFailure;
    }
    // The switches stored in the settings leave out the kinds of finding turned off in the window.
    ValidationRunner runner(std::move(definitions), Settings::readSwitches(Settings::store()));
    ErrorPrinter errors(err);
    runner.setObserver(&errors);
    // Line and column numbers only for the lines format; TSV lines keep character positions.
    runner.setLineColumns(options.format == Format::Lines);
    // In TSV standard output holds findings only, so the summaries go to the error stream.
    std::FILE *summaries = options.format == Format::Tsv ? err : out;

    bool failed = false;
    QList<SourceResult> listed;
    qsizetype files = 0;
    QString status;
    for (const QString &path : options.paths) {
        const QFileInfo info(path);
        // A missing path gets its message and fails the run; it gives no summary and adds nothing
        // to the totals.
        if (!info.exists()) {
            writeLine(err, path + QStringLiteral(": ")
                               + MessageStore::text(MessageStore::NoSuchDocument));
            failed = true;
            continue;
        }
        // A folder is validated as a folder; any other existing path is validated as one file.
        RunResult result = info.isDir() ? runner.validateFolder(path) : runner.validateOne(path);
        // Once set, failed stays set; an unreadable source in any path fails the whole run.
        failed = failed || !result.allReadable();
        for (const SourceResult &source : std::as_const(result.sources))
            write(out, findingLines(source, options.format));
        writeLine(summaries, result.status);
        // With a single path the report's summary is that path's own status.
        status = result.status;
        files += result.fileCount;
        // Kept for the total count and for the report.
        listed.append(std::move(result.sources));
    }
    qsizetype findings = 0;
    for (const SourceResult &source : std::as_const(listed))
        findings += source.findings.size();
    // The count of paths includes missing ones, so a second path that does not exist still brings
    // the total line; files counts only what was validated.
    if (options.paths.size() > 1) {
        status = MessageStore::message(MessageStore::FolderSummary,
                                       {QString::number(files), QString::number(findings)});
        writeLine(summaries, status);
    }

    if (!options.reportPath.isEmpty()) {
        const QByteArray report = Report::reportText(
            listed, status, Report::dateTimeText(QDateTime::currentDateTime()));
        // A report that cannot be written fails the run, even when there are findings.
        if (const std::optional<QString> error = Report::writeReport(options.reportPath, report)) {
            writeLine(err, options.reportPath + QStringLiteral(": ") + *error);
            failed = true;
        }
    }
    // Standard output is flushed before the status is returned.
    std::fflush(out);
    if (failed)
        return ExitFailure;
    // Failure outranks findings: status 2 over 1, and 0 only when all went well with no finding.
    return findings > 0 ? ExitFindings : ExitClean;
}

} // namespace Validator::CommandLine
