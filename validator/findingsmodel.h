#pragma once

#include "validator/validationrun.h"
#include "validator/validatorengine.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

// The findings list as a table: one row per finding, the columns "Rodzaj błędu" (message),
// "# znaku" (position) and "W pliku" (the source's name), the token's end kept as row data.
// The list is filled once per run, already in the compare rule's order, so a run of 58,000
// findings costs one reset instead of a sort after every row.
namespace Validator {

struct FindingRow
{
    FindingKind kind = FindingKind::Nesting;
    qsizetype position = 0; // the token's start, a character index
    qsizetype end = 0;      // just after the token's ">"; kept with the row, not shown
    QString message;
    QString source; // the "W pliku" text; rows of one source share its data
};

// The compare rule of two rows: rows of one source by position as an integer; rows of
// different sources by their names, letter case ignored first (as the runs order them).
// Negative, zero or positive as a goes before, with or after b.
int compareRows(const FindingRow &a, const FindingRow &b);

class FindingsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : int { MessageColumn = 0, PositionColumn = 1, SourceColumn = 2, ColumnCount };
    enum Role : int {
        EndRole = Qt::UserRole + 1, // qsizetype: the token's end
        KindRole,                   // int: the kind, also the number of its icon
        PositionRole,               // qsizetype: the position as a number
    };

    explicit FindingsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The rows of a run's findings in the compare rule's order: made wherever the run ends, so
    // that the window's thread only swaps them in.
    static std::vector<FindingRow> rowsOf(const RunResult &run);
    // Replaces the rows (one reset); rows must be in the compare rule's order.
    void setRows(std::vector<FindingRow> rows);
    // setRows(rowsOf(run)).
    void setRun(const RunResult &run);
    // Empties the list and hands the rows over, for the caller to release where it costs the
    // window nothing.
    std::vector<FindingRow> takeRows();
    void clear();

    const FindingRow &row(int row) const { return m_rows[size_t(row)]; }
    // The kinds' icons (QIcon values, made by the window); shown in the message column.
    void setKindIcons(const std::array<QVariant, FindingKindCount> &icons);

    // Bytes the rows take: the row records and their message texts (not shared names).
    qsizetype memoryBytes() const;

    struct Tr
    {
        Q_DECLARE_TR_FUNCTIONS(Validator)
    };

private:
    std::vector<FindingRow> m_rows;
    std::array<QVariant, FindingKindCount> m_icons;
};

} // namespace Validator
