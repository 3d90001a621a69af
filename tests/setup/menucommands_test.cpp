/*
 * Tests the step that turns a menu tree into the flat command list of a shortcut editor.
 * menuCommands walks the tree in menu order and keeps each command's submenu captions as its path.
 * commandLine and conflictWarning build their text from that path, and lastCommandWithKey picks
 * which other command already holds a key. The helpers fill MenuItem in member order: a command
 * sets neither flag, and a submenu sets only the second.
 */
#include "setup/menucommands.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Setup;

namespace {

MenuItem command(const char *name, const char *caption, int id)
{
    // The id is what MenuWalk later expects back in MenuCommand::id, so it must be unique per
    // command here.
    return {QString::fromUtf8(name), QString::fromUtf8(caption), false, false, {}, id};
}

MenuItem separator()
{
    MenuItem item;
    // Only the flag and the "-" caption are set; every other member keeps its default.
    item.caption = QStringLiteral("-");
    item.separator = true;
    return item;
}

MenuItem submenu(const char *name, const char *caption, QList<MenuItem> children)
{
    // A submenu carries id -1; the empty "Empty1" submenu below contributes no command at all.
    return {
        QString::fromUtf8(name), QString::fromUtf8(caption), false, true, std::move(children), -1};
}

// A small main menu with what the walk must leave out: separators, a nested submenu, the
// recent-file entries (numbered captions and, in this editor, no "&1" at all).
QList<MenuItem> mainMenu()
{
    return {
        submenu("Pliki1", "&Pliki",
                {command("PlikiNowy1", "&Nowy", 1), separator(),
                 command("MRUFileList1", "&1 /home/a.html", 2),
                 command("MRUFileList2", "b.html", 3), command("PlikiWypadzbaru1", "&Koniec", 4)}),
        submenu("HTML1", "&HTML",
                {submenu("Nagwki1", "&Nagłówki", {command("H11", "H&1", 5)}),
                 submenu("Empty1", "&Pusty", {}), command("Akapit1", "&Akapit", 6)}),
    };
}

TEST(MenuWalk, KeepsCommandsInMenuOrderWithoutSeparatorsAndRecentFiles)
{
    // The separator, both recent-file entries and every submenu are dropped, which is why the ids
    // come out as 1, 4, 5, 6.
    const QList<MenuCommand> commands = menuCommands(mainMenu());
    QStringList names;
    QList<int> ids;
    for (const MenuCommand &c : commands) {
        names.append(c.name);
        ids.append(c.id);
    }
    EXPECT_EQ(names, (QStringList{"PlikiNowy1", "PlikiWypadzbaru1", "H11", "Akapit1"}));
    EXPECT_EQ(ids, (QList<int>{1, 4, 5, 6}));
    // The path holds the submenu captions raw, with their ampersands, outermost first.
    EXPECT_EQ(commands.at(2).menuPath, (QStringList{"&HTML", "&Nagłówki"}));
}

TEST(MenuWalk, LinesAndWarningsNameTheSubmenus)
{
    const QList<MenuCommand> commands = menuCommands(mainMenu());
    // The category's own caption is not part of the line; the warning names it raw.
    EXPECT_EQ(commandLine(commands.at(2)), QStringLiteral("Nagłówki|H1"));
    // For a command directly under a category the path adds nothing, so the line is just "&Nowy"
    // with its first ampersand removed.
    EXPECT_EQ(commandLine(commands.at(0)), QStringLiteral("Nowy"));
    EXPECT_EQ(conflictWarning(commands.at(0)),
              QStringLiteral("Ostrzeżenie: Ten skrót jest już używany przez polecenie "
                             "&Pliki | &Nowy !"));
    EXPECT_EQ(conflictWarning(commands.at(2)),
              QStringLiteral("Ostrzeżenie: Ten skrót jest już używany przez polecenie "
                             "&HTML | &Nagłówki | H&1 !"));
}

TEST(MenuWalk, FirstAmpersandOnly)
{
    EXPECT_EQ(withoutFirstAmpersand(QStringLiteral("Skróty &klawiszowe...")),
              QStringLiteral("Skróty klawiszowe..."));
    // Only one ampersand goes, so a doubled "&&" leaves a literal "&".
    EXPECT_EQ(withoutFirstAmpersand(QStringLiteral("A && B")), QStringLiteral("A & B"));
    EXPECT_EQ(withoutFirstAmpersand(QStringLiteral("&Tu & tam")), QStringLiteral("Tu & tam"));
    EXPECT_EQ(withoutFirstAmpersand(QStringLiteral("Bez")), QStringLiteral("Bez"));
}

// Each case lists a key per command, the key looked up, the index of the command being edited and
// the index expected back.
struct ConflictCase
{
    const char *name;
    QList<int> keys;
    int key;
    qsizetype chosen;
    qsizetype found;
};

class Conflict : public testing::TestWithParam<ConflictCase>
{
};

TEST_P(Conflict, ReportsTheLastOtherCommand)
{
    const ConflictCase &c = GetParam();
    // The chosen index never counts; for {4,4,4,1}, key 4, chosen 1, the matches left are 0 and 2,
    // so 2 is returned, and key 0 never conflicts.
    EXPECT_EQ(lastCommandWithKey(c.keys, c.key, c.chosen), c.found);
}

INSTANTIATE_TEST_SUITE_P(All, Conflict,
                         testing::Values(ConflictCase{"none", {1, 2, 3}, 4, 0, -1},
                                         ConflictCase{"only_itself", {4, 2, 3}, 4, 0, -1},
                                         ConflictCase{"one_other", {4, 2, 4}, 4, 0, 2},
                                         ConflictCase{"last_of_several", {4, 4, 4, 1}, 4, 1, 2},
                                         ConflictCase{
                                             "empty_key_never_conflicts", {0, 0}, 0, 0, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
