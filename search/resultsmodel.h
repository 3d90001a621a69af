#pragma once

#include "platform/hugepages.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace Search {

// What a line of the results list stands for; also the index of its image.
enum class ResultImage : quint8 {
    Hit = 0,           // a hit of find all
    Replacement = 1,   // a replacement of replace all
    Summary = 2,       // the line that ends each search; points into no document
};

struct ResultItem
{
    ResultImage image = ResultImage::Hit;
    QString caption;       // the matched text (before replacement), or the summary
    qint64 index = -1;     // character index in the document; -1 for a summary
    QString document;      // file name without folder; empty for an untitled page
    QString replacement;   // replacements only
    qint32 documentId = 0; // the page's DocumentId; 0 for a summary
};

// A batch of items; a find all over a big page makes hundreds of thousands of them.
using ResultItems = std::vector<ResultItem, Platform::HugePageAllocator<ResultItem>>;

// The search results list: columns "Znaleziony fragment", "Indeks (#)", "Dokument",
// "Zamieniono na". Rows are appended in batches (one insertion per batch), so a list of
// 100,000 hits fills at once; the view asks only for the rows it shows.
class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The item's image index (int) under this role in column 0; the DocumentId under the next.
    static constexpr int ImageRole = Qt::UserRole;
    static constexpr int DocumentIdRole = Qt::UserRole + 1;
    static constexpr int kColumns = 4;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void append(ResultItems items);
    void append(ResultItem item);
    void clear();
    const ResultItem &item(int row) const { return m_items.at(size_t(row)); }
    int size() const { return int(m_items.size()); }

private:
    ResultItems m_items;
};

} // namespace Search
