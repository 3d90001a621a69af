/*
 * Builds the side panel's file sheet. A folder tree sits above a file list, and the list takes the
 * place of a trailing stretch in the frame's lower page. The list gets a pop-up menu, and the tree
 * gets a smaller menu that reuses four of that menu's actions. The tree drives the list through
 * setFolderTree, and its selection is the paste target, the parent of new folders and, through the
 * getter handed to the shell, a folder for file references of untitled pages. Items that act on
 * files are collected in m_needSelection and re-enabled each time either menu opens. The
 * constructor ends by building ProjectCommands on the sheet named "ShProjekty".
 */
#include "filepanel/ui/filepanelcommands.h"

#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "filepanel/linkreferences.h"
#include "filepanel/ui/projectcommands.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/messagebox.h"
#include "shellcontrols/ui/filelist.h"
#include "shellcontrols/ui/foldertree.h"
#include "text/filereferences.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace FilePanel {

namespace {

// Operation name that wstlinkClick turns into the caption of both of its notices.
const QString kLinkOperation = QStringLiteral("Odnośnik lokalny");
// Shown by wstlinkClick when the current page has an empty FileName, before any link is inserted.
const QString kUntitledNotice = QStringLiteral(
    "Ponieważ dokument nie został jeszcze zapisany, ścieżka podana będzie względem folderu "
    "wybranego w okienku katalogów.\r\nJeśli będziesz zapisywał dokument gdzie indziej, pamiętaj "
    "o uaktualnieniu ścieżek.");
// Shown once for each planned link step flagged otherDrive, just before that step is inserted.
const QString kOtherDrive = QStringLiteral(
    "Wybrałeś plik znajdujący się na innym dysku niż dokument.\r\nNie da się wygenerować ścieżki "
    "względnej.");
// The list's mask until FiltrPlikowChange replaces it with the filter box's choice.
const QString kInitialMask = QStringLiteral("*.html");

// A hint "short|long": the short part as tool tip and accessible name, the long as status tip.
void setHint(QWidget *widget, const QString &hint)
{
    // Splits at the first bar: "a|b c" gives "a" as tool tip and accessible name and "b c" as
    // status tip; with no bar, the whole text is used for all three.
    const qsizetype bar = hint.indexOf(u'|');
    const QString shortHint = bar < 0 ? hint : hint.left(bar);
    widget->setToolTip(shortHint);
    widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    widget->setAccessibleName(shortHint);
}

} // namespace

