#pragma once

#include "insertion/structuremarkup.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QToolButton;

namespace Insertion {

class ColorDropDown;

// "Prosty styl": one rule for a tag from a few choices (colours, font, size, weight, slant,
// decoration, justification). Kept for the run.
class TStyleDialog : public QDialog
{
    Q_OBJECT
public:
    TStyleDialog(QWidget *parent, const QStringList &tagNames);

    StyleFields fields() const;
    // The panel the preview's view goes into ("Podgląd - wymaga MSIE 3.0 lub nowszego").
    QGroupBox *previewPanel() const { return m_previewPanel; }

Q_SIGNALS:
    // Any choice changed: the preview follows.
    void changed();

private:
    QToolButton *toggle(QWidget *parent, const char *name, const QString &caption);

    QComboBox *m_tag;
    ColorDropDown *m_color;
    ColorDropDown *m_background;
    QComboBox *m_font;
    QComboBox *m_size;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QToolButton *m_underline;
    QToolButton *m_lineThrough;
    std::array<QToolButton *, 4> m_justification{};
    QGroupBox *m_previewPanel;
};

} // namespace Insertion
