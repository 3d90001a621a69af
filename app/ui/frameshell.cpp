/*
 * Implements the Editor::Shell interface for the main window. Page operations go to a
 * DocumentPages object, while opening, closing, saving and templates go to FileCommands. The
 * FileCommands and EditCommands pointers are set after construction. Until setFileCommands is
 * called, the file operations return 0, false, empty or null, and saving falls back to the base
 * Shell. The class also holds shared state that the commands reach through the shell: the
 * temporary folder and its file list, the viewer list and a cached input dialog.
 */
#include "frameshell.h"

#include "editor/ui/documentpages.h"
#include "editor/ui/editcommands.h"
#include "editor/ui/filecommands.h"
#include "editor/ui/statuscommands.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "text/filereferences.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace App {

FrameShell::FrameShell(QWidget *window, Editor::DocumentPages &pages,
                       Platform::SettingsStore &settings, Platform::SetupOptions &options,
                       Tags::IniFile &tags, QLabel *caption)
    : Editor::Shell(window)
    , m_window(window)
    , m_pages(pages)
    , m_settings(settings)
    , m_options(options)
    , m_tags(tags)
    , m_caption(caption)
{
    setObjectName(QStringLiteral("Shell"));
    // Signal-to-signal connections re-emit the pages' notifications as the shell's own, so
    // listeners only need the shell.
    connect(&pages, &Editor::DocumentPages::currentPageChanged, this,
            &Shell::currentPageChanged);
    connect(&pages, &Editor::DocumentPages::pagesChanged, this, &Shell::pagesChanged);
    connect(&pages, &Editor::DocumentPages::pageCreated, this, &Shell::pageCreated);
    connect(&pages, &Editor::DocumentPages::captionChanged, this,
            &FrameShell::setDocumentCaption);
}

FrameShell::~FrameShell() = default;

Editor::TEditor *FrameShell::currentPage() const
{
    return m_pages.current();
}

QList<Editor::TEditor *> FrameShell::pages() const
{
    return m_pages.pages();
}

void FrameShell::showPage(Editor::TEditor *page)
{
    m_pages.showPage(page);
}

Editor::TEditor *FrameShell::newPage()
{
    return m_pages.newPage();
}

void FrameShell::setPageTitle(Editor::TEditor *page, const QString &title)
{
    m_pages.setTitle(page, title);
}

qint32 FrameShell::openDocument(const QString &path, Editor::DocumentFile::EncodingChoice choice)
{
    return m_fileCommands ? m_fileCommands->OpenDocument(path, choice) : 0;
}

bool FrameShell::closePage(Editor::TEditor *page)
{
    return m_fileCommands && m_fileCommands->CloseDocument(page, nullptr);
}

QString FrameShell::temporaryFolder()
{
    // Created on first use and kept for the shell's lifetime; QTemporaryDir removes the folder
    // when destroyed, since autoRemove is left on.
    if (!m_temporaryDir) {
        // QTemporaryDir makes the folder with mode 0700 under a fresh random name.
        m_temporaryDir = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                         + QStringLiteral("/tagora-XXXXXX"));
    }
    // If creation failed, the same invalid object stays, so every later call also returns an empty
    // string rather than retrying.
    if (!m_temporaryDir->isValid())
        return QString();
    return Text::FileReferences::withTrailingSlash(m_temporaryDir->path());
}

void FrameShell::addTempFile(const QString &path)
{
    // Keeps insertion order and skips duplicates, so deleteTempFiles removes each file once.
    if (!m_tempFiles.contains(path))
        m_tempFiles.append(path);
}

void FrameShell::deleteTempFiles()
{
    // Failures to remove are ignored, and the list is not cleared.
    for (const QString &path : std::as_const(m_tempFiles))
        QFile::remove(path);
}

Platform::TInputDialog &FrameShell::inputDialog()
{
    // The long-lived prompt made at start-up, or one of our own (tests, tools).
    if (!m_inputDialog)
        m_inputDialog = m_window->findChild<Platform::TInputDialog *>();
    // Parented to the window, which then owns and deletes it.
    if (!m_inputDialog)
        m_inputDialog = new Platform::TInputDialog(m_window);
    return *m_inputDialog;
}

qint32 FrameShell::openDocumentReporting(const QString &path, QString *failure)
{
    // Cleared first, so a caller sees no stale text when there are no file commands and 0 is
    // returned.
    if (failure)
        failure->clear();
    return m_fileCommands ? m_fileCommands->OpenDocument(
                                path, Editor::DocumentFile::EncodingChoice::Automatic, failure)
                          : 0;
}

std::optional<QString> FrameShell::saveDocumentTo(Editor::TEditor *page, const QString &path)
{
    if (!m_fileCommands)
        return Shell::saveDocumentTo(page, path);
    return m_fileCommands->writeDocumentTo(page, path);
}

void FrameShell::setDocumentCaption(const QString &text)
{
    if (m_caption)
        m_caption->setText(text);
}

void FrameShell::showStatusText(const QString &text)
{
    // The status bar is composed after the command sets: it is looked up when needed.
    if (auto *status = m_window->findChild<Editor::StatusCommands *>())
        status->ShowBrowserStatus(text);
}

// --- Preview and templates ---

void FrameShell::setViewers(const QList<std::pair<QString, QString>> &viewers)
{
    // viewersChanged is emitted even when the list is unchanged.
    m_viewers = viewers;
    Q_EMIT viewersChanged();
}

QString FrameShell::defaultTemplate() const
{
    return m_fileCommands ? m_fileCommands->defaultTemplate() : QString();
}

void FrameShell::setDefaultTemplate(const QString &path)
{
    if (m_fileCommands)
        m_fileCommands->setDefaultTemplate(path);
}

Editor::TEditor *FrameShell::newDocumentFromTemplate(const QString &path)
{
    return m_fileCommands ? m_fileCommands->newDocumentFromTemplate(path) : nullptr;
}

// --- Setup ---

Editor::PageAppearance FrameShell::pageAppearance() const
{
    return m_pages.appearance();
}

void FrameShell::setPageAppearance(const Editor::PageAppearance &appearance)
{
    m_pages.setAppearance(appearance);
}

void FrameShell::applyOptions()
{
    if (m_editCommands)
        m_editCommands->ChkKolorClick();
    // A checked "_InISO" option selects ISO 8859-2 as the pages' default charset; otherwise
    // Windows-1250 is used.
    m_pages.setDefaultCharset(m_options.isChecked(QStringLiteral("_InISO"))
                                  ? Text::Charset::Iso8859_2
                                  : Text::Charset::Windows1250);
}

} // namespace App
