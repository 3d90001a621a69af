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
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The window dump of xwd (32 bits per pixel, as Xvfb's default depth gives) as an image; a
// null image for any other layout.
QImage imageOfDump(const QByteArray &dump)
{
    constexpr int kHeaderFields = 25;
    if (dump.size() < kHeaderFields * 4)
        return {};
    const auto field = [&dump](int i) { return qFromBigEndian<quint32>(dump.constData() + 4 * i); };
    const quint32 headerSize = field(0), width = field(4), height = field(5);
    const quint32 byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const quint32 colours = field(19);
    const qint64 pixels = qint64(headerSize) + qint64(colours) * 12;
    if (bitsPerPixel != 32 || width == 0 || width > 8192 || height > 8192
        || bytesPerLine < width * 4 || pixels + qint64(bytesPerLine) * height > dump.size())
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const char *row = dump.constData() + pixels + qint64(bytesPerLine) * y;
        for (quint32 x = 0; x < width; ++x) {
            const quint32 value = byteOrder == 0 ? qFromLittleEndian<quint32>(row + 4 * x)
                                                 : qFromBigEndian<quint32>(row + 4 * x);
            image.setPixel(int(x), int(y), 0xFF000000u | (value & 0xFFFFFFu));
        }
    }
    return image;
}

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
    // Kept as PNG beside the dump for a look; a dialog is some 600 x 400 pixels and not blank.
    QFile dump(shot);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QImage image = imageOfDump(dump.readAll());
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 500);
    EXPECT_GT(image.height(), 300);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 8) << "a blank picture";
    EXPECT_TRUE(image.save(QString(shot).replace(QStringLiteral(".xwd"), QStringLiteral(".png"))));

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
