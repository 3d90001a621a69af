#include "kindicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Validator {

namespace {

constexpr int kSize = 16;

QPixmap drawKind(FindingKind kind)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    const QRectF box(1.5, 1.5, kSize - 3, kSize - 3);
    switch (kind) {
    case FindingKind::Nesting: // two overlapping brackets, the inner one misplaced
        painter.setPen(QPen(QColor(0xc0, 0x50, 0x00), 2));
        painter.drawRect(QRectF(2, 2, 8, 8));
        painter.setPen(QPen(QColor(0xe0, 0x90, 0x00), 2));
        painter.drawRect(QRectF(6, 6, 8, 8));
        break;
    case FindingKind::UnmatchedClosing: // a red circle with a cross
        painter.setBrush(QColor(0xd0, 0x20, 0x20));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(QPointF(5, 5), QPointF(11, 11));
        painter.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case FindingKind::NotInStandard: // a blue circle with a question mark
        painter.setBrush(QColor(0x20, 0x50, 0xc0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(box);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case FindingKind::Deprecated: { // a yellow triangle with an exclamation mark
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 15);
        triangle.lineTo(1, 15);
        triangle.closeSubpath();
        painter.setPen(QPen(QColor(0x90, 0x70, 0x00), 1));
        painter.setBrush(QColor(0xf0, 0xc8, 0x20));
        painter.drawPath(triangle);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 4, kSize, 12), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case FindingKind::BrowserSpecific: // a green globe
        painter.setPen(QPen(QColor(0x10, 0x70, 0x30), 1.5));
        painter.setBrush(QColor(0x60, 0xc0, 0x80));
        painter.drawEllipse(box);
        painter.drawEllipse(QRectF(5, 1.5, 6, kSize - 3));
        painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        break;
    }
    return pixmap;
}

} // namespace

QIcon kindIcon(FindingKind kind)
{
    return QIcon(drawKind(kind));
}

std::array<QVariant, FindingKindCount> kindIconValues()
{
    std::array<QVariant, FindingKindCount> icons;
    for (int kind = 0; kind < FindingKindCount; ++kind)
        icons[size_t(kind)] = QVariant::fromValue(kindIcon(FindingKind(kind)));
    return icons;
}

} // namespace Validator
