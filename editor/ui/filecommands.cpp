/*
 * Builds the file menu's commands and toolbar buttons and carries them out: opening, inserting,
 * new pages with or without a template, saving, saving as a template, printing, closing and the
 * recent-files list. The commands reach pages through DocumentPages and dialogs, options and
 * settings through Shell, while DocumentFile converts between a file's encoding and the text a
 * page holds. Opening looks for a page that already has the file, then for the single empty
 * untitled page, and only then creates a page. Closing asks whether to save a modified page and
 * adds the closed file to the recent files, and closing all pages also records the closed files
 * for the next start. The recent-file entries are rebuilt from the list each time it is set.
 */
#include "filecommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/documentfile.h"
#include "editor/filelists.h"
#include "editor/ui/documentpages.h"
#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"
#include "editor/templatefields.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/notebook.h"
#include "editor/ui/opendialog.h"
#include "platform/programfolders.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace Editor {

namespace {

namespace DF = DocumentFile;

// The caption of the opening messages, passed to messageCaption together with the message kind.
const QString kOpening = QStringLiteral("Otwieranie");

// Paths are kept absolute and clean, so pages and recent files compare them reliably.
QString absolutePath(const QString &path)
{
    // An empty path stays empty rather than becoming the current folder, so untitled pages keep an
    // empty FileName. A relative path is resolved against the current directory and cleaned of "."
    // and ".." parts: "docs/../a.html" run from /home/u gives /home/u/a.html.
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A page's tab title: its file name without folder, lower-cased.
QString titleOf(const QString &path)
{
    // For example, "/x/Index.HTML" gives the title "index.html".
    return QFileInfo(path).fileName().toLower();
}

// The file filter set at start, as the file panel's filter box holds it.
QList<FilterEntry> filterEntries(const QComboBox *box)
{
    // A null box gives an empty list, because the loop condition checks the box on every pass.
    // Each entry pairs an item's caption with its item data read as a string, in the box's order.
    QList<FilterEntry> filters;
    for (int i = 0; box && i < box->count(); ++i)
        filters.append({box->itemText(i), box->itemData(i).toString()});
    return filters;
}

// Shown by showReadError only when readErrorText has no specific text for the error.
const QString kLoadFailure = QStringLiteral("Wystąpił błąd, być może rozmiar pliku przekracza 32kB "
                                            "- tak duze pliki nie mogą być ładowane.");

// A template's text, decoded as its declaration says (else as fallback), its tabs kept, with
// DATE, TIME and every field the user is asked for filled in. nullopt when the user cancelled a
// field or the file could not be read, which is reported.
std::optional<DF::DocumentText> filledTemplate(QWidget *parent, Platform::TInputDialog *prompt,
                                               const QString &path, DF::Charset fallback)
{
    DF::ReadOptions options;
    options.fallback = fallback;
    // Tabs are kept here, while loadDocument and InsertFile pass a tab width taken from the
    // _InTabs option.
    options.expandTabs = false;
    // The result is a variant holding either a ReadError or a DocumentText, and the error branch
    // reports the reader's detail in an error box.
    auto read = DF::readDocument(path, options);
    if (const auto *failure = std::get_if<DF::ReadError>(&read)) {
        Platform::showMessage(parent, QStringLiteral("Nowy dokument"), Platform::MessageKind::Error,
                              QStringLiteral("Nie można odczytać szablonu ") + failure->detail);
        return std::nullopt;
    }
    // Moved out of the variant, since read is not used again.
    DF::DocumentText document = std::move(std::get<DF::DocumentText>(read));
    QStringList names;
    QStringList values;
    // The time is taken once, so every built-in field of one fill shows the same moment.
    builtInTemplateFields(QDateTime::currentDateTime(), names, values);
    const ExpandedTemplate filled
        = ExpandTemplateFields(document.text, names, values, [prompt](const QString &name) {
              return prompt->ask(QStringLiteral("Wypełnianie szablonu"), name, QString());
          });
    // A cancelled fill returns without a message, unlike the read error above.
    if (filled.cancelled)
        return std::nullopt;
    document.text = filled.text;
    return document;
}

} // namespace

FileCommands::FileCommands(Shell &shell, DocumentPages &pages, const MenuSlots &menuSlots,
                           QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_pages(pages)
    , m_slots(menuSlots)
{
    setObjectName(QStringLiteral("FileCommands"));
    // value(0) gives nullptr on an empty menu, and insertAction with nullptr appends. Either way,
    // the entries come in creation order above whatever the menu held before.
    QAction *first = m_slots.pliki->actions().value(0);
    // Each action is owned by this object, named, given its shortcut and connected to its member
    // handler.
    const auto add = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                         void (FileCommands::*handler)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        m_slots.pliki->insertAction(first, action);
        return action;
    };
    const auto separator = [&] { m_slots.pliki->insertSeparator(first); };
    auto *nowy = add("PlikiNowy1", QStringLiteral("&Nowy"), QKeySequence(Qt::CTRL | Qt::Key_N),
                     &FileCommands::PlikiNowy1Click);
    // Kept as a member so that setTemplatesDialog can enable it later.
    m_plikiSzablon
        = add("PlikiSzablon1", QStringLiteral("Nowy z &szablonu..."),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), &FileCommands::PlikiSzablon1Click);
    // Enabled once the templates dialog is there.
    m_plikiSzablon->setEnabled(false);
    auto *otworz = add("PlikiOtworz1", QStringLiteral("&Otwórz..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O), &FileCommands::PlikiOtworz1Click);
    auto *wstaw = add("PlikiWstaw1", QStringLiteral("&Wstaw..."), QKeySequence(),
                      &FileCommands::PlikiWstaw1Click);
    separator();
    auto *zapisz = add("PlikiZapisz1", QStringLiteral("&Zapisz"),
                       QKeySequence(Qt::CTRL | Qt::Key_S), &FileCommands::PlikiZapisz1Click);
    auto *zapiszJako = add("PlikiZapiszjako1", QStringLiteral("Za&pisz jako..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &FileCommands::PlikiZapiszjako1Click);
    auto *zapiszWszystkie = add("PlikiZapiszwszystkie1", QStringLiteral("Zapisz wszys&tkie"),
                                QKeySequence(), &FileCommands::PlikiZapiszwszystkie1Click);
    auto *jakoSzablon = add("PlikiZJSzablon1", QStringLiteral("Zapisz jako sza&blon..."), QKeySequence(),
        &FileCommands::PlikiZJSzablon1Click);
    separator();
    auto *drukuj = add("PlikiDrukuj1", QStringLiteral("&Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
        &FileCommands::PlikiDrukuj1Click);
    separator();
    auto *zamknij = add("PlikiZamknij1", QStringLiteral("Za&mknij"),
                        QKeySequence(Qt::CTRL | Qt::Key_F4), &FileCommands::PlikiZamknij1Click);
    auto *zamknijWszystkie = add("PlikiZamknijwszystkie1", QStringLiteral("Zamk&nij wszystkie"), QKeySequence(),
        &FileCommands::PlikiZamknijwszystkie1Click);
    separator();
    // The tab popup menu shares the close action, so its shortcut and its enabled state follow the
    // menu entry.
    m_pages.popupMenu()->addSeparator();
    m_pages.popupMenu()->addAction(zamknij);

    // The recent files come between the page switching commands and "&Koniec".
    m_mruSepar = m_slots.pliki->insertSeparator(m_slots.koniec);
    m_mruSepar->setObjectName(QStringLiteral("MRUSepar"));

    // With an action, the button mirrors it through setDefaultAction, taking its icon, enabled
    // state and trigger. Without one, only the icon is set here.
    const auto button = [this](const char *name, QAction *action, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(m_slots.tbarPliki);
        b->setObjectName(QString::fromLatin1(name));
        // A button shows its action's icon, so the icon goes on the action.
        if (action) {
            action->setIcon(m_slots.tbarPliki->style()->standardIcon(icon));
            b->setDefaultAction(action);
        } else {
            b->setIcon(m_slots.tbarPliki->style()->standardIcon(icon));
        }
        b->setAutoRaise(true);
        m_slots.tbarPliki->addWidget(b);
        return b;
    };
    // Without an action of its own: Shift held asks for a template.
    QToolButton *btnNowy = button("BtnPlikiNowy", nullptr, QStyle::SP_FileIcon);
    // The tip is the menu caption with the shortcut marker removed: "&Nowy" gives "Nowy". Having
    // no default action, this button is not disabled along with any menu entry.
    btnNowy->setToolTip(nowy->text().remove(u'&'));
    btnNowy->setStatusTip(btnNowy->toolTip());
    connect(btnNowy, &QToolButton::clicked, this, &FileCommands::BtnPlikiNowyClick);
    button("BtnPlikiOtworz", otworz, QStyle::SP_DialogOpenButton);
    button("BtnPlikiZapisz", zapisz, QStyle::SP_DialogSaveButton);
    button("BtnPlikiZapiszwszystkie", zapiszWszystkie, QStyle::SP_DriveHDIcon);

    // Loads the saved list. setRecentFiles writes it back only if it differs, and it builds the
    // menu entries either way.
    setRecentFiles(readRecentFiles(m_shell.settings()));

    // These commands need a page. New, template and open stay enabled when no page exists.
    m_documentActions = {wstaw, zapisz, zapiszJako, zapiszWszystkie, jakoSzablon, drukuj,
                         zamknij, zamknijWszystkie};
    connect(&m_shell, &Shell::currentPageChanged, this, &FileCommands::updateEnabled);
    // Sets the enabled states for the page that is current at construction; later changes arrive
    // through currentPageChanged.
    updateEnabled(m_shell.currentPage());
    // "&Zapisz" (and its button) follows the current page's modified flag: at every idle
    // moment, and at once when the flag changes, so a command run right after a change finds
    // it enabled.
    m_zapisz = zapisz;
    connect(&m_shell, &Shell::idle, this, &FileCommands::updateSave);
    connect(&m_pages, &DocumentPages::pageCreated, this, [this](TEditor *page) {
        // The connection is made for each new page, so a change on any page re-checks the save
        // entry.
        connect(page, &QsciScintilla::modificationChanged, this, &FileCommands::updateSave);
    });
    // Files dropped on a page are opened once the drop is over, each with automatic encoding
    // detection, in the order listed.
    connect(&m_pages, &DocumentPages::pageCreated, this, [this](TEditor *page) {
        // Opened with OpenDocument's default encoding choice. A failing file shows its own message
        // and does not stop the files after it.
        connect(page, &TEditor::filesDropped, this, [this](const QStringList &files) {
            for (const QString &file : files)
                OpenDocument(file);
        });
    });
}

void FileCommands::updateEnabled(TEditor *page)
{
    // A null page disables every document command.
    for (QAction *action : std::as_const(m_documentActions))
        action->setEnabled(page != nullptr);
    // The loop has just set the save entry by page presence alone; updateSave narrows that to the
    // current page's modified flag.
    if (m_zapisz)
        updateSave();
}

void FileCommands::updateSave()
{
    // The current page is read here instead of being taken as a parameter, so the modification
    // signal of any page can be connected to this. A change on a background page just re-checks
    // the current one.
    const TEditor *page = m_pages.current();
    const bool modified = page && page->isModified();
    // Changed only when it differs, so the idle calls do not emit a change signal every time.
    if (m_zapisz->isEnabled() != modified)
        m_zapisz->setEnabled(modified);
}

// --- Opening ---

QString FileCommands::showReadError(const DF::ReadError &error)
{
    // Falls back to kLoadFailure when readErrorText returns empty text. The shown text is returned
    // so that callers can pass the same words out through their failure parameter.
    const QString specific = DF::readErrorText(error);
    const QString text = specific.isEmpty() ? kLoadFailure : specific;
    Platform::showMessage(m_shell.dialogParent(),
                          Platform::messageCaption(kOpening, Platform::MessageKind::Error), text,
                          QMessageBox::Warning);
    return text;
}

bool FileCommands::loadDocument(TEditor *page, const QString &path, DF::EncodingChoice choice,
                                QString *failure)
{
    DF::ReadOptions options;
    options.choice = choice;
    // The fallback charset is the page's own: a new page's default charset, or on a reload the
    // charset found in the last load.
    options.fallback = page->DocumentEncoding.charset;
    options.tabWidth = m_shell.options().number(QStringLiteral("_InTabs"));
    // Straight to the page's own UTF-8: no UTF-16 copy of a big document on the way.
    auto read = DF::readDocumentUtf8(path, options);
    if (const auto *error = std::get_if<DF::ReadError>(&read)) {
        const QString text = showReadError(*error);
        if (failure)
            *failure = text;
        return false;
    }
    // The bytes are moved into the page, so no second copy of a big document is kept.
    DF::DocumentBytes &document = std::get<DF::DocumentBytes>(read);
    page->loadUtf8(std::move(document.utf8));
    // The name and encoding are set only after a successful read, so a failed read leaves the
    // page's text, name and encoding as they were.
    page->FileName = path;
    page->DocumentEncoding = document.encoding;
    return true;
}

qint32 FileCommands::OpenDocument(const QString &path, DF::EncodingChoice encodingChoice,
                                  QString *failure)
{
    // Made absolute before any check, so the same file reached through two relative paths matches
    // one page.
    const QString file = absolutePath(path);
    // A folder, FIFO or device exists but is no document: the reader refuses it with its own
    // message, without opening it.
    if (!QFileInfo::exists(file)) {
        const QString text = QStringLiteral("Otworzenie pliku ") + file
                             + QStringLiteral(" jest niemożliwe - taki dokument nie istnieje!");
        Platform::showMessage(
            m_shell.dialogParent(), Platform::messageCaption(kOpening, Platform::MessageKind::Error),
            text, QMessageBox::Warning);
        // 0 is the failure result: no page has that id, since page ids start at 1.
        if (failure)
            *failure = text;
        return 0;
    }

    // Already open: reload on request, into the same page under the same title.
    const QString lowered = file.toLower();
    for (TEditor *page : m_pages.pages()) {
        if (page->FileName.toLower() != lowered)
            continue;
        // Shown before the question, so the user sees which document would be reloaded.
        m_pages.showPage(page);
        const auto answer = Platform::showMessage(
            m_shell.dialogParent(), Platform::messageCaption(kOpening, Platform::MessageKind::Question),
            lowered
                + QStringLiteral(": ten plik jest już otwarty w edytorze!\r\n"
                                 "Załadować ponownie (wszystkie zmiany zostaną stracone)?"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return 0;
        // The question's event loop may have served a request that closed the page.
        if (!m_pages.pages().contains(page))
            return 0;
        // A failed reload keeps the page's old text, since nothing is loaded into it.
        if (!loadDocument(page, file, encodingChoice, failure))
            return 0;
        // Shown again because the question's event loop may have switched to another page.
        m_pages.showPage(page);
        return page->DocumentId();
    }

    // The single empty untitled page takes the file; otherwise a new page.
    TEditor *reused = nullptr;
    // Only with exactly one page. With none or several pages, a new page is created.
    if (const QList<TEditor *> pages = m_pages.pages(); pages.size() == 1) {
        TEditor *only = pages.constFirst();
        // An untitled page that already holds text is left alone.
        if (only->FileName.isEmpty() && only->memoText().length() == 0)
            reused = only;
    }
    // A created page is added to the notebook only after a successful load, and it is deleted on
    // failure, so a failed open leaves no empty tab.
    TEditor *page = reused ? reused : m_pages.createPage();
    if (!loadDocument(page, file, encodingChoice, failure)) {
        if (!reused)
            delete page;
        return 0;
    }
    if (reused) {
        m_pages.setTitle(reused, titleOf(file));
        m_pages.showPage(reused);
    } else {
        m_pages.addPage(page, titleOf(file));
    }
    return page->DocumentId();
}

void FileCommands::InsertFile(const QString &path, DF::EncodingChoice encodingChoice)
{
    // A null result means there is no page to insert into.
    TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    DF::ReadOptions options;
    options.choice = encodingChoice;
    // The fallback comes from the _InISO option (ISO 8859-2 when checked, Windows-1250 otherwise),
    // not from the page's charset.
    options.fallback = m_shell.options().isChecked(QStringLiteral("_InISO")) ? DF::Charset::Iso8859_2
                                                                     : DF::Charset::Windows1250;
    options.tabWidth = m_shell.options().number(QStringLiteral("_InTabs"));
    // Read as UTF-16 text, because replaceSelection takes a QString.
    auto read = DF::readDocument(path, options);
    if (const auto *failure = std::get_if<DF::ReadError>(&read)) {
        showReadError(*failure);
        return;
    }
    // The snapshot comes before the change, and the insertion is a single replaceSelection, so
    // UndoPage can take it back through the edit control's undo.
    page->TakeUndoSnapshot();
    page->memoText().replaceSelection(std::get<DF::DocumentText>(read).text);
}

void FileCommands::PlikiOtworz1Click()
{
    TOpenDialog dialog(m_shell.dialogParent(), QStringLiteral("Otwórz plik"), false, filterEntries(m_slots.fileFilter));
    // Opening, inserting and saving share m_dialogFolder, so each dialog starts in the folder the
    // last accepted one ended in.
    if (!m_dialogFolder.isEmpty())
        dialog.setDirectory(m_dialogFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Remembered only when the dialog is accepted; a cancelled dialog keeps the old folder.
    m_dialogFolder = dialog.directory().absolutePath();
    // Only the first selected file is opened.
    OpenDocument(dialog.selectedFiles().constFirst(), dialog.encodingChoice());
}

void FileCommands::PlikiWstaw1Click()
{
    // Checked before the dialog, so no dialog opens without a page. InsertFile checks again after
    // the dialog's event loop has run.
    if (!m_shell.requireCurrentPage())
        return;
    TOpenDialog dialog(m_shell.dialogParent(), QStringLiteral("Wstaw zawartość pliku"), true,
                       filterEntries(m_slots.fileFilter));
    if (!m_dialogFolder.isEmpty())
        dialog.setDirectory(m_dialogFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_dialogFolder = dialog.directory().absolutePath();
    InsertFile(dialog.selectedFiles().constFirst(), dialog.encodingChoice());
}

void FileCommands::openStartupDocuments(const QStringList &commandLinePaths)
{
    // Saved startup files come first, and only when _OgOtwEdyt is checked. A command-line path
    // that is already open then leads to the reload question.
    if (m_shell.options().isChecked(QStringLiteral("_OgOtwEdyt"))) {
        for (const QString &path : readStartupFiles(m_shell.settings()))
            OpenDocument(path);
    }
    for (const QString &path : commandLinePaths)
        OpenDocument(path);
}

// --- New documents and templates ---

TEditor *FileCommands::newDocumentFromTemplate(const QString &templatePath)
{
    // Chosen the same way as in InsertFile, because no page exists yet whose charset could serve.
    const DF::Charset fallback = m_shell.options().isChecked(QStringLiteral("_InISO"))
                                     ? DF::Charset::Iso8859_2
                                     : DF::Charset::Windows1250;
    auto document = filledTemplate(m_shell.dialogParent(), &m_shell.inputDialog(), templatePath, fallback);
    if (!document)
        return nullptr;
    // The page is made only after a successful fill, so a cancelled field or an unreadable
    // template creates no page.
    TEditor *page = m_pages.newPage();
    page->DocumentEncoding = document->encoding;
    // Moving the text lets loadText free it before the edit control takes its UTF-8 copy.
    page->loadText(std::move(document->text));
    return page;
}

void FileCommands::PlikiNowy1Click()
{
    // The page comes first; a template that cannot be read or a cancelled field leaves it empty.
    TEditor *page = m_pages.newPage();
    // Without a default template, the command gives a plain empty page.
    if (m_defaultTemplate.isEmpty())
        return;
    auto document
        = filledTemplate(m_shell.dialogParent(), &m_shell.inputDialog(), m_defaultTemplate, page->DocumentEncoding.charset);
    if (!document)
        return;
    page->DocumentEncoding = document->encoding;
    page->loadText(std::move(document->text));
}

void FileCommands::setTemplatesDialog(std::function<void()> show)
{
    m_templatesDialog = std::move(show);
    // An empty function disables the template command. PlikiSzablon1Click and BtnPlikiNowyClick
    // also check for it.
    m_plikiSzablon->setEnabled(bool(m_templatesDialog));
}

void FileCommands::setTemplateFolder(std::function<QString()> folder,
                                     std::function<bool(const QString &)> validName)
{
    // Either function may be empty. With no folder function the template goes to the program's
    // writable location, and with no validator the built-in check below is used.
    m_templateFolder = std::move(folder);
    m_validTemplateName = std::move(validName);
}

void FileCommands::PlikiSzablon1Click()
{
    if (m_templatesDialog)
        m_templatesDialog();
}

void FileCommands::BtnPlikiNowyClick()
{
    // Shift is read when the click is handled. Without a templates dialog, Shift is ignored and a
    // plain new page is made.
    if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) && m_templatesDialog)
        PlikiSzablon1Click();
    else
        PlikiNowy1Click();
}

void FileCommands::PlikiZJSzablon1Click()
{
    TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    const std::optional<QString> name = m_shell.inputDialog().ask(
        QStringLiteral("Zapisz jako szablon"), QStringLiteral("Podaj nazwę szablonu"), QString());
    // An empty optional means the dialog was cancelled.
    if (!name)
        return;
    // A name is one file name in the template folder.
    const bool valid = m_validTemplateName ? m_validTemplateName(*name)
                                           : !(name->trimmed().isEmpty() || name->contains(u'/'));
    if (!valid) {
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Zapisywanie szablonu"),
                              Platform::MessageKind::Error,
                              QStringLiteral("Nazwa szablonu musi być poprawną nazwą pliku, bez "
                                             "znaków / i \\."));
        return;
    }
    // For example, the name "list" gives "szablony/list.html". This is used for the writable
    // location, for the lookup of an existing template, and as the error detail when there is no
    // target.
    const QString relative = QStringLiteral("szablony/") + *name + QStringLiteral(".html");
    QString target;
    if (m_templateFolder) {
        const QString folder = m_templateFolder();
        // An empty folder leaves target empty, which is reported below as a write failure naming
        // the relative path.
        if (!folder.isEmpty())
            target = folder + u'/' + *name + QStringLiteral(".html");
    } else {
        target = Platform::ProgramFolders::writable(relative);
    }
    // A template of that name anywhere the program looks (also a shipped one) is replaced for
    // the user, so it counts as existing.
    if (QFileInfo::exists(target) || QFileInfo::exists(Platform::ProgramFolders::find(relative))) {
        const auto answer = Platform::showMessage(
            m_shell.dialogParent(),
            Platform::messageCaption(QStringLiteral("Zapisywanie szablonu"),
                                     Platform::MessageKind::Warning),
            QStringLiteral("Taki szablon już istnieje! Czy zapisać nowy na jego miejsce?"),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // The template is written in the page's encoding. The page's FileName and modified flag stay
    // untouched, so the page remains tied to its own file.
    const auto failure = target.isEmpty()
                             ? std::optional<DF::WriteError>(DF::WriteError{relative})
                             : DF::writeDocumentUtf8(target, page->pageUtf8(), page->DocumentEncoding);
    if (failure) {
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Zapisywanie szablonu"),
                              Platform::MessageKind::Error,
                              QStringLiteral("Nie można zapisać pliku ") + failure->detail);
    }
}

// --- Saving ---

bool FileCommands::SaveDocument(TEditor *page)
{
    // A null page counts as not saved.
    if (!page)
        return false;
    // An untitled page goes through the save-as dialog instead.
    if (page->FileName.isEmpty())
        return SaveDocumentAs(page);
    if (const auto failure
        = DF::writeDocumentUtf8(page->FileName, page->pageUtf8(), page->DocumentEncoding)) {
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Zapisywanie"), Platform::MessageKind::Error,
                              QStringLiteral("Nie można zapisać pliku ") + failure->detail);
        return false;
    }
    // Cleared only after a successful write.
    page->setModified(false);
    return true;
}

bool FileCommands::SaveDocumentAs(TEditor *page)
{
    if (!page)
        return false;
    // Shown so the user knows which page the dialog is saving, which matters when Save all reaches
    // an untitled page in the background.
    m_pages.showPage(page);
    TSaveDialog dialog(m_shell.dialogParent());
    // A page that has a name preselects its file; otherwise the dialog opens in the last dialog
    // folder.
    if (!page->FileName.isEmpty())
        dialog.selectFile(page->FileName);
    else if (!m_dialogFolder.isEmpty())
        dialog.setDirectory(m_dialogFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_dialogFolder = dialog.directory().absolutePath();
    // SaveDocumentTo shows any write failure itself.
    return SaveDocumentTo(page, dialog.selectedFiles().constFirst());
}

bool FileCommands::SaveDocumentTo(TEditor *page, const QString &path)
{
    if (!page)
        return false;
    if (const std::optional<QString> failure = writeDocumentTo(page, path)) {
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Zapisywanie"),
                              Platform::MessageKind::Error, *failure);
        return false;
    }
    return true;
}

// Returns the error text instead of showing it, leaving the message to the caller. On success the
// page takes the new name and title and becomes unmodified, so a later Save writes to this path.
std::optional<QString> FileCommands::writeDocumentTo(TEditor *page, const QString &path)
{
    const QString file = absolutePath(path);
    if (const auto failure = DF::writeDocumentUtf8(file, page->pageUtf8(), page->DocumentEncoding))
        return QStringLiteral("Nie można zapisać pliku ") + failure->detail;
    page->FileName = file;
    m_pages.setTitle(page, titleOf(file));
    page->setModified(false);
    return std::nullopt;
}

void FileCommands::PlikiZapisz1Click()
{
    SaveDocument(m_shell.requireCurrentPage());
}

void FileCommands::PlikiZapiszjako1Click()
{
    SaveDocumentAs(m_shell.requireCurrentPage());
}

void FileCommands::PlikiZapiszwszystkie1Click()
{
    // Every page with a name is written, whether modified or not. Each untitled page opens the
    // save-as dialog, and a failure or cancel on one page does not stop the rest.
    for (TEditor *page : m_pages.pages())
        SaveDocument(page);
}

// --- Printing ---

bool FileCommands::printPage(TEditor *page, QPrinter &printer)
{
    // A text device: the lines one below the other in the page's font, a new sheet when one is
    // full; no layout, header or conversion.
    QPainter painter;
    // begin fails when the printer cannot be opened, and a null page fails too; both lead to the
    // error message in PlikiDrukuj1Click.
    if (!page || !painter.begin(&printer))
        return false;
    painter.setFont(m_pages.appearance().font);
    // Measured for the printer's resolution, so the line height is in the same printer pixels as
    // paintRectPixels.
    const QFontMetrics metrics(painter.font(), &printer);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    // At least 1, so y grows with every line.
    const int lineHeight = qMax(1, metrics.lineSpacing());
    const ColorMemo::MemoText &text = page->memoText();
    int y = 0;
    for (int line = 0, count = text.lineCount(); line < count; ++line) {
        // With y > 0, a line taller than the sheet still prints on a fresh sheet instead of
        // starting new sheets without end. Example: an area 1000 high with 50-pixel lines prints
        // lines at y 0 to 950 (20 lines), and the 21st, at y 1000, starts a new sheet.
        if (y + lineHeight > area.height() && y > 0) {
            if (!printer.newPage())
                return false;
            y = 0;
        }
        // The baseline lies one ascent below the line's top. Lines wider than the area are cut off
        // at its edge.
        painter.drawText(0, y + metrics.ascent(), text.lineText(line));
        y += lineHeight;
    }
    return painter.end();
}

void FileCommands::PlikiDrukuj1Click()
{
    TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    if (Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Drukowanie"),
                              QStringLiteral("Czy wydrukować edytowany dokument?"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        return;
    }
    // Printing goes straight to the default printer, with no print dialog after the question.
    QPrinter printer; // the default printer
    printer.setDocName(page->FileName.isEmpty() ? QStringLiteral("bez nazwy")
                                                : QFileInfo(page->FileName).fileName());
    if (!printPage(page, printer)) {
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Drukowanie"), Platform::MessageKind::Error,
                              QStringLiteral("Nie można użyć drukarki ") + printer.printerName());
    }
}

// --- Closing ---

bool FileCommands::CloseDocument(TEditor *page, QStringList *closed)
{
    // A null page counts as closed.
    if (!page)
        return true;
    if (page->isModified()) {
        // Shown before the question, so the user sees which text is being asked about.
        if (page != m_pages.current())
            m_pages.showPage(page);
        const auto answer = Platform::showMessage(
            m_shell.dialogParent(), QStringLiteral("Zamykanie okienka"),
            m_pages.title(page)
                + QStringLiteral(": tekst był modyfikowany.\r\nCzy zapisać zmiany?"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            // A failed save, or a cancelled save-as dialog, keeps the page open and returns false,
            // which also stops CloseAllDocuments.
            if (!SaveDocument(page))
                return false;
        } else if (answer != QMessageBox::No) {
            return false;
        }
    }
    // Copied before removePage, because the page may be gone afterwards.
    const QString fileName = page->FileName;
    m_pages.removePage(page);
    // An untitled page is added to neither the recent files nor the startup list.
    if (!fileName.isEmpty()) {
        addRecentFile(fileName);
        if (closed)
            closed->append(fileName);
    }
    return true;
}

bool FileCommands::CloseAllDocuments()
{
    // Closing shows the page that takes the closed one's place, so the pages go from the
    // current one rightwards, then from the first.
    QStringList closed;
    // Runs until no page is current. A page that refuses to close ends the loop early, and the
    // startup list is then not written.
    while (m_pages.current()) {
        if (!CloseDocument(m_pages.current(), &closed))
            return false;
    }
    // Only the files closed in this pass are written as the startup list.
    writeStartupFiles(m_shell.settings(), closed);
    return true;
}

void FileCommands::PlikiZamknij1Click()
{
    CloseDocument(m_shell.requireCurrentPage(), nullptr);
}

void FileCommands::PlikiZamknijwszystkie1Click()
{
    CloseAllDocuments();
}

// --- Recent files ---

void FileCommands::addRecentFile(const QString &path)
{
    // withRecentFile gives the new list, and setRecentFiles stores it and rebuilds the menu
    // entries.
    setRecentFiles(withRecentFile(m_recentFiles, path));
}

void FileCommands::setRecentFiles(const QStringList &paths)
{
    // The settings are written only when the list changed, but the menu entries are rebuilt on
    // every call.
    if (paths != m_recentFiles) {
        m_recentFiles = paths;
        writeRecentFiles(m_shell.settings(), m_recentFiles);
    }
    for (QAction *action : std::as_const(m_recentActions)) {
        m_slots.pliki->removeAction(action);
        // Later: the chosen entry's own signal may be running this. Unnamed until then, so
        // that its name belongs to the new entry.
        action->setObjectName(QString());
        action->deleteLater();
    }
    m_recentActions.clear();
    // The menu font's metrics make the width of 150 count in menu pixels. Middle elision keeps the
    // start and the end of a long path, with an ellipsis between them.
    const QFontMetrics metrics(m_slots.pliki->font());
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        const QString path = m_recentFiles.at(i);
        // "&" would make a shortcut letter of the path's next character.
        const QString caption
            = metrics.elidedText(path, Qt::ElideMiddle, 150).replace(u'&', QStringLiteral("&&"));
        auto *action = new QAction(caption, this);
        // Named by position: the first entry is MRUFileList0.
        action->setObjectName(QStringLiteral("MRUFileList%1").arg(i));
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is captured by value, because the list changes and this action is deleted
        // during the call below.
        connect(action, &QAction::triggered, this, [this, path] {
            // The entry leaves the list; closing the page brings it back to the front.
            setRecentFiles(withoutRecentFile(m_recentFiles, path));
            // Opened after the list has changed. If the file is gone, its error is shown and the
            // entry stays out of the list.
            OpenDocument(path);
        });
        m_slots.pliki->insertAction(m_mruSepar, action);
        m_recentActions.append(action);
    }
    // Hidden for an empty list, so no bare separator is shown above the exit command.
    m_mruSepar->setVisible(!m_recentFiles.isEmpty());
}

} // namespace Editor
