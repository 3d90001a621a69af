/*
 * Wires typing aids into every editor page: it reads three side-bar switches, adds the parameter
 * submenu to the editor pop-up and hooks each existing and each newly created page. Each page gets
 * a callback for a typed '>' and one for a typed space, plus a handler of its Scintilla user
 * lists, all guarded by a QPointer so a deleted page is skipped. The parameter list and the value
 * list are chained: showList records the page and caret, and acceptEntry replaces the typed text
 * from there. For choice or colour attributes, acceptEntry then schedules the value list with the
 * values kept in m_entryValues. Each aid first asks openingTagBefore for the tag being typed and
 * expandAttributes for its attributes.
 */
#include "typingaids.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "platform/setupoptions.h"
#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "tags/tagparser.h"
#include "tags/ui/pagewindows.h"
#include "tags/ui/tagcommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTimer>

namespace Tags {

namespace {

using ColorMemo::MemoPos;
using Editor::TEditor;
using Sci = QsciScintillaBase;

// Key of the option read by entryCase on each insertion; when it is checked, entries keep their
// own case.
const QString kLowerCase = QStringLiteral("_OgWstMale");

// "short|long": the tool tip and the status-bar text.
void setHint(QAbstractButton *button, const QString &hint)
{
    if (!button)
        return;
    // With no '|' both sections return the whole hint, so tool tip and status tip match; "A|B"
    // gives "A" and "B".
    button->setToolTip(hint.section(u'|', 0, 0));
    button->setStatusTip(hint.section(u'|', -1));
}

bool isDown(const QAbstractButton *button)
{
    // A switch missing from the side bar counts as off, so its aid stays inactive.
    return button && button->isChecked();
}

// The name of the tag being typed before pos: none outside a tag, for a bare "<" or for a
// closing tag.
std::optional<QString> openingTagBefore(const ColorMemo::MemoText &text, qint64 pos)
{
    std::optional<QString> name = tagNameBefore(PageWindows(text), pos);
    if (!name || name->isEmpty() || name->startsWith(u'/'))
        return std::nullopt;
    return name;
}

} // namespace

TypingAidCommands::TypingAidCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                                     TagCommands &tagCommands, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_chkHTMLHint(menuSlots.sideSwitches.value(QStringLiteral("ChkHTMLHint")))
    , m_chkWstawiacz(menuSlots.sideSwitches.value(QStringLiteral("ChkWstawiacz")))
    , m_chkZamykanie(menuSlots.sideSwitches.value(QStringLiteral("ChkZamykanie")))
{
    setObjectName(QStringLiteral("TypingAidCommands"));
    setHint(m_chkHTMLHint,
            QStringLiteral("Podpowiedzi składniowe, wyświetlane w zielonych dymkach,\r\n"
                           "zawierające składnię i opis znacznika|Wyświetlanie podpowiedzi z "
                           "argumentami i opisem znacznika, przy którym jest kursor"));
    setHint(m_chkWstawiacz,
            QStringLiteral("Wstawianie parametrów znacznika, czyli pokazywanie\r\nlisty "
                           "parametrów taga podczas jego edycji w edytorze|Po wciśnięciu spacji "
                           "wewnatrz jakiegos znacznika w edytorze, program rozwinie listę ze "
                           "wszystkimi możliwymi parametrami."));
    setHint(m_chkZamykanie,
            QStringLiteral("Automatyczne dodawanie znacznika zamykającego </ >|Automatyczne "
                           "zamykanie znaczników, gdy wymaga tego standard 4.0"));

    // Without an editor pop-up the submenu is not made and m_parInserter stays null;
    // refillParameterMenu is connected only in this case, so it never meets the null.
    if (QMenu *popup = menuSlots.editorPopup) {
        m_parInserter = new QMenu(QStringLiteral("Wstaw &parametr"), popup);
        m_parInserter->setObjectName(QStringLiteral("ParInserter"));
        m_parInserter->menuAction()->setObjectName(QStringLiteral("ParInserter"));
        popup->addMenu(m_parInserter);
        // Refilled each time the pop-up is about to show, so the entries follow the caret at that
        // moment.
        connect(popup, &QMenu::aboutToShow, this, &TypingAidCommands::refillParameterMenu);
    }

    // TagCommands asks this object for the syntax hint text of a page.
    tagCommands.setSyntaxHintText([this](TEditor *page) { return hintText(page); });
    connect(&m_shell, &Editor::Shell::pageCreated, this, &TypingAidCommands::attachTo);
    // Pages made before this object are hooked here; later ones are hooked through pageCreated.
    for (TEditor *page : m_shell.pages())
        attachTo(page);
}

void TypingAidCommands::attachTo(TEditor *page)
{
    // The callbacks can run after the page is deleted; the QPointer is then null and each callback
    // checks it.
    const QPointer<TEditor> guarded(page);
    // For a deleted page the '>' callback returns false, so the key is not claimed.
    page->setTypingAids(
        [this, guarded] { return guarded && closingBracketTyped(guarded); },
        [this, guarded] {
            if (guarded)
                spaceTyped(guarded);
        });
    connect(page, &QsciScintilla::userListActivated, this,
            [this, guarded](int id, const QString &entry) {
                // The id tells which of the two lists was accepted; lists with any other id are
                // ignored here.
                if (guarded && id == kParameterList)
                    acceptEntry(guarded, entry);
                else if (guarded && id == kValueList)
                    acceptValue(guarded, entry);
            });
}

bool TypingAidCommands::closingBracketTyped(TEditor *page)
{
    Editor::Insertion *insertion = m_shell.insertion();
    // With the switch off or no insertion helper, returns false and the '>' is typed as usual.
    if (!isDown(m_chkZamykanie) || !insertion)
        return false;
    // An open list is closed before the text changes.
    if (page->isListActive())
        page->cancelList();
    ColorMemo::MemoText &text = page->memoText();
    // The snapshot comes before any change, so one undo also restores a replaced selection.
    page->TakeUndoSnapshot();
    // The edits below make one step of the page's undo.
    insertion->setSnapshotSwitch(false);
    // A typed character replaces the selection.
    if (text.selectionLength() > 0)
        text.replaceSelection(QString());
    // Puts '>' before the caret and nothing after it.
    insertion->wrap(QStringLiteral(">"), QString());
    // The '>' just written sits at caret - 1, and the name is read before it: '<p' with the caret
    // at 2 becomes '<p>' with the caret at 3, and bracket 2 finds 'p'.
    const qint64 bracket = text.caretPosition().value - 1;
    const std::optional<QString> name = openingTagBefore(text, bracket);
    // The closing tag goes after the caret, leaving the caret between '<p>' and '</p>'.
    if (name && closingTagWanted(m_shell.tagDefinitions(), m_shell.settings(), *name))
        insertion->wrap(QString(), QStringLiteral("</") + *name + u'>');
    // Switched back on even when no closing tag was added; returning true tells the page the '>'
    // is already written.
    insertion->setSnapshotSwitch(true);
    return true;
}

QStringList TypingAidCommands::entriesBefore(TEditor *page, qint64 pos) const
{
    const std::optional<QString> name = openingTagBefore(page->memoText(), pos);
    if (!name)
        return {};
    QStringList entries;
    for (const ExpandedAttribute &attribute :
         expandAttributes(m_shell.tagDefinitions(), *name).attributes)
        entries.append(attributeEntryText(attribute));
    return entries;
}

void TypingAidCommands::spaceTyped(TEditor *page)
{
    if (!isDown(m_chkWstawiacz))
        return;
    const ColorMemo::MemoText &text = page->memoText();
    const qint64 caret = text.caretPosition().value;
    // No list inside a quoted attribute value, where a space belongs to the value.
    if (insideQuotes(PageWindows(text), caret))
        return;
    const std::optional<QString> name = openingTagBefore(text, caret);
    if (!name)
        return;
    QStringList entries;
    // Cleared before each list so that entries of an earlier tag bring no values.
    m_entryValues.clear();
    for (const ExpandedAttribute &attribute :
         expandAttributes(m_shell.tagDefinitions(), *name).attributes) {
        const QString entry = attributeEntryText(attribute);
        entries.append(entry);
        const AttributeDefinition &definition = attribute.definition;
        // Only quoted attributes get values, since acceptEntry opens the value list only when the
        // written entry ends in a quote.
        if (definition.quoted && definition.type == ControlType::Choice)
            m_entryValues.insert(entry, definition.list);
        else if (definition.quoted && definition.type == ControlType::Color)
            m_entryValues.insert(entry, htmlColorNames());
    }
    // Scintilla shows no empty list: a tag without attributes gets none.
    if (entries.isEmpty())
        return;
    // A quote, "=" or ">" is typed and closes the list, as Escape does.
    showList(page, kParameterList, entries, "\"=>");
}

void TypingAidCommands::showList(TEditor *page, int id, const QStringList &items,
                                 const char *stops)
{
    m_listPage = page;
    // The caret is just after the typed space; acceptEntry replaces from here to the caret, i.e.
    // whatever was typed to filter the list.
    m_listStart = page->memoText().caretPosition().value;
    // Typing goes on into the page while the list follows it, without regard to case. The
    // entries keep their order; Scintilla finds typed text in any order so.
    page->SendScintilla(Sci::SCI_AUTOCSETAUTOHIDE, 0UL);
    page->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1UL);
    page->SendScintilla(Sci::SCI_AUTOCSETORDER, Sci::SC_ORDER_CUSTOM);
    // Stops are given per call: the parameter list closes on a quote, '=' or '>', and the value
    // list on a quote or '>'.
    page->SendScintilla(Sci::SCI_AUTOCSTOPS, 0UL, stops);
    page->showUserList(id, items);
}

