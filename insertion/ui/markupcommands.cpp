/*
 * Adds commands that rewrite markup already on a page: the tag tools of "&Znaczniki", line
 * transformations offered twice (in the HTML menu and in the page pop-up), a custom colour button
 * on the colour panel, and the font dialog. The constructor builds the menu actions from static
 * tables and connects each to runTool, transformLines or a click handler; the font command is
 * handed to InsertionCommands through connectLater. Each page edit takes the page's undo snapshot
 * just before its text changes, and putTextAtFocus also serves inputs that are not pages.
 */
#include "markupcommands.h"

#include "colormemo/ui/memotext.h"
#include "editor/markupcase.h"
#include "editor/ui/editorpage.h"
#include "insertion/linetransform.h"
#include "insertion/markuptools.h"
#include "insertion/ui/fontdial.h"
#include "insertion/ui/insertioncommands.h"
#include "insertion/ui/przeksztdial.h"
#include "platform/setupoptions.h"
#include "tags/tagdefinitions.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolButton>

namespace Insertion {

namespace {

// Name of the setup option read by transformLines; when it is checked, the start and end texts are
// lower-cased as markup before use.
const QString kLowerCase = QStringLiteral("_OgWstMale");

// One row of the tag tool menu: which Tool runs, the action's object name, and its caption and
// status hint as UTF-16 literals.
struct ToolItem
{
    MarkupCommands::Tool tool;
    const char *name;
    const char16_t *caption;
    const char16_t *hint;
};

const ToolItem kToolItems[] = {
    {MarkupCommands::Tool::UpperCase, "ZnDuzeLitery1", u"-> &Duże litery",
     u"Przekształca zawartość znaczników (<...>) na duże litery"},
    {MarkupCommands::Tool::LowerCase, "ZnMaleLitery1", u"-> &Małe litery",
     u"Przekształca zawartość znaczników (<...>) na małe litery"},
    {MarkupCommands::Tool::Strip, "ZnUsun1", u"&Usuń",
     u"Usuwa wszystkie znaczniki z edytowanego dokumentu"},
    {MarkupCommands::Tool::Example, "ZnPrzyklad1", u"-> &Przykład",
     u"Przekształca znaczniki na formę nadającą się do wyświetlenia w oknie przeglądarki (np. "
     u"jako przykład)"},
    {MarkupCommands::Tool::Slashes, "ZnSlashe1", u"'&\\' -> '/'",
     u"Zamienia backslashe (dosowe) na slashe (=ukośniki; unixowe)"},
};

// Maps each Tool to its text function; the final return is reached only for a value outside the
// enum, and it leaves the text unchanged.
QString applyTool(MarkupCommands::Tool tool, QStringView text)
{
    switch (tool) {
    case MarkupCommands::Tool::UpperCase:
        return tagCase(text, true);
    case MarkupCommands::Tool::LowerCase:
        return tagCase(text, false);
    case MarkupCommands::Tool::Strip:
        return stripTags(text);
    case MarkupCommands::Tool::Example:
        return markupAsExample(text);
    case MarkupCommands::Tool::Slashes:
        return slashesInTags(text);
    }
    return text.toString();
}

// The submenu and its menu action share one object name, so a search by name finds either; the
// hint is shown as the action's status tip.
QMenu *submenu(QMenu *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setStatusTip(hint);
    parent->addMenu(menu);
    return menu;
}

} // namespace

bool putTextAtFocus(QWidget *focused, const QString &text)
{
    // Walks up from the focused widget, so a focus inside a page's child widgets still counts as
    // the page; pages are tried before any field, and only pages take an undo snapshot.
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<Editor::TEditor *>(w)) {
            page->TakeUndoSnapshot();
            page->memoText().replaceSelection(text);
            return true;
        }
    }
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        line->insert(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(focused); combo && combo->lineEdit()) {
        combo->lineEdit()->insert(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused)) {
        plain->insertPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(focused)) {
        // insertPlainText keeps the inserted text, such as markup, from being read as rich text.
        rich->insertPlainText(text);
    } else {
        return false;
    }
    return true;
}

