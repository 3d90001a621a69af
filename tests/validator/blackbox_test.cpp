// The validator as a user meets it: the real editor on a private X display and bus, its
// validator button pressed by a script through the command list, Enter typed on the first
// finding, and the editor's selection read back with gdbus.
#include "platform/messagetransport.h"
#include "plugins/pluginrecords.h"
#include "tests/support/editorondisplay.h"
#include "tests/support/privatebus.h"
#include "validator/messagestore.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString gdbus(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("gdbus"), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString simple(const QString &method, const QStringList &arguments)
{
    return gdbus(QStringList{"call", "--session", "--dest", "Tagora.Simple", "--object-path",
                             "/Simple", "--method", method}
                 + arguments);
}

class ValidatorWithEditor : public TestSupport::EditorOnDisplay
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.start()) << qPrintable(m_bus.error());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        // The record a first start of the validator writes: the editor shows its button.
        const QString walidek = QStringLiteral(TAGORA_BIN_DIR "/walidek");
        ASSERT_TRUE(Plugins::RegisterPlugin(
            QStringLiteral("Walidek3000"), walidek, QStringLiteral("Walidek3000"),
            Validator::MessageStore::text(Validator::MessageStore::PluginHint),
            QStringLiteral(TAGORA_BIN_DIR "/icon.bmp")));
        EditorOnDisplay::SetUp();
        const QDeadlineTimer deadline(20000);
        while (!gdbus({"introspect", "--session", "--dest", "Tagora.Simple", "--object-path",
                       "/Simple"})
                    .contains(QStringLiteral("Tagora.ISimple"))
               && !deadline.hasExpired())
            QThread::msleep(100);
    }

    TestSupport::PrivateBus m_bus;
};

TEST_F(ValidatorWithEditor, EnterOnTheFirstFindingSelectsItsTokenInTheEditor)
{
    ASSERT_EQ(simple(QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                     {"Tagora.ISimple", "Text", "<'<p>ab\n</i>x</p>'>"}),
              QStringLiteral("()"));
    // The editor starts its plug-in as a user's click would.
    gdbus({"call", "--session", "--dest", "Tagora.Simple", "--object-path", "/Commands",
           "--method", "Tagora.ICommands.Trigger", "Walidek3000"});
    const QDeadlineTimer deadline(30000);
    while (!Platform::isListening(QStringLiteral("Walidek3000")) && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(Platform::isListening(QStringLiteral("Walidek3000")));
    // Time to validate the short page; the first row is then there to be reached.
    QThread::msleep(1500);
    ASSERT_TRUE(m_session.sendKeys(QStringLiteral("^Walidek3000$"), {"Home", "Return"}))
        << qPrintable(m_session.error());

    // "</i>" at 7 (the line break counts as CR LF), four characters.
    QString start;
    const QDeadlineTimer selected(10000);
    while ((start = simple(QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                           {"Tagora.ISimple", "SelStart"}))
               != QStringLiteral("(<7>,)")
           && !selected.hasExpired())
        QThread::msleep(100);
    EXPECT_EQ(start, QStringLiteral("(<7>,)"));
    EXPECT_EQ(simple(QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                     {"Tagora.ISimple", "SelLength"}),
              QStringLiteral("(<4>,)"));
    EXPECT_EQ(selection(), QStringLiteral("</i>"));
    // The validator ends with the display.
}

} // namespace
