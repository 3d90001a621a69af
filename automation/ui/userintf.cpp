#include "userintf.h"

#include "automation/automationtext.h"
#include "editor/ui/shell.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/messagebox.h"

namespace Automation {

UserIntf::UserIntf(Editor::Shell &shell, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("AutomationUserIntf"));
}

void UserIntf::Alert(const QString &Text)
{
    Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Skrypt: informacja"), Text,
                          QMessageBox::Warning, QMessageBox::Ok);
}

bool UserIntf::Confirm(const QString &Text)
{
    return Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Skrypt: pytanie"), Text,
                                 QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

bool UserIntf::Prompt(const QString &Text, const QString &Content, QString &ContentOut)
{
    const std::optional<QString> answer = m_shell.inputDialog().ask(
        QStringLiteral("Skrypt: wpisz tekst"), cutTo255(Text), cutTo255(Content));
    if (!answer) {
        ContentOut = Content;
        return false;
    }
    if (const auto failure = untransferable(*answer)) {
        sendErrorReply(QString::fromLatin1(ErrorName), *failure);
        return false;
    }
    ContentOut = *answer;
    return true;
}

} // namespace Automation
