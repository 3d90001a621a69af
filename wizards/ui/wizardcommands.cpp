/*
 * Wires the table wizard, the frame wizard and the quick-table panel to the "&Wstaw" menu items
 * and to buttons that the insertion commands bind by name. Each command first asks the shell for a
 * current page and returns without one. The two wizards run as modal dialogs that insert on their
 * own. The quick-table panel is made once over the command window and reports a chosen size
 * through tableChosen into insertQuickTable.
 */
#include "wizardcommands.h"

#include "editor/ui/editorpage.h"
#include "insertion/commandtable.h"
#include "insertion/ui/insertioncommands.h"
#include "platform/setupoptions.h"
#include "wizards/tables.h"
#include "wizards/ui/framwizdial.h"
#include "wizards/ui/quicktablepanel.h"
#include "wizards/ui/tabwizdial.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace Wizards {

namespace {

const QString kEditLowerCase = QStringLiteral("_OgEdytMale");

} // namespace

WizardCommands::WizardCommands(Editor::Shell &shell, QMenu *wstaw,
                               Insertion::InsertionCommands &insertion, QObject *parent)
    : QObject(parent), m_shell(shell), m_insertion(insertion)
{
    // Menu items are added only when a menu is given; the named buttons are bound either way.
    if (wstaw) {
        connect(addMenuItem(wstaw, "Czartbl1", tr("Czarodziej ta&belkowy...")),
                &QAction::triggered, this, &WizardCommands::BtnTabWizardClick);
        connect(addMenuItem(wstaw, "czarfram1", tr("Czarodziej ra&mkowy...")),
                &QAction::triggered, this, &WizardCommands::BtnFramwizClick);
    }
    insertion.connectLater(QStringLiteral("BtnTabWizard"), [this] { BtnTabWizardClick(); });
    insertion.connectLater(QStringLiteral("BtnQuickTable"), [this] { BtnQuickTableClick(); });
    insertion.connectLater(QStringLiteral("BtnFramwiz"), [this] { BtnFramwizClick(); });

    // Without a command window m_tablePanel stays null, and BtnQuickTableClick then does nothing.
    if (QWidget *window = shell.commandWindow()) {
        m_tablePanel = new QuickTablePanel(window);
        connect(m_tablePanel, &QuickTablePanel::hoverText, &shell,
                &Editor::Shell::showStatusText);
        connect(m_tablePanel, &QuickTablePanel::tableChosen, this,
                &WizardCommands::insertQuickTable);
    }
}

QAction *WizardCommands::addMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(Insertion::wstawHint());
    menu->addAction(action);
    return action;
}

void WizardCommands::BtnTabWizardClick()
{
    if (!m_shell.requireCurrentPage())
        return;
    // The dialog lives on the stack and exec blocks until it closes; any insertion happens inside
    // the dialog.
    TTabWizDial dialog(m_shell, m_shell.dialogParent());
    dialog.exec();
}

void WizardCommands::BtnFramwizClick()
{
    if (!m_shell.requireCurrentPage())
        return;
    TFramWizDial dialog(m_shell, m_insertion, m_shell.dialogParent());
    dialog.exec();
}

void WizardCommands::BtnQuickTableClick()
{
    if (!m_tablePanel || !m_shell.requireCurrentPage())
        return;
    QWidget *window = m_tablePanel->parentWidget();
    // showAt takes the window's coordinates, so the global cursor position is mapped into the
    // panel's parent window.
    m_tablePanel->showAt(window->mapFromGlobal(QCursor::pos()));
}

void WizardCommands::insertQuickTable(int columns, int rows)
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    // Snapshot first, so one undo removes the inserted table; note that quickTableText takes rows
    // before columns.
    page->TakeUndoSnapshot();
    m_insertion.insertPlain(
        quickTableText(rows, columns, m_shell.options().isChecked(kEditLowerCase)));
}

} // namespace Wizards
