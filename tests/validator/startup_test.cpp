// What the validator's window does at start for each command line.
#include "tests/support/printers.h"
#include "validator/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Validator;

namespace {

using TestSupport::PrintTo;

struct StartCase
{
    const char *name;
    QStringList arguments; // "{file}" and "{folder}" stand for the fixture's paths
    StartAction action;
    const char *source; // expected, with the same placeholders
    const char *folder;
};

const StartCase kStartCases[] = {
    // Started by the editor: the whole command line is the one word.
    {"started_by_the_editor", {QStringLiteral("-tagora")}, StartAction::PluginMode, "[tagora]",
     ""},
    // From a prompt the word is a name like any other, and names nothing.
    {"plugin_word_from_a_prompt", {QStringLiteral("walidek"), QStringLiteral("-tagora")},
     StartAction::NoSuchDocument, "", ""},
    {"nothing", {QStringLiteral("walidek")}, StartAction::Empty, "", ""},
    {"a_file", {QStringLiteral("walidek"), QStringLiteral("{file}")}, StartAction::ValidateFile,
     "{file}", "{folder}/"},
    {"a_folder", {QStringLiteral("walidek"), QStringLiteral("{folder}")},
     StartAction::ValidateFolder, "", "{folder}/"},
    {"a_folder_with_its_separator", {QStringLiteral("walidek"), QStringLiteral("{folder}/")},
     StartAction::ValidateFolder, "", "{folder}/"},
    {"a_missing_name", {QStringLiteral("walidek"), QStringLiteral("{folder}/none.html")},
     StartAction::NoSuchDocument, "", ""},
    // Only the first argument counts.
    {"second_argument_ignored",
     {QStringLiteral("walidek"), QStringLiteral("{file}"), QStringLiteral("{folder}/x")},
     StartAction::ValidateFile, "{file}", "{folder}/"},
};

class StartPlanTable : public testing::TestWithParam<StartCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path();
        m_file = m_folder + QStringLiteral("/page.html");
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<p>x</p>");
    }

    QString fill(QString text) const
    {
        return text.replace(QStringLiteral("{file}"), m_file)
            .replace(QStringLiteral("{folder}"), m_folder);
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_file;
};

TEST_P(StartPlanTable, DecidesTheStart)
{
    const StartCase &row = GetParam();
    QStringList arguments;
    for (const QString &argument : row.arguments)
        arguments.append(fill(argument));
    const StartPlan plan = planStart(arguments);
    EXPECT_EQ(plan.action, row.action);
    EXPECT_EQ(plan.source, fill(QString::fromUtf8(row.source)));
    EXPECT_EQ(plan.folder, fill(QString::fromUtf8(row.folder)));
}

INSTANTIATE_TEST_SUITE_P(All, StartPlanTable, testing::ValuesIn(kStartCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
