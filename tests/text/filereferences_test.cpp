/*
 * Tests of Text::FileReferences. RelativePath builds the "../" steps and folder names leading from
 * a base folder to a target folder. RelativeFileReference links a file from the current page's
 * folder, or from the tree selection when the page has no file. DocumentFolder picks the folder a
 * document belongs to. The path cases are table-driven rows named by their first field.
 */
#include "text/filereferences.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Text::FileReferences;

namespace {

using TestSupport::PrintTo;

struct PathCase
{
    const char *name;
    const char *base;
    const char *target;
    const char *expected;
};

class RelativePathCases : public testing::TestWithParam<PathCase>
{};

TEST_P(RelativePathCases, LeadsFromBaseToTarget)
{
    const PathCase &c = GetParam();
    // With base "/www/a/b/" and target "/www/", two folders must be climbed, giving "../../". An
    // empty or relative base has no starting point, so the target comes back unchanged.
    EXPECT_EQ(RelativePath(QString::fromUtf8(c.base), QString::fromUtf8(c.target)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    All, RelativePathCases,
    testing::Values(PathCase{"same_folder", "/www/", "/www/", ""},
                    PathCase{"two_up", "/www/a/b/", "/www/", "../../"},
                    PathCase{"sideways", "/www/a/", "/www/b/img/", "../b/img/"},
                    PathCase{"down", "/www/", "/www/img/male/", "img/male/"},
                    // Folder names compare with their letter case.
                    PathCase{"case_differs", "/WWW/", "/www/img/", "../www/img/"},
                    PathCase{"base_without_final_slash", "/www", "/www/img/", "img/"},
                    PathCase{"polish_names", "/strony/źródła/", "/strony/zdjęcia/", "../zdjęcia/"},
                    // Nothing to start from: the target as it is.
                    PathCase{"empty_base", "", "/img/", "/img/"},
                    PathCase{"relative_base", "www/", "/img/", "/img/"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ReferenceCase
{
    const char *name;
    const char *path;
    const char *pageFile;
    const char *treeSelection;
    const char *expected;
};

class FileReferenceCases : public testing::TestWithParam<ReferenceCase>
{};

TEST_P(FileReferenceCases, FromTheCurrentPage)
{
    const ReferenceCase &c = GetParam();
    // The page file's folder is used before the tree selection. With neither, the full path is
    // returned.
    EXPECT_EQ(RelativeFileReference(QString::fromUtf8(c.path), QString::fromUtf8(c.pageFile),
                                    QString::fromUtf8(c.treeSelection)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    All, FileReferenceCases,
    testing::Values(
        // The folder keeps its case: "obrazki/Kot.JPG" would not resolve on this file system.
        ReferenceCase{"picture_below_page", "/Strony/Obrazki/Kot.JPG", "/Strony/index.html", "",
                      "Obrazki/Kot.JPG"},
        ReferenceCase{"same_folder_bare_name", "/Strony/Kot.JPG", "/Strony/index.html", "",
                      "Kot.JPG"},
        ReferenceCase{"page_file_wins_over_tree", "/Strony/Kot.JPG", "/Strony/a/index.html",
                      "/Strony/", "../Kot.JPG"},
        ReferenceCase{"untitled_page_uses_tree", "/Strony/Obrazki/Kot.JPG", "", "/Strony",
                      "Obrazki/Kot.JPG"},
        ReferenceCase{"untitled_without_tree_gives_full_path", "/Strony/Kot.JPG", "", "",
                      "/Strony/Kot.JPG"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileReference, PathIsCutTo255CharactersFirst)
{
    const QString folder = QStringLiteral("/s/");
    const QString longName = QString(300, u'a') + QStringLiteral(".gif");
    // The 304-character name in "/s/" is cut to 255 characters before the reference is made. This
    // drops ".gif", leaving 255 - 3 = 252 letters after the folder.
    const QString reference = RelativeFileReference(folder + longName, QStringLiteral("/s/x.html"),
                                                    QString());
    EXPECT_EQ(reference, QString(255 - folder.size(), u'a'));
}

TEST(DocumentFolderOf, PageFileThenTreeThenTemporaryFolder)
{
    // A page file gives its folder, otherwise the tree path, otherwise the temporary folder. Each
    // result gets a final "/".
    EXPECT_EQ(DocumentFolder(QStringLiteral("/www/a/index.html"), QStringLiteral("/tmp/x"),
                             QStringLiteral("/run/t")),
              QStringLiteral("/www/a/"));
    EXPECT_EQ(DocumentFolder(QString(), QStringLiteral("/www/b"), QStringLiteral("/run/t")),
              QStringLiteral("/www/b/"));
    EXPECT_EQ(DocumentFolder(QString(), QString(), QStringLiteral("/run/t")),
              QStringLiteral("/run/t/"));
}

} // namespace
