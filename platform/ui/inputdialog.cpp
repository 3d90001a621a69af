/*
 * A modal one-line prompt that is built once in the constructor and reused for each question. ask
 * and query both go through run, which sets the caption, label, length limit and initial text,
 * then blocks in exec. It returns the text on OK and nullopt otherwise. Each time the prompt
 * appears, showEvent resizes it, centres it on the primary screen and focuses the field.
 */
#include "inputdialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Platform {

TInputDialog::TInputDialog(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_edit(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    // Fixed object names let the dialog and its parts be found by name, for example with
    // findChild.
    setObjectName(QStringLiteral("InputDialog"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_ok->setObjectName(QStringLiteral("BtnOK"));
    m_cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    m_ok->setToolTip(QStringLiteral("Potwierdzenie"));
    m_cancel->setToolTip(QStringLiteral("Uznanie zdarzenia za niebyłe..."));
    // As the default button, OK is pressed by Enter typed in the field.
    m_ok->setDefault(true);
    // The buddy makes the label's shortcut move focus to the field.
    m_label->setBuddy(m_edit);
    setModal(true);
    setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_edit->setMinimumWidth(320);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> TInputDialog::ask(const QString &caption, const QString &label,
                                         const QString &initialText)
{
    return run(caption, label, initialText, -1);
}

std::optional<QString> TInputDialog::query(const QString &caption, const QString &label,
                                           const QString &initialText, int maxLength)
{
    return run(caption, label, initialText, maxLength);
}

std::optional<QString> TInputDialog::run(const QString &caption, const QString &label,
                                         const QString &initialText, int maxLength)
{
    setWindowTitle(caption);
    m_label->setText(label);
    // ask passes -1, which here means QLineEdit's own default limit of 32767 characters.
    m_edit->setMaxLength(maxLength >= 0 ? maxLength : 32767);
    m_edit->setText(initialText);
    // With everything selected, the first key typed replaces the initial text.
    m_edit->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    QString answer = m_edit->text();
    // Example: maxLength 5 and the text "abcdefg" give "abcde"; ask's -1 skips this step.
    if (maxLength >= 0 && answer.size() > maxLength)
        answer.truncate(maxLength);
    return answer;
}

void TInputDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // adjustSize runs first so that the frame being centred has the size needed by the current
    // label and caption.
    adjustSize();
    // Without a primary screen the dialog stays where Qt placed it, but the field still gets
    // focus.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_edit->setFocus();
}

} // namespace Platform
