#pragma once

#include "search/resultsmodel.h"

#include <QWidget>

class QDockWidget;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace Editor {
class Shell;
}

namespace Search {

// The sheet "Znajdź / Zamień" (TabFind) of the results window TbarWyniki: the list FindResults
// over the results model, the buttons that hide the window and clear the list, and the switch
// that clears it before each new search. A double click or Enter on a hit jumps to it.
class FindResultsSheet : public QWidget
{
    Q_OBJECT
public:
    // Puts the sheet into the dock's page control, making the control when the dock has none.
    FindResultsSheet(Editor::Shell &shell, QDockWidget *dock);

    ResultsModel &model() { return *m_model; }
    QTreeView *view() const { return m_view; }

    // BtnWynikiClBef: the list is emptied when a search begins.
    bool clearBefore() const;
    void setClearBefore(bool down);

    // Shows the results window on this sheet, then empties the list when the switch is down.
    void beginResults();
    // Jumps to the hit in that row, as a double click on it does.
    void FindResultsDblClick(int row);

private:
    Editor::Shell &m_shell;
    QDockWidget *m_dock;
    QTabWidget *m_pages = nullptr;
    ResultsModel *m_model = nullptr;   // with the images, owned by the sheet
    QTreeView *m_view = nullptr;
    QToolButton *m_clearBefore = nullptr;
};

} // namespace Search
