#include "searchsteps.h"

#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/hugepages.h"
#include "platform/ui/messagebox.h"
#include "search/rawmatch.h"
#include "search/substitution.h"
#include "search/ui/bulkrun.h"
#include "search/ui/findresults.h"
#include "search/ui/previewdial.h"

#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include <cstring>
#include <optional>

namespace Search {

using ColorMemo::MemoPos;

namespace {

const QString kNotFound = QStringLiteral("Nie znaleziono szukanego wyrażenia.");
// From this length on, a replaced span is hidden from Scintilla's measuring until shown, as a
// loaded page is.
constexpr qsizetype kHideUnshownLength = 1 << 20;

// The byte offset of the character with that index in UTF-8 (code points; the size past it).
qsizetype utf8Offset(QByteArrayView text, qint64 characters)
{
    qsizetype at = 0;
    for (qint64 n = 0; n < characters && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text.at(at)) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

} // namespace

// A page's part in a bulk command: the page's text as it stands, copied before the matching
// (UTF-8, the page's own form: a copy without a conversion on the window's thread), and what of
// it is searched, decoded by the worker.
struct PageJob
{
    QPointer<Editor::TEditor> page;
    qint32 documentId = 0;
    QString name;          // file name without folder; empty for an untitled page
    QByteArrayView bytes;  // the page's whole text, also to tell whether it changed meanwhile;
                           // in the command's buffer of copies
    bool inSelection = false;
    qint64 selStart = 0;   // characters; with inSelection
    qint64 selLength = 0;
    QString text;          // what is searched: set by the worker
    qint64 shift = 0;      // character index of text in the page

