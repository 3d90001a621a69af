// tagora-colorize as a program: the runs of a small page against a golden file, and its errors.
// TAGORA_UPDATE_GOLDEN=1 rewrites the golden file from the program's output (on purpose only).
#include "tests/support/printers.h"
#include "tests/support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;

const QString kColorize = QStringLiteral(TAGORA_BIN_DIR "/tagora-colorize");
const QString kPage = QStringLiteral(TEST_DATA_DIR "/colorize-page.html");
const QString kTags = QStringLiteral(TEST_DATA_DIR "/colorize-tags.ini");
const QString kExpected = QStringLiteral(TEST_DATA_DIR "/colorize-page.expected");

struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Result runColorize(const QStringList &arguments)
{
    QProcess process;
    process.start(kColorize, arguments);
    Result result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        result.err = "did not finish: " + process.errorString().toUtf8();
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Equal texts, or a failure that names the first differing line and shows both texts.
testing::AssertionResult sameText(const QByteArray &expected, const QByteArray &actual)
{
    if (expected == actual)
        return testing::AssertionSuccess();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want.at(line) == got.at(line))
        ++line;
    return testing::AssertionFailure() << "first difference in line " << line + 1 << ": expected \""
                                       << want.value(line).toStdString() << "\", got \""
                                       << got.value(line).toStdString() << "\"\n--- expected\n"
                                       << expected.toStdString() << "--- actual\n"
                                       << actual.toStdString();
}

// The page mixes LF, CR LF and a lone CR, a tab inside a tag, quotes, an entity, script keywords
// (with and without word boundaries), a style block and two tags of the tag file: one in the
// default group, one in a group with its own colour.
TEST(ColorizeTool, PageMatchesGoldenRuns)
{
    const Result result = runColorize({QStringLiteral("--tags"), kTags, kPage});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    if (qEnvironmentVariableIsSet("TAGORA_UPDATE_GOLDEN")) {
        QFile file(kExpected);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(result.out);
        GTEST_SKIP() << "golden file rewritten";
    }
    EXPECT_TRUE(sameText(readFile(kExpected), result.out));
}

// Without --tags the program takes the tag file the editor uses (the user's copy comes first).
TEST(ColorizeTool, DefaultTagFileIsTheEditors)
{
    const QString userFolder
        = TestSupport::privateRoot() + QStringLiteral("/data/tagora/konfiguracja");
    ASSERT_TRUE(QDir().mkpath(userFolder));
    const QString userTags = userFolder + QStringLiteral("/tags.ini");
    QFile::remove(userTags);
    ASSERT_TRUE(QFile::copy(kTags, userTags));

    const Result result = runColorize({kPage});
    QFile::remove(userTags);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(sameText(readFile(kExpected), result.out));
}

struct ErrorCase
{
    const char *name;
    QStringList arguments;
};

class ColorizeToolError : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(ColorizeToolError, ExitsWithTwoAndMessage)
{
    const Result result = runColorize(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_FALSE(result.err.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    All, ColorizeToolError,
    testing::Values(ErrorCase{"missing_page", {QStringLiteral(TEST_DATA_DIR "/no-such-page.html")}},
                    ErrorCase{"page_is_a_folder", {QStringLiteral(TEST_DATA_DIR)}},
                    ErrorCase{
                        "missing_tag_file",
                        {QStringLiteral("--tags"), QStringLiteral(TEST_DATA_DIR "/no.ini"), kPage}},
                    ErrorCase{"no_page_named", {}}, ErrorCase{"two_pages", {kPage, kPage}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
