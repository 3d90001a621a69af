// The setup dialog in the real editor on its own X display: F8 opens it (a screenshot of it is
// left in the build folder for a look), "Gotowe!" writes the options, and the close writes the
// shortcuts, all into the user's Tagora.ini.
#include "platform/settingsstore.h"
#include "tests/support/tagoramsg.h"
#include "tests/support/xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class SetupOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.start()) << qPrintable(m_session.error());
        m_editor = &m_session.startProgram(QStringLiteral(TAGORA_BIN_DIR "/tagora"),
                                           {QStringLiteral("-nomsie")});
        ASSERT_TRUE(TestSupport::waitUntilListening(*m_editor, 30000))
            << "the editor never listened";
    }

    // Runs xdotool on the display; its output, or nothing when it failed.
    std::optional<QString> xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(m_session.environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(30000)) {
            tool.kill();
            tool.waitForFinished(5000);
            return std::nullopt;
        }
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // Waits for the shown window of that title; its X id.
    std::optional<QString> windowNamed(const QString &pattern)
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    }

    TestSupport::XSession m_session;
    QProcess *m_editor = nullptr;
};

TEST_F(SetupOnDisplay, F8GotoweAndTheCloseWriteTheSettings)
{
    ASSERT_TRUE(m_session.sendKeys(QStringLiteral("^Tagora"), {QStringLiteral("F8")}));
    const std::optional<QString> dialog
        = windowNamed(QStringLiteral("^Ustawienia programu Kavo HTML$"));
    ASSERT_TRUE(dialog.has_value()) << "F8 showed no setup dialog";

    const QString shot = QStringLiteral(TAGORA_BIN_DIR "/../screenshots/setupdial.xwd");
    QDir().mkpath(QFileInfo(shot).absolutePath());
    QProcess xwd;
    xwd.setProcessEnvironment(m_session.environment());
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-id"), dialog->section(u'\n', 0, 0),
                                      QStringLiteral("-silent"), QStringLiteral("-out"), shot});
    ASSERT_TRUE(xwd.waitForFinished(20000));
    EXPECT_EQ(xwd.exitCode(), 0);
    // The header alone is about a hundred bytes; a dialog of some 600 x 400 pixels is far more.
    EXPECT_GT(QFileInfo(shot).size(), 100000);

    // Enter presses the default button, "Gotowe!"; the modal dialog has the focus.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                         QStringLiteral("Return")}));
    const auto dialogShown = [this] {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"),
                        QStringLiteral("^Ustawienia programu Kavo HTML$")})
            .has_value();
    };
    const QDeadlineTimer deadline(10000);
    while (dialogShown() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_FALSE(dialogShown()) << "the dialog stayed open";
    // Alt+F4 is "Koniec": the close sequence writes the rest. The window is gone before the
    // key is let go, which xdotool reports as an error; the editor's end is what counts.
    m_session.sendKeys(QStringLiteral("^Tagora"), {QStringLiteral("alt+F4")});
    ASSERT_TRUE(m_editor->waitForFinished(30000)) << "the editor did not close";
    EXPECT_EQ(m_editor->exitCode(), 0);

    const Platform::SettingsStore store(QStringLiteral("Tagora"));
    ASSERT_TRUE(QFileInfo::exists(store.filePath()));
    const QString setup = QStringLiteral("Setup");
    EXPECT_EQ(store.readText(setup, QStringLiteral("_OgOtwEdyt")), QStringLiteral("1"));
    EXPECT_EQ(store.readText(setup, QStringLiteral("_KolDiff")), QStringLiteral("1"));
    EXPECT_EQ(store.readText(setup, QStringLiteral("_InTabs")), QStringLiteral("8"));
    EXPECT_FALSE(store.valueNames(QStringLiteral("HTMLPages")).isEmpty());
    EXPECT_FALSE(store.valueNames(QStringLiteral("Zamykanie")).isEmpty());
    // Every command's shortcut: the design's Ctrl+N, F8 and none.
    const QString shortcutz = QStringLiteral("Shortcutz");
    EXPECT_EQ(store.readText(shortcutz, QStringLiteral("PlikiNowy1")), QStringLiteral("16462"));
    EXPECT_EQ(store.readText(shortcutz, QStringLiteral("Ustawienia1")), QStringLiteral("119"));
    EXPECT_EQ(store.readText(shortcutz, QStringLiteral("Skrtyklawiszowe1")), QStringLiteral("0"));
    EXPECT_GT(store.valueNames(shortcutz).size(), 50);
}

} // namespace
