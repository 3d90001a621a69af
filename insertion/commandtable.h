#pragma once

#include "insertion/insertplan.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Insertion {

// What a command does when one of its controls is used.
enum class CommandKind : quint8 {
    Wrap,              // the wrap primitive with before and after
    Block,             // the block primitive with before and after
    Plain,             // before inserted as it is
    Paragraph,         // "<P>", with "</P>" when the closing paragraph tag is wanted
    Alignment,         // the opening text of the setup option named in before, and its closing
    Skeleton,          // the document type, then the HTML element, as one step
    Prompt,            // asks for a text E, then wraps before (with %1 = E) and after
    ListModeToggle,    // list entry mode on (down) or off (up)
    TableModeToggle,   // table cell entry mode on (down) or off (up)
    Repeat,            // the last insertion again
    Later,             // a dialog or wizard another feature provides; disabled until it does
};

enum CommandFlag : quint8 {
    NoSnapshot = 1,      // without undo snapshot and without taking up the inserted tag
    SetsListMode = 2,    // the page enters list entry mode after inserting
    SetsTableMode = 4,   // the page enters table cell entry mode after inserting
};

// The pages of the insertion toolbar notebook, in tab order.
enum class HtmlPage : qint8 {
    Podstawowe, Format, Style, Czcionki, Listy, Tabele, Ramki, Formularze, Interakcja,
    ServerSide, Znaki,
};
constexpr int kHtmlPageCount = 11;

// One button, menu item or pop-up item.
struct Control
{
    enum class Kind : quint8 { Button, MenuItem, PopupItem };
    Kind kind = Kind::Button;
    QString name;       // objectName: stored by user buttons, shortcuts and scripts
    QString caption;    // button text or item caption
    QString hint;
    QString shortcut;   // portable key sequence text; several separated by "; "
    // Button: empty for a page of the notebook, else the toolbar's name ("TbarRozne").
    // Menu item: the menu's path ("Wstaw", "Wstaw/Listy", "HTML", "Ogonki").
    // Pop-up item: the pop-up's name, then its submenus ("HTMLPopupFormat/Inne/Inne").
    QString place;
    HtmlPage page = HtmlPage::Podstawowe;   // a button's page
    bool checkable = false;
};

// One command and every control that runs it.
struct Command
{
    CommandKind kind = CommandKind::Wrap;
    QString before;
    QString after;
    quint8 flags = 0;
    QString promptTitle;   // prompts
    QString promptLabel;
    QList<Control> controls;

    // The name of its first control, by which it is known.
    QString name() const { return controls.isEmpty() ? QString() : controls.first().name; }
};

// Every insertion command, in the order their controls fill the pages and menus.
const QList<Command> &commandTable();
// The command one of whose controls has that name; null when none has.
const Command *findCommand(QStringView controlName);

// The notebook pages' tab captions and the names of their pop-ups.
QString htmlPageTitle(HtmlPage page);
QString htmlPopupName(HtmlPage page);
// The hint of the items of menu "&Wstaw".
QString wstawHint();

// A submenu of a menu or pop-up, made where the first control placed in it comes.
struct Submenu
{
    QString path;   // "Wstaw/Listy", "HTMLPopupFormat/Inne"
    QString name;   // objectName
};
const QList<Submenu> &submenus();

// A menu item's name: prefix + the caption's ASCII letters and digits + the first number that
// makes it unused (then added to used).
QString menuItemName(QStringView prefix, QStringView caption, QStringList &used);

} // namespace Insertion
