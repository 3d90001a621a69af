/*
 * Tests check the client side of the plug-in protocol against a MessageServer that listens under a
 * window caption. A request carries a message, wParam, lParam and a shared block, and the reply
 * brings back the server's answer together with the block as the server left it. The layout cases
 * check the bytes that arrive and the text that returns for plain, wrapping and answer-area
 * requests. Other tests cover the error texts for a missing window or a block that cannot be made,
 * and how blockText and positionAnswer compute their results.
 */
#include "plugins/pluginmessages.h"

#include "tests/support/serving.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace Plugins;
using TestServing::callWhileServing;

namespace {

// The caption doubles as the server's name; the client finds the server through it.
const QString Caption = QStringLiteral("Protocol test window");

// What the handler last received, saved so each case can compare it.
struct Received
{
    quint32 message = 0;
    quint32 wParam = 0;
    qint32 lParam = 0;
    QByteArray block;
};

struct LayoutCase
{
    const char *name;
    std::function<PluginReply()> send;
    Received expected;
};

} // namespace

// What each client routine puts on the wire, and what it brings back from an answer block.
TEST(PluginRequests, LayoutsAndAnswers)
{
    // "answer_area" asks for room 5 and sends four spaces plus a terminator;
    // "answer_area_without_room" asks for 0 and arrives as lParam 1 with a block holding only the
    // terminator.
    const LayoutCase cases[] = {
        {"one_text",
         [] { return SendPluginRequest(WM_PLUGIN_INSERT_TEXT, 3, 7, "abc", Caption); },
         {WM_PLUGIN_INSERT_TEXT, 3, 7, QByteArray("abc\0", 4)}},
        // The current document is -1 in 16 bits; it must arrive as 0xFFFF, not sign-extended.
        {"current_document",
         [] { return SendPluginRequest(WM_PLUGIN_SELECT_LINE, 0xFFFF, -1, "", Caption); },
         {WM_PLUGIN_SELECT_LINE, 0xFFFF, -1, QByteArray(1, '\0')}},
        {"two_texts",
         [] { return SendPluginWrapRequest(5, "<b>", "</b>", Caption); },
         {WM_PLUGIN_WRAP_SELECTION, 5, 0, QByteArray("<b>\0</b>\0", 9)}},
        {"answer_area",
         [] { return SendPluginAnswerRequest(WM_PLUGIN_GET_TEXT, 0xFFFF, 5, Caption); },
         {WM_PLUGIN_GET_TEXT, 0xFFFF, 5, QByteArray("    \0", 5)}},
        {"answer_area_without_room",
         [] { return SendPluginAnswerRequest(WM_PLUGIN_GET_SELECTION, 1, 0, Caption); },
         {WM_PLUGIN_GET_SELECTION, 1, 1, QByteArray(1, '\0')}},
    };

    Platform::MessageServer server(Caption);
    ASSERT_TRUE(server.listen());
    Received received;
    // The handler answers 100 plus the block size, and writes "xyz" cut to the block's room. For
    // example, a 5-byte block gets "xyz\0" and answer 105, while a 1-byte block gets "\0" and
    // answer 101.
    server.setHandler([&](const Platform::MessageRequest &request) {
        received = {request.message, request.wParam, request.lParam, request.block->bytes()};
        // Answer into the block: text cut to its room, then the terminator.
        const QByteArray text = QByteArray("xyz").left(request.block->size() - 1);
        request.block->write(text + '\0');
        return 100 + qint32(request.block->size());
    });

    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The request is sent while this process's server keeps serving, so a server in the same
        // process can answer it.
        const std::optional<PluginReply> reply = callWhileServing<PluginReply>(c.send);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->errorText, QString());
        EXPECT_EQ(reply->answer, 100 + c.expected.block.size());
        EXPECT_EQ(received.message, c.expected.message);
        EXPECT_EQ(received.wParam, c.expected.wParam);
        EXPECT_EQ(received.lParam, c.expected.lParam);
        EXPECT_EQ(received.block, c.expected.block);
        // The returned text is "xyz" cut to one less than the block size: "xyz" for the 4-byte
        // block of "one_text", "" for a 1-byte block.
        EXPECT_EQ(blockText(reply->block), QByteArray("xyz").left(c.expected.block.size() - 1));
    }
}

TEST(PluginRequests, WindowNotFoundGivesZeroAndItsText)
{
    // No server listens under Caption here, so the client cannot find the window and returns
    // answer 0 and an empty block.
    const PluginReply reply = SendPluginAnswerRequest(WM_PLUGIN_GET_TEXT, 0xFFFF, 10, Caption);
    EXPECT_EQ(reply.answer, 0);
    EXPECT_EQ(reply.errorText, QString::fromUtf8("Błąd komunikacji:nie można znależć Tagoraa."));
    EXPECT_TRUE(reply.block.isEmpty());
}

// No descriptor left for the block: the client must say so instead of looking for the window.
TEST(PluginRequests, BlockThatCannotBeMadeGivesZeroAndItsText)
{
    Platform::MessageServer server(Caption);
    ASSERT_TRUE(server.listen());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // With no descriptors allowed, the block cannot be created; the limit is restored before any
    // expectation is checked, so a failing check still leaves later tests with descriptors.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const PluginReply reply = SendPluginRequest(WM_PLUGIN_INSERT_TEXT, 0, 0, "abc", Caption);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(reply.answer, 0);
    EXPECT_EQ(reply.errorText,
              QString::fromUtf8("Błąd komunikacji:nie można stworzyć pliku pamięciowego."));
}

TEST(PluginRequests, EditorSideText)
{
    // The text the editor side uses when a request arrives without a block.
    EXPECT_EQ(missingBlockText(), QString::fromUtf8("Błąd komunikacji:brak pliku pamięciowego."));
}

TEST(PluginRequests, BlockTextEndsAtTheFirstZero)
{
    // Text stops at the first zero byte; with no zero, everything is kept, and empty input gives
    // an empty result.
    EXPECT_EQ(blockText(QByteArray("ab\0cd\0", 6)), "ab");
    EXPECT_EQ(blockText("no zero"), "no zero");
    EXPECT_EQ(blockText(QByteArray(1, '\0')), "");
    EXPECT_EQ(blockText({}), "");
}

// A reported position is answered as position + 1; one past 2^31 is clipped, never wrapped
// into a small or negative answer.
TEST(PluginRequests, PositionAnswersAreClippedToThirtyTwoBits)
{
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    // For example, 41 is answered 42, kMax - 1 is answered kMax, and both kMax and 2^31 + 5 are
    // clipped to kMax; -1 gives 0.
    const std::pair<qint64, qint32> cases[] = {{0, 1},           {41, 42},
                                               {kMax - 1, kMax}, {kMax, kMax},
                                               {(qint64(1) << 31) + 5, kMax}, {-1, 0}};
    for (const auto &[position, answer] : cases)
        EXPECT_EQ(Plugins::positionAnswer(position), answer) << position;
}
