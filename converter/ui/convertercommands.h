#pragma once

#include "editor/ui/menuslots.h"

#include <QObject>

class QAction;
class QToolButton;

namespace Editor {
class Shell;
class TEditor;
}

namespace Converter {

class TKonwerterDial;

// Converts the selection or the pages between the Polish character sets; owns the
// converter's actions: "Ko&nwersja..." in "&Ogonki" and in the pages' pop-up, and BtnConv.
class ConverterCommands : public QObject
{
    Q_OBJECT
public:
    ConverterCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QObject *parent);

    void Konwersja1Click();

private:
    void updateEnabled(Editor::TEditor *page);

    Editor::Shell &m_shell;
    QMenu *m_ogonki = nullptr;
    QAction *m_konwersja1 = nullptr;
    QAction *m_konwersja2 = nullptr;
    QToolButton *m_button = nullptr;
    // Made at its first use and kept: the encodings file is read once per run.
    TKonwerterDial *m_dialog = nullptr;
};

} // namespace Converter
