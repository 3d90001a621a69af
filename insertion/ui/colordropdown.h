#pragma once

#include <QColor>
#include <QComboBox>

#include <optional>

namespace Insertion {

// A colour drop-down of the body and style dialogs: "Domyślny" (no colour written),
// "Niestandardowy..." (the system colour dialog, starting at the last colour chosen there),
// then the sixteen HTML colours.
class ColorDropDown : public QComboBox
{
    Q_OBJECT
public:
    ColorDropDown(QWidget *parent, const QString &name);

    // The chosen colour as 0xRRGGBB; none for "Domyślny".
    std::optional<quint32> color() const;
    void setDefault() { setCurrentIndex(0); }
    // Chooses a custom colour without the dialog (tests, restoring).
    void setCustomColor(const QColor &color);

Q_SIGNALS:
    void colorChanged();

private:
    void chosen(int index);

    QColor m_custom = Qt::black;
    int m_previous = 0;
};

} // namespace Insertion
