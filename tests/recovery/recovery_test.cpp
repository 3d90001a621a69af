// Recovery of unsaved pages: a real editor killed with a typed page, then the next start.
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "platform/messagetransport.h"
#include "platform/setupoptions.h"
#include "plugins/pluginmessages.h"
#include "recovery/recoveryfile.h"
#include "recovery/ui/recoverycommands.h"
#include "recovery/ui/recoverydial.h"
#include "tests/support/frame.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Full paths of the editor and of the message client, both started below as separate processes.
const QString kTagora = QStringLiteral(TAGORA_BIN_DIR "/tagora");
const QString kTagoraMsg = QStringLiteral(TAGORA_BIN_DIR "/tagora-msg");

// Returns bare file names, not paths, of the *.recovery files directly in the recovery folder;
// other files there are ignored, so the counts below see recovery files only.
QStringList recoveryFiles()
{
    return QDir(Recovery::recoveryFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// Polls every 50 ms until the condition holds or the deadline passes. It sleeps without processing
// events, so it suits waits on another process or on the file system, not on timers of this
// process.
bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    // One last check after the deadline, so a condition met during the final sleep still counts.
    return condition();
}

// An editor killed with -9 after a page was typed: the next start offers the page and restores
// exactly its text, modified and untitled, and the left-over file goes.
TEST(CrashRecovery, KilledEditorsTypedPageIsRestoredByTheNextStart)
{
    // Markup, non-ASCII letters and a CR LF break in one text: the equality check after the
    // restore shows that none of them was altered on the way.
    const QString typed = QStringLiteral("<P>niezapisany żółw</P>\r\ndruga linia");
    QProcess editor;
    // The child's error output goes to this test's error output, so the editor's diagnostics
    // appear in the test log.
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(kTagora, {QStringLiteral("-nomsie")});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const QString caption = QString::fromLatin1(Plugins::CommWindowCaption);
    // Sending only works once the editor listens under the plug-in window caption; a slow start
    // gets up to 30 s.
    ASSERT_TRUE(waitFor([&] { return Platform::isListening(caption); }, 30000));
    QProcess client;
    // The text reaches the running editor through the plug-in message path, as it would from an
    // outside plug-in, and leaves a modified page there.
    client.start(kTagoraMsg, {QStringLiteral("WM_PLUGIN_SET_TEXT"), QStringLiteral("0xFFFF"),
                              QStringLiteral("0"), QStringLiteral("--text"), typed});
    ASSERT_TRUE(client.waitForFinished(15000));
    // The kill must come only after the editor has written a file on its own; a SIGKILL then gives
    // it no chance to remove that file.
    ASSERT_TRUE(waitFor([] { return !recoveryFiles().isEmpty(); }, 15000))
        << "no recovery file was written";
    ::kill(pid_t(editor.processId()), SIGKILL);
    // Reaps the killed child before the second editor starts.
    editor.waitForFinished(5000);

    Platform::SetupOptions options;
    // The next start is simulated by a window in this test process, whose pid differs from the
    // killed editor's, so that editor's file counts as left over.
    App::TOknoGl window({QStringLiteral("-nomsie")}, options, nullptr);
    bool offered = false;
    // The offer is a modal dialog, so it is answered from a timer that keeps firing while the
    // dialog runs. The timer checks the preselected choice and presses the button.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<Recovery::TRecoveryDial *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        offered = true;
        // The restore choice must be checked by default, so that pressing the button alone
        // restores the page.
        EXPECT_TRUE(dialog->findChild<QRadioButton *>(QStringLiteral("Przywroc0"))->isChecked());
        dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    poll.start(20);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered; }, 10000)) << "nothing was offered";
    poll.stop();

    // Two pages are expected: the start's own empty page at index 0 and the restored one at index
    // 1.
    const QList<Editor::TEditor *> pages = window.shell().pages();
    ASSERT_EQ(pages.size(), 2);
    Editor::TEditor *restored = pages.at(1);
    EXPECT_EQ(restored->pageText(), typed);
    EXPECT_TRUE(restored->isModified());
    // The typed page never had a file, so it comes back untitled and still modified.
    EXPECT_TRUE(restored->FileName.isEmpty());
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->tabText(1), QStringLiteral("bez nazwy"));
    // The killed editor's file is gone; the restored page is kept again under this editor.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            // Exactly one file may remain, and its name must start with this process's pid. The
            // killed editor's file was deleted, and the still modified restored page was written
            // again under the new owner.
            const QStringList files = recoveryFiles();
            return files.size() == 1
                   && files[0].startsWith(QString::number(QCoreApplication::applicationPid()));
        },
        10000))
        << recoveryFiles().join(u' ').toStdString();
}

// While the editor runs: a modified page is kept after a pause, a save or a close removes its
// file, a page loaded from disk is not kept at all.
TEST(CrashRecovery, FilesFollowTheModifiedPages)
{
    // Leftovers of the crash test are removed so that the counts below start from zero.
    for (const QString &file : recoveryFiles())
        QFile::remove(Recovery::recoveryFolder() + u'/' + file);
    Platform::SetupOptions options;
    App::TOknoGl window({QStringLiteral("-nomsie")}, options, nullptr);
    // The window's recovery part; writeDue forces a write pass at once instead of waiting for the
    // pause.
    auto &recovery = TestFrame::part<Recovery::RecoveryCommands>(window);
    Editor::TEditor *page = window.shell().currentPage();
    // A loaded text leaves the page unmodified, so the forced write pass must create nothing.
    page->loadText(QStringLiteral("wczytany"));
    recovery.writeDue();
    EXPECT_TRUE(recoveryFiles().isEmpty()) << "a loaded page is no change";

    page->setPageText(QStringLiteral("zmieniony"));
    // setPageText marks the page modified; the file only appears after the pause, so qWaitFor is
    // used, which processes events and lets the editor's timers run.
    ASSERT_TRUE(QTest::qWaitFor([] { return recoveryFiles().size() == 1; }, 10000));
    // With 0 as the own pid, no file is skipped as this process's own, so the file just written is
    // read back and its stored text checked.
    const auto left = Recovery::leftOvers(recovery.folder(), 0);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].record.utf8, QByteArray("zmieniony"));

    page->setModified(false);   // as a save does
    // Clearing the modified flag removes the file at once, with no waiting.
    EXPECT_TRUE(recoveryFiles().isEmpty());

    Editor::TEditor *other = window.shell().newPage();
    other->setPageText(QStringLiteral("drugi"));
    ASSERT_TRUE(QTest::qWaitFor([] { return recoveryFiles().size() == 1; }, 10000));
    // The removed page is deleted later; flushing the deferred deletions lets its destruction
    // remove its file.
    TestFrame::pages(window).removePage(other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QTest::qWaitFor([] { return recoveryFiles().isEmpty(); }, 5000));
}

} // namespace
