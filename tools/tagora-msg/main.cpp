// tagora-msg: sends one request of the plug-in message protocol to a window of our programs and
// prints the answer. For tests and scripts.
#include "platform/messagetransport.h"
#include "plugins/pluginmessages.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <optional>

namespace {

// Printed to standard output for --help; usage errors print a short hint instead.
const char Usage[] =
    "Usage: tagora-msg [--caption C] MESSAGE WPARAM LPARAM\n"
    "                  [--text T | --texts A B | --capacity N]\n"
    "\n"
    "Sends one request to the window captioned C (default \"Tagora communication window\")\n"
    "and prints the answer (signed decimal) on the first line.\n"
    "\n"
    "MESSAGE, WPARAM, LPARAM  decimal or 0x hex; MESSAGE also as a name (WM_PLUGIN_GET_TEXT, ...)\n"
    "--text T        the block holds T and a zero byte\n"
    "--texts A B     the block holds A, a zero byte, B, a zero byte\n"
    "--capacity N    the block holds N-1 blanks and a zero byte (N bytes); after the answer the\n"
    "                block's text, up to its first zero byte, is printed as it is\n"
    "Without a block option the block is one zero byte.\n"
    "\n"
    "Exit status: 0 answered, 1 not delivered (the error text on stderr), 2 wrong arguments.\n";

// A message name accepted for MESSAGE and its number.
struct NamedMessage
{
    const char *name;
    quint32 number;
};

// Names are matched without letter case and tried before numbers, so a name never reads as a
// number.
constexpr NamedMessage MessageNames[] = {
    {"WM_PLUGIN_OPEN_FILE", Plugins::WM_PLUGIN_OPEN_FILE},
    {"WM_PLUGIN_SELECT_LINE", Plugins::WM_PLUGIN_SELECT_LINE},
    {"WM_PLUGIN_INSERT_TEXT", Plugins::WM_PLUGIN_INSERT_TEXT},
    {"WM_PLUGIN_WRAP_SELECTION", Plugins::WM_PLUGIN_WRAP_SELECTION},
    {"WM_PLUGIN_GET_SELECTION", Plugins::WM_PLUGIN_GET_SELECTION},
    {"WM_PLUGIN_SET_TEXT", Plugins::WM_PLUGIN_SET_TEXT},
    {"WM_PLUGIN_GET_TEXT", Plugins::WM_PLUGIN_GET_TEXT},
    {"WM_PLUGIN_SELECT_RANGE", Plugins::WM_PLUGIN_SELECT_RANGE},
    {"WM_PLUGIN_ACTIVATE", Plugins::WM_PLUGIN_ACTIVATE},
    {"WM_TAGORA_RAISE", Plugins::WM_TAGORA_RAISE},
};

// A 32-bit number in decimal (optionally negative) or 0x hex; negative values and hex values
// above 0x7FFFFFFF are taken as their 32-bit two's complement pattern.
std::optional<quint32> parseNumber(const QByteArray &text)
{
    // Hex: the "0x" prefix alone (size 2) is rejected, and values up to 0xFFFFFFFF are kept.
    // Decimal: anything from -2147483648 to 4294967295 is kept, so "-1" and "4294967295" both give
    // 0xFFFFFFFF.
    bool ok = false;
    if (text.startsWith("0x") || text.startsWith("0X")) {
        const qulonglong value = text.mid(2).toULongLong(&ok, 16);
        if (ok && text.size() > 2 && value <= 0xFFFFFFFFull)
            return quint32(value);
        return std::nullopt;
    }
    const qlonglong value = text.toLongLong(&ok, 10);
    if (ok && value >= -0x80000000ll && value <= 0xFFFFFFFFll)
        return quint32(value);
    return std::nullopt;
}

// The message name, or failing that a number as parseNumber reads it.
std::optional<quint32> parseMessage(const QByteArray &text)
{
    for (const NamedMessage &named : MessageNames) {
        if (text.compare(named.name, Qt::CaseInsensitive) == 0)
            return named.number;
    }
    return parseNumber(text);
}

// Every usage error ends the program with status 2.
int usageError(const char *what)
{
    std::fprintf(stderr, "tagora-msg: %s\nTry 'tagora-msg --help'.\n", what);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The caption used unless --caption names another window.
    QString caption = QString::fromLatin1(Plugins::CommWindowCaption);
    // A block is always sent; without a block option it is this single zero byte.
    QByteArray block(1, '\0');
    bool printBlock = false;
    bool blockGiven = false;
    QList<QByteArray> positional;

    // Parsed by hand: a negative LPARAM such as -1 is a value, not an option.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // True when count more arguments follow the current one.
        const auto needs = [&](int count) { return i + count < argc; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--caption") {
            if (!needs(1))
                return usageError("--caption needs a value");
            caption = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--text" || arg == "--texts" || arg == "--capacity") {
            // Only the first of the three block options is allowed; a second is a usage error,
            // even when it is the same option.
            if (blockGiven)
                return usageError("give at most one of --text, --texts, --capacity");
            blockGiven = true;
            if (arg == "--text") {
                if (!needs(1))
                    return usageError("--text needs a value");
                // The argument is taken up to its terminating zero byte, and one zero byte is
                // appended after it.
                block = QByteArray(argv[++i]) + '\0';
            } else if (arg == "--texts") {
                if (!needs(2))
                    return usageError("--texts needs two values");
                // Skips both values, where the other options skip one with ++i.
                block = QByteArray(argv[i + 1]) + '\0' + QByteArray(argv[i + 2]) + '\0';
                i += 2;
            } else {
                if (!needs(1))
                    return usageError("--capacity needs a value");
                bool ok = false;
                // Example: "--capacity 4" makes three blanks and a zero byte, four bytes; 0,
                // negative or non-numeric values are rejected. Only this option prints the block
                // back.
                const int capacity = QByteArray(argv[++i]).toInt(&ok);
                if (!ok || capacity < 1)
                    return usageError("--capacity needs a number of at least 1");
                block = QByteArray(capacity - 1, ' ') + '\0';
                printBlock = true;
            }
        } else if (arg.startsWith("--")) {
            return usageError("unknown option");
        } else {
            positional.append(arg);
        }
    }
    // Exactly three positional arguments; fewer or more is a usage error.
    if (positional.size() != 3)
        return usageError("MESSAGE, WPARAM and LPARAM are needed");
    const std::optional<quint32> message = parseMessage(positional.at(0));
    const std::optional<quint32> wParam = parseNumber(positional.at(1));
    const std::optional<quint32> lParam = parseNumber(positional.at(2));
    if (!message || !wParam || !lParam)
        return usageError("MESSAGE, WPARAM and LPARAM must be numbers (or a message name)");

    // LPARAM is passed as a signed 32-bit value, so 0xFFFFFFFF arrives as -1; the block goes with
    // its full size, zero bytes included.
    const Platform::MessageReply reply = Platform::sendMessage(
        caption, *message, *wParam, qint32(*lParam), block, block.size());
    // The answer line is printed before the status is checked, so it appears even when nothing was
    // delivered.
    std::printf("%d\n", int(reply.answer));
    if (reply.status != Platform::MessageReply::Status::Answered) {
        // Every status other than Answered and CannotCreateBlock is reported as a missing window.
        const QString error = reply.status == Platform::MessageReply::Status::CannotCreateBlock
                                  ? Plugins::cannotCreateBlockText()
                                  : Plugins::windowNotFoundText();
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    if (printBlock) {
        const QByteArray text = Plugins::blockText(reply.block);
        // The block's text is written as it is, with no line end added.
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    }
    return 0;
}