// All file verbs go through m_verbs, which holds the opener and trash calls. If sidePages is null
// or a named page is not found, the tree or list gets a null parent and no layout.
FilePanelCommands::FilePanelCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                                     QObject *parent, ShellControls::ShellVerbs::Opener opener,
                                     ShellControls::TrashCall trash)
    : QObject(parent)
    , m_shell(shell)
    , m_verbs(shell.dialogParent(), std::move(opener), std::move(trash))
    , m_filter(menuSlots.fileFilter)
{
    QTabWidget *sides = menuSlots.sidePages;
    // findChild searches the tab widget's whole subtree, so the pages may sit inside other
    // widgets.
    QWidget *upper = sides ? sides->findChild<QWidget *>(QStringLiteral("PlGorny")) : nullptr;
    QWidget *lower = sides ? sides->findChild<QWidget *>(QStringLiteral("PlDolny")) : nullptr;

    m_tree = new ShellControls::FolderTree(upper);
    m_tree->setObjectName(QStringLiteral("FolderyTree"));
    setHint(m_tree, QStringLiteral("Drzewko folderów; wybierz folder, a jego zawartość pokaże "
                                   "się w okienku plików."));
    // Without the upper page the tree is never added to a layout.
    if (upper) {
        auto *layout = new QVBoxLayout(upper);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_tree);
    }

    m_list = new ShellControls::FileList(lower);
    m_list->setObjectName(QStringLiteral("ZbioryView"));
    setHint(m_list, QStringLiteral("Okienko plików; kliknij dwukrotnie aby otworzyć wybrany "
                                   "dokument"));
    m_list->setMultiSelection(true);
    m_list->setMask(kInitialMask);
    m_list->setFolderTree(m_tree);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list is added only when the lower page already has a layout, the one the frame built
    // under the filter box.
    if (lower && lower->layout()) {
        // The frame leaves a stretch under the filter box: the list takes its place.
        auto *layout = qobject_cast<QVBoxLayout *>(lower->layout());
        // The spacer is removed only when the layout is a QVBoxLayout and its last item is a
        // spacer; otherwise the list is just appended after whatever is there.
        if (layout && layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem())
            delete layout->takeAt(layout->count() - 1);
        lower->layout()->addWidget(m_list);
    }

    // The pop-up is a child of the list, so it is deleted with the list.
    m_popup = new QMenu(m_list);
    m_popup->setObjectName(QStringLiteral("ZbioryPopup"));
    // Actions in m_needSelection are enabled or disabled together by ZbioryPopupPopup from the
    // list's selection count.
    m_needSelection << addItem(m_popup, "ZbioryOtworz", tr("&Otwórz"),
                               &FilePanelCommands::ZbioryDblClick);
    m_needSelection << addItem(m_popup, "wstlink", tr("Wstaw jako &link"),
                               &FilePanelCommands::wstlinkClick);
    addItem(m_popup, "Wstawjakoobrazek1", tr("Wstaw jako o&brazek"),
            &FilePanelCommands::Wstawjakoobrazek1Click);
    m_popup->addSeparator();
    // Unlike addItem, these actions all go through CommandClick with a fixed number that matches
    // one of its switch cases.
    const auto verb = [this](const char *name, const QString &text, int number, QMenu *menu) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, number] { CommandClick(number); });
        return action;
    };
    m_needSelection << addItem(m_popup, "Zmienazw1", tr("Z&mień nazwę"),
                               &FilePanelCommands::Zmienazw1Click);
    m_needSelection << verb("Usun1", tr("&Usuń"), 1, m_popup);
    m_needSelection << verb("Wytnij1", tr("Wy&tnij"), 3, m_popup);
    m_needSelection << verb("Kopiuj1", tr("&Kopiuj"), 4, m_popup);
    QMenu *schowek = m_popup->addMenu(tr("&Schowek"));
    schowek->setObjectName(QStringLiteral("Schowek1"));
    // Paste is left out of m_needSelection: it depends on the tree's folder and the clipboard, not
    // on the list's selection.
    m_wklej = verb("Wklej1", tr("Wkl&ej"), 5, schowek);
    m_popup->addSeparator();
    m_podglad = addItem(m_popup, "Podgld1", tr("&Podgląd"), &FilePanelCommands::Podgld1Click);
    // Its checked state is stored by writeForm and restored by readForm.
    m_podglad->setCheckable(true);
    addItem(m_popup, "Iddofoldera2", tr("Idź do foldera..."),
            &FilePanelCommands::Iddofoldera2Click);
    addItem(m_popup, "Nowyfolder1", tr("Nowy folder"), &FilePanelCommands::Nowyfolder1Click);
    addItem(m_popup, "ZbioryPopupOdswiez1", tr("O&dśwież"),
            &FilePanelCommands::ZbioryPopupOdswiez1Click);
    addItem(m_popup, "PokazWMenedzerze1", tr("Pokaż w menedżerze plików"),
            &FilePanelCommands::PokazWMenedzerzeClick);
    m_popup->addSeparator();
    m_needSelection << addItem(m_popup, "akcja", tr("Domyślna &akcja"),
                               &FilePanelCommands::akcjaClick);
    m_needSelection << verb("Wlasciwosci1", tr("&Właściwości"), 6, m_popup);
    // Enabled states are refreshed every time the menu opens, so they are never stale when shown.
    connect(m_popup, &QMenu::aboutToShow, this, &FilePanelCommands::ZbioryPopupPopup);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_list->viewport()->mapToGlobal(pos)); });

    // The tree's own context menu: the folder verbs.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *treePopup = new QMenu(m_tree);
    treePopup->setObjectName(QStringLiteral("FolderyPopup"));
    // The same QAction objects sit in both menus, so one setEnabled call affects both, and
    // triggering from either runs the same handler.
    treePopup->addAction(m_wklej);
    for (const char *name : {"Nowyfolder1", "ZbioryPopupOdswiez1", "PokazWMenedzerze1"})
        treePopup->addAction(m_popup->findChild<QAction *>(QLatin1String(name)));
    // The tree menu runs the same enabling pass, which also sets paste from the tree's selection.
    connect(treePopup, &QMenu::aboutToShow, this, &FilePanelCommands::ZbioryPopupPopup);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this, treePopup](const QPoint &pos) {
        treePopup->popup(m_tree->viewport()->mapToGlobal(pos));
    });

    // Each new tree selection also becomes the process's current directory (see
    // FolderyTreeChange).
    connect(m_tree, &ShellControls::FolderTree::selectionChanged, this,
            &FilePanelCommands::FolderyTreeChange);
    connect(m_tree, &ShellControls::FolderTree::renameFailed, this, [this](const QString &path) {
        Platform::showMessage(m_shell.dialogParent(), tr("Zmiana nazwy foldera"),
                              Platform::MessageKind::Error,
                              tr("Nie można zmienić nazwy foldera ") + path + u'.');
    });
    connect(m_list, &ShellControls::FileList::itemActivated, this,
            &FilePanelCommands::ZbioryDblClick);
    // Selection changes in the list drive the preview through ZbioryViewChange.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FilePanelCommands::ZbioryViewChange);
    connect(m_list, &ShellControls::FileList::renameFailed, this,
            [this](const QString &path, const QString &reason) {
                Platform::showMessage(m_shell.dialogParent(), tr("Zmiana nazwy pliku"),
                                      Platform::MessageKind::Error, path + u"\n" + reason);
            });
    // No filter box means the list keeps kInitialMask.
    if (m_filter) {
        connect(m_filter, &QComboBox::currentIndexChanged, this,
                &FilePanelCommands::FiltrPlikowChange);
    }
    // QPointer lets the shell's getter return an empty string once the tree has been deleted,
    // instead of reaching a dead widget.
    m_shell.setFolderTreeSelection([tree = QPointer(m_tree)] {
        return tree ? tree->selection() : QString();
    });

    QWidget *projectSheet =
        sides ? sides->findChild<QWidget *>(QStringLiteral("ShProjekty")) : nullptr;
    // Parented to this object, so it lives as long as the panel commands do.
    m_projects = new ProjectCommands(shell, projectSheet, this);
}

