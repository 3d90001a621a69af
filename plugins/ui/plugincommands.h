#pragma once

#include <QObject>

class QToolBar;

namespace Editor {
class Shell;
}

namespace Plugins {

struct PluginRecord;
class TDoklButton;

// The plug-in toolbar TbarDokl: one button per plug-in record, made once while the main window
// is built; a click wakes the running plug-in or starts its program.
class PluginCommands : public QObject
{
    Q_OBJECT
public:
    // bar: TbarDokl, inside the main window whose component names the records must not take.
    PluginCommands(Editor::Shell &shell, QToolBar &bar, QObject *parent);

    // Reads the records of "Doklejki" and puts their buttons on the bar, sorted by name. A
    // record that fails is reported ("Przyciski doklejek: błąd") and the next one follows: a
    // name that is no identifier or is taken gets no button; a glyph that does not load leaves
    // a button with its hint but without glyph and action.
    void BuildPluginButtons();
    // A running plug-in (a server on the button's caption) is sent WM_PLUGIN_ACTIVATE without
    // waiting for its answer; otherwise its program is started with the argument list exactly
    // {"-tagora"}. A failed start is reported with the system's error number.
    void LaunchPlugin(TDoklButton *button);

private:
    // Builds one record's button; false after a failure (reported by the caller).
    bool buildButton(const PluginRecord &record);
    bool nameIsTaken(const QString &name) const;

    Editor::Shell &m_shell;
    QToolBar &m_bar;
};

} // namespace Plugins
