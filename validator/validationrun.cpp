/*
 * Validates either one source or every entry of a folder and gathers the findings into a RunResult
 * with a summary status line. A source is a file read from disk or, when its name is
 * EditorSourceName, the editor's current text fetched through the attached EditorDocument. A
 * file's read or check failure, out-of-memory included, becomes an Unreadable entry rather than
 * ending the run. Folders with at least kParallelThreshold entries are shared among a pool of
 * std::thread workers while the calling thread reports each result to the observer in listing
 * order. The sources are then sorted by name, ignoring case first.
 */
#include "validationrun.h"

#include "validator/messagestore.h"
#include "validator/sourcetext.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace Validator {

namespace {

// A folder run with fewer entries validates them one after another: starting threads would
// cost more than it saves.
constexpr qsizetype kParallelThreshold = 8;

} // namespace

// Unreadable and editor-less sources add nothing here, as their findings lists stay empty.
qsizetype RunResult::findingCount() const
{
    qsizetype count = 0;
    for (const SourceResult &source : sources)
        count += source.findings.size();
    return count;
}

// Only Checked counts, so an EditorUnavailable source also makes this false; a run with no sources
// gives true.
bool RunResult::allReadable() const
{
    return std::all_of(sources.cbegin(), sources.cend(), [](const SourceResult &source) {
        return source.state == SourceState::Checked;
    });
}

// Names that differ only in case tie at first and are then ordered case-sensitively: "A.htm" comes
// before "a.htm", as 'A' sorts below 'a'.
bool sourceListOrderLess(const SourceResult &a, const SourceResult &b)
{
    const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.name.compare(b.name, Qt::CaseSensitive) < 0;
}

ValidationRunner::ValidationRunner(TagDefinitions definitions, const KindSwitches &switches)
    : m_definitions(std::move(definitions)), m_switches(switches)
{
}

void ValidationRunner::tell(const QString &status) const
{
    if (m_observer)
        m_observer->statusChanged(status);
}

SourceResult ValidationRunner::validateFile(const QString &path) const
{
    SourceResult result;
    try {
        // path and name are set first, so even a failure entry names its file.
        result.path = path;
        result.name = QFileInfo(path).fileName();
        // The read returns either the text or a FileReadError; the error is only stored here, and
        // reportState is what tells the observer.
        auto read = readSourceFile(path, m_pageSizeLimit);
        if (auto *error = std::get_if<Platform::FileReadError>(&read)) {
            result.state = SourceState::Unreadable;
            result.readError = std::move(*error);
            return result;
        }
        result.findings
            = checkText(std::get<SourceText>(read), m_definitions,
                        CheckOptions{m_switches, FindingOrder::Position, m_lineColumns});
    } catch (const std::bad_alloc &) {
        // No memory for a big file's joined text or its findings: the file is reported as one
        // that could not be read, and the run goes on.
        result.findings.clear();
        result.state = SourceState::Unreadable;
        result.readError = Platform::FileReadError{Platform::FileReadErrorCode::OutOfMemory, -1,
                                                   ENOMEM, qt_error_string(ENOMEM)};
    } catch (const std::exception &exception) {
        result.findings.clear();
        result.state = SourceState::Unreadable;
        // Any other exception keeps its what() text, read in the local 8-bit encoding, with error
        // number 0.
        result.readError = Platform::FileReadError{Platform::FileReadErrorCode::CannotRead, -1, 0,
                                                   QString::fromLocal8Bit(exception.what())};
    }
    return result;
}

void ValidationRunner::reportState(const SourceResult &result) const
{
    // Only Unreadable is reported here; validateSource reports an EditorUnavailable source itself.
    if (result.state == SourceState::Unreadable && m_observer)
        m_observer->sourceUnreadable(result.path);
}

SourceResult ValidationRunner::validateSource(const QString &source) const
{
    tell(MessageStore::message(MessageStore::ValidatingSource, {source}));
    // Every name other than EditorSourceName is treated as a file path.
    if (source != EditorSourceName) {
        SourceResult result = validateFile(source);
        reportState(result);
        return result;
    }
    SourceResult result;
    result.path = source;
    result.name = source;
    EditorDocument::Text document;
    if (m_editor)
        document = m_editor->currentText();
    // An unavailable editor gets no findings, and the observer hears the editor's error rather
    // than sourceUnreadable.
    if (!document.text) {
        result.state = SourceState::EditorUnavailable;
        if (m_observer)
            m_observer->editorUnavailable(document.error);
        return result;
    }
    result.findings = checkText(sourceTextFromDocument(*document.text), m_definitions,
                                CheckOptions{m_switches, FindingOrder::Position, m_lineColumns});
    return result;
}

