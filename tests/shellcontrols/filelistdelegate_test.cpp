// The file list's cell painter: texts laid out once are kept per width, so a cell painted
// narrower than before is elided to its new width, and alignment and the icon's room hold.
#include "shellcontrols/ui/filelistdelegate.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QWidget>

#include <gtest/gtest.h>

using ShellControls::FileListDelegate;

namespace {

const QString kLongName = QStringLiteral("a-picture-with-a-rather-long-name-of-many-words.jpg");

// The columns of the leftmost and rightmost pixel that differ from the background in a painted
// cell; {-1, -1} when nothing was painted.
std::pair<int, int> paintedSpan(const QImage &image)
{
    const QRgb background = qRgb(255, 255, 255);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

struct Cell
{
    QStandardItemModel model;
    QWidget widget;
    FileListDelegate delegate;

    explicit Cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        auto *item = new QStandardItem(text);
        item->setData(int(alignment), Qt::TextAlignmentRole);
        model.appendRow(item);
    }
    // The cell painted at that width (white background, a canvas wider than the cell).
    QImage paint(int width, QSize decoration = QSize(0, 0))
    {
        QImage image(600, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.initFrom(&widget);
        option.rect = QRect(0, 0, width, 24);
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        option.decorationSize = decoration;
        option.textElideMode = Qt::ElideRight;
        option.palette.setColor(QPalette::Text, Qt::black);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
        return image;
    }
};

// Painted wide first and then narrow, the narrow cell keeps its text inside itself: the kept
// layout of the wide width is not reused.
TEST(FileListDelegate, TextStaysInsideTheCellAtEachWidth)
{
    Cell cell(kLongName);
    const QImage wide = cell.paint(590);
    const auto [wideFirst, wideLast] = paintedSpan(wide);
    ASSERT_GE(wideFirst, 0);
    EXPECT_GT(wideLast, 200) << "the whole name fits at 590 and is not cut";
    for (int width : {120, 60, 590, 120}) {
        SCOPED_TRACE(width);
        const auto [first, last] = paintedSpan(cell.paint(width));
        ASSERT_GE(first, 0);
        EXPECT_LT(last, width);
    }
    // Three widths, each laid out once.
    EXPECT_EQ(cell.delegate.keptTexts(), 3);
}

// A right-aligned text (the size column) ends at the cell's right margin, a left-aligned one
// starts at its left; beside an icon the text starts past the icon's room.
TEST(FileListDelegate, AlignmentAndIconRoom)
{
    Cell size(QStringLiteral("226 KB"), Qt::AlignRight | Qt::AlignVCenter);
    const auto [sizeFirst, sizeLast] = paintedSpan(size.paint(200));
    EXPECT_GT(sizeFirst, 100);
    EXPECT_GE(sizeLast, 190);
    EXPECT_LT(sizeLast, 200);

    Cell name(QStringLiteral("p0001.png"));
    const auto [plainFirst, plainLast] = paintedSpan(name.paint(200));
    EXPECT_LT(plainFirst, 10);
    // An icon smaller than the room and see-through: nothing of it is painted, its room is kept.
    QPixmap clear(16, 16);
    clear.fill(Qt::transparent);
    name.model.item(0)->setIcon(QIcon(clear));
    const auto [besideFirst, besideLast] = paintedSpan(name.paint(200, QSize(32, 32)));
    EXPECT_GT(besideFirst, 32);
    EXPECT_EQ(besideLast - besideFirst, plainLast - plainFirst);
}

} // namespace