MarkupCommands::MarkupCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                               InsertionCommands &insertion, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("MarkupCommands"));

    QMenu *tools = submenu(menuSlots.html, "Znaczniki1", QStringLiteral("&Znaczniki"),
                           QStringLiteral("Różne przydatne operacje na znacznikach"));
    for (const ToolItem &item : kToolItems) {
        QAction *action = addAction(tools, item.name, QString::fromUtf16(item.caption),
                                    QString::fromUtf16(item.hint));
        connect(action, &QAction::triggered, this, [this, tool = item.tool] { runTool(tool); });
    }

    QMenu *transform = submenu(menuSlots.html, "Przeksztalcw1", QStringLiteral("P&rzekształć w"),
                               QStringLiteral("Przekształcenia zaznaczonego tekstu"));
    QMenu *popup = submenu(menuSlots.editorPopup, "Przeksztalc1",
                           QStringLiteral("P&rzekształć"),
                           QStringLiteral("Przekształcenia zaznaczonego tekstu"));
    for (const LineTransformation &t : kLineTransformations) {
        // Each transformation gets two actions, one per menu, named from menuName and popupName;
        // both run transformLines with the same start and end, converted from UTF-16 only when
        // triggered.
        for (const auto &[menu, name] : {std::pair{transform, t.menuName}, {popup, t.popupName}}) {
            QAction *action = addAction(menu, name, QString::fromUtf16(t.caption),
                                        QString::fromUtf16(t.hint));
            connect(action, &QAction::triggered, this, [this, start = t.start, end = t.end] {
                transformLines(QString::fromUtf16(start), QString::fromUtf16(end));
            });
        }
    }
    const QString anyCaption = QStringLiteral("&Dowolne separatory...");
    const QString anyHint
        = QStringLiteral("Przekształca wiersze tekstu w linie separowane dowolnymi ciągami znaków");
    for (const auto &[menu, name] : {std::pair{transform, "Dowolneseparatory1"},
                                     {popup, "Dowolneseparatory2"}}) {
        connect(addAction(menu, name, anyCaption, anyHint), &QAction::triggered, this,
                &MarkupCommands::Dowolneseparatory1Click);
    }

    // With no colour panel there is no colour button and m_btnColor stays null; if the panel has
    // no layout, the button is only a child of the panel.
    if (menuSlots.colourPanel) {
        m_btnColor = new QToolButton(menuSlots.colourPanel);
        m_btnColor->setObjectName(QStringLiteral("BtnColor"));
        m_btnColor->setText(QStringLiteral("..."));
        m_btnColor->setAutoRaise(true);
        // The focus stays where the colour goes.
        m_btnColor->setFocusPolicy(Qt::NoFocus);
        m_btnColor->setToolTip(QStringLiteral("Wybierz niestandardowy kolor"));
        m_btnColor->setStatusTip(m_btnColor->toolTip());
        if (QLayout *layout = menuSlots.colourPanel->layout())
            layout->addWidget(m_btnColor);
        connect(m_btnColor, &QToolButton::clicked, this, &MarkupCommands::BtnColorClick);
    }

    // The result of connectLater is ignored: if no command is named Btn_FONT, the font dialog
    // simply has no control.
    insertion.connectLater(QStringLiteral("Btn_FONT"), [this] { Btn_FONTClick(); });
}

QAction *MarkupCommands::addAction(QWidget *menu, const char *name, const QString &caption,
                                   const QString &hint)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    action->setToolTip(hint);
    menu->addAction(action);
    return action;
}

void MarkupCommands::runTool(Tool tool)
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    ColorMemo::MemoText &text = page->memoText();
    if (text.selectionLength() > 0) {
        const QString selected = text.selectedText();
        QString result = applyTool(tool, selected);
        // Comparing before taking the snapshot keeps a tool that changes nothing out of the undo
        // history.
        if (result == selected)
            return;
        page->TakeUndoSnapshot();
        text.replaceSelection(result);
        return;
    }
    const QString whole = page->pageText();
    QString result = applyTool(tool, whole);
    if (result == whole)
        return;
    // setPageText replaces the whole text, so the caret offset is read first and restored
    // afterwards as an empty selection at the same offset.
    const ColorMemo::MemoPos caret = text.caretPosition();
    page->TakeUndoSnapshot();
    page->setPageText(result);
    text.setSelection(caret, 0);
}

void MarkupCommands::transformLines(const QString &start, const QString &end)
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    // With the option on, start and end pass through markupLowerCase before TransformLines; with
    // it off, they are used exactly as given, whether they come from the table or from the dialog.
    const bool lower = m_shell.options().isChecked(kLowerCase);
    const QString first = lower ? Editor::markupLowerCase(start) : start;
    const QString last = lower ? Editor::markupLowerCase(end) : end;
    ColorMemo::MemoText &text = page->memoText();
    page->TakeUndoSnapshot();
    text.replaceSelection(TransformLines(text.selectedText(), first, last));
}

void MarkupCommands::Dowolneseparatory1Click()
{
    if (!m_shell.requireCurrentPage())
        return;
    TPrzeksztDial dialog(Tags::tagNames(m_shell.tagDefinitions()), m_shell.dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The page is looked up again: a plug-in request may have closed it meanwhile.
    transformLines(dialog.startText(), dialog.endText());
}

void MarkupCommands::BtnColorClick()
{
    // The focus is read before the modal dialog takes it; the QPointer becomes null if that widget
    // is destroyed while the dialog is open, and then nothing is inserted.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QColorDialog dialog(m_shell.dialogParent());
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || !focused)
        return;
    const QColor colour = dialog.selectedColor();
    // The colour text goes to whatever had focus, page or field; the return value is ignored, so
    // when the focus is on a widget of another kind the colour is dropped without notice.
    putTextAtFocus(focused, colourText(colour.red(), colour.green(), colour.blue()));
}

void MarkupCommands::Btn_FONTClick()
{
    if (!m_shell.requireCurrentPage())
        return;
    TFontDial dialog(m_shell.dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QFont font = dialog.chosenFont();
    const QColor colour = dialog.chosenColour();
    FontChoice choice;
    choice.family = font.family();
    // QFont::pointSizeF returns -1 when the size was set in pixels, so such a font falls back to
    // 10 points.
    choice.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    choice.bold = font.bold();
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.strikeOut = font.strikeOut();
    choice.red = colour.red();
    choice.green = colour.green();
    choice.blue = colour.blue();
    const auto [before, after] = fontElement(choice);
    // Through the insertion primitive: lower-casing, the snapshot and the last insertion as
    // every other tag; on the page current after the dialog.
    if (Editor::Insertion *insertion = m_shell.insertion(); insertion && m_shell.currentPage())
        insertion->wrap(before, after);
}

} // namespace Insertion
