#include "filepanel/linkreferences.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using FilePanel::LinkInsertion;
using TestSupport::PrintTo;

struct LinkCase
{
    const char *name;
    QStringList files;
    const char *base;
    bool lowerCase;
    QList<LinkInsertion> expected;
};

const LinkCase kLinkCases[] = {
    {"one_page_wraps_the_selection", {"/www/b/Strona.html"}, "/www/a", false,
     {{"<A HREF=\"../b/Strona.html\">", "</A>", true, false}}},
    {"same_folder_is_the_bare_name", {"/www/index.html"}, "/www/", false,
     {{"<A HREF=\"index.html\">", "</A>", true, false}}},
    // A single style sheet is linked in place of the selection, never wrapped around it.
    {"one_stylesheet_is_not_wrapped", {"/www/css/Styl.CSS"}, "/www/", false,
     {{"<LINK REL=\"Stylesheet\" HREF=\"css/Styl.CSS\" TYPE=\"text/css\">", "", false, false}}},
    {"several_files_in_list_order",
     {"/www/a.html", "/www/s.css", "/www/img/k.gif"}, "/www/", false,
     {{"<A HREF=\"a.html\"></A>", "", false, false},
      {"<LINK REL=\"Stylesheet\" HREF=\"s.css\" TYPE=\"text/css\">", "", false, false},
      {"<A HREF=\"img/k.gif\"></A>", "", false, false}}},
    {"lower_case_option", {"/www/Obrazki/Kot.html"}, "/www/", true,
     {{"<A HREF=\"obrazki/kot.html\">", "</A>", true, false}}},
    // No base folder to start from: the full path, which the command warns about.
    {"no_base_is_another_drive", {"/dom/a.html"}, "", false,
     {{"<A HREF=\"/dom/a.html\">", "</A>", true, true}}},
    {"folder_case_matters", {"/www/img/a.gif"}, "/WWW/", false,
     {{"<A HREF=\"../www/img/a.gif\">", "</A>", true, false}}},
};

class LinkPlan : public testing::TestWithParam<LinkCase>
{};

TEST_P(LinkPlan, Insertions)
{
    const LinkCase &row = GetParam();
    const QList<LinkInsertion> plan =
        FilePanel::planLinks(row.files, QString::fromUtf8(row.base), row.lowerCase);
    ASSERT_EQ(plan.size(), row.expected.size());
    for (qsizetype i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].before, row.expected[i].before);
        EXPECT_EQ(plan[i].after, row.expected[i].after);
        EXPECT_EQ(plan[i].wrapsSelection, row.expected[i].wrapsSelection) << i;
        EXPECT_EQ(plan[i].otherDrive, row.expected[i].otherDrive) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(All, LinkPlan, testing::ValuesIn(kLinkCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
