/*
 * Builds the snippet tree on the side sheet and its context menu, and keeps the tree and the
 * SnippetStore in step. Top-level nodes are folders and their children are snippets; each node
 * keeps its shown text, the name it is stored under and its kind in item data. Every change is
 * written to the store first and applied to the tree only when the write succeeded. m_filling is
 * set around each item change the code makes itself, so only the user's in-place edits reach
 * itemRenamed through itemChanged; an edit the store rejects is reverted to the stored name.
 */
#include "snippetcommands.h"

#include "snippeteditor.h"

#include "colormemo/ui/colormemo.h"
#include "editor/htmlcolorrules.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"

#include <QAction>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Snippets {

namespace {

// Folders carry 0, so any non-zero kind marks a snippet and tells text from script.
constexpr int kKindRole = Qt::UserRole;            // 0 folder, else the snippet's kind
// Kept apart from the shown text because an in-place edit has already changed the text when
// itemRenamed runs; the old store key is read from here.
constexpr int kStoredNameRole = Qt::UserRole + 1;  // the name the node is stored under
constexpr int kFolderKind = 0;

const QString kEditorOperation = QStringLiteral("Edytor wstawek");
const QString kTreeOperation = QStringLiteral("Wstawki");
const QString kNewFolder = QStringLiteral("Nowy folder");

// Label editing only on nodes without children: a folder's name is part of every stored
// snippet's key, and renaming one that holds snippets is not offered.
class SnippetTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Refusing here stops every trigger, editItem included, for a node with children; a folder
    // left with no snippets can be renamed again.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        const QTreeWidgetItem *item = itemFromIndex(index);
        if (item && item->childCount() > 0)
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }
};

// The store key of a node, which can differ from its shown text while a rename is being checked.
QString storedName(const QTreeWidgetItem *item)
{
    return item->data(0, kStoredNameRole).toString();
}

} // namespace

SnippetCommands::SnippetCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                                 QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_store(shell.settings())
{
    // The tree goes into the side page named "ShWstawki" when there is one; otherwise it is made
    // without a parent and put in no layout.
    QWidget *sheet = menuSlots.sidePages
                         ? menuSlots.sidePages->findChild<QWidget *>(QStringLiteral("ShWstawki"))
                         : nullptr;
    m_tree = new SnippetTree(sheet);
    m_tree->setObjectName(QStringLiteral("WstawkiTree"));
    m_tree->setAccessibleName(QStringLiteral("Wstawki"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on the edit key or a click on an already selected node; double-click does not
    // expand because activation is used to insert.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::SelectedClicked);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    if (sheet) {
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_tree);
    }

    m_popup = new QMenu(m_tree);
    m_popup->setObjectName(QStringLiteral("WstawkiPopup"));
    // Adds a menu action with an object name and connects its triggered signal to the given
    // handler.
    const auto item = [this](const char *name, const QString &text, void (SnippetCommands::*run)()) {
        QAction *action = m_popup->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    m_wstaw = item("WstawkaWstaw", QStringLiteral("&Wstaw"), &SnippetCommands::WstawClick);
    m_popup->addSeparator();
    m_nowa = item("WstawkaNowa", QStringLiteral("&Nowa wstawka..."),
                  &SnippetCommands::NowaWstawkaClick);
    m_edytuj = item("WstawkaEdytuj", QStringLiteral("&Edytuj wstawkę..."),
                    &SnippetCommands::EdytujWstawkeClick);
    m_skasujWstawke = item("WstawkaSkasuj", QStringLiteral("S&kasuj wstawkę"),
                           &SnippetCommands::SkasujWstawkeClick);
    m_popup->addSeparator();
    m_skasujFolder = item("WstawkiSkasujFolder", QStringLiteral("&Skasuj ten folder"),
                          &SnippetCommands::SkasujFolderClick);
    m_nowyFolder = item("WstawkiNowyFolder", QStringLiteral("&Utwórz nowy folder..."),
                        &SnippetCommands::NowyFolderClick);
    // The actions are enabled afresh from the selection each time the menu is about to show.
    connect(m_popup, &QMenu::aboutToShow, this, &SnippetCommands::refreshPopup);

    // Activating a folder does nothing; activating a snippet inserts it.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *activated) {
        if (isSnippet(activated))
            WstawClick();
    });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &SnippetCommands::showPopup);
    // itemChanged also fires for setText, setData and setIcon done by this code, which is why they
    // are fenced with m_filling.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *changed) {
        if (!m_filling)
            itemRenamed(changed);
    });

    load();
}

