/*
 * A modal dialog over one template folder, whose files are listed in a two-column item model. A
 * list view and a tree view show that model through one shared selection model, and only one of
 * them is visible at a time, chosen by the style buttons. Selecting a row loads its file into the
 * colour memo. Before that, settleEditChanges deals with unsaved edits to the template loaded
 * earlier, which m_loaded and m_loadedEncoding track so that saves write it back in the same
 * encoding. Renaming in place, deleting and choosing the default act on the files and on the
 * shell's default template. The view style and the Edit button state are restored from the shell
 * settings at construction and written back in done.
 */
#include "szablondial.h"

#include "templates/templatefolder.h"
#include "templates/templaterules.h"

#include "colormemo/ui/colormemo.h"
#include "editor/documentfile.h"
#include "editor/ui/shell.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace Templates {

namespace {

// Settings section under which the view style and the button states are read and written.
const QString kFormSection = QStringLiteral("Okna\\Szablony");
// Fixed text for the second column of every row; that column is never editable.
const QString kTypeText = QStringLiteral("Szablon Tagoraa");
// The list's styles, numbered as they are stored ("View.ViewStyle").
enum ViewStyle { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };
// Indexed by ViewStyle value, both when the buttons are built and in saveFormStorage, so the order
// must follow the enum.
const char *const kStyleButtons[] = {"BtnLIcons", "BtnSIcon", "BtnList", "BtnReport"};

} // namespace

TSzablonDial::TSzablonDial(Editor::Shell &shell, const QString &folder, QWidget *parent)
    : QDialog(parent), m_shell(shell), m_folder(folder),
      m_model(new QStandardItemModel(0, 2, this)), m_view(new QListView(this)),
      m_details(new QTreeView(this)), m_styles(new QButtonGroup(this)),
      m_btnEdit(new QToolButton(this)), m_editArea(new QWidget(this)),
      m_edit(new ColorMemo::TColorMemo(m_editArea))
{
    setObjectName(QStringLiteral("SzablonDial"));
    setWindowTitle(tr("Szablony"));
    // The dialog is created on the stack by TemplateCommands, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_model->setHorizontalHeaderLabels({tr("Nazwa"), tr("Typ")});

    // With autoDefault off, a focused push button does not take over Enter, so Enter keeps going
    // to BtnOtworz, the one explicit default.
    const auto button = [this](const char *name, const QString &text, QWidget *parent) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    // The single sheet "Nowy dokument" with the list.
    auto *tabs = new QTabWidget(this);
    auto *sheet = new QWidget(tabs);
    auto *sheetLayout = new QVBoxLayout(sheet);
    m_view->setObjectName(QStringLiteral("View"));
    m_view->setModel(m_model);
    // Only the edit key starts a rename, because a double click is connected to opening the
    // template; F2 is also handled in eventFilter.
    m_view->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_view->setWordWrap(true);
    m_details->setObjectName(QStringLiteral("ViewDetails"));
    m_details->setModel(m_model);
    // Sharing the selection model keeps the selected row when the style switches between the two
    // views, and lets a single selectionChanged connection serve both.
    m_details->setSelectionModel(m_view->selectionModel());
    m_details->setRootIsDecorated(false);
    m_details->setEditTriggers(QAbstractItemView::EditKeyPressed);
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_view), static_cast<QAbstractItemView *>(m_details)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // The filter turns Delete and F2 pressed in either view into deleting and renaming.
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, &TSzablonDial::BtnOtworzClick);
    }
    sheetLayout->addWidget(m_view);
    sheetLayout->addWidget(m_details);
    tabs->addTab(sheet, tr("Nowy dokument"));

    // The style buttons.
    auto *styleBar = new QHBoxLayout;
    const QString hints[] = {tr("Duże ikony"), tr("Małe ikony"), tr("Lista"), tr("Szczegóły")};
    // The button's id in the group is the style value itself, so idClicked hands the style
    // straight to setViewStyle; this relies on the enum running 0 to 3 without gaps.
    for (int style = vsIcon; style <= vsReport; ++style) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kStyleButtons[style]));
        b->setText(hints[style]);
        b->setToolTip(hints[style]);
        b->setCheckable(true);
        b->setAutoRaise(true);
        m_styles->addButton(b, style);
        styleBar->addWidget(b);
    }
    styleBar->addStretch();
    connect(m_styles, &QButtonGroup::idClicked, this, &TSzablonDial::setViewStyle);

    auto *otworz = button("BtnOtworz", tr("Otwórz"), this);
    otworz->setDefault(true);
    auto *def = button("BtnDef", tr("Domyślny"), this);
    auto *anuluj = button("BtnAnuluj", tr("Anuluj"), this);
    m_btnEdit->setObjectName(QStringLiteral("BtnEdit"));
    m_btnEdit->setText(tr("Edycja"));
    m_btnEdit->setToolTip(tr("Użyj tego przycisku, gdy chcesz zmienić \r\nistniejący szablon lub "
                             "dodać nowy"));
    m_btnEdit->setCheckable(true);
    connect(otworz, &QPushButton::clicked, this, &TSzablonDial::BtnOtworzClick);
    connect(def, &QPushButton::clicked, this, &TSzablonDial::BtnDefClick);
    connect(anuluj, &QPushButton::clicked, this, &TSzablonDial::reject);
    connect(m_btnEdit, &QToolButton::clicked, this, &TSzablonDial::BtnEditClick);
    auto *buttons = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(otworz), static_cast<QWidget *>(def),
                       static_cast<QWidget *>(anuluj), static_cast<QWidget *>(m_btnEdit)})
        buttons->addWidget(w);
    buttons->addStretch();

    // The editing area: the selected template's text and its buttons.
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setColorRules(templateColorRules());
    auto *nowy = button("BtnNowy", tr("Nowy"), m_editArea);
    auto *zapisz = button("BtnZapisz", tr("Zapisz"), m_editArea);
    auto *del = button("BtnDel", tr("Usuń"), m_editArea);
    auto *help = button("BtnHelp", tr("Pomoc"), m_editArea);
    connect(nowy, &QPushButton::clicked, this, &TSzablonDial::BtnNowyClick);
    connect(zapisz, &QPushButton::clicked, this, &TSzablonDial::BtnZapiszClick);
    connect(del, &QPushButton::clicked, this, &TSzablonDial::BtnDelClick);
    auto *label = new QLabel(tr("Szablon może zawierać sekwencje specjalne %TEKST%."), m_editArea);
    label->setObjectName(QStringLiteral("Label1"));
    auto *editButtons = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(nowy), static_cast<QWidget *>(zapisz),
                       static_cast<QWidget *>(del), static_cast<QWidget *>(help)})
        editButtons->addWidget(w);
    editButtons->addWidget(label, 1);
    auto *editLayout = new QVBoxLayout(m_editArea);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(m_edit, 1);
    editLayout->addLayout(editButtons);

    auto *top = new QHBoxLayout;
    top->addWidget(tabs, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(styleBar);
    layout->addLayout(top, 1);
    layout->addWidget(m_editArea, 1);

    // The selection, not the current item: a view sets its current item on getting the focus
    // without selecting it.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_switching)
            return;
        ViewChange();
        ViewClick();
    });
    // Every item change reaches ViewEdited, so code that sets item data for its own purposes
    // blocks the model's signals first.
    connect(m_model, &QStandardItemModel::itemChanged, this, &TSzablonDial::ViewEdited);

    // The list must be filled before restoreFormStorage applies the style and the edit area's
    // visibility and height.
    FormCreate();
    restoreFormStorage();
}

