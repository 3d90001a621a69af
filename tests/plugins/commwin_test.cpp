/*
 * Runs the tagora-msg tool in another process against a TCommWin started in this process, and
 * checks what the tool prints, its exit code and the request that reached the window. The
 * fixture's handlers record each request's message, wParam, lParam and block bytes into
 * `received`, then answer with something that identifies that input. Each ToolCase pairs tool
 * arguments with the expected output and the recorded request. Plain tests cover a tool with no
 * window, rejected arguments, choosing a server by caption, and a second TCommWin that cannot
 * start.
 */
#include "plugins/commwin.h"

#include "plugins/pluginmessages.h"
#include "tests/support/serving.h"
#include "tests/support/printers.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Plugins;

namespace {

using TestSupport::PrintTo;

using TestServing::runTagoraMsg;
using TestServing::ToolRun;

// Copy of the last request a handler saw; the default zero message means no handler was reached.
struct Received
{
    quint32 message = 0;
    quint32 wParam = 0;
    qint32 lParam = 0;
    QByteArray block;
};

struct ToolCase
{
    const char *name;
    QStringList arguments;
    QByteArray out;
    Received received;   // message 0: no handler was reached
};

// Prints only the case name, so gtest output names the failing case instead of dumping its fields.
void PrintTo(const ToolCase &c, std::ostream *os)
{
    *os << c.name;
}

// The editor's side as far as these tests need it: GET_TEXT answers from a fixed page text,
// the others answer what identifies their input.
class CommWinTool : public testing::TestWithParam<ToolCase>
{
protected:
    void SetUp() override
    {
        // Each call overwrites `received`, so after a run only the last request is kept. It is
        // recorded before the handler writes, so `block` holds the bytes the tool sent.
        const auto record = [this](const Platform::MessageRequest &request) {
            received = {request.message, request.wParam, request.lParam, request.block->bytes()};
        };
        commWin.setHandler(WM_PLUGIN_GET_TEXT, [=](const Platform::MessageRequest &request) {
            record(request);
            // Leaves room for the terminator: lParam 5 gives "Ala " plus a zero, answer 5, printed
            // as "5\nAla ". qMax keeps the count from going below zero when lParam is 0.
            const QByteArray text = QByteArray("Ala ma kota").left(qMax(0, request.lParam - 1));
            if (!request.block->write(text + '\0'))
                return 0;
            // Answers the bytes written, terminator included.
            return qint32(text.size() + 1);
        });
        commWin.setHandler(WM_PLUGIN_WRAP_SELECTION, [=](const Platform::MessageRequest &request) {
            record(request);
            return 1;
        });
        commWin.setHandler(WM_PLUGIN_INSERT_TEXT, [=](const Platform::MessageRequest &request) {
            record(request);
            // The answer is the block's byte size. For "zażółć", that is 10 UTF-8 bytes plus the
            // zero, printed as 11.
            return qint32(request.block->size());
        });
        commWin.setHandler(WM_PLUGIN_SELECT_LINE, [=](const Platform::MessageRequest &request) {
            record(request);
            // Echoes lParam, so a negative value such as -7 comes back unchanged.
            return request.lParam;
        });
        ASSERT_TRUE(commWin.start());
    }

