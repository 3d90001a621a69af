#pragma once

#include <QString>
#include <QTreeView>

namespace ShellControls {

class FolderModel;

// The folder tree of the shell controls: folders only, hidden ones left out, from "/". The
// model reads folders and follows their changes on its own thread; when the selected folder
// is removed, the selection moves to its nearest existing parent.
class FolderTree : public QTreeView
{
    Q_OBJECT
public:
    explicit FolderTree(QWidget *parent = nullptr);

    // The selected folder's full path; empty when none is selected.
    QString selection() const;
    // Selects the folder (expanding its parents and scrolling to it); a missing folder selects
    // its nearest existing parent. False when nothing could be selected.
    bool setSelection(const QString &folder);

    // Reads the selected folder and its children again (the model follows changes on its own;
    // this is for what it missed, a network folder say).
    void refresh();
    // Makes the subfolder "Nowy folder" (numbered when taken) in parent, selects it and starts
    // its in-place rename; its path, or empty when it could not be made.
    QString createSubfolder(const QString &parent);

Q_SIGNALS:
    void selectionChanged(const QString &folder);
    // An in-place rename of a folder failed.
    void renameFailed(const QString &path);

private:
    void noteCurrent();
    void rememberRemovedSelection(const QModelIndex &parent, int first, int last);

    FolderModel *m_model = nullptr;
    QString m_selection;
    bool m_relocating = false; // the selected folder was removed; its parent is being selected
};

} // namespace ShellControls
