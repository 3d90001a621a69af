// The main window's file commands: new, open, insert, save, save as, save all, save as
// template, print, close, close all, recent files and the reopening at start. The file format
// itself lives in editor/documentfile.h; this file asks, reports and moves pages.
#include "mainwindow.h"

#include "colormemo/ui/memotext.h"
#include "editor/commandline.h"
#include "editor/documentfile.h"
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

const QString kOpening = QStringLiteral("Otwieranie");

// The page's charset, from its IsoEncoding (anything unknown reads as Windows-1250).
DF::Charset charsetOf(int isoEncoding)
{
    switch (isoEncoding) {
    case 1:
        return DF::Charset::Iso8859_2;
    case 2:
        return DF::Charset::Utf8;
    default:
        return DF::Charset::Windows1250;
    }
}

DF::Encoding encodingOf(const TEditor *page)
{
    const DF::Charset charset = charsetOf(page->IsoEncoding);
    return {charset, charset == DF::Charset::Utf8 && page->ByteOrderMark};
}

DF::EncodingChoice toChoice(int choice)
{
    return choice >= 0 && choice <= 3 ? DF::EncodingChoice(choice) : DF::EncodingChoice::Automatic;
}

// Paths are kept absolute and clean, so pages and recent files compare them reliably.
QString absolutePath(const QString &path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A page's tab title: its file name without folder, lower-cased.
QString titleOf(const QString &path)
{
    return QFileInfo(path).fileName().toLower();
}

// The file filter set at start, as the file panel's filter box holds it.
QList<FilterEntry> filterEntries(const QComboBox *box)
{
    QList<FilterEntry> filters;
    for (int i = 0; i < box->count(); ++i)
        filters.append({box->itemText(i), box->itemData(i).toString()});
    return filters;
}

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
    options.expandTabs = false;
    auto read = DF::readDocument(path, options);
    if (const auto *failure = std::get_if<DF::ReadError>(&read)) {
        Platform::showMessage(parent, QStringLiteral("Nowy dokument"), Platform::MessageKind::Error,
                              QStringLiteral("Nie można odczytać szablonu ") + failure->detail);
        return std::nullopt;
    }
    DF::DocumentText document = std::move(std::get<DF::DocumentText>(read));
    QStringList names;
    QStringList values;
    builtInTemplateFields(QDateTime::currentDateTime(), names, values);
    const ExpandedTemplate filled
        = ExpandTemplateFields(document.text, names, values, [prompt](const QString &name) {
              return prompt->ask(QStringLiteral("Wypełnianie szablonu"), name, QString());
          });
    if (filled.cancelled)
        return std::nullopt;
    document.text = filled.text;
    return document;
}

} // namespace

