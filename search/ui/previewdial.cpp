/*
 * Shows the changes a replace-all would make, with one checkable row per page, and lets the caller
 * read back which pages stay checked. Each page row stores its index into m_pages and shows an
 * expand indicator before it has children. The first expansion fills it with up to kShownChanges
 * lines, each showing the source line before and after the replacement. The dialog keeps only
 * pointers to each page's text and outcome, so those must outlive it.
 */
#include "previewdial.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Search {

namespace {

// Data kept on a page row: its index into m_pages, and whether its change lines have been made
// yet.
constexpr int kPageRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

// The line of text around [offset, offset + length), without its break.
std::pair<qsizetype, qsizetype> lineAround(QStringView text, qsizetype offset, qsizetype length)
{
    qsizetype start = offset;
    // Scans back to just after the previous break. Both \r and \n end a line, so a \r\n pair ends
    // it too.
    while (start > 0 && text.at(start - 1) != u'\n' && text.at(start - 1) != u'\r')
        --start;
    qsizetype end = offset + length;
    // Scans forward from the match's end, so a match that spans breaks keeps all its lines inside
    // [start, end). For "ab\ncd" with offset 3 and length 1, this gives start 3 and end 5, that is
    // "cd".
    while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
        ++end;
    return {start, end};
}

} // namespace

TPodgladZamianyDial::TPodgladZamianyDial(std::vector<PagePreview> pages, QWidget *parent)
    : QDialog(parent)
    , m_pages(std::move(pages))
{
    setObjectName(QStringLiteral("TPodgladZamianyDial"));
    setWindowTitle(QStringLiteral("Podgląd zamiany"));
    resize(640, 400);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ZmianyList"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Dokument"), QStringLiteral("Zmian"),
                             QStringLiteral("Po zamianie")});
    m_list->header()->resizeSection(0, 260);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, m_pages[i].name);
        item->setText(1, QString::number(m_pages[i].outcome->hits.size()));
        // Every page starts checked, so accepting at once applies all of them.
        item->setCheckState(0, Qt::Checked);
        item->setData(0, kPageRole, int(i));
        // Shows the expand arrow with no children yet; itemExpanded then calls fillChanges.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    connect(m_list, &QTreeWidget::itemExpanded, this, &TPodgladZamianyDial::fillChanges);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *apply = buttons->addButton(QStringLiteral("Zamień"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("BtnZamien"));
    apply->setDefault(true);
    QPushButton *cancel
        = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

std::vector<bool> TPodgladZamianyDial::checkedPages() const
{
    std::vector<bool> checked;
    // One entry per top-level row. Rows are made in the order of m_pages and are not sorted, so
    // entry i belongs to page i.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        checked.push_back(m_list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return checked;
}

void TPodgladZamianyDial::fillChanges(QTreeWidgetItem *pageItem)
{
    // Lines are made when a page is first expanded: a page may hold thousands of changes.
    if (pageItem->parent() || pageItem->data(0, kFilledRole).toBool())
        return;
    // Marked before filling, so a later collapse and re-expand adds nothing.
    pageItem->setData(0, kFilledRole, true);
    const PagePreview &page = m_pages[size_t(pageItem->data(0, kPageRole).toInt())];
    const QString &text = *page.text;
    int shown = 0;
    for (const ReplacedHit &hit : page.outcome->hits) {
        // Counts hits as they are shown. On hit number kShownChanges + 1, a single summary line
        // replaces the rest: 650 hits give 500 lines and "… i 150 innych".
        if (shown++ == kShownChanges) {
            auto *more = new QTreeWidgetItem(pageItem);
            more->setText(0, QStringLiteral("… i %1 innych")
                                 .arg(qsizetype(page.outcome->hits.size()) - kShownChanges));
            break;
        }
        const auto [start, end] = lineAround(text, hit.sourceOffset, hit.matched.size());
        const QStringView line = QStringView(text).mid(start, end - start);
        // The hit's offset inside the line. The after-text splices the replacement over exactly
        // the matched characters and keeps the rest of the line. A hit at 10 in a line starting at
        // 4 gives 6.
        const qsizetype at = hit.sourceOffset - start;
        const QString after = line.left(at).toString() + hit.replacement
                              + line.mid(at + hit.matched.size());
        auto *change = new QTreeWidgetItem(pageItem);
        // simplified() folds runs of whitespace, so breaks inside a multi-line match show as
        // single spaces.
        change->setText(0, line.toString().simplified());
        change->setText(2, QString(after).replace(u'\r', u' ').replace(u'\n', u' ').simplified());
    }
}

} // namespace Search
