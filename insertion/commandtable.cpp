/*
 * Builds, once, the table of insertion commands: each row is a Command (its kind, the text put
 * before and after, flags and an optional prompt) together with the controls that trigger it,
 * which are notebook buttons, toolbar buttons, menu items and pop-up items. TableBuilder appends
 * the rows, and the chained calls on its Row attach controls to the row just added. While it does
 * so it names menu items and registers each submenu on first use, and it asserts that no two
 * controls anywhere share a name. buildTable fills the table page by page, and table() keeps the
 * result in a function-local static. commandTable, submenus and findCommand therefore all read the
 * same lists, built on the first call to any of them. Menu item names are numbered against one
 * shared list, so they depend on the order in which buildTable adds its rows.
 */
#include "commandtable.h"

#include <QSet>

namespace Insertion {

namespace {

using Kind = CommandKind;
using P = HtmlPage;

const QString kCrLf = QStringLiteral("\r\n");

// Turns a view into an owned QString; Command and Control store QStrings, so every literal passed
// as a view goes through here.
QString s(QStringView text)
{
    return text.toString();
}

// Only ASCII counts, so Polish letters and '&' are dropped wherever a name is built from a
// caption: "&Linię poziomą" contributes "Linipoziom".
bool isAsciiAlnum(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The tag word of a pop-up caption: its first run of ASCII letters and digits ("<!DOCTYPE>"
// gives "DOCTYPE", "&&lt; (<)" gives "lt").
QString tagWord(QStringView caption)
{
    // Skips to the first letter or digit, then takes the run that follows. A caption with none,
    // such as "<! - -  - - >" or "<% %>", gives an empty word; that is why those rows pass an
    // explicit name to popup().
    qsizetype begin = 0;
    while (begin < caption.size() && !isAsciiAlnum(caption.at(begin)))
        ++begin;
    qsizetype end = begin;
    while (end < caption.size() && isAsciiAlnum(caption.at(end)))
        ++end;
    return caption.sliced(begin, end - begin).toString();
}

// Builds the table row by row; each row's controls are added with the calls on its Row.
class TableBuilder
{
public:
    // Holds its builder and an index rather than a reference to the Command. command() looks the
    // row up on every call, so a Row stays usable even after later appends have moved the list's
    // storage.
    class Row
    {
    public:
        Row(TableBuilder &builder, qsizetype index) : m_builder(builder), m_index(index) {}

        Row &button(HtmlPage page, const char *name, QStringView text, QStringView hint = {})
        {
            Control control;
            control.kind = Control::Kind::Button;
            control.name = QString::fromLatin1(name);
            control.caption = s(text);
            control.hint = s(hint);
            control.page = page;
            // row() sets the kind before any control is added, so this test sees it; only the two
            // mode-toggle buttons are checkable.
            control.checkable = command().kind == Kind::ListModeToggle
                                || command().kind == Kind::TableModeToggle;
            return add(std::move(control));
        }
        // A button on a toolbar of the window rather than on a notebook page.
        Row &toolbarButton(const char *toolbar, const char *name, QStringView text,
                           QStringView hint)
        {
            // Adds an ordinary button, then overwrites the place of the control just added
            // (controls.last()) with the toolbar's name; its page stays Podstawowe.
            button(P::Podstawowe, name, text, hint);
            command().controls.last().place = QString::fromLatin1(toolbar);
            return *this;
        }
        // path: "Wstaw", "Wstaw/Listy", "HTML", "Ogonki". Items of "Wstaw" carry its hint, the
        // others the hint given or their button's.
        Row &menu(QStringView path, QStringView caption, const char *shortcut = nullptr,
                  QStringView hint = {})
        {
            Control control;
            control.kind = Control::Kind::MenuItem;
            control.place = s(path);
            // The first section of the path, e.g. "Wstaw" for "Wstaw/Listy"; it is the prefix of
            // the item's name and decides the default hint.
            const QString top = control.place.section(u'/', 0, 0);
            control.caption = s(caption);
            // menu("Wstaw/Nagłówki", "H&1") first registers the submenu "Wstaw/Nagłówki" as
            // "WstawNagwki1" (ł and ó are dropped). It then names the item "WstawH11"; the next
            // heading finds the submenu already present and only adds "WstawH21".
            control.name = m_builder.menuItem(top, control.place, control.caption);
            control.shortcut = QString::fromLatin1(shortcut);
            // A hint given explicitly wins, even over the fixed one for "Wstaw". Otherwise an item
            // outside "Wstaw" copies its row's first control, which is the button when menu() is
            // chained after button(): "&Wytłuść" takes "Pogrubienie czcionki - <B>". A row with no
            // earlier control, like the "Ogonki" rows, keeps an empty hint.
            if (!hint.isNull())
                control.hint = s(hint);
            else if (top == u"Wstaw")
                control.hint = wstawHint();
            else if (!command().controls.isEmpty())
                control.hint = command().controls.first().hint;
            return add(std::move(control));
        }
        // submenu: "Inne" or "Inne/Inne" of the page's pop-up. name: the item's name after the
        // pop-up's, when the caption's tag word does not do.
        Row &popup(HtmlPage page, QStringView caption, const char *name = nullptr,
                   QStringView submenu = {})
        {
            Control control;
            control.kind = Control::Kind::PopupItem;
            control.caption = s(caption);
            // The place starts as the page's pop-up name and gains the submenu path. popupSubmenu
            // registers each level: "Inne/Inne" on Format adds "HTMLPopupFormatInne", then
            // "HTMLPopupFormatInneInne".
            control.place = htmlPopupName(page);
            if (!submenu.isNull()) {
                control.place += u'/' + s(submenu);
                m_builder.popupSubmenu(control.place);
            }
            // Prefixing the page's pop-up name keeps equal captions on different pages apart:
            // "<DIV>" gives "HTMLPopupFormatDIV" and "HTMLPopupStyleDIV". On one page, two
            // captions with the same tag word need an explicit name.
            control.name = htmlPopupName(page)
                           + (name ? QString::fromLatin1(name) : tagWord(control.caption));
            return add(std::move(control));
        }
        // Fills fields of the command, not a control, so it adds no name and may come before or
        // after the controls.
        Row &prompt(QStringView title, QStringView label)
        {
            command().promptTitle = s(title);
            command().promptLabel = s(label);
            return *this;
        }

    private:
        // The reference is good only until the next row is appended; every caller uses it at once.
        Command &command() { return m_builder.m_rows[m_index]; }
        // The assert covers all rows and all kinds of control, but Q_ASSERT_X does nothing in
        // release builds. There a duplicate is still stored, and findCommand returns the first row
        // holding that name.
        Row &add(Control control)
        {
            Q_ASSERT_X(!m_builder.m_names.contains(control.name), "commandTable",
                       "two controls of one name");
            m_builder.m_names.insert(control.name);
            command().controls.append(std::move(control));
            return *this;
        }

        TableBuilder &m_builder;
        qsizetype m_index;
    };

    // Appends a row with no controls yet; the Row returned addresses it by its index, which is the
    // last one.
    Row row(Kind kind, const QString &before = {}, const QString &after = {}, quint8 flags = 0)
    {
        Command command;
        command.kind = kind;
        command.before = before;
        command.after = after;
        command.flags = flags;
        m_rows.append(std::move(command));
        return Row(*this, m_rows.size() - 1);
    }
    // Overload for literal views; a default view stays null, so the row's after text is a null
    // QString.
    Row row(Kind kind, QStringView before, QStringView after = {}, quint8 flags = 0)
    {
        return row(kind, s(before), s(after), flags);
    }
    // A dialog or wizard of another feature.
    Row later() { return row(Kind::Later); }

    // Pop-up items that wrap their caption and its closing form (none when closes is false).
    void generic(HtmlPage page, std::initializer_list<const char16_t *> captions,
                 bool closes = true, QStringView submenu = {})
    {
        for (const char16_t *caption : captions) {
            // Each caption becomes its own Wrap row whose before text is the caption itself. The
            // pop-up item is named from its tag word, so "<HTML>" on Podstawowe becomes
            // "HTMLPopupPodstHTML".
            row(Kind::Wrap, s(caption), genericClosing(s(caption), closes))
                .popup(page, caption, nullptr, submenu);
        }
    }
    // Server-side pop-up items, without snapshot.
    void serverSide(std::initializer_list<const char16_t *> captions)
    {
        for (const char16_t *caption : captions) {
            // Each caption is split into its two parts and flagged NoSnapshot. tagWord skips the
            // leading "<!--", so "<!--include -->" names its item "HTMLPopupSSIinclude".
            const auto [before, after] = serverSideParts(s(caption));
            row(Kind::Wrap, before, after, NoSnapshot).popup(P::ServerSide, caption);
        }
    }
    // Entity pop-up items.
    void entities(std::initializer_list<const char16_t *> captions)
    {
        // Captions write '&' twice, as Qt captions need for a literal ampersand; the tag word of
        // "&&lt; (<)" is "lt", giving "HTMLPopupZnakilt".
        for (const char16_t *caption : captions)
            row(Kind::Plain, entityFromCaption(s(caption))).popup(P::Znaki, caption);
    }

    // Moves the list out and leaves the builder empty, so it is called once, at the end of
    // buildTable.
    QList<Command> takeRows() { return std::move(m_rows); }
    QList<Submenu> takeSubmenus() { return std::move(m_submenus); }

private:
    // The loop starts at depth 2, so a path without '/' such as "Wstaw" registers nothing;
    // top-level menus are never listed as submenus. A submenu is named from its last section with
    // the top prefix, and is numbered in the same used list as the items.
    QString menuItem(const QString &top, const QString &path, const QString &caption)
    {
        // The submenus along the path are named before their first item.
        for (int depth = 2; depth <= path.count(u'/') + 1; ++depth) {
            const QString sub = path.section(u'/', 0, depth - 1);
            if (!hasSubmenu(sub))
                m_submenus.append({sub, menuItemName(top, sub.section(u'/', -1), m_used)});
        }
        return menuItemName(top, caption, m_used);
    }
    // Pop-up submenus are named by dropping the slashes, unnumbered and outside m_used; a path
    // already registered, such as Format's "Inne" reused by several generic calls, is skipped.
    void popupSubmenu(const QString &path)
    {
        for (int depth = 2; depth <= path.count(u'/') + 1; ++depth) {
            const QString sub = path.section(u'/', 0, depth - 1);
            if (!hasSubmenu(sub))
                m_submenus.append({sub, QString(sub).remove(u'/')});
        }
    }
    // A linear scan; the submenu list holds only a handful of entries.
    bool hasSubmenu(const QString &path) const
    {
        for (const Submenu &submenu : m_submenus) {
            if (submenu.path == path)
                return true;
        }
        return false;
    }

    // Rows in the order of the calls, which is also the order findCommand searches.
    QList<Command> m_rows;
    // Submenus in order of first use, so a parent always comes before its child.
    QList<Submenu> m_submenus;
    // Every control name so far, only for the uniqueness assert.
    QSet<QString> m_names;
    // Names taken by menu items and menu submenus, for numbering in menuItemName.
    QStringList m_used;
};

// Rows and submenus travel together so that one static holds both.
struct Table
{
    QList<Command> rows;
    QList<Submenu> submenus;
};

Table buildTable()
{
    // The order of the calls below matters. It fixes the order of commandTable, which row
    // findCommand finds first, and the numbers in menu item names.
    TableBuilder t;

    // Podstawowe
    t.row(Kind::Wrap, u"<HR>")
        .button(P::Podstawowe, "BtnHR", u"HR", u"Pozioma linia - <HR>")
        .menu(u"Wstaw", u"&Linię poziomą", "Ctrl+H")
        .popup(P::Podstawowe, u"<HR>");
    t.row(Kind::Skeleton).button(P::Podstawowe, "BtnSzkielet", u"Szk", u"Szkielet dokumentu HTML");
    t.later().button(P::Podstawowe, "BtnHead", u"HEAD", u"Sekcja <HEAD> (nagłówek dokumentu)");
    t.later().button(P::Podstawowe, "BtnBody", u"BODY", u"Sekcja <BODY> (estetyka dokumentu)");
    t.later()
        .button(P::Podstawowe, "BtnSzybkiStart", u"Start", u"Szybki start")
        .menu(u"Wstaw", u"Szybki s&tart...", "Ctrl+Shift+Q");
    t.later()
        .button(P::Podstawowe, "BtnIMG", u"IMG", u"Wstawienie obrazka do dokumentu")
        .menu(u"Wstaw", u"&Obrazek...", "Ctrl+Shift+I")
        .popup(P::Podstawowe, u"<IMG>");
    t.later().button(P::Podstawowe, "BtnLocLink", u"Lok", u"Odnośnik lokalny");
    t.later()
        .button(P::Podstawowe, "BtnFarLink", u"URL", u"Odnośnik daleki")
        .menu(u"Wstaw", u"Od&syłacz...", "Ctrl+Shift+A");
    t.row(Kind::Prompt, u"<A NAME=\"%1\">", u"</A>")
        .prompt(u"Zakotwiczenie", u"Podaj nazwę kotwicy, którą mam wstawić:")
        .button(P::Podstawowe, "BtnKotwica", u"#", u"Zakotwiczenie wewnątrz dokumentu");
    t.row(Kind::Prompt, u"<A HREF=\"mailto:%1\">", u"</A>")
        .prompt(u"Odnośnik e-mailowy", u"Podaj adres poczty elektronicznej:")
        .button(P::Podstawowe, "BtnEmail", u"@", u"Odnośnik do poczty elektronicznej");
    t.row(Kind::Wrap, u"<!--", u"-->")
        .button(P::Podstawowe, "BtnKomentarz", u"<!>", u"Komentarz")
        .menu(u"HTML", u"Przekształć w &komentarz", "Ctrl+Shift+M")
        .popup(P::Podstawowe, u"<! - -  - - >", "Komentarz");
    t.later()
        .button(P::Podstawowe, "BtnMeta", u"META",
                u"<META>kreator (dodatkowe informacje o dokumencie)")
        .menu(u"Wstaw", u"<META>kreator...", "Ctrl+Shift+E");
    // A row with only a pop-up item: "HTMLPopupPodstDOCTYPE".
    t.row(Kind::Wrap, u"<!DOCTYPE>").popup(P::Podstawowe, u"<!DOCTYPE>");
    t.generic(P::Podstawowe, {u"<HTML>", u"<HEAD>", u"<TITLE>", u"<BODY>", u"<A>", u"<MAP>"});
    t.generic(P::Podstawowe, {u"<META>", u"<LINK>", u"<AREA>"}, false);
    t.generic(P::Podstawowe, {u"<BASE>", u"<ISINDEX>"}, false, u"Inne");
    t.generic(P::Podstawowe, {u"<BDO>"});
    t.later().menu(u"Wstaw", u"&Datę i czas...", nullptr, u"Wstawienie bieżącej daty i czasu");

    // Format
    t.row(Kind::Paragraph)
        .button(P::Format, "BtnP", u"P", u"Nowy paragraf - <P>")
        .menu(u"Wstaw", u"Początek nowego &paragrafu", "Ctrl+Alt+Return; Ctrl+Alt+Enter")
        .popup(P::Format, u"<P>");
    t.row(Kind::Wrap, u"<BR>")
        .button(P::Format, "BtnBR", u"BR", u"Przejście do następnej linii - <BR>")
        .menu(u"Wstaw", u"Przejście do &nowej linii", "Ctrl+Return; Ctrl+Enter")
        .popup(P::Format, u"<BR>");
    t.row(Kind::Wrap, u"<B>", u"</B>")
        .button(P::Format, "BtnB", u"B", u"Pogrubienie czcionki - <B>")
        .menu(u"HTML", u"&Wytłuść", "Ctrl+B")
        .popup(P::Format, u"<B>");
    t.row(Kind::Wrap, u"<I>", u"</I>")
        .button(P::Format, "BtnI", u"I", u"Pochylenienie czcionki - <I>")
        .menu(u"HTML", u"&Pochyl", "Ctrl+I")
        .popup(P::Format, u"<I>");
    t.row(Kind::Wrap, u"<U>", u"</U>")
        .button(P::Format, "BtnU", u"U", u"Podkreślenie - <U>")
        .menu(u"HTML", u"Po&dkreśl", "Ctrl+U")
        .popup(P::Format, u"<U>", nullptr, u"Inne");
    t.row(Kind::Alignment, u"_ZnLeft")
        .button(P::Format, "BtnLeft", u"Lewo", u"Justowanie do lewej")
        .menu(u"HTML", u"Wyrównaj do l&ewej", "Ctrl+Alt+K");
    t.row(Kind::Alignment, u"_ZnCenter")
        .button(P::Format, "BtnCenter", u"Środek", u"Wyśrodkowanie tekstu")
        .menu(u"HTML", u"W&yśrodkuj", "Ctrl+Alt+D");
    t.row(Kind::Alignment, u"_ZnRight")
        .button(P::Format, "BtnRight", u"Prawo", u"Justowanie do prawej")
        .menu(u"HTML", u"Wyrównaj do p&rawej", "Ctrl+Alt+R");
    t.row(Kind::Wrap, u"<PRE>", u"</PRE>")
        .button(P::Format, "BtnPre", u"PRE", u"Tekst preformatowany - <PRE>")
        .popup(P::Format, u"<PRE>");
    t.row(Kind::Wrap, u"<SUP>", u"</SUP>")
        .button(P::Format, "BtnSup", u"SUP", u"Indeks górny - <SUP>")
        .popup(P::Format, u"<SUP>");
    t.row(Kind::Wrap, u"<SUB>", u"</SUB>")
        .button(P::Format, "BtnSub", u"SUB", u"Indeks dolny - <SUB>")
        .popup(P::Format, u"<SUB>");
    t.generic(P::Format, {u"<DIV>", u"<CENTER>", u"<EM>", u"<STRONG>", u"<NOBR>"});
    t.generic(P::Format, {u"<WBR>"}, false);
    t.generic(P::Format, {u"<S>", u"<STRIKE>", u"<TT>"}, true, u"Inne");
    t.generic(P::Format,
              {u"<BLOCKQUOTE>", u"<Q>", u"<ABBR>", u"<ACRONYM>", u"<DEL>", u"<INS>",
               u"<ADDRESS>", u"<CITE>", u"<CODE>", u"<DFN>", u"<KBD>", u"<LISTING>",
               u"<PLAINTEXT>", u"<SAMP>", u"<VAR>", u"<XMP>"},
              true, u"Inne/Inne");

    // Style
    t.row(Kind::Block, u"<STYLE TYPE=\"text/css\">", u"</STYLE>")
        .button(P::Style, "BtnStyle", u"style");
    t.row(Kind::Wrap, u"<LINK REL=\"Stylesheet\" TYPE=\"text/css\" HREF=\"", u"\">")
        .button(P::Style, "BtnLink", u"link");
    t.row(Kind::Wrap, u"<SPAN>", u"</SPAN>")
        .button(P::Style, "BtnSpan", u"span", u"Uniwersalny element typu inline - <SPAN>");
    t.row(Kind::Wrap, u"<DIV>", u"</DIV>")
        .button(P::Style, "BtnDiv", u"div", u"Uniwersalny element typu block - <DIV>");
    t.later()
        .button(P::Style, "BtnProstyStyl", u"Prosty styl", u"Prosty styl")
        .menu(u"Wstaw", u"Prosty st&yl...");
    t.generic(P::Style, {u"<STYLE>", u"<SPAN>", u"<DIV>"});
    t.generic(P::Style, {u"<LINK>"}, false);

    // Czcionki
    t.row(Kind::Wrap, u"<FONT SIZE=+1>", u"</FONT>")
        .button(P::Czcionki, "BtnFontPlus", u"+1", u"Zwiększ czcionkę o oczko");
    t.row(Kind::Wrap, u"<FONT SIZE=-1>", u"</FONT>")
        .button(P::Czcionki, "BtnFontMinus", u"-1", u"Zmniejsz czcionkę o oczko");
    // Button names cannot be built from the level, so they are listed in order; level 1 reads
    // index 0.
    static const char *const headingButtons[] = {"BtnH1", "BtnH2", "BtnH3",
                                                 "BtnH4", "BtnH5", "BtnH6"};
    // Each level gives one row with a button, a menu item and a pop-up item. For level 3: tag
    // "<H3>", menu caption "H&3" named "WstawH31", button text "H3", pop-up "HTMLPopupFontH3".
    for (int level = 1; level <= 6; ++level) {
        const QString n = QString::number(level);
        const QString tag = QStringLiteral("<H") + n + u'>';
        const QString caption = QStringLiteral("H&") + n;
        const QString text = QStringLiteral("H") + n;
        t.row(Kind::Wrap, tag, genericClosing(tag, true))
            .button(P::Czcionki, headingButtons[level - 1], text)
            .menu(u"Wstaw/Nagłówki", caption)
            .popup(P::Czcionki, tag);
    }
    t.generic(P::Czcionki, {u"<BIG>", u"<SMALL>", u"<FONT>"});
    t.row(Kind::Wrap, u"<FONT FACE=\"Arial\">", u"</FONT>")
        .button(P::Czcionki, "BtnArial", u"A", u"Arial");
    t.row(Kind::Wrap, u"<FONT FACE=\"Courier New,Courier\">", u"</FONT>")
        .button(P::Czcionki, "BtnCourier", u"C", u"Courier");
    t.row(Kind::Wrap, u"<FONT FACE=\"Times New Roman\">", u"</FONT>")
        .button(P::Czcionki, "BtnTimes", u"T", u"Times New Roman");
    t.row(Kind::Wrap, u"<BASEFONT>")
        .button(P::Czcionki, "BtnBasefont", u"Bs", u"Domyślne właściwości czcionki - <BASEFONT>")
        .popup(P::Czcionki, u"<BASEFONT>");
    t.later()
        .button(P::Czcionki, "Btn_FONT", u"Czcionka",
                u"Wybierz czcionkę|Wybór właściwości czcionki; UWAGA:Konwersja rozmiarów zrobiona "
                u"'na oko'.")
        .menu(u"HTML", u"Wybierz &czcionkę...", "Ctrl+Shift+F");

    // Listy
    t.row(Kind::Wrap, u"<UL>\r\n<LI>", u"\r\n</UL>", SetsListMode)
        .button(P::Listy, "BtnUL", u"UL", u"Lista nienumerowana - <UL>")
        .menu(u"Wstaw/Listy", u"Lista nienumerowana");
    t.row(Kind::Wrap, u"<OL>\r\n<LI>", u"\r\n</OL>", SetsListMode)
        .button(P::Listy, "BtnOL", u"OL", u"Lista numerowana - <OL>")
        .menu(u"Wstaw/Listy", u"Lista numerowana");
    t.row(Kind::Wrap, u"<DL>", u"\r\n</DL>")
        .button(P::Listy, "BtnDL", u"DL", u"Lista definicyjna - <DL>");
    t.row(Kind::Wrap, u"\r\n<LI>")
        .button(P::Listy, "BtnLI", u"LI")
        .menu(u"Wstaw/Listy", u"Element listy");
    t.row(Kind::Wrap, u"\r\n<DT>").button(P::Listy, "BtnDT", u"DT");
    t.row(Kind::Wrap, u"\r\n<DD>").button(P::Listy, "BtnDD", u"DD");
    // button() sees Kind::ListModeToggle and makes this button checkable; the table-mode toggle
    // below does the same.
    t.row(Kind::ListModeToggle)
        .button(P::Listy, "BtnTrybList", u"Tryb", u"Tryb wprowadzania elementów listy");
    t.generic(P::Listy, {u"<UL>", u"<OL>", u"<DL>", u"<DIR>", u"<MENU>"});
    t.generic(P::Listy, {u"<LI>", u"<DT>", u"<DD>"}, false);

    // Tabele
    t.later().button(P::Tabele, "BtnTabWizard", u"Kreator", u"Tabelkowy czarodziej");
    t.later().button(P::Tabele, "BtnQuickTable", u"Szybka", u"Szybka tabelka");
    t.row(Kind::Wrap, u"<TABLE BORDER=\"2\">\r\n<TR>\r\n<TD>",
          u"\r\n</TD>\r\n</TR>\r\n</TABLE>", SetsTableMode)
        .button(P::Tabele, "BtnTabPoczatek", u"Początek", u"Początek tabeli");
    t.row(Kind::TableModeToggle)
        .button(P::Tabele, "BtnTabTryb", u"Tryb", u"Tryb wprowadzania komórek tabeli");
    t.row(Kind::Wrap, u"<TABLE>", u"</TABLE>")
        .button(P::Tabele, "BtnTable", u"tbl", u"Tabela - <TABLE>");
    t.row(Kind::Wrap, u"<TR>", u"</TR>").button(P::Tabele, "BtnTR", u"tr", u"Rząd - <TR>");
    t.row(Kind::Wrap, u"<TD>", u"</TD>").button(P::Tabele, "BtnTD", u"td", u"Komórka - <TD>");
    t.row(Kind::Wrap, u"<TH>", u"</TH>")
        .button(P::Tabele, "BtnTH", u"th", u"Komórka nagłówkowa - <TH>");
    t.row(Kind::Wrap, u"<CAPTION>", u"</CAPTION>")
        .button(P::Tabele, "BtnCaption", u"cpt", u"Tytuł tabeli - <CAPTION>");
    t.generic(P::Tabele, {u"<TABLE>", u"<CAPTION>", u"<TH>", u"<TR>", u"<TD>"});
    t.generic(P::Tabele, {u"<THEAD>", u"<TBODY>", u"<TFOOT>"}, false);

    // Ramki
    t.later().button(P::Ramki, "BtnFramwiz", u"Kreator", u"Ramkowy czarodziej");
    t.row(Kind::Wrap, u"<FRAMESET>\r\n", u"</FRAMESET>")
        .button(P::Ramki, "BtnFrameset", u"set", u"Definicja strony ramkowej - <FRAMESET>");
    t.row(Kind::Wrap, u"<FRAME>").button(P::Ramki, "BtnFrame", u"frm", u"Ramka - <FRAME>");
    t.row(Kind::Wrap, u"<NOFRAMES>\r\n", u"</NOFRAMES>")
        .button(P::Ramki, "BtnNoframes", u"no", u"Obszar dla 'bezramkowców' - <NOFRAMES>");
    t.row(Kind::Wrap, u"<BASE TARGET=\"", u"\">")
        .button(P::Ramki, "BtnBaseTarget", u"base",
                u"Domyślna ramka docelowa - <BASE TARGET=...>");
    t.generic(P::Ramki, {u"<FRAMESET>", u"<NOFRAMES>", u"<IFRAME>"});
    t.generic(P::Ramki, {u"<FRAME>"}, false);

    // Formularze
    const char16_t *const forms = u"Wstaw/Formularze";
    t.row(Kind::Block, u"<FORM>", u"</FORM>")
        .button(P::Formularze, "BtnForm", u"FORM", u"Formularz - <FORM>")
        .menu(forms, u"Formularz");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"text\">")
        .button(P::Formularze, "BtnInputText", u"txt", u"Pole edycyjne")
        .menu(forms, u"Pole edycyjne");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"password\">")
        .button(P::Formularze, "BtnInputPassword", u"***", u"Pole edycyjne hasłowe")
        .menu(forms, u"Pole edycyjne hasłowe");
    t.row(Kind::Wrap, u"<TEXTAREA>", u"</TEXTAREA>")
        .button(P::Formularze, "BtnTextarea", u"txa",
                u"Pole edycyjne wielowierszowe - <TEXTAREA>")
        .menu(forms, u"Notatnik wielowierszowy");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"submit\">")
        .button(P::Formularze, "BtnSubmit", u"sub", u"Przycisk 'Submit'")
        .menu(forms, u"Przycisk 'Submit'");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"reset\">")
        .button(P::Formularze, "BtnReset", u"res", u"Przycisk 'Reset'")
        .menu(forms, u"Przycisk 'Reset'");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"checkbox\">")
        .button(P::Formularze, "BtnCheckbox", u"chk", u"Checkbox")
        .menu(forms, u"Checkbox");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"radio\">")
        .button(P::Formularze, "BtnRadio", u"rad", u"Radiobutton")
        .menu(forms, u"Radiobutton");
    t.row(Kind::Wrap, u"<SELECT>", u"</SELECT>")
        .button(P::Formularze, "BtnSelect", u"sel", u"Lista - <SELECT>")
        .menu(forms, u"Lista");
    // Its caption matches the list item's in "Wstaw/Listy". Both reduce to "WstawElementlisty", so
    // the earlier row took "WstawElementlisty1" and this one gets "WstawElementlisty2".
    t.row(Kind::Wrap, u"<OPTION>")
        .button(P::Formularze, "BtnOption", u"opt", u"Pozycja na liście - <OPTION>")
        .menu(forms, u"Element listy");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"hidden\">")
        .button(P::Formularze, "BtnHidden", u"hid", u"Element ukryty - <INPUT TYPE=\"hidden\">");
    t.row(Kind::Wrap, u"<INPUT TYPE=\"file\">")
        .button(P::Formularze, "BtnInputFile", u"file",
                u"Pole wyboru pliku - <INPUT TYPE=\"file\">");
    t.later().button(P::Formularze, "BtnFrmImage", u"img", u"Grafika - <INPUT TYPE=\"image\">");
    t.generic(P::Formularze, {u"<FORM>", u"<BUTTON>", u"<TEXTAREA>", u"<LABEL>", u"<SELECT>",
                              u"<OPTGROUP>", u"<FIELDSET>", u"<LEGEND>"});
    t.generic(P::Formularze, {u"<INPUT>", u"<OPTION>"}, false);

    // Interakcja
    const char16_t *const interaction = u"Wstaw/Interakcja";
    t.row(Kind::Block, u"<APPLET>", u"</APPLET>")
        .button(P::Interakcja, "BtnApplet", u"APPLET", u"Applet - <APPLET>");
    t.row(Kind::Block, u"<OBJECT>", u"</OBJECT>")
        .button(P::Interakcja, "BtnObject", u"OBJECT", u"Obiekt")
        .menu(interaction, u"Obiekt");
    t.row(Kind::Wrap, u"<PARAM>")
        .button(P::Interakcja, "BtnParam", u"PARAM", u"Parametr obiektu/appleta")
        .menu(interaction, u"Parametr obiektu/appleta");
    // The closing text's own line break follows the one the block puts before it, so the
    // comment closer stands on a line of its own.
    t.row(Kind::Block, u"<SCRIPT>\r\n<!--", u"//-->\r\n</SCRIPT>")
        .button(P::Interakcja, "BtnScript", u"SCRIPT", u"Skrypt")
        .menu(interaction, u"Skrypt");
    t.row(Kind::Block, u"<NOSCRIPT>", u"</NOSCRIPT>")
        .button(P::Interakcja, "BtnNoscript", u"NOSCRIPT", u"Zawartość dla bezskryptowców")
        .menu(interaction, u"Zawartość dla bezskryptowców");
    t.row(Kind::Prompt, u"alert(\"%1\");")
        .prompt(u"JavaSkryptowe ostrzeżenie", u"Tekst ostrzeżenia:")
        .button(P::Interakcja, "BtnAlert", u"alert", u"Ostrzeżenie - \"alert()\"");
    t.row(Kind::Prompt, u"confirm(\"%1\");")
        .prompt(u"JavaSkryptowe pytanie", u"Tekst pytania:")
        .button(P::Interakcja, "BtnConfirm", u"confirm", u"Pytanie - \"confirm()\"");
    t.later()
        .button(P::Interakcja, "BtnJSWizard", u"JS", u"Przydatne JavaSkrypty - kreator")
        .menu(interaction, u"Przydatne JavaSkrypty...");
    t.generic(P::Interakcja, {u"<APPLET>", u"<OBJECT>", u"<SCRIPT>", u"<NOSCRIPT>"});
    t.generic(P::Interakcja, {u"<PARAM>"}, false);

    // Server-side
    t.row(Kind::Wrap, u"<!--#include virtual=\"", u"\" -->", NoSnapshot)
        .button(P::ServerSide, "BtnSSIInclude", u"include", u"Wstawienie pliku (include)");
    t.row(Kind::Wrap, u"<!--#exec ", u"-->", NoSnapshot)
        .button(P::ServerSide, "BtnSSIExec", u"exec", u"Wykonanie programu (exec)");
    t.row(Kind::Wrap, u"<!--#echo var=\"", u"\" -->", NoSnapshot)
        .button(P::ServerSide, "BtnSSIEcho", u"echo", u"Wstawienie zmiennej środowiska (echo)");
    t.row(Kind::Wrap, u"<!--#flastmod ", u"-->", NoSnapshot)
        .button(P::ServerSide, "BtnSSIFlastmod", u"flastmod",
                u"Wstawienie czasu ostatniej modyfikacji (flastmod)");
    // "<?php ?>" and "<?php echo ; ?>" would both give the tag word "php", and "<% %>" and "<%=
    // %>" give none. The explicit names "PHP", "PHPEcho", "ASP" and "ASPEcho" keep the four pop-up
    // items distinct.
    t.row(Kind::Wrap, u"<?PHP \r\n", u"\r\n?>")
        .button(P::ServerSide, "BtnPHP", u"PHP", u"Kod PHP (<?php ?>)")
        .popup(P::ServerSide, u"<?php ?>", "PHP");
    t.row(Kind::Wrap, u"<?PHP echo ", u"; ?>")
        .button(P::ServerSide, "BtnPHPEcho", u"PHP echo", u"Wypisanie zmiennej PHP")
        .popup(P::ServerSide, u"<?php echo ; ?>", "PHPEcho");
    t.row(Kind::Wrap, u"<% \r\n", u"\r\n%>")
        .button(P::ServerSide, "BtnASP", u"ASP", u"Kod ASP (<% %>)")
        .popup(P::ServerSide, u"<% %>", "ASP");
    t.row(Kind::Wrap, u"<%= ", u" %>")
        .button(P::ServerSide, "BtnASPEcho", u"ASP =", u"Wypisanie zmiennej ASP")
        .popup(P::ServerSide, u"<%= %>", "ASPEcho");
    t.serverSide({u"<!--include -->", u"<!--exec -->", u"<!--echo -->", u"<!--fsize -->",
                  u"<!--flastmod -->", u"<!--config -->", u"<!--odbc -->", u"<!--email -->",
                  u"<!--if -->", u"<!--goto -->", u"<!--label -->", u"<!--break -->"});

    // Znaki: the character buttons insert their hints.
    struct Character
    {
        const char *name;
        const char16_t *text;
        const char16_t *entity;
    };
    // Each button's hint equals its entity, which is also the row's before text. The ampersand
    // button's text is doubled so Qt shows a literal '&'.
    static const Character characters[] = {
        {"BtnZnakLt", u"<", u"&lt;"},      {"BtnZnakGt", u">", u"&gt;"},
        {"BtnZnakAmp", u"&&", u"&amp;"},   {"BtnZnakQuot", u"\"", u"&quot;"},
        {"BtnZnakCopy", u"©", u"&copy;"}, {"BtnZnakReg", u"®", u"&reg;"},
        {"BtnZnakTrade", u"™", u"&trade;"},
    };
    for (const Character &c : characters)
        t.row(Kind::Plain, c.entity).button(P::Znaki, c.name, c.text, c.entity);
    t.row(Kind::Plain, u"&nbsp;")
        .button(P::Znaki, "BtnZnakNbsp", u"nb", u"Niełamliwa spacja (&nbsp;)")
        .menu(u"Wstaw", u"Niełamliwą spację", "Ctrl+Shift+Space");
    t.entities({u"&&nbsp;", u"&&lt; (<)", u"&&gt; (>)", u"&&amp; (&&)", u"&&quot; (\")",
                u"&&copy; (copyright)", u"&&reg; (registered)", u"&&trade; (trademark)",
                u"&&plusmn; (plus minus)", u"&&deg; (stopień)", u"&&ndash; (mały myślnik)",
                u"&&mdash; (duży myślnik)"});

    // "&Ogonki": the character set declarations.
    t.row(Kind::Wrap,
          u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">")
        .menu(u"Ogonki", u"Wstaw deklarację IS&O");
    t.row(Kind::Wrap,
          u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">")
        .menu(u"Ogonki", u"Wstaw deklarację Wi&n");

    // The only toolbar button; it sits on "TbarRozne", and its menu item carries its own hint.
    t.row(Kind::Repeat)
        .toolbarButton("TbarRozne", "BtnWstawJRaz", u"Jeszcze", u"Wstaw jeszcze raz")
        .menu(u"HTML", u"Wstaw &jeszcze raz", "Ctrl+T",
              u"Wstawia ponownie ostatnio wstawiony znacznik");

    // Both lists are moved into the result; the builder is empty afterwards.
    return {t.takeRows(), t.takeSubmenus()};
}

