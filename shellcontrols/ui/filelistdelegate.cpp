/*
 * Paints each cell of the file list itself: the selection highlight, the icon centred in the
 * decoration box, the text elided to the remaining width, and the focus frame. Text is laid out
 * once as a QStaticText and kept in a mutable cache keyed by text, width and elide mode. The cache
 * is cleared whenever the font changes or it reaches kMaxKeptTexts.
 */
#include "filelistdelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace ShellControls {

namespace {

// Texts kept at most; a folder of ten thousand files scrolled end to end keeps them all.
constexpr qsizetype kMaxKeptTexts = 32768;

// Picks the palette group from the item's state: disabled items use Disabled, and otherwise an
// active window uses Normal and an inactive one uses Inactive.
QPalette::ColorGroup colorGroup(const QStyleOptionViewItem &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

} // namespace

// Returns a reference into the cache; it stays valid only until the next call, which may clear the
// hash or grow it. A full cache is emptied all at once rather than losing one entry at a time.
const QStaticText &FileListDelegate::laidOut(const QString &text, int width,
                                             Qt::TextElideMode elide, const QFont &font) const
{
    if (font != m_font) {
        m_texts.clear();
        m_font = font;
    }
    Key key{text, width, elide};
    auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd())
        return *found;
    if (m_texts.size() >= kMaxKeptTexts)
        m_texts.clear();
    // A negative width is clamped to 0 before eliding.
    QStaticText laid(QFontMetrics(font).elidedText(text, elide, std::max(0, width)));
    laid.setTextFormat(Qt::PlainText);
    // Preparing with the font lays the text out now, so drawing it later does not lay it out
    // again.
    laid.prepare(QTransform(), font);
    return *m_texts.insert(std::move(key), std::move(laid));
}

void FileListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QPalette::ColorGroup group = colorGroup(option);
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect area = option.rect.adjusted(margin, 0, -margin, 0);

    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.isValid()) {
        const QSize box = option.decorationSize;
        QPixmap pixmap;
        if (decoration.canConvert<QIcon>())
            pixmap = decoration.value<QIcon>().pixmap(box, selected ? QIcon::Selected
                                                                    : QIcon::Normal);
        else if (decoration.canConvert<QPixmap>())
            pixmap = decoration.value<QPixmap>();
        if (!pixmap.isNull()) {
            const QSize shown = pixmap.deviceIndependentSize().toSize();
            // The pixmap is centred in the box horizontally and in the row vertically: a 48-pixel
            // pixmap in a 64-pixel box starts 8 pixels into it.
            const QPoint at(area.left() + (box.width() - shown.width()) / 2,
                            area.top() + (area.height() - shown.height()) / 2);
            painter->drawPixmap(at, pixmap);
        }
        // Beside an icon the text keeps a margin of its own, as the style lays out an item.
        area.setLeft(area.left() + box.width() + 2 * margin);
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && area.width() > 0) {
        const QStaticText &laid = laidOut(text, area.width(), option.textElideMode, option.font);
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        // Only the Size column reports AlignRight; every other cell is drawn from the left.
        const bool right = alignment.isValid() && (alignment.toInt() & Qt::AlignRight);
        const QSizeF size = laid.size();
        // QRect::right() is left + width - 1, so adding 1 lets right-aligned text end flush with
        // the area.
        const qreal x = right ? area.right() + 1 - size.width() : area.left();
        const qreal y = area.top() + (area.height() - size.height()) / 2;
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText
                                                             : QPalette::Text));
        painter->drawStaticText(QPointF(x, y), laid);
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // The base QStyleOption fields (state, palette, direction, rect) are copied before the
        // focus-specific fields are set.
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight
                                                                     : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

} // namespace ShellControls
