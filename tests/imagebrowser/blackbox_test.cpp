// obrazak as a user and a script meet it: `--info` on real files, and the real browser on a
// private X display inserting into the real editor, read back with gdbus.
#include "platform/settingsstore.h"
#include "pictures.h"
#include "tests/support/editorondisplay.h"
#include "tests/support/privatebus.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// TAGORA_BIN_DIR is a compile-time macro, so the tests run the built program rather than one found
// on PATH.
const QString kObrazak = QStringLiteral(TAGORA_BIN_DIR "/obrazak");

// exitCode stays -1 unless the process ended normally, so a crash or kill cannot pass as a zero
// exit.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs program to completion with no display settings and returns its exit code and both streams
// decoded as UTF-8.
ProgramRun run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display at all: --info must not need one.
    environment.remove(QStringLiteral("DISPLAY"));
    // Dropping QT_QPA_PLATFORM as well stops a preset platform plug-in from supplying a display
    // the switch should not need.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << qPrintable(program);
    // A hang is recorded as a failure and the process killed so the suite does not stall; the
    // short second wait reaps it.
    if (!process.waitForFinished(30000)) {
        ADD_FAILURE() << qPrintable(program) << " did not end";
        process.kill();
        process.waitForFinished(5000);
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(InfoSwitch, PrintsStatusLinesWithoutADisplayOrARecord)
{
    QTemporaryDir dir;
    using namespace TestPictures;
    // Each name disagrees with its contents, so the expected lines show the kind and size are read
    // from the bytes, not from the extension.
    const QString jpegFile = writeFile(dir.path(), QStringLiteral("Kot.JPEG"), jpeg({64, 48}));
    const QString gifFile = writeFile(dir.path(), QStringLiteral("ruch.jpg"), gif({}));
    const QString text = writeFile(dir.path(), QStringLiteral("tekst.gif"), "not a picture");
    const ProgramRun good = run(kObrazak, {QStringLiteral("--info"), jpegFile, gifFile, text});
    EXPECT_EQ(good.exitCode, 0) << qPrintable(good.err);
    // Names come out in lower case (Kot.JPEG becomes kot.jpeg), and an unrecognised file is still
    // a status line on stdout with exit 0, not an error.
    EXPECT_EQ(good.out, QStringLiteral("kot.jpeg, 1kB, 64x48\nruch.jpg, 1kB, 16x16\n"
                                       "tekst.gif, 1kB, nierozpoznany format\n"));
    EXPECT_EQ(good.err, QString());
    // --info writes no plug-in record.
    EXPECT_FALSE(Platform::SettingsStore(QStringLiteral("Doklejki")).sectionExists(
        QStringLiteral("Obrazak")));

    // Begins with a GIF signature and then stops, so it cannot be read.
    const QString corrupt
        = writeFile(dir.path(), QStringLiteral("zly.gif"), QByteArray("GIF89a\x01"));
    const ProgramRun bad = run(kObrazak, {QStringLiteral("--info"), corrupt,
                                          dir.filePath(QStringLiteral("brak.png")), gifFile});
    // Any unreadable file makes the exit code 1, yet the readable file after the two bad ones is
    // still reported on stdout.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, QStringLiteral("ruch.jpg, 1kB, 16x16\n"));
    const QStringList errors = bad.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), 2) << qPrintable(bad.err);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("zly.gif: "))) << qPrintable(errors[0]);
    // The missing file's text is the C library's message for a nonexistent path.
    EXPECT_EQ(errors[1], QStringLiteral("brak.png: No such file or directory"));
}

// Unlike run, this keeps the inherited environment, so the DBUS_SESSION_BUS_ADDRESS set in SetUp
// points gdbus at the private bus; crashes and timeouts are not checked.
ProgramRun gdbus(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("gdbus"), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Calls a method of the editor's /Simple object, appending the method's own arguments after
// gdbus's options.
ProgramRun callSimple(const QString &method, const QStringList &arguments = {})
{
    return gdbus(QStringList{"call", "--session", "--dest", "Tagora.Simple", "--object-path",
                             "/Simple", "--method", method}
                 + arguments);
}

// The real editor and the real browser on one display and one private bus.
class BrowserAndEditor : public TestSupport::EditorOnDisplay
{
protected:
    void SetUp() override
    {
        // The bus must be running and its address exported before EditorOnDisplay::SetUp, so the
        // editor, the browser and gdbus all inherit the same private bus.
        ASSERT_TRUE(m_bus.start()) << qPrintable(m_bus.error());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        EditorOnDisplay::SetUp();
        // Polls for up to 20 seconds until introspection lists Tagora.ISimple; if it never
        // appears, the test body's first call fails instead.
        const QDeadlineTimer deadline(20000);
        while (!gdbus({"introspect", "--session", "--dest", "Tagora.Simple", "--object-path",
                       "/Simple"})
                    .out.contains(QStringLiteral("Tagora.ISimple"))
               && !deadline.hasExpired())
            QThread::msleep(100);
    }

    TestSupport::PrivateBus m_bus;
};

TEST_F(BrowserAndEditor, EnterOnAPictureInsertsItsTagIntoTheEditorsPage)
{
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("obrazki"));
    ASSERT_TRUE(QDir().mkdir(pictures));
    TestPictures::writeFile(pictures, QStringLiteral("kot.jpg"), TestPictures::jpeg({64, 48}));
    // Saving the page into dir gives it a location, and the expected tag's src, obrazki/kot.jpg,
    // is relative to it.
    ASSERT_EQ(callSimple(QStringLiteral("Tagora.ISimple.FileSaveAs"),
                         {dir.filePath(QStringLiteral("strona.html"))})
                  .exitCode,
              0);
    // Presets the browser's stored folder selection so it opens on the folder holding kot.jpg.
    ASSERT_TRUE(Platform::SettingsStore(QStringLiteral("Obrazak"))
                    .writeText(QStringLiteral("MainForm"), QStringLiteral("DirTree.Selection"),
                               pictures));
    m_session.startProgram(kObrazak, {});
    // The list has the keyboard at start: Home and Space select the only picture (its row may
    // already be the current one, unselected); the preview follows 300 ms later; Enter inserts.
    ASSERT_TRUE(m_session.sendKeys(QStringLiteral("^Obrazak$"),
                                   {QStringLiteral("Home"), QStringLiteral("space")}))
        << qPrintable(m_session.error());
    // Waits well past the 300 ms preview delay before sending Enter.
    QThread::msleep(1500);
    ASSERT_TRUE(m_session.sendKeys(QStringLiteral("^Obrazak$"), {QStringLiteral("Return")}))
        << qPrintable(m_session.error());
    QString text;
    const QDeadlineTimer deadline(20000);
    // Polls the editor's Text property until it contains '<', meaning a tag was inserted; after 20
    // seconds the last text read is still checked and printed.
    while (!deadline.hasExpired()) {
        text = callSimple(QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                          {"Tagora.ISimple", "Text"})
                   .out;
        if (text.contains(u'<'))
            break;
        QThread::msleep(200);
    }
    // The editor composes the tag its own way (letter case, quotes, order of attributes).
    static const QRegularExpression kTag(QStringLiteral(
        "<img src=\"obrazki/kot.jpg\"(?=[^>]* width=\"?64\\b)(?=[^>]* height=\"?48\\b)[^>]*>"));
    // Lower-casing lets one pattern accept either letter case; the lookaheads accept width and
    // height in any order, quoted or not, and \b keeps 64 from matching 640.
    EXPECT_TRUE(kTag.match(text.toLower()).hasMatch()) << qPrintable(text);
}

} // namespace
