/*
 * Tests ResultsModel. Each item kind must give the right column values and custom roles, and a
 * multi-line caption must appear on one line while the item keeps its original caption. Each
 * append call, whatever its size, must emit exactly one rowsInserted, and clear must empty the
 * model.
 */
#include "search/resultsmodel.h"

#include "tests/support/printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Search;

namespace {

TEST(ResultsModel, ColumnsOfEachKind)
{
    ResultsModel model;
    // Field order as the checks below use it: image, caption, index, document, replacement,
    // document id.
    model.append({{ResultImage::Hit, "a\r\nb", 7, "x.html", {}, 3},
                  {ResultImage::Replacement, "td", 2, "", "th", 4},
                  {ResultImage::Summary, "Znaleziono 1", -1, {}, {}, 0}});
    ASSERT_EQ(model.rowCount(), 3);
    const auto at = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role);
    };
    EXPECT_EQ(at(0, 0).toString(), QStringLiteral("a  b"));   // one line in the view
    EXPECT_EQ(model.item(0).caption, QStringLiteral("a\r\nb"));
    EXPECT_EQ(at(0, 1).toLongLong(), 7);
    EXPECT_EQ(at(0, 2).toString(), QStringLiteral("x.html"));
    EXPECT_EQ(at(0, 0, ResultsModel::DocumentIdRole).toInt(), 3);
    EXPECT_EQ(at(1, 3).toString(), QStringLiteral("th"));
    // ImageRole gives the image kind as an integer: 1 for a replacement, 2 for a summary.
    EXPECT_EQ(at(1, 0, ResultsModel::ImageRole).toInt(), 1);
    EXPECT_FALSE(at(2, 1).isValid());   // a summary has no index
    EXPECT_EQ(at(2, 0, ResultsModel::ImageRole).toInt(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Indeks (#)"));
}

// A batch is one insertion, whatever its size.
TEST(ResultsModel, BatchIsOneInsertion)
{
    ResultsModel model;
    // Counts rowsInserted signals: a 100000-row batch and a single item must give two, not one per
    // row.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ResultItems batch(100000, ResultItem{ResultImage::Hit, "x", 1, "a", {}, 1});
    model.append(std::move(batch));
    model.append(ResultItem{ResultImage::Summary, "s", -1, {}, {}, 0});
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(model.rowCount(), 100001);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