void TOknoGl::buildFileCommands()
{
    QAction *first = m_menuPliki->actions().value(0);
    const auto add = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                         void (TOknoGl::*handler)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        m_menuPliki->insertAction(first, action);
        return action;
    };
    const auto separator = [&] { m_menuPliki->insertSeparator(first); };
    auto *nowy = add("PlikiNowy1", QStringLiteral("&Nowy"), QKeySequence(Qt::CTRL | Qt::Key_N),
                     &TOknoGl::PlikiNowy1Click);
    m_plikiSzablon
        = add("PlikiSzablon1", QStringLiteral("Nowy z &szablonu..."),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), &TOknoGl::PlikiSzablon1Click);
    // Enabled once the templates dialog is there.
    m_plikiSzablon->setEnabled(false);
    auto *otworz = add("PlikiOtworz1", QStringLiteral("&Otwórz..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O), &TOknoGl::PlikiOtworz1Click);
    add("PlikiWstaw1", QStringLiteral("&Wstaw..."), QKeySequence(), &TOknoGl::PlikiWstaw1Click);
    separator();
    auto *zapisz = add("PlikiZapisz1", QStringLiteral("&Zapisz"),
                       QKeySequence(Qt::CTRL | Qt::Key_S), &TOknoGl::PlikiZapisz1Click);
    add("PlikiZapiszjako1", QStringLiteral("Za&pisz jako..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TOknoGl::PlikiZapiszjako1Click);
    auto *zapiszWszystkie = add("PlikiZapiszwszystkie1", QStringLiteral("Zapisz wszys&tkie"),
                                QKeySequence(), &TOknoGl::PlikiZapiszwszystkie1Click);
    add("PlikiZJSzablon1", QStringLiteral("Zapisz jako sza&blon..."), QKeySequence(),
        &TOknoGl::PlikiZJSzablon1Click);
    separator();
    add("PlikiDrukuj1", QStringLiteral("&Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
        &TOknoGl::PlikiDrukuj1Click);
    separator();
    auto *zamknij = add("PlikiZamknij1", QStringLiteral("Za&mknij"),
                        QKeySequence(Qt::CTRL | Qt::Key_F4), &TOknoGl::PlikiZamknij1Click);
    add("PlikiZamknijwszystkie1", QStringLiteral("Zamk&nij wszystkie"), QKeySequence(),
        &TOknoGl::PlikiZamknijwszystkie1Click);
    separator();
    m_editorPopup->addSeparator();
    m_editorPopup->addAction(zamknij);

    // The recent files come between the page switching commands and "&Koniec".
    m_mruSepar = m_menuPliki->insertSeparator(m_koniec);
    m_mruSepar->setObjectName(QStringLiteral("MRUSepar"));

    const auto button = [this](const char *name, QAction *action, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(m_tbarPliki);
        b->setObjectName(QString::fromLatin1(name));
        // A button shows its action's icon, so the icon goes on the action.
        if (action) {
            action->setIcon(style()->standardIcon(icon));
            b->setDefaultAction(action);
        } else {
            b->setIcon(style()->standardIcon(icon));
        }
        b->setAutoRaise(true);
        m_tbarPliki->addWidget(b);
        return b;
    };
    // Without an action of its own: Shift held asks for a template.
    QToolButton *btnNowy = button("BtnPlikiNowy", nullptr, QStyle::SP_FileIcon);
    btnNowy->setToolTip(nowy->text().remove(u'&'));
    btnNowy->setStatusTip(btnNowy->toolTip());
    connect(btnNowy, &QToolButton::clicked, this, &TOknoGl::BtnPlikiNowyClick);
    button("BtnPlikiOtworz", otworz, QStyle::SP_DialogOpenButton);
    button("BtnPlikiZapisz", zapisz, QStyle::SP_DialogSaveButton);
    button("BtnPlikiZapiszwszystkie", zapiszWszystkie, QStyle::SP_DriveHDIcon);

    setRecentFiles(readRecentFiles(m_settings));
}

Platform::TInputDialog *TOknoGl::inputDialog()
{
    // The long-lived prompt made at start-up, or one of our own (tests, tools).
    if (!m_inputDialog)
        m_inputDialog = findChild<Platform::TInputDialog *>();
    if (!m_inputDialog)
        m_inputDialog = new Platform::TInputDialog(this);
    return m_inputDialog;
}

// --- Opening ---

bool TOknoGl::loadDocument(TEditor *page, const QString &path, int choice)
{
    DF::ReadOptions options;
    options.choice = toChoice(choice);
    options.fallback = charsetOf(page->IsoEncoding);
    options.tabWidth = m_options.number(QStringLiteral("_InTabs"));
    // Straight to the page's own UTF-8: no UTF-16 copy of a big document on the way.
    auto read = DF::readDocumentUtf8(path, options);
    if (std::holds_alternative<DF::ReadError>(read)) {
        Platform::showMessage(this,
                              Platform::messageCaption(kOpening, Platform::MessageKind::Error),
                              kLoadFailure, QMessageBox::Warning);
        return false;
    }
    DF::DocumentBytes &document = std::get<DF::DocumentBytes>(read);
    page->loadUtf8(std::move(document.utf8));
    page->FileName = path;
    page->IsoEncoding = int(document.encoding.charset);
    page->ByteOrderMark = document.encoding.byteOrderMark;
    return true;
}

qint32 TOknoGl::OpenDocument(const QString &path, int encodingChoice)
{
    const QString file = absolutePath(path);
    if (!QFileInfo(file).isFile()) {
        Platform::showMessage(
            this, Platform::messageCaption(kOpening, Platform::MessageKind::Error),
            QStringLiteral("Otworzenie pliku ") + file
                + QStringLiteral(" jest niemożliwe - taki dokument nie istnieje!"),
            QMessageBox::Warning);
        return 0;
    }

    // Already open: reload on request, into the same page under the same title.
    const QString lowered = file.toLower();
    for (int index = 0; index < m_nbEdytora->count(); ++index) {
        auto *page = qobject_cast<TEditor *>(m_nbEdytora->page(index));
        if (!page || page->FileName.toLower() != lowered)
            continue;
        selectTab(index);
        const auto answer = Platform::showMessage(
            this, Platform::messageCaption(kOpening, Platform::MessageKind::Question),
            lowered
                + QStringLiteral(": ten plik jest już otwarty w edytorze!\r\n"
                                 "Załadować ponownie (wszystkie zmiany zostaną stracone)?"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return 0;
        if (!loadDocument(page, file, encodingChoice))
            return 0;
        ZakladkiChange(m_nbEdytora->CurrentIndex());
        return page->DocumentId();
    }

    // The single empty untitled page takes the file; otherwise a new page.
    TEditor *reused = nullptr;
    if (m_nbEdytora->count() == 1) {
        auto *only = qobject_cast<TEditor *>(m_nbEdytora->page(0));
        if (only && only->FileName.isEmpty() && only->memoText().length() == 0)
            reused = only;
    }
    TEditor *page = reused ? reused : createPage();
    if (!loadDocument(page, file, encodingChoice)) {
        if (!reused)
            delete page;
        return 0;
    }
    if (reused)
        m_nbEdytora->setTitle(m_nbEdytora->indexOf(reused), titleOf(file));
    else
        m_nbEdytora->AddPage(titleOf(file), page);
    refreshTabs();
    selectTab(m_nbEdytora->count() - 1);
    return page->DocumentId();
}

void TOknoGl::InsertFile(const QString &path, int encodingChoice)
{
    TEditor *page = requireCurrentEditor();
    if (!page)
        return;
    DF::ReadOptions options;
    options.choice = toChoice(encodingChoice);
    options.fallback = m_options.isChecked(QStringLiteral("_InISO")) ? DF::Charset::Iso8859_2
                                                                     : DF::Charset::Windows1250;
    options.tabWidth = m_options.number(QStringLiteral("_InTabs"));
    auto read = DF::readDocument(path, options);
    if (std::holds_alternative<DF::ReadError>(read)) {
        Platform::showMessage(this,
                              Platform::messageCaption(kOpening, Platform::MessageKind::Error),
                              kLoadFailure, QMessageBox::Warning);
        return;
    }
    page->TakeUndoSnapshot();
    page->memoText().replaceSelection(std::get<DF::DocumentText>(read).text);
}

void TOknoGl::PlikiOtworz1Click()
{
    TOpenDialog dialog(this, QStringLiteral("Otwórz plik"), false, filterEntries(m_filtrPlikow));
    if (!m_dialogFolder.isEmpty())
        dialog.setDirectory(m_dialogFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_dialogFolder = dialog.directory().absolutePath();
    OpenDocument(dialog.selectedFiles().constFirst(), dialog.encodingChoice());
}

void TOknoGl::PlikiWstaw1Click()
{
    if (!requireCurrentEditor())
        return;
    TOpenDialog dialog(this, QStringLiteral("Wstaw zawartość pliku"), true,
                       filterEntries(m_filtrPlikow));
    if (!m_dialogFolder.isEmpty())
        dialog.setDirectory(m_dialogFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_dialogFolder = dialog.directory().absolutePath();
    InsertFile(dialog.selectedFiles().constFirst(), dialog.encodingChoice());
}

void TOknoGl::openStartupDocuments()
{
    if (m_options.isChecked(QStringLiteral("_OgOtwEdyt"))) {
        for (const QString &path : readStartupFiles(m_settings))
            OpenDocument(path, 0);
    }
    for (const QString &path : CommandLine::documentPaths(m_arguments))
        OpenDocument(path, 0);
}

// --- New documents and templates ---

TEditor *TOknoGl::newDocumentFromTemplate(const QString &templatePath)
{
    const DF::Charset fallback = m_options.isChecked(QStringLiteral("_InISO"))
                                     ? DF::Charset::Iso8859_2
                                     : DF::Charset::Windows1250;
    auto document = filledTemplate(this, inputDialog(), templatePath, fallback);
    if (!document)
        return nullptr;
    TEditor *page = NewPage();
    page->IsoEncoding = int(document->encoding.charset);
    page->ByteOrderMark = document->encoding.byteOrderMark;
    page->loadText(std::move(document->text));
    return page;
}

void TOknoGl::PlikiNowy1Click()
{
    // The page comes first; a template that cannot be read or a cancelled field leaves it empty.
    TEditor *page = NewPage();
    if (DefaultTemplate.isEmpty())
        return;
    auto document
        = filledTemplate(this, inputDialog(), DefaultTemplate, charsetOf(page->IsoEncoding));
    if (!document)
        return;
    page->IsoEncoding = int(document->encoding.charset);
    page->ByteOrderMark = document->encoding.byteOrderMark;
    page->loadText(std::move(document->text));
}

void TOknoGl::setTemplatesDialog(std::function<void()> show)
{
    m_templatesDialog = std::move(show);
    m_plikiSzablon->setEnabled(bool(m_templatesDialog));
}

void TOknoGl::PlikiSzablon1Click()
{
    if (m_templatesDialog)
        m_templatesDialog();
}

void TOknoGl::BtnPlikiNowyClick()
{
    if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) && m_templatesDialog)
        PlikiSzablon1Click();
    else
        PlikiNowy1Click();
}

void TOknoGl::PlikiZJSzablon1Click()
{
    TEditor *page = requireCurrentEditor();
    if (!page)
        return;
    const std::optional<QString> name = inputDialog()->ask(
        QStringLiteral("Zapisz jako szablon"), QStringLiteral("Podaj nazwę szablonu"), QString());
    // A name is one file name in the template folder.
    if (!name || name->trimmed().isEmpty() || name->contains(u'/'))
        return;
    const QString relative = QStringLiteral("szablony/") + *name + QStringLiteral(".html");
    const QString target = Platform::ProgramFolders::writable(relative);
    // A template of that name anywhere the program looks (also a shipped one) is replaced for
    // the user, so it counts as existing.
    if (QFileInfo::exists(target) || QFileInfo::exists(Platform::ProgramFolders::find(relative))) {
        const auto answer = Platform::showMessage(
            this,
            Platform::messageCaption(QStringLiteral("Zapisywanie szablonu"),
                                     Platform::MessageKind::Warning),
            QStringLiteral("Taki szablon już istnieje! Czy zapisać nowy na jego miejsce?"),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    const auto failure = target.isEmpty()
                             ? std::optional<DF::WriteError>(DF::WriteError{relative})
                             : DF::writeDocumentUtf8(target, page->pageUtf8(), encodingOf(page));
    if (failure) {
        Platform::showMessage(this, QStringLiteral("Zapisywanie szablonu"),
                              Platform::MessageKind::Error,
                              QStringLiteral("Nie można zapisać pliku ") + failure->detail);
    }
}

// --- Saving ---

bool TOknoGl::SaveDocument(TEditor *page)
{
    if (!page)
        return false;
    if (page->FileName.isEmpty())
        return SaveDocumentAs(page);
    if (const auto failure
        = DF::writeDocumentUtf8(page->FileName, page->pageUtf8(), encodingOf(page))) {
        Platform::showMessage(this, QStringLiteral("Zapisywanie"), Platform::MessageKind::Error,
                              QStringLiteral("Nie można zapisać pliku ") + failure->detail);
        return false;
    }
    page->setModified(false);
    return true;
}

bool TOknoGl::SaveDocumentAs(TEditor *page)
{
    if (!page)
        return false;
    selectTab(m_nbEdytora->indexOf(page));
    TSaveDialog dialog(this);
    if (!page->FileName.isEmpty())
        dialog.selectFile(page->FileName);
    else if (!m_dialogFolder.isEmpty())
        dialog.setDirectory(m_dialogFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_dialogFolder = dialog.directory().absolutePath();
    return SaveDocumentTo(page, dialog.selectedFiles().constFirst());
}

bool TOknoGl::SaveDocumentTo(TEditor *page, const QString &path)
{
    if (!page)
        return false;
    const QString file = absolutePath(path);
    if (const auto failure = DF::writeDocumentUtf8(file, page->pageUtf8(), encodingOf(page))) {
        Platform::showMessage(this, QStringLiteral("Zapisywanie"), Platform::MessageKind::Error,
                              QStringLiteral("Nie można zapisać pliku ") + failure->detail);
        return false;
    }
    page->FileName = file;
    const int index = m_nbEdytora->indexOf(page);
    m_nbEdytora->setTitle(index, titleOf(file));
    refreshTabs();
    if (page == CurrentEditor())
        m_opisDok->setText(QStringLiteral("Edycja - ") + file);
    page->setModified(false);
    return true;
}

void TOknoGl::PlikiZapisz1Click()
{
    SaveDocument(requireCurrentEditor());
}

void TOknoGl::PlikiZapiszjako1Click()
{
    SaveDocumentAs(requireCurrentEditor());
}

void TOknoGl::PlikiZapiszwszystkie1Click()
{
    for (int index = 0; index < m_nbEdytora->count(); ++index) {
        if (auto *page = qobject_cast<TEditor *>(m_nbEdytora->page(index)))
            SaveDocument(page);
    }
}

// --- Printing ---

bool TOknoGl::printPage(TEditor *page, QPrinter &printer)
{
    // A text device: the lines one below the other in the page's font, a new sheet when one is
    // full; no layout, header or conversion.
    QPainter painter;
    if (!page || !painter.begin(&printer))
        return false;
    painter.setFont(EditorFont);
    const QFontMetrics metrics(painter.font(), &printer);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const int lineHeight = qMax(1, metrics.lineSpacing());
    const ColorMemo::MemoText &text = page->memoText();
    int y = 0;
    for (int line = 0, count = text.lineCount(); line < count; ++line) {
        if (y + lineHeight > area.height() && y > 0) {
            if (!printer.newPage())
                return false;
            y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), text.lineText(line));
        y += lineHeight;
    }
    return painter.end();
}

void TOknoGl::PlikiDrukuj1Click()
{
    TEditor *page = requireCurrentEditor();
    if (!page)
        return;
    if (Platform::showMessage(this, QStringLiteral("Drukowanie"),
                              QStringLiteral("Czy wydrukować edytowany dokument?"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        return;
    }
    QPrinter printer; // the default printer
    printer.setDocName(page->FileName.isEmpty() ? QStringLiteral("bez nazwy")
                                                : QFileInfo(page->FileName).fileName());
    if (!printPage(page, printer)) {
        Platform::showMessage(this, QStringLiteral("Drukowanie"), Platform::MessageKind::Error,
                              QStringLiteral("Nie można użyć drukarki ") + printer.printerName());
    }
}

// --- Closing ---

bool TOknoGl::CloseDocument(TEditor *page, QStringList *closed)
{
    if (!page)
        return true;
    const int index = m_nbEdytora->indexOf(page);
    if (page->isModified()) {
        if (page != CurrentEditor())
            selectTab(index);
        const auto answer = Platform::showMessage(
            this, QStringLiteral("Zamykanie okienka"),
            m_nbEdytora->title(index)
                + QStringLiteral(": tekst był modyfikowany.\r\nCzy zapisać zmiany?"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            if (!SaveDocument(page))
                return false;
        } else if (answer != QMessageBox::No) {
            return false;
        }
    }
    const QString fileName = page->FileName;
    ClosePage(page);
    if (!fileName.isEmpty()) {
        addRecentFile(fileName);
        if (closed)
            closed->append(fileName);
    }
    return true;
}

bool TOknoGl::CloseAllDocuments()
{
    // Closing shows the page that takes the closed one's place, so the pages go from the
    // current one rightwards, then from the first.
    QStringList closed;
    while (!m_nbEdytora->IsEmpty()) {
        if (!CloseDocument(CurrentEditor(), &closed))
            return false;
    }
    writeStartupFiles(m_settings, closed);
    return true;
}

void TOknoGl::PlikiZamknij1Click()
{
    CloseDocument(requireCurrentEditor(), nullptr);
}

void TOknoGl::PlikiZamknijwszystkie1Click()
{
    CloseAllDocuments();
}

// --- Recent files ---

void TOknoGl::addRecentFile(const QString &path)
{
    setRecentFiles(withRecentFile(m_recentFiles, path));
}

void TOknoGl::setRecentFiles(const QStringList &paths)
{
    if (paths != m_recentFiles) {
        m_recentFiles = paths;
        writeRecentFiles(m_settings, m_recentFiles);
    }
    for (QAction *action : std::as_const(m_recentActions)) {
        m_menuPliki->removeAction(action);
        // Later: the chosen entry's own signal may be running this. Unnamed until then, so
        // that its name belongs to the new entry.
        action->setObjectName(QString());
        action->deleteLater();
    }
    m_recentActions.clear();
    const QFontMetrics metrics(m_menuPliki->font());
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        const QString path = m_recentFiles.at(i);
        // "&" would make a shortcut letter of the path's next character.
        const QString caption
            = metrics.elidedText(path, Qt::ElideMiddle, 150).replace(u'&', QStringLiteral("&&"));
        auto *action = new QAction(caption, this);
        action->setObjectName(QStringLiteral("MRUFileList%1").arg(i));
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] {
            // The entry leaves the list; closing the page brings it back to the front.
            setRecentFiles(withoutRecentFile(m_recentFiles, path));
            OpenDocument(path, 0);
        });
        m_menuPliki->insertAction(m_mruSepar, action);
        m_recentActions.append(action);
    }
    m_mruSepar->setVisible(!m_recentFiles.isEmpty());
}

} // namespace Editor