TSzablonDial::~TSzablonDial() = default;

void TSzablonDial::FormCreate()
{
    listTemplates();
    // Nothing is selected yet, so this disables the buttons that need a selection.
    ViewChange();
}

void TSzablonDial::listTemplates()
{
    // The default is matched by file name only, and an empty default marks no row.
    const QString defaultName = QFileInfo(m_shell.defaultTemplate()).fileName();
    // Keeps the appended items and their data from reaching ViewEdited through itemChanged.
    const QSignalBlocker blocker(m_model);
    m_model->removeRows(0, m_model->rowCount());
    for (const TemplateEntry &entry : TemplateFolder(m_folder).list()) {
        auto *name = new QStandardItem(entry.name);
        name->setData(entry.fileName, FileNameRole);
        auto *type = new QStandardItem(kTypeText);
        type->setEditable(false);
        // The row has to be in the model before setDefaultItem can address it by row number;
        // ImageRole starts at 0 and setDefaultItem raises it to 1 for the default row.
        m_model->appendRow({name, type});
        name->setData(0, ImageRole);
        if (!defaultName.isEmpty() && entry.fileName == defaultName)
            setDefaultItem(name->row());
        else
            name->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    }
}

// Exactly the given row gets ImageRole 1 and the apply icon, and every other row gets 0 and the
// file icon; for example, row 2 of 4 leaves rows 0, 1 and 3 unmarked. A row of -1 clears every
// mark.
void TSzablonDial::setDefaultItem(int row)
{
    // These data changes emit itemChanged, which must not reach ViewEdited.
    const QSignalBlocker blocker(m_model);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem *item = m_model->item(r);
        const bool isDefault = r == row;
        item->setData(isDefault ? 1 : 0, ImageRole);
        item->setIcon(
            style()->standardIcon(isDefault ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
    }
}

int TSzablonDial::selectedRow() const
{
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    // Single selection allows at most one selected row, so the first one is the selected template.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TSzablonDial::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // Selects both columns of the row and makes it current; this emits selectionChanged unless the
    // caller blocks it.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                         | QItemSelectionModel::Rows);
}

QString TSzablonDial::pathOf(int row) const
{
    // Uses the file name stored in FileNameRole rather than the item's text, so a rename that
    // changed the file name is followed; the row must exist.
    return TemplateFolder(m_folder).filePath(m_model->item(row)->data(FileNameRole).toString());
}

void TSzablonDial::ViewChange()
{
    const bool selected = selectedRow() >= 0;
    // findChild searches recursively, so it also finds BtnZapisz and BtnDel inside the edit area.
    for (const char *name : {"BtnOtworz", "BtnDef", "BtnZapisz", "BtnDel"}) {
        if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(name)))
            b->setEnabled(selected);
    }
}

