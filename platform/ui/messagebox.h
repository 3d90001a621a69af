#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace Platform {

class SettingsStore;

// The four kinds of message box; each has its caption word and icon.
enum class MessageKind { Error, Question, Information, Warning };

// "Zamykanie" + Error -> "Zamykanie: błąd".
QString messageCaption(const QString &operation, MessageKind kind);
QMessageBox::Icon messageIcon(MessageKind kind);

// What a message box would have shown; handed to the interceptor in tests.
struct ShownMessage
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool dontShowAgainBox = false;
};

// Tests install an interceptor that answers message boxes without showing them; pass an empty
// function to show boxes again.
// For a don't-show-again box, the interceptor ticks the check box by or-ing DontShowAgainFlag
// into its answer.
using MessageInterceptor = std::function<QMessageBox::StandardButton(const ShownMessage &)>;
constexpr int DontShowAgainFlag = 0x40000000;
void setMessageInterceptor(MessageInterceptor interceptor);

// A modal message box with Polish button texts; returns the button chosen (Escape or closing
// the box gives Cancel/No/OK per the buttons shown, as QMessageBox does).
QMessageBox::StandardButton showMessage(QWidget *parent, const QString &caption,
                                        const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton
                                        = QMessageBox::NoButton);
// Caption and icon from the operation and the kind.
QMessageBox::StandardButton showMessage(QWidget *parent, const QString &operation,
                                        MessageKind kind, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The don't-show-again box: a message box with the check box
// "&Nie pokazuj tego okienka w przyszłości". An answer given with the box ticked is kept in the
// settings key "DSADialogs" (one value per message text) and returned at once, without showing
// the box, every later time.
QMessageBox::StandardButton showDontShowAgain(QWidget *parent, SettingsStore &store,
                                              const QString &caption, const QString &text,
                                              QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons
                                              = QMessageBox::Ok);

} // namespace Platform
