/*
 * Presents search results as a four-column table over a vector of items. The vector is only
 * appended to in batches, each announced as one row insertion, or cleared. Captions and
 * replacements are flattened to one line for display, and the image kind and page id are served
 * under their own roles.
 */
#include "resultsmodel.h"

#include <QCoreApplication>

namespace Search {

namespace {

// Gives tr() the "Search" context, the one the headers below are marked with.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Search)
};

// A caption shows on one line: its line breaks show as spaces.
QString oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return line;
}

} // namespace

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int ResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_items.size()))
        return {};
    const ResultItem &it = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return oneLine(it.caption);
        case 1:
            // Summary rows leave the index column blank; their stored index is -1.
            return it.image == ResultImage::Summary ? QVariant() : QVariant(it.index);
        case 2:
            return it.document;
        case 3:
            return oneLine(it.replacement);
        }
        return {};
    case ImageRole:
        return int(it.image);
    case DocumentIdRole:
        return it.documentId;
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const kHeaders[kColumns] = {
        QT_TRANSLATE_NOOP("Search", "Znaleziony fragment"),
        QT_TRANSLATE_NOOP("Search", "Indeks (#)"), QT_TRANSLATE_NOOP("Search", "Dokument"),
        QT_TRANSLATE_NOOP("Search", "Zamieniono na")};
    if (section < 0 || section >= kColumns)
        return {};
    return Tr::tr(kHeaders[section]);
}

void ResultsModel::append(ResultItems items)
{
    // beginInsertRows does not allow last below first, so an empty batch announces nothing.
    if (items.empty())
        return;
    const int first = int(m_items.size());
    beginInsertRows(QModelIndex(), first, first + int(items.size()) - 1);
    // An empty model takes the batch's storage whole instead of moving its items one by one.
    if (m_items.empty())
        m_items = std::move(items);
    else
        m_items.insert(m_items.end(), std::make_move_iterator(items.begin()),
                       std::make_move_iterator(items.end()));
    endInsertRows();
}

void ResultsModel::append(ResultItem item)
{
    ResultItems items;
    items.push_back(std::move(item));
    append(std::move(items));
}

void ResultsModel::clear()
{
    beginResetModel();
    m_items.clear();
    // Without this, a list of hundreds of thousands of rows would keep its memory after clearing.
    m_items.shrink_to_fit();
    endResetModel();
}

} // namespace Search
