#include "platform/processlaunch.h"

#include "tests/support/printers.h"
#include "tests/support/serving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using Platform::launchDetached;

namespace {

using TestSupport::PrintTo;

// What launching a file that cannot run answers; the file is made inside a temporary folder.
struct FailureCase
{
    const char *name;
    const char *program;   // relative to the temporary folder unless absolute; "" stays empty
    int expectedErrno;
};

constexpr FailureCase kFailureCases[] = {
    {"missing_file", "no-such-plugin", ENOENT},
    {"empty_path", "", ENOENT},
    {"folder", "folder", EACCES},
    {"not_executable", "plain.txt", EACCES},
    // No search of PATH: a bare name is a file of the current folder, and there is none.
    {"bare_name_is_not_searched", "sh", ENOENT},
};

class LaunchFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(LaunchFailure, AnswersTheSystemsErrorNumber)
{
    const FailureCase &c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    QFile plain(folder.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\nexit 0\n");
    plain.close();
    const QString name = QString::fromUtf8(c.program);
    QString program = name;
    if (!name.isEmpty() && name != QStringLiteral("sh"))
        program = folder.filePath(name);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const int answer = launchDetached(program, {QStringLiteral("-tagora")});
    QDir::setCurrent(saved);
    EXPECT_EQ(answer, c.expectedErrno);
}

INSTANTIATE_TEST_SUITE_P(All, LaunchFailure, testing::ValuesIn(kFailureCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The started process gets exactly the argument list, runs on its own and, once it has ended,
// leaves no zombie behind: nobody else waits for it.
TEST(LaunchDetached, RunsTheArgumentsGivenAndIsReapedWhenItEnds)
{
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("out"));
    // sh -c SCRIPT NAME ARG: the script sees NAME as $0 and ARG as $1.
    const QString script = QStringLiteral("printf '%s %s %s\\n' \"$0\" \"$1\" $$ > '") + out
                           + QStringLiteral("'.tmp && mv '") + out + QStringLiteral(".tmp' '")
                           + out + QStringLiteral("'");
    ASSERT_EQ(launchDetached(QStringLiteral("/bin/sh"),
                             {QStringLiteral("sh"), QStringLiteral("-c"), script,
                              QStringLiteral("zero"), QStringLiteral("one two")}),
              0);
    ASSERT_TRUE(TestServing::spinUntil([&] { return QFileInfo::exists(out); }));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> words = file.readAll().trimmed().split(' ');
    ASSERT_EQ(words.size(), 4);
    EXPECT_EQ(words[0], "zero");
    EXPECT_EQ(words[1] + ' ' + words[2], "one two");
    const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(words[3]);
    // A zombie keeps its /proc entry until it is waited for.
    EXPECT_TRUE(TestServing::spinUntil([&] { return !QFileInfo::exists(proc); }))
        << "the ended process was not reaped";
}

} // namespace
