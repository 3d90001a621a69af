/*
 * Tests BuildColorRules and the coloring switches. Five built-in rules (any tag, quotes, entities,
 * style, script) lead the set whether or not there is a tag file. A tag file adds one begin/end
 * rule per tag in file order, each with four lines in its group's colour. coloringSwitches turns
 * setup options and the switch position into ColoringSwitches, and applyColoringSwitches writes
 * that into each rule's Enabled flag; every tag rule follows rule 5. A missing tag file gives the
 * same result as none.
 */
#include "editor/htmlcolorrules.h"
#include "platform/setupoptions.h"
#include "tags/inifile.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using ColorMemo::TColorRule;
using ColorMemo::TDrawRules;
using ColorMemo::TKeyDrawingType;
using Editor::BuildColorRules;

namespace {

using TestSupport::PrintTo;

// TEST_DATA_DIR comes from the build, so the fixture is found wherever the tests run.
const QString kTagsPath = QStringLiteral(TEST_DATA_DIR "/colorrules-tags.ini");

QStringList lines(const char *joined)
{
    return QString::fromUtf8(joined).split(u'\n');
}

// ---- the built-in rules ---------------------------------------------------------------------

struct BuiltInCase
{
    const char *name;
    qsizetype index;
    TKeyDrawingType kind;
    const char *lines; // of Keywords for dtKeyShow, of KeyBegEndLst otherwise; "\n" between
    quint8 zOrder;
    bool partWord;
    bool keyCase;
    ColorMemo::TColor defKeyColor;
};

// Rows follow the order of the rules; the script row's keywords carry no colour of their own, and
// its DefKeyColor differs from the others.
constexpr BuiltInCase kBuiltInCases[] = {
    {"any_tag", 0, TKeyDrawingType::dtBeginEnd, "<;>;Navy", 0, false, false, ColorMemo::clRed},
    {"quotes", 1, TKeyDrawingType::dtBeginEnd, "\";\";Navy", 200, false, false, ColorMemo::clRed},
    {"entities", 2, TKeyDrawingType::dtKeyShow, "&;Lime", 0, true, false, ColorMemo::clRed},
    {"style", 3, TKeyDrawingType::dtBeginEnd, "{;};Fuchsia", 205, false, false, ColorMemo::clRed},
    {"script", 4, TKeyDrawingType::dtKeyShow, "function\n=\nvar\nif\nelse\nnew", 201, false, false,
     ColorMemo::clMaroon},
};

class HtmlBuiltInRule : public testing::TestWithParam<BuiltInCase>
{
protected:
    // The same five rules lead the set with and without a tag file.
    void check(const TDrawRules &rules) const
    {
        const BuiltInCase &row = GetParam();
        // This check comes before indexing, so a short set fails cleanly instead of reading past
        // its end.
        ASSERT_GT(rules.count(), row.index);
        const TColorRule &rule = rules[row.index];
        EXPECT_EQ(rule.KeyDrawingType, row.kind);
        const bool keywords = row.kind == TKeyDrawingType::dtKeyShow;
        EXPECT_EQ(keywords ? rule.Keywords() : rule.KeyBegEndLst(), lines(row.lines));
        // The list that this kind does not use must stay empty.
        EXPECT_TRUE((keywords ? rule.KeyBegEndLst() : rule.Keywords()).isEmpty());
        EXPECT_TRUE(rule.KeyLineEndLst().isEmpty());
        EXPECT_EQ(rule.ZOrder, row.zOrder);
        EXPECT_EQ(rule.PartWord, row.partWord);
        EXPECT_EQ(rule.KeyCase, row.keyCase);
        EXPECT_EQ(rule.DefKeyColor, row.defKeyColor);
        EXPECT_EQ(rule.KeyMaxHeight, 1);
        EXPECT_TRUE(rule.Enabled);
    }
};

TEST_P(HtmlBuiltInRule, WithoutTagFile)
{
    // nullptr means no tag file, so exactly the five built-in rules come back.
    const TDrawRules rules = BuildColorRules(nullptr);
    EXPECT_EQ(rules.count(), 5);
    check(rules);
}

TEST_P(HtmlBuiltInRule, WithTagFile)
{
    const Tags::IniFile tags(kTagsPath);
    check(BuildColorRules(&tags));
}

INSTANTIATE_TEST_SUITE_P(All, HtmlBuiltInRule, testing::ValuesIn(kBuiltInCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HtmlColorRules, MissingTagFileGivesBuiltInRulesOnly)
{
    // A path that does not exist behaves like nullptr.
    const Tags::IniFile tags(QStringLiteral(TEST_DATA_DIR "/no-such-tags.ini"));
    EXPECT_EQ(BuildColorRules(&tags).count(), 5);
}

// ---- one rule per tag -----------------------------------------------------------------------

struct TagCase
{
    const char *name;
    qsizetype index;   // in the rule set
    const char *lines; // the rule's four lines, "\n" between
};

// The fixture's tags in file order: B, img, Table, p, Li, a; its "_" and "%" sections get no rule.
constexpr TagCase kTagCases[] = {
    {"group_colour", 5, "<B;>;#00FF00\n</B;>;#00FF00\n<B;>;#00FF00\n</B;>;#00FF00"},
    {"group_without_colour_is_navy", 6, "<IMG;>;Navy\n</IMG;>;Navy\n<img;>;Navy\n</img;>;Navy"},
    {"group_named_in_other_case", 7,
     "<TABLE;>;#00FF00\n</TABLE;>;#00FF00\n<Table;>;#00FF00\n</Table;>;#00FF00"},
    {"no_group_takes_format", 8, "<P;>;Purple\n</P;>;Purple\n<p;>;Purple\n</p;>;Purple"},
    {"missing_group_is_navy", 9, "<LI;>;Navy\n</LI;>;Navy\n<Li;>;Navy\n</Li;>;Navy"},
    {"polish_group_name", 10, "<A;>;Teal\n</A;>;Teal\n<a;>;Teal\n</a;>;Teal"},
};

class HtmlTagRule : public testing::TestWithParam<TagCase>
{
protected:
    // The rules are built once for the whole suite and shared by every row, then freed in
    // TearDownTestSuite.
    static void SetUpTestSuite()
    {
        const Tags::IniFile tags(kTagsPath);
        s_rules = new TDrawRules(BuildColorRules(&tags));
    }
    static void TearDownTestSuite()
    {
        delete s_rules;
        s_rules = nullptr;
    }
    static TDrawRules *s_rules;
};

TDrawRules *HtmlTagRule::s_rules = nullptr;

TEST_P(HtmlTagRule, FourLinesInGroupColour)
{
    const TagCase &row = GetParam();
    // Five built-in rules plus six tags make eleven; the "_" and "%" sections add none.
    ASSERT_EQ(s_rules->count(), 11);
    const TColorRule &rule = (*s_rules)[row.index];
    EXPECT_EQ(rule.KeyDrawingType, TKeyDrawingType::dtBeginEnd);
    EXPECT_EQ(rule.KeyBegEndLst(), lines(row.lines));
    EXPECT_TRUE(rule.Keywords().isEmpty());
    EXPECT_EQ(rule.ZOrder, 0);
    EXPECT_TRUE(rule.Enabled);
}

INSTANTIATE_TEST_SUITE_P(All, HtmlTagRule, testing::ValuesIn(kTagCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- switching ------------------------------------------------------------------------------

struct SwitchCase
{
    const char *name;
    bool switchDown;
    bool quotes, entities, style, jscript;
    bool differentColors; // _KolDiff chosen, else _KolAll
    const char *enabled;  // rules 0 to 5, '1' = on; every later tag rule follows rule 5
};

// With the switch up every rule is off whatever the options say; with it down, rule 0 is always on
// and rules 5 and later follow the colour choice.
constexpr SwitchCase kSwitchCases[] = {
    {"all_on", true, true, true, true, true, true, "111111"},
    {"switch_up_turns_everything_off", false, true, true, true, true, true, "000000"},
    {"switch_up_with_options_off", false, false, false, false, false, false, "000000"},
    {"quotes_off", true, false, true, true, true, true, "101111"},
    {"entities_off", true, true, false, true, true, true, "110111"},
    {"style_off", true, true, true, false, true, true, "111011"},
    {"script_off", true, true, true, true, false, true, "111101"},
    {"all_tags_one_colour", true, true, true, true, true, false, "111110"},
    {"only_the_any_tag_rule", true, false, false, false, false, false, "100000"},
};

class HtmlColoringSwitch : public testing::TestWithParam<SwitchCase>
{
protected:
    void SetUp() override
    {
        const SwitchCase &row = GetParam();
        Platform::SetupOptions options;
        options.setChecked(QStringLiteral("_KolQuotes"), row.quotes);
        options.setChecked(QStringLiteral("_KolEntities"), row.entities);
        options.setChecked(QStringLiteral("_KolStyle"), row.style);
        options.setChecked(QStringLiteral("_KolJScript"), row.jscript);
        // Only one of the two radio options is set, the one the row chooses.
        options.setChecked(
            row.differentColors ? QStringLiteral("_KolDiff") : QStringLiteral("_KolAll"), true);
        // Rules are built fresh for every row, so each test starts from BuildColorRules' own
        // Enabled flags.
        m_switches = Editor::coloringSwitches(row.switchDown, options);
        const Tags::IniFile tags(kTagsPath);
        m_rules = BuildColorRules(&tags);
    }

    void expectEnabled() const
    {
        const std::string expected = GetParam().enabled;
        ASSERT_EQ(m_rules.count(), 11);
        for (qsizetype i = 0; i < m_rules.count(); ++i) {
            // min(i, 5) makes rules 6 to 10 read character 5; for example, rule 9 in "111110"
            // expects off.
            const char want = expected.at(size_t(std::min<qsizetype>(i, 5)));
            EXPECT_EQ(m_rules[i].Enabled, want == '1') << "rule " << i;
        }
    }

    Editor::ColoringSwitches m_switches;
    TDrawRules m_rules;
};

TEST_P(HtmlColoringSwitch, FreshRules)
{
    Editor::applyColoringSwitches(m_rules, m_switches);
    expectEnabled();
}

// Applied again after the switch went up (clicking the switch, closing the setup dialog).
TEST_P(HtmlColoringSwitch, AfterSwitchUp)
{
    // A default ColoringSwitches with only on cleared turns everything off; applying the row's
    // switches afterwards checks that flags are set back on, not only cleared.
    Editor::ColoringSwitches up;
    up.on = false;
    Editor::applyColoringSwitches(m_rules, up);
    Editor::applyColoringSwitches(m_rules, m_switches);
    expectEnabled();
}

INSTANTIATE_TEST_SUITE_P(All, HtmlColoringSwitch, testing::ValuesIn(kSwitchCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
