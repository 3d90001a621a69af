/*
 * Checks how a preview browser is started. viewerCommand turns a browser entry into a program and
 * its arguments, or nullopt. startViewer runs it detached on the preview path and returns a
 * ViewerStartResult. viewerStartResult and viewerStartMessage map an errno value to a result and
 * then to its message. The RecordingViewer fixture builds a shell script that writes its arguments
 * to a file, and recorded() polls for that file because the browser is not waited on.
 */
#include "preview/viewerstart.h"

#include "tests/support/printers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <gtest/gtest.h>
#include <ostream>

using namespace Preview;

namespace {

// A browser that records its arguments, NUL-separated, into "record" beside itself. The folder
// has spaces and a double quote in its name, as a user's folders may.
class RecordingViewer : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Spaces and a double quote in the folder name make any splitting or requoting of the path
        // show in the recorded arguments.
        m_folder = m_dir.path() + QStringLiteral("/Moje \"strony\" i programy");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_program = m_folder + QStringLiteral("/przegl\u0105darka");
        QFile script(m_program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes record.tmp and then renames it, so record appears only when complete;
        // recorded() waits only for it to exist and could otherwise read a partial file.
        script.write("#!/bin/sh\n"
                     "dir=$(dirname \"$0\")\n"
                     "printf '%s\\0' \"$@\" > \"$dir/record.tmp\" && mv \"$dir/record.tmp\" "
                     "\"$dir/record\"\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_preview = m_folder + QStringLiteral("/~KAVO$HTML.HTML");
    }

    // The recorded arguments once the browser wrote them (it runs detached).
    QStringList recorded() const
    {
        QFile record(m_folder + QStringLiteral("/record"));
        // Waits up to ten seconds, checking every 10 ms.
        QDeadlineTimer deadline(10000);
        while (!record.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        // A missing record becomes a one-item marker list, so the comparison fails with a readable
        // value.
        if (!record.open(QIODevice::ReadOnly))
            return {QStringLiteral("<nothing recorded>")};
        QStringList arguments;
        for (const QByteArray &argument : record.readAll().split('\0'))
            arguments.append(QString::fromUtf8(argument));
        // For example, printf writes "a\0b\0" for two arguments, which splits into a, b and an
        // empty item.
        arguments.removeLast(); // after the last NUL
        return arguments;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_program;
    QString m_preview;
};

TEST_F(RecordingViewer, GetsExactlyThePreviewPath)
{
    EXPECT_EQ(startViewer(m_program, m_preview), ViewerStartResult::Started);
    EXPECT_EQ(recorded(), QStringList{m_preview});
}

// A path that names no file is a command line: its words come before the preview path.
TEST_F(RecordingViewer, CommandLineWordsComeFirst)
{
    // Within quotes a literal quote is written three times.
    const QString quoted = QString(m_program).replace(u'"', QStringLiteral("\"\"\""));
    // The quoted path stays one word despite its spaces and quotes, and sh runs the script with
    // the rest, so the script records only --nowe-okno and the preview path.
    const QString command = QStringLiteral("sh \"") + quoted + QStringLiteral("\" --nowe-okno");
    EXPECT_EQ(startViewer(command, m_preview), ViewerStartResult::Started);
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--nowe-okno"), m_preview}));
}

TEST(ViewerCommand, ProgramsAndTheirArguments)
{
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());
    const QString preview = QStringLiteral("/tmp/a b/\"x\"/~KAVO$HTML.HTML");

    // sh is looked up through PATH and yields the same program that findExecutable found; -x comes
    // before the preview path.
    const auto byName = viewerCommand(QStringLiteral("sh -x"), preview);
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(byName->program, sh);
    EXPECT_EQ(byName->arguments, (QStringList{QStringLiteral("-x"), preview}));

    // A whole path is never split, whatever it holds.
    const auto whole = viewerCommand(sh, preview);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->arguments, QStringList{preview});

    // An unknown name, a missing path and an empty entry all give nullopt.
    EXPECT_EQ(viewerCommand(QStringLiteral("no-such-browser-of-ours --x"), preview), std::nullopt);
    EXPECT_EQ(viewerCommand(QStringLiteral("/no/such/browser"), preview), std::nullopt);
    EXPECT_EQ(viewerCommand(QString(), preview), std::nullopt);
    // A folder is no program.
    EXPECT_EQ(viewerCommand(QStringLiteral("/tmp"), preview), std::nullopt);
}

struct StartCase
{
    const char *name;
    int error;
    ViewerStartResult result;
    const char *message;
};

// Rows print as their names.
void PrintTo(const StartCase &row, std::ostream *out)
{
    *out << row.name;
}

// The errno values come in pairs that share one result: ENOMEM and EAGAIN give NoMemory, ENOENT
// and ENOTDIR give NotFound, EACCES and ENOEXEC give Failed. Started has an empty message.
const StartCase kStartCases[] = {
    {"started", 0, ViewerStartResult::Started, ""},
    {"no_memory", ENOMEM, ViewerStartResult::NoMemory,
     "Zbyt mało pamięci aby uruchomić przeglądarkę."},
    {"no_process", EAGAIN, ViewerStartResult::NoMemory,
     "Zbyt mało pamięci aby uruchomić przeglądarkę."},
    {"no_file", ENOENT, ViewerStartResult::NotFound,
     "Błędna nazwa pliku bądź ścieżka do przeglądarki."},
    {"not_a_folder", ENOTDIR, ViewerStartResult::NotFound,
     "Błędna nazwa pliku bądź ścieżka do przeglądarki."},
    {"not_executable", EACCES, ViewerStartResult::Failed,
     "Nie udało się uruchomić żądanej przeglądarki."},
    {"bad_format", ENOEXEC, ViewerStartResult::Failed,
     "Nie udało się uruchomić żądanej przeglądarki."},
};

class ViewerStart : public testing::TestWithParam<StartCase>
{
};

TEST_P(ViewerStart, ErrorsMapToTheirMessages)
{
    const StartCase &c = GetParam();
    EXPECT_EQ(viewerStartResult(c.error), c.result);
    EXPECT_EQ(viewerStartMessage(c.result), QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(All, ViewerStart, testing::ValuesIn(kStartCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ViewerStartFailure, MissingAndUnrunnablePrograms)
{
    EXPECT_EQ(startViewer(QStringLiteral("/no/such/browser"), QStringLiteral("/tmp/p.html")),
              ViewerStartResult::NotFound);
    EXPECT_EQ(viewerStartMessage(startViewer(QStringLiteral("no-such-browser-of-ours"),
                                             QStringLiteral("/tmp/p.html"))),
              QStringLiteral("Błędna nazwa pliku bądź ścieżka do przeglądarki."));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("not-a-program"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file exists but is empty and not executable, so the start is Failed rather than
    // NotFound.
    EXPECT_EQ(startViewer(plain, QStringLiteral("/tmp/p.html")), ViewerStartResult::Failed);
}

} // namespace
