/*
 * Tests drive PluginCommands against a real main window: the fixture writes plug-in records into
 * the settings store, builds buttons on the "TbarDokl" toolbar, and checks the buttons made, their
 * tips and icons, and the message boxes caught by an interceptor. Parameterised cases cover valid
 * records, names that must be refused, and icons that are missing, not pictures, or FIFOs. Further
 * cases check the order of the buttons and what an empty store does. StubPlugin then clicks a
 * button bound to a compiled stub and reads the stub's log to check its arguments, inherited
 * descriptors and working folder. It also checks that a second click activates the running
 * instance without waiting, that the ended process is reaped, and how launch errors are reported.
 */
#include "plugins/ui/plugincommands.h"

#include "platform/messagetransport.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "plugins/pluginrecords.h"
#include "plugins/ui/doklbutton.h"
#include "tests/support/fakeshell.h"
#include "tests/support/printers.h"
#include "tests/support/serving.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Plugins;

namespace {

using TestSupport::PrintTo;

// Path of the compiled stub plug-in, fixed at build time from TAGORA_BIN_DIR.
const QString kStub = QStringLiteral(TAGORA_BIN_DIR "/tagora_plugin_stub");

// A main window with the plug-in toolbar and a few named components, the records' store, and
// every message box answered and kept.
class PluginToolbar : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window and the first toolbar get names so that records carrying those names, in
        // another case, can be shown to get no button.
        window.setObjectName(QStringLiteral("OknoGl"));
        auto *files = new QToolBar(&window);
        files->setObjectName(QStringLiteral("TbarPliki"));
        window.addToolBar(files);
        bar = new QToolBar(&window);
        bar->setObjectName(QStringLiteral("TbarDokl"));
        window.addToolBar(bar);
        // Every box is recorded and answered Ok at once, so no dialog blocks a test and each test
        // can count and inspect what was shown.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            messages.append(message);
            return QMessageBox::Ok;
        });
        // A valid 16x16 BMP in the temporary folder, used as the icon of every record that is
        // meant to work.
        glyph = folder.filePath(QStringLiteral("icon.bmp"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(glyph, "BMP"));
    }
    // An empty interceptor is set so later tests see no leftover handler bound to this fixture.
    void TearDown() override { Platform::setMessageInterceptor({}); }

    TDoklButton *button(const QString &name) const
    {
        // Only direct children are searched, because the buttons are created as children of the
        // bar itself.
        return bar->findChild<TDoklButton *>(name, Qt::FindDirectChildrenOnly);
    }
    // Names come back in the bar's action order, which is the order the user sees; actions with no
    // widget are skipped.
    QStringList buttonNames() const
    {
        QStringList names;
        for (QAction *action : bar->actions()) {
            if (QWidget *widget = bar->widgetForAction(action))
                names.append(widget->objectName());
        }
        return names;
    }
    // Construction is held back until here so each test can write its records before
    // PluginCommands reads them.
    void build()
    {
        commands.emplace(shell, *bar, nullptr);
        commands->BuildPluginButtons();
    }

    QTemporaryDir folder;
    QString glyph;
    QMainWindow window;
    QToolBar *bar = nullptr;
    TestSupport::FakeShell shell;
    std::optional<PluginCommands> commands;
    QList<Platform::ShownMessage> messages;
    // The store is rooted at PluginRecordsRoot; NoRecordsFileLeavesTheBarEmptyWithoutAMessage
    // asserts that no store file exists when a test starts.
    Platform::SettingsStore records{QString::fromLatin1(PluginRecordsRoot)};
};

// --- records to buttons ---

enum class Icon : quint8 { Valid, Missing, NotAPicture, Fifo };

// One record setup and what the toolbar should show for it; the tips are compared only when a
// button is made.
struct RecordCase
{
    const char *name;
    const char *recordName;
    const char *hint;   // null: no Hint value
    Icon icon;
    bool button;        // a button is made on the bar
    bool works;         // it has its glyph and a click launches
    const char *tooltip;
    const char *statusHint;
};

// For example, "no_hint" stores no Hint value, so both tips fall back to "Nie ma hinta!", and
// "a|b" splits into tooltip "a" and status tip "b".
constexpr RecordCase kRecordCases[] = {
    {"valid", "Walidek3000", "Walidek - krótko|Walidek - długo", Icon::Valid, true, true,
     "Walidek - krótko", "Walidek - długo"},
    {"no_hint", "Bez_hinta", nullptr, Icon::Valid, true, true, "Nie ma hinta!", "Nie ma hinta!"},
    {"digit_first", "3000Walidek", "a|b", Icon::Valid, false, false, "", ""},
    {"name_of_a_toolbar_in_other_case", "tbarpliki", "a|b", Icon::Valid, false, false, "", ""},
    {"name_of_the_window", "OKNOGL", "a|b", Icon::Valid, false, false, "", ""},
    {"missing_icon", "Obrazak", "krótko|długo", Icon::Missing, true, false, "krótko", "długo"},
    {"icon_not_a_picture", "Obrazak", "krótko|długo", Icon::NotAPicture, true, false, "krótko",
     "długo"},
    // Refused without being opened: opening a FIFO for reading would wait for a writer.
    {"icon_is_a_fifo", "Obrazak", "krótko|długo", Icon::Fifo, true, false, "krótko", "długo"},
};

