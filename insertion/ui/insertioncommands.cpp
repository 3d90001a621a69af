/*
 * Builds and runs the insertion commands listed in commandTable(). Each control becomes a tool
 * button on an HTML tab page or the shared toolbar, or an action in a named menu or submenu, and
 * all of them call runCommand. runCommand dispatches on the command's kind, and most kinds end in
 * primitive(), which plans the text with planInsertion, writes it over the selection, reselects,
 * and remembers the open/close pair for Repeat. Page-change and idle signals keep enabled states
 * and the two mode buttons in step with the current page, and the object registers itself with the
 * shell.
 */
#include "insertioncommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace Insertion {

namespace {

using Sci = QsciScintillaBase;

const QString kParagraphEnd = QStringLiteral("_ZnP");
const QString kLowerCase = QStringLiteral("_OgWstMale");

// A hint "short|long" shows its short part as the tool tip and its long part in the status bar.
void setHint(QWidget *widget, const QString &hint)
{
    // With no '|' in the hint, both parts are the whole text; "a|b" gives tool tip "a" and status
    // tip "b".
    widget->setToolTip(hint.section(u'|', 0, 0));
    widget->setStatusTip(hint.section(u'|', -1));
}

} // namespace

InsertionCommands::InsertionCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                                     QMenu *wstaw, QTabWidget *htmlPages, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_shellAlive(&shell)
    , m_htmlPages(htmlPages)
    , m_wstaw(wstaw)
    , m_chkAuto(menuSlots.sideSwitches.value(QStringLiteral("ChkAuto")))
{
    setObjectName(QStringLiteral("InsertionCommands"));
    buildControls(menuSlots, wstaw);

    // A page switch changes both the enabled state and the mode buttons. Idle refreshes only the
    // mode buttons, so a changed InputMode shows even without a page switch.
    connect(&m_shell, &Editor::Shell::currentPageChanged, this, [this](Editor::TEditor *page) {
        updateEnabled(page);
        updateModeButtons();
    });
    connect(&m_shell, &Editor::Shell::idle, this, &InsertionCommands::updateModeButtons);
    updateEnabled(m_shell.currentPage());
    updateModeButtons();
    // Registered only once every control exists and the initial states are set.
    m_shell.setInsertion(this);
}

InsertionCommands::~InsertionCommands()
{
    // Touches m_shell only while m_shellAlive still holds, and clears the registration only if it
    // is still this object, so a newer registration is left alone.
    if (m_shellAlive && m_shell.insertion() == this)
        m_shell.setInsertion(nullptr);
}

QWidget *InsertionCommands::pageWidget(HtmlPage page)
{
    // A reference into the array, so the widget is made once on first request and stored in place.
    // Tabs are added in the order pages are first requested.
    QWidget *&widget = m_pageWidgets[int(page)];
    if (!widget) {
        widget = new QWidget(m_htmlPages);
        const QString title = htmlPageTitle(page);
        widget->setObjectName(QStringLiteral("Ts") + QString(title).remove(u'-'));
        auto *layout = new QHBoxLayout(widget);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(1);
        m_htmlPages->addTab(widget, title);
    }
    return widget;
}

QMenu *InsertionCommands::menuAt(const QString &path, const Editor::MenuSlots &menuSlots,
                                 QMenu *wstaw)
{
    // Fixed top-level names map to the given menus and popup names to the per-page pop-ups. Any
    // other path names a submenu below them.
    if (path == u"Wstaw")
        return wstaw;
    if (path == u"HTML")
        return menuSlots.html;
    if (path == u"Ogonki")
        return menuSlots.ogonki;
    for (int page = 0; page < kHtmlPageCount; ++page) {
        if (path == htmlPopupName(HtmlPage(page)))
            return m_popups[page];
    }
    if (QMenu *made = m_submenus.value(path))
        return made;
    // A submenu: made now, put after the items of its menu once they are all in.
    QMenu *parentMenu = menuAt(path.section(u'/', 0, -2), menuSlots, wstaw);
    auto *submenu = new QMenu(path.section(u'/', -1), parentMenu);
    for (const Submenu &known : submenus()) {
        if (known.path == path)
            submenu->setObjectName(known.name);
    }
    m_submenus.insert(path, submenu);
    m_submenuOrder.append(path);
    return submenu;
}

