// The automation interface served by a real main window on a private bus, called by the client
// from another thread as a plug-in process would call it.
#include "app/ui/mainwindow.h"
#include "automation/automationtext.h"
#include "automation/client.h"
#include "automation/ui/automationserver.h"
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/messagebox.h"
#include "plugins/pluginrecords.h"
#include "tests/support/printers.h"
#include "tests/support/privatebus.h"
#include "tests/support/serving.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

using Automation::CallReply;
using Automation::CallStatus;
using Automation::Client;

namespace {

using TestSupport::PrintTo;

// Tests the automation server end to end. Each fixture builds a main window and an
// AutomationServer on a private D-Bus. withClient runs a Client on its own connection in a worker
// thread while the test thread serves, so calls cross the bus as they would from a plug-in
// process. Message boxes never block: an interceptor records each ShownMessage and answers from
// the answers list, giving Ok once the list is empty. BusCall runs one table of calls on the
// current page, and the other tests cover tagging, files, script dialogs, the window's commands
// and ownership of the bus name. kNoPage is the error text of any page call made while no page is
// open.
const QString kNoPage = QStringLiteral("Żaden dokument nie jest otwarty w edytorze!");
// The error name the server gives its own failures, as distinct from the standard D-Bus errors.
const QString kTagoraError = QStringLiteral("Tagora.Error");

// Stands in for the insertion commands: records each wrap and puts the texts around the
// selection of the current page.
class RecordingInsertion : public Editor::Insertion
{
public:
    // Keeps the shell by reference, so the shell must outlive this object.
    explicit RecordingInsertion(Editor::Shell &shell) : m_shell(shell) {}

    QStringList calls;
    // Replaces the selection with before + selected + after, then selects the old text again at
    // its shifted place. For example, "a word b" with 2,4 and "<B>" becomes "a <B>word</B> b" with
    // the selection 5,4, which is still "word".
    void wrap(const QString &before, const QString &after) override
    {
        calls.append(before + u'|' + after);
        ColorMemo::MemoText &text = m_shell.currentPage()->memoText();
        const qint64 start = text.selectionStart().value;
        const QString selected = text.selectedText();
        text.replaceSelection(before + selected + after);
        text.setSelection(ColorMemo::MemoPos(start + before.size()), selected.size());
    }
    // The remaining members do nothing, so in BusCall only wrap changes the page.
    void block(const QString &, const QString &) override {}
    void insertPlain(const QString &) override {}
    bool snapshotSwitch() const override { return true; }
    void setSnapshotSwitch(bool) override {}

private:
    Editor::Shell &m_shell;
};

// A main window with its automation server on a bus of the test's own.
class AutomationWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.start()) << qPrintable(bus.error());
        // The connection is named so that TearDown can drop it by that name.
        serverBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("tagora-under-test")));
        ASSERT_TRUE(serverBus->isConnected());
        // Answers are handed out in order, one per box, with Ok after the list runs out. Tests
        // fill answers before the call that shows boxes.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            messages.append(message);
            return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
        });
        options.load(Platform::SettingsStore(QStringLiteral("Tagora")));
        window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")}, options,
                                                nullptr);
        server = std::make_unique<Automation::AutomationServer>(window->shell(), *serverBus);
        // An empty optional means the server started. Otherwise it holds the reason as text.
        const auto failure = server->start();
        ASSERT_EQ(failure, std::nullopt) << qPrintable(failure.value_or(QString()));
    }
    // The server goes before the window whose shell it was given. The interceptor, which captures
    // this fixture, is cleared last so no later test calls into a destroyed fixture.
    void TearDown() override
    {
        server.reset();
        window.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("tagora-under-test"));
        Platform::setMessageInterceptor({});
    }

    Editor::Shell &shell() { return window->shell(); }
    // Only valid while a page is open: the current page is dereferenced unchecked.
    Editor::TEditor &page() { return *shell().currentPage(); }

    // Runs calls with a client on its own connection in another thread while this one serves.
    template<typename T>
    T withClient(std::function<T(Client &)> calls)
    {
        // Shared by all tests, so each client connection gets a name never used before, and no
        // earlier connection is reused.
        static std::atomic<int> serial = 0;
        const QString name = QStringLiteral("client-%1").arg(++serial);
        const QString address = bus.address();
        // The lambda takes copies of calls, the address and the name, so the worker thread uses
        // none of this thread's locals.
        const std::optional<T> result = TestServing::callWhileServing<T>([=] {
            T value;
            {
                // The client is destroyed before its connection is dropped by name.
                Client client(QDBusConnection::connectToBus(address, name));
                value = calls(client);
            }
            QDBusConnection::disconnectFromBus(name);
            return value;
        });
        // An empty result from callWhileServing becomes a default-constructed T, so the test's
        // checks then fail rather than crash.
        return result.value_or(T());
    }

    TestSupport::PrivateBus bus;
    std::unique_ptr<QDBusConnection> serverBus;
    Platform::SetupOptions options;
    std::unique_ptr<App::TOknoGl> window;
    std::unique_ptr<Automation::AutomationServer> server;
    QList<Platform::ShownMessage> messages;
    QList<QMessageBox::StandardButton> answers;
    QTemporaryDir folder;
};

