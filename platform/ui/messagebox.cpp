/*
 * Shows message boxes with Polish button texts, and keeps one process-wide interceptor that, when
 * set, answers every box instead of showing it. showMessage either builds a QMessageBox or hands a
 * ShownMessage to the interceptor; the overload taking a kind first builds the caption and icon.
 * showDontShowAgain looks for a kept answer in section "DSADialogs", keyed by the message text. It
 * returns that answer when it is still one of the offered buttons; otherwise it asks and stores
 * the answer if the box was ticked.
 */
#include "messagebox.h"

#include "platform/settingsstore.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace Platform {

namespace {

MessageInterceptor &interceptor()
{
    // A function-local static, made on first use and shared by every caller; it stays an empty
    // function until one is set.
    static MessageInterceptor instance;
    return instance;
}

const QString kDsaSection = QStringLiteral("DSADialogs");

void setPolishButtonTexts(QMessageBox &box)
{
    // Only buttons present in the box are renamed; "&" marks the letter of the keyboard shortcut.
    static const std::pair<QMessageBox::StandardButton, const char *> texts[] = {
        {QMessageBox::Ok, "OK"},       {QMessageBox::Cancel, "Anuluj"},
        {QMessageBox::Yes, "&Tak"},    {QMessageBox::No, "&Nie"},
        {QMessageBox::YesToAll, "Tak na &wszystkie"},
        {QMessageBox::NoToAll, "Nie na ws&zystkie"},
        {QMessageBox::Abort, "&Przerwij"}, {QMessageBox::Retry, "&Ponów"},
        {QMessageBox::Ignore, "&Ignoruj"}};
    for (const auto &[button, text] : texts) {
        if (QAbstractButton *b = box.button(button))
            b->setText(QString::fromUtf8(text));
    }
}

} // namespace

QString messageCaption(const QString &operation, MessageKind kind)
{
    QString word;
    switch (kind) {
    case MessageKind::Error:
        word = QStringLiteral("błąd");
        break;
    case MessageKind::Question:
        word = QStringLiteral("pytanie");
        break;
    case MessageKind::Information:
        word = QStringLiteral("informacja");
        break;
    case MessageKind::Warning:
        word = QStringLiteral("ostrzeżenie");
        break;
    }
    // Example: "Zapisywanie" with Warning gives "Zapisywanie: ostrzeżenie".
    return operation + QStringLiteral(": ") + word;
}

QMessageBox::Icon messageIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    }
    // Reached only for a value outside the four enumerators.
    return QMessageBox::NoIcon;
}

void setMessageInterceptor(MessageInterceptor handler)
{
    interceptor() = std::move(handler);
}

QMessageBox::StandardButton showMessage(QWidget *parent, const QString &caption,
                                        const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    // When an interceptor is set it answers alone: the box is never built, and defaultButton is
    // not passed on.
    if (interceptor())
        return interceptor()(ShownMessage{caption, text, icon, buttons, false});
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    setPolishButtonTexts(box);
    // exec returns the value of the standard button chosen, so the cast keeps it as is.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton showMessage(QWidget *parent, const QString &operation,
                                        MessageKind kind, const QString &text,
                                        QMessageBox::StandardButtons buttons)
{
    return showMessage(parent, messageCaption(operation, kind), text, messageIcon(kind), buttons);
}

QMessageBox::StandardButton showDontShowAgain(QWidget *parent, SettingsStore &store,
                                              const QString &caption, const QString &text,
                                              QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons)
{
    // The key is the whole message text, so two boxes with identical text share one kept answer.
    if (store.valueExists(kDsaSection, text)) {
        const int kept = store.readInteger(kDsaSection, text, 0);
        // A kept 0, or a kept button no longer offered (a kept Yes when only OK is shown), is
        // ignored and the box is shown again.
        if (kept != 0 && buttons.testFlag(static_cast<QMessageBox::StandardButton>(kept)))
            return static_cast<QMessageBox::StandardButton>(kept);
    }

    QMessageBox::StandardButton answer;
    bool dontShowAgain = false;
    if (interceptor()) {
        // The interceptor ticks the box by answering with the extra flag bit below.
        ShownMessage shown{caption, text, icon, buttons, true};
        const int raw = interceptor()(shown);
        dontShowAgain = raw & DontShowAgainFlag;
        // Example: Yes (0x4000) or-ed with 0x40000000 gives the answer Yes with the box ticked.
        answer = static_cast<QMessageBox::StandardButton>(raw & ~DontShowAgainFlag);
    } else {
        QMessageBox box(icon, caption, text, buttons, parent);
        box.setObjectName(QStringLiteral("DontShowAgainBox"));
        // setCheckBox makes the box own the check box, so it is still alive when read after exec,
        // and it is freed when the box goes out of scope.
        auto *check = new QCheckBox(QStringLiteral("&Nie pokazuj tego okienka w przyszłości"));
        check->setObjectName(QStringLiteral("DontShowAgain"));
        box.setCheckBox(check);
        setPolishButtonTexts(box);
        answer = static_cast<QMessageBox::StandardButton>(box.exec());
        dontShowAgain = check->isChecked();
    }
    // Whatever button was chosen, Cancel included, is kept when the box was ticked.
    if (dontShowAgain)
        store.writeInteger(kDsaSection, text, int(answer));
    return answer;
}

} // namespace Platform
