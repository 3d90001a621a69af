#pragma once

#include "editor/ui/menuslots.h"
#include "shellcontrols/ui/shellverbs.h"

#include <QObject>

class QAction;
class QMenu;

namespace Editor {
class Shell;
}
namespace Platform {
class SettingsStore;
}
namespace ShellControls {
class FileList;
class FolderTree;
}

namespace FilePanel {

class ProjectCommands;

// The side panel's sheet "Pliki": the folder tree "FolderyTree" and the file list "ZbioryView"
// under the frame's filter box, the list's pop-up menu "ZbioryPopup" and its verbs, the preview
// of the selected file; and the "Projekty" sheet through ProjectCommands. The tree's selection
// is the folder the shell gives to file references of untitled pages.
class FilePanelCommands : public QObject
{
    Q_OBJECT
public:
    // The verbs reach the desktop through opener and trash (tests pass their own).
    FilePanelCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QObject *parent,
                      ShellControls::ShellVerbs::Opener opener
                      = ShellControls::ShellVerbs::systemOpener(),
                      ShellControls::TrashCall trash = ShellControls::systemTrash());

    ShellControls::FolderTree &folderTree() const { return *m_tree; }
    ShellControls::FileList &fileList() const { return *m_list; }
    QMenu &popup() const { return *m_popup; }
    ProjectCommands &projects() const { return *m_projects; }

    // The window's form storage: "FolderyTree.Selection" and "Podgld1.Checked".
    void readForm(Platform::SettingsStore &store, const QString &section);
    void writeForm(Platform::SettingsStore &store, const QString &section) const;

    // The handlers, under the names the window gives them.
    void FolderyTreeChange(const QString &folder);
    void FiltrPlikowChange();
    void ZbioryDblClick();
    void wstlinkClick();
    void Wstawjakoobrazek1Click();
    // 1 "delete", 3 "cut", 4 "copy", 5 "paste", 6 "properties".
    void CommandClick(int verb);
    void Zmienazw1Click();
    void Podgld1Click();
    void Iddofoldera2Click();
    void Nowyfolder1Click();
    void ZbioryPopupOdswiez1Click();
    void akcjaClick();
    void PokazWMenedzerzeClick();
    // Enables the pop-up's items for the list's selection, as when it opens.
    void ZbioryPopupPopup();
    void ZbioryViewChange();

private:
    QAction *addItem(QMenu *menu, const char *name, const QString &text,
                     void (FilePanelCommands::*handler)());

    Editor::Shell &m_shell;
    ShellControls::ShellVerbs m_verbs;
    ShellControls::FolderTree *m_tree = nullptr;
    ShellControls::FileList *m_list = nullptr;
    QComboBox *m_filter = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_podglad = nullptr;
    QList<QAction *> m_needSelection; // enabled exactly when a file is selected
    QAction *m_wklej = nullptr;
    ProjectCommands *m_projects = nullptr;
};

} // namespace FilePanel
