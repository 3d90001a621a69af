#pragma once

#include <QObject>

namespace Editor {
class FileCommands;
class Shell;
} // namespace Editor

namespace Templates {

// The templates dialog of "Nowy z &szablonu..." (and the new-page button with Shift held): a
// fresh dialog over the user's template folder for each use, destroyed when it closes.
class TemplateCommands : public QObject
{
    Q_OBJECT
public:
    // Installs the dialog and the template folder into the file commands' template hooks.
    TemplateCommands(Editor::Shell &shell, Editor::FileCommands &files, QObject *parent);

    // Shows the dialog modally; without a template folder it says so and shows nothing.
    void PlikiSzablon1Click();

private:
    Editor::Shell &m_shell;
};

} // namespace Templates
