// Real tagora processes: the first start serves the communication window, a second start hands
// its files over and ends with 255 without building a window.
#include "platform/messagetransport.h"
#include "plugins/pluginmessages.h"
#include "tests/support/tagoramsg.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using TestSupport::tagoraMsg;
using TestSupport::waitUntilListening;

// Runs the built editor binary as separate processes and talks to a running one through the
// plug-in request functions and the tagoraMsg helper. The SecondStart fixture starts a first
// editor and waits until it listens. Each test then starts a second process with runSecond or
// sends requests, and TearDown stops the first editor, killing it if terminate is not enough.
// FirstStart and QuickStarts start and stop their own processes instead. TAGORA_BIN_DIR must
// expand to a string literal, because it is joined to "/tagora" by literal concatenation.
const QString kTagora = QStringLiteral(TAGORA_BIN_DIR "/tagora");
// The caption that Platform::isListening looks up to tell whether an editor is serving requests.
const QString kCaption = QString::fromLatin1(Plugins::CommWindowCaption);

class SecondStart : public testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary folder holds the files that the tests write for the editors to open.
        ASSERT_TRUE(m_dir.isValid());
        m_first.setProgram(kTagora);
        m_first.setArguments({QStringLiteral("-nomsie")});
        // The editor's error output is forwarded to the test's own, so its messages show in the
        // test log.
        m_first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_first.start();
        ASSERT_TRUE(m_first.waitForStarted(10000));
        // Waiting for the listener means a later second start finds an editor already serving,
        // rather than racing the first one.
        ASSERT_TRUE(waitUntilListening(m_first, 30000)) << "the first editor never listened";
    }
    void TearDown() override
    {
        // The first editor may already have ended, for instance if a test failed. Kill only runs
        // when it does not end within five seconds of terminate.
        if (m_first.state() != QProcess::NotRunning) {
            m_first.terminate();
            if (!m_first.waitForFinished(5000)) {
                m_first.kill();
                m_first.waitForFinished(5000);
            }
        }
    }

    // Starts a second editor with the given arguments and waits up to 15 seconds for it to end. A
    // crash gives -1, which no test expects, so it fails the comparison.
    int runSecond(const QStringList &arguments)
    {
        QProcess second;
        second.setProgram(kTagora);
        second.setArguments(arguments);
        second.start();
        // EXPECT is used rather than ASSERT because gtest's fatal assertions can only appear in
        // functions returning void.
        EXPECT_TRUE(second.waitForStarted(10000));
        EXPECT_TRUE(second.waitForFinished(15000)) << "the second start did not end";
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QProcess m_first;
};

