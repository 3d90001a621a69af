#pragma once

#include <QObject>

class QAction;
class QComboBox;
class QTabWidget;

namespace Editor {
class Shell;
struct MenuSlots;
} // namespace Editor

namespace Setup {

class TSetupDial;

// The program's options: the menu item "&Ustawienia" (F8) and the setup dialog behind it. At
// start it shows only the toolbar pages that section "HTMLPages" leaves visible; the dialog
// itself is made at its first showing.
class SetupCommands : public QObject
{
    Q_OBJECT
public:
    // htmlPages: the insertion toolbar pages (NbHTML), complete when this is made.
    SetupCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QTabWidget *htmlPages,
                  QObject *parent);

    void Ustawienia1Click();
    // The dialog, made on first use.
    TSetupDial &dialog();

private:
    Editor::Shell &m_shell;
    QTabWidget *m_htmlPages;
    QComboBox *m_fileFilter;
    QAction *m_ustawienia = nullptr;
    TSetupDial *m_dialog = nullptr;
};

} // namespace Setup