RunResult ValidationRunner::validateOne(const QString &source) const
{
    tell(MessageStore::text(MessageStore::ClearingList));
    RunResult run;
    run.sources.append(validateSource(source));
    // fileCount is 1 even when the source could not be read.
    run.fileCount = 1;
    run.status = MessageStore::message(MessageStore::SourceSummary,
                                       {source, QString::number(run.findingCount())});
    tell(run.status);
    return run;
}

QStringList ValidationRunner::folderEntries(const QString &folder)
{
    QStringList names;
    // The iterator does not descend into subfolders, but a subfolder whose name matches
    // FolderPattern is listed itself, since AllEntries includes folders.
    QDirIterator entries(folder, {FolderPattern},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    return names;
}

RunResult ValidationRunner::validateFolder(const QString &folder) const
{
    tell(MessageStore::text(MessageStore::ClearingList));
    // "docs" becomes "docs/", so a listed "a.htm" is joined into "docs/a.htm".
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList paths = folderEntries(prefix);
    for (QString &path : paths)
        path.prepend(prefix);
    const qsizetype count = paths.size();

    RunResult run;
    run.fileCount = count;
    std::vector<SourceResult> results(static_cast<size_t>(count));
    const int cores = m_maxThreads > 0 ? m_maxThreads : std::max(1, QThread::idealThreadCount());
    // With 5 entries a single thread runs, whatever the cores; with 20 entries and 8 cores, 8
    // threads; with 10 entries and 16 cores, 10. An m_maxThreads above zero replaces the core
    // count.
    const int threads = count < kParallelThreshold ? 1 : int(std::min<qsizetype>(cores, count));
    if (threads <= 1) {
        // A cancel stops this loop before the next file, leaving the remaining results
        // default-constructed.
        for (qsizetype i = 0; i < count && !cancelled(); ++i) {
            tell(MessageStore::message(MessageStore::ValidatingSource, {paths.at(i)}));
            results[size_t(i)] = validateFile(paths.at(i));
            reportState(results[size_t(i)]);
        }
    } else {
        // Workers take the next entry; this thread hands each result to the observer in
        // listing order as soon as it and all before it are done.
        std::atomic<qsizetype> next{0};
        std::mutex mutex;
        std::condition_variable doneChanged;
        // Guarded by mutex: one flag per entry, so the reporting loop can wait for entry i
        // specifically.
        std::vector<char> done(size_t(count), 0);
        const auto work = [&] {
            // fetch_add hands each index to exactly one worker; once the index reaches count, the
            // worker leaves.
            for (qsizetype i; (i = next.fetch_add(1)) < count;) {
                SourceResult result;
                try {
                    // A cancelled run marks the rest done unread, so the waits below end.
                    if (!cancelled())
                        result = validateFile(paths.at(i));
                } catch (...) {
                    // validateFile catches what it can; should its own answer fail, the entry
                    // still counts as unreadable rather than ending the process.
                    result = SourceResult{};
                    result.path = paths.at(i);
                    result.state = SourceState::Unreadable;
                }
                {
                    const std::lock_guard lock(mutex);
                    // The result is stored under the same lock as its done flag, so the reporting
                    // loop sees the finished value once the flag is set.
                    results[size_t(i)] = std::move(result);
                    done[size_t(i)] = 1;
                }
                // Notified after the lock is released; the waiter rechecks the flag of the index
                // it is waiting for.
                doneChanged.notify_all();
            }
        };
        std::vector<std::thread> pool;
        pool.reserve(size_t(threads));
        try {
            for (int t = 0; t < threads; ++t)
                pool.emplace_back(work);
        } catch (const std::system_error &) {
            // No more threads to be had: those started do the work; without any, this one does.
            if (pool.empty())
                work();
        }
        // Reports strictly in listing order: entry 3 waits for entry 2 even if it finished first,
        // so status texts and unreadable reports arrive in that order.
        for (qsizetype i = 0; i < count; ++i) {
            {
                std::unique_lock lock(mutex);
                doneChanged.wait(lock, [&] { return done[size_t(i)] != 0; });
            }
            // After a cancel the loop still waits for every entry, which the workers mark done
            // unread, but tells nothing more.
            if (cancelled())
                continue;
            tell(MessageStore::message(MessageStore::ValidatingSource, {paths.at(i)}));
            reportState(results[size_t(i)]);
        }
        // Joined only after every entry is done, so no worker touches results or paths past this
        // point.
        for (std::thread &thread : pool)
            thread.join();
    }

    run.sources.reserve(count);
    for (SourceResult &result : results)
        run.sources.append(std::move(result));
    // The order ends up depending on the names, not on the listing or on which worker finished
    // first.
    std::stable_sort(run.sources.begin(), run.sources.end(), sourceListOrderLess);
    // The summary counts every listed entry, readable or not, together with all findings.
    run.status = MessageStore::message(
        MessageStore::FolderSummary, {QString::number(count), QString::number(run.findingCount())});
    tell(run.status);
    return run;
}

} // namespace Validator
