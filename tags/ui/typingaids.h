#pragma once

#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QMenu;

namespace Tags {

class TagCommands;

// Help while markup is typed by hand, from what the tag definitions know: ">" adds the closing
// tag when the tag needs one; a space inside a tag opens the list of its attributes; the page's
// hint shows the syntax and description of the tag at the caret; the page pop-up's "Wstaw
// &parametr" offers the attributes too. Each reads only the text around the caret, so they cost
// the same at the end of a 50 MB page as on a small one.
class TypingAidCommands : public QObject
{
    Q_OBJECT
public:
    // The ids of the parameter list and of the list of an attribute's values among the page's
    // Scintilla user lists.
    static constexpr int kParameterList = 1;
    static constexpr int kValueList = 2;

    TypingAidCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                      TagCommands &tagCommands, QObject *parent);

    // A ">" about to be typed into page: true when the aid typed it (and the closing tag).
    bool closingBracketTyped(Editor::TEditor *page);
    // A space typed into page: opens the parameter list when the caret is in a tag.
    void spaceTyped(Editor::TEditor *page);
    // An entry of the parameter list accepted (Enter or a click). An attribute of a choice or a
    // colour then lists its values, the caret between its quotes.
    void acceptEntry(Editor::TEditor *page, const QString &entry);
    // A value of that list accepted: it goes between the quotes.
    void acceptValue(Editor::TEditor *page, const QString &value);
    // The hint for the tag before the caret: its name and attributes, then its description.
    QString hintText(Editor::TEditor *page) const;
    // The entries offered for the tag before pos: name, "=" and two quotes as the definitions
    // say; empty outside a tag or for a tag without attributes.
    QStringList entriesBefore(Editor::TEditor *page, qint64 pos) const;

private:
    void attachTo(Editor::TEditor *page);
    void refillParameterMenu();
    void insertParameter(const QString &entry);
    // An entry as it goes into the page: upper case unless tags are written in lower case.
    QString entryCase(const QString &entry) const;
    // Shows a user list at the caret, remembering where it opened.
    void showList(Editor::TEditor *page, int id, const QStringList &items, const char *stops);

    Editor::Shell &m_shell;
    QAbstractButton *m_chkHTMLHint = nullptr;
    QAbstractButton *m_chkWstawiacz = nullptr;
    QAbstractButton *m_chkZamykanie = nullptr;
    QMenu *m_parInserter = nullptr;
    // The page and caret position (after the space) at which the parameter list opened.
    QPointer<Editor::TEditor> m_listPage;
    qint64 m_listStart = 0;
    // The values of each attribute entry of the list last shown, by entry (empty: none).
    QHash<QString, QStringList> m_entryValues;
};

} // namespace Tags
