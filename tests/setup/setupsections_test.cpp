/*
 * Tests the reading and writing of setup sections against a settings file in a temporary folder:
 * on/off choices per name, shortcut codes and the setup file filter text. Most tests write through
 * m_store and read back through a second store opened on the same path, so values are checked as
 * they lie in the file.
 */
#include "setup/setupsections.h"
#include "setup/shortcutcodes.h"

#include "platform/settingsstore.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Setup;
using Platform::SettingsStore;

namespace {

class SetupSections : public testing::Test
{
protected:
    // m_store is built from m_dir's path, which works only because m_dir is declared first and so
    // is initialised first.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void storeShortcut(const QString &value)
    {
        ASSERT_TRUE(m_store.writeText(QStringLiteral("Shortcutz"), QStringLiteral("X1"), value));
    }

    QTemporaryDir m_dir;
    SettingsStore m_store = SettingsStore::atPath(m_dir.filePath(QStringLiteral("Tagora.ini")));
};

TEST_F(SetupSections, ChoicesDefaultToTrueAndRoundTrip)
{
    const QStringList pages{QStringLiteral("Tekst"), QStringLiteral("Ramki"),
                            QStringLiteral("Formularze")};
    // With nothing stored, every choice reads as true.
    EXPECT_EQ(readChoices(m_store, HtmlPagesSection, pages), (QList<bool>{true, true, true}));
    ASSERT_TRUE(writeChoices(m_store, HtmlPagesSection, pages, {true, false, true}));
    const SettingsStore again = SettingsStore::atPath(m_store.filePath());
    EXPECT_EQ(readChoices(again, HtmlPagesSection, pages), (QList<bool>{true, false, true}));
    // Names are compared without regard to case, as the pages' captions were.
    EXPECT_EQ(readChoices(again, HtmlPagesSection, {QStringLiteral("RAMKI")}), QList<bool>{false});
    // A false choice is stored as the text "0".
    EXPECT_EQ(again.readText(QStringLiteral("HTMLPages"), QStringLiteral("Ramki")),
              QStringLiteral("0"));
}

struct StoredCase
{
    const char *name;
    const char *value; // nullptr: no value stored
    int code;          // -1: keeps the design-time key
};

class StoredShortcut : public SetupSections, public testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredShortcut, ReadsAsCodeOrKeepsTheDesignKey)
{
    const StoredCase &c = GetParam();
    // A null value leaves the key absent from the store.
    if (c.value)
        storeShortcut(QString::fromUtf8(c.value));
    // value_or(-1) turns "no code" into -1, which the cases expect for a missing, unusable or
    // rejected value.
    EXPECT_EQ(readShortcut(m_store, QStringLiteral("X1")).value_or(-1), c.code);
}

// "0" reads as a cleared shortcut (0). "24651" is decimal for 0x604B, and "0x74" is read as
// hexadecimal. "8", "Ctrl+K", "16391" and "-116" give no code.
INSTANTIATE_TEST_SUITE_P(
    All, StoredShortcut,
    testing::Values(StoredCase{"missing", nullptr, -1}, StoredCase{"not_stored_marker", "8", -1},
                    StoredCase{"cleared", "0", 0}, StoredCase{"ctrl_shift_k", "24651", 0x604B},
                    StoredCase{"hexadecimal", "0x74", 0x74}, StoredCase{"no_number", "Ctrl+K", -1},
                    StoredCase{"unknown_key", "16391", -1}, StoredCase{"negative", "-116", -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SetupSections, ShortcutsAreWrittenAsDecimalCodes)
{
    // 0x404E is written in decimal as "16462"; a 0 code reads back as 0, not as a missing
    // shortcut.
    ASSERT_TRUE(writeShortcuts(
        m_store, {{QStringLiteral("PlikiNowy1"), 0x404E}, {QStringLiteral("Akapit1"), 0}}));
    const SettingsStore again = SettingsStore::atPath(m_store.filePath());
    EXPECT_EQ(again.readText(QStringLiteral("Shortcutz"), QStringLiteral("PlikiNowy1")),
              QStringLiteral("16462"));
    EXPECT_EQ(readShortcut(again, QStringLiteral("Akapit1")).value_or(-1), 0);
}

TEST_F(SetupSections, UnwritableStoreReportsFailure)
{
    // A folder where the file should be: the store cannot replace it.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("blocked/Tagora.ini")));
    SettingsStore blocked
        = SettingsStore::atPath(m_dir.filePath(QStringLiteral("blocked/Tagora.ini")));
    // Both writers report the failed write with false.
    EXPECT_FALSE(writeShortcuts(blocked, {{QStringLiteral("PlikiNowy1"), 0x404E}}));
    EXPECT_FALSE(writeChoices(blocked, HtmlPagesSection, {QStringLiteral("Ramki")}, {false}));
}

TEST(SetupFileFilter, DiffersFromTheStartupFilterInItsLaterEntries)
{
    // The given filter becomes the first entry, followed by fixed entries, with names and patterns
    // separated by "|".
    EXPECT_EQ(setupFileFilter(QStringLiteral("*.htm")),
              QStringLiteral("Wszystkie pliki WWW|*.htm|Dokumenty HTML|*.*htm*|Arkusze stylów "
                             "(*.css)|*.css|Grafiki internetowe (*.gif,*.jpg)|*.gif;*.jpg;*.png|"
                             "Wszystkie pliki (*.*)|*.*"));
}

} // namespace