class RecordsToButtons : public PluginToolbar, public testing::WithParamInterface<RecordCase>
{
};

TEST_P(RecordsToButtons, ButtonsMessagesAndClicks)
{
    const RecordCase &c = GetParam();
    const QString name = QString::fromUtf8(c.recordName);
    // The icon path depends on the case: the valid glyph, a file that does not exist, a text file,
    // or a named pipe.
    QString icon = glyph;
    if (c.icon == Icon::Missing) {
        icon = folder.filePath(QStringLiteral("missing.bmp"));
    } else if (c.icon == Icon::NotAPicture) {
        icon = folder.filePath(QStringLiteral("text.bmp"));
        QFile text(icon);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no bitmap here");
    } else if (c.icon == Icon::Fifo) {
        icon = folder.filePath(QStringLiteral("fifo.bmp"));
        // The FIFO has no writer; if it were opened for reading, building the bar would hang.
        ASSERT_EQ(::mkfifo(QFile::encodeName(icon).constData(), 0600), 0);
    }
    // The program cannot start: a click that launches shows its box.
    const QString program = folder.filePath(QStringLiteral("gone"));
    // Command points to a program that does not exist, so a launch shows exactly one box; that box
    // is how a launch is detected below.
    ASSERT_TRUE(records.writeText(name, QStringLiteral("Command"), program));
    if (c.hint) {
        ASSERT_TRUE(records.writeText(name, QStringLiteral("Hint"), QString::fromUtf8(c.hint)));
    }
    ASSERT_TRUE(records.writeText(name, QStringLiteral("Icon"), icon));
    // A record after it still gets its button.
    ASSERT_TRUE(RegisterPlugin(records, QStringLiteral("Zzz_next"), program, QString(),
                               QStringLiteral("z"), glyph));

    // Zzz_next sorts after every case name, so it must come last whether or not the case's own
    // button is made.
    build();

    const QStringList expectedNames = c.button ? QStringList{name, QStringLiteral("Zzz_next")}
                                               : QStringList{QStringLiteral("Zzz_next")};
    EXPECT_EQ(buttonNames(), expectedNames);
    // A record that fails, with or without a button, must raise exactly one critical box that
    // names the record.
    if (c.works) {
        EXPECT_TRUE(messages.isEmpty());
    } else {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].caption, QStringLiteral("Przyciski doklejek: błąd"));
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("Problem przy odczycie danych doklejki z rejestru (") + name
                      + QStringLiteral(")."));
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    if (!c.button)
        return;
    TDoklButton *made = button(name);
    ASSERT_NE(made, nullptr);
    // Each button made is 24x24 and auto-raised, and it keeps the record's Command for launching.
    EXPECT_EQ(made->size(), QSize(24, 24));
    EXPECT_TRUE(made->autoRaise());
    EXPECT_EQ(made->Command, program);
    EXPECT_EQ(made->toolTip(), QString::fromUtf8(c.tooltip));
    EXPECT_EQ(made->statusTip(), QString::fromUtf8(c.statusHint));
    // A button whose icon failed to load has a null icon and, as checked next, does nothing when
    // clicked.
    EXPECT_EQ(made->icon().isNull(), !c.works);
    messages.clear();
    made->click();
    // One box here is the launch error from the missing program; none means no launch was
    // attempted.
    EXPECT_EQ(messages.size(), c.works ? 1 : 0) << "a click launches only a working button";
}