    TCommWin commWin;
    Received received;
};

const QByteArray Zero(1, '\0');

// A message may be named or given as a number: 1031 and 0x403 reach the GET_TEXT and INSERT_TEXT
// handlers. A wParam of -1 arrives as 0xFFFFFFFF. A --capacity block arrives as capacity-1 spaces
// and a zero. An unhandled message prints 0 and leaves `received` at its defaults.
const ToolCase ToolCases[] = {
    {"text_cut_to_capacity",
     {"WM_PLUGIN_GET_TEXT", "0xFFFF", "5", "--capacity", "5"},
     "5\nAla ",
     {WM_PLUGIN_GET_TEXT, 0xFFFF, 5, QByteArray("    \0", 5)}},
    {"whole_text",
     {"1031", "0xffff", "100", "--capacity", "100"},
     "12\nAla ma kota",
     {WM_PLUGIN_GET_TEXT, 0xFFFF, 100, QByteArray(99, ' ') + Zero}},
    {"capacity_of_one",
     {"WM_PLUGIN_GET_TEXT", "0", "1", "--capacity", "1"},
     "1\n",
     {WM_PLUGIN_GET_TEXT, 0, 1, Zero}},
    {"two_texts",
     {"WM_PLUGIN_WRAP_SELECTION", "3", "0", "--texts", "<b>", "</b>"},
     "1\n",
     {WM_PLUGIN_WRAP_SELECTION, 3, 0, QByteArray("<b>\0</b>\0", 9)}},
    {"utf8_text",
     {"0x403", "-1", "0x10", "--text", QString::fromUtf8("zażółć")},
     "11\n",
     {WM_PLUGIN_INSERT_TEXT, 0xFFFFFFFF, 16, QByteArray("zażółć") + Zero}},
    {"no_block_negative_lparam",
     {"WM_PLUGIN_SELECT_LINE", "2", "-7"},
     "-7\n",
     {WM_PLUGIN_SELECT_LINE, 2, -7, Zero}},
    {"unknown_message", {"0x500", "0", "0"}, "0\n", {}},
};

} // namespace

TEST_P(CommWinTool, AnswersThroughTagoraMsg)
{
    const ToolCase &c = GetParam();
    const ToolRun run = runTagoraMsg(c.arguments);
    // Streams the tool's stderr into the failure message.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(received.message, c.received.message);
    EXPECT_EQ(received.wParam, c.received.wParam);
    EXPECT_EQ(received.lParam, c.received.lParam);
    EXPECT_EQ(received.block, c.received.block);
}

INSTANTIATE_TEST_SUITE_P(All, CommWinTool, testing::ValuesIn(ToolCases),
                         [](const auto &info) { return std::string(info.param.name); });

// No TCommWin is started here, so the tool finds no window: it exits with 1, prints 0 and writes
// the error text.
TEST(CommWin, ToolWithoutAWindowReportsItAndFails)
{
    const ToolRun run = runTagoraMsg({"WM_PLUGIN_GET_TEXT", "0xFFFF", "5", "--capacity", "5"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "0\n");
    EXPECT_EQ(run.err, "Błąd komunikacji:nie można znależć Tagoraa.\n");
}

TEST(CommWin, ToolRejectsWrongArguments)
{
    // The rejected argument sets are: a missing lParam, a non-numeric lParam, a capacity of 0, and
    // --text together with --capacity. Each exits with 2 and prints nothing.
    for (const QStringList &arguments :
         {QStringList{"1025", "0"}, QStringList{"1025", "0", "x"},
          QStringList{"1025", "0", "0", "--capacity", "0"},
          QStringList{"1025", "0", "0", "--text", "a", "--capacity", "5"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = runTagoraMsg(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// With --caption the request goes to the MessageServer named by it (answer 42). Without it, the
// request goes to the TCommWin (answer 5).
TEST(CommWin, CaptionChoosesTheWindow)
{
    TCommWin commWin;
    ASSERT_TRUE(commWin.start());
    commWin.setHandler(WM_PLUGIN_ACTIVATE, [](const Platform::MessageRequest &) { return 5; });
    Platform::MessageServer validator(QStringLiteral("Walidek3000"));
    ASSERT_TRUE(validator.listen());
    validator.setHandler([](const Platform::MessageRequest &) { return 42; });

    EXPECT_EQ(runTagoraMsg({"--caption", "Walidek3000", "WM_PLUGIN_ACTIVATE", "0", "0"}).out,
              "42\n");
    EXPECT_EQ(runTagoraMsg({"WM_PLUGIN_ACTIVATE", "0", "0"}).out, "5\n");
}

// While `first` lives, a second start() fails.
TEST(CommWin, SecondEditorCannotTakeTheWindow)
{
    TCommWin first;
    ASSERT_TRUE(first.start());
    TCommWin second;
    EXPECT_FALSE(second.start());
}
