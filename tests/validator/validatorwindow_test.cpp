// The validator's window against a fake editor: a Tagora.Simple of the test's own on a private
// bus (serving Text, recording the selection) and a communication window recording the select
// request; start-up, activation, the jumps back, the edit window's save, setup and the report.
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "plugins/commwin.h"
#include "plugins/pluginmessages.h"
#include "plugins/pluginrecords.h"
#include "tests/support/printers.h"
#include "tests/support/privatebus.h"
#include "tests/support/serving.h"
#include "validator/messagestore.h"
#include "validator/ui/editwin.h"
#include "validator/ui/mainwindow.h"
#include "validator/ui/setupdial.h"
#include "validator/validatorsettings.h"

#include "colormemo/ui/colormemo.h"
#include "colormemo/ui/memotext.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <memory>

using namespace Validator;

namespace {

using TestSupport::PrintTo;
using TestServing::spinUntil;

// The editor's automation object as far as the validator uses it.
class FakeSimple : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Tagora.ISimple")
    Q_PROPERTY(QString Text READ text)
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
public:
    // Served as the Text property, which the validator reads as the editor's document.
    QString text() const { return documentText; }
    int selStart() const { return start; }
    // Both setters log their call, so the test can see which selection properties were written and
    // in what order.
    void setSelStart(int value)
    {
        start = value;
        calls.append(QStringLiteral("SelStart=%1").arg(value));
    }
    int selLength() const { return length; }
    void setSelLength(int value)
    {
        length = value;
        calls.append(QStringLiteral("SelLength=%1").arg(value));
    }

    // Each test sets this before the run that reads it.
    QString documentText;
    int start = 0;
    int length = 0;
    QStringList calls;
};

// The editor's communication window on a thread of its own: the validator's select request
// waits for its answer on the window's thread.
class FakeCommWin
{
public:
    // Starts the thread and builds the TCommWin on it. BlockingQueuedConnection makes the
    // constructor wait until the window exists and m_started holds start's result.
    FakeCommWin()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_commWin = new Plugins::TCommWin;
                // The handler runs on the window's thread, so everything it records or answers
                // lives in atomics that the test thread reads and writes.
                m_commWin->setHandler(Plugins::WM_PLUGIN_SELECT_RANGE,
                                      [this](const Platform::MessageRequest &request) {
                                          wParam = request.wParam;
                                          lParam = request.lParam;
                                          ++requests;
                                          // This value goes back to the validator as the request's
                                          // result. It is 1 unless a test stores 0 to make the
                                          // selection fail.
                                          return answer.load();
                                      });
                m_started = m_commWin->start();
            },
            Qt::BlockingQueuedConnection);
    }
    // The window is deleted on the thread that made it, before quit and wait end that thread's
    // event loop.
    ~FakeCommWin()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_commWin; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool started() const { return m_started; }

    std::atomic<quint32> wParam{0};
    std::atomic<qint32> lParam{0};
    std::atomic<int> requests{0};
    std::atomic<qint32> answer{1};

private:
    QThread m_thread;
    QObject m_context;
    Plugins::TCommWin *m_commWin = nullptr;
    bool m_started = false;
};