bool TSzablonDial::settleEditChanges()
{
    // Nothing is asked when the memo is unchanged or nothing is loaded.
    if (!m_edit->isModified() || !m_loaded.isValid())
        return true;
    // m_loaded is a persistent index, so it still points to the loaded item after other rows are
    // removed.
    const QString name = m_model->itemFromIndex(m_loaded)->text();
    const auto answer = Platform::showMessage(
        this, Platform::messageCaption(tr("Szablony"), Platform::MessageKind::Question),
        tr("Zapisać zmiany w szablonie \"%1\"?").arg(name), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // On Cancel the modified flag stays set, so the edits are still there and the question comes
    // up again next time.
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        const QString path = pathOf(m_loaded.row());
        if (auto failure
            = Editor::DocumentFile::writeDocument(path, m_edit->text(), m_loadedEncoding)) {
            Platform::showMessage(this, tr("Szablony"), Platform::MessageKind::Error,
                                  tr("Nie można zapisać pliku ") + path);
            return false;
        }
    }
    // Both No and a successful save clear the flag, so the next step does not ask again; after No,
    // the edits stay in the memo until another template replaces them.
    m_edit->setModified(false);
    return true;
}

void TSzablonDial::ViewClick()
{
    const int row = selectedRow();
    // Selecting the already loaded row again must not reload it, which would throw away the edits.
    if (row < 0 || (m_loaded.isValid() && m_loaded.row() == row))
        return;
    if (!settleEditChanges()) {
        // The question was cancelled: the template being edited stays selected.
        const QSignalBlocker blocker(m_view->selectionModel());
        m_switching = true;
        // settleEditChanges returns false only when m_loaded is valid, so this row exists.
        selectRow(m_loaded.row());
        m_switching = false;
        m_view->viewport()->update();
        m_details->viewport()->update();
        ViewChange();
        return;
    }
    loadTemplate(row);
}

// On a read failure the message is shown, false is returned, and the memo and m_loaded keep the
// previous template. The fallback charset comes from the shell option "_InISO".
bool TSzablonDial::loadTemplate(int row)
{
    namespace DF = Editor::DocumentFile;
    const QString path = pathOf(row);
    DF::ReadOptions options;
    options.expandTabs = false;
    options.fallback = m_shell.options().isChecked(QStringLiteral("_InISO"))
                           ? Text::Charset::Iso8859_2
                           : Text::Charset::Windows1250;
    // readDocument returns either a ReadError or the DocumentText.
    auto read = DF::readDocument(path, options);
    if (std::holds_alternative<DF::ReadError>(read)) {
        Platform::showMessage(this, tr("Szablony"), Platform::MessageKind::Error,
                              tr("Nie można odczytać szablonu ") + path);
        return false;
    }
    auto document = std::get<DF::DocumentText>(std::move(read));
    m_edit->setText(document.text);
    // Freshly loaded text counts as unchanged, so switching away from it asks nothing.
    m_edit->setModified(false);
    m_loadedEncoding = document.encoding;
    // Column 0 is tracked, matching the index that selectRow and pathOf use.
    m_loaded = m_model->index(row, 0);
    return true;
}

