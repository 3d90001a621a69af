#pragma once

#include "search/bulksearch.h"
#include "search/searchpattern.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <vector>

namespace Editor {
class Shell;
class TEditor;
}

namespace Search {

class FindResultsSheet;
struct PageJob;

// What the dialog's controls ask of a command.
struct SearchRequest
{
    QString findText;          // as typed, searched in full
    QString replaceText;       // as it goes into the text
    SearchOptions options;
    bool useTemplate = false;  // UzSS: the replacement is a template
    bool inSelection = false;  // WyszSel: only the selected text of each page is searched
    bool allPages = false;     // ZakresWsz: every open page, in tab order
    bool preview = true;       // UzPodglad: replace all over every page asks first
};

// The four commands on the shell's pages. The steps (find next, replace) move the selection of
// the active page; the bulk commands (find all, replace all) match apart from the window's
// thread and list their hits in the results sheet. A page changes only on the window's thread,
// in one step (one undo action), after all matching has ended.
class SearchSteps
{
public:
    SearchSteps(Editor::Shell &shell, FindResultsSheet &results);

    // Selects the next hit after the active page's selection (no wrapping); false, after the
    // information box, when there is none.
    bool findNext(const SearchPattern &pattern);
    // Replaces the selection when it is one whole hit, then finds the next one.
    bool replace(const SearchPattern &pattern, const SearchRequest &request);
    // The number of hits listed.
    qint64 findAll(const SearchPattern &pattern, const SearchRequest &request);
    // The number of replacements made.
    qint64 replaceAll(const SearchPattern &pattern, const SearchRequest &request);

    FindResultsSheet &results() { return m_results; }

private:
    Editor::Shell &m_shell;
    FindResultsSheet &m_results;
    // A bulk command copies the pages it works on into one buffer. A big one is kept for a
    // minute after the command, so that the next command copies into memory already mapped
    // instead of 50 MB of fresh pages.
    QByteArray m_spareCopy;
    QTimer m_dropSpareCopy;

    // The jobs of a command, their bytes copied into copies.
    std::vector<PageJob> jobsFor(const SearchRequest &request, QByteArray &copies);
    // Keeps the command's buffer as the spare one when it is big (and bigger than the spare).
    void keepSpareCopy(QByteArray &copies);
};

} // namespace Search
