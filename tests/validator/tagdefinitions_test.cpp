#include "tags/inifile.h"
#include "tests/support/printers.h"
#include "validator/tagdefinitions.h"

#include <gtest/gtest.h>

using namespace Validator;

namespace {

using TestSupport::PrintTo;

const QString kSmall = QStringLiteral(TEST_DATA_DIR "/tags-small.ini");

struct LookupCase
{
    const char *name;
    const char *section;
    bool hasInfo;
    int status;
    int ends;
};

constexpr LookupCase kLookupCases[] = {
    {"known", "b", true, 0, 1},
    {"upper_case_name", "B", true, 0, 1},
    {"section_without_info", "nobr", false, 1, 1},
    {"empty_info", "spacer", false, 4, 0},
    {"status_of_its_own", "wbr", true, 2, 0},
    {"polish_letters", "żółw", true, 0, 1},
    {"polish_letters_upper_case", "ŻÓŁW", true, 0, 1},
    {"trailing_tab_ignored", "td\t", true, 0, 2},
    {"leading_blank_ignored", " td", true, 0, 2},
    {"tab_inside_is_part_of_name", "td\twidth=1", false, 0, 0},
    {"unknown", "foo", false, 0, 0},
    {"empty_name", "", false, 0, 0},
    {"comment", "!", true, 0, 0},
    {"doctype", "!DOCTYPE", true, 0, 0},
    {"attribute_group", "%core", false, 0, 0},
};

class Lookups : public testing::TestWithParam<LookupCase>
{
};

// The snapshot answers as the INI reader itself does, for names found in pages.
TEST_P(Lookups, SnapshotAnswersAsTheIniReader)
{
    const LookupCase &row = GetParam();
    const QString section = QString::fromUtf8(row.section);
    const TagDefinition found = TagDefinitions::load(kSmall).find(section);
    EXPECT_EQ(found.hasInfo, row.hasInfo);
    EXPECT_EQ(found.status, row.status);
    EXPECT_EQ(found.ends, row.ends);

    const Tags::IniFile ini(kSmall);
    EXPECT_EQ(found.hasInfo, !ini.readValue(section, u"Info").value_or(QString()).isEmpty());
    EXPECT_EQ(found.status, ini.readInteger(section, u"status", 0));
    EXPECT_EQ(found.ends, ini.readInteger(section, u"ends", 0));
}

INSTANTIATE_TEST_SUITE_P(All, Lookups, testing::ValuesIn(kLookupCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TagDefinitions, MissingFileGivesDefaults)
{
    const TagDefinitions definitions
        = TagDefinitions::load(QStringLiteral(TEST_DATA_DIR "/no-such-tags.ini"));
    EXPECT_FALSE(definitions.fileExists());
    const TagDefinition found = definitions.find(u"b");
    EXPECT_FALSE(found.hasInfo);
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.ends, 0);
}

} // namespace