TEST_F(SecondStart, WithAFileHandsOverAndEndsWith255)
{
    const QString path = m_dir.filePath(QStringLiteral("strona.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal page with a CRLF break, written before the second start so the path it receives
    // names a real file.
    file.write("<HTML></HTML>\r\n");
    file.close();

    // 255 is the exit code of a start that handed its files to the running editor.
    EXPECT_EQ(runSecond({path}), 255);
    EXPECT_EQ(m_first.state(), QProcess::Running);
    // The first editor still serves requests after the hand-off.
    EXPECT_TRUE(Platform::isListening(kCaption));
}

TEST_F(SecondStart, WithoutFilesOnlyRaisesTheRunningEditor)
{
    // brak.html is never written, so this start has no existing file to hand over. It still ends
    // with 255.
    EXPECT_EQ(runSecond({QStringLiteral("-nomsie"), m_dir.filePath(QStringLiteral("brak.html"))}),
              255);
    // The raise request is answered by the first editor with 1 and no error text.
    const Plugins::PluginReply reply = Plugins::SendPluginRequest(Plugins::WM_TAGORA_RAISE, 0, 0, {});
    EXPECT_EQ(reply.answer, 1);
    EXPECT_TRUE(reply.errorText.isEmpty());
}

TEST_F(SecondStart, RunningEditorAnswersPageRequests)
{
    // The first untitled page is the current document.
    const Plugins::PluginReply inserted =
        Plugins::SendPluginRequest(Plugins::WM_PLUGIN_INSERT_TEXT, 0xFFFF, 0, "<B>tekst</B>");
    // Twelve characters inserted at position 0 leave the caret at 12, and the answer is one more.
    // The SELECT_LINE answers below follow the same pattern.
    EXPECT_EQ(inserted.answer, 13);
    const Plugins::PluginReply text =
        Plugins::SendPluginAnswerRequest(Plugins::WM_PLUGIN_GET_TEXT, 0xFFFF, 100);
    EXPECT_EQ(text.answer, 13);
    EXPECT_EQ(Plugins::blockText(text.block), QByteArray("<B>tekst</B>"));
    // A document number that no page has.
    EXPECT_EQ(Plugins::SendPluginRequest(Plugins::WM_PLUGIN_SELECT_LINE, 999, 0, {}).answer, 0);
}

TEST_F(SecondStart, TagoraMsgDrivesTheCurrentPage)
{
    const QString text = QStringLiteral("pierwsza\r\nżółta linia\r\nostatnia");
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_SET_TEXT", "0xFFFF", "0", "--text", text}).first,
              QStringLiteral("1"));
    // Line 1 without its break starts at 10: the answer is 11.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_SELECT_LINE", "0xFFFF", "1"}).first, QStringLiteral("11"));
    // The returned block (.second) holds the selected line without its break. The .first part
    // holds the numeric answer as text.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_GET_SELECTION", "0xFFFF", "100", "--capacity", "100"}).second,
              QStringLiteral("żółta linia"));
    // Start 10 in the high word, length 5 in the low word: "żółta".
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_SELECT_RANGE", "0xFFFF", QString::number(10 * 65536 + 5)})
                  .first,
              QStringLiteral("11"));
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_GET_SELECTION", "0xFFFF", "100", "--capacity", "100"}).second,
              QStringLiteral("żółta"));
    // "zielona" (7 characters) replaces the selected "żółta" at 10. That leaves the caret at 17,
    // so the answer is 18.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_INSERT_TEXT", "0xFFFF", "0", "--text", "zielona"}).first,
              QStringLiteral("18"));
    // Only the selected word changed, and both CRLF breaks survive the round trip.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_GET_TEXT", "0xFFFF", "100", "--capacity", "100"}).second,
              QStringLiteral("pierwsza\r\nzielona linia\r\nostatnia"));
}

// Uses no fixture, so this editor is the only one started for the test.
TEST(FirstStart, UnknownMessageAnswersZero)
{
    QProcess editor;
    editor.setProgram(kTagora);
    editor.setArguments({QStringLiteral("-nomsie")});
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    ASSERT_TRUE(waitUntilListening(editor, 30000));
    // An unknown message still gets a reply: answer 0 and an empty error text.
    const Plugins::PluginReply reply = Plugins::SendPluginRequest(0x0500, 0, 0, "x");
    EXPECT_EQ(reply.answer, 0);
    EXPECT_TRUE(reply.errorText.isEmpty());
    editor.terminate();
    editor.waitForFinished(5000);
}

// Returns the full path. The file is closed when QFile is destroyed on return, so the bytes are on
// disk for the editor. EXPECT is used because the function returns a value.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

TEST_F(SecondStart, OpenFileRequestAnswersThePagesDocumentId)
{
    const QString a = writeFile(m_dir, QStringLiteral("a.html"), "<P>pierwszy</P>\r\n");
    const QString b = writeFile(m_dir, QStringLiteral("b.html"), "<P>drugi</P>\r\n");
    // The fresh editor's untitled page is document 1 and takes the first file.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_OPEN_FILE", "0", "0", "--text", a}).first, QStringLiteral("1"));
    // The second file gets a new page, numbered 2. The untitled page already holds the first.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_OPEN_FILE", "0", "0", "--text", b}).first, QStringLiteral("2"));
    // Each document number reaches its own page and returns the text exactly as written.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_GET_TEXT", "1", "100", "--capacity", "100"}).second,
              QStringLiteral("<P>pierwszy</P>\r\n"));
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_GET_TEXT", "2", "100", "--capacity", "100"}).second,
              QStringLiteral("<P>drugi</P>\r\n"));
}

