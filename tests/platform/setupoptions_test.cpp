/*
 * Tests SetupOptions against a settings file: the fixed option table and doctype list, the values
 * before and after loading an empty store, how radio pairs resolve on load and on setChecked, how
 * stored texts and numbers are read back, and a save-then-load round trip. The fixture keeps one
 * store in a temporary folder and writes raw values into its "Setup" section. loaded() reads them
 * through a second store opened on the same file path. Parameterised tables drive the radio-pair
 * and tab-number cases, each row named for its failure output.
 */
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::SettingsStore;
using Platform::SetupOptions;

namespace {

using TestSupport::PrintTo;

// Section name shared by the fixture's raw writes and the checks that reread the saved file.
const QString kSetup = QStringLiteral("Setup");

// A store in a fresh temporary folder and helpers to fill its "Setup" section.
class SetupOptionsTest : public testing::Test
{
protected:
    // Without a usable temporary folder the store path would point nowhere, so the test stops
    // here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A failed write ends only this helper; gtest records the fatal failure and the test body
    // carries on.
    void store(const QString &name, const QString &value)
    {
        ASSERT_TRUE(m_store.writeText(kSetup, name, value));
    }

    // Loads through a new store on the same file rather than through m_store, so the options come
    // from what the file holds.
    SetupOptions loaded() const
    {
        SetupOptions options;
        options.load(SettingsStore::atPath(m_store.filePath()));
        return options;
    }