SnippetCommands::~SnippetCommands() = default;

void SnippetCommands::load()
{
    // Set while the tree is rebuilt so that no change made here reaches itemRenamed.
    m_filling = true;
    m_tree->clear();
    for (const SnippetFolder &folder : m_store.load()) {
        QTreeWidgetItem *node = makeItem(folder.name, kFolderKind);
        m_tree->addTopLevelItem(node);
        for (const SnippetEntry &snippet : folder.snippets)
            node->addChild(makeItem(snippet.name, snippet.kind));
    }
    m_filling = false;
}

QTreeWidgetItem *SnippetCommands::makeItem(const QString &name, int kind)
{
    auto *item = new QTreeWidgetItem(QStringList{name});
    // Every node is editable; SnippetTree still refuses nodes that have children.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The stored name starts equal to the shown text.
    item->setData(0, kStoredNameRole, name);
    setKind(item, kind);
    return item;
}

void SnippetCommands::setKind(QTreeWidgetItem *item, int kind)
{
    const QStyle *style = m_tree->style();
    item->setData(0, kKindRole, kind);
    // Kind 0 gets the folder icon, 1 the file icon, any other kind the play icon.
    item->setIcon(0, style->standardIcon(kind == kFolderKind   ? QStyle::SP_DirIcon
                                         : kind == TextSnippet ? QStyle::SP_FileIcon
                                                               : QStyle::SP_MediaPlay));
}

// Walks the siblings to the first one that sorts after the item: "b" among "a" and "c" goes in at
// index 1, and a name equal under nameLess goes after its equal.
void SnippetCommands::insertSorted(QTreeWidgetItem *parent, QTreeWidget *tree,
                                   QTreeWidgetItem *item)
{
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    int index = 0;
    while (index < count) {
        const QTreeWidgetItem *sibling = parent ? parent->child(index) : tree->topLevelItem(index);
        if (nameLess(item->text(0), sibling->text(0)))
            break;
        ++index;
    }
    if (parent)
        parent->insertChild(index, item);
    else
        tree->insertTopLevelItem(index, item);
}

QTreeWidgetItem *SnippetCommands::selected() const
{
    const QList<QTreeWidgetItem *> items = m_tree->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// Any node with a parent is a snippet; top-level nodes are folders.
bool SnippetCommands::isSnippet(const QTreeWidgetItem *item)
{
    return item && item->parent() != nullptr;
}

QTreeWidgetItem *SnippetCommands::folderOf(QTreeWidgetItem *item)
{
    // A snippet gives its folder, a folder itself, and null gives null.
    return item && item->parent() ? item->parent() : item;
}

QTreeWidgetItem *SnippetCommands::namesake(QTreeWidgetItem *parent, QTreeWidgetItem *item,
                                           const QString &name) const
{
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int index = 0; index < count; ++index) {
        QTreeWidgetItem *sibling = parent ? parent->child(index) : m_tree->topLevelItem(index);
        // Compares case-insensitively and skips the node itself, so renaming "abc" to "ABC" finds
        // no clash; a null parent searches the top level.
        if (sibling != item && sibling->text(0).compare(name, Qt::CaseInsensitive) == 0)
            return sibling;
    }
    return nullptr;
}

void SnippetCommands::refreshPopup()
{
    QTreeWidgetItem *node = selected();
    const bool snippet = isSnippet(node);
    // New snippet and folder deletion need only some node, since a snippet stands for its folder;
    // inserting, editing and deleting a snippet need a snippet. Making a folder is never disabled.
    m_nowa->setEnabled(node != nullptr);
    m_skasujFolder->setEnabled(node != nullptr);
    m_wstaw->setEnabled(snippet);
    m_edytuj->setEnabled(snippet);
    m_skasujWstawke->setEnabled(snippet);
}