// The object name is what findChild looks up when the tree menu is built.
QAction *FilePanelCommands::addItem(QMenu *menu, const char *name, const QString &text,
                                    void (FilePanelCommands::*handler)())
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void FilePanelCommands::readForm(Platform::SettingsStore &store, const QString &section)
{
    const QString folder = store.readText(section, QStringLiteral("FolderyTree.Selection"));
    // An empty stored folder leaves the tree's current selection in place.
    if (!folder.isEmpty())
        m_tree->setSelection(folder);
    // Missing key reads as unchecked, so the preview stays off by default.
    m_podglad->setChecked(store.readBool(section, QStringLiteral("Podgld1.Checked"), false));
}

void FilePanelCommands::writeForm(Platform::SettingsStore &store, const QString &section) const
{
    // Written even when empty; readForm then skips it.
    store.writeText(section, QStringLiteral("FolderyTree.Selection"), m_tree->selection());
    store.writeBool(section, QStringLiteral("Podgld1.Checked"), m_podglad->isChecked());
}

void FilePanelCommands::FolderyTreeChange(const QString &folder)
{
    // An empty folder leaves the current directory unchanged.
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
}

void FilePanelCommands::FiltrPlikowChange()
{
    // An index of -1 (empty box or no choice) keeps the current mask.
    if (!m_filter || m_filter->currentIndex() < 0)
        return;
    const QString masks = m_filter->currentData().toString();
    // The item's data holds the masks; an item without data shows every file with "*.*".
    m_list->setMask(masks.isEmpty() ? QStringLiteral("*.*") : masks);
}

void FilePanelCommands::ZbioryDblClick()
{
    // Each selected file is opened in turn; an empty selection opens nothing.
    for (const QString &path : m_list->selectedPaths())
        m_shell.openDocument(path);
}

void FilePanelCommands::wstlinkClick()
{
    const QStringList files = m_list->selectedPaths();
    Editor::TEditor *page = m_shell.requireCurrentPage();
    Editor::Insertion *insertion = m_shell.insertion();
    // With no page, no selected file or no insertion object, nothing is inserted and no notice is
    // shown.
    if (!page || files.isEmpty() || !insertion)
        return;
    const QString caption =
        Platform::messageCaption(kLinkOperation, Platform::MessageKind::Information);
    if (page->FileName.isEmpty()) {
        // The user can turn this notice off through the shell's settings; the links are inserted
        // either way.
        Platform::showDontShowAgain(m_shell.dialogParent(), m_shell.settings(), caption,
                                    kUntitledNotice, QMessageBox::Information);
    }
    // The base folder is computed from the page's file name, the tree's selection and the shell's
    // temporary folder, in that argument order.
    const QString base = Text::FileReferences::DocumentFolder(
        page->FileName, m_tree->selection(), m_shell.temporaryFolder());
    // The checked state of the "_OgPlikiMale" option is passed on to planLinks along with the
    // files and base folder.
    const QList<LinkInsertion> plan = planLinks(
        files, base, m_shell.options().isChecked(QStringLiteral("_OgPlikiMale")));
    // No undo snapshot and no take-up of the inserted tag.
    const bool snapshots = insertion->snapshotSwitch();
    // Snapshots are switched off for the whole loop and the earlier value is put back after it; no
    // return lies between, so it is always restored.
    insertion->setSnapshotSwitch(false);
    for (const LinkInsertion &step : plan) {
        // Each step that crosses drives gets its own warning before its text is still inserted.
        if (step.otherDrive) {
            Platform::showDontShowAgain(m_shell.dialogParent(), m_shell.settings(), caption,
                                        kOtherDrive, QMessageBox::Warning);
        }
        // Before the selection, which stays (wrapped by the one anchor of a single file).
        insertion->wrap(step.before, step.after);
    }
    insertion->setSnapshotSwitch(snapshots);
}

