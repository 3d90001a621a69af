/*
 * Tests check plug-in record storage. RegisterPlugin writes Command, WindowCaption, Hint and Icon
 * under a record named after the component, and registering the same name again overwrites that
 * record. readPluginRecords returns every subkey of the store's root, sorted without regard to
 * case, and fills defaults for missing values. isComponentName accepts only ASCII identifiers, and
 * splitHint splits a hint into tooltip and status text at its first bar.
 */
#include "plugins/pluginrecords.h"

#include "platform/settingsstore.h"
#include "tests/support/printers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Plugins;

namespace {

using TestSupport::PrintTo;

TEST(RegisterPlugin, WritesTheFourValuesInOrderAndARunAgainOverwritesThem)
{
    // The overload without a store writes to the store rooted at PluginRecordsRoot, which is the
    // store read back below.
    ASSERT_TRUE(RegisterPlugin(QStringLiteral("Walidek3000"), QStringLiteral("/old/walidek"),
                               QStringLiteral("Walidek3000"), QStringLiteral("a|b"),
                               QStringLiteral("/old/icon.bmp")));
    // A second run from another folder rewrites the same record, without a second one.
    ASSERT_TRUE(RegisterPlugin(QStringLiteral("Walidek3000"), QStringLiteral("/new/walidek"),
                               QStringLiteral("Walidek3000"), QStringLiteral("c|d"),
                               QStringLiteral("/new/icon.bmp")));
    const Platform::SettingsStore store(QString::fromLatin1(PluginRecordsRoot));
    // Only one subkey is left: the second call reused the record instead of adding one.
    EXPECT_EQ(store.subkeys(QString()), QStringList{QStringLiteral("Walidek3000")});
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("Command"), QStringLiteral("/new/walidek")},
        {QStringLiteral("WindowCaption"), QStringLiteral("Walidek3000")},
        {QStringLiteral("Hint"), QStringLiteral("c|d")},
        {QStringLiteral("Icon"), QStringLiteral("/new/icon.bmp")}};
    // Values come back in write order, so this also checks the order Command, WindowCaption, Hint,
    // Icon.
    EXPECT_EQ(store.valuePairs(QStringLiteral("Walidek3000")), expected);
}

TEST(ReadPluginRecords, SortedWithoutRegardToCaseWithDefaultsForMissingValues)
{
    Platform::SettingsStore store(QString::fromLatin1(PluginRecordsRoot));
    // "obrazak" has only a Command, so every other value must come from the defaults.
    ASSERT_TRUE(store.writeText(QStringLiteral("obrazak"), QStringLiteral("Command"),
                                QStringLiteral("/bin/obrazak")));
    ASSERT_TRUE(RegisterPlugin(store, QStringLiteral("Walidek3000"), QStringLiteral("/bin/w"),
                               QStringLiteral("W"), QStringLiteral("x|y"), QStringLiteral("/i")));
    // "Alfa" stores an empty Hint, which must be kept apart from a Hint that is missing.
    ASSERT_TRUE(store.writeText(QStringLiteral("Alfa"), QStringLiteral("Hint"), QString()));
    // The root's own values are no record.
    ASSERT_TRUE(store.writeText(QString(), QStringLiteral("Loose"), QStringLiteral("1")));

    const QList<PluginRecord> records = readPluginRecords(store);
    // Three records: the root's "Loose" value is not counted, and a plain byte order would put
    // "obrazak" after "Walidek3000".
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].name, QStringLiteral("Alfa"));
    EXPECT_EQ(records[0].hint, QString()) << "a hint stored empty stays empty";
    EXPECT_EQ(records[1].name, QStringLiteral("obrazak"));
    EXPECT_EQ(records[1].command, QStringLiteral("/bin/obrazak"));
    EXPECT_EQ(records[1].windowCaption, QString());
    // A missing Hint defaults to "Nie ma hinta!", while a missing caption or icon defaults to
    // empty.
    EXPECT_EQ(records[1].hint, QStringLiteral("Nie ma hinta!"));
    EXPECT_EQ(records[1].icon, QString());
    EXPECT_EQ(records[2].name, QStringLiteral("Walidek3000"));
    EXPECT_EQ(records[2].windowCaption, QStringLiteral("W"));
}

TEST(ReadPluginRecords, NoStoreFileIsNoRecords)
{
    const Platform::SettingsStore store(QString::fromLatin1(PluginRecordsRoot));
    ASSERT_FALSE(QFile::exists(store.filePath()));
    EXPECT_TRUE(readPluginRecords(store).isEmpty());
}

struct NameCase
{
    const char *name;
    const char *text;
    bool valid;
};

// An identifier must start with an ASCII letter or underscore and hold only ASCII letters, digits
// and underscores; an empty name, a blank, a dash or a Polish letter is refused.
constexpr NameCase kNameCases[] = {
    {"letters_and_digits", "Walidek3000", true},
    {"underscore_first", "_x1", true},
    {"digit_first", "3000Walidek", false},
    {"empty", "", false},
    {"blank_inside", "Walidek 3000", false},
    {"dash", "Obrazak-2", false},
    {"polish_letter", "Obrazów", false},
};

class ComponentName : public testing::TestWithParam<NameCase>
{
};

TEST_P(ComponentName, IsAnAsciiIdentifier)
{
    EXPECT_EQ(isComponentName(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(All, ComponentName, testing::ValuesIn(kNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SplitHint, AtTheFirstBarOrWholeForBoth)
{
    // Only the first bar splits the hint, so "a|b|c" keeps "b|c" as its status text; a leading bar
    // gives an empty tooltip; no bar gives the whole hint to both.
    const struct
    {
        const char *hint;
        const char *tooltip;
        const char *status;
    } cases[] = {
        {"krótki|długi", "krótki", "długi"},
        {"bez kreski", "bez kreski", "bez kreski"},
        {"a|b|c", "a", "b|c"},
        {"|tylko długi", "", "tylko długi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hint);
        const PluginHint hint = splitHint(QString::fromUtf8(c.hint));
        EXPECT_EQ(hint.tooltip, QString::fromUtf8(c.tooltip));
        EXPECT_EQ(hint.statusHint, QString::fromUtf8(c.status));
    }
}

} // namespace
