#pragma once

#include "text/encoding.h"

#include <QDialog>
#include <QPersistentModelIndex>

class QButtonGroup;
class QLabel;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class QWidget;

namespace ColorMemo {
class TColorMemo;
}
namespace Editor {
class Shell;
}

namespace Templates {

// "Szablony": the templates of the user's template folder, to open a new page from one, to
// edit, create, rename and delete them and to choose the default template. One dialog per use,
// shown modally; the template files and the shell's default template are its only lasting
// state. The list's four styles are one model shown by a list view (large and small icons,
// list) or a view with columns (details).
class TSzablonDial : public QDialog
{
    Q_OBJECT
public:
    TSzablonDial(Editor::Shell &shell, const QString &folder, QWidget *parent = nullptr);
    ~TSzablonDial() override;

    // The item's image: 1 marks the default template.
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int FileNameRole = Qt::UserRole + 2;
    static constexpr int kHeightEditing = 417;
    static constexpr int kHeightPlain = 239;

    QStandardItemModel *model() const { return m_model; }
    // The selected template's row, or -1.
    int selectedRow() const;
    void selectRow(int row);

    void ViewChange();
    void ViewClick();
    void BtnOtworzClick();
    void BtnDefClick();
    void BtnNowyClick();
    void BtnZapiszClick();
    void BtnDelClick();
    void BtnEditClick();

protected:
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void listTemplates();
    void setViewStyle(int style);
    void ViewEdited(QStandardItem *item);
    // Unsaved changes of Edit: asks whether to save them; false when the user cancelled (or
    // the save failed) and the step that asked must not go on.
    bool settleEditChanges();
    bool loadTemplate(int row);
    QString pathOf(int row) const;
    void setDefaultItem(int row);
    void restoreFormStorage();
    void saveFormStorage();

    Editor::Shell &m_shell;
    QString m_folder;
    QStandardItemModel *m_model;
    QListView *m_view;    // "View": icons and list
    QTreeView *m_details; // "View" in the details style
    QButtonGroup *m_styles;
    QToolButton *m_btnEdit;
    QWidget *m_editArea;
    ColorMemo::TColorMemo *m_edit;
    QPersistentModelIndex m_loaded; // the template shown in Edit
    Text::Encoding m_loadedEncoding;
    bool m_renaming = false;  // a rename is being undone: no second rename
    bool m_switching = false; // a selection being undone after a cancelled question
};

} // namespace Templates
