// tagora-colorize: prints the colour runs that the editor would paint over a whole HTML page.
// For tests, scripts and comparing the colouring with what the editor shows.
#include "editor/pagecoloring.h"
#include "platform/programfolders.h"
#include "tags/inifile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// Printed to standard output for --help, and to standard error before exit status 2 for wrong
// arguments.
const char Usage[]
    = "Usage: tagora-colorize [--tags FILE] PAGE\n"
      "\n"
      "Prints the colour runs of PAGE (Windows-1250 text; line ends are taken as CR LF) as the\n"
      "editor paints them when the whole page is visible, with every HTML colouring option on.\n"
      "One line per run:  START<TAB>END<TAB>#RRGGBB<TAB>ORDER<TAB>KEY\n"
      "START and END (inclusive) are character indexes, a line break counting two; KEY is 1 for a\n"
      "keyword run. Tab characters (order 255) are not listed.\n"
      "\n"
      "--tags FILE   the tag definition file (default: konfiguracja/tags.ini of the program)\n"
      "\n"
      "Exit status: 0 done, 2 wrong arguments, an unreadable file or failed output.\n";

// Collects the output and writes it in large blocks: a big page gives millions of lines.
class Output
{
public:
    // A flush happens only after the line that reaches kBlock, so the buffer gets room for one
    // block and a little more.
    Output() { m_buffer.reserve(kBlock + 64); }

    void appendNumber(qint64 value)
    {
        char digits[24];
        // to_chars writes no terminator; result.ptr marks the end of the digits, and 24 places
        // hold any qint64 with its sign.
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        m_buffer.append(digits, result.ptr);
    }
    // Two upper-case hex digits of the low byte only; higher bits are ignored.
    void appendHexByte(unsigned value)
    {
        static const char hex[] = "0123456789ABCDEF";
        m_buffer += hex[(value >> 4) & 0xF];
        m_buffer += hex[value & 0xF];
    }
    void append(char c) { m_buffer += c; }
    void endLine()
    {
        m_buffer += '\n';
        if (m_buffer.size() >= kBlock)
            flush();
    }
    // A short write sets m_failed, and it stays set. The buffer is emptied either way, so no line
    // is written twice; the answer is false once any write has failed.
    bool flush()
    {
        if (!m_buffer.empty()
            && std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
        return !m_failed;
    }
    // The stdio buffer is flushed too, so a write error that shows only then still fails the run.
    bool finish() { return flush() && std::fflush(stdout) == 0; }

private:
    static constexpr size_t kBlock = 1 << 20;
    std::string m_buffer;
    bool m_failed = false;
};

int fail(const QString &message)
{
    std::fprintf(stderr, "tagora-colorize: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);

    QString tagsPath;
    bool tagsGiven = false;
    QString pagePath;
    // "--tags" takes the next argument; the first argument not starting with "-" is the page. A
    // second page, any other dash argument, or "--tags" as the last argument ends with the usage
    // text and status 2.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--help" || argument == u"-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (argument == u"--tags" && i + 1 < arguments.size()) {
            tagsPath = arguments.at(++i);
            tagsGiven = true;
        } else if (pagePath.isEmpty() && !argument.startsWith(u'-')) {
            pagePath = argument;
        } else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (pagePath.isEmpty()) {
        std::fputs(Usage, stderr);
        return 2;
    }

    // The editor starts without a tag file; a file named on the command line must be there.
    if (!tagsGiven)
        tagsPath = Platform::ProgramFolders::find(QStringLiteral("konfiguracja/tags.ini"));
    else if (!QFileInfo(tagsPath).isFile())
        return fail(tagsPath + QStringLiteral(": no such tag definition file"));
    const Tags::IniFile tags(tagsPath);

    // Either the page's text or a read error with its detail, which becomes the message and exit
    // status 2.
    const auto page = Editor::readWindows1250Page(pagePath);
    if (const auto *error = std::get_if<Editor::PageReadError>(&page))
        return fail(error->detail);
    const QString &text = std::get<QString>(page);

    ColorMemo::TDrawRules rules = Editor::htmlRulesAllOn(&tags);
    ColorMemo::ColorPass pass;
    Output out;
    for (const ColorMemo::Run &run : Editor::wholePageRuns(pass, rules, text)) {
        // The first run whose start is FreeSlot ends the listing; runs after it are not printed.
        if (run.StartPos == ColorMemo::TKeyDescr::FreeSlot)
            break;
        if (run.Order == ColorMemo::OrderSelection || run.Order == ColorMemo::OrderTab)
            continue;
        // The colour's low byte is printed first as red, then green, then blue: 0x0000FF gives
        // "#FF0000".
        const auto color = quint32(run.Color);
        out.appendNumber(run.StartPos);
        out.append('\t');
        out.appendNumber(run.EndPos);
        out.append('\t');
        out.append('#');
        out.appendHexByte(color & 0xFF);
        out.appendHexByte((color >> 8) & 0xFF);
        out.appendHexByte((color >> 16) & 0xFF);
        out.append('\t');
        out.appendNumber(run.Order);
        out.append('\t');
        out.append(run.IsKey ? '1' : '0');
        out.endLine();
    }
    // Exit status 2 when any block or the final flush could not be written.
    if (!out.finish())
        return fail(QStringLiteral("cannot write the output"));
    return 0;
}
