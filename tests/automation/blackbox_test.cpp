// The editor as a script meets it: real tagora processes on a private bus, called with gdbus.
#include "tests/support/editorondisplay.h"
#include "tests/support/privatebus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Built from the build's binary folder. The registration test expects the canonical form of this
// path in the Exec line.
const QString kTagora = QStringLiteral(TAGORA_BIN_DIR "/tagora");

struct ProgramRun
{
    // Stays -1 unless the program ended normally, so a crash or a kill never passes for exit code
    // 0.
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 10 s for the start and then `milliseconds` for the end. On a timeout it records a
// failure, kills the process and waits 5 s more. Both output streams are read whole only after the
// process has ended.
ProgramRun run(const QString &program, const QStringList &arguments, int milliseconds = 30000)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << qPrintable(program);
    if (!process.waitForFinished(milliseconds)) {
        ADD_FAILURE() << qPrintable(program) << " did not end";
        process.kill();
        process.waitForFinished(5000);
    }
    // QProcess::exitCode means nothing after a crash, so anything but a normal exit maps to -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString serviceFile()
{
    // The editor writes its activation file to this same path. The Activation test starts the
    // private bus on this file's folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/dbus-1/services/Tagora.Simple.service");
}

// gdbus on the bus of DBUS_SESSION_BUS_ADDRESS; the first line of what it printed.
ProgramRun gdbus(const QStringList &arguments)
{
    // gdbus inherits this process's environment, so the tests set DBUS_SESSION_BUS_ADDRESS with
    // qputenv before any call.
    return run(QStringLiteral("gdbus"), arguments);
}

ProgramRun callSimple(const QString &method, const QStringList &arguments = {})
{
    // The method must be fully qualified as interface.member, for example Tagora.ISimple.Tag. The
    // arguments follow in gdbus's text syntax.
    return gdbus(QStringList{"call", "--session", "--dest", "Tagora.Simple", "--object-path",
                             "/Simple", "--method", method}
                 + arguments);
}

TEST(Registration, RegServerWritesAndUnregServerRemovesTheActivationFileWithoutAWindow)
{
    // No display at all: the switches end before any window is made.
    qunsetenv("DISPLAY");
    // The slash spelling here and the dash spelling below, in different letter cases, both reach
    // the registration code.
    const ProgramRun registered = run(kTagora, {QStringLiteral("/regserver")});
    EXPECT_EQ(registered.exitCode, 0) << qPrintable(registered.err);
    QFile file(serviceFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The program path is canonical and single-quoted, and -AUTOMATION is appended. Bus activation
    // therefore starts the editor in automation mode.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("[D-BUS Service]\nName=Tagora.Simple\nExec='")
                  + QFileInfo(kTagora).canonicalFilePath() + QStringLiteral("' -AUTOMATION\n"));
    file.close();

    const ProgramRun unregistered = run(kTagora, {QStringLiteral("-UNREGSERVER")});
    EXPECT_EQ(unregistered.exitCode, 0) << qPrintable(unregistered.err);
    EXPECT_FALSE(QFile::exists(serviceFile()));
}

TEST(Registration, FolderThatCannotBeMadeEndsWithOneAndTheReason)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(QDir().mkpath(data));
    // A file where the folder of the services should be.
    const QString folder = data + QStringLiteral("/dbus-1");
    // Clears any real folder first, so an ordinary file can take its name and make the creation of
    // dbus-1/services fail.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Removes the blocking file even when an assertion fails, so later tests can register again.
    const auto removeBlocker = qScopeGuard([folder] { QFile::remove(folder); });
    const ProgramRun registered = run(kTagora, {QStringLiteral("-REGSERVER")});
    EXPECT_EQ(registered.exitCode, 1);
    // The reason on stderr must name the folder that could not be made.
    EXPECT_TRUE(registered.err.contains(QStringLiteral("dbus-1"))) << qPrintable(registered.err);
}

// A client's call starts the stopped editor through its activation file.
TEST(Activation, ACallStartsTheStoppedEditor)
{
    // Registers first, so the activation file exists in the folder the bus is given as its
    // services directory.
    ASSERT_EQ(run(kTagora, {QStringLiteral("-REGSERVER")}).exitCode, 0);
    TestSupport::PrivateBus bus;
    ASSERT_TRUE(bus.start(QFileInfo(serviceFile()).absolutePath())) << qPrintable(bus.error());
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const ProgramRun version = callSimple(QStringLiteral("Tagora.ISimple.VersionString"));
    EXPECT_EQ(version.exitCode, 0) << qPrintable(version.err);
    // gdbus prints the reply as a one-element tuple, followed by a newline.
    EXPECT_EQ(version.out, QStringLiteral("('Tagora, wersja %1',)\n").arg(TAGORA_VERSION));
    // The started editor ends with the test's bus.
    const ProgramRun pid = gdbus({"call", "--session", "--dest", "org.freedesktop.DBus",
                                  "--object-path", "/org/freedesktop/DBus", "--method",
                                  "org.freedesktop.DBus.GetConnectionUnixProcessID",
                                  "Tagora.Simple"});
    // The reply looks like "(uint32 1234,)". The text after the first space, cut at the first
    // comma, is the process number.
    const QString number = pid.out.section(u' ', 1).section(u',', 0, 0);
    ASSERT_GT(number.toLongLong(), 0) << qPrintable(pid.out + pid.err);
    // ASSERT_GT above keeps kill from being called with an empty or zero number.
    ASSERT_EQ(run(QStringLiteral("kill"), {number}).exitCode, 0);
}

