#include "platform/settingsstore.h"
#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace Tags;
using TestSupport::PrintTo;

const QString kDefinitions = QStringLiteral(TEST_DATA_DIR "/definitions.ini");

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList listOf(const char *text)
{
    return text ? fromUtf8(text).split(u'|') : QStringList();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(content) == content.size();
}

// ---- attribute definitions ------------------------------------------------------------------

struct DefinitionCase
{
    const char *name;
    const char *definition;
    ControlType type;
    const char *typeText;
    bool quoted;
    const char *listText;
    const char *list; // entries separated by "|"; nullptr for none
};

constexpr DefinitionCase kDefinitionCases[] = {
    {"text_quoted", "text;\"", ControlType::Text, "text", true, "", nullptr},
    {"text_bare", "text", ControlType::Text, "text", false, "", nullptr},
    {"color", "color;\"", ControlType::Color, "color", true, "", nullptr},
    {"file_masks", "file;\";*.gif,*.jpg", ControlType::File, "file", true, "*.gif,*.jpg",
     "*.gif|*.jpg"},
    {"choice_list", "choice;\";left,center", ControlType::Choice, "choice", true, "left,center",
     "left|center"},
    // Empty fields are skipped, so the list takes the place of the quoting field: no list,
    // written bare.
    {"empty_field_skipped", "choice;;a,b", ControlType::Choice, "choice", false, "", nullptr},
    {"leading_empty_fields_skipped", ";;file;;\";;*.png", ControlType::File, "file", true, "*.png",
     "*.png"},
    {"list_entries_keep_blanks_skip_empty", "choice;\"; a,,b ,", ControlType::Choice, "choice",
     true, " a,,b ,", " a|b "},
    {"fourth_field_ignored", "choice;\";a;b", ControlType::Choice, "choice", true, "a", "a"},
    {"quote_field_must_be_one_quote", "text;\"\"", ControlType::Text, "text", false, "", nullptr},
    {"quote_field_with_blank", "text; \"", ControlType::Text, "text", false, "", nullptr},
    {"bool_never_quoted", "bool;\"", ControlType::Bool, "bool", false, "", nullptr},
    {"type_compared_in_lower_case", "Text;\"", ControlType::Invalid, "Text", true, "", nullptr},
    {"type_with_blank_invalid", "text ;\"", ControlType::Invalid, "text ", true, "", nullptr},
    {"unknown_type_kept_for_report", "combo;\";a", ControlType::Invalid, "combo", true, "a", "a"},
    {"empty_definition", "", ControlType::Invalid, "", false, "", nullptr},
    {"only_separators", ";;;", ControlType::Invalid, "", false, "", nullptr},
};

class DefinitionParse : public testing::TestWithParam<DefinitionCase>
{
};

TEST_P(DefinitionParse, Fields)
{
    const DefinitionCase &row = GetParam();
    const AttributeDefinition parsed = AttributeDefinition::parse(fromUtf8(row.definition));
    EXPECT_EQ(parsed.type, row.type);
    EXPECT_EQ(parsed.isValid(), row.type != ControlType::Invalid);
    EXPECT_EQ(parsed.typeText, fromUtf8(row.typeText));
    EXPECT_EQ(parsed.quoted, row.quoted);
    EXPECT_EQ(parsed.listText, fromUtf8(row.listText));
    EXPECT_EQ(parsed.list, listOf(row.list));
}