void SnippetCommands::showPopup(const QPoint &pos)
{
    // A right-click on a node selects it first so the menu acts on it; on empty space the
    // selection stays.
    if (QTreeWidgetItem *under = m_tree->itemAt(pos))
        m_tree->setCurrentItem(under);
    m_popup->popup(m_tree->viewport()->mapToGlobal(pos));
}

void SnippetCommands::WstawClick()
{
    QTreeWidgetItem *node = selected();
    // Folders and script snippets insert nothing.
    if (!isSnippet(node) || node->data(0, kKindRole).toInt() != TextSnippet)
        return;
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    // Read by stored names, not by shown text.
    const SnippetContent content = m_store.read(storedName(node->parent()), storedName(node));
    // The selection is wrapped between the snippet's Beg and End texts.
    if (Editor::Insertion *insertion = m_shell.insertion())
        insertion->wrap(content.beg, content.end);
    page->setFocus();
}

void SnippetCommands::NowaWstawkaClick()
{
    if (selected())
        openEditor(nullptr);
}

void SnippetCommands::EdytujWstawkeClick()
{
    QTreeWidgetItem *node = selected();
    if (isSnippet(node))
        openEditor(node);
}

void SnippetCommands::SkasujWstawkeClick()
{
    QTreeWidgetItem *node = selected();
    if (!isSnippet(node))
        return;
    // The store is changed first; on failure the node stays and the user is told.
    if (!m_store.removeSnippet(storedName(node->parent()), storedName(node))) {
        reportWriteFailure();
        return;
    }
    delete node;
}