void TypingAidCommands::acceptEntry(TEditor *page, const QString &entry)
{
    ColorMemo::MemoText &text = page->memoText();
    const qint64 caret = text.caretPosition().value;
    // Falls back to the caret when the list came from another page or the caret moved before its
    // start, so nothing before the list's origin is replaced.
    const qint64 start = m_listPage == page && m_listStart <= caret ? m_listStart : caret;
    // Cleared so that a later acceptance cannot reuse this start.
    m_listPage = nullptr;
    const QString written = entryCase(entry);
    page->TakeUndoSnapshot();
    // No repaint until the caret is in its place.
    page->setUpdatesEnabled(false);
    // Selects what was typed since the list opened: start 10 and caret 13 after typing 'hre'
    // select three characters, which the entry replaces.
    text.setSelection(MemoPos(start), caret - start);
    text.replaceSelection(written);
    // An entry ending in a quote puts the caret between its two quotes.
    if (written.endsWith(u'"'))
        text.setSelection(text.caretPosition() - 1, 0);
    page->setUpdatesEnabled(true);
    // Looked up by the entry as listed, not as written by entryCase.
    const QStringList values = m_entryValues.value(entry);
    if (!values.isEmpty() && written.endsWith(u'"')) {
        // Shown once this list's own selection notice is over.
        QTimer::singleShot(0, page, [this, page = QPointer<TEditor>(page), values] {
            if (page && !page->isListActive())
                showList(page, kValueList, values, "\">");
        });
    }
}

