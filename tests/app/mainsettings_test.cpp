/*
 * Tests MainSettings, which reads and writes the main window's values in a settings file, together
 * with the separate viewer list helpers. Each test gets its own temporary folder, so the file
 * starts empty every time. MainSettings::read takes a store and a flag that gates the stored
 * preview choice. write and writeViewers report success. Checks cover first-run defaults, key
 * order, round trips and fallbacks for text that cannot be parsed.
 */
#include "app/mainsettings.h"
#include "platform/settingsstore.h"
#include "tests/support/printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace App;

namespace {

class MainSettingsStore : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Returns a new store object on the same file at each call, so a later call reads back only
    // what reached the file, not what an earlier object holds in memory.
    Platform::SettingsStore store() const
    {
        return Platform::SettingsStore::atPath(m_dir.filePath(QStringLiteral("Tagora.ini")));
    }
    QTemporaryDir m_dir;
};

TEST_F(MainSettingsStore, EmptyStoreGivesFirstRunValues)
{
    // An empty file must yield the first-run defaults below; the second argument is the flag that
    // lets the stored preview choice count.
    const MainSettings s = MainSettings::read(store(), true);
    EXPECT_TRUE(s.wordWrap);
    EXPECT_TRUE(s.toolbarArea);
    EXPECT_TRUE(s.filePanel);
    EXPECT_TRUE(s.statusBar);
    EXPECT_EQ(s.splitter1, 160);
    EXPECT_EQ(s.splitter2, 144);
    EXPECT_EQ(s.splitter3, 85);
    EXPECT_EQ(s.fileFilter, 0);
    EXPECT_TRUE(s.defaultTemplate.isEmpty());
    EXPECT_TRUE(s.previewMsie);
    // -2147483643 is int(0x80000005u): 0x80000005 is 2147483653, and 2147483653 - 4294967296 gives
    // -2147483643, the same value the hexadecimal test expects.
    EXPECT_EQ(s.editorColor, -2147483643);
    EXPECT_EQ(s.fontColor, 0);
    EXPECT_EQ(s.fontFace, QStringLiteral("Courier New CE"));
    EXPECT_EQ(s.fontSize, 9);
    EXPECT_EQ(s.fontCharset, 1);
    for (const QString &name : s.userButtonNames)
        EXPECT_TRUE(name.isEmpty());
}

TEST_F(MainSettingsStore, WritesInCloseOrderAndReadsBack)
{
    MainSettings written;
    written.wordWrap = false;
    written.statusBar = false;
    written.splitter1 = 210;
    written.splitter3 = 99;
    written.fileFilter = 3;
    written.defaultTemplate = QStringLiteral("/home/ala/szablony/Pusty.html");
    written.previewMsie = false;
    written.userButtonNames[1] = QStringLiteral("BtnWstawB");
    written.editorColor = 0x00FFEEDD;
    written.fontFace = QStringLiteral("DejaVu Sans Mono");
    written.fontSize = 11;
    auto s = store();
    // write must succeed before the file is inspected; an unset field such as splitter2 is still
    // written with its default.
    ASSERT_TRUE(written.write(s));

    // valueNames returns keys in file order and the comparison is of whole lists, so write must
    // emit every key, changed or not, in exactly this sequence.
    EXPECT_EQ(s.valueNames(QStringLiteral("Kontrolki")),
              (QStringList{"Pliki", "Zawijanie", "Pasek przyc", "Panel plikow", "Status",
                           "Splitter1", "Splitter2", "Splitter3", QStringLiteral("PodglądMSIE"),
                           "DefTemplate"}));
    EXPECT_EQ(s.valueNames(QStringLiteral("Edytor")),
              (QStringList{"Kolor", "Font.Kolor", "Font.Face", "Font.Size", "Font.Charset"}));
    // Booleans are stored as the text "0" or "1".
    EXPECT_EQ(s.readText(QStringLiteral("Kontrolki"), QStringLiteral("Zawijanie")), "0");

    const MainSettings read = MainSettings::read(store(), true);
    EXPECT_FALSE(read.wordWrap);
    EXPECT_FALSE(read.statusBar);
    EXPECT_TRUE(read.toolbarArea);
    EXPECT_EQ(read.splitter1, 210);
    EXPECT_EQ(read.splitter3, 99);
    EXPECT_EQ(read.fileFilter, 3);
    EXPECT_EQ(read.defaultTemplate, written.defaultTemplate);
    EXPECT_FALSE(read.previewMsie);
    EXPECT_EQ(read.userButtonNames[1], QStringLiteral("BtnWstawB"));
    EXPECT_EQ(read.editorColor, 0x00FFEEDD);
    EXPECT_EQ(read.fontFace, written.fontFace);
    EXPECT_EQ(read.fontSize, 11);
}

TEST_F(MainSettingsStore, PreviewEngineChoiceIsReadOnlyWhenBothEnginesExist)
{
    auto s = store();
    s.writeBool(QStringLiteral("Kontrolki"), QStringLiteral("PodglądMSIE"), false);
    // With the flag true the stored false wins; with it false previewMsie stays true whatever is
    // stored.
    EXPECT_FALSE(MainSettings::read(s, true).previewMsie);
    EXPECT_TRUE(MainSettings::read(s, false).previewMsie);
}

TEST_F(MainSettingsStore, HexadecimalColourReadsAsSystemColour)
{
    auto s = store();
    // A colour written as hexadecimal text must be accepted and kept as the int with its top bit
    // set.
    s.writeText(QStringLiteral("Edytor"), QStringLiteral("Kolor"), QStringLiteral("0x80000005"));
    // A size that is not a number falls back to the default 9 rather than to zero.
    s.writeText(QStringLiteral("Edytor"), QStringLiteral("Font.Size"), QStringLiteral("duży"));
    const MainSettings read = MainSettings::read(s, false);
    EXPECT_EQ(read.editorColor, int(0x80000005u));
    EXPECT_EQ(read.fontSize, 9);
}

TEST_F(MainSettingsStore, ViewersAreErasedAndRewritten)
{
    auto s = store();
    ASSERT_TRUE(writeViewers(s, {{"Firefox", "/usr/bin/firefox"}, {"Stara", "/opt/stara"}}));
    // The second write must replace the whole section: "Stara" disappears, order follows the new
    // list, and a key containing "=", brackets and non-ASCII letters survives the round trip.
    ASSERT_TRUE(writeViewers(s, {{QStringLiteral("Przeglądarka = [1]"), "/usr/bin/x"},
                                 {"Firefox", "/usr/bin/firefox-esr"}}));
    const QList<Viewer> viewers = readViewers(store());
    ASSERT_EQ(viewers.size(), 2);
    EXPECT_EQ(viewers[0].first, QStringLiteral("Przeglądarka = [1]"));
    EXPECT_EQ(viewers[1].second, QStringLiteral("/usr/bin/firefox-esr"));
}

} // namespace
