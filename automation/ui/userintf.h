#pragma once

#include <QDBusContext>
#include <QObject>

namespace Editor {
class Shell;
}

namespace Automation {

// /UserIntf, interface Tagora.IUserIntf: three small dialogs for scripts, over the main window.
// A call is answered once the user has answered the dialog.
class UserIntf : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    explicit UserIntf(Editor::Shell &shell, QObject *parent = nullptr);

    // "Skrypt: informacja", warning icon, OK.
    void Alert(const QString &Text);
    // "Skrypt: pytanie", question icon, Yes and No: true for Yes.
    bool Confirm(const QString &Text);
    // The input dialog "Skrypt: wpisz tekst" with Text as its label and Content as its text
    // (both cut to 255 characters): true and the edited text for OK; false and Content as it
    // was passed for "Anuluj".
    bool Prompt(const QString &Text, const QString &Content, QString &ContentOut);

private:
    Editor::Shell &m_shell;
};

} // namespace Automation
