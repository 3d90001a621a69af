/*
 * Wires the two search commands into the editor's "Edycja" menu and toolbar, owns the search
 * steps, and creates the results sheet in the dock it is given. Both commands share one search
 * dialog, made on first use; a command while it is open only switches its tab. The dialog deletes
 * itself when hidden, and the QPointer is reset through its hidden signal. A later command
 * therefore builds a fresh dialog, which reloads its stored settings.
 */
#include "searchcommands.h"

#include "editor/ui/shell.h"
#include "search/ui/findresults.h"
#include "search/ui/searchdial.h"
#include "search/ui/searchsteps.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace Search {

SearchCommands::SearchCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                               QDockWidget *resultsWindow, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("SearchCommands"));
    m_results = new FindResultsSheet(shell, resultsWindow);
    // The steps are given the results sheet, so the sheet has to exist first.
    m_steps = std::make_unique<SearchSteps>(shell, *m_results);

    // Makes one command: a menu action with its shortcut, plus a toolbar button that calls the
    // same member function. Only the action is returned and kept.
    const auto add = [&](const char *name, const QString &caption, const QKeySequence &key,
                         const char *buttonName, const QString &buttonText,
                         void (SearchCommands::*run)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, run);
        menuSlots.edycja->addAction(action);
        auto *button = new QToolButton(menuSlots.tbarEdycja);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setText(buttonText);
        // The tooltip drops the "&" that marks the menu's accelerator letter.
        button->setToolTip(QString(caption).remove(u'&'));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, run);
        menuSlots.tbarEdycja->addWidget(button);
        return action;
    };
    // Separates the search commands from the menu's earlier entries.
    menuSlots.edycja->addSeparator();
    m_znajdz = add("TekstZnajdz1", QStringLiteral("&Znajdź"), QKeySequence(Qt::CTRL | Qt::Key_F),
                   "BtnTekstZnajdz", QStringLiteral("Znajdź"), &SearchCommands::TekstZnajdz1Click);
    m_zamien = add("TekstZamien1", QStringLiteral("Za&mień"), QKeySequence(Qt::CTRL | Qt::Key_R),
                   "BtnTekstZamien", QStringLiteral("Zamień"), &SearchCommands::TekstZamien1Click);
}

SearchCommands::~SearchCommands()
{
    // The dialog refers to the steps: it goes first (storing its settings).
    delete m_dialog.data();
}

TSearchDial *SearchCommands::dialog() const
{
    return m_dialog;
}

void SearchCommands::TekstZnajdz1Click()
{
    openDialog(0);
}

void SearchCommands::TekstZamien1Click()
{
    openDialog(1);
}

void SearchCommands::openDialog(int tab)
{
    if (!m_dialog) {
        // Parented to the shell's dialog window, not to this object. The explicit delete in the
        // destructor is what ends it together with the commands.
        m_dialog = new TSearchDial(m_shell.settings(), *m_steps, m_shell.dialogParent());
        // Destroyed when hidden (it deletes itself); the next command makes a new one.
        connect(m_dialog, &TSearchDial::hidden, this, [this] { m_dialog = nullptr; });
    }
    // Tab 0 is find and 1 is replace, as indexed in the dialog's tab bar.
    m_dialog->showTab(tab);
}

} // namespace Search