// Without a session bus the editor still edits and serves its communication window; it says
// on stderr that it runs without automation.
TEST(SessionBus, NoBusLeavesTheEditorRunningWithoutAutomation)
{
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The socket path does not exist, so the editor's connection to the session bus fails.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/tagora-test-bus"));
    editor.setProcessEnvironment(environment);
    editor.start(kTagora, {QStringLiteral("-nomsie")});
    ASSERT_TRUE(editor.waitForStarted(10000));
    // Checked only after cleanup, so the editor is ended even when it never started listening.
    const bool listening = TestSupport::waitUntilListening(editor, 30000);
    QByteArray err;
    const QDeadlineTimer deadline(10000);
    // Gathers stderr in 100 ms steps until the phrase appears or 10 s pass.
    while (!err.contains("no automation") && !deadline.hasExpired()) {
        editor.waitForReadyRead(100);
        err += editor.readAllStandardError();
    }
    // Terminate first, with kill as the fallback, so no editor outlives the test.
    editor.terminate();
    if (!editor.waitForFinished(5000)) {
        editor.kill();
        editor.waitForFinished(5000);
    }
    EXPECT_TRUE(listening) << "the editor did not start without a bus";
    EXPECT_TRUE(err.contains("tagora: no automation: no session bus")) << err.constData();
}

// The real editor on a display, driven by gdbus as a script would drive it.
class EditorOnBus : public TestSupport::EditorOnDisplay
{
protected:
    void SetUp() override
    {
        // The bus must run and its address must be exported before EditorOnDisplay::SetUp starts
        // the editor, so the editor joins this private bus.
        ASSERT_TRUE(m_bus.start()) << qPrintable(m_bus.error());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        EditorOnDisplay::SetUp();
        // The bus name comes a moment after the communication window.
        const QDeadlineTimer deadline(20000);
        // Polls for up to 20 s until introspection shows the interface. A timeout adds no failure
        // here; the test's own calls fail instead.
        while (!gdbus({"introspect", "--session", "--dest", "Tagora.Simple", "--object-path",
                       "/Simple"})
                    .out.contains(QStringLiteral("Tagora.ISimple"))
               && !deadline.hasExpired())
            QThread::msleep(100);
    }

    // Lives as long as the fixture, so the bus outlasts every call the test makes.
    TestSupport::PrivateBus m_bus;
};

// The wrap request and Tag reach the editor's own insertion commands.
TEST_F(EditorOnBus, WrapRequestAndTagWrapTheSelection)
{
    setText(QStringLiteral("one two"));
    // As the expected page shows, this selects "two".
    select(4, 3);
    // The wrap request travels through the communication window with the opening and closing
    // texts. The first part of the reply must be "1".
    EXPECT_EQ(TestSupport::tagoraMsg({"WM_PLUGIN_WRAP_SELECTION", "0xFFFF", "0", "--texts", "<I>",
                                      "</I>"})
                  .first,
              QStringLiteral("1"));
    // Compared in lower case, so the letter case in which the tags are inserted is not checked.
    EXPECT_EQ(pageText().toLower(), QStringLiteral("one <i>two</i>"));
    select(0, 3);
    // The same kind of wrap, this time through the bus method, around "one".
    EXPECT_EQ(callSimple(QStringLiteral("Tagora.ISimple.Tag"), {"<B>", "</B>"}).exitCode, 0);
    EXPECT_EQ(pageText().toLower(), QStringLiteral("<b>one</b> <i>two</i>"));
}

TEST_F(EditorOnBus, GdbusReadsAndChangesThePage)
{
    const ProgramRun introspected = gdbus(
        {"introspect", "--session", "--dest", "Tagora.Simple", "--object-path", "/Simple"});
    // Introspection must show the property names, the property's description text and FilePath as
    // a read-only string.
    EXPECT_TRUE(introspected.out.contains(QStringLiteral("FileRelativePath")));
    EXPECT_TRUE(introspected.out.contains(QStringLiteral("Tekst w aktywnym edytorze.")));
    EXPECT_TRUE(introspected.out.contains(QStringLiteral("readonly s FilePath")))
        << qPrintable(introspected.out);

    // The argument is a gdbus variant holding a string with a real newline.
    EXPECT_EQ(callSimple(QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                         {"Tagora.ISimple", "Text", "<'<P>a\nb</P>'>"})
                  .exitCode,
              0);
    // The page keeps its lines with CRLF, so a written "\n" comes back as "\r\n". gdbus then
    // prints it escaped.
    EXPECT_EQ(pageText(), QStringLiteral("<P>a\r\nb</P>"));
    EXPECT_EQ(callSimple(QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                         {"Tagora.ISimple", "Text"})
                  .out,
              QStringLiteral("(<'<P>a\\r\\nb</P>'>,)\n"));
    const ProgramRun readOnly = callSimple(QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                                    {"Tagora.ISimple", "FilePath", "<'/tmp/x'>"});
    // Writing a read-only property must fail with the bus's PropertyReadOnly error.
    EXPECT_NE(readOnly.exitCode, 0);
    EXPECT_TRUE(readOnly.err.contains(QStringLiteral("PropertyReadOnly")))
        << qPrintable(readOnly.err);
    const ProgramRun unknown = callSimple(QStringLiteral("Tagora.ISimple.Nothing"));
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("UnknownMethod"))) << qPrintable(unknown.err);
    // A relative path fails under the editor's own error name, with the same message notAbsolute
    // gives.
    const ProgramRun relative = callSimple(QStringLiteral("Tagora.ISimple.FileOpen"), {"a.html"});
    EXPECT_TRUE(relative.err.contains(QStringLiteral("Tagora.Error")));
    EXPECT_TRUE(
        relative.err.contains(QStringLiteral("Podana ścieżka nie jest bezwzględna: a.html")))
        << qPrintable(relative.err);
}

} // namespace