TEST_F(SecondStart, HandedOverFilesOpenInTheRunningEditor)
{
    const QString a = writeFile(m_dir, QStringLiteral("a.html"), "<P>pierwszy</P>\r\n");
    const QString b = writeFile(m_dir, QStringLiteral("b.html"), "<P>drugi</P>\r\n");
    // Both files go in one hand-off, and the editor opens them in order.
    EXPECT_EQ(runSecond({a, b}), 255);
    // The second file is the current document (asked first: a request switches to its page).
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_GET_TEXT", "0xFFFF", "100", "--capacity", "100"}).second,
              QStringLiteral("<P>drugi</P>\r\n"));
    // Asking by number 1 reaches the first file's page even though the second is current.
    EXPECT_EQ(tagoraMsg({"WM_PLUGIN_GET_TEXT", "1", "100", "--capacity", "100"}).second,
              QStringLiteral("<P>pierwszy</P>\r\n"));
}

// Two starts at the same moment (a file manager opening two files): one becomes the editor, the
// other hands its file over and ends; the editor then holds both files and answers plug-ins.
TEST(QuickStarts, TwoAtOnceMakeOneEditorWithBothFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = writeFile(dir, QStringLiteral("a.html"), "<P>pierwszy</P>\r\n");
    const QString b = writeFile(dir, QStringLiteral("b.html"), "<P>drugi</P>\r\n");
    QProcess first;
    QProcess second;
    // Neither start waits for the other, so which one becomes the editor is left to the race.
    first.start(kTagora, {QStringLiteral("-nomsie"), a});
    second.start(kTagora, {QStringLiteral("-nomsie"), b});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(second.waitForStarted(10000));

    // One of them ends with the hand-off's 255; the other keeps running.
    QDeadlineTimer deadline(40000);
    // Polls both processes in 100 ms slices until either ends or 40 seconds pass. A single long
    // wait on one of them could miss the other ending.
    while (first.state() != QProcess::NotRunning && second.state() != QProcess::NotRunning
           && !deadline.hasExpired()) {
        first.waitForFinished(100);
        second.waitForFinished(100);
    }
    // If neither has ended, first is still running and second is picked. The ASSERT below then
    // reports the failure.
    QProcess &ended = first.state() == QProcess::NotRunning ? first : second;
    QProcess &editor = &ended == &first ? second : first;
    ASSERT_EQ(ended.state(), QProcess::NotRunning) << "neither start ended";
    EXPECT_EQ(ended.exitCode(), 255);
    EXPECT_EQ(editor.state(), QProcess::Running);
    // The surviving editor may still be starting, so requests wait until it listens.
    ASSERT_TRUE(waitUntilListening(editor, 30000));

    QStringList texts;
    // Which document numbers the two files got depends on who won the race, so three numbers are
    // read. Only the presence of both texts is checked.
    for (const char *id : {"1", "2", "3"})
        texts.append(tagoraMsg({"WM_PLUGIN_GET_TEXT", id, "100", "--capacity", "100"}).second);
    EXPECT_TRUE(texts.contains(QStringLiteral("<P>pierwszy</P>\r\n"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("<P>drugi</P>\r\n"))) << texts.join(u'|').toStdString();

    // Same shutdown as the fixture's TearDown: terminate, then kill after five seconds.
    editor.terminate();
    if (!editor.waitForFinished(5000)) {
        editor.kill();
        editor.waitForFinished(5000);
    }
}

} // namespace
