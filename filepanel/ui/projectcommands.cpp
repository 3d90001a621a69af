/*
 * Runs the project sheet: a one-column tree whose top-level items are projects and whose children
 * are stored lines, loaded from m_file and saved whole to it after every edit. Buttons and two
 * context menus share the same handlers. updateEnabled runs after construction, on each shell idle
 * signal, after each change and before a context menu. It enables the buttons and picks the menu
 * to show: the document menu for a selected document line, the project menu for any other selected
 * line, and none without a selection. Every edit ends in changed(), which saves and then
 * refreshes, and a load fault waits until reportLoadFault shows it once.
 */
#include "filepanel/ui/projectcommands.h"

#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/messagebox.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPalette>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace FilePanel {

namespace {

// Caption of the load, save and load-fault messages.
const QString kOperation = QStringLiteral("Projekty");

// A text that starts with tabs or spaces would read back one level deeper: the indent goes.
QString storable(const QString &text)
{
    // Strips only leading tabs and spaces: "\t a.html" becomes "a.html", and a text of blanks only
    // becomes empty, which the naming handlers refuse.
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u'\t' || text[start] == u' '))
        ++start;
    return text.mid(start);
}

void setHint(QWidget *widget, const QString &hint)
{
    // Unlike the file panel's version there is no bar split: the whole hint goes to all three.
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
    widget->setAccessibleName(hint);
}

} // namespace

