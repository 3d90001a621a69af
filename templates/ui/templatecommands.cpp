/*
 * Connects the file commands to the templates dialog by registering a callback that opens it and
 * the template folder lookup together with its name check. Each opening builds a dialog on the
 * stack and runs it with exec, after first checking that a template folder exists.
 */
#include "templatecommands.h"

#include "templates/templatefolder.h"
#include "templates/ui/szablondial.h"

#include "editor/ui/filecommands.h"
#include "editor/ui/shell.h"
#include "platform/programfolders.h"
#include "platform/ui/messagebox.h"

namespace Templates {

TemplateCommands::TemplateCommands(Editor::Shell &shell, Editor::FileCommands &files,
                                   QObject *parent)
    : QObject(parent), m_shell(shell)
{
    files.setTemplatesDialog([this] { PlikiSzablon1Click(); });
    files.setTemplateFolder(&userTemplateFolder,
                            [](const QString &name) { return isValidTemplateName(name); });
}

void TemplateCommands::PlikiSzablon1Click()
{
    const QString folder = userTemplateFolder();
    // An empty folder path means there is no usable template folder; the message names the folder
    // expected under the user data root.
    if (folder.isEmpty()) {
        Platform::showMessage(m_shell.dialogParent(), tr("Szablony"), Platform::MessageKind::Error,
                              tr("Nie można odczytać szablonu ")
                                  + Platform::ProgramFolders::userDataRoot()
                                  + QStringLiteral("/szablony"));
        return;
    }
    TSzablonDial dialog(m_shell, folder, m_shell.dialogParent());
    dialog.exec();
}

} // namespace Templates