    QTemporaryDir m_dir;
    // Members initialise in declaration order, so m_dir already exists when its path is used here.
    SettingsStore m_store = SettingsStore::atPath(m_dir.filePath(QStringLiteral("Tagora.ini")));
};

// Compares every option through the getter its kind uses; SCOPED_TRACE names the option that
// differs.
void expectSameOptions(const SetupOptions &actual, const SetupOptions &expected)
{
    for (const QString &name : SetupOptions::names()) {
        SCOPED_TRACE(name.toStdString());
        switch (SetupOptions::kind(name)) {
        case SetupOptions::Kind::Check:
        case SetupOptions::Kind::Radio:
            EXPECT_EQ(actual.isChecked(name), expected.isChecked(name));
            break;
        case SetupOptions::Kind::Text:
            EXPECT_EQ(actual.text(name), expected.text(name));
            break;
        case SetupOptions::Kind::Number:
            EXPECT_EQ(actual.number(name), expected.number(name));
            break;
        }
    }
}

TEST(SetupOptionsTable, NamesKindsAndBuiltInTexts)
{
    const QStringList names = SetupOptions::names();
    // Pins the table at 21 options and fixes both ends of the order names() returns.
    ASSERT_EQ(names.size(), 21);
    EXPECT_EQ(names.first(), QStringLiteral("_OgOtwEdyt"));
    EXPECT_EQ(names.last(), QStringLiteral("_PdText"));
    // Loading follows this order, so the later button of a pair must come after its partner.
    EXPECT_LT(names.indexOf(QStringLiteral("_KolAll")), names.indexOf(QStringLiteral("_KolDiff")));
    EXPECT_LT(names.indexOf(QStringLiteral("_InISO")), names.indexOf(QStringLiteral("_InWin")));

    EXPECT_EQ(SetupOptions::kind(QStringLiteral("_KolQuotes")), SetupOptions::Kind::Check);
    EXPECT_EQ(SetupOptions::kind(QStringLiteral("_InISO")), SetupOptions::Kind::Radio);
    EXPECT_EQ(SetupOptions::kind(QStringLiteral("_ZnDoctype")), SetupOptions::Kind::Text);
    EXPECT_EQ(SetupOptions::kind(QStringLiteral("_InTabs")), SetupOptions::Kind::Number);

    EXPECT_EQ(SetupOptions::builtInText(QStringLiteral("_OgExt")),
              QStringLiteral("*.*htm*;*.css;*.asp;*.xml;*.php*"));
    EXPECT_EQ(SetupOptions::builtInText(QStringLiteral("_ZnCenter")),
              QStringLiteral("<DIV ALIGN=\"Center\">"));
    EXPECT_EQ(SetupOptions::builtInText(QStringLiteral("_PdText")),
              QStringLiteral("Wlazł kotek na płotek i mruga..."));
}

TEST(SetupOptionsTable, DoctypeChoices)
{
    const QStringList doctypes = SetupOptions::doctypeChoices();
    // Nine choices; the built-in doctype is the second one (index 1), not the first.
    ASSERT_EQ(doctypes.size(), 9);
    EXPECT_EQ(doctypes.at(0),
              QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Strict//EN\">"));
    EXPECT_EQ(SetupOptions::builtInText(QStringLiteral("_ZnDoctype")), doctypes.at(1));
    EXPECT_EQ(doctypes.at(1),
              QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"));
    // The last three keep the two blanks after PUBLIC that users' pages already carry.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Indexes 0 to 5 must have one blank after PUBLIC, indexes 6 to 8 two.
        EXPECT_TRUE(doctypes.at(i).startsWith(i < 6 ? QStringLiteral("<!DOCTYPE HTML PUBLIC \"")
                                                    : QStringLiteral("<!DOCTYPE HTML PUBLIC  \"")));
    }
    EXPECT_EQ(doctypes.at(8), QStringLiteral("<!DOCTYPE HTML PUBLIC  \"-//Microsoft/DTD Microsoft "
                                             "Internet Explorer 3.01 HTML//EN\">"));
}

// With nothing stored, every check option reads as on, every number as 8 and every text as its
// built-in value.
TEST_F(SetupOptionsTest, EmptyStoreGivesFirstRunValues)
{
    const SetupOptions options = loaded();
    for (const QString &name : SetupOptions::names()) {
        SCOPED_TRACE(name.toStdString());
        switch (SetupOptions::kind(name)) {
        case SetupOptions::Kind::Check:
            EXPECT_TRUE(options.isChecked(name));
            break;
        // Radio buttons are left out of the loop because each pair has one on and one off; the
        // four lines below check them.
        case SetupOptions::Kind::Radio:
            break;
        case SetupOptions::Kind::Text:
            EXPECT_EQ(options.text(name), SetupOptions::builtInText(name));
            break;
        case SetupOptions::Kind::Number:
            EXPECT_EQ(options.number(name), 8);
            break;
        }
    }
    EXPECT_FALSE(options.isChecked(QStringLiteral("_KolAll")));
    EXPECT_TRUE(options.isChecked(QStringLiteral("_KolDiff")));
    EXPECT_FALSE(options.isChecked(QStringLiteral("_InISO")));
    EXPECT_TRUE(options.isChecked(QStringLiteral("_InWin")));

    // The options exist before any store is read: the constructor gives the same values.
    expectSameOptions(SetupOptions(), options);
}

// One row of the radio table: the raw value stored for each button of a pair and what each reads
// as after loading.
struct RadioCase
{
    const char *name;
    const char *first;  // stored value of the first button of the pair; nullptr: missing
    const char *second; // of the second button
    bool firstChecked;
    bool secondChecked;
};

// The rows show that a missing or unparsable value reads as on, and when both buttons read as on
// only the second stays checked. For example, first "0" and second missing gives second on, while
// first missing and second "0" gives first on.
constexpr RadioCase kRadioCases[] = {
    {"both_missing", nullptr, nullptr, false, true},
    {"both_on_later_wins", "1", "1", false, true},
    {"first_on_second_off", "1", "0", true, false},
    {"first_on_second_missing", "1", nullptr, false, true},
    {"first_off_second_missing", "0", nullptr, false, true},
    {"first_missing_second_off", nullptr, "0", true, false},
    {"both_off", "0", "0", false, false},
    {"garbage_reads_as_default_on", "abc", "0", true, false},
};

// Lets gtest print the row's name in failure messages instead of the struct's bytes.
void PrintTo(const RadioCase &c, std::ostream *os)
{
    *os << c.name;
}

class RadioPairs : public SetupOptionsTest, public testing::WithParamInterface<RadioCase>
{
};

TEST_P(RadioPairs, LaterCheckedButtonWins)
{
    const RadioCase &c = GetParam();
    // Every row is applied to both pairs at once, so one load checks that the two pairs follow the
    // same rule.
    const std::pair<const char *, const char *> pairs[]
        = {{"_KolAll", "_KolDiff"}, {"_InISO", "_InWin"}};
    for (const auto &[first, second] : pairs) {
        // nullptr writes nothing, leaving no entry, which the table treats differently from a
        // stored "0".
        if (c.first)
            store(QString::fromLatin1(first), QString::fromLatin1(c.first));
        if (c.second)
            store(QString::fromLatin1(second), QString::fromLatin1(c.second));
    }
    const SetupOptions options = loaded();
    for (const auto &[first, second] : pairs) {
        SCOPED_TRACE(first);
        EXPECT_EQ(options.isChecked(QString::fromLatin1(first)), c.firstChecked);
        EXPECT_EQ(options.isChecked(QString::fromLatin1(second)), c.secondChecked);
    }
}

// The row name becomes the test-name suffix, so the names in kRadioCases must stay unique.
INSTANTIATE_TEST_SUITE_P(All, RadioPairs, testing::ValuesIn(kRadioCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SetupOptionsRadio, CheckingAButtonUnchecksItsPartnerOnly)
{
    SetupOptions options;
    options.setChecked(QStringLiteral("_KolAll"), true);
    EXPECT_TRUE(options.isChecked(QStringLiteral("_KolAll")));
    EXPECT_FALSE(options.isChecked(QStringLiteral("_KolDiff")));
    EXPECT_TRUE(options.isChecked(QStringLiteral("_InWin"))); // the other pair is untouched

    // Unchecking does not check the partner: both may be off.
    options.setChecked(QStringLiteral("_KolAll"), false);
    EXPECT_FALSE(options.isChecked(QStringLiteral("_KolAll")));
    EXPECT_FALSE(options.isChecked(QStringLiteral("_KolDiff")));

    options.setChecked(QStringLiteral("_InISO"), true);
    EXPECT_FALSE(options.isChecked(QStringLiteral("_InWin")));
}

TEST_F(SetupOptionsTest, StoredTextsAndNumbers)
{
    // 250 + 10 = 260 characters, five over the 255 that loading keeps.
    const QString longText = QString(250, u'x') + QStringLiteral("ABCDEFGHIJ");
    // An empty stored text does not override the built-in value.
    store(QStringLiteral("_OgExt"), QString()); // empty: keeps the built-in text
    store(QStringLiteral("_ZnDoctype"), SetupOptions::doctypeChoices().at(7));
    store(QStringLiteral("_ZnLeft"), QStringLiteral(" <P ALIGN=left> "));
    store(QStringLiteral("_PdText"), longText);
    // "0x0C" must load as 12, so a hex prefix is accepted for numbers.
    store(QStringLiteral("_InTabs"), QStringLiteral("0x0C"));
    // _ZnP is a check option; "0" turns it off while _PdUse, never stored, stays on.
    store(QStringLiteral("_ZnP"), QStringLiteral("0"));

    const SetupOptions options = loaded();
    EXPECT_EQ(options.text(QStringLiteral("_OgExt")),
              SetupOptions::builtInText(QStringLiteral("_OgExt")));
    EXPECT_EQ(options.text(QStringLiteral("_ZnDoctype")), SetupOptions::doctypeChoices().at(7));
    EXPECT_EQ(options.text(QStringLiteral("_ZnLeft")), QStringLiteral(" <P ALIGN=left> "));
    EXPECT_EQ(options.text(QStringLiteral("_PdText")), longText.left(255));
    EXPECT_EQ(options.text(QStringLiteral("_ZnRight")),
              SetupOptions::builtInText(QStringLiteral("_ZnRight")));
    EXPECT_EQ(options.number(QStringLiteral("_InTabs")), 12);
    EXPECT_FALSE(options.isChecked(QStringLiteral("_ZnP")));
    EXPECT_TRUE(options.isChecked(QStringLiteral("_PdUse")));
}

struct TabsCase
{
    const char *name;
    const char *stored;
    int expected;
};

// Loading keeps tabs within 0 to 30: 31 becomes 30 and -1 becomes 0, while text that is not a
// number gives the default 8.
constexpr TabsCase kTabsCases[] = {
    {"in_range", "4", 4},
    {"lowest", "0", 0},
    {"highest", "30", 30},
    {"above_range_is_clamped", "31", 30},
    {"below_range_is_clamped", "-1", 0},
    {"not_a_number_gives_default", "osiem", 8},
};

void PrintTo(const TabsCase &c, std::ostream *os)
{
    *os << c.name;
}

class TabsOption : public SetupOptionsTest, public testing::WithParamInterface<TabsCase>
{
};

TEST_P(TabsOption, ReadsWithinTheUpDownRange)
{
    store(QStringLiteral("_InTabs"), QString::fromLatin1(GetParam().stored));
    EXPECT_EQ(loaded().number(QStringLiteral("_InTabs")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, TabsOption, testing::ValuesIn(kTabsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SetupOptionsTest, SaveThenLoadRoundTrip)
{
    SetupOptions options;
    options.setChecked(QStringLiteral("_OgOtwEdyt"), false);
    options.setChecked(QStringLiteral("_KolStyle"), false);
    // Checking _KolAll also unchecks _KolDiff, so the saved pair is on/off.
    options.setChecked(QStringLiteral("_KolAll"), true);
    options.setChecked(QStringLiteral("_InISO"), false);
    // Both language buttons end up off, a state loading must bring back as both off.
    options.setChecked(QStringLiteral("_InWin"), false);
    options.setText(QStringLiteral("_OgExt"), QStringLiteral("*.html;*.txt"));
    // Polish letters, a CR LF and the characters "=", "[" and "]" must survive the trip through
    // the file unchanged.
    options.setText(QStringLiteral("_PdText"), QStringLiteral("Zażółć gęślą jaźń\r\n= [x]"));
    options.setNumber(QStringLiteral("_InTabs"), 3);
    ASSERT_TRUE(options.save(m_store));

    const SettingsStore reread = SettingsStore::atPath(m_store.filePath());
    // The section must list exactly names(), in that order, so save writes every option and
    // nothing else.
    EXPECT_EQ(reread.valueNames(kSetup), SetupOptions::names());
    // Check and radio options are saved as "0" or "1", numbers as decimal text.
    EXPECT_EQ(reread.readText(kSetup, QStringLiteral("_OgOtwEdyt")), QStringLiteral("0"));
    EXPECT_EQ(reread.readText(kSetup, QStringLiteral("_KolAll")), QStringLiteral("1"));
    EXPECT_EQ(reread.readText(kSetup, QStringLiteral("_InTabs")), QStringLiteral("3"));

    SetupOptions back;
    back.load(reread);
    expectSameOptions(back, options);
}

TEST_F(SetupOptionsTest, SaveFailsWhenTheStoreCannotBeWritten)
{
    // A folder made at the store's file path stops the file from being written.
    const SettingsStore blocked = SettingsStore::atPath(m_dir.filePath(QStringLiteral("dir.ini")));
    ASSERT_TRUE(QDir().mkpath(blocked.filePath()));
    // A non-const copy of the blocked store is handed to save, which must then return false.
    SettingsStore target = blocked;
    EXPECT_FALSE(SetupOptions().save(target));
}

} // namespace