// Returns empty bytes when the file can't be opened, so a missing file compares like an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here returns from this helper only; the calling test goes on but is marked
// failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class ValidatorWindow : public testing::Test
{
protected:
    // Order matters here. The private bus must run and its address must be in the environment
    // before anything opens the session bus, and the fake editor must be registered before the
    // window starts a run.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_bus.start()) << m_bus.error().toStdString();
        // Before anything asks for the session bus: the window's runs find this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.isConnected());
        // Exports m_simple's properties at /Simple under the name Tagora.Simple. The validator's
        // runs then read Text from it and write the selection to it.
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/Simple"), &m_simple,
                                       QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(bus.registerService(QStringLiteral("Tagora.Simple")));
        // Catches every message box the window would show. Caption and text are joined with " | "
        // for comparison, the icon is kept apart, and Ok is answered so no dialog waits for a
        // user.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message.caption + QStringLiteral(" | ") + message.text);
            m_icons.append(message.icon);
            return QMessageBox::Ok;
        });
        MainWindowServices services;
        // Help links are recorded instead of opened.
        services.openUrl = [this](const QUrl &url) { m_opened.append(url); };
        m_window = std::make_unique<MainWindow>(services);
        // Runs finish asynchronously, so tests wait on this count rather than on the call that
        // started a run.
        QObject::connect(m_window.get(), &MainWindow::runFinished, [this] { ++m_runs; });
    }

    void TearDown() override
    {
        // The window goes first, while the interceptor still catches any box it shows and the bus
        // name still exists.
        m_window.reset();
        Platform::setMessageInterceptor({});
        QDBusConnection::sessionBus().unregisterService(QStringLiteral("Tagora.Simple"));
    }

    // spinUntil processes events until the count is reached; false means it gave up before then.
    bool waitForRuns(int count)
    {
        return spinUntil([&] { return m_runs >= count; });
    }

    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // Looks a tool button up by object name; the result is null when there is no such button.
    QToolButton *button(const char *name)
    {
        return m_window->findChild<QToolButton *>(QString::fromLatin1(name));
    }

    // Returns the display text of one column for every row of the findings model, in row order.
    QStringList column(int column)
    {
        QStringList texts;
        FindingsModel &model = m_window->findings();
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, column).data().toString());
        return texts;
    }

    // Returns the first row whose finding starts at position, or -1.
    int rowAt(qsizetype position)
    {
        FindingsModel &model = m_window->findings();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.row(row).position == position)
                return row;
        }
        return -1;
    }

    QTemporaryDir m_dir;
    TestSupport::PrivateBus m_bus;
    FakeSimple m_simple;
    QStringList m_messages;
    QList<QMessageBox::Icon> m_icons;
    QList<QUrl> m_opened;
    std::unique_ptr<MainWindow> m_window;
    int m_runs = 0;
};

// ---- start-up ---------------------------------------------------------------------------------

struct StartCase
{
    const char *name;
    QStringList arguments; // "{file}" and "{folder}" stand for the fixture's page and folder
    int status;            // FormCreate's answer: -1 the window shows
    bool runs;
    const char *source;    // the current source afterwards
    // Source column text expected in every listed row, such as "[tagora]" for the editor's
    // document.
    const char *sourceColumn; // "W pliku" of the rows
    int rows;
    // Whether Revalidate and Save are enabled after the start.
    bool revalidate;
    bool save;
    const char *message;   // a message box shown, or empty
};

// "-tagora" alone checks the editor's document. Putting "walidek" before it gives status 2 and the
// missing-document box. A file argument lists its two findings under its name, and a folder
// argument leaves the current source empty but lists the page it found.
const StartCase kStartCases[] = {
    {"started_by_the_editor", {QStringLiteral("-tagora")}, -1, true, "[tagora]", "[tagora]", 1,
     false, true, ""},
    {"plugin_word_from_a_prompt", {QStringLiteral("walidek"), QStringLiteral("-tagora")}, 2, false,
     "", "", 0, false, false,
     "Błąd przy otwieraniu pliku | Dokument, o którego sprawdzenie prosisz, nie istnieje!"},
    {"a_file", {QStringLiteral("walidek"), QStringLiteral("{file}")}, -1, true, "{file}",
     "page.html", 2, true, true, ""},
    {"a_folder", {QStringLiteral("walidek"), QStringLiteral("{folder}")}, -1, true, "",
     "page.html", 2, true, true, ""},
    {"nothing", {QStringLiteral("walidek")}, -1, false, "", "", 0, false, false, ""},
};

class ValidatorStart : public ValidatorWindow, public testing::WithParamInterface<StartCase>
{
};