    // The searched part of the bytes, as they are (on the worker); sets shift.
    QByteArrayView searchedBytes()
    {
        const QByteArrayView all(bytes);
        if (!inSelection)
            return all;
        shift = selStart;
        const qsizetype from = utf8Offset(all, selStart);
        return all.sliced(from, utf8Offset(all.sliced(from), selLength));
    }
    // Decodes the searched text (on the worker).
    void decode()
    {
        text = QString::fromUtf8(bytes);
        if (inSelection) {
            const qsizetype from = utf16Offset(text, selStart);
            const qsizetype to = from + utf16Offset(QStringView(text).mid(from), selLength);
            text = text.mid(from, to - from);
            shift = selStart;
        }
    }
};

std::vector<PageJob> SearchSteps::jobsFor(const SearchRequest &request, QByteArray &copies)
{
    std::vector<PageJob> jobs;
    QList<Editor::TEditor *> pages;
    if (request.allPages)
        pages = m_shell.pages();
    else if (Editor::TEditor *page = m_shell.requireCurrentPage())
        pages = {page};
    // Every page's bytes go into one buffer: the spare one when it is large enough, else fresh
    // memory that asks for huge pages first. 50 MB of fresh 4 kB pages, one big page or two
    // thousand small ones, cost more in faults than the copying itself, on the window's thread.
    qsizetype total = 0;
    for (Editor::TEditor *page : pages)
        total += page->pageUtf8().size();
    if (m_spareCopy.capacity() >= total) {
        copies = std::exchange(m_spareCopy, QByteArray());
        copies.resize(total);
    } else {
        copies = QByteArray(total, Qt::Uninitialized);
        Platform::adviseHugePages(copies.data(), total);
    }
    jobs.reserve(size_t(pages.size()));
    qsizetype at = 0;
    for (Editor::TEditor *page : pages) {
        PageJob job;
        job.page = page;
        job.documentId = page->DocumentId();
        job.name = page->FileName.isEmpty() ? QString() : QFileInfo(page->FileName).fileName();
        const QByteArrayView bytes = page->pageUtf8();
        std::memcpy(copies.data() + at, bytes.data(), size_t(bytes.size()));
        job.bytes = QByteArrayView(copies.constData() + at, bytes.size());
        at += bytes.size();
        job.inSelection = request.inSelection;
        if (request.inSelection) {
            job.selStart = page->memoText().selectionStart().value;
            job.selLength = page->memoText().selectionLength();
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

void SearchSteps::keepSpareCopy(QByteArray &copies)
{
    if (copies.capacity() >= Platform::HugePageAdviceMinimum
        && copies.capacity() > m_spareCopy.capacity()) {
        m_spareCopy = std::exchange(copies, QByteArray());
        m_dropSpareCopy.start();
    }
    copies = QByteArray();
}

namespace {
// Replaces [start, start + length) of a page by text as one action of its undo. The view stops
// wrapping meanwhile: Scintilla would wrap a big insertion at once, line by line (half a minute
// for a 50 MB page), where a view that starts wrapping again wraps what is shown first.
void replaceSpan(Editor::TEditor &page, qint64 start, qint64 length, const QString &text)
{
    const long wrap = page.SendScintilla(QsciScintillaBase::SCI_GETWRAPMODE);
    if (wrap != QsciScintillaBase::SC_WRAP_NONE)
        page.SendScintilla(QsciScintillaBase::SCI_SETWRAPMODE,
                           long(QsciScintillaBase::SC_WRAP_NONE));
    // Exactly the span: a hit may end on the CR of a break, and the LF is no part of it.
    page.memoText().selectExactly(MemoPos(start), length);
    page.memoText().replaceSelection(text);
    if (text.size() >= kHideUnshownLength)
        page.hideUnshownText();
    if (wrap != QsciScintillaBase::SC_WRAP_NONE)
        page.SendScintilla(QsciScintillaBase::SCI_SETWRAPMODE, wrap);
}

// Runs one outcome per job off the window's thread; once Escape is seen no further page is
// searched. Outcomes of the pages not reached stay absent.
template <typename Outcome, typename Match>
std::vector<std::optional<Outcome>> runJobs(Editor::Shell &shell, std::vector<PageJob> &jobs,
                                            const QString &progressText, Match match,
                                            BulkProgress &progress, bool *failed)
{
    std::vector<std::optional<Outcome>> outcomes(jobs.size());
    const auto work = [&] {
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (progress.cancel.load())
                break;
            outcomes[i] = match(jobs[i]);
        }
    };
    qint64 shown = -1;
    const auto tick = [&] {
        const qint64 count = progress.count.load();
        if (count != shown) {
            shown = count;
            shell.showStatusText(progressText.arg(count));
        }
    };
    *failed = !runOffThread(work, progress, tick);
    return outcomes;
}

QString summary(const QString &verb, qint64 total, const QString &searched)
{
    return verb + QString::number(total) + QStringLiteral(" wystąpień wyrażenia \"") + searched
           + QStringLiteral("\".");
}

} // namespace

SearchSteps::SearchSteps(Editor::Shell &shell, FindResultsSheet &results)
    : m_shell(shell)
    , m_results(results)
{
    m_dropSpareCopy.setSingleShot(true);
    m_dropSpareCopy.setInterval(60 * 1000);
    QObject::connect(&m_dropSpareCopy, &QTimer::timeout, [this] { m_spareCopy = QByteArray(); });
}

bool SearchSteps::findNext(const SearchPattern &pattern)
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return false;
    ColorMemo::MemoText &memo = page->memoText();
    const QString text = memo.text();
    const qint64 from = memo.selectionStart().value + memo.selectionLength();
    MatchWalker walker(pattern, text, utf16Offset(text, from));
    if (!walker.next()) {
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Wyszukiwanie"),
                              Platform::MessageKind::Information, kNotFound);
        return false;
    }
    CharacterCounter counter(text);
    const qint64 start = counter.charactersBefore(walker.start());
    // Exactly the hit (it may end on a CR), so that replacing it replaces nothing more.
    memo.selectExactly(MemoPos(start), counter.charactersBefore(walker.end()) - start);
    return true;
}

bool SearchSteps::replace(const SearchPattern &pattern, const SearchRequest &request)
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return false;
    ColorMemo::MemoText &memo = page->memoText();
    const QString selected = memo.selectedText();
    const QRegularExpressionMatch match = pattern.expression().match(selected);
    if (match.hasMatch() && match.capturedStart() == 0
        && match.capturedLength() == selected.size()) {
        page->TakeUndoSnapshot();
        const QString replacement
            = request.useTemplate ? substitute(request.replaceText, match) : request.replaceText;
        const MemoPos start = memo.selectionStart();
        memo.replaceSelection(replacement);
        memo.selectExactly(start, characterCount(replacement));
        page->setModified(true);
    }
    return findNext(pattern);
}

qint64 SearchSteps::findAll(const SearchPattern &pattern, const SearchRequest &request)
{
    QByteArray copies;
    std::vector<PageJob> jobs = jobsFor(request, copies);
    const auto keepSpare = qScopeGuard([&] { keepSpareCopy(copies); });
    BulkProgress progress;
    bool failed = false;
    // The items are made on the worker, every page's into one list, which the window's thread
    // hands to the results as it is, with the summary; its memory comes in huge pages.
    ResultItems all;
    runJobs<bool>(
        m_shell, jobs,
        QStringLiteral("Znaleziono %1 dopasowań. Naciśnij <Esc> aby przerwać wyszukiwanie..."),
        [&pattern, &progress, &all, compiled = std::shared_ptr<Utf8Pattern>()](PageJob &job) mutable {
            // Compiled once, on the worker, for every page.
            if (!compiled)
                compiled = std::make_shared<Utf8Pattern>(pattern);
            return Search::findAllUtf8(pattern, job.searchedBytes(), job.shift, &progress,
                                       [&](qint64 index, const QString &matched) {
                                           all.push_back({ResultImage::Hit, matched, index,
                                                          job.name, {}, job.documentId});
                                       },
                                       compiled.get());
        },
        progress, &failed);
    // The hits found before Escape (or a failure) stay listed.
    const qint64 total = qint64(all.size());
    all.push_back(ResultItem{ResultImage::Summary,
                             summary(QStringLiteral("Znaleziono "), total, request.findText), -1,
                             {}, {}, 0});
    m_results.model().append(std::move(all));
    if (total == 0) {
        Platform::showDontShowAgain(m_shell.dialogParent(), m_shell.settings(),
                                    QStringLiteral("Wyszukiwanie: informacja"), kNotFound,
                                    QMessageBox::Information);
    }
    return total;
}

qint64 SearchSteps::replaceAll(const SearchPattern &pattern, const SearchRequest &request)
{
    QByteArray copies;
    std::vector<PageJob> jobs = jobsFor(request, copies);
    const auto keepSpare = qScopeGuard([&] { keepSpareCopy(copies); });
    BulkProgress progress;
    bool failed = false;
    const QString replacement = request.replaceText.left(255);
    const auto outcomes = runJobs<ReplaceOutcome>(
        m_shell, jobs,
        QStringLiteral("Znaleziono %1 dopasowań. Naciśnij <Esc> aby przerwać zamienianie..."),
        [&](PageJob &job) {
            job.decode();
            return Search::replaceAll(pattern, job.text, replacement, request.useTemplate,
                                      job.shift, &progress);
        },
        progress, &failed);
    const ResultItem none{ResultImage::Summary,
                          summary(QStringLiteral("Zamieniono "), 0, request.findText), -1, {},
                          {}, 0};
    // Nothing is written until every page is matched: Escape or a failure leaves every page
    // as it was.
    if (progress.cancel || failed) {
        m_results.model().append(none);
        return 0;
    }

    std::vector<bool> apply(jobs.size(), true);
    std::vector<size_t> changed;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (outcomes[i] && outcomes[i]->changes())
            changed.push_back(i);
    }
    if (request.allPages && request.preview && !changed.empty()) {
        std::vector<PagePreview> previews;
        for (size_t i : changed) {
            previews.push_back({jobs[i].name.isEmpty() ? QStringLiteral("bez nazwy")
                                                       : jobs[i].name,
                                &jobs[i].text, &*outcomes[i]});
        }
        TPodgladZamianyDial preview(std::move(previews), m_shell.dialogParent());
        if (preview.exec() != QDialog::Accepted)
            return 0;
        const std::vector<bool> checked = preview.checkedPages();
        for (size_t k = 0; k < changed.size(); ++k)
            apply[changed[k]] = checked[k];
    }

