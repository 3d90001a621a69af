/*
 * Checks the insertion command table as a whole. Each Command holds one or more Controls, and
 * control names, submenu names and shortcut keys must not repeat anywhere in the table. The tests
 * also check which Insert-menu items carry the shared hint, and that findCommand maps a control
 * name back to its Command and control. The last test covers menuItemName, which builds a name
 * from a prefix, the ASCII letters and digits of a caption, and the first number not yet in the
 * list it is given.
 */
#include "insertion/commandtable.h"

#include "tests/support/printers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using Insertion::Command;
using Insertion::CommandKind;
using Insertion::Control;

// Names are stored by user buttons, shortcut settings and scripts: each names one control.
TEST(CommandTable, EveryControlAndSubmenuHasItsOwnName)
{
    // One set holds control names and submenu names together, because the two must not clash
    // either.
    QSet<QString> names;
    int controls = 0;
    for (const Command &command : Insertion::commandTable()) {
        EXPECT_FALSE(command.controls.isEmpty());
        for (const Control &control : command.controls) {
            ++controls;
            EXPECT_FALSE(control.name.isEmpty()) << control.caption.toStdString();
            // The check comes before the insert, so the second holder of a name is the one
            // reported.
            EXPECT_FALSE(names.contains(control.name)) << control.name.toStdString();
            names.insert(control.name);
        }
    }
    for (const Insertion::Submenu &submenu : Insertion::submenus()) {
        EXPECT_FALSE(names.contains(submenu.name)) << submenu.name.toStdString();
        names.insert(submenu.name);
    }
    // The lower bound keeps an empty or cut-short table from passing every check with nothing
    // checked.
    EXPECT_GT(controls, 200);
}

TEST(CommandTable, NoTwoControlsShareAShortcut)
{
    QSet<QString> keys;
    for (const Command &command : Insertion::commandTable()) {
        for (const Control &control : command.controls) {
            // Controls without a shortcut are skipped, since splitting an empty string would give
            // an empty key shared by all of them.
            if (control.shortcut.isEmpty())
                continue;
            // One control may hold several keys separated by "; ", and each key is checked on its
            // own.
            for (const QString &key : control.shortcut.split(QStringLiteral("; "))) {
                EXPECT_FALSE(keys.contains(key)) << key.toStdString();
                keys.insert(key);
            }
        }
    }
}

TEST(CommandTable, ItemsOfTheInsertMenuCarryItsHint)
{
    int items = 0;
    for (const Command &command : Insertion::commandTable()) {
        for (const Control &control : command.controls) {
            // startsWith also takes in places below the Insert menu, such as "Wstaw/Formularze".
            if (control.kind != Control::Kind::MenuItem || !control.place.startsWith(u"Wstaw"))
                continue;
            ++items;
            // An item with no equivalent on a page ("&Datę i czas...") says what it does.
            if (command.controls.size() == 1)
                EXPECT_NE(control.hint, Insertion::wstawHint()) << control.name.toStdString();
            else
                EXPECT_EQ(control.hint, Insertion::wstawHint()) << control.name.toStdString();
        }
    }
    // Keeps the hint checks from passing on a filter that matches nothing.
    EXPECT_GT(items, 20);
}

struct NameCase
{
    const char *name;
    // The name looked up. The other fields are what its command and control must hold. For
    // example, "&Linię poziomą" under "Wstaw" gives "WstawLinipoziom1": the ampersand, the space
    // and the Polish letters drop out, and 1 is the first free number.
    const char16_t *control;
    CommandKind kind;
    const char16_t *caption;
    const char16_t *place;
};

// Names made by the naming rules (menu prefix + ASCII letters of the caption + the first free
// number; pop-up name + tag), and where their controls go.
const NameCase kNameCases[] = {
    {"menu_item_without_polish_letters", u"WstawLinipoziom1", CommandKind::Wrap,
     u"&Linię poziomą", u"Wstaw"},
    {"second_item_of_one_caption_numbered_two", u"WstawElementlisty2", CommandKind::Wrap,
     u"Element listy", u"Wstaw/Formularze"},
    {"heading_item", u"WstawH11", CommandKind::Wrap, u"H&1", u"Wstaw/Nagłówki"},
    {"repeat_in_the_html_menu", u"HTMLWstawjeszczeraz1", CommandKind::Repeat,
     u"Wstaw &jeszcze raz", u"HTML"},
    {"charset_declaration", u"OgonkiWstawdeklaracjISO1", CommandKind::Wrap,
     u"Wstaw deklarację IS&O", u"Ogonki"},
    {"popup_item_in_the_second_other_menu", u"HTMLPopupFormatXMP", CommandKind::Wrap, u"<XMP>",
     u"HTMLPopupFormat/Inne/Inne"},
    {"entity_item", u"HTMLPopupZnakiamp", CommandKind::Plain, u"&&amp; (&&)", u"HTMLPopupZnaki"},
    {"server_side_item", u"HTMLPopupSSIinclude", CommandKind::Wrap, u"<!--include -->",
     u"HTMLPopupSSI"},
};

class CommandNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(CommandNames, NameFindsItsControl)
{
    const NameCase &c = GetParam();
    const QString name = QString::fromUtf16(c.control);
    // Returns the command that owns a control of that name, or nullptr.
    const Command *command = Insertion::findCommand(name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->kind, c.kind);
    // A command may have several controls (button, menu item, pop-up item), so the named one is
    // picked out to check its caption and place.
    const auto control = std::find_if(command->controls.cbegin(), command->controls.cend(),
                                      [&](const Control &each) { return each.name == name; });
    ASSERT_NE(control, command->controls.cend());
    EXPECT_EQ(control->caption, QString::fromUtf16(c.caption));
    EXPECT_EQ(control->place, QString::fromUtf16(c.place));
}

INSTANTIATE_TEST_SUITE_P(Table, CommandNames, testing::ValuesIn(kNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CommandTable, UnknownNameFindsNothing)
{
    EXPECT_EQ(Insertion::findCommand(u"BtnNieMaTakiego"), nullptr);
    // The empty name finds nothing either.
    EXPECT_EQ(Insertion::findCommand(u""), nullptr);
}

TEST(MenuItemName, NextFreeNumberAndOnlyAsciiLettersAndDigits)
{
    // menuItemName appends each name it makes to used, and that list is how it finds the next free
    // number.
    QStringList used;
    EXPECT_EQ(Insertion::menuItemName(u"HTML", u"&Edytuj znacznik", used),
              QStringLiteral("HTMLEdytujznacznik1"));
    // The "..." is dropped as well, so the base is the same as before and the number goes to 2.
    EXPECT_EQ(Insertion::menuItemName(u"HTML", u"Edytuj znacznik...", used),
              QStringLiteral("HTMLEdytujznacznik2"));
    // The quotes and the space are dropped; a new base starts again at 1.
    EXPECT_EQ(Insertion::menuItemName(u"Wstaw", u"Przycisk 'Submit'", used),
              QStringLiteral("WstawPrzyciskSubmit1"));
    // One entry per call.
    EXPECT_EQ(used.size(), 3);
}

} // namespace
