/*
 * Tests of TemplateFolder, defaultTemplateAfter, ensureTemplateFolder and isValidTemplateName on
 * real temporary folders. In the table-driven suite, each FolderCase writes its files into a fresh
 * QTemporaryDir and may run one operation. It then compares the returned error code and the file
 * names that list() gives afterwards. DefaultCase rows check, without touching the disk, how the
 * default template path reacts to a rename or a removal. The other tests cover new-file contents,
 * special files, first-time seeding and name rules.
 */
#include "templates/templatefolder.h"

#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <vector>

using namespace Templates;

namespace {

using Operation = std::function<std::optional<TemplateFailure>(const TemplateFolder &)>;

// One table row. An empty listed means the folder should list nothing.
struct FolderCase
{
    const char *name;
    std::vector<const char *> files;    // made with their own name as their text
    Operation operation;                // null: only list
    std::optional<TemplateError> error; // what the operation answers
    QStringList listed;                 // file names listed afterwards
};

// Rows print as their names.
void PrintTo(const FolderCase &row, std::ostream *out)
{
    *out << row.name;
}

// The from pointer is a string literal from the table, so the lambda may outlive this call.
Operation renaming(const char *from, const QString &to)
{
    return [from, to](const TemplateFolder &folder) {
        return folder.rename(QString::fromUtf8(from), to);
    };
}

Operation removing(const char *fileName)
{
    return [fileName](const TemplateFolder &folder) {
        return folder.remove(QString::fromUtf8(fileName));
    };
}

// Stops at the first failure and returns it. No value means every call succeeded.
Operation creatingNew(int times)
{
    return [times](const TemplateFolder &folder) {
        std::optional<TemplateFailure> failure;
        for (int i = 0; i < times && !failure; ++i)
            failure = folder.createNew();
        return failure;
    };
}

// Made of ASCII letters, so its byte count equals its length of kMaxNameBytes. This is the longest
// name the tests expect to be accepted.
const QString kLongest = QString(kMaxNameBytes, u'x');
// 126 two-byte letters: 252 bytes in 126 characters.
const QString kTooLong = QString(126, QChar(0x0105));

// The listing row keeps only files ending in ".html" in any case, so ".htm" and ".html.bak" are
// left out. It also drops ".html", which has nothing before the suffix, and sorts the rest
// ignoring case.
const FolderCase kFolderCases[] = {
    {"listing_html_only_sorted_ignoring_case",
     {"b.html", "A.HTML", "c.htm", "Strona.Html", ".html", "d.html.bak"},
     nullptr,
     std::nullopt,
     {"A.HTML", "b.html", "Strona.Html"}},
    {"empty_folder", {}, nullptr, std::nullopt, {}},
    {"new_template", {"a.html"}, creatingNew(1), std::nullopt, {"a.html", "Nowy szablon.html"}},
    {"new_twice_overwrites",
     {"Nowy szablon.html"},
     creatingNew(2),
     std::nullopt,
     {"Nowy szablon.html"}},
    {"rename", {"a.html", "c.html"}, renaming("a.html", "b"), std::nullopt, {"b.html", "c.html"}},
    {"rename_keeps_the_suffix_case",
     {"a.HTML"},
     renaming("a.HTML", "Nowa nazwa"),
     std::nullopt,
     {"Nowa nazwa.HTML"}},
    {"rename_to_itself", {"a.html"}, renaming("a.html", "a"), std::nullopt, {"a.html"}},
    {"rename_to_the_longest_name",
     {"a.html"},
     renaming("a.html", kLongest),
     std::nullopt,
     {kLongest + ".html"}},
    {"rename_onto_a_taken_name",
     {"a.html", "b.html"},
     renaming("a.html", "b"),
     TemplateError::Taken,
     {"a.html", "b.html"}},
    {"rename_to_empty", {"a.html"}, renaming("a.html", ""), TemplateError::BadName, {"a.html"}},
    {"rename_to_blank", {"a.html"}, renaming("a.html", "  "), TemplateError::BadName, {"a.html"}},
    {"rename_to_dot", {"a.html"}, renaming("a.html", "."), TemplateError::BadName, {"a.html"}},
    {"rename_to_dot_dot", {"a.html"}, renaming("a.html", ".."), TemplateError::BadName, {"a.html"}},
    {"rename_with_slash",
     {"a.html"},
     renaming("a.html", "../a"),
     TemplateError::BadName,
     {"a.html"}},
    {"rename_with_backslash",
     {"a.html"},
     renaming("a.html", "a\\b"),
     TemplateError::BadName,
     {"a.html"}},
    {"rename_with_control_character",
     {"a.html"},
     renaming("a.html", "a\tb"),
     TemplateError::BadName,
     {"a.html"}},
    {"rename_over_250_bytes",
     {"a.html"},
     renaming("a.html", kTooLong),
     TemplateError::BadName,
     {"a.html"}},
    {"rename_a_missing_template",
     {"a.html"},
     renaming("z.html", "y"),
     TemplateError::CannotRename,
     {"a.html"}},
    {"remove", {"a.html", "b.html"}, removing("a.html"), std::nullopt, {"b.html"}},
    {"remove_a_missing_template",
     {"b.html"},
     removing("a.html"),
     TemplateError::CannotRemove,
     {"b.html"}},
};

class TemplateFolderOperations : public testing::TestWithParam<FolderCase>
{
protected:
    // Each row gets its own empty temporary folder, which is deleted with the fixture.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QTemporaryDir m_dir;
};

TEST_P(TemplateFolderOperations, ListsWhatTheFolderHoldsAfterwards)
{
    const FolderCase &c = GetParam();
    // Each file's text is its own name.
    for (const char *name : c.files) {
        QFile file(m_dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    const TemplateFolder folder(m_dir.path());
    if (c.operation) {
        const std::optional<TemplateFailure> failure = c.operation(folder);
        // The error codes are compared only when both sides hold a value, and this assert
        // guarantees that before *c.error is read.
        ASSERT_EQ(failure.has_value(), c.error.has_value());
        if (failure) {
            EXPECT_EQ(failure->code, *c.error);
        }
    }
    QStringList listed;
    for (const TemplateEntry &entry : folder.list()) {
        // The shown name plus the last five characters of the file name must give back the whole
        // file name. So the name is the file name without its ".html" suffix, whatever the
        // suffix's case.
        EXPECT_EQ(entry.name + entry.fileName.right(5), entry.fileName);
        listed.append(entry.fileName);
    }
    EXPECT_EQ(listed, c.listed);
}

// Rows are named by their name field, so a failing row shows up under that name.
INSTANTIATE_TEST_SUITE_P(All, TemplateFolderOperations, testing::ValuesIn(kFolderCases),
                         [](const auto &info) { return std::string(info.param.name); });

class TemplateFolderFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        // A sentinel that no expected contents match, so a missing file fails the comparison
        // visibly.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    QTemporaryDir m_dir;
};

TEST_F(TemplateFolderFixture, NewTemplateHoldsItsOneLineAndReplacesAnEarlierOne)
{
    {
        QFile old(path(QStringLiteral("Nowy szablon.html")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("my own text");
    }
    // createNew replaces a file of the same name rather than failing.
    EXPECT_EQ(TemplateFolder(m_dir.path()).createNew(), std::nullopt);
    EXPECT_EQ(contents(QStringLiteral("Nowy szablon.html")), kNewTemplateText);
}

// Only regular files are templates: a folder, a FIFO (never opened) or a dangling link is not.
TEST_F(TemplateFolderFixture, ListsRegularFilesOnly)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.html")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.html"))).constData(), 0600), 0);
    // The link points at "missing", which is never created, so it dangles.
    ASSERT_TRUE(
        QFile::link(path(QStringLiteral("missing")), path(QStringLiteral("dangling.html"))));
    // An empty regular file still counts as a template.
    QFile(path(QStringLiteral("real.html"))).open(QIODevice::WriteOnly);
    const QList<TemplateEntry> entries = TemplateFolder(m_dir.path()).list();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().name, QStringLiteral("real"));
    // A folder that does not exist lists as empty rather than failing.
    EXPECT_TRUE(TemplateFolder(path(QStringLiteral("no-such-folder"))).list().isEmpty());
}

