/*
 * Puts the conversion command in the Polish-letters menu and the editor's context menu and on a
 * toolbar button, all opening one dialog that is built on first use and kept. Konwersja1Click
 * records the active page's selection and runs the dialog. When the dialog is accepted, it
 * converts the selection, the active page or every open page, and the selection is put back at the
 * end. Each page that changes takes an undo snapshot first and is then marked modified.
 * updateEnabled follows the shell's current page.
 */
#include "convertercommands.h"

#include "colormemo/ui/memotext.h"
#include "converter/ui/konwerterdial.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/programfolders.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace Converter {

ConverterCommands::ConverterCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                                     QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_ogonki(menuSlots.ogonki)
{
    setObjectName(QStringLiteral("ConverterCommands"));
    const QString caption = QStringLiteral("Ko&nwersja...");
    const QString hint = QStringLiteral("Konwerter kodowań polskich liter");
    m_konwersja1 = new QAction(caption, this);
    m_konwersja1->setObjectName(QStringLiteral("Konwersja1"));
    m_konwersja1->setStatusTip(hint);
    connect(m_konwersja1, &QAction::triggered, this, &ConverterCommands::Konwersja1Click);
    menuSlots.ogonki->addAction(m_konwersja1);

    m_konwersja2 = new QAction(caption, this);
    m_konwersja2->setObjectName(QStringLiteral("Konwersja2"));
    m_konwersja2->setStatusTip(hint);
    connect(m_konwersja2, &QAction::triggered, this, &ConverterCommands::Konwersja1Click);
    menuSlots.editorPopup->addSeparator();
    menuSlots.editorPopup->addAction(m_konwersja2);

    m_button = new QToolButton(menuSlots.tbarRozne);
    m_button->setObjectName(QStringLiteral("BtnConv"));
    m_button->setText(QStringLiteral("ĄĆ"));
    m_button->setToolTip(hint);
    m_button->setStatusTip(hint);
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, &ConverterCommands::Konwersja1Click);
    menuSlots.tbarRozne->addWidget(m_button);

    connect(&m_shell, &Editor::Shell::currentPageChanged, this,
            &ConverterCommands::updateEnabled);
    // The connection covers later changes; this call sets the state for the page that is current
    // now.
    updateEnabled(m_shell.currentPage());
}

void ConverterCommands::updateEnabled(Editor::TEditor *page)
{
    const bool enabled = page != nullptr;
    // The whole submenu is disabled through its menu action; the context-menu action is left as it
    // is.
    m_ogonki->menuAction()->setEnabled(enabled);
    m_button->setEnabled(enabled);
}

void ConverterCommands::Konwersja1Click()
{
    Editor::TEditor *active = m_shell.requireCurrentPage();
    if (!active)
        return;
    if (!m_dialog) {
        // Built once with the file's path found among the program folders, then reused on every
        // later click.
        m_dialog = new TKonwerterDial(
            Platform::ProgramFolders::find(QStringLiteral("konfiguracja/znaki.txt")),
            m_shell.dialogParent());
    }
    ColorMemo::MemoText &activeText = active->memoText();
    // Read before the modal dialog runs, in characters, so the selection can be restored after the
    // text is rewritten.
    const ColorMemo::MemoPos selStart = activeText.selectionStart();
    const qint64 selLength = activeText.selectionLength();
    // The selection scope is offered only when something is selected.
    m_dialog->setSelectionAvailable(selLength > 0);
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    // The page may have closed while the dialog was open (a plug-in request).
    if (!m_shell.pages().contains(active))
        return;

    const auto convertWhole = [this](Editor::TEditor *page) {
        const QString text = page->pageText();
        const QString converted = m_dialog->convert(text);
        // An unchanged page takes no undo snapshot and is not marked modified.
        if (converted == text)
            return;
        page->TakeUndoSnapshot();
        page->setPageText(converted);
        page->setModified(true);
    };
    switch (m_dialog->scope()) {
    case TKonwerterDial::Scope::Selection: {
        const QString selected = activeText.selectedText();
        const QString converted = m_dialog->convert(selected);
        if (converted != selected) {
            // The snapshot comes before the replacement, so undo returns to the unconverted text.
            active->TakeUndoSnapshot();
            activeText.replaceSelection(converted);
            active->setModified(true);
        }
        break;
    }
    case TKonwerterDial::Scope::ActiveDocument:
        convertWhole(active);
        break;
    case TKonwerterDial::Scope::AllDocuments:
        // Every open page, the active one included, goes through convertWhole.
        for (Editor::TEditor *page : m_shell.pages())
            convertWhole(page);
        break;
    }
    // The letters keep their number of characters, so the selection covers the same text as
    // before.
    activeText.setSelection(selStart, selLength);
}

} // namespace Converter