// Without a sheet, the tree and the button panel get no parent and no layout. m_file is the store
// that load and save go through.
ProjectCommands::ProjectCommands(Editor::Shell &shell, QWidget *sheet, QObject *parent,
                                 ProjectsFile file)
    : QObject(parent), m_shell(shell), m_file(std::move(file))
{
    m_tree = new QTreeWidget(sheet);
    m_tree->setObjectName(QStringLiteral("DrzewoProjektow"));
    setHint(m_tree, tr("Lista projektów; wszystkie potrzebne funkcje dostępne pod prawym "
                       "klawiszem myszki"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // No in-place editing: project names change only through Zmienazw2Click, which strips and
    // checks the new name.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double-clicks open documents in DrzewoProjektowDblClick rather than expanding items.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *panel = new QWidget(sheet);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The row of buttons does not widen the side panel: a narrow panel cuts it off at the right.
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The layout must exist before the addButton calls, which add each button to panel->layout().
    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The new-project button is not stored because updateEnabled never disables it.
    addButton(panel, "BtnPrjNowy", tr("Nowy projekt"), &ProjectCommands::BtnPrjNowyClick);
    m_skasuj = addButton(panel, "BtnPrjSkasuj", tr("Skasuj projekt"),
                         &ProjectCommands::BtnPrjSkasujClick);
    m_dodaj = addButton(panel, "BtnPrjDodaj", tr("Dodaj edytowany dokument do projektu"),
                        &ProjectCommands::BtnPrjDodajClick);
    m_otw = addButton(panel, "BtnPrjOtw", tr("Otwórz wszystkie pliki projektu"),
                      &ProjectCommands::BtnPrjOtwClick);
    m_docOtw = addButton(panel, "BtnPrjDocOtw", tr("Otwórz dokument"),
                         &ProjectCommands::BtnPrjDocOtwClick);
    m_usun = addButton(panel, "BtnPrjUsun", tr("Usuń dokument z projektu"),
                       &ProjectCommands::BtnPrjUsunClick);
    buttons->addStretch();
    if (sheet) {
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        layout->addWidget(m_tree);
    }

    m_prjPopup = new QMenu(m_tree);
    m_prjPopup->setObjectName(QStringLiteral("ProjektyPrjPopup"));
    addItem(m_prjPopup, "Nowy2", tr("&Nowy..."), &ProjectCommands::BtnPrjNowyClick);
    addItem(m_prjPopup, "Skasuj1", tr("&Skasuj"), &ProjectCommands::BtnPrjSkasujClick);
    addItem(m_prjPopup, "Zmienazw2", tr("&Zmień nazwę..."), &ProjectCommands::Zmienazw2Click);
    m_prjPopup->addSeparator();
    addItem(m_prjPopup, "Dodajedytowanydokument1", tr("Dodaj &edytowany dokument"),
            &ProjectCommands::BtnPrjDodajClick);
    addItem(m_prjPopup, "dodwszotwdoc", tr("Dodaj &wszystkie otwarte dokumenty"),
            &ProjectCommands::dodwszotwdocClick);
    addItem(m_prjPopup, "Dodaj1", tr("Dodaj &dokument..."), &ProjectCommands::Dodaj1Click);
    m_prjPopup->addSeparator();
    addItem(m_prjPopup, "Otworzwszystkie1", tr("&Otwórz wszystkie pliki projektu"),
            &ProjectCommands::BtnPrjOtwClick);
    m_prjPopup->addSeparator();
    addHelpItem(m_prjPopup, "Pomoc2");

    m_docPopup = new QMenu(m_tree);
    m_docPopup->setObjectName(QStringLiteral("ProjektyDocPopup"));
    addItem(m_docPopup, "Nowyprojekt1", tr("&Nowy projekt..."),
            &ProjectCommands::BtnPrjNowyClick);
    m_docPopup->addSeparator();
    addItem(m_docPopup, "Otworzdokument1", tr("&Otwórz dokument"),
            &ProjectCommands::BtnPrjDocOtwClick);
    addItem(m_docPopup, "Usuzprojektu1", tr("Usuń z &projektu"),
            &ProjectCommands::BtnPrjUsunClick);
    addItem(m_docPopup, "Usuzdysku1", tr("Usuń z &dysku"), &ProjectCommands::Usuzdysku1Click);
    m_docPopup->addSeparator();
    addHelpItem(m_docPopup, "Pomoc3");

    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { DrzewoProjektowDblClick(item); });
    // Enabled states and the chosen menu are recomputed first, since the selection may have
    // changed since the last idle; with nothing selected no menu opens.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        updateEnabled();
        if (m_activePopup)
            m_activePopup->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    // Buttons follow the selection and the current page without the tree having to signal each
    // change.
    connect(&m_shell, &Editor::Shell::idle, this, &ProjectCommands::updateEnabled);

    // A load fault is only stored here; the owner shows it later through reportLoadFault.
    load();
    updateEnabled();
}

QToolButton *ProjectCommands::addButton(QWidget *panel, const char *name, const QString &hint,
                                        void (ProjectCommands::*handler)())
{
    // The hint becomes the button's text, but with icon-only style it shows only as tip and
    // accessible name.
    auto *button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setText(hint);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    static const QHash<QString, QStyle::StandardPixmap> icons{
        {QStringLiteral("BtnPrjNowy"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("BtnPrjSkasuj"), QStyle::SP_TrashIcon},
        {QStringLiteral("BtnPrjDodaj"), QStyle::SP_FileIcon},
        {QStringLiteral("BtnPrjOtw"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("BtnPrjDocOtw"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("BtnPrjUsun"), QStyle::SP_DialogDiscardButton}};
    // The icon is looked up by the object name just set, so the names in this table must match
    // those in the constructor.
    button->setIcon(panel->style()->standardIcon(icons.value(button->objectName())));
    setHint(button, hint);
    panel->layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, handler);
    return button;
}

QAction *ProjectCommands::addItem(QMenu *menu, const char *name, const QString &text,
                                  void (ProjectCommands::*handler)())
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// F1 while the menu is open: an open pop-up is the window whose shortcuts count, and a hidden
// menu's shortcuts count nowhere.
void ProjectCommands::addHelpItem(QMenu *menu, const char *name)
{
    // Both help items run Pomoc2Click, so both menus open the same help topic.
    QAction *help = addItem(menu, name, tr("&Pomoc"), &ProjectCommands::Pomoc2Click);
    help->setShortcut(QKeySequence(Qt::Key_F1));
}

void ProjectCommands::Pomoc2Click()
{
    m_shell.showHelpTopic(3);
}

void ProjectCommands::load()
{
    // Lines come in tree order with a depth each; depth 0 starts a new top-level item.
    const ProjectsRead read = m_file.load();
    m_loadFault = read.fault;
    QList<QTreeWidgetItem *> parents;
    for (const ProjectLine &line : read.lines) {
        // parents holds the last item at each depth. For depths 0,1,1,0: P is added, the list
        // becomes [P]; then D1 under P gives [P,D1]; cut back to [P], D2 goes under P; cut to [],
        // Q is added at top level.
        parents.resize(line.depth);
        parents.append(addLine(line.depth == 0 ? nullptr : parents.last(), line.text));
    }
}

void ProjectCommands::reportLoadFault()
{
    // Nothing to report after a clean load or a fault already shown.
    if (!m_loadFault)
        return;
    const QString text =
        m_loadFault->code == ProjectsFaultCode::Unreadable
            ? tr("Nie można odczytać pliku projekty.kavo.")
            : tr("Błąd w pliku projekty.kavo, linia %1.").arg(m_loadFault->line);
    // Cleared before the message, so later calls show nothing.
    m_loadFault.reset();
    Platform::showMessage(m_shell.dialogParent(), kOperation, Platform::MessageKind::Warning,
                          text);
}

ProjectLines ProjectCommands::lines() const
{
    ProjectLines lines;
    // A std::function is needed because the lambda calls itself.
    const std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item,
                                                                 int depth) {
        // Pre-order walk, parent before its children, so the output matches the order load reads
        // back.
        lines.append({depth, item->text(0)});
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        walk(m_tree->topLevelItem(i), 0);
    return lines;
}

bool ProjectCommands::save()
{
    const std::optional<QString> failure = m_file.save(lines());
    // The error text returned by save is appended to the message.
    if (failure) {
        Platform::showMessage(m_shell.dialogParent(), kOperation, Platform::MessageKind::Error,
                              tr("Nie można zapisać pliku projekty.kavo:\n") + *failure);
    }
    return !failure;
}

void ProjectCommands::changed()
{
    // A failed save has already been reported; the tree keeps the edit in memory and the state is
    // refreshed anyway.
    save();
    updateEnabled();
}

QTreeWidgetItem *ProjectCommands::addLine(QTreeWidgetItem *parent, const QString &text)
{
    // A null parent makes a top-level item, which is a project line.
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, text);
    // A document whose file is gone is greyed; opening it still says so.
    if (parent && isDocumentLine(item) && !QFileInfo::exists(text)) {
        item->setForeground(0, m_tree->palette().brush(QPalette::Disabled, QPalette::Text));
        item->setStatusTip(0, tr("Nie ma takiego pliku"));
        item->setToolTip(0, tr("Nie ma takiego pliku"));
    }
    return item;
}

bool ProjectCommands::isDocumentLine(const QTreeWidgetItem *item)
{
    // Any non-top-level line counts unless its text contains kCreatedMarker, so marker lines are
    // never opened, removed or deleted from disk.
    return item && item->parent() && !item->text(0).contains(kCreatedMarker);
}

QTreeWidgetItem *ProjectCommands::selectedProject() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    // The current item must also be selected; a current but unselected item yields no project.
    if (!item || !item->isSelected())
        return nullptr;
    // Climbs to the top-level item, so selecting a document line selects its project.
    while (item->parent())
        item = item->parent();
    return item;
}

void ProjectCommands::addPath(QTreeWidgetItem *project, const QString &path)
{
    // No duplicate check: a path already in the project gets a second line.
    addLine(project, storable(path));
    changed();
}

void ProjectCommands::BtnPrjNowyClick()
{
    const std::optional<QString> answer = m_shell.inputDialog().ask(
        tr("Utworzenie nowego projektu"), tr("Podaj nazwę nowego projektu:"), QString());
    // An empty name would not read back as a project: it is not made.
    if (!answer || storable(*answer).isEmpty())
        return;
    QTreeWidgetItem *project = addLine(nullptr, storable(*answer));
    // Each new project starts with one creation line built from the current time.
    addLine(project, createdLine(QDateTime::currentDateTime()));
    // Made current so the next add goes into the new project.
    m_tree->setCurrentItem(project);
    changed();
}

void ProjectCommands::BtnPrjSkasujClick()
{
    QTreeWidgetItem *project = selectedProject();
    if (!project)
        return;
    const QString question = tr("Czy życzysz sobie skasować projekt o nazwie \"%1\"?")
                                 .arg(project->text(0))
                             + QStringLiteral("\r\n")
                             + tr("(Oczywiście dokumenty zostaną na dysku.)");
    if (Platform::showMessage(m_shell.dialogParent(), tr("Skasuj projekt"), question,
                              QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Deleting the item also removes all its child lines from the tree.
    delete project;
    changed();
}

void ProjectCommands::Zmienazw2Click()
{
    QTreeWidgetItem *project = selectedProject();
    if (!project)
        return;
    const std::optional<QString> answer = m_shell.inputDialog().ask(
        tr("Zmień nazwę projektu"), tr("Podaj nową nazwę"), project->text(0));
    if (!answer || storable(*answer).isEmpty())
        return;
    project->setText(0, storable(*answer));
    changed();
}

// Returns false without a selected project (silently) or for an untitled page (with a message);
// otherwise adds the path and saves.
bool ProjectCommands::addPage(const QString &fileName)
{
    QTreeWidgetItem *project = selectedProject();
    if (!project)
        return false;
    if (fileName.isEmpty()) {
        Platform::showMessage(
            m_shell.dialogParent(),
            Platform::messageCaption(tr("Dodawanie do projektu"),
                                     Platform::MessageKind::Information),
            tr("Aby dodać otwarty dokument do projektu musisz go najpierw zapisać."),
            QMessageBox::Information);
        return false;
    }
    addPath(project, fileName);
    return true;
}

void ProjectCommands::BtnPrjDodajClick()
{
    if (Editor::TEditor *page = m_shell.currentPage())
        addPage(page->FileName);
}

void ProjectCommands::dodwszotwdocClick()
{
    // Each untitled page shows its own message; each saved page is added, even when already
    // listed.
    for (Editor::TEditor *page : m_shell.pages())
        addPage(page->FileName);
}

void ProjectCommands::Dodaj1Click()
{
    QTreeWidgetItem *project = selectedProject();
    if (!project)
        return;
    QFileDialog dialog(m_shell.dialogParent(), tr("Dodaj dokument do projektu"));
    dialog.setObjectName(QStringLiteral("PrjDialogOtworz"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Dokumenty HTML (*.htm *.html *.sht*)"),
                           tr("Pliki tekstowe (*.txt)"), tr("Wszystkie pliki (*)")});
    // A cancelled dialog or no chosen file adds nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    addPath(project, dialog.selectedFiles().first());
}

void ProjectCommands::BtnPrjOtwClick()
{
    QTreeWidgetItem *project = selectedProject();
    if (!project)
        return;
    // Missing files are still passed to openDocument; only creation lines are skipped.
    project->setExpanded(true);
    QStringList paths;
    for (int i = 0; i < project->childCount(); ++i) {
        if (isDocumentLine(project->child(i)))
            paths.append(project->child(i)->text(0));
    }
    for (const QString &path : std::as_const(paths))
        m_shell.openDocument(path);
}

void ProjectCommands::BtnPrjDocOtwClick()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (item && item->isSelected() && isDocumentLine(item))
        m_shell.openDocument(item->text(0));
}

void ProjectCommands::DrzewoProjektowDblClick(QTreeWidgetItem *item)
{
    // Only direct children of a project open on double-click.
    if (item && item->parent() && !item->parent()->parent() && isDocumentLine(item))
        m_shell.openDocument(item->text(0));
}

void ProjectCommands::BtnPrjUsunClick()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->isSelected() || !isDocumentLine(item))
        return;
    // Only the line goes; the file on disk stays.
    delete item;
    changed();
}

