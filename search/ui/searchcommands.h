#pragma once

#include "editor/ui/menuslots.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QDockWidget;
class QToolButton;

namespace Editor {
class Shell;
class TEditor;
}

namespace Search {

class FindResultsSheet;
class SearchSteps;
class TSearchDial;

// Search and replace: "&Znajdź" (Ctrl+F) and "Za&mień" (Ctrl+R) in "&Edycja", their buttons on
// the "Edycja" toolbar, the dialog they open and the sheet "Znajdź / Zamień" of the results
// window that the frame hands over. The commands stay enabled: without a page each reports it.
class SearchCommands : public QObject
{
    Q_OBJECT
public:
    SearchCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                   QDockWidget *resultsWindow, QObject *parent);
    ~SearchCommands() override;

    void TekstZnajdz1Click();
    void TekstZamien1Click();

    // The dialog while it exists; null when hidden.
    TSearchDial *dialog() const;
    FindResultsSheet &results() { return *m_results; }
    SearchSteps &steps() { return *m_steps; }

private:
    void openDialog(int tab);

    Editor::Shell &m_shell;
    FindResultsSheet *m_results = nullptr;
    std::unique_ptr<SearchSteps> m_steps;
    QPointer<TSearchDial> m_dialog;
    QAction *m_znajdz = nullptr;
    QAction *m_zamien = nullptr;
};

} // namespace Search