void InsertionCommands::buildControls(const Editor::MenuSlots &menuSlots, QMenu *wstaw)
{
    // All tab pages and pop-ups exist, in page order, before any button or action needs one.
    for (int page = 0; page < kHtmlPageCount; ++page) {
        pageWidget(HtmlPage(page));
        auto *popupMenu = new QMenu(m_htmlPages);
        popupMenu->setObjectName(htmlPopupName(HtmlPage(page)));
        m_popups[page] = popupMenu;
    }

    for (const Command &command : commandTable()) {
        const bool later = command.kind == CommandKind::Later;
        // Keyed by the table entry's address, and the lambdas below capture the entry by
        // reference. The entries of commandTable() must therefore keep their addresses for this
        // object's lifetime.
        QList<QObject *> &controls = m_controls[&command];
        for (const Control &control : command.controls) {
            if (control.kind == Control::Kind::Button) {
                // An empty place puts the button on its tab page; any other place puts it on the
                // shared toolbar.
                QWidget *holder = control.place.isEmpty() ? pageWidget(control.page)
                                                          : menuSlots.tbarRozne;
                auto *button = new QToolButton(holder);
                button->setObjectName(control.name);
                button->setText(control.caption);
                setHint(button, control.hint);
                button->setAutoRaise(true);
                button->setCheckable(control.checkable);
                button->setEnabled(!later);
                connect(button, &QToolButton::clicked, this,
                        [this, &command](bool down) { runCommand(command, down); });
                if (control.place.isEmpty())
                    holder->layout()->addWidget(button);
                else
                    menuSlots.tbarRozne->addWidget(button);
                // These three buttons are kept for later state updates. updateEnabled and
                // updateModeButtons use them without a null check, so the table must provide a
                // button for each of these kinds.
                if (command.kind == CommandKind::ListModeToggle)
                    m_btnTrybList = button;
                else if (command.kind == CommandKind::TableModeToggle)
                    m_btnTabTryb = button;
                else if (command.kind == CommandKind::Repeat)
                    m_btnWstawJRaz = button;
                controls.append(button);
                continue;
            }
            auto *action = new QAction(control.caption, this);
            action->setObjectName(control.name);
            action->setStatusTip(control.hint);
            action->setToolTip(control.hint);
            action->setEnabled(!later);
            if (!control.shortcut.isEmpty()) {
                const QList<QKeySequence> keys
                    = QKeySequence::listFromString(control.shortcut, QKeySequence::PortableText);
                action->setShortcuts(keys);
            }
            connect(action, &QAction::triggered, this, [this, &command] { runCommand(command); });
            menuAt(control.place, menuSlots, wstaw)->addAction(action);
            controls.append(action);
        }
    }
    // Submenus are added only after all actions, in creation order, so each one sits below its
    // menu's items.
    for (const QString &path : std::as_const(m_submenuOrder))
        menuAt(path.section(u'/', 0, -2), menuSlots, wstaw)->addMenu(m_submenus.value(path));
    // A trailing stretch keeps each page's buttons packed to the left.
    for (QWidget *page : m_pageWidgets)
        static_cast<QHBoxLayout *>(page->layout())->addStretch();

    m_btnZnaczniki = new QToolButton(menuSlots.tbarRozne);
    m_btnZnaczniki->setObjectName(QStringLiteral("BtnZnaczniki"));
    m_btnZnaczniki->setText(QStringLiteral("<>"));
    setHint(m_btnZnaczniki, QStringLiteral("Lista znaczników"));
    m_btnZnaczniki->setAutoRaise(true);
    // Releasing the left button opens the pop-up where the mouse is.
    connect(m_btnZnaczniki, &QToolButton::released, this,
            [this] { BtnZnacznikiClick(QCursor::pos()); });
    menuSlots.tbarRozne->addWidget(m_btnZnaczniki);
}

bool InsertionCommands::connectLater(const QString &controlName, std::function<void()> run)
{
    const Command *command = findCommand(controlName);
    // Fails for an unknown name, a command that is not of the Later kind, or an empty function. On
    // success, every control of that command is enabled.
    if (!command || command->kind != CommandKind::Later || !run)
        return false;
    m_later.insert(command, std::move(run));
    for (QObject *control : m_controls.value(command)) {
        if (auto *action = qobject_cast<QAction *>(control))
            action->setEnabled(true);
        else if (auto *widget = qobject_cast<QWidget *>(control))
            widget->setEnabled(true);
    }
    return true;
}