TEST_P(ValidatorStart, FollowsTheCommandLine)
{
    const StartCase &row = GetParam();
    m_simple.documentText = QStringLiteral("<b>x</i></b>");
    writeFile(path("page.html"), "</i>\r\n</b>");
    // Replaces the placeholders with the temporary page's path and folder.
    const auto fill = [this](QString text) {
        return text.replace(QStringLiteral("{file}"), path("page.html"))
            .replace(QStringLiteral("{folder}"), m_dir.path());
    };
    QStringList arguments;
    for (const QString &argument : row.arguments)
        arguments.append(fill(argument));

    EXPECT_EQ(m_window->FormCreate(arguments), row.status);
    // Only rows that start a run wait for it; the other rows must finish without one.
    if (row.runs) {
        ASSERT_TRUE(waitForRuns(1));
    }
    EXPECT_EQ(m_window->currentSource(), fill(QString::fromUtf8(row.source)));
    EXPECT_EQ(m_window->findings().rowCount(), row.rows);
    for (const QString &source : column(FindingsModel::SourceColumn))
        EXPECT_EQ(source, QString::fromUtf8(row.sourceColumn));
    EXPECT_EQ(button("BtnRevalidate")->isEnabled(), row.revalidate);
    EXPECT_EQ(button("BtnSave")->isEnabled(), row.save);
    EXPECT_EQ(m_messages.join(u'\n'), QString::fromUtf8(row.message));
    // When no run started but the window shows, the status line keeps its start text.
    if (!row.runs && row.status < 0) {
        EXPECT_EQ(m_window->statusText(), MessageStore::text(MessageStore::StartStatus));
    }
    // The plug-in record is written at every start, before the command line is looked at.
    const QList<Plugins::PluginRecord> records
        = Plugins::readPluginRecords(Platform::SettingsStore(QString::fromLatin1(
            Plugins::PluginRecordsRoot)));
    // Exactly one record must exist after the start.
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.front().name, QStringLiteral("Walidek3000"));
    EXPECT_EQ(records.front().windowCaption, QStringLiteral("Walidek3000"));
    EXPECT_TRUE(records.front().icon.endsWith(QStringLiteral("/icon.bmp")));
}

