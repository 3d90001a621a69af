// The open-document request of plug-ins and of a second start: another process (tagora-msg)
// sends WM_PLUGIN_OPEN_FILE to a main window served through a real socket, and the answer is
// the DocumentId of the page that holds the file.
#include "editor/ui/editorpage.h"
#include "tests/support/frame.h"
#include "editor/ui/notebook.h"
#include "plugins/ui/pagerequests.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "plugins/commwin.h"
#include "tests/support/printers.h"
#include "tests/support/serving.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <gtest/gtest.h>
#include <memory>

using Editor::TEditor;

namespace {

using TestSupport::PrintTo;

// Starts a real main window with the page requests installed on a listening TCommWin. Every
// message box is captured instead of shown.
class OpenFileRequest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Removes the settings file, so the window starts from default settings.
        QFile::remove(Platform::SettingsStore(QStringLiteral("Tagora")).filePath());
        // Records each box and answers with the next queued button, or Ok once the queue is empty.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            if (m_answers.empty())
                return QMessageBox::Ok;
            const auto answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")},
                                                     m_options, nullptr);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_requests = std::make_unique<Plugins::PageRequests>(m_window->shell());
        // The handlers are installed before start(), so the first request that arrives finds them.
        m_requests->install(m_commWin);
        ASSERT_TRUE(m_commWin.start());
    }
    // Clears the interceptor, because its lambda captures this fixture.
    void TearDown() override { Platform::setMessageInterceptor({}); }

    // Sends the request from another process while this one serves it; the answer.
    qint32 open(const QString &path)
    {
        const TestServing::ToolRun run
            = TestServing::runTagoraMsg({QStringLiteral("WM_PLUGIN_OPEN_FILE"), QStringLiteral("0"),
                                         QStringLiteral("0"), QStringLiteral("--text"), path});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // If there is no output, value(0) gives an empty line and toInt gives 0.
        return run.out.split('\n').value(0).toInt();
    }
    // Writes the bytes into the temporary folder and answers the file's full path.
    QString put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    TEditor *page(int index) const
    {
        // qobject_cast gives nullptr when the page at `index` is not a TEditor.
        return qobject_cast<TEditor *>(TestFrame::pages(*m_window).notebook()->page(index));
    }

    QTemporaryDir m_dir;
    Platform::SetupOptions m_options;
    std::unique_ptr<App::TOknoGl> m_window;
    Plugins::TCommWin m_commWin;
    std::unique_ptr<Plugins::PageRequests> m_requests;
    QList<Platform::ShownMessage> m_messages;
    // Buttons the interceptor answers, in the order the boxes appear.
    std::deque<QMessageBox::StandardButton> m_answers;
};

TEST_F(OpenFileRequest, AnswersTheDocumentIdOfThePageThatHoldsTheFile)
{
    const qint32 untitled = page(0)->DocumentId();
    // The empty untitled page takes the first file and keeps its number.
    EXPECT_EQ(open(put(QStringLiteral("a.html"), "<P>a</P>\r\n")), untitled);
    EXPECT_EQ(page(0)->pageText(), QStringLiteral("<P>a</P>\r\n"));
    // The next file opens a new page whose number is one above the untitled page's.
    const qint32 second = open(put(QStringLiteral("b.html"), "b"));
    EXPECT_EQ(second, untitled + 1);
    ASSERT_EQ(TestFrame::pages(*m_window).notebook()->count(), 2);
    EXPECT_EQ(page(1)->DocumentId(), second);
    // A closed page's number is not given again.
    TestFrame::files(*m_window).CloseDocument(page(1), nullptr);
    // After page 1 closes, the new page gets untitled + 2, not the freed number.
    EXPECT_EQ(open(put(QStringLiteral("c.html"), "c")), untitled + 2);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OpenFileRequest, MissingFileAnswersZeroAfterTheEditorsMessage)
{
    const QString missing = m_dir.filePath(QStringLiteral("brak.html"));
    // The answer is 0 only after the editor's error box, whose caption and text the following
    // lines check.
    EXPECT_EQ(open(missing), 0);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Otwieranie: błąd"));
    EXPECT_TRUE(m_messages[0].text.contains(missing));
}

TEST_F(OpenFileRequest, DeclinedReloadAnswersZero)
{
    const QString file = put(QStringLiteral("a.html"), "a");
    const qint32 id = open(file);
    // Reopening an open file asks first: No answers 0, then Yes answers the same page's id. That
    // makes two boxes.
    m_answers = {QMessageBox::No, QMessageBox::Yes};
    EXPECT_EQ(open(file), 0);
    EXPECT_EQ(open(file), id);
    EXPECT_EQ(m_messages.size(), 2);
}

TEST_F(OpenFileRequest, OnlyTheFirst255CharactersOfThePathCount)
{
    // A file whose full path is exactly 255 characters; the request adds more after it.
    const qsizetype folder = m_dir.path().size() + 1;
    // `folder` counts the separator. Keeping it below 200 leaves a positive count of 'n': with a
    // folder of 20, 230 'n' plus ".html" make 255.
    ASSERT_LT(folder, 200);
    const QString name = QString(255 - folder - 5, u'n') + QStringLiteral(".html");
    const QString file = put(name, "dlugi");
    ASSERT_EQ(file.size(), 255);
    // The path goes out with a suffix, yet page 0 holds the 255-character file.
    EXPECT_EQ(open(file + QStringLiteral("-dalszy-ciag")), page(0)->DocumentId());
    EXPECT_EQ(page(0)->FileName, file);
}

} // namespace
