#pragma once

#include "filepanel/projectsfile.h"

#include <QObject>

class QAction;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Editor {
class Shell;
}

namespace FilePanel {

// The "Projekty" sheet: the tree "DrzewoProjektow" of named projects and their documents, the
// buttons on "Panel1" and the two pop-up menus, kept in konfiguracja/projekty.kavo. The file is
// read when the commands are made and written after every change and at close, so a crash loses
// no project. Paths are stored as they are: on Linux a lower-cased path names another file.
class ProjectCommands : public QObject
{
    Q_OBJECT
public:
    // sheet: the frame's "ShProjekty"; file: where the projects are read and written.
    ProjectCommands(Editor::Shell &shell, QWidget *sheet, QObject *parent,
                    ProjectsFile file = programProjectsFile());

    QTreeWidget &tree() const { return *m_tree; }
    QMenu &projectPopup() const { return *m_prjPopup; }
    QMenu &documentPopup() const { return *m_docPopup; }
    // The pop-up the tree shows now: null when nothing is selected.
    QMenu *activePopup() const { return m_activePopup; }

    // Shows the fault of the file read at start, once ("Projekty: ostrzeżenie"); for when the
    // window is up.
    void reportLoadFault();
    // Writes the tree; a failure is reported. For the window's close.
    bool save();
    // The tree as the file holds it.
    ProjectLines lines() const;

    // The handlers, under the names the window gives them.
    void BtnPrjNowyClick();
    void BtnPrjSkasujClick();
    void Zmienazw2Click();
    void BtnPrjDodajClick();
    void dodwszotwdocClick();
    void Dodaj1Click();
    void BtnPrjOtwClick();
    void BtnPrjDocOtwClick();
    void DrzewoProjektowDblClick(QTreeWidgetItem *item);
    void BtnPrjUsunClick();
    void Usuzdysku1Click();
    // "&Pomoc" of both menus: the help on projects.
    void Pomoc2Click();
    // The projects rule of the idle pass: the five buttons and the tree's pop-up follow the
    // selected line.
    void updateEnabled();

    // A line of a project's document (not a project, not its "Utworzony:" line).
    static bool isDocumentLine(const QTreeWidgetItem *item);

private:
    QToolButton *addButton(QWidget *panel, const char *name, const QString &hint,
                           void (ProjectCommands::*handler)());
    void addHelpItem(QMenu *menu, const char *name);
    QAction *addItem(QMenu *menu, const char *name, const QString &text,
                     void (ProjectCommands::*handler)());
    void load();
    QTreeWidgetItem *selectedProject() const;
    QTreeWidgetItem *addLine(QTreeWidgetItem *parent, const QString &text);
    void addPath(QTreeWidgetItem *project, const QString &path);
    // Adds a page's file to the selected project, or says why not; false when it could not.
    bool addPage(const QString &fileName);
    void changed();

    Editor::Shell &m_shell;
    ProjectsFile m_file;
    std::optional<ProjectsFault> m_loadFault;
    QTreeWidget *m_tree = nullptr;
    QMenu *m_prjPopup = nullptr;
    QMenu *m_docPopup = nullptr;
    QMenu *m_activePopup = nullptr;
    QToolButton *m_skasuj = nullptr;
    QToolButton *m_otw = nullptr;
    QToolButton *m_dodaj = nullptr;
    QToolButton *m_usun = nullptr;
    QToolButton *m_docOtw = nullptr;
};

} // namespace FilePanel
