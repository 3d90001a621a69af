/*
 * Puts an F8 "Ustawienia" action into the configuration menu, hides the toolbar pages that are
 * unticked in the stored HTML-pages section while it is being built, and opens the setup dialog
 * modally each time the action fires. The dialog is built on the first use and then kept.
 */
#include "setupcommands.h"

#include "setup/setupsections.h"
#include "setup/ui/setupdial.h"

#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace Setup {

SetupCommands::SetupCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                             QTabWidget *htmlPages, QObject *parent)
    : QObject(parent), m_shell(shell), m_htmlPages(htmlPages), m_fileFilter(menuSlots.fileFilter)
{
    m_ustawienia = new QAction(tr("&Ustawienia"), this);
    m_ustawienia->setObjectName(QStringLiteral("Ustawienia1"));
    m_ustawienia->setShortcut(QKeySequence(Qt::Key_F8));
    const QString hint = tr("Ustawienia programu");
    m_ustawienia->setStatusTip(hint);
    m_ustawienia->setToolTip(hint);
    connect(m_ustawienia, &QAction::triggered, this, &SetupCommands::Ustawienia1Click);
    if (menuSlots.konfiguracja) {
        menuSlots.konfiguracja->addSeparator();
        menuSlots.konfiguracja->addAction(m_ustawienia);
    }

    // The toolbar pages the user unticked stay hidden from the start.
    if (m_htmlPages) {
        const QStringList captions = htmlPageCaptions(*m_htmlPages);
        // Tabs and stored choices are matched by position: entry i of the choices read for the
        // current captions sets the visibility of tab i.
        const QList<bool> shown = readChoices(m_shell.settings(), HtmlPagesSection, captions);
        for (int i = 0; i < captions.size(); ++i)
            m_htmlPages->setTabVisible(i, shown.at(i));
    }
}

TSetupDial &SetupCommands::dialog()
{
    // One dialog serves every call. It refills its controls on each showing, so reusing it never
    // shows stale edits.
    if (!m_dialog)
        m_dialog = new TSetupDial(m_shell, m_htmlPages, m_fileFilter, m_shell.dialogParent());
    return *m_dialog;
}

void SetupCommands::Ustawienia1Click()
{
    dialog().exec();
}

} // namespace Setup