void TypingAidCommands::acceptValue(TEditor *page, const QString &value)
{
    ColorMemo::MemoText &text = page->memoText();
    const qint64 caret = text.caretPosition().value;
    // Same start rule as acceptEntry; showList set m_listStart again, between the quotes, when the
    // value list opened.
    const qint64 start = m_listPage == page && m_listStart <= caret ? m_listStart : caret;
    m_listPage = nullptr;
    page->TakeUndoSnapshot();
    text.setSelection(MemoPos(start), caret - start);
    // The value goes in as given, without entryCase.
    text.replaceSelection(value);
}

QString TypingAidCommands::hintText(TEditor *page) const
{
    const ColorMemo::MemoText &text = page->memoText();
    const std::optional<QString> name = openingTagBefore(text, text.caretPosition().value);
    if (!name)
        return QString();
    QStringList names;
    for (const ExpandedAttribute &attribute :
         expandAttributes(m_shell.tagDefinitions(), *name).attributes)
        names.append(attribute.name);
    QString hint;
    // A tag without attributes gets only its description, with no name line.
    if (!names.isEmpty())
        hint = name->toUpper() + QStringLiteral(": ") + names.join(QStringLiteral(", "))
               + QStringLiteral("\r\n");
    // A tag with no info adds nothing, so the whole hint can be empty.
    return hint + tagInfo(m_shell.tagDefinitions(), *name).value_or(QString());
}

void TypingAidCommands::refillParameterMenu()
{
    m_parInserter->clear();
    TEditor *page = m_shell.currentPage();
    QStringList entries;
    // No entries while text is selected or no page is open, which disables the submenu.
    if (page && page->memoText().selectionLength() == 0)
        entries = entriesBefore(page, page->memoText().caretPosition().value);
    for (const QString &entry : std::as_const(entries)) {
        QAction *action = m_parInserter->addAction(entry);
        // The entry is captured by value, so each action inserts its own text.
        connect(action, &QAction::triggered, this, [this, entry] { insertParameter(entry); });
    }
    m_parInserter->menuAction()->setEnabled(!entries.isEmpty());
}

void TypingAidCommands::insertParameter(const QString &entry)
{
    TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    ColorMemo::MemoText &text = page->memoText();
    // The entry goes where attributeInsertPosition says, not at the caret itself, with a space
    // before it.
    const qint64 at = attributeInsertPosition(PageWindows(text), text.caretPosition().value);
    const QString written = entryCase(entry);
    page->TakeUndoSnapshot();
    text.setSelection(MemoPos(at), 0);
    text.replaceSelection(u' ' + written);
    if (written.endsWith(u'"'))
        text.setSelection(text.caretPosition() - 1, 0);
}

QString TypingAidCommands::entryCase(const QString &entry) const
{
    // With the option checked the entry keeps its case; otherwise 'href=""' is written 'HREF=""'.
    return m_shell.options().isChecked(kLowerCase) ? entry : entry.toUpper();
}

} // namespace Tags