INSTANTIATE_TEST_SUITE_P(All, RecordsToButtons, testing::ValuesIn(kRecordCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PluginToolbar, NoRecordsFileLeavesTheBarEmptyWithoutAMessage)
{
    // With no store file, building must neither add buttons nor complain.
    ASSERT_FALSE(QFile::exists(records.filePath()));
    build();
    EXPECT_TRUE(bar->actions().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PluginToolbar, ButtonsFollowTheNamesWithoutRegardToCase)
{
    // Registered out of order with empty command, caption and hint; only the names decide the
    // order.
    for (const char *name : {"walidek", "Obrazak", "_pierwszy", "Alfa"})
        ASSERT_TRUE(RegisterPlugin(records, QString::fromLatin1(name), QString(), QString(),
                                   QString(), glyph));
    build();
    // Expected order: "_pierwszy" before any letter name, and "Obrazak" between "Alfa" and
    // "walidek" whatever the case of each first letter.
    EXPECT_EQ(buttonNames(), (QStringList{QStringLiteral("_pierwszy"), QStringLiteral("Alfa"),
                                          QStringLiteral("Obrazak"), QStringLiteral("walidek")}));
}

// --- launching a compiled plug-in ---

// The stub plug-in, registered under a caption of this test, logging to a file of its folder.
class StubPlugin : public PluginToolbar
{
protected:
    // The stub is given, through the environment, the log file to write, the file it waits for
    // before answering, and the caption it serves.
    void SetUp() override
    {
        PluginToolbar::SetUp();
        // The process id in the caption keeps test runs that overlap from serving the same window
        // name.
        caption = QStringLiteral("Stub plug-in %1").arg(::getpid());
        log = folder.filePath(QStringLiteral("log"));
        go = folder.filePath(QStringLiteral("go"));
        qputenv("TAGORA_STUB_LOG", QFile::encodeName(log));
        qputenv("TAGORA_STUB_GO", QFile::encodeName(go));
        qputenv("TAGORA_STUB_CAPTION", caption.toUtf8());
    }
    void TearDown() override
    {
        // A stub still running at the end is killed so it does not outlive the test.
        if (const qint64 pid = stubPid(); pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        PluginToolbar::TearDown();
    }

    // A missing log reads as no lines; the empty piece left by the final newline is dropped.
    QList<QByteArray> logLines() const
    {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }
    qsizetype count(const QByteArray &line) const { return logLines().count(line); }
    // Returns the number after the first "pid " line, or -1 when the stub has logged none yet.
    qint64 stubPid() const
    {
        for (const QByteArray &line : logLines()) {
            if (line.startsWith("pid "))
                return line.mid(4).toLongLong();
        }
        return -1;
    }

    QString caption;
    QString log;
    QString go;
};

TEST_F(StubPlugin, StartedWithExactlyMinusTagoraThenWokenWithoutWaitingAndReaped)
{
    ASSERT_TRUE(QFile::exists(kStub));
    ASSERT_TRUE(RegisterPlugin(records, QStringLiteral("Stub"), kStub, caption,
                               QStringLiteral("s"), glyph));
    build();
    TDoklButton *stub = button(QStringLiteral("Stub"));
    ASSERT_NE(stub, nullptr);
    // A descriptor that would be inherited if the launcher did not close it.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // Descriptors 0 to 2 are the standard streams, so any descriptor at 3 or above shows up in the
    // stub's "fds" line unless the launcher closes it.
    ASSERT_GE(leaked, 3);
    const auto closeLeaked = qScopeGuard([leaked] { ::close(leaked); });

    stub->click();
    ASSERT_TRUE(TestServing::spinUntil([&] { return count("listening") == 1; }))
        << "the stub did not start and listen";
    const QList<QByteArray> lines = logLines();
    // The first four log lines are the argument count, the only argument, the descriptors above 2
    // (none after "fds"), and the working folder, which must be the test's own.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "argv 1");
    EXPECT_EQ(lines[1], "-tagora");
    EXPECT_EQ(lines[2], "fds") << "descriptors above 2 reached the plug-in";
    EXPECT_EQ(lines[3], "cwd " + QDir::currentPath().toUtf8());
    EXPECT_TRUE(messages.isEmpty());

    // Running: the click wakes it and returns while the stub still holds its answer back.
    stub->click();
    // Checked as soon as the click returns: the stub cannot have answered yet, because the go file
    // does not exist until the next line creates it.
    EXPECT_EQ(count("activate"), 0) << "the editor waited for the activation's answer";
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(TestServing::spinUntil([&] { return count("activate") == 1; }));
    // A single "argv 1" line means the second click reached the running stub instead of starting
    // another one.
    EXPECT_EQ(count("argv 1"), 1) << "a second instance was started";

    const qint64 pid = stubPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    // A zombie keeps its /proc entry, so the entry disappearing shows the editor reaped the ended
    // child.
    EXPECT_TRUE(TestServing::spinUntil([&] { return !QFile::exists(proc); }))
        << "the ended plug-in stayed a zombie";
}

TEST_F(StubPlugin, DeletedProgramReportsTheSystemsErrorNumber)
{
    const QString copy = folder.filePath(QStringLiteral("stub-copy"));
    ASSERT_TRUE(QFile::copy(kStub, copy));
    ASSERT_TRUE(RegisterPlugin(records, QStringLiteral("Stub"), copy, caption, QString(), glyph));
    build();
    // The program is removed after the button is built, so the failure happens at launch time; 2
    // in the caption is ENOENT.
    ASSERT_TRUE(QFile::remove(copy));
    button(QStringLiteral("Stub"))->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Uruchamianie: błąd (2)"));
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Wystąpił błąd przy uruchamianiu doklejki ") + copy
                  + QStringLiteral("."));
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    // No log file shows the stub never ran.
    EXPECT_FALSE(QFile::exists(log));
}

// An empty caption names no window: the program starts even though a server listens on "".
TEST_F(StubPlugin, EmptyCaptionIsNeverRunning)
{
    // A server on the empty name listens during the click; the button must still start the stub
    // and not treat the empty caption as a running window.
    Platform::MessageServer emptyCaption{QString()};
    ASSERT_TRUE(emptyCaption.listen());
    qputenv("TAGORA_STUB_CAPTION", "Stub with an empty record caption");
    ASSERT_TRUE(RegisterPlugin(records, QStringLiteral("Stub"), kStub, QString(), QString(),
                               glyph));
    build();
    button(QStringLiteral("Stub"))->click();
    EXPECT_TRUE(TestServing::spinUntil([&] { return count("listening") == 1; }));
}

} // namespace
