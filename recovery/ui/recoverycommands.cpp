/*
 * Keeps recovery files for the shell's pages. When there is a folder, watch() registers each page
 * the shell has or creates in m_pages. Each edit calls changed(), which stamps the page's timers
 * and starts the tick. On each tick writeDue() picks the due pages. write() takes a snapshot of
 * the text on this thread and writes it in a pool thread; writeFinished() is queued back to clear
 * the writing flag. Saving or closing a page removes its file; if a write is running,
 * writeFinished() removes it instead.
 */
#include "recoverycommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "recovery/recoveryfile.h"
#include "recovery/ui/recoverydial.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThreadPool>

#include <exception>

Q_LOGGING_CATEGORY(lcRecovery, "tagora.recovery")

namespace Recovery {

namespace {
constexpr int kIdleMs = 2000;       // no change for this long: the page is kept
constexpr int kMostMs = 30000;      // changes going on: kept at least this often
// Due pages are only found on a tick, so an idle write happens between 2.0 and 2.5 s after the
// last change.
constexpr int kTickMs = 500;
} // namespace

RecoveryCommands::RecoveryCommands(Editor::Shell &shell, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_folder(recoveryFolder())
{
    setObjectName(QStringLiteral("RecoveryCommands"));
    // Without a folder, watch() registers nothing, so the timer never starts and no file is
    // written.
    if (m_folder.isEmpty())
        qCWarning(lcRecovery, "no private recovery folder: modified pages are not kept");
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &RecoveryCommands::writeDue);
    connect(&m_shell, &Editor::Shell::pageCreated, this, &RecoveryCommands::watch);
    // Pages that exist before this object are watched here; later ones arrive through pageCreated.
    for (Editor::TEditor *page : m_shell.pages())
        watch(page);
}

RecoveryCommands::~RecoveryCommands() = default;

void RecoveryCommands::watch(Editor::TEditor *page)
{
    // A page that is already registered is skipped so its signals are not connected twice.
    if (m_folder.isEmpty() || m_pages.contains(page))
        return;
    PageState &state = m_pages[page];
    state.documentId = page->DocumentId();
    connect(page, &ColorMemo::TColorMemo::OnChange, this, [this, page] { changed(page); });
    connect(page, &Editor::TEditor::markedUnmodified, this, [this, page] { unmodified(page); });
    // The id is captured by value so the right file name is still known when the state has left
    // the hash.
    const qint32 id = state.documentId;
    connect(page, &QObject::destroyed, this, [this, page, id] {
        // Closed: what it held was saved or given up by the user.
        const PageState state = m_pages.take(page);
        // While a write is running, the file is not removed here: writeFinished() finds the page
        // gone and removes the file then.
        if (!state.writing)
            removeFile(id);
    });
}

void RecoveryCommands::changed(Editor::TEditor *page)
{
    auto it = m_pages.find(page);
    if (it == m_pages.end())
        return;
    // lastChange restarts on every edit, but firstChange only on the first edit since the last
    // write. A steady stream of edits therefore still reaches the 30-second mark.
    it->lastChange.start();
    if (!it->firstChange.isValid())
        it->firstChange.start();
    if (!m_tick.isActive())
        m_tick.start();
}

void RecoveryCommands::unmodified(Editor::TEditor *page)
{
    auto it = m_pages.find(page);
    if (it == m_pages.end())
        return;
    it->lastChange.invalidate();
    it->firstChange.invalidate();
    // A running write is left alone; writeFinished() sees the page unmodified and removes its
    // file.
    if (!it->writing)
        removeFile(it->documentId);
    it->hasFile = false;
}

void RecoveryCommands::writeDue()
{
    bool waiting = false;
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
        PageState &state = it.value();
        if (!state.lastChange.isValid())
            continue;
        if (!it.key()->isModified()) {
            // Loaded or reloaded text: nothing to keep.
            state.lastChange.invalidate();
            state.firstChange.invalidate();
            continue;
        }
        // Examples: a last change 2.1 s ago is due; typing every second since 31 s ago is due
        // through firstChange.
        const bool due = state.lastChange.elapsed() >= kIdleMs
                         || state.firstChange.elapsed() >= kMostMs;
        // A page whose previous write is still running counts as waiting, which keeps the tick
        // alive.
        if (due && !state.writing)
            write(it.key(), state);
        else
            waiting = true;
    }
    // The tick stops once nothing is pending; changed() or writeFinished() starts it again.
    if (!waiting)
        m_tick.stop();
}