INSTANTIATE_TEST_SUITE_P(All, DefinitionParse, testing::ValuesIn(kDefinitionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A definition is handled up to 255 characters: the choice cut there ends early.
TEST(DefinitionParseLong, CutsAt255)
{
    QString definition = QStringLiteral("choice;\";"); // 9 characters
    for (int i = 0; i < 70; ++i)
        definition += QStringLiteral("v%1,").arg(i, 2, 10, QChar(u'0')); // 4 each
    const AttributeDefinition parsed = AttributeDefinition::parse(definition);
    // 246 characters of list: v00 to v60 whole (244), then "v6" of v61.
    ASSERT_EQ(parsed.listText.size(), 255 - 9);
    EXPECT_EQ(parsed.list.size(), 62);
    EXPECT_EQ(parsed.list.at(60), QStringLiteral("v60"));
    EXPECT_EQ(parsed.list.constLast(), QStringLiteral("v6"));
}

// ---- comma lists and colours ----------------------------------------------------------------

struct ListCase
{
    const char *name;
    const char *text;
    const char *entries;
};

constexpr ListCase kListCases[] = {
    {"empty_entries_skipped", "HREF,,TARGET,", "HREF|TARGET"},
    {"blank_belongs_to_name", "HREF, TARGET", "HREF| TARGET"},
    {"leading_comma", ",ID", "ID"},
    {"inner_blank_kept", "Times New Roman,Arial", "Times New Roman|Arial"},
    {"blank_entry_kept", "a, ,b", "a| |b"},
    {"only_commas", ",,,", nullptr},
    {"empty", "", nullptr},
};

class CommaList : public testing::TestWithParam<ListCase>
{
};

TEST_P(CommaList, Split)
{
    EXPECT_EQ(splitCommaList(fromUtf8(GetParam().text)), listOf(GetParam().entries));
}

INSTANTIATE_TEST_SUITE_P(All, CommaList, testing::ValuesIn(kListCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ColorCase
{
    const char *name;
    const char *text;
    Rgb rgb;
};

constexpr ColorCase kColorCases[] = {
    {"navy", "navy", 0x000080},
    {"NAVY", "NAVY", 0x000080},
    {"Black", "Black", 0x000000},
    {"White", "White", 0xFFFFFF},
    {"Maroon", "Maroon", 0x800000},
    {"Yellow", "Yellow", 0xFFFF00},
    {"Teal", "Teal", 0x008080},
    {"Gray", "gray", 0x808080},
    {"Silver", "Silver", 0xC0C0C0},
    {"Aqua", "AQUA", 0x00FFFF},
    {"Blue", "Blue", 0x0000FF},
    {"Fuchsia", "fuchsia", 0xFF00FF},
    {"Green", "Green", 0x008000},
    {"Lime", "Lime", 0x00FF00},
    {"Olive", "Olive", 0x808000},
    {"Purple", "Purple", 0x800080},
    {"Red", "rEd", 0xFF0000},
    {"clNavy_is_black", "clNavy", 0x000000},
    {"clBlack_default", "clBlack", 0},
    {"hex_is_black", "#FF0000", 0x000000},
    {"grey_spelling_is_black", "Grey", 0},
    {"empty_is_black", "", 0x000000},
};

class ClrColor : public testing::TestWithParam<ColorCase>
{
};

TEST_P(ClrColor, ByName)
{
    EXPECT_EQ(htmlColorByName(fromUtf8(GetParam().text)), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(All, ClrColor, testing::ValuesIn(kColorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- attribute expansion --------------------------------------------------------------------

struct ExpansionCase
{
    const char *name;
    const char *section;
    const char *attributes; // "name@section" in order, separated by "|"
    const char *looped = nullptr;
    const char *repeated = nullptr;
    const char *missing = nullptr;
};

constexpr ExpansionCase kExpansionCases[] = {
    {"group_in_place", "img", "SRC@img|ID@%core|CLASS@%core|ALT@img"},
    {"section_any_case", "IMG", "SRC@IMG|ID@%core|CLASS@%core|ALT@IMG"},
    {"empty_entries_skipped", "a", "HREF@a|TARGET@a"},
    {"blank_starts_second_name", "spaced", "HREF@spaced| TARGET@spaced"},
    {"group_named_in_other_case", "upper", "ID@%CORE|CLASS@%CORE|Nowrap@upper"},
    {"no_args", "B", nullptr},
    {"unknown_section", "nothing", nullptr},
    {"group_names_itself", "looped", "A@looped|X@%self|Y@%self|B@looped", "%self"},
    {"expanding_the_looping_group", "%self", "X@%self|Y@%self", "%self"},
    {"groups_name_each_other", "indirect", "P@%one|Q@%two|R@%two|Z@indirect", "%ONE"},
    {"group_named_twice_taken_once", "diamond", "ID@%core|CLASS@%core|W@%outer", nullptr, "%core"},
    {"missing_group_yields_nothing", "missing", "A@missing", nullptr, nullptr, "%none"},
};

class Expansion : public testing::TestWithParam<ExpansionCase>
{
protected:
    IniFile m_ini{kDefinitions};
};

TEST_P(Expansion, AttributesInOrder)
{
    const ExpansionCase &row = GetParam();
    const AttributeExpansion expansion = expandAttributes(m_ini, fromUtf8(row.section));
    QStringList attributes;
    for (const ExpandedAttribute &attribute : expansion.attributes)
        attributes.append(attribute.name + u'@' + attribute.section);
    EXPECT_EQ(attributes, listOf(row.attributes));
    EXPECT_EQ(expansion.loopedGroups, listOf(row.looped));
    EXPECT_EQ(expansion.repeatedGroups, listOf(row.repeated));
    EXPECT_EQ(expansion.missingGroups, listOf(row.missing));
    EXPECT_EQ(expansion.hasFaults(), row.looped || row.repeated || row.missing);
}

INSTANTIATE_TEST_SUITE_P(All, Expansion, testing::ValuesIn(kExpansionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Definition and title colour come from the section that lists the attribute.
TEST(ExpansionSources, DefinitionAndColourFromListingSection)
{
    const IniFile ini(kDefinitions);
    const AttributeExpansion img = expandAttributes(ini, u"img");
    ASSERT_EQ(img.attributes.size(), 4);
    const ExpandedAttribute &src = img.attributes.at(0);
    EXPECT_EQ(src.definition.type, ControlType::File);
    EXPECT_EQ(src.definition.list, (QStringList{QStringLiteral("*.gif"), QStringLiteral("*.jpg")}));
    EXPECT_EQ(src.titleColor, 0x800000u); // clr=Maroon of [img]
    const ExpandedAttribute &id = img.attributes.at(1);
    EXPECT_EQ(id.definition.type, ControlType::Text);
    EXPECT_TRUE(id.definition.quoted);
    EXPECT_EQ(id.titleColor, 0x000080u); // clr=navy of [%core]

    // No clr: black. A definition the section lacks: an invalid, empty type.
    const AttributeExpansion missing = expandAttributes(ini, u"missing");
    ASSERT_EQ(missing.attributes.size(), 1);
    EXPECT_EQ(missing.attributes.at(0).titleColor, 0u);
    EXPECT_EQ(missing.attributes.at(0).definition.type, ControlType::Invalid);
    EXPECT_EQ(missing.attributes.at(0).definition.typeText, QStringLiteral("frame"));
    const AttributeExpansion diamond = expandAttributes(ini, u"diamond");
    ASSERT_FALSE(diamond.attributes.isEmpty());
    EXPECT_EQ(diamond.attributes.constLast().definition.typeText, QStringLiteral("text"));
    EXPECT_EQ(expandAttributes(ini, u"broken").attributes.at(1).definition.typeText, QString());

    // The blank-led name finds the key without its blank, as every INI lookup does.
    const AttributeExpansion spaced = expandAttributes(ini, u"spaced");
    ASSERT_EQ(spaced.attributes.size(), 2);
    EXPECT_EQ(spaced.attributes.at(1).definition.type, ControlType::Bool);
}

struct EntryCase
{
    const char *name;
    const char *section;
    qsizetype index;
    const char *entry;
};

constexpr EntryCase kEntryCases[] = {
    {"quoted_text", "img", 3, "ALT=\"\""},    {"bare_text", "looped", 0, "A="},
    {"quoted_choice", "a", 1, "TARGET=\"\""}, {"invalid_type_quoted", "missing", 0, "A=\"\""},
    {"bool_bare_name", "upper", 2, "Nowrap"}, {"quoted_color", "%self", 0, "X=\"\""},
};

class EntryText : public testing::TestWithParam<EntryCase>
{
};

TEST_P(EntryText, ForParameterList)
{
    const IniFile ini(kDefinitions);
    const AttributeExpansion expansion = expandAttributes(ini, fromUtf8(GetParam().section));
    ASSERT_GT(expansion.attributes.size(), GetParam().index);
    EXPECT_EQ(attributeEntryText(expansion.attributes.at(GetParam().index)),
              fromUtf8(GetParam().entry));
}

INSTANTIATE_TEST_SUITE_P(All, EntryText, testing::ValuesIn(kEntryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// args is handled up to 255 characters: entries beyond are not offered, the cut one is short.
TEST(ExpansionLong, ArgsCutAt255)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    QByteArray args = "x,";
    for (int i = 0; i < 60; ++i)
        args += "a" + QByteArray::number(100 + i) + ","; // 5 characters each
    ASSERT_TRUE(writeFile(path, "[long]\nargs=" + args + "\n"));
    const IniFile ini(path);
    const AttributeExpansion expansion = expandAttributes(ini, u"long");
    // 2 + 50 * 5 = 252 characters, then "a15" of a150.
    ASSERT_EQ(expansion.attributes.size(), 52);
    EXPECT_EQ(expansion.attributes.at(50).name, QStringLiteral("a149"));
    EXPECT_EQ(expansion.attributes.at(51).name, QStringLiteral("a15"));
}

// A chain of thousands of groups is expanded without recursion.
TEST(ExpansionDeep, LongGroupChain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    constexpr int depth = 20000;
    QByteArray content = "[t]\nargs=%g0\n";
    for (int i = 0; i < depth; ++i) {
        content += "[%g" + QByteArray::number(i) + "]\nargs=a" + QByteArray::number(i) + ",%g"
                   + QByteArray::number(i + 1) + "\n";
    }
    ASSERT_TRUE(writeFile(path, content));
    const IniFile ini(path);
    const AttributeExpansion expansion = expandAttributes(ini, u"t");
    ASSERT_EQ(expansion.attributes.size(), depth);
    EXPECT_EQ(expansion.attributes.constLast().section, QStringLiteral("%g19999"));
    EXPECT_EQ(expansion.missingGroups, QStringList{QStringLiteral("%g20000")});
}

// ---- tag keys, tag list, closing rule -------------------------------------------------------

TEST(TagInfo, MissingEmptyAndPresent)
{
    const IniFile ini(kDefinitions);
    const QString unsupported = fromUtf8("Ten znacznik nie jest obsługiwany.");
    EXPECT_EQ(tagInfo(ini, u"P"), std::optional<QString>(QStringLiteral("Akapit")));
    EXPECT_EQ(tagDescription(ini, u"p"), QStringLiteral("Akapit"));
    // An empty value counts as present.
    EXPECT_EQ(tagInfo(ini, u"b"), std::optional<QString>(QString()));
    EXPECT_EQ(tagDescription(ini, u"b"), QString());
    // No key, a key line without "=", no section.
    for (const QStringView tag : {u"a", u"table", u"nothing"}) {
        EXPECT_FALSE(tagInfo(ini, tag).has_value()) << tag.toString().toStdString();
        EXPECT_EQ(tagDescription(ini, tag), unsupported);
    }
}

TEST(TagList, NamesSortedWithoutGroups)
{
    const IniFile ini(kDefinitions);
    EXPECT_EQ(
        tagNames(ini),
        (QStringList{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("broken"),
                     QStringLiteral("diamond"), QStringLiteral("img"), QStringLiteral("indirect"),
                     QStringLiteral("looped"), QStringLiteral("missing"), QStringLiteral("p"),
                     QStringLiteral("spaced"), QStringLiteral("Table"), QStringLiteral("upper")}));
    EXPECT_EQ(tagsWithOptionalEnd(ini), QStringList{QStringLiteral("p")});
}

struct RowCase
{
    const char *name;
    const char *section;
    const char *caption;
    int status;
    const char *group;
};

constexpr RowCase kRowCases[] = {
    {"group_without_underscore", "img", "IMG", 0, "Obrazy"},
    {"no_grp_question_mark", "p", "P", 0, "?"},
    {"status_number", "B", "B", 1, "?"},
    {"status_not_a_number_is_0", "Table", "TABLE", 0, "Tabele"},
    {"status_leading_digits", "a", "A", 3, ""},
    {"status_out_of_range_kept", "spaced", "SPACED", 7, "?"},
};

class TagListRows : public testing::TestWithParam<RowCase>
{
};

TEST_P(TagListRows, Row)
{
    const IniFile ini(kDefinitions);
    const QList<TagListRow> rows = tagListRows(ini);
    ASSERT_EQ(rows.size(), tagNames(ini).size());
    const RowCase &row = GetParam();
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&row](const TagListRow &item) {
        return item.sectionName == fromUtf8(row.section);
    });
    ASSERT_NE(found, rows.cend());
    EXPECT_EQ(found->caption, fromUtf8(row.caption));
    EXPECT_EQ(found->status, row.status);
    EXPECT_EQ(found->group, fromUtf8(row.group));
}

INSTANTIATE_TEST_SUITE_P(All, TagListRows, testing::ValuesIn(kRowCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ClosingCase
{
    const char *name;
    const char *ends;   // nullptr: no ends key
    const char *stored; // value in the closing section under the tag's name; nullptr: none
    const char *asked;  // the tag name asked for
    bool wanted;
};

constexpr ClosingCase kClosingCases[] = {
    {"no_ends", nullptr, "1", "t", false},
    {"ends_0", "0", "1", "t", false},
    {"ends_1_ignores_choice", "1", "0", "t", true},
    {"ends_2_no_choice_closes", "2", nullptr, "t", true},
    {"ends_2_choice_cleared", "2", "0", "t", false},
    {"ends_2_choice_set", "2", "1", "t", true},
    {"ends_2_choice_any_case", "2", "0", "T", false},
    {"other_value_follows_choice", "5", "0", "t", false},
    {"negative_follows_choice", "-1", nullptr, "t", true},
    {"ends_not_a_number_is_0", "x", "1", "t", false},
    {"unknown_tag", nullptr, nullptr, "nothing", false},
};

class ClosingRule : public testing::TestWithParam<ClosingCase>
{
};

TEST_P(ClosingRule, Wanted)
{
    const ClosingCase &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    QByteArray content = "[t]\nInfo=x\n";
    if (row.ends)
        content += QByteArray("ends=") + row.ends + "\n";
    ASSERT_TRUE(writeFile(path, content));
    const IniFile ini(path);
    Platform::SettingsStore settings
        = Platform::SettingsStore::atPath(dir.filePath(QStringLiteral("Tagora.ini")));
    if (row.stored) {
        ASSERT_TRUE(settings.writeText(ClosingSettingsSection.toString(), QStringLiteral("t"),
                                       QString::fromLatin1(row.stored)));
    }
    EXPECT_EQ(closingTagWanted(ini, settings, fromUtf8(row.asked)), row.wanted);
}

INSTANTIATE_TEST_SUITE_P(All, ClosingRule, testing::ValuesIn(kClosingCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A missing or empty definition file: no tags, and every lookup yields its default.
TEST(NoDefinitions, EveryLookupDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty.ini"));
    ASSERT_TRUE(writeFile(empty, QByteArray()));
    const Platform::SettingsStore settings
        = Platform::SettingsStore::atPath(dir.filePath(QStringLiteral("Tagora.ini")));
    for (const QString &path : {dir.filePath(QStringLiteral("missing.ini")), empty}) {
        const IniFile ini(path);
        EXPECT_TRUE(tagNames(ini).isEmpty());
        EXPECT_TRUE(tagListRows(ini).isEmpty());
        EXPECT_TRUE(tagsWithOptionalEnd(ini).isEmpty());
        const AttributeExpansion expansion = expandAttributes(ini, u"img");
        EXPECT_TRUE(expansion.attributes.isEmpty());
        EXPECT_FALSE(expansion.hasFaults());
        EXPECT_FALSE(tagInfo(ini, u"p").has_value());
        EXPECT_EQ(tagStatus(ini, u"p"), 0);
        EXPECT_EQ(tagEnds(ini, u"p"), 0);
        EXPECT_FALSE(closingTagWanted(ini, settings, u"p"));
        EXPECT_EQ(attributeTitleColor(ini, u"p"), 0u);
    }
}

TEST(SectionKinds, ByFirstCharacter)
{
    EXPECT_EQ(sectionKind(u"_x"), SectionKind::TagGroup);
    EXPECT_EQ(sectionKind(u"%core"), SectionKind::AttributeGroup);
    EXPECT_EQ(sectionKind(u"img"), SectionKind::Tag);
    EXPECT_EQ(sectionKind(u"!doctype"), SectionKind::Tag);
    EXPECT_EQ(sectionKind(u" _x"), SectionKind::Tag);
}

} // namespace