void InsertionCommands::updateEnabled(Editor::TEditor *page)
{
    const bool enabled = page != nullptr;
    if (m_wstaw)
        m_wstaw->menuAction()->setEnabled(enabled);
    // Only the Wstaw menu, Repeat and the tag list follow the page. Other controls stay enabled,
    // and runCommand checks for a page itself.
    m_btnWstawJRaz->setEnabled(enabled);
    m_btnZnaczniki->setEnabled(enabled);
}

void InsertionCommands::updateModeButtons()
{
    const Editor::TEditor *page = m_shell.currentPage();
    // No page counts as mode 0, which unchecks both buttons.
    const int mode = page ? page->InputMode : 0;
    m_btnTrybList->setChecked(mode == 1);
    m_btnTabTryb->setChecked(mode == 2);
}

bool InsertionCommands::autoInterpretation() const
{
    // m_chkAuto is null when menuSlots has no such side switch; auto interpretation is then off.
    return m_chkAuto && m_chkAuto->isChecked();
}

QString InsertionCommands::optionText(const QString &name) const
{
    // An option emptied by hand means its built-in text, not an empty tag.
    const QString text = m_shell.options().text(name);
    return text.isEmpty() ? Platform::SetupOptions::builtInText(name) : text;
}

void InsertionCommands::wrap(const QString &before, const QString &after)
{
    primitive(Primitive::Wrap, before, after);
}

void InsertionCommands::block(const QString &before, const QString &after)
{
    primitive(Primitive::Block, before, after);
}

void InsertionCommands::wrapAsWritten(const QString &before, const QString &after)
{
    primitive(Primitive::Wrap, before, after, true);
}

void InsertionCommands::insertPlain(const QString &text)
{
    if (Editor::TEditor *page = m_shell.currentPage())
        page->memoText().replaceSelection(text);
}

void InsertionCommands::setSnapshotSwitch(bool on)
{
    // An unchanged value does nothing, so callers can save and restore the switch around nested
    // steps. If grouping is already off, Skeleton's setSnapshotSwitch(false) and its restore are
    // no-ops, and the outer group continues.
    if (on == m_snapshotSwitch)
        return;
    m_snapshotSwitch = on;
    // The steps of a multi-step command make one action of the page's undo, so one undo takes
    // back the whole command.
    if (!on) {
        // The grouped page is remembered so the end action goes to the page where the group began,
        // even if the current page has changed.
        m_groupedPage = m_shell.currentPage();
        if (m_groupedPage)
            m_groupedPage->SendScintilla(Sci::SCI_BEGINUNDOACTION);
    } else {
        if (m_groupedPage)
            m_groupedPage->SendScintilla(Sci::SCI_ENDUNDOACTION);
        m_groupedPage = nullptr;
    }
}

void InsertionCommands::primitive(Primitive kind, const QString &before, const QString &after,
                                  bool asWritten)
{
    Editor::TEditor *page = m_shell.currentPage();
    if (!page)
        return;
    // Text inserted as written ignores the lower-case option.
    const bool lowerCase = !asWritten && m_shell.options().isChecked(kLowerCase);
    // A snapshot is taken per primitive only while grouping is off; inside a group the whole
    // command is one undo action.
    if (m_snapshotSwitch)
        page->TakeUndoSnapshot();
    ColorMemo::MemoText &text = page->memoText();
    const qint64 start = text.selectionStart().value;
    const qint64 length = text.selectionLength();
    // With no selection, start is the caret and the selected text is empty.
    const QString selected = length > 0 ? text.selectedText() : QString();
    InsertPlan plan = planInsertion(kind, before, after, selected, start, length, lowerCase);
    text.replaceSelection(plan.replacement);
    const ColorMemo::MemoPos selectionStart(plan.selectionStart);
    text.setSelection(selectionStart, plan.selectionLength);

    // Tag take-up runs only outside a group, with auto interpretation on and a plan that marks a
    // tag to take up.
    if (m_snapshotSwitch && autoInterpretation() && plan.takesUpTag) {
        // The search for the inserted tag never reaches below its start, so it cannot take up
        // an unrelated tag above the insertion.
        Editor::TagEditing *tagEditing = m_shell.tagEditing();
        const Editor::TagTakeUp found = tagEditing
                                            ? tagEditing->takeUpTagAtCaret(true, plan.tagStart)
                                            : Editor::TagTakeUp::NotFound;
        // Only a tag loaded into the grid keeps the selection the search made; otherwise the
        // next key would replace the user's text along with the markup around it.
        if (found != Editor::TagTakeUp::Loaded && m_shell.pages().contains(page))
            text.setSelection(selectionStart, plan.selectionLength);
        // Returns before remembering, so Repeat keeps the previous pair when no tag is found.
        if (found == Editor::TagTakeUp::NotFound)
            return;
    }
    m_lastInsertOpen = std::move(plan.rememberedBefore);
    m_lastInsertClose = std::move(plan.rememberedAfter);
}