void TSzablonDial::BtnZapiszClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // When the memo shows a different template, or none, the selected row is loaded first, so what
    // is written is that row's text in its own encoding.
    if (!m_loaded.isValid() || m_loaded.row() != row) {
        if (!loadTemplate(row))
            return;
    }
    const QString path = pathOf(row);
    // A returned failure means the file was not written, and the modified flag stays set.
    if (Editor::DocumentFile::writeDocument(path, m_edit->text(), m_loadedEncoding)) {
        Platform::showMessage(this, tr("Szablony"), Platform::MessageKind::Error,
                              tr("Nie można zapisać pliku ") + path);
        return;
    }
    m_edit->setModified(false);
}

void TSzablonDial::BtnNowyClick()
{
    // Settled first, because loading the new template replaces the memo's text.
    if (!settleEditChanges())
        return;
    const TemplateFolder folder(m_folder);
    if (auto failure = folder.createNew()) {
        Platform::showMessage(this, tr("Szablony"), Platform::MessageKind::Error,
                              tr("Nie można zapisać pliku ") + failure->path);
        return;
    }
    // The row search finds an existing row for this file name if there is one, and only otherwise
    // appends a new row.
    const QString fileName = kNewTemplateName + kTemplateSuffix;
    int row = -1;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->item(r)->data(FileNameRole).toString() == fileName)
            row = r;
    }
    if (row < 0) {
        const QSignalBlocker blocker(m_model);
        auto *name = new QStandardItem(kNewTemplateName);
        name->setData(fileName, FileNameRole);
        name->setData(0, ImageRole);
        name->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
        auto *type = new QStandardItem(kTypeText);
        type->setEditable(false);
        m_model->appendRow({name, type});
        row = name->row();
    }
    // Clearing m_loaded makes the selection change load this row even if it was the loaded one,
    // and keeps settleEditChanges from asking again; the explicit loadTemplate covers a row that
    // was already selected, for which no selectionChanged comes.
    m_loaded = QPersistentModelIndex();
    selectRow(row);
    loadTemplate(row);
    // The name is edited in whichever view is showing, and the committed text reaches ViewEdited
    // through itemChanged.
    QAbstractItemView *view
        = m_details->isVisible() ? static_cast<QAbstractItemView *>(m_details) : m_view;
    view->edit(m_model->index(row, 0));
}

void TSzablonDial::ViewEdited(QStandardItem *item)
{
    // m_renaming stops the re-entry caused by this method's own setText and setData, which emit
    // itemChanged; column 1 is never a name.
    if (m_renaming || item->column() != 0)
        return;
    const QString fileName = item->data(FileNameRole).toString();
    // The shown name is the file name without kTemplateSuffix, so the unchanged text returns early
    // without touching the file.
    const QString oldName = fileName.chopped(kTemplateSuffix.size());
    const QString newName = item->text();
    if (newName == oldName)
        return;
    const TemplateFolder folder(m_folder);
    QString renamed;
    // On success, renamed receives the file name actually used.
    if (auto failure = folder.rename(fileName, newName, &renamed)) {
        m_renaming = true;
        // The failed rename is undone in the view.
        item->setText(oldName);
        m_renaming = false;
        QString text = tr("Nie można zmienić nazwy szablonu na podaną.");
        if (failure->code == TemplateError::BadName)
            text += tr("\r\nNazwa szablonu musi być poprawną nazwą pliku, bez znaków / i \\.");
        Platform::showMessage(this, tr("Zmienianie nazwy"), Platform::MessageKind::Information,
                              text);
        return;
    }
    m_renaming = true;
    // From now on pathOf, and so every save, uses the new file name.
    item->setData(renamed, FileNameRole);
    m_renaming = false;
    // The shell's default is replaced only when defaultTemplateAfter returns a path different from
    // the current one for this move.
    const QString moved = Templates::defaultTemplateAfter(
        m_shell.defaultTemplate(), folder.filePath(fileName), folder.filePath(renamed));
    if (moved != m_shell.defaultTemplate())
        m_shell.setDefaultTemplate(moved);
}