void ProjectCommands::Usuzdysku1Click()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->isSelected() || !isDocumentLine(item))
        return;
    const QString path = item->text(0);
    // Nothing is deleted unless the user answers Yes.
    if (Platform::showMessage(m_shell.dialogParent(), tr("Kasacja pliku"),
                              tr("Skasować plik ") + path + tr(" z dysku?"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QFile file(path);
    // The line goes only with the file: a file that stays keeps its line.
    if (!file.remove() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        Platform::showMessage(m_shell.dialogParent(), tr("Kasacja pliku"),
                              Platform::MessageKind::Error,
                              tr("Nie można skasować pliku ") + path + u'\n'
                                  + file.errorString());
        return;
    }
    delete item;
    changed();
}

void ProjectCommands::updateEnabled()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    const bool selected = item && item->isSelected();
    const bool document = selected && isDocumentLine(item);
    // Delete and open-all need any selected line, since selectedProject climbs to its project.
    m_skasuj->setEnabled(selected);
    m_otw->setEnabled(selected);
    // Adding the edited document also needs a current page.
    m_dodaj->setEnabled(selected && m_shell.currentPage());
    m_usun->setEnabled(document);
    m_docOtw->setEnabled(document);
    // The document menu is chosen for a selected document line, the project menu for a selected
    // project or creation line.
    m_activePopup = !selected ? nullptr : document ? m_docPopup : m_prjPopup;
}

} // namespace FilePanel
