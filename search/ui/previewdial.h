#pragma once

#include "search/bulksearch.h"

#include <QDialog>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Search {

// One page's gathered changes, as the preview shows them.
struct PagePreview
{
    QString name;            // file name, or "bez nazwy"
    const QString *text;     // the searched text, for the lines before the change
    const ReplaceOutcome *outcome;
};

// "Podgląd zamiany": a row per page with its number of changes and a check box (on), each
// expandable to the line of every change before and after it. "Zamień" applies the checked
// pages; "Anuluj" nothing.
class TPodgladZamianyDial : public QDialog
{
    Q_OBJECT
public:
    TPodgladZamianyDial(std::vector<PagePreview> pages, QWidget *parent);

    // Whether each page (in the order given) is checked.
    std::vector<bool> checkedPages() const;

    // Changes listed under a page at most; the rest are counted in a last line.
    static constexpr int kShownChanges = 500;

private:
    void fillChanges(QTreeWidgetItem *pageItem);

    std::vector<PagePreview> m_pages;
    QTreeWidget *m_list = nullptr;
};

} // namespace Search
