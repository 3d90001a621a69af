#pragma once

#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"

#include <QObject>
#include <QString>

class QAction;
class QToolButton;
class QWidget;

namespace Insertion {

class InsertionCommands;

// Puts a text where the focus is, as if typed: into a page (after its undo snapshot), into any
// other line or text field (the attribute grid's value fields recompose the tag from it). True
// when it went somewhere.
bool putTextAtFocus(QWidget *focused, const QString &text);

// Commands that rework markup already written: "&Znaczniki" (tag case, strip tags, example,
// slashes), the line transformations of "P&rzekształć w" and the page pop-up's "P&rzekształć",
// a custom colour from the colour panel and the FONT element from a font dialog.
class MarkupCommands : public QObject
{
    Q_OBJECT
public:
    enum class Tool { UpperCase, LowerCase, Strip, Example, Slashes };

    MarkupCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                   InsertionCommands &insertion, QObject *parent);

    // Transforms the selection, or the whole text when nothing is selected, in one undo step
    // after the page's snapshot. A transformation that changes nothing leaves the page alone.
    void runTool(Tool tool);
    // Puts start and end around every selected line (at the caret when nothing is selected),
    // lower-cased as markup when the option asks for it.
    void transformLines(const QString &start, const QString &end);
    void Dowolneseparatory1Click();
    void BtnColorClick();
    void Btn_FONTClick();

private:
    QAction *addAction(QWidget *menu, const char *name, const QString &caption,
                       const QString &hint);

    Editor::Shell &m_shell;
    QToolButton *m_btnColor = nullptr;
};

} // namespace Insertion