// --- one table of calls on the current page ---

// What a row does with the client; its outcome is one status and, for reads, a text.
struct Outcome
{
    CallStatus status;
    // The text a read returned. For status-only calls it is null, and a null expected value is not
    // compared.
    QString value;
};

using Call = std::function<Outcome(Client &, const QString &folder)>;

// The reply serves as both the status and the text.
Outcome text(CallReply<QString> reply)
{
    return {reply, reply.value};
}
Outcome status(CallStatus status)
{
    return {status, QString()};
}
// The selection after the calls, as "start,length".
Outcome selection(Client &client)
{
    const CallReply<qint32> start = client.selStart();
    const CallReply<qint32> length = client.selLength();
    // The first failure wins: the status of start if that read failed, otherwise the status of
    // length. The numbers are joined either way.
    return {start.ok() ? CallStatus(length) : CallStatus(start),
            QString::number(start.value) + u',' + QString::number(length.value)};
}

struct BusCase
{
    const char *name;
    bool page;               // a page is open (otherwise every page is closed first)
    QString pageText;        // loaded into it
    // The selection set before the call, in characters.
    qint64 selStart = 0;
    qint64 selLength = 0;
    // Run in the worker thread with the client and the test's folder path.
    Call call;
    const char *errorName;   // null: success
    QString errorText;       // checked when not empty; "%1" is the test's folder
    QString value;           // the call's text, when it has one
    QString pageAfter;       // the page's text afterwards, when not null
    bool boxShown = false;   // a message box was shown in the editor
};

const QString kNoChange;   // a null text: not checked