INSTANTIATE_TEST_SUITE_P(All, ValidatorStart, testing::ValuesIn(kStartCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ValidatorWindow, WindowLooksAsTheUserKnowsIt)
{
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Walidek3000"));
    const std::pair<const char *, const char *> hints[] = {
        {"BtnOpen", "Sprawdź poprawność pliku"},
        {"BtnValidate", "Sprawdź poprawność (zwaliduj?) katalog (folder)"},
        {"BtnRevalidate", "Ponownie przeprowadź ostatnią walidację"},
        {"BtnSave", "Zapisz błędy"},
        {"BtnTop", "Zawsze na wierzchu"},
        {"BtnSetup", "Ustawienia"},
        {"BtnInfo", "Info, czyli kto za tym wszystkim stoi"},
    };
    for (const auto &[name, hint] : hints) {
        QToolButton *found = button(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->toolTip(), QString::fromUtf8(hint)) << name;
        // Every tool button has the same fixed size and flat look; the checks name the button that
        // differs.
        EXPECT_EQ(found->size(), QSize(25, 25)) << name;
        EXPECT_TRUE(found->autoRaise()) << name;
    }
    EXPECT_EQ(button("BtnInfo")->text(), QStringLiteral("i"));
    EXPECT_TRUE(button("BtnTop")->isCheckable());
    EXPECT_FALSE(button("BtnTop")->isChecked());
    // The findings list has three columns with fixed starting widths.
    QTreeView &list = m_window->listView();
    EXPECT_EQ(list.objectName(), QStringLiteral("ListView1"));
    EXPECT_EQ(list.columnWidth(0), 430);
    EXPECT_EQ(list.columnWidth(1), 60);
    EXPECT_EQ(list.columnWidth(2), 120);
    EXPECT_NE(m_window->findChild<QWidget *>(QStringLiteral("Status")), nullptr);
}

// ---- the editor's document ---------------------------------------------------------------------

TEST_F(ValidatorWindow, ActivationAnswersAtOnceAndRevalidatesTheEditorsDocument)
{
    // The first run checks a file, which enables Revalidate before the editor activates the
    // window.
    writeFile(path("page.html"), "</i>");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    EXPECT_TRUE(button("BtnRevalidate")->isEnabled());
    // The editor's text changes after the first run, so the second run's findings show that the
    // text was read again.
    m_simple.documentText = QStringLiteral("<p></b></u>");

    // The tool sends WM_PLUGIN_ACTIVATE to the window captioned Walidek3000. The "1" on its first
    // output line is checked before waiting for the run, so the window answered at once and ran
    // afterwards.
    const TestServing::ToolRun answer = TestServing::runTagoraMsg(
        {QStringLiteral("--caption"), QStringLiteral("Walidek3000"),
         QStringLiteral("WM_PLUGIN_ACTIVATE"), QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_EQ(answer.out.split('\n').value(0), QByteArray("1"));
    ASSERT_TRUE(waitForRuns(2));
    EXPECT_EQ(m_window->currentSource(), QStringLiteral("[tagora]"));
    EXPECT_EQ(column(FindingsModel::SourceColumn),
              (QStringList{QStringLiteral("[tagora]"), QStringLiteral("[tagora]")}));
    // In "<p></b></u>" the stray "</b>" starts at 3 and "</u>" at 7.
    EXPECT_EQ(column(FindingsModel::PositionColumn),
              (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
    // After a run of the editor's document, Revalidate is off and the folder is cleared.
    EXPECT_FALSE(button("BtnRevalidate")->isEnabled());
    EXPECT_TRUE(button("BtnSave")->isEnabled());
    EXPECT_EQ(m_window->statusText(), QStringLiteral("W pliku [tagora] znalazłem 2 błędów."));
    EXPECT_TRUE(m_window->folder().isEmpty());
}

TEST_F(ValidatorWindow, NoEditorEndsTheRunWithItsMessage)
{
    // With the name unregistered before the start, there is no editor to read. The run still
    // finishes, with one critical box and no rows.
    QDBusConnection::sessionBus().unregisterService(QStringLiteral("Tagora.Simple"));
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("-tagora")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().startsWith(QStringLiteral("Komunikacja z Tagoraem | ")))
        << m_messages.front().toStdString();
    EXPECT_EQ(m_icons.front(), QMessageBox::Critical);
    EXPECT_EQ(m_window->findings().rowCount(), 0);
}

TEST_F(ValidatorWindow, DoubleClickSelectsTheTokenInTheEditor)
{
    FakeCommWin commWin;
    ASSERT_TRUE(commWin.started());
    // Findings at 10..15 and past the request's 16-bit fields.
    m_simple.documentText = QStringLiteral("<b>xxxxxxx</i></b>") + QString(70000, u'y')
                            + QStringLiteral("</u>");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("-tagora")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    const int near = rowAt(10);
    ASSERT_GE(near, 0);
    EXPECT_EQ(m_window->findings().row(near).end, 14);

    m_window->listView().setCurrentIndex(m_window->findings().index(near, 0));
    // The current index is set first and the double-click then acts on that row.
    Q_EMIT m_window->listView().doubleClicked(m_window->findings().index(near, 0));
    EXPECT_EQ(commWin.requests.load(), 1);
    EXPECT_EQ(commWin.wParam.load(), 0xFFFFu);
    // The request carries 0xFFFF in wParam. lParam packs the position into the high 16 bits and
    // the length into the low ones: 10*65536 + 4 for "</i>".
    EXPECT_EQ(commWin.lParam.load(), 10 * 65536 + 4);
    // This selection went through the communication window only, so the automation object saw no
    // writes.
    EXPECT_TRUE(m_simple.calls.isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());

    // Past 65535 the request would wrap: the automation object selects instead.
    const int far = rowAt(70018);
    ASSERT_GE(far, 0);
    m_window->jumpToRow(far);
    // The property writes arrive over D-Bus, so the test spins until both are logged. SelStart
    // comes before SelLength.
    ASSERT_TRUE(spinUntil([&] { return m_simple.calls.size() >= 2; }));
    EXPECT_EQ(m_simple.calls,
              (QStringList{QStringLiteral("SelStart=70018"), QStringLiteral("SelLength=4")}));
    EXPECT_EQ(commWin.requests.load(), 1);

    // The editor answers failure: the validator says so.
    commWin.answer = 0;
    // Return in the list view jumps to the current row as well. With the answer set to 0, this
    // gives a second request and one failure box.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window->listView(), &enter);
    EXPECT_EQ(commWin.requests.load(), 2);
    EXPECT_EQ(m_messages,
              QStringList{QStringLiteral("Komunikacja z Tagoraem | Operacja nie powiodła się!")});
}

// There is no FakeCommWin here, so the select request finds no editor window.
TEST_F(ValidatorWindow, NoEditorWindowShowsTheClientRoutinesErrorThenOurs)
{
    m_simple.documentText = QStringLiteral("</i>");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("-tagora")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    // The client routine's own box is a plain message box: closed here as it shows.
    QTimer closer;
    // The client routine's box runs its own event loop inside jumpToRow. The timer fires within
    // that loop, records the box and accepts it.
    QObject::connect(&closer, &QTimer::timeout, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            m_messages.append(box->windowTitle() + QStringLiteral(" | ") + box->text());
            box->accept();
        }
    });
    closer.start(20);
    m_window->jumpToRow(0);
    // The client routine's box comes first, then the validator's own failure message through the
    // interceptor.
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages[0], QStringLiteral("Error | ") + Plugins::windowNotFoundText());
    EXPECT_EQ(m_messages[1], QStringLiteral("Komunikacja z Tagoraem | Operacja nie powiodła się!"));
}

// ---- runs ---------------------------------------------------------------------------------------

TEST_F(ValidatorWindow, NewRunCancelsTheOneGoingOn)
{
    const QString folder = path("many");
    ASSERT_TRUE(QDir().mkpath(folder));
    // 200 files, each with a stray "</b>" after 2000 bytes, keep the folder run busy long enough
    // to be cut off.
    for (int i = 0; i < 200; ++i)
        writeFile(folder + QStringLiteral("/p%1.html").arg(i), QByteArray(2000, 'x') + "</b>");
    writeFile(path("one.html"), "</i>");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek")}), -1);
    m_window->validateFolder(folder);
    // The one-file run starts right after the folder run, which it must cancel.
    m_window->validateOne(path("one.html"));
    ASSERT_TRUE(waitForRuns(1));
    // Let anything the first run still posts arrive: none of it may reach the list.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(100);
    QCoreApplication::processEvents();
    // Only one runFinished arrived, so the cancelled folder run sent none, and its files left no
    // rows.
    EXPECT_EQ(m_runs, 1);
    EXPECT_EQ(column(FindingsModel::SourceColumn), QStringList{QStringLiteral("one.html")});
    EXPECT_EQ(m_window->statusText(), QStringLiteral("W pliku ") + path("one.html")
                                          + QStringLiteral(" znalazłem 1 błędów."));
}

TEST_F(ValidatorWindow, UnreadableFileInAFolderIsToldAndTheRunGoesOn)
{
    writeFile(path("a.html"), "</i>");
    // A directory named b.html is taken up as a page of the folder but can't be read.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("b.html")));
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), m_dir.path()}), -1);
    ASSERT_TRUE(waitForRuns(1));
    EXPECT_EQ(m_messages,
              QStringList{QStringLiteral("Błąd | Nie mogę wczytać wyznaczonego pliku!")});
    EXPECT_EQ(m_icons.value(0), QMessageBox::Warning);
    EXPECT_EQ(column(FindingsModel::SourceColumn), QStringList{QStringLiteral("a.html")});
    // The status line counts both entries, though only one was read.
    EXPECT_EQ(m_window->statusText(), QStringLiteral("W 2 plikach foldera znalazłem 1 błędów."));
}

