#pragma once

#include "editor/ui/shell.h"

#include <QObject>

class QAction;
class QMenu;

namespace Insertion {
class InsertionCommands;
}

namespace Wizards {

class QuickTablePanel;

// The table wizard, the quick table and the frame wizard: the buttons "Tabelkowy czarodziej"
// and "Szybka tabelka" of the page "Tabele", "Ramkowy czarodziej" of "Ramki", and the items
// "Czarodziej ta&belkowy..." and "Czarodziej ra&mkowy..." of "&Wstaw". The quick-table panel
// lies over the shell's command window.
class WizardCommands : public QObject
{
    Q_OBJECT
public:
    WizardCommands(Editor::Shell &shell, QMenu *wstaw, Insertion::InsertionCommands &insertion,
                   QObject *parent);

    void BtnTabWizardClick();
    void BtnQuickTableClick();
    void BtnFramwizClick();
    QuickTablePanel *tablePanel() const { return m_tablePanel; }

private:
    QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption);
    void insertQuickTable(int columns, int rows);

    Editor::Shell &m_shell;
    Insertion::InsertionCommands &m_insertion;
    QuickTablePanel *m_tablePanel = nullptr;
};

} // namespace Wizards