const Table &table()
{
    // A function-local static is built once, on the first call, and its initialization is
    // thread-safe under C++11. Every later call returns the same object, which lives until the
    // program ends.
    static const Table built = buildTable();
    return built;
}

} // namespace

// The reference stays valid for the whole run, since it points into the static table.
const QList<Command> &commandTable()
{
    return table().rows;
}

const QList<Submenu> &submenus()
{
    return table().submenus;
}

// Searches rows in table order and each row's controls in order, returning the first match. It
// returns nullptr when no control has that name. The pointer refers into the static table, so it
// never dangles.
const Command *findCommand(QStringView controlName)
{
    for (const Command &command : commandTable()) {
        for (const Control &control : command.controls) {
            if (control.name == controlName)
                return &command;
        }
    }
    return nullptr;
}

// The page's integer value is the index, so the entries must follow HtmlPage's order and page must
// be one of its kHtmlPageCount values.
QString htmlPageTitle(HtmlPage page)
{
    static const char16_t *const titles[kHtmlPageCount] = {
        u"Podstawowe", u"Format", u"Style",      u"Czcionki",    u"Listy", u"Tabele",
        u"Ramki",      u"Formularze", u"Interakcja", u"Server-side", u"Znaki"};
    return QString::fromUtf16(titles[int(page)]);
}