// The modes follow the last run: "Ponownie" repeats a file or a folder run, never a run of the
// editor's document (that one comes from the editor's button).
TEST_F(ValidatorWindow, RevalidateRepeatsTheLastFileOrFolderRun)
{
    writeFile(path("page.html"), "</i>");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    // The file is rewritten before the repeat, so two findings show that the repeat read it again.
    writeFile(path("page.html"), "</i></u>");
    button("BtnRevalidate")->click();
    ASSERT_TRUE(waitForRuns(2));
    EXPECT_EQ(m_window->findings().rowCount(), 2);
    EXPECT_EQ(m_window->currentSource(), path("page.html"));

    writeFile(path("other.htm"), "</b>");
    m_window->validateFolder(m_dir.path());
    ASSERT_TRUE(waitForRuns(3));
    // A file added after the folder run turns up in the repeat, so Revalidate scans the folder
    // again.
    writeFile(path("third.html"), "</b>");
    button("BtnRevalidate")->click();
    ASSERT_TRUE(waitForRuns(4));
    // Rows follow file names, and page.html appears twice for its two findings.
    EXPECT_EQ(column(FindingsModel::SourceColumn),
              (QStringList{QStringLiteral("other.htm"), QStringLiteral("page.html"),
                           QStringLiteral("page.html"), QStringLiteral("third.html")}));
    EXPECT_TRUE(m_window->currentSource().isEmpty());
    // folder() holds the folder path with a trailing slash.
    EXPECT_EQ(m_window->folder(), m_dir.path() + u'/');
}

