// The projects file as the real editor keeps it: read at start, written back at close.
#include "platform/programfolders.h"
#include "tests/support/tagoramsg.h"
#include "tests/support/xsession.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// A file indented with spaces (one a level, as an editor that turns tabs into spaces leaves
// it) comes back indented with tabs after a start and Alt+F4, the tree unchanged.
TEST(ProjectsOnDisplay, SpacesComeBackAsTabsAfterAStartAndClose)
{
    const QString path =
        Platform::ProgramFolders::writable(QStringLiteral("konfiguracja/projekty.kavo"));
    ASSERT_FALSE(path.isEmpty());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Strona domowa\r\n Utworzony:2024-05-01 10:00:00\r\n /www/Index.html\r\n"
                   "Drugi\r\n Utworzony:2024-05-02 11:00:00\r\n");
    }

    TestSupport::XSession session;
    ASSERT_TRUE(session.start()) << qPrintable(session.error());
    QProcess &editor =
        session.startProgram(QStringLiteral(TAGORA_BIN_DIR "/tagora"), {QStringLiteral("-nomsie")});
    ASSERT_TRUE(TestSupport::waitUntilListening(editor, 30000)) << "the editor never listened";
    // The window may be gone before xdotool sends the last key's release, which it then reports
    // as a failure: the editor's end is what counts.
    const bool sent = session.sendKeys(QStringLiteral("^Tagora"), {QStringLiteral("alt+F4")});
    ASSERT_TRUE(editor.waitForFinished(30000))
        << "the editor did not close" << (sent ? "" : qPrintable(session.error()));

    EXPECT_EQ(contents(path),
              QByteArray("Strona domowa\r\n\tUtworzony:2024-05-01 10:00:00\r\n\t/www/Index.html\r\n"
                         "Drugi\r\n\tUtworzony:2024-05-02 11:00:00\r\n"));
    EXPECT_EQ(contents(path + QStringLiteral(".bak")), QByteArray("<absent>"));
}

} // namespace
