/*
 * Fills a combo box with a default entry, a custom entry at index 1 whose swatch shows m_custom,
 * and the named HTML colours from index 2 on. color() maps the index back, and m_previous
 * remembers the entry to restore when the colour dialog is cancelled.
 */
#include "colordropdown.h"

#include "insertion/structuremarkup.h"

#include <QColorDialog>
#include <QPixmap>

namespace Insertion {

namespace {

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

ColorDropDown::ColorDropDown(QWidget *parent, const QString &name)
    : QComboBox(parent)
{
    setObjectName(name);
    addItem(tr("Domyślny"));
    addItem(swatch(m_custom), tr("Niestandardowy..."));
    for (const NamedColor &named : htmlColors())
        addItem(swatch(QColor::fromRgb(named.rgb)), QString::fromUtf16(named.name));
    // activated fires only on a user's choice, so setting index 1 from code never opens the colour
    // dialog.
    connect(this, &QComboBox::activated, this, &ColorDropDown::chosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The entry to go back to when the colour dialog is cancelled.
        if (index != 1)
            m_previous = index;
        Q_EMIT colorChanged();
    });
}

void ColorDropDown::chosen(int index)
{
    if (index == 1) {
        const QColor picked = QColorDialog::getColor(m_custom, this);
        if (!picked.isValid()) {
            setCurrentIndex(m_previous);
            return;
        }
        setCustomColor(picked);
    }
}

void ColorDropDown::setCustomColor(const QColor &color)
{
    m_custom = color;
    setItemIcon(1, swatch(color));
    // When index 1 is already current, setCurrentIndex would emit nothing, so colorChanged is sent
    // directly.
    if (currentIndex() == 1)
        Q_EMIT colorChanged();
    else
        setCurrentIndex(1);
    m_previous = 1;
}

std::optional<quint32> ColorDropDown::color() const
{
    const int index = currentIndex();
    if (index <= 0)
        return std::nullopt;
    if (index == 1)
        return m_custom.rgb() & 0xFFFFFF;
    return htmlColors().at(index - 2).rgb;
}

} // namespace Insertion
