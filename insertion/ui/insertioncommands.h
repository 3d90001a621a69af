#pragma once

#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"
#include "insertion/commandtable.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QAbstractButton;
class QMenu;
class QTabWidget;
class QToolButton;

namespace Insertion {

// The insertion commands: the buttons of the eleven pages of the insertion notebook, their tag
// pop-ups, the items of "&Wstaw", "&HTML" and "&Ogonki", repeating the last insertion, and the
// list and table entry modes. Gives the shell the insertion primitives every feature inserts
// through, and keeps the last insertion (one for all pages).
class InsertionCommands : public QObject, public Editor::Insertion
{
    Q_OBJECT
public:
    // wstaw: the "&Wstaw" menu; htmlPages: the notebook the pages go into.
    InsertionCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QMenu *wstaw,
                      QTabWidget *htmlPages, QObject *parent);
    ~InsertionCommands() override;

    void wrap(const QString &before, const QString &after) override;
    void block(const QString &before, const QString &after) override;
    void insertPlain(const QString &text) override;
    // A wrap whose texts are not lower-cased: a caller that lower-cased only what it may.
    void wrapAsWritten(const QString &before, const QString &after);
    bool snapshotSwitch() const override { return m_snapshotSwitch; }
    void setSnapshotSwitch(bool on) override;

    // The texts of the last wrap or block, whole.
    const QString &lastInsertOpen() const { return m_lastInsertOpen; }
    const QString &lastInsertClose() const { return m_lastInsertClose; }

    // Gives a dialog or wizard of another feature its controls: they run it and are enabled.
    // False when the name belongs to no such command.
    bool connectLater(const QString &controlName, std::function<void()> run);

    // Runs a command of the table as its controls do; down: the state a toggle button took.
    void runCommand(const Command &command, bool down = false);
    // Opens the pop-up of the notebook page that is showing at a global position.
    void BtnZnacznikiClick(const QPoint &globalPos);

private:
    void buildControls(const Editor::MenuSlots &menuSlots, QMenu *wstaw);
    QMenu *menuAt(const QString &path, const Editor::MenuSlots &menuSlots, QMenu *wstaw);
    QWidget *pageWidget(HtmlPage page);
    void primitive(Primitive primitive, const QString &before, const QString &after,
                   bool asWritten = false);
    void updateEnabled(Editor::TEditor *page);
    void updateModeButtons();
    bool autoInterpretation() const;
    QString optionText(const QString &name) const;

    Editor::Shell &m_shell;
    QPointer<Editor::Shell> m_shellAlive;   // the frame may remove its shell first
    QTabWidget *m_htmlPages;
    QMenu *m_wstaw;
    QAbstractButton *m_chkAuto = nullptr;
    std::array<QMenu *, kHtmlPageCount> m_popups{};
    std::array<QWidget *, kHtmlPageCount> m_pageWidgets{};
    QHash<QString, QMenu *> m_submenus;
    QStringList m_submenuOrder;   // paths in the order the submenus were made
    // Every control's action or button by name, with its command.
    QHash<const Command *, QList<QObject *>> m_controls;
    QHash<const Command *, std::function<void()>> m_later;
    QToolButton *m_btnTrybList = nullptr;
    QToolButton *m_btnTabTryb = nullptr;
    QToolButton *m_btnWstawJRaz = nullptr;
    QToolButton *m_btnZnaczniki = nullptr;

    QString m_lastInsertOpen;
    QString m_lastInsertClose;
    bool m_snapshotSwitch = true;
    // The page whose edits since the switch went off make one undo action.
    QPointer<Editor::TEditor> m_groupedPage;
};

} // namespace Insertion
