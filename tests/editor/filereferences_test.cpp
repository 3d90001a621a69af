/*
 * Tests how the text of a link from a page to a file is worked out. The link is relative to the
 * saved page's folder, or to the tree's selected folder for an untitled page, and is otherwise a
 * full path. It is lower-cased only when the lowered path still names the file, special characters
 * are percent-encoded, and long paths are never cut. The fixture builds real folders and files,
 * plus a link "obrazki" to "Obrazki", because the case rows depend on what exists on disk. Each
 * kCases row runs through one parameterised test with "{root}" expanded.
 */
#include "editor/filereferences.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;

// "{root}" in a row stands for the fixture's folder.
struct ReferenceCase
{
    // Used as the test's name, so a failure reports the row.
    const char *name;
    const char *file;
    // The page holding the link; empty for an untitled page.
    const char *pageFile;
    // The folder selected in the tree; empty when nothing is selected.
    const char *treeSelection;
    // Whether lower-cased references were asked for.
    bool lowerCase;
    const char *expected;
    // Expected flags of the result: a full path was given, or the tree's folder was used.
    bool fullPath;
    bool fromTreeSelection;
};

// A saved page's folder is used even when the tree has a selection; the tree matters only for an
// untitled page.
constexpr ReferenceCase kCases[] = {
    {"same_folder", "{root}/www/menu.html", "{root}/www/index.html", "", false, "menu.html", false,
     false},
    {"one_folder_up", "{root}/www/menu.html", "{root}/www/a/index.html", "", false,
     "../menu.html", false, false},
    {"saved_page_wins_over_tree", "{root}/www/menu.html", "{root}/www/a/index.html",
     "{root}/www/Ramki", false, "../menu.html", false, false},
    {"untitled_from_tree_selection", "{root}/www/Ramki/Menu.HTML", "", "{root}/www", false,
     "Ramki/Menu.HTML", false, true},
    // Relative to our private temporary folder it would name nothing once that is gone.
    {"untitled_without_tree_full_path", "{root}/www/Ramki/Menu.HTML", "", "", false,
     "{root}/www/Ramki/Menu.HTML", true, false},
    // On this file system "ramki/menu.html" names nothing.
    {"capitalised_file_kept_under_lower_case", "{root}/www/Ramki/Menu.HTML",
     "{root}/www/index.html", "", true, "Ramki/Menu.HTML", false, false},
    {"capitalised_full_path_kept_under_lower_case", "{root}/www/Ramki/Menu.HTML", "", "", true,
     "{root}/www/Ramki/Menu.HTML", true, false},
    // "obrazki" is a link to "Obrazki": the lower-cased reference names the same file.
    {"lowered_when_it_names_the_same_file", "{root}/www/Obrazki/kot.jpg",
     "{root}/www/index.html", "", true, "obrazki/kot.jpg", false, false},
    {"missing_file_keeps_its_case", "{root}/www/Nowy.html", "{root}/www/index.html", "", true,
     "Nowy.html", false, false},
    {"characters_of_file_names_encoded", "{root}/www/R&D/a#b?c%d\"e<f>.html",
     "{root}/www/index.html", "", false, "R%26D/a%23b%3Fc%25d%22e%3Cf%3E.html", false, false},
    {"full_path_encoded", "{root}/www/a#b.html", "", "", false, "{root}/www/a%23b.html", true,
     false},
};

class FileReferences : public testing::TestWithParam<ReferenceCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("www/a")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("www/Ramki")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("www/Obrazki")));
        // The files are left empty: only their existence matters to the case rows.
        for (const char *file : {"www/index.html", "www/menu.html", "www/Ramki/Menu.HTML",
                                 "www/Obrazki/kot.jpg"}) {
            QFile f(root.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The link target is relative, so "www/obrazki" points at its sibling "www/Obrazki"; if no
        // link can be made, setup stops.
        ASSERT_TRUE(
            QFile::link(QStringLiteral("Obrazki"), root.filePath(QStringLiteral("www/obrazki"))));
    }

    QString expand(const char *text) const
    {
        // Empty fields contain no "{root}" and stay empty, which is how "no page" and "no
        // selection" reach fileReference.
        return QString::fromUtf8(text).replace(QStringLiteral("{root}"), m_dir.path());
    }

    QTemporaryDir m_dir;
};

TEST_P(FileReferences, FromThePageToTheFile)
{
    const ReferenceCase &c = GetParam();
    const Editor::FileReference reference = Editor::fileReference(
        expand(c.file), expand(c.pageFile), expand(c.treeSelection), c.lowerCase);
    EXPECT_EQ(reference.text, expand(c.expected));
    EXPECT_EQ(reference.fullPath, c.fullPath);
    EXPECT_EQ(reference.fromTreeSelection, c.fromTreeSelection);
}

// Each row is named after its name field.
INSTANTIATE_TEST_SUITE_P(All, FileReferences, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A path cut to 255 characters would name another file.
TEST(FileReferenceLength, LongPathIsNeverCut)
{
    // The full path is over 400 characters, and even the relative form, about 406, is over 255.
    const QString name = QString(300, u'n') + QStringLiteral(".html");
    const QString folder = QStringLiteral("/strony/") + QString(100, u'f') + u'/';
    EXPECT_EQ(Editor::fileReference(folder + name, QStringLiteral("/strony/index.html"), QString(),
                                    false)
                  .text,
              QString(100, u'f') + u'/' + name);
    // With no page and no tree selection, the full path comes back whole.
    EXPECT_EQ(Editor::fileReference(folder + name, QString(), QString(), false).text,
              folder + name);
}

} // namespace
