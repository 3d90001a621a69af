#pragma once

#include "editor/ui/menuslots.h"

#include <QHash>
#include <QObject>

class QAction;

namespace Editor {

class DocumentPages;
class Shell;
class TEditor;

// The edit commands of "&Edycja" and the pages' pop-up (undo through the program undo, cut,
// copy, paste, clear, select all) with their enabling, switching to the next and previous
// document (F6, Shift+F6), and the pages' look: word wrap, colouring, automatic indent.
class EditCommands : public QObject
{
    Q_OBJECT
public:
    EditCommands(Shell &shell, DocumentPages &pages, const MenuSlots &menuSlots,
                 QObject *parent = nullptr);

    bool wordWrap() const;
    // Sets the switch as a click that leaves it in that state does.
    void setWordWrap(bool wrap);

    // "&Zawijanie wierszy" and side-bar ChkZawijanie: flips word wrap on every page.
    void KonfZawijanie1Click();
    // Applies the colouring switch ChkKolor and the colouring options to the rules of every
    // page and of the pages to come.
    void ChkKolorClick();
    void NastClick();
    void PoprzClick();

private:
    // Enables the edit commands as the current page allows; runs at every idle moment.
    void updateEnabled();

    Shell &m_shell;
    DocumentPages &m_pages;
    MenuSlots m_slots;
    QHash<QString, QAction *> m_editActions;
    QAction *m_konfZawijanie = nullptr;
    bool m_clipboardHasText = false;
};

} // namespace Editor
