#include "findingsmodel.h"

#include <algorithm>

namespace Validator {

namespace {

const char *const kHeaders[FindingsModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("Validator", "Rodzaj błędu"),
    QT_TRANSLATE_NOOP("Validator", "# znaku"),
    QT_TRANSLATE_NOOP("Validator", "W pliku"),
};

bool rowLess(const FindingRow &a, const FindingRow &b)
{
    return compareRows(a, b) < 0;
}

} // namespace

int compareRows(const FindingRow &a, const FindingRow &b)
{
    if (a.source == b.source)
        return a.position < b.position ? -1 : a.position > b.position ? 1 : 0;
    const int folded = a.source.compare(b.source, Qt::CaseInsensitive);
    return folded != 0 ? folded : a.source.compare(b.source, Qt::CaseSensitive);
}

FindingsModel::FindingsModel(QObject *parent) : QAbstractTableModel(parent) {}

int FindingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FindingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const FindingRow &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case MessageColumn:
            return row.message;
        case PositionColumn:
            return QString::number(row.position);
        case SourceColumn:
            return row.source;
        default:
            return {};
        }
    case Qt::DecorationRole:
        return index.column() == MessageColumn ? m_icons[size_t(row.kind)] : QVariant();
    case EndRole:
        return QVariant::fromValue(row.end);
    case KindRole:
        return int(row.kind);
    case PositionRole:
        return QVariant::fromValue(row.position);
    default:
        return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= ColumnCount)
        return {};
    return Tr::tr(kHeaders[section]);
}

Qt::ItemFlags FindingsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

std::vector<FindingRow> FindingsModel::rowsOf(const RunResult &run)
{
    std::vector<FindingRow> rows;
    rows.reserve(size_t(run.findingCount()));
    for (const SourceResult &source : run.sources) {
        for (const Finding &finding : source.findings)
            rows.push_back(FindingRow{finding.kind, finding.position, finding.end,
                                      finding.message, source.name});
    }
    // A run lists its rows in this order already; only a caller's own list needs the sort.
    if (!std::is_sorted(rows.cbegin(), rows.cend(), rowLess))
        std::stable_sort(rows.begin(), rows.end(), rowLess);
    return rows;
}

void FindingsModel::setRows(std::vector<FindingRow> rows)
{
    Q_ASSERT(std::is_sorted(rows.cbegin(), rows.cend(), rowLess));
    beginResetModel();
    m_rows.swap(rows);
    endResetModel();
}

void FindingsModel::setRun(const RunResult &run)
{
    setRows(rowsOf(run));
}

std::vector<FindingRow> FindingsModel::takeRows()
{
    beginResetModel();
    std::vector<FindingRow> rows;
    rows.swap(m_rows);
    endResetModel();
    return rows;
}

void FindingsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    endResetModel();
}

void FindingsModel::setKindIcons(const std::array<QVariant, FindingKindCount> &icons)
{
    m_icons = icons;
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, MessageColumn), index(rowCount() - 1, MessageColumn),
                           {Qt::DecorationRole});
}

qsizetype FindingsModel::memoryBytes() const
{
    qsizetype bytes = qsizetype(m_rows.capacity() * sizeof(FindingRow));
    for (const FindingRow &row : m_rows)
        bytes += row.message.capacity() * qsizetype(sizeof(QChar)) + 16; // + the data header
    return bytes;
}

} // namespace Validator
