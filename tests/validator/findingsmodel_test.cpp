// The findings list's model: the compare rule, one fill per run in that order, what the view
// reads of a row.
#include "tests/support/printers.h"
#include "validator/findingsmodel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Validator;

namespace {

using TestSupport::PrintTo;

FindingRow rowAt(const char *source, qsizetype position)
{
    FindingRow row;
    row.source = QString::fromUtf8(source);
    row.position = position;
    row.end = position + 3;
    return row;
}

struct CompareCase
{
    const char *name;
    const char *sourceA;
    qsizetype positionA;
    const char *sourceB;
    qsizetype positionB;
    int expected; // sign of compareRows(a, b)
};

constexpr CompareCase kCompareCases[] = {
    // Positions compare as numbers: text order would put "10" before "9".
    {"ten_after_nine", "a.html", 10, "a.html", 9, 1},
    {"nine_before_ten", "a.html", 9, "a.html", 10, -1},
    {"same_position", "a.html", 42, "a.html", 42, 0},
    {"beyond_sixteen_bits", "a.html", 70000, "a.html", 65536, 1},
    // Rows of different sources go by name, letter case ignored, whatever their positions.
    {"sources_by_name", "b.html", 1, "a.html", 500, 1},
    {"sources_ignore_case", "B.html", 1, "a.html", 2, 1},
    {"sources_ignore_case_reverse", "a.html", 9, "B.html", 1, -1},
    {"editor_document_before_letters", "[tagora]", 100, "a.html", 1, -1},
    {"names_differing_only_in_case", "A.html", 5, "a.html", 1, -1},
};

class CompareRule : public testing::TestWithParam<CompareCase> {};

int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST_P(CompareRule, OrdersTwoRows)
{
    const CompareCase &row = GetParam();
    const FindingRow a = rowAt(row.sourceA, row.positionA);
    const FindingRow b = rowAt(row.sourceB, row.positionB);
    EXPECT_EQ(sign(compareRows(a, b)), row.expected);
    EXPECT_EQ(sign(compareRows(b, a)), -row.expected);
}

INSTANTIATE_TEST_SUITE_P(All, CompareRule, testing::ValuesIn(kCompareCases),
                         [](const auto &info) { return std::string(info.param.name); });

Finding finding(FindingKind kind, qsizetype position, qsizetype end, const char *message)
{
    Finding result;
    result.kind = kind;
    result.position = position;
    result.end = end;
    result.message = QString::fromUtf8(message);
    return result;
}

SourceResult source(const char *name, QList<Finding> findings)
{
    SourceResult result;
    result.name = QString::fromUtf8(name);
    result.path = QStringLiteral("/pages/") + result.name;
    result.findings = std::move(findings);
    return result;
}

// Counts the model's signals: a run must arrive as one reset, never row by row.
class ModelFill : public testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++insertions; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, [this] { ++layouts; });
    }

    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, column).data().toString());
        return texts;
    }

    FindingsModel model;
    int resets = 0;
    int insertions = 0;
    int layouts = 0;
};

TEST_F(ModelFill, TwoSourcesArriveInOneResetInTheCompareRulesOrder)
{
    RunResult run;
    run.sources = {source("b.html", {finding(FindingKind::UnmatchedClosing, 9, 13, "b9"),
                                      finding(FindingKind::Deprecated, 10, 16, "b10")}),
                   source("A.html", {finding(FindingKind::NotInStandard, 200, 205, "a200")})};
    model.setRun(run);

    EXPECT_EQ(resets, 1);
    EXPECT_EQ(insertions, 0);
    EXPECT_EQ(layouts, 0);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(column(FindingsModel::MessageColumn),
              (QStringList{QStringLiteral("a200"), QStringLiteral("b9"), QStringLiteral("b10")}));
    EXPECT_EQ(column(FindingsModel::PositionColumn),
              (QStringList{QStringLiteral("200"), QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(column(FindingsModel::SourceColumn),
              (QStringList{QStringLiteral("A.html"), QStringLiteral("b.html"),
                           QStringLiteral("b.html")}));
}

TEST_F(ModelFill, FindingsOfOneSourceFoundOutOfOrderAreListedByPosition)
{
    RunResult run;
    run.sources = {source("a.html", {finding(FindingKind::Nesting, 65540, 65545, "far"),
                                      finding(FindingKind::Nesting, 10, 15, "ten"),
                                      finding(FindingKind::Nesting, 9, 12, "nine")})};
    model.setRun(run);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(column(FindingsModel::MessageColumn),
              (QStringList{QStringLiteral("nine"), QStringLiteral("ten"), QStringLiteral("far")}));
}

TEST_F(ModelFill, RowKeepsKindEndAndPositionAsData)
{
    const QVariant icon = QStringLiteral("icon of kind 4");
    std::array<QVariant, FindingKindCount> icons;
    icons[4] = icon;
    model.setKindIcons(icons);
    RunResult run;
    // A token without ">" ends one past the text's end.
    run.sources = {source("[tagora]", {finding(FindingKind::BrowserSpecific, 70000, 70101, "x")})};
    model.setRun(run);

    const QModelIndex message = model.index(0, FindingsModel::MessageColumn);
    EXPECT_EQ(message.data(FindingsModel::EndRole).value<qsizetype>(), 70101);
    EXPECT_EQ(message.data(FindingsModel::PositionRole).value<qsizetype>(), 70000);
    EXPECT_EQ(message.data(FindingsModel::KindRole).toInt(), 4);
    EXPECT_EQ(message.data(Qt::DecorationRole), icon);
    EXPECT_FALSE(model.index(0, FindingsModel::PositionColumn).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model.row(0).source, QStringLiteral("[tagora]"));
    // Read-only: the view may select a row but never edit it.
    EXPECT_FALSE(model.flags(message).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(message).testFlag(Qt::ItemIsSelectable));
}

TEST_F(ModelFill, HeadersAndAnEmptiedList)
{
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Rodzaj błędu"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("# znaku"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("W pliku"));
    EXPECT_FALSE(model.headerData(3, Qt::Horizontal).isValid());

    RunResult run;
    run.sources = {source("a.html", {finding(FindingKind::Nesting, 1, 2, "m")})};
    model.setRun(run);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).data().isValid());
    // A table has no children: a view asking under a row gets nothing.
    model.setRun(run);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
}

TEST_F(ModelFill, ManyFindingsStayInOrderAndCostLittlePerRow)
{
    QList<Finding> findings;
    for (qsizetype i = 0; i < 5000; ++i)
        findings.append(finding(FindingKind::NotInStandard, i * 7, i * 7 + 5,
                                "Znacznika <blink> nie ma w standardzie HTML 4.0."));
    RunResult run;
    run.sources = {source("big.html", std::move(findings))};
    model.setRun(run);
    ASSERT_EQ(model.rowCount(), 5000);
    for (int row = 1; row < model.rowCount(); ++row)
        ASSERT_LT(compareRows(model.row(row - 1), model.row(row)), 0) << row;
    // The row record plus a message; the source's name is shared by its rows.
    EXPECT_LT(model.memoryBytes() / model.rowCount(), 250);
}

} // namespace