TEST_F(ValidatorWindow, TopButtonKeepsTheWindowOnTopWhileDown)
{
    // The window is shown first: changing window flags hides a shown widget, and the checks below
    // require it to be visible again after each change.
    m_window->show();
    button("BtnTop")->click();
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(m_window->isVisible());
    button("BtnTop")->click();
    EXPECT_FALSE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(m_window->isVisible());
}

// ---- the edit window ----------------------------------------------------------------------------

struct EditCase
{
    const char *name;
    QByteArray bytes;
    const char *token; // the first finding's text in the memo
};

// The page holds a zero byte. sizeof minus one drops only the literal's own terminator, and
// fromRawData with that size keeps every byte, the zero included.
constexpr char kZeroPage[] = "<p>\xB9</i>\0<b>after</b>\r\n";

// Three pages whose first finding is "</i>": UTF-8 after a byte order mark, Windows-1250 bytes,
// and a page holding a zero byte.
const EditCase kEditCases[] = {
    {"utf8_with_mark", QByteArray("\xEF\xBB\xBF<p>żółw</i>\r\n\tgęś</p>\r\n"), "</i>"},
    {"windows_1250", QByteArray("<p>\xB9\x9C\xE6</i>\r\n</p>\r\n"), "</i>"},
    {"zero_byte", QByteArray::fromRawData(kZeroPage, sizeof kZeroPage - 1), "</i>"},
};

class ValidatorEdit : public ValidatorWindow, public testing::WithParamInterface<EditCase>
{
};