void TSzablonDial::BtnDelClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString name = m_model->item(row)->text();
    const auto answer = Platform::showMessage(
        this, tr("Kasowanie szablonu: wątpliwość"),
        tr("Czy chcesz skasować szablon ") + u'"' + name + QStringLiteral("\"?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    // Any answer other than Yes, including closing the box, keeps the template.
    if (answer != QMessageBox::Yes)
        return;
    const TemplateFolder folder(m_folder);
    const QString fileName = m_model->item(row)->data(FileNameRole).toString();
    if (auto failure = folder.remove(fileName)) {
        Platform::showMessage(this, tr("Szablony"), Platform::MessageKind::Error,
                              tr("Nie można skasować pliku ") + failure->path);
        return;
    }
    const QString kept
        = defaultTemplateAfter(m_shell.defaultTemplate(), folder.filePath(fileName), QString());
    if (kept != m_shell.defaultTemplate())
        m_shell.setDefaultTemplate(kept);
    // The deleted file must not be offered for saving later, so the memo's modified flag is
    // cleared with it; the memo keeps showing its text.
    if (m_loaded.isValid() && m_loaded.row() == row) {
        m_loaded = QPersistentModelIndex();
        m_edit->setModified(false);
    }
    m_model->removeRow(row);
    // The selection may be gone after the row is removed, so the buttons are updated.
    ViewChange();
}

void TSzablonDial::BtnDefClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The shell stores the full path, and setDefaultItem moves the mark from the previous default
    // row.
    m_shell.setDefaultTemplate(pathOf(row));
    setDefaultItem(row);
}

void TSzablonDial::BtnOtworzClick()
{
    const int row = selectedRow();
    // Settling first means that, after a Yes, the new page is made from the saved text.
    if (row < 0 || !settleEditChanges())
        return;
    // A cancelled field (or a template that cannot be read) keeps the dialog open.
    if (m_shell.newDocumentFromTemplate(pathOf(row)))
        accept();
}

void TSzablonDial::BtnEditClick()
{
    // Also called from restoreFormStorage, because setChecked there emits no clicked.
    const bool editing = m_btnEdit->isChecked();
    m_editArea->setVisible(editing);
    resize(width(), editing ? kHeightEditing : kHeightPlain);
}

void TSzablonDial::setViewStyle(int style)
{
    // Checked here as well because restoreFormStorage calls this without a click; the exclusive
    // group unchecks the other buttons. A style without a button checks nothing and falls into
    // list mode.
    if (QAbstractButton *b = m_styles->button(style))
        b->setChecked(true);
    m_details->setVisible(style == vsReport);
    m_view->setVisible(style != vsReport);
    switch (style) {
    case vsIcon:
        m_view->setViewMode(QListView::IconMode);
        m_view->setIconSize(QSize(32, 32));
        break;
    case vsSmallIcon:
        m_view->setViewMode(QListView::IconMode);
        m_view->setIconSize(QSize(16, 16));
        break;
    default:
        m_view->setViewMode(QListView::ListMode);
        m_view->setIconSize(QSize(16, 16));
        break;
    }
    // Switching to icon mode lets items be moved freely, so movement is made static again after
    // every style change; Adjust lays the items out again on resize.
    m_view->setMovement(QListView::Static);
    m_view->setResizeMode(QListView::Adjust);
}

bool TSzablonDial::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_view || watched == m_details)) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *view = static_cast<QAbstractItemView *>(watched);
        // Delete is consumed even with nothing selected, in which case BtnDelClick does nothing.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            BtnDelClick();
            return true;
        }
        // F2 renames in the view that received the key, and is consumed only when a row is
        // selected.
        if (key->key() == Qt::Key_F2 && selectedRow() >= 0) {
            view->edit(m_model->index(selectedRow(), 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSzablonDial::reject()
{
    // Escape and Anuluj both end here, and a cancelled question keeps the dialog open.
    if (!settleEditChanges())
        return;
    QDialog::reject();
}

void TSzablonDial::done(int result)
{
    // Every way of closing passes through done, so the settings are saved once whatever the
    // result.
    saveFormStorage();
    QDialog::done(result);
}

void TSzablonDial::restoreFormStorage()
{
    Platform::SettingsStore &store = m_shell.settings();
    int style = store.readInteger(kFormSection, QStringLiteral("View.ViewStyle"), vsIcon);
    // A stored value outside 0 to 3 falls back to large icons.
    if (style < vsIcon || style > vsReport)
        style = vsIcon;
    setViewStyle(style);
    m_btnEdit->setChecked(store.readBool(kFormSection, QStringLiteral("BtnEdit.Down"), false));
    BtnEditClick();
}

void TSzablonDial::saveFormStorage()
{
    Platform::SettingsStore &store = m_shell.settings();
    for (int style = vsIcon; style <= vsReport; ++style) {
        // When no style is checked, checkedId is -1: every button is stored up and ViewStyle as
        // -1, which restoreFormStorage turns into large icons.
        store.writeBool(kFormSection, QString::fromLatin1(kStyleButtons[style]) + ".Down",
                        m_styles->checkedId() == style);
    }
    store.writeBool(kFormSection, QStringLiteral("BtnEdit.Down"), m_btnEdit->isChecked());
    store.writeInteger(kFormSection, QStringLiteral("View.ViewStyle"), m_styles->checkedId());
}

} // namespace Templates