void SnippetCommands::SkasujFolderClick()
{
    QTreeWidgetItem *folder = folderOf(selected());
    if (!folder)
        return;
    // No is the default button; only Yes goes on.
    const auto answer = Platform::showMessage(
        m_shell.dialogParent(), QStringLiteral("Kasowanie foldera: wątpliwość"),
        QStringLiteral("Czy chcesz skasować bieżący folder razem ze wstawkami, które zawiera?"),
        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (!m_store.removeFolder(storedName(folder))) {
        reportWriteFailure();
        return;
    }
    // Deleting the item takes its children out of the tree too, matching the erased section.
    delete folder;
}

void SnippetCommands::NowyFolderClick()
{
    QString name = kNewFolder;
    // kNewFolder is tried first, then with " (2)", " (3)" and so on appended, until no top-level
    // node matches case-insensitively.
    for (int number = 2; namesake(nullptr, nullptr, name); ++number)
        name = kNewFolder + QStringLiteral(" (%1)").arg(number);
    // The folder exists only in the tree; the store holds it once a snippet is saved into it.
    m_filling = true;
    QTreeWidgetItem *folder = makeItem(name, kFolderKind);
    m_tree->addTopLevelItem(folder);
    m_filling = false;
    m_tree->setCurrentItem(folder);
    m_tree->setFocus();
    // Starts the in-place rename of the new folder, which itemRenamed will handle.
    m_tree->editItem(folder);
}

void SnippetCommands::openEditor(QTreeWidgetItem *snippet)
{
    // A new snippet goes into the selected folder or into the selected snippet's folder.
    QTreeWidgetItem *folder = snippet ? snippet->parent() : folderOf(selected());
    if (!folder)
        return;
    // Colour rules come from the current page, or are built from the tag definitions and options
    // when no page is open.
    ColorMemo::TDrawRules rules;
    if (const Editor::TEditor *page = m_shell.currentPage()) {
        rules = page->ColorRules();
    } else {
        rules = Editor::BuildColorRules(&m_shell.tagDefinitions());
        Editor::applyColoringSwitches(rules, Editor::coloringSwitches(true, m_shell.options()));
    }
    TEdytorWstawekDial dialog(rules, QFontDatabase::systemFont(QFontDatabase::FixedFont),
                              m_shell.dialogParent());
    // Only editing fills the dialog; a new snippet starts empty.
    if (snippet)
        dialog.showSnippet(snippet->text(0), m_store.read(storedName(folder), storedName(snippet)));
    // The lambda captures by reference, so a node that storeFromEditor creates is written back
    // into snippet.
    dialog.onAccept = [&] { return storeFromEditor(dialog, folder, snippet); };
    dialog.exec();
}

bool SnippetCommands::storeFromEditor(TEdytorWstawekDial &dialog, QTreeWidgetItem *folder,
                                      QTreeWidgetItem *&snippet)
{
    const QString name = dialog.name();
    // A bad name is explained over the dialog and false is returned.
    if (const NameFault fault = nameFault(name); fault != NameFault::None) {
        Platform::showMessage(&dialog, kEditorOperation, Platform::MessageKind::Information,
                              nameFaultText(fault));
        return false;
    }
    // The snippet being edited is left out, so saving it under its own name in another letter case
    // asks nothing.
    QTreeWidgetItem *other = namesake(folder, snippet, name);
    if (other) {
        const auto answer = Platform::showMessage(
            &dialog, kEditorOperation, Platform::MessageKind::Question,
            QStringLiteral("Wstawka \"%1\" już jest w tym folderze. Czy zastąpić ją?")
                .arg(other->text(0)),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    const SnippetContent content = dialog.content();
    // Empty for a new snippet, so save writes straight under the new name.
    const QString oldName = snippet ? storedName(snippet) : QString();
    if (!m_store.save(storedName(folder), oldName, name, content)) {
        reportWriteFailure();
        return false;
    }

    // The replaced namesake is deleted and the node is created or updated under m_filling, so none
    // of it reaches itemRenamed.
    m_filling = true;
    delete other;
    if (!snippet) {
        snippet = makeItem(name, content.kind);
        insertSorted(folder, m_tree, snippet);
    }
    // An edited node takes the new name and stored name, and its icon follows a changed kind.
    snippet->setText(0, name);
    snippet->setData(0, kStoredNameRole, name);
    setKind(snippet, content.kind);
    m_filling = false;
    // Opens the folder and selects the saved snippet.
    folder->setExpanded(true);
    m_tree->setCurrentItem(snippet);
    return true;
}

void SnippetCommands::itemRenamed(QTreeWidgetItem *item)
{
    const QString name = item->text(0);
    const QString oldName = storedName(item);
    // A commit that left the text unchanged stores nothing.
    if (name == oldName)
        return;
    // Puts the stored name back under m_filling so the revert does not come back here.
    const auto revert = [&] {
        m_filling = true;
        item->setText(0, oldName);
        m_filling = false;
    };
    QWidget *parent = m_shell.dialogParent();
    if (const NameFault fault = nameFault(name); fault != NameFault::None) {
        Platform::showMessage(parent, kEditorOperation, Platform::MessageKind::Information,
                              nameFaultText(fault));
        revert();
        return;
    }
    // The node itself is left out, so a change of letter case alone finds no clash.
    QTreeWidgetItem *other = namesake(item->parent(), item, name);
    bool stored = false;
    if (isSnippet(item)) {
        if (other) {
            const auto answer = Platform::showMessage(
                parent, kEditorOperation, Platform::MessageKind::Question,
                QStringLiteral("Wstawka \"%1\" już jest w tym folderze. Czy zastąpić ją?")
                    .arg(other->text(0)),
                QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                revert();
                return;
            }
        }
        // The key is built from the parent's stored name, not from its shown text.
        stored = m_store.renameSnippet(storedName(item->parent()), oldName, name);
    } else {
        // A folder name already taken is refused outright; no replacement is offered.
        if (other) {
            Platform::showMessage(parent, kEditorOperation, Platform::MessageKind::Information,
                                  QStringLiteral("Folder \"%1\" już jest.").arg(other->text(0)));
            revert();
            return;
        }
        stored = m_store.renameFolder(oldName, name);
    }
    if (!stored) {
        reportWriteFailure();
        revert();
        return;
    }
    // After the store succeeded, the replaced node goes and the new stored name is kept for the
    // next rename.
    m_filling = true;
    delete other;
    item->setData(0, kStoredNameRole, name);
    m_filling = false;
}

void SnippetCommands::reportWriteFailure()
{
    // The message names the settings file the store writes to.
    Platform::showMessage(m_shell.dialogParent(), kTreeOperation, Platform::MessageKind::Error,
                          QStringLiteral("Nie można zapisać zmian wstawek w pliku ustawień ")
                              + m_shell.settings().filePath() + u'.');
}

} // namespace Snippets
