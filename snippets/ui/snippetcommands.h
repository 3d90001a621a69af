#pragma once

#include "editor/ui/menuslots.h"
#include "snippets/snippetstore.h"

#include <QObject>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace Editor {
class Shell;
}

namespace Snippets {

class TEdytorWstawekDial;

// The snippets tree "WstawkiTree" on the side panel's "Wstawki" sheet, its pop-up menu
// "WstawkiPopup" and the snippet editor. Folders are level 0, snippets level 1; a double click
// or Enter on a text snippet wraps the page's selection in its texts through the shell's
// insertion primitives. Every change is written to the settings at once; a folder that receives
// no snippet lives only in the tree.
class SnippetCommands : public QObject
{
    Q_OBJECT
public:
    SnippetCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QObject *parent);
    ~SnippetCommands() override;

    QTreeWidget &tree() const { return *m_tree; }
    QMenu &popup() const { return *m_popup; }

    // Builds the tree from the settings.
    void load();

    // The pop-up's items.
    void WstawClick();
    void NowaWstawkaClick();
    void EdytujWstawkeClick();
    void SkasujWstawkeClick();
    void SkasujFolderClick();
    void NowyFolderClick();
    // Enables the pop-up's items for the tree's selection, as when it opens.
    void refreshPopup();

private:
    QTreeWidgetItem *selected() const;
    static bool isSnippet(const QTreeWidgetItem *item);
    static QTreeWidgetItem *folderOf(QTreeWidgetItem *item);
    QTreeWidgetItem *makeItem(const QString &name, int kind);
    void setKind(QTreeWidgetItem *item, int kind);
    // Puts a new item among its siblings in nameLess order.
    static void insertSorted(QTreeWidgetItem *parent, QTreeWidget *tree, QTreeWidgetItem *item);
    // The sibling of item (or of a new child of parent when item is null) with that name,
    // letter case ignored.
    QTreeWidgetItem *namesake(QTreeWidgetItem *parent, QTreeWidgetItem *item,
                              const QString &name) const;
    void openEditor(QTreeWidgetItem *snippet);
    bool storeFromEditor(TEdytorWstawekDial &dialog, QTreeWidgetItem *folder,
                         QTreeWidgetItem *&snippet);
    void itemRenamed(QTreeWidgetItem *item);
    void showPopup(const QPoint &pos);
    void reportWriteFailure();

    Editor::Shell &m_shell;
    SnippetStore m_store;
    QTreeWidget *m_tree = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_wstaw = nullptr;
    QAction *m_nowa = nullptr;
    QAction *m_edytuj = nullptr;
    QAction *m_skasujWstawke = nullptr;
    QAction *m_skasujFolder = nullptr;
    QAction *m_nowyFolder = nullptr;
    bool m_filling = false;
};

} // namespace Snippets