TEST_P(ValidatorEdit, JumpShowsTheTokenAndSavingKeepsTheBytes)
{
    const EditCase &row = GetParam();
    writeFile(path("page.html"), row.bytes);
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    ASSERT_GE(m_window->findings().rowCount(), 1);
    // Jumping to a file's finding opens the edit window, titles it with the path in brackets and
    // selects the token in the memo.
    m_window->jumpToRow(0);
    TEditWin &edit = m_window->editWindow();
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(edit.windowTitle(), u'[' + path("page.html") + u']');
    EXPECT_EQ(edit.memo().memoText().selectedText(), QString::fromUtf8(row.token));

    auto *save = edit.findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QStringLiteral("Zapisz zmiany"));
    // Saving the unchanged memo must write back exactly the bytes read, including the mark, the
    // encoding and the zero byte.
    save->click();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
    EXPECT_EQ(readFile(path("page.html")), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(All, ValidatorEdit, testing::ValuesIn(kEditCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ValidatorWindow, SecondJumpIntoTheSameFileKeepsUnsavedEdits)
{
    writeFile(path("page.html"), "</i>\r\n</b>\r\n");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    m_window->jumpToRow(0);
    TEditWin &edit = m_window->editWindow();
    // Inserts text at the start of the memo, before the second jump.
    edit.memo().memoText().setSelection(ColorMemo::MemoPos(0), 0);
    edit.memo().memoText().replaceSelection(QStringLiteral("<!-- edited -->"));
    // The second finding "</b>" sits at 6, after "</i>" and CR LF. The selection still starts at 6
    // even though 15 characters were inserted before it, and the memo is not reloaded.
    m_window->jumpToRow(1);
    EXPECT_TRUE(edit.memoText().startsWith(QStringLiteral("<!-- edited -->")));
    // The finding's place is where the validator found it; the edit moved the text since.
    EXPECT_EQ(edit.memo().memoText().selectionStart(), ColorMemo::MemoPos(6));

    // The tags are drawn in blue by the memo's one rule.
    ASSERT_EQ(edit.memo().ColorRules().count(), 1);
    // The memo's one colouring rule is the list "<;>;blue".
    EXPECT_EQ(edit.memo().ColorRules()[0].KeyBegEndLst(), QStringList{QStringLiteral("<;>;blue")});
}

// A closing tag cut off by the file's end: its end lies one past the checked text (which has a
// last CR LF the file lacks), so the memo clips the selection to its text.
TEST_F(ValidatorWindow, TokenWithoutItsBracketIsSelectedToTheTextsEnd)
{
    writeFile(path("page.html"), "<p>x</i");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    ASSERT_EQ(m_window->findings().rowCount(), 1);
    // "<p>x" puts "</i" at 4. The checked text adds the CR LF the file lacks, so "</i" plus CR LF
    // covers 4..8 and the end at 10 lies past the memo's text.
    EXPECT_EQ(m_window->findings().row(0).position, 4);
    EXPECT_EQ(m_window->findings().row(0).end, 10);
    m_window->jumpToRow(0);
    EXPECT_EQ(m_window->editWindow().memo().memoText().selectedText(), QStringLiteral("</i"));
    EXPECT_TRUE(m_messages.isEmpty());
}

// The file-size limit makes the write fail half-way, as a full disk would.
TEST_F(ValidatorWindow, FailedSaveOfTheMemoKeepsItAndTheFileAndSaysWhy)
{
    writeFile(path("page.html"), "</i>\r\n");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    m_window->jumpToRow(0);
    TEditWin &edit = m_window->editWindow();
    const QString typed = QString(200, u'x');
    // 200 characters replace the selected token, far more than the 64-byte limit set below.
    edit.memo().memoText().replaceSelection(typed);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // When a write passes the file-size limit, SIGXFSZ would end the process. With the signal
    // ignored, the write returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the handler are restored right after the save and before any assertion, so a
    // failure can't leave them in place.
    const bool saved200 = edit.SpeedButton1Click();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved200);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().startsWith(QStringLiteral("Błąd | ")))
        << m_messages.front().toStdString();
    // The memo keeps the typed text followed by the CR LF that came after the replaced token.
    EXPECT_EQ(edit.memoText(), typed + QStringLiteral("\r\n"));
    // The file keeps its old bytes, even though the write stopped part-way.
    EXPECT_EQ(readFile(path("page.html")), QByteArray("</i>\r\n"));
}

// ---- report, setup, help ----------------------------------------------------------------------