// An empty newPath means the template at oldPath was removed.
struct DefaultCase
{
    const char *name;
    const char *defaultTemplate;
    const char *oldPath;
    const char *newPath;
    const char *expected;
};

// Rows print as their names.
void PrintTo(const DefaultCase &row, std::ostream *out)
{
    *out << row.name;
}

constexpr DefaultCase kDefaultCases[] = {
    {"follows_a_rename", "/t/a.html", "/t/a.html", "/t/b.html", "/t/b.html"},
    {"cleared_by_a_removal", "/t/a.html", "/t/a.html", "", ""},
    {"other_template_renamed", "/t/a.html", "/t/c.html", "/t/d.html", "/t/a.html"},
    {"other_template_removed", "/t/a.html", "/t/c.html", "", "/t/a.html"},
    // The default is found by its file name, as the listing marks it.
    {"same_name_in_the_shipped_folder", "/usr/share/tagora/szablony/a.html", "/t/a.html",
     "/t/b.html", "/t/b.html"},
    {"no_default", "", "/t/a.html", "/t/b.html", ""},
};

class DefaultTemplate : public testing::TestWithParam<DefaultCase>
{
};

TEST_P(DefaultTemplate, FollowsItsTemplate)
{
    const DefaultCase &c = GetParam();
    // A pure function on paths: the /t paths never need to exist.
    EXPECT_EQ(defaultTemplateAfter(QString::fromUtf8(c.defaultTemplate),
                                   QString::fromUtf8(c.oldPath), QString::fromUtf8(c.newPath)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(All, DefaultTemplate, testing::ValuesIn(kDefaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A folder made for the first time gets copies of the shipped templates (the first folder's
// wins for a name); an existing folder is never filled again, so deleted templates stay gone.
TEST_F(TemplateFolderFixture, SeededOnceFromTheShippedFolders)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("first")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("second")));
    const auto write = [this](const QString &name, const QByteArray &text) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("first/Strona HTML.html"), "first");
    write(QStringLiteral("second/Strona HTML.html"), "second");
    write(QStringLiteral("second/Inny.HTML"), "other");
    write(QStringLiteral("second/notatki.txt"), "not a template");
    const QString user = path(QStringLiteral("user/szablony"));
    // The nonexistent middle folder is skipped. For a name found in more than one shipped folder,
    // the earlier folder's copy is used.
    const QStringList shipped{path(QStringLiteral("first")), path(QStringLiteral("missing")),
                              path(QStringLiteral("second"))};

    // Only files with the ".html" suffix in any case are copied, so notatki.txt stays behind.
    ASSERT_TRUE(ensureTemplateFolder(user, shipped));
    EXPECT_EQ(QDir(user).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Inny.HTML"), QStringLiteral("Strona HTML.html")}));
    EXPECT_EQ(contents(QStringLiteral("user/szablony/Strona HTML.html")), "first");

    ASSERT_EQ(TemplateFolder(user).remove(QStringLiteral("Inny.HTML")), std::nullopt);
    // The folder already exists, so nothing is copied back and the removed Inny.HTML stays gone.
    ASSERT_TRUE(ensureTemplateFolder(user, shipped));
    EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList{QStringLiteral("Strona HTML.html")});

    // A file in the folder's place is no folder.
    write(QStringLiteral("plik"), "x");
    // A regular file standing where the folder should be, or an empty path, gives false.
    EXPECT_FALSE(ensureTemplateFolder(path(QStringLiteral("plik")), shipped));
    EXPECT_FALSE(ensureTemplateFolder(QString(), shipped));
}

TEST(TemplateNames, ValidNames)
{
    for (const QString &name :
         {QStringLiteral("a"), QStringLiteral("Strona HTML"), QStringLiteral(".ukryty"),
          QStringLiteral("..."), QStringLiteral("zażółć"), kLongest})
        EXPECT_TRUE(isValidTemplateName(name)) << name.toStdString();
    // Besides ASCII controls, C1 controls are refused, as is any name one character past kLongest.
    EXPECT_FALSE(isValidTemplateName(QStringLiteral("a\u0085b"))); // a C1 control
    EXPECT_FALSE(isValidTemplateName(QString(kLongest + u'x')));
}

} // namespace