const BusCase kBusCases[] = {
    {"text_keeps_crlf", true, QStringLiteral("a\r\nb"), 0, 0,
     [](Client &c, const QString &) { return text(c.text()); }, nullptr, {},
     QStringLiteral("a\r\nb"), kNoChange},
    {"text_put_makes_breaks_crlf_caret_at_start", true, QStringLiteral("old"), 2, 1,
     [](Client &c, const QString &) {
         // A lone LF and a lone CR each become CR LF, and the old selection 2,1 collapses to the
         // start.
         const CallStatus put = c.setText(QStringLiteral("x\ny\rz"));
         return put.ok() ? selection(c) : status(put);
     },
     nullptr, {}, QStringLiteral("0,0"), QStringLiteral("x\r\ny\r\nz")},
    {"sel_text_put_caret_after_it", true, QStringLiteral("Hello world"), 6, 5,
     [](Client &c, const QString &) {
         // "world" at 6,5 is replaced by "x\r\ny", which is 4 characters, leaving the caret at 6 +
         // 4 = 10.
         const CallStatus put = c.setSelText(QStringLiteral("x\ny"));
         return put.ok() ? selection(c) : status(put);
     },
     nullptr, {}, QStringLiteral("10,0"), QStringLiteral("Hello x\r\ny")},
    {"sel_text_reads_the_selection", true, QStringLiteral("zażółć gęślą"), 2, 4,
     [](Client &c, const QString &) { return text(c.selText()); }, nullptr, {},
     QStringLiteral("żółć"), kNoChange},
    {"start_then_length_select", true, QStringLiteral("0123456789"), 0, 0,
     [](Client &c, const QString &) {
         // The length applies from the start just set, selecting "567".
         c.setSelStart(5);
         c.setSelLength(3);
         return selection(c);
     },
     nullptr, {}, QStringLiteral("5,3"), kNoChange},
    // A character beyond U+FFFF is one position, as every other character.
    {"character_beyond_ffff_counts_one", true, QStringLiteral("\U0001F600ab"), 0, 0,
     [](Client &c, const QString &) {
         // The emoji takes position 0, so 1,1 selects "a".
         c.setSelStart(1);
         c.setSelLength(1);
         return text(c.selText());
     },
     nullptr, {}, QStringLiteral("a"), kNoChange},
    {"start_clipped_to_the_end", true, QStringLiteral("abc"), 0, 0,
     [](Client &c, const QString &) {
         // Start 10 in a 3-character text is clipped to 3, the end.
         c.setSelStart(10);
         return selection(c);
     },
     nullptr, {}, QStringLiteral("3,0"), kNoChange},
    {"negative_start_is_zero", true, QStringLiteral("abc"), 2, 0,
     [](Client &c, const QString &) {
         // A negative start becomes 0, and the old caret at 2 is dropped.
         c.setSelStart(-4);
         return selection(c);
     },
     nullptr, {}, QStringLiteral("0,0"), kNoChange},
    {"length_clipped_to_the_end", true, QStringLiteral("abc"), 1, 0,
     [](Client &c, const QString &) {
         // From start 1, at most 2 characters remain, so length 100 becomes 2.
         c.setSelLength(100);
         return selection(c);
     },
     nullptr, {}, QStringLiteral("1,2"), kNoChange},
    {"negative_length_is_zero", true, QStringLiteral("abc"), 1, 1,
     [](Client &c, const QString &) {
         // The start 1 is kept, and only the length becomes 0.
         c.setSelLength(-1);
         return selection(c);
     },
     nullptr, {}, QStringLiteral("1,0"), kNoChange},
    // Regression: a caret between CR and LF let the next put split the break.
    {"caret_inside_a_break_moves_past_it", true, QStringLiteral("ab\r\ncd"), 0, 0,
     [](Client &c, const QString &) {
         // Position 3 lies between the CR and LF of "ab\r\ncd". The caret moves past the break to
         // 4, so X goes in there and the caret ends at 5.
         c.setSelStart(3);
         c.setSelText(QStringLiteral("X"));
         return selection(c);
     },
     nullptr, {}, QStringLiteral("5,0"), QStringLiteral("ab\r\nXcd")},
    {"empty_page", true, QString(), 0, 0,
     [](Client &c, const QString &) { return text(c.text()); }, nullptr, {}, QString(),
     kNoChange},
    {"untitled_page_has_no_file_path", true, QStringLiteral("x"), 0, 0,
     [](Client &c, const QString &) { return text(c.filePath()); }, nullptr, {}, QString(),
     kNoChange},
    {"no_page_get", false, QString(), 0, 0,
     [](Client &c, const QString &) { return text(c.text()); }, "Tagora.Error", kNoPage, {},
     kNoChange},
    {"no_page_put", false, QString(), 0, 0,
     [](Client &c, const QString &) { return status(c.setSelStart(1)); }, "Tagora.Error",
     kNoPage, {}, kNoChange},
    {"no_page_tag", false, QString(), 0, 0,
     [](Client &c, const QString &) {
         // Tag needs a page like every page call and fails with the same text.
         return status(c.tag(QStringLiteral("<B>"), QStringLiteral("</B>")));
     },
     "Tagora.Error", kNoPage, {}, kNoChange},
    {"file_path_is_read_only", true, QStringLiteral("x"), 0, 0,
     [](Client &c, const QString &) {
         // FilePath is read-only, so setting it gets the standard D-Bus error, not Tagora.Error.
         return status(c.setProperty(QStringLiteral("FilePath"), QStringLiteral("/tmp/x")));
     },
     "org.freedesktop.DBus.Error.PropertyReadOnly", {}, {}, kNoChange},
    {"wrong_type_for_a_number", true, QStringLiteral("abc"), 0, 0,
     [](Client &c, const QString &) {
         // SelStart wants a number, and a string argument is refused by D-Bus type checking.
         return status(c.setProperty(QStringLiteral("SelStart"), QStringLiteral("2")));
     },
     "org.freedesktop.DBus.Error.InvalidArgs", {}, {}, kNoChange},
    {"unknown_property", true, QStringLiteral("abc"), 0, 0,
     [](Client &c, const QString &) {
         // No property is named Caret.
         const CallReply<QVariant> reply = c.property(QStringLiteral("Caret"));
         return Outcome{reply, QString()};
     },
     "org.freedesktop.DBus.Error.UnknownProperty", {}, {}, kNoChange},
    // A file's zero byte stays in the page, but a D-Bus string cannot carry it: never cut.
    {"zero_character_is_refused", true, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 0,
     0, [](Client &c, const QString &) { return text(c.text()); }, "Tagora.Error",
     QStringLiteral("Tekst zawiera znak o kodzie 0, którego D-Bus nie przenosi."), {},
     kNoChange},
    {"relative_path_to_open", true, QString(), 0, 0,
     [](Client &c, const QString &) { return status(c.fileOpen(QStringLiteral("a.html"))); },
     "Tagora.Error", QStringLiteral("Podana ścieżka nie jest bezwzględna: a.html"), {},
     kNoChange},
    {"relative_path_to_save", true, QStringLiteral("x"), 0, 0,
     [](Client &c, const QString &) { return status(c.fileSaveAs(QStringLiteral("b/a.html"))); },
     "Tagora.Error", QStringLiteral("Podana ścieżka nie jest bezwzględna: b/a.html"), {},
     kNoChange},
    {"relative_path_to_refer_to", true, QStringLiteral("x"), 0, 0,
     [](Client &c, const QString &) {
         // Relative paths are refused here too, with the same message as for open and save.
         return text(c.fileRelativePath(QStringLiteral("../a.png")));
     },
     "Tagora.Error", QStringLiteral("Podana ścieżka nie jest bezwzględna: ../a.png"), {},
     kNoChange},
    // Regression: a missing file was reported in the editor and answered success.
    {"missing_file_to_open", true, QString(), 0, 0,
     [](Client &c, const QString &folder) {
         // This case expects both an error reply and one box in the editor (boxShown).
         return status(c.fileOpen(folder + QStringLiteral("/none.html")));
     },
     "Tagora.Error",
     QStringLiteral("Otworzenie pliku %1/none.html jest niemożliwe - taki dokument nie istnieje!"),
     {}, kNoChange, true},
    {"unwritable_target", true, QStringLiteral("x"), 0, 0,
     [](Client &c, const QString &folder) {
         // plain.txt is a regular file created by the test, so nothing can be written beneath it.
         // Only the error name is checked.
         return status(c.fileSaveAs(folder + QStringLiteral("/plain.txt/a.html")));
     },
     "Tagora.Error", {}, {}, kNoChange},
    {"version_string", false, QString(), 0, 0,
     [](Client &c, const QString &) { return text(c.versionString()); }, nullptr, {},
     Editor::Shell::versionText(), kNoChange},
    {"tag_wraps_the_selection", true, QStringLiteral("a word b"), 2, 4,
     [](Client &c, const QString &) {
         // RecordingInsertion keeps the wrapped word selected, so the selected text afterwards is
         // "word".
         const CallStatus tagged = c.tag(QStringLiteral("<B>"), QStringLiteral("</B>"));
         return tagged.ok() ? text(c.selText()) : status(tagged);
     },
     nullptr, {}, QStringLiteral("word"), QStringLiteral("a <B>word</B> b")},
    {"tag_makes_breaks_crlf", true, QStringLiteral("w"), 0, 1,
     [](Client &c, const QString &) {
         // The LF breaks in both tag texts become CR LF around the selected "w".
         return status(c.tag(QStringLiteral("<UL>\n"), QStringLiteral("\n</UL>")));
     },
     nullptr, {}, {}, QStringLiteral("<UL>\r\nw\r\n</UL>")},
};