    qint64 total = 0;
    for (size_t i : changed) {
        Editor::TEditor *page = jobs[i].page;
        // A page closed or edited meanwhile (a plug-in's request) is left alone.
        if (!apply[i] || !page || page->pageUtf8() != jobs[i].bytes)
            continue;
        const ReplaceOutcome &outcome = *outcomes[i];
        ColorMemo::MemoText &memo = page->memoText();
        const MemoPos selStart = memo.selectionStart();
        const qint64 selLength = memo.selectionLength();
        page->TakeUndoSnapshot();
        replaceSpan(*page, jobs[i].shift + outcome.spanStart, outcome.spanLength,
                    outcome.spanText);
        if (request.inSelection) {
            memo.setSelection(selStart,
                              selLength + characterCount(outcome.spanText) - outcome.spanLength);
        } else {
            memo.setSelection(selStart, selLength);
        }
        page->setModified(true);
        ResultItems items;
        items.reserve(outcome.hits.size());
        for (const ReplacedHit &hit : outcome.hits)
            items.push_back({ResultImage::Replacement, hit.matched, hit.index, jobs[i].name,
                             hit.replacement, jobs[i].documentId});
        total += qint64(items.size());
        m_results.model().append(std::move(items));
    }
    m_results.model().append(ResultItem{ResultImage::Summary,
                                        summary(QStringLiteral("Zamieniono "), total,
                                                request.findText),
                                        -1, {}, {}, 0});
    if (total == 0) {
        Platform::showDontShowAgain(m_shell.dialogParent(), m_shell.settings(),
                                    QStringLiteral("Zamiana: informacja"), kNotFound,
                                    QMessageBox::Information);
    }
    return total;
}

} // namespace Search