TEST_F(ValidatorWindow, ReportOfTheListAndAFailedWrite)
{
    writeFile(path("page.html"), "</i></u>");
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    ASSERT_TRUE(m_window->saveReport(path("report.txt")));
    const QList<QByteArray> lines = readFile(path("report.txt")).split('\n');
    // Splitting six CR LF lines at '\n' gives seven pieces, the last one empty, and each line
    // keeps its CR.
    ASSERT_EQ(lines.size(), 7); // six lines, each ending with CR LF
    EXPECT_EQ(lines[1], QByteArray("-----\r"));
    // A finding line holds the message, the position and the file name, separated by tabs.
    EXPECT_EQ(lines[2], QStringLiteral("Znalazłem zamykający tag <i> bez odpowiadającego mu "
                                       "początkowego.\t0\tpage.html\r")
                            .toUtf8());
    EXPECT_EQ(lines[5], m_window->statusText().toUtf8() + '\r');

    // The folder doesn't exist, so the write fails; no file may be left and the list must stay.
    const QString into = path("no-folder/report.txt");
    EXPECT_FALSE(m_window->saveReport(into));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().startsWith(QStringLiteral("Błąd | ")))
        << m_messages.front().toStdString();
    EXPECT_FALSE(QFile::exists(into));
    EXPECT_EQ(m_window->findings().rowCount(), 2);
}

TEST_F(ValidatorWindow, SetupDoneWritesTheSwitchesCancelKeepsThem)
{
    TSetupDial &setup = m_window->setupWindow();
    QListWidget &kinds = setup.kindList();
    // There is one item per finding kind, in kind order. Item 1 shows the kind 1 message with
    // "<[tag]>" in place of a name.
    ASSERT_EQ(kinds.count(), 5);
    EXPECT_EQ(kinds.item(1)->text(), QStringLiteral("Znalazłem zamykający tag <[tag]> bez "
                                                    "odpowiadającego mu początkowego"));
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(kinds.item(kind)->checkState(), Qt::Checked) << kind;

    kinds.item(0)->setCheckState(Qt::Unchecked);
    kinds.item(3)->setCheckState(Qt::Unchecked);
    // Button1 stores the marks, with kinds 0 and 3 unchecked, as false.
    setup.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(Settings::readSwitches(Settings::store()),
              (KindSwitches{false, true, true, false, true}));

    setup.show();
    EXPECT_EQ(kinds.item(0)->checkState(), Qt::Unchecked); // marks read again on showing
    kinds.item(0)->setCheckState(Qt::Checked);
    kinds.item(4)->setCheckState(Qt::Unchecked);
    // Button2 drops the changed marks; the stored switches stay as Button1 wrote them.
    setup.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(Settings::readSwitches(Settings::store()),
              (KindSwitches{false, true, true, false, true}));
    setup.show();
    // Showing the dialog again reads the stored switches back, undoing the unsaved marks.
    EXPECT_EQ(kinds.item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(kinds.item(4)->checkState(), Qt::Checked);
    setup.hide();

    // The next run lists no nesting findings.
    writeFile(path("page.html"), "<table><tr><td>x</table>");
    Platform::SettingsStore store = Settings::store();
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek"), path("page.html")}), -1);
    ASSERT_TRUE(waitForRuns(1));
    // Kind 0 is off, so the unclosed tr and td leave no Nesting rows.
    for (int row = 0; row < m_window->findings().rowCount(); ++row)
        EXPECT_NE(m_window->findings().row(row).kind, FindingKind::Nesting);
}

TEST_F(ValidatorWindow, F1OpensTheHelpPage)
{
    ASSERT_EQ(m_window->FormCreate({QStringLiteral("walidek")}), -1);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window->listView(), &f1);
    // F1 works both in the list view and on the window itself; each press opens the help page
    // once.
    QCoreApplication::sendEvent(m_window.get(), &f1);
    ASSERT_EQ(m_opened.size(), 2);
    EXPECT_EQ(m_opened.front(),
              QUrl::fromLocalFile(Settings::programFolder() + QStringLiteral("pomoc.htm")));
    // The help page pomoc.htm must exist in the program folder.
    EXPECT_TRUE(QFile::exists(m_opened.front().toLocalFile()));
}

} // namespace

#include "validatorwindow_test.moc"