// Indexed like the titles; the result prefixes every pop-up item name and pop-up submenu place.
QString htmlPopupName(HtmlPage page)
{
    static const char *const names[kHtmlPageCount] = {
        "HTMLPopupPodst", "HTMLPopupFormat", "HTMLPopupStyle", "HTMLPopupFont",
        "HTMLPopupLists", "HTMLPopupTable",  "HTMLPopupFrames", "HTMLPopupForms",
        "HTMLPopupInter", "HTMLPopupSSI",    "HTMLPopupZnaki"};
    return QString::fromLatin1(names[int(page)]);
}

// The shared hint of items in the "Wstaw" menu that are not given one of their own.
QString wstawHint()
{
    return QStringLiteral("Ta opcja ma swój ekwiwalent na jednej z zakładek HTML.");
}

// The base is the prefix plus the caption's ASCII letters and digits. The smallest number from 1
// not yet in used is appended and recorded, so even the first name gets "1": ("HTML", "&Pochyl")
// gives "HTMLPochyl1", and a second such caption would give "HTMLPochyl2". The loop ends because
// used is finite.
QString menuItemName(QStringView prefix, QStringView caption, QStringList &used)
{
    QString base = prefix.toString();
    for (QChar c : caption) {
        if (isAsciiAlnum(c))
            base += c;
    }
    for (int number = 1;; ++number) {
        QString name = base + QString::number(number);
        if (!used.contains(name)) {
            used.append(name);
            return name;
        }
    }
}

} // namespace Insertion
