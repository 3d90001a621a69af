/*
 * Builds a modal dialog that shows a copy of a source tool button and offers six checkable target
 * buttons, numbered 1 to 6, in an exclusive QButtonGroup whose ids equal their numbers. The caller
 * may preselect a target with chooseButton, then runs the dialog and, on acceptance, reads the
 * choice with chosenButton.
 */
#include "customdial.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace App {

TCustomDial::TCustomDial(QToolButton *source, QWidget *parent)
    : QDialog(parent)
    , m_targets(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("CustomDial"));
    setWindowTitle(QStringLiteral("Przenieś na pasek użytkownika"));
    setModal(true);

    // A disabled copy of the source's text, icon, font and style, shown for reference only and not
    // clickable.
    auto *shown = new QToolButton(this);
    shown->setObjectName(QStringLiteral("PokazanyPrzycisk"));
    shown->setText(source->text());
    shown->setIcon(source->icon());
    shown->setFont(source->font());
    shown->setToolButtonStyle(source->toolButtonStyle());
    shown->setEnabled(false);

    auto *actionLabel = new QLabel(QStringLiteral("Akcja:"), this);
    auto *hint = new QLabel(source->toolTip(), this);
    hint->setObjectName(QStringLiteral("LabelAkcja"));
    hint->setWordWrap(true);

    auto *targets = new QGroupBox(QStringLiteral("Przycisk użytkownika"), this);
    auto *targetLayout = new QHBoxLayout(targets);
    for (int i = 1; i <= 6; ++i) {
        auto *button = new QToolButton(targets);
        button->setObjectName(QStringLiteral("Cel%1").arg(i));
        button->setText(QString::number(i));
        button->setCheckable(true);
        button->setFixedSize(28, 26);
        // The id given here is the number that chosenButton returns and chooseButton accepts.
        m_targets->addButton(button, i);
        targetLayout->addWidget(button);
    }
    m_targets->setExclusive(true);

    // As the default button, Enter accepts; accepting does not require a checked target.
    auto *done = new QPushButton(QStringLiteral("Gotowe!"), this);
    done->setObjectName(QStringLiteral("BtnGotowe"));
    done->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QGridLayout;
    top->addWidget(shown, 0, 0, 2, 1);
    top->addWidget(actionLabel, 0, 1);
    top->addWidget(hint, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(targets);
    layout->addLayout(buttons);
}

int TCustomDial::chosenButton() const
{
    // checkedId is -1 when nothing is checked, and that is mapped to 0.
    const int id = m_targets->checkedId();
    return id > 0 ? id : 0;
}

void TCustomDial::chooseButton(int number)
{
    // button() yields null for an id outside 1 to 6, so such numbers are ignored.
    if (QAbstractButton *button = m_targets->button(number))
        button->setChecked(true);
}

} // namespace App