void InsertionCommands::BtnZnacznikiClick(const QPoint &globalPos)
{
    const int index = m_htmlPages->currentIndex();
    // No tab (index -1) or a tab beyond the HTML pages shows no pop-up.
    if (index >= 0 && index < kHtmlPageCount)
        m_popups[index]->popup(globalPos);
}

void InsertionCommands::runCommand(const Command &command, bool down)
{
    const QPointer<Editor::TEditor> page = m_shell.requireCurrentPage();
    // A checkable toggle has already flipped its check state by the time it is clicked, so the
    // mode buttons are reset to match the page.
    if (!page) {
        updateModeButtons();
        return;
    }
    const Platform::SetupOptions &options = m_shell.options();
    switch (command.kind) {
    case CommandKind::Wrap:
    case CommandKind::Block: {
        // NoSnapshot wraps this single primitive in an undo group, and the caller's switch state
        // is restored afterwards.
        const bool withoutSnapshot = command.flags & NoSnapshot;
        const bool switchWas = m_snapshotSwitch;
        if (withoutSnapshot)
            setSnapshotSwitch(false);
        primitive(command.kind == CommandKind::Block ? Primitive::Block : Primitive::Wrap,
                  command.before, command.after);
        if (withoutSnapshot)
            setSnapshotSwitch(switchWas);
        break;
    }
    case CommandKind::Plain:
        insertPlain(command.before);
        break;
    case CommandKind::Paragraph:
        // The closing </P> is written only when the paragraph-end option is on; otherwise the
        // closing text is empty.
        wrap(QStringLiteral("<P>"),
             options.isChecked(kParagraphEnd) ? QStringLiteral("</P>") : QString());
        break;
    case CommandKind::Alignment: {
        const QString opening = optionText(command.before);
        wrap(opening, alignmentClosing(opening, options.isChecked(kParagraphEnd)));
        break;
    }
    case CommandKind::Skeleton: {
        // One snapshot is taken up front, then the doctype and the HTML block are grouped as one
        // undo action.
        page->TakeUndoSnapshot();
        const bool switchWas = m_snapshotSwitch;
        setSnapshotSwitch(false);
        wrap(optionText(QStringLiteral("_ZnDoctype")), QString());
        block(QStringLiteral("<HTML>"), QStringLiteral("</HTML>\r\n"));
        setSnapshotSwitch(switchWas);
        break;
    }
    case CommandKind::Prompt: {
        const std::optional<QString> answer
            = m_shell.inputDialog().ask(command.promptTitle, command.promptLabel, QString());
        // page is a QPointer and is checked again after the prompt, so the text is inserted only
        // if the same page still exists and is still current.
        if (answer && page && page == m_shell.currentPage())
            wrap(command.before.arg(*answer), command.after);
        break;
    }
    case CommandKind::ListModeToggle:
        // The button's check state decides: down sets the mode, up returns to 0.
        page->InputMode = down ? 1 : 0;
        break;
    case CommandKind::TableModeToggle:
        page->InputMode = down ? 2 : 0;
        break;
    case CommandKind::Repeat:
        // Before any insertion, both remembered strings are empty.
        wrap(m_lastInsertOpen, m_lastInsertClose);
        break;
    case CommandKind::Later:
        // A Later command without a handler does nothing; its controls stay disabled until
        // connectLater succeeds.
        if (const std::function<void()> run = m_later.value(&command))
            run();
        break;
    }
    // The flags override the mode after the command. If both are set, table mode wins because it
    // is applied last.
    if (page && (command.flags & SetsListMode))
        page->InputMode = 1;
    if (page && (command.flags & SetsTableMode))
        page->InputMode = 2;
    // Runs for every kind, so toggle buttons always end up matching InputMode.
    updateModeButtons();
}

} // namespace Insertion