void RecoveryCommands::write(Editor::TEditor *page, PageState &state)
{
    Record record;
    // One copy on this thread, into memory kept for the page; the rest, the disk included, in
    // a worker.
    copyInto(state.buffer, page->pageUtf8());
    // record.utf8 shares the buffer's memory through Qt's implicit sharing. The buffer therefore
    // stays shared until the worker drops the record, and the next copyInto() takes fresh memory
    // if that has not happened yet.
    record.utf8 = state.buffer;
    record.path = page->FileName;
    record.encoding = page->DocumentEncoding;
    record.caret = page->memoText().caretPosition().value;
    record.ownerPid = QCoreApplication::applicationPid();
    record.written = QDateTime::currentDateTimeUtc();
    // The timers are cleared before the write, so edits made during the write start a new cycle.
    state.lastChange.invalidate();
    state.firstChange.invalidate();
    state.writing = true;
    const QString file = fileOf(state.documentId);
    QPointer<RecoveryCommands> self(this);
    QThreadPool::globalInstance()->start([self, page, file, record = std::move(record)] {
        bool ok = false;
        try {
            const std::optional<QString> failure = Recovery::write(file, record);
            if (failure)
                qCWarning(lcRecovery, "%s", qPrintable(*failure));
            ok = !failure;
        } catch (const std::exception &error) {
            qCWarning(lcRecovery, "recovery write failed: %s", error.what());
        } catch (...) {
            qCWarning(lcRecovery, "recovery write failed");
        }
        if (self) {
            // The queued call runs writeFinished() on this object's thread and checks self again
            // there, since the object may be gone by then.
            QMetaObject::invokeMethod(
                self.data(), [self, page, file, ok] {
                    if (self)
                        self->writeFinished(page, file, ok);
                },
                Qt::QueuedConnection);
        }
    });
}

void RecoveryCommands::writeFinished(Editor::TEditor *page, const QString &file, bool ok)
{
    auto it = m_pages.find(page);
    // The page is checked for existence first, so isModified() is never called on a closed page.
    if (it == m_pages.end() || !page->isModified()) {
        // Closed or saved while the write went on: the file is not wanted.
        QFile::remove(file);
    } else {
        it->writing = false;
        it->hasFile = ok;
        // Edits made during the write restart the tick, so they are kept by a later write.
        if (it->lastChange.isValid() && !m_tick.isActive())
            m_tick.start();
    }
    // The signal is also emitted when the file was removed because it was no longer wanted.
    Q_EMIT written(file, ok);
}

void RecoveryCommands::removeFile(qint32 documentId)
{
    if (!m_folder.isEmpty())
        QFile::remove(fileOf(documentId));
}

QString RecoveryCommands::fileOf(qint32 documentId) const
{
    return m_folder + u'/' + fileName(QCoreApplication::applicationPid(), documentId);
}

void RecoveryCommands::offerLeftOvers()
{
    if (m_folder.isEmpty())
        return;
    QStringList damaged;
    // Passing this process's pid keeps its own files out of the offer.
    const QList<LeftOver> found = leftOvers(m_folder, QCoreApplication::applicationPid(), &damaged);
    for (const QString &file : std::as_const(damaged))
        qCWarning(lcRecovery, "damaged recovery file left as it is: %s", qPrintable(file));
    if (found.isEmpty())
        return;
    TRecoveryDial dialog(found, m_shell.dialogParent());
    // A rejected dialog leaves every file in place.
    if (dialog.exec() != QDialog::Accepted)
        return;   // asked again at the next start
    const QList<bool> restore = dialog.choices();
    for (qsizetype i = 0; i < found.size(); ++i) {
        const LeftOver &left = found.at(i);
        // value(i) gives false past the end of the list, so a missing choice discards.
        if (restore.value(i)) {
            Editor::TEditor *page = m_shell.newPage();
            page->DocumentEncoding = left.record.encoding;
            page->loadUtf8(left.record.utf8);
            page->FileName = left.record.path;
            page->setModified(true);
            // The title is the lower-cased file name, or "bez nazwy" for an untitled page.
            m_shell.setPageTitle(page, left.record.path.isEmpty()
                                           ? QStringLiteral("bez nazwy")
                                           : QFileInfo(left.record.path).fileName().toLower());
            page->memoText().setSelection(ColorMemo::MemoPos(left.record.caret), 0);
            // Kept again at once, under this editor's name.
            changed(page);
            if (auto it = m_pages.find(page); it != m_pages.end())
                write(page, *it);
        }
        // Each offered file is removed, whether it was restored or discarded.
        QFile::remove(left.file);
    }
}

} // namespace Recovery