class BusCall : public AutomationWindow, public testing::WithParamInterface<BusCase>
{
};

TEST_P(BusCall, OnTheCurrentPage)
{
    const BusCase &c = GetParam();
    // Swaps in the recording insertion for this test. The composed one is kept and put back at the
    // end.
    RecordingInsertion insertion(shell());
    Editor::Insertion *composed = shell().insertion();
    shell().setInsertion(&insertion);
    // The empty plain.txt that the unwritable_target case writes beneath.
    QFile plain(folder.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    if (c.page) {
        page().loadText(c.pageText);
        page().memoText().setSelection(ColorMemo::MemoPos(c.selStart), c.selLength);
    } else {
        // Closes pages until none is current, for the no_page cases.
        while (Editor::TEditor *open = shell().currentPage())
            ASSERT_TRUE(shell().closePage(open));
    }
    // Drops boxes shown while preparing, so only those caused by the call are counted.
    messages.clear();

    // Copies the call and path so the worker-thread lambda carries values, not references into
    // this frame.
    const Call call = c.call;
    const QString path = folder.path();
    const Outcome outcome
        = withClient<Outcome>([call, path](Client &client) { return call(client, path); });

    if (c.errorName) {
        EXPECT_EQ(outcome.status.errorName, QString::fromLatin1(c.errorName));
        if (!c.errorText.isEmpty()) {
            // The folder path is only known at run time, so "%1" in the expected text is replaced
            // with it.
            const QString expected = QString(c.errorText).replace(QStringLiteral("%1"), path);
            EXPECT_EQ(outcome.status.errorText, expected);
        }
    } else {
        EXPECT_TRUE(outcome.status.ok()) << qPrintable(outcome.status.errorText);
        // A null expected value means the call's text is not compared.
        if (!c.value.isNull()) {
            EXPECT_EQ(outcome.value, c.value);
        }
    }
    if (!c.pageAfter.isNull()) {
        EXPECT_EQ(page().pageText(), c.pageAfter);
    }
    EXPECT_EQ(messages.size(), c.boxShown ? 1 : 0);
    if (c.page) {
        // Puts that go through the bus must leave the undo list as loadText left it, empty.
        EXPECT_FALSE(page().undoAvailable()) << "a put took an undo snapshot";
    }
    shell().setInsertion(composed);
}

INSTANTIATE_TEST_SUITE_P(All, BusCall, testing::ValuesIn(kBusCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Tag is the insertion commands' own Wrap: the texts around the selection, one undo step, and
// with the side bar's ChkAuto down (as at start) the new tag taken up and selected.
TEST_F(AutomationWindow, TagGoesThroughTheInsertionCommands)
{
    // Uses the window's own insertion commands, not a recording one.
    ASSERT_NE(shell().insertion(), nullptr);
    page().loadText(QStringLiteral("a word b"));
    page().memoText().setSelection(ColorMemo::MemoPos(2), 4);
    const CallStatus tagged = withClient<CallStatus>([](Client &client) {
        return client.tag(QStringLiteral("<B>"), QStringLiteral("</B>"));
    });
    EXPECT_TRUE(tagged.ok()) << qPrintable(tagged.errorText);
    // Compared in lower case, so tag case does not matter.
    EXPECT_EQ(page().pageText().toLower(), QStringLiteral("a <b>word</b> b"));
    EXPECT_EQ(page().memoText().selectedText().toLower(), QStringLiteral("<b>"));
    // The wrap is one undo step: a single undo brings back the untagged text.
    ASSERT_TRUE(page().CanUndo());
    page().UndoPage();
    EXPECT_EQ(page().pageText(), QStringLiteral("a word b"));
}

// --- files ---

TEST_F(AutomationWindow, SaveAsRenamesThePageAndRelativePathsFollowItsFolder)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Strony/Obrazki")));
    const QString file = folder.filePath(QStringLiteral("Strony/index.html"));
    page().loadText(QStringLiteral("<P>treść</P>"));
    const QStringList replies = withClient<QStringList>([file](Client &client) {
        QStringList out;
        // A successful save gives an empty error text, and FilePath then reports the new file.
        out << client.fileSaveAs(file).errorText << client.filePath().value;
        const QString folder = QFileInfo(file).absolutePath();
        // The relative path keeps the case of the given name: Obrazki/Kot.PNG.
        out << client.fileRelativePath(folder + QStringLiteral("/Obrazki/Kot.PNG")).value;
        out << client.fileRelativePath(folder + QStringLiteral("/../Kot.png")).value;
        out << client.fileRelativePath(folder + QStringLiteral("/obok.html")).value;
        return out;
    });
    EXPECT_EQ(replies, (QStringList{QString(), file, QStringLiteral("Obrazki/Kot.PNG"),
                                    QStringLiteral("../Kot.png"), QStringLiteral("obok.html")}));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).contains(QStringLiteral("<P>")), true);
    // The save clears the modified flag without any box.
    EXPECT_FALSE(page().isModified());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AutomationWindow, FailedSaveKeepsTheOldFileWholeAndShowsNoBox)
{
    // A folder sits where the file should go, so the save cannot replace it.
    const QString target = folder.filePath(QStringLiteral("busy"));
    // A folder where the file should go: the rename over it fails, the folder stays.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("busy")));
    // A file inside the folder shows afterwards that the folder was left intact.
    ASSERT_TRUE(QFile(target + QStringLiteral("/keep")).open(QIODevice::WriteOnly));
    page().loadText(QStringLiteral("new"));
    const CallStatus saved
        = withClient<CallStatus>([target](Client &client) { return client.fileSaveAs(target); });
    EXPECT_EQ(saved.errorName, kTagoraError);
    EXPECT_TRUE(saved.errorText.startsWith(QStringLiteral("Nie można zapisać pliku ")))
        << qPrintable(saved.errorText);
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/keep")));
    // The page is still untitled: a failed save does not rename it.
    EXPECT_TRUE(page().FileName.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AutomationWindow, OpenedFileBecomesTheCurrentPageAndADeclinedReloadIsNoError)
{
    const QString file = folder.filePath(QStringLiteral("a.html"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<HTML></HTML>");
    out.close();
    // The single box expected is the reload question, answered No.
    answers = {QMessageBox::No};
    const QStringList replies = withClient<QStringList>([file](Client &client) {
        QStringList texts;
        texts << client.fileOpen(file).errorName << client.filePath().value;
        // Open again: the editor asks to reload; the answer No is no failure.
        texts << client.fileOpen(file).errorName;
        return texts;
    });
    // Declining the reload still answers success, with an empty error name.
    EXPECT_EQ(replies, (QStringList{QString(), file, QString()}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
}

// Regression: while the reload question waited for the user, another call could close the
// page, and the answer Yes then loaded the file into a freed page.
TEST_F(AutomationWindow, PageClosedDuringTheReloadQuestionIsNotLoadedInto)
{
    const QString file = folder.filePath(QStringLiteral("a.html"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<HTML></HTML>");
    out.close();
    // The first open gives the page a non-zero document number. The second open below then hits
    // the reload question.
    ASSERT_NE(shell().openDocument(file), 0);
    // The question's event loop serves a call that closes the page; then the user says Yes.
    Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
        messages.append(message);
        if (Editor::TEditor *open = shell().currentPage())
            shell().closePage(open);
        return QMessageBox::Yes;
    });
    QString failure;
    // Zero means nothing was loaded, and an empty failure text means nothing was reported.
    EXPECT_EQ(shell().openDocumentReporting(file, &failure), 0) << "loaded into a closed page";
    EXPECT_TRUE(failure.isEmpty()) << qPrintable(failure);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(shell().pages().isEmpty());
}

// --- dialogs for scripts ---

TEST_F(AutomationWindow, AlertAndConfirmShowTheirBoxesOverTheWindow)
{
    // One answer per box, in order: Ok for the alert, then Yes and No for the two confirms.
    answers = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No};
    // 400 characters, to check the alert shows the text without cutting it.
    const QString longText(400, u'w');
    const QStringList replies = withClient<QStringList>([longText](Client &client) {
        QStringList out;
        out << client.alert(longText).errorName;
        out << (client.confirm(QStringLiteral("Tak?")).value ? "true" : "false");
        out << (client.confirm(QStringLiteral("Nie?")).value ? "true" : "false");
        return out;
    });
    EXPECT_EQ(replies, (QStringList{QString(), "true", "false"}));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Skrypt: informacja"));
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[0].text, longText) << "the whole text";
    EXPECT_EQ(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(messages[1].caption, QStringLiteral("Skrypt: pytanie"));
    EXPECT_EQ(messages[1].icon, QMessageBox::Question);
    EXPECT_EQ(messages[1].buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST_F(AutomationWindow, PromptGivesTheEditedTextOrTheContentAsPassed)
{
    Platform::TInputDialog &dialog = shell().inputDialog();
    QStringList seen;
    bool accept = true;
    // Answers the prompt once it is shown: the first time with an edited text, then cancelled.
    QTimer answerer;
    // Polls every 5 ms and only acts once the dialog is visible. The first time it accepts an
    // edited text, and afterwards it cancels.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (!dialog.isVisible())
            return;
        // Records the title and how many characters the edit field holds. Content of 300
        // characters shows as 255.
        seen << dialog.windowTitle() << QString::number(dialog.edit()->text().size());
        if (accept) {
            dialog.edit()->setText(QStringLiteral("wpisane"));
            dialog.accept();
        } else {
            dialog.reject();
        }
        accept = false;
    });
    answerer.start(5);
    const QString content(300, u'c');
    const QStringList replies = withClient<QStringList>([content](Client &client) {
        QStringList out;
        const auto first = client.prompt(QStringLiteral("Podaj:"), content);
        out << (first.value.accepted ? "true" : "false") << first.value.content;
        const auto second = client.prompt(QStringLiteral("Podaj:"), content);
        out << (second.value.accepted ? "true" : "false") << second.value.content;
        return out;
    });
    // An accepted prompt returns the edited text. A cancelled one returns the content as passed,
    // all 300 characters, not the 255 shown.
    EXPECT_EQ(replies, (QStringList{"true", "wpisane", "false", content}));
    EXPECT_EQ(seen, (QStringList{"Skrypt: wpisz tekst", "255", "Skrypt: wpisz tekst", "255"}));
}

// --- the window's commands ---

// With a plug-in record, so that its button is among the commands.
class CommandsOfTheWindow : public AutomationWindow
{
protected:
    void SetUp() override
    {
        // A 16 × 16 red bitmap serves as the plug-in button's glyph.
        const QString glyph = folder.filePath(QStringLiteral("icon.bmp"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(glyph, "BMP"));
        Platform::SettingsStore records(QStringLiteral("Doklejki"));
        // The record is written before the base SetUp, so the window built there reads it and adds
        // the plug-in's button.
        ASSERT_TRUE(Plugins::RegisterPlugin(records, QStringLiteral("Walidek3000"),
                                            QStringLiteral("/nowhere/walidek"),
                                            QStringLiteral("Walidek3000"),
                                            QStringLiteral("Walidacja|Długi opis"), glyph));
        // The base SetUp runs last, after the record exists.
        AutomationWindow::SetUp();
    }
};

TEST_F(CommandsOfTheWindow, ListNamesEveryCommandOnceSortedWithItsCaption)
{
    const Automation::CommandList list = withClient<Automation::CommandList>(
        [](Client &client) { return client.commands().value; });
    ASSERT_FALSE(list.isEmpty());
    // Gives the caption listed for a name, or nullopt when the name is not listed.
    const auto entry = [&](const QString &name) -> std::optional<QString> {
        for (const Automation::CommandEntry &e : list) {
            if (e.name == name)
                return e.caption;
        }
        return std::nullopt;
    };
    EXPECT_EQ(entry(QStringLiteral("PlikiZapisz1")), QStringLiteral("Zapisz"));
    EXPECT_EQ(entry(QStringLiteral("PlikiZapiszjako1")), QStringLiteral("Zapisz jako..."));
    EXPECT_EQ(entry(QStringLiteral("ChkKolor")), QStringLiteral("Kl"));
    // A numbered button is listed with its number as caption.
    EXPECT_EQ(entry(QStringLiteral("Btn1")), QStringLiteral("1"));
    // A button without text is listed with its short hint.
    EXPECT_EQ(entry(QStringLiteral("Walidek3000")), QStringLiteral("Walidacja"));
    // "&&" is a literal "&": the insertion pages' entity buttons keep theirs.
    EXPECT_TRUE(std::any_of(list.cbegin(), list.cend(), [](const Automation::CommandEntry &e) {
        return e.caption == QStringLiteral("&amp; (&)");
    }));
    // A menu's own item only opens the menu.
    EXPECT_EQ(entry(QStringLiteral("Pliki1")), std::nullopt);
    // Every name is non-empty, appears once and does not come before its predecessor in
    // case-insensitive order.
    QStringList names;
    for (const Automation::CommandEntry &e : list) {
        EXPECT_FALSE(e.name.isEmpty());
        EXPECT_FALSE(names.contains(e.name)) << qPrintable(e.name);
        if (!names.isEmpty()) {
            EXPECT_LE(names.constLast().compare(e.name, Qt::CaseInsensitive), 0)
                << qPrintable(names.constLast() + u' ' + e.name);
        }
        names.append(e.name);
    }
}

TEST_F(CommandsOfTheWindow, TriggerRunsAnEnabledCommandAndRefusesTheRest)
{
    // The window is shown so the status bar's visibility reflects its own state.
    window->show();
    const bool statusShown = window->findChild<QWidget *>(QStringLiteral("StatusBar"))->isVisible();
    const QStringList replies = withClient<QStringList>([](Client &client) {
        // An empty error text means the command ran. Toggling the status bar and pressing Btn1
        // succeed, an unknown name and the disabled Cut are refused.
        return QStringList{client.trigger(QStringLiteral("Pasekstatusu1")).errorText,
                           client.trigger(QStringLiteral("Nieznane")).errorText,
                           client.trigger(QStringLiteral("EdycjaWytnij1")).errorText,
                           client.trigger(QStringLiteral("Btn1")).errorText};
    });
    EXPECT_EQ(replies, (QStringList{QString(), QStringLiteral("Nie ma polecenia Nieznane."),
                                    QStringLiteral("Polecenie EdycjaWytnij1 jest teraz niedostępne."),
                                    QString()}));
    // The status bar command ran, so visibility flipped.
    EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("StatusBar"))->isVisible(), statusShown);
    // The user button without a source answered with its box before the reply.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Przyciski użytkownika"));
}

TEST_F(CommandsOfTheWindow, NothingRunsWhileAModalDialogIsOpen)
{
    window->show();
    QDialog dialog(window.get());
    dialog.setModal(true);
    // While the modal dialog is open, even a command that ran in the previous test is refused.
    dialog.show();
    const bool statusShown = window->findChild<QWidget *>(QStringLiteral("StatusBar"))->isVisible();
    const CallStatus reply = withClient<CallStatus>(
        [](Client &client) { return client.trigger(QStringLiteral("Pasekstatusu1")); });
    EXPECT_EQ(reply.errorText, QStringLiteral("Polecenie Pasekstatusu1 jest teraz niedostępne."));
    // The refused command changed nothing.
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("StatusBar"))->isVisible(), statusShown);
}

// --- the server on the bus ---

// A second editor on the same bus runs without automation; the first keeps the name.
TEST_F(AutomationWindow, ATakenNameLeavesTheSecondServerOff)
{
    {
        // A second server for the same shell on another connection tries to take the bus name
        // already held.
        Automation::AutomationServer second(
            shell(), QDBusConnection::connectToBus(bus.address(), QStringLiteral("second")));
        const auto failure = second.start();
        // Start reports why it failed, and the text mentions the name being taken.
        ASSERT_NE(failure, std::nullopt);
        EXPECT_TRUE(failure->contains(QStringLiteral("taken"))) << qPrintable(*failure);
    }
    // Drops the second connection by its name once the server is gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
    // The first server still answers, so the failed start left it serving.
    EXPECT_TRUE(withClient<CallStatus>([](Client &client) { return client.versionString(); }).ok());
}

} // namespace