void FilePanelCommands::Wstawjakoobrazek1Click()
{
    const QStringList files = m_list->selectedPaths();
    // An empty selection does nothing.
    if (!files.isEmpty())
        m_shell.insertPictures(files);
}

void FilePanelCommands::CommandClick(int verb)
{
    const QStringList files = m_list->selectedPaths();
    // Deletion and paste refresh the list only when they report having done something; cut and
    // copy leave the folder unchanged until a paste.
    switch (verb) {
    case 1:
        if (m_verbs.deleteToTrash(files))
            m_list->refresh();
        break;
    case 3:
        m_verbs.cut(files);
        break;
    case 4:
        m_verbs.copy(files);
        break;
    case 5:
        // Paste goes into the tree's selected folder, not into a folder picked in the list.
        if (!m_verbs.paste(m_tree->selection()).isEmpty())
            m_list->refresh();
        break;
    case 6:
        // Properties are shown for the first selected file only.
        if (!files.isEmpty())
            m_verbs.showProperties(files.first());
        break;
    default:
        break;
    }
}

void FilePanelCommands::Zmienazw1Click()
{
    // The list does the rename; a failure comes back through its renameFailed signal connected in
    // the constructor.
    m_list->startRename();
}

void FilePanelCommands::Podgld1Click()
{
    // Checking the item previews the current single selection at once; unchecking changes nothing
    // here.
    if (m_podglad->isChecked())
        ZbioryViewChange();
}

void FilePanelCommands::Iddofoldera2Click()
{
    const std::optional<QString> answer = m_shell.inputDialog().ask(
        tr("Idź do foldera"), tr("Zmień bieżący folder na:"), QString());
    // No answer means the dialog was cancelled, so no message is shown.
    if (!answer)
        return;
    const QFileInfo folder(*answer);
    // A relative answer is resolved against the current directory, which FolderyTreeChange keeps
    // equal to the tree's folder: with the tree on /a, typing "b" selects /a/b if it is a folder.
    if (!answer->isEmpty() && folder.isDir()) {
        m_tree->setSelection(folder.absoluteFilePath());
        return;
    }
    Platform::showMessage(m_shell.dialogParent(),
                          Platform::messageCaption(tr("Idź do foldera"),
                                                   Platform::MessageKind::Information),
                          tr("Nie ma takiego foldera!"), QMessageBox::Information);
}

void FilePanelCommands::Nowyfolder1Click()
{
    // createSubfolder is tried only when a folder is selected; an empty result from it counts as
    // failure and gives the same warning.
    if (m_tree->selection().isEmpty() || m_tree->createSubfolder(m_tree->selection()).isEmpty()) {
        Platform::showMessage(m_shell.dialogParent(),
                              Platform::messageCaption(tr("Tworzenie foldera"),
                                                       Platform::MessageKind::Information),
                              tr("Nie można tutaj tworzyć folderów!"), QMessageBox::Warning);
    }
}

void FilePanelCommands::ZbioryPopupOdswiez1Click()
{
    // The tree is refreshed before the list.
    m_tree->refresh();
    m_list->refresh();
}

void FilePanelCommands::akcjaClick()
{
    // Called from the menu, where the item is enabled only with a selection.
    m_verbs.openDefault(m_list->selectedPaths());
}

void FilePanelCommands::PokazWMenedzerzeClick()
{
    m_verbs.showInFileManager(m_tree->selection());
}

void FilePanelCommands::ZbioryPopupPopup()
{
    // Paste needs both a target folder in the tree and something pasteable.
    const bool selected = m_list->selectedCount() > 0;
    for (QAction *action : std::as_const(m_needSelection))
        action->setEnabled(selected);
    m_wklej->setEnabled(!m_tree->selection().isEmpty() && ShellControls::ShellVerbs::canPaste());
}

void FilePanelCommands::ZbioryViewChange()
{
    // Only a single selected file is previewed; with several, the preview keeps its last file.
    if (!m_podglad->isChecked() || m_list->selectedCount() != 1)
        return;
    // A shell without a preview display skips the preview.
    if (Editor::PreviewDisplay *preview = m_shell.previewDisplay())
        preview->showFileInPreview(m_list->selectedPaths().first());
}

} // namespace FilePanel
