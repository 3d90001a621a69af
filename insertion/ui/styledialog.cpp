/*
 * Builds the simple style dialog and reads its choices back as one StyleFields value. The
 * constructor lays out the tag, colour, font and size pickers, a row of font toggles, a row of
 * justification toggles and a hidden preview panel, then connects every picker and toggle to
 * changed(). The toggles are kept mutually exclusive by their own handlers, so fields() only has
 * to read the current states; callers listen to changed() to refresh a preview and call fields()
 * whenever they need the rule.
 */
#include "styledialog.h"

#include "insertion/ui/colordropdown.h"
#include "insertion/ui/donebuttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Insertion {

TStyleDialog::TStyleDialog(QWidget *parent, const QStringList &tagNames)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StylDial"));
    setWindowTitle(tr("Prosty styl"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_tag = new QComboBox(this);
    m_tag->setObjectName(QStringLiteral("Tag"));
    m_tag->setEditable(true);
    m_tag->addItems(tagNames);
    // Starts on body when tagNames holds it; as the box is editable, any typed tag name comes back
    // from fields() unchanged.
    m_tag->setCurrentText(QStringLiteral("body"));
    form->addRow(tr("Redefiowany tag:"), m_tag);
    m_color = new ColorDropDown(this, QStringLiteral("KolorTekstu"));
    form->addRow(tr("Kolor tekstu:"), m_color);
    m_background = new ColorDropDown(this, QStringLiteral("KolorTla"));
    form->addRow(tr("Kolor tła:"), m_background);
    m_font = new QComboBox(this);
    m_font->setObjectName(QStringLiteral("Czcionka"));
    m_font->setEditable(true);
    m_font->addItems(QFontDatabase::families());
    // Starts with no family chosen, so fields().font stays empty until the user picks or types
    // one.
    m_font->setCurrentText(QString());
    form->addRow(tr("Czcionka:"), m_font);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("Rozmiar"));
    // The leading empty item is the default and leaves the size unset; the others are the CSS
    // keyword sizes.
    m_size->addItems({QString(), u"xx-small"_qs, u"x-small"_qs, u"small"_qs, u"medium"_qs,
                      u"large"_qs, u"x-large"_qs, u"xx-large"_qs, u"larger"_qs, u"smaller"_qs});
    form->addRow(tr("Rozmiar czcionki:"), m_size);
    layout->addLayout(form);

    auto *fontRow = new QHBoxLayout;
    m_bold = toggle(this, "Pogrubienie", tr("Pogrubienie"));
    m_italic = toggle(this, "Pochylenie", tr("Pochylenie"));
    m_underline = toggle(this, "Podkreslenie", tr("Podkreślenie"));
    m_lineThrough = toggle(this, "Przekreslenie", tr("Przekreślenie"));
    for (QToolButton *button : {m_bold, m_italic, m_underline, m_lineThrough})
        fontRow->addWidget(button);
    // Underline and line-through are one property: at most one of them.
    connect(m_underline, &QToolButton::toggled, this, [this](bool down) {
        if (down)
            m_lineThrough->setChecked(false);
    });
    connect(m_lineThrough, &QToolButton::toggled, this, [this](bool down) {
        if (down)
            m_underline->setChecked(false);
    });
    layout->addLayout(fontRow);

    auto *alignRow = new QHBoxLayout;
    const char *const names[] = {"DoLewej", "Wysrodkowanie", "DoPrawej", "Rozciagniecie"};
    const QString captions[] = {tr("Do lewej"), tr("Wyśrodkowanie"), tr("Do prawej"),
                                tr("Rozciągnięcie ('justify')")};
    // The four buttons act like radio buttons that may all be up: pressing one raises the other
    // three, raising the pressed one leaves none chosen. Each raised button also emits changed()
    // through toggle().
    for (int i = 0; i < 4; ++i) {
        m_justification[i] = toggle(this, names[i], captions[i]);
        alignRow->addWidget(m_justification[i]);
        connect(m_justification[i], &QToolButton::toggled, this, [this, i](bool down) {
            if (!down)
                return;
            for (int other = 0; other < 4; ++other) {
                if (other != i)
                    m_justification[other]->setChecked(false);
            }
        });
    }
    layout->addLayout(alignRow);

    // Empty, and hidden, until a preview view is put in.
    m_previewPanel = new QGroupBox(tr("Podgląd - wymaga MSIE 3.0 lub nowszego"), this);
    m_previewPanel->setObjectName(QStringLiteral("Podglad"));
    // The layout is owned by the panel, so previewPanel()->layout() is there for whoever adds the
    // preview view.
    new QVBoxLayout(m_previewPanel);
    m_previewPanel->hide();
    layout->addWidget(m_previewPanel);

    addDoneButtons(*this, *layout);

    // Combined with the toggles' connections in toggle(), every choice in the dialog emits
    // changed(); one click can emit it more than once when it raises another toggle.
    connect(m_tag, &QComboBox::currentTextChanged, this, &TStyleDialog::changed);
    connect(m_font, &QComboBox::currentTextChanged, this, &TStyleDialog::changed);
    connect(m_size, &QComboBox::currentTextChanged, this, &TStyleDialog::changed);
    connect(m_color, &ColorDropDown::colorChanged, this, &TStyleDialog::changed);
    connect(m_background, &ColorDropDown::colorChanged, this, &TStyleDialog::changed);
}

// Makes a checkable tool button under parent and connects its toggled signal to changed(); the
// caller places it in a layout.
QToolButton *TStyleDialog::toggle(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setCheckable(true);
    connect(button, &QToolButton::toggled, this, &TStyleDialog::changed);
    return button;
}

StyleFields TStyleDialog::fields() const
{
    StyleFields fields;
    fields.tag = m_tag->currentText();
    fields.font = m_font->currentText();
    fields.size = m_size->currentText();
    fields.color = m_color->color();
    fields.background = m_background->color();
    fields.bold = m_bold->isChecked();
    fields.italic = m_italic->isChecked();
    // Underline is tested first, though the handlers above keep at most one of the two checked.
    fields.decoration = m_underline->isChecked()     ? Decoration::Underline
                        : m_lineThrough->isChecked() ? Decoration::LineThrough
                                                     : Decoration::None;
    // Index i maps to Justification(i + 1): 0 left, 1 centre, 2 right, 3 justify become 1 to 4.
    // With no button down the field keeps the value StyleFields starts with.
    for (int i = 0; i < 4; ++i) {
        if (m_justification[i]->isChecked())
            fields.justification = Justification(i + 1);
    }
    return fields;
}

} // namespace Insertion
