#pragma once

#include "text/encoding.h"

#include <QObject>
#include <QString>

class QAction;
class QEvent;
class QLabel;
class QMenu;

namespace Editor {

class DocumentPages;
class Shell;
class TEditor;

// The status bar's panels that the frame builds and hands over: the caret's place, the page's
// encoding, the insert mode and the hint line.
struct StatusPanels
{
    QLabel *position = nullptr;   // panel 1: "line:column", "?" without a page
    QLabel *encoding = nullptr;   // panel 2: "Win", "ISO", "UTF-8", "?" without a page
    QLabel *mode = nullptr;       // panel 3: "INS" or "OVR"
    QLabel *hint = nullptr;       // panel 4: hints and the preview browsers' status texts
};

// Keeps the status bar current at every idle moment and owns the encoding commands of
// "&Ogonki" > "&Kodowanie pl" (Win1, ISO1, UTF81), whose check marks follow the current page.
// Tool tips of the whole application stay up for the hint pause. An idle pass asks only the
// edit control's line index, so it costs the same on any page size, and it sets a panel or a
// check mark only when it changed.
class StatusCommands : public QObject
{
    Q_OBJECT
public:
    // ogonki: the "&Ogonki" menu, which the encoding submenu heads.
    StatusCommands(Shell &shell, DocumentPages &pages, QMenu *ogonki, const StatusPanels &panels,
                   QObject *parent = nullptr);

    // The idle refresh: panels 1–3 and the encoding check marks.
    void UpdateStatus();
    // The hint of the control under the mouse: its long part ("short|long") goes to panel 4.
    void ShowAppHint(const QString &hint);
    // A preview browser's status text (the link under the mouse).
    void ShowBrowserStatus(const QString &text);

    // The encoding commands: the current page's encoding becomes the charset; the page's text
    // and modified flag stay as they are.
    void Win1Click();
    void ISO1Click();
    void UTF81Click();

    // Panel 1's text for a page: line and column from 0. With word wrap on, the line counts the
    // rows on screen and the column counts from the start of the caret's row.
    static QString caretText(TEditor &page);
    // Panel 2's text for a charset.
    static QString encodingText(Text::Charset charset);
    // How long a control's tool tip stays up (the application's hint pause).
    static constexpr int kHintPauseMs = 6500;

protected:
    // Tool tips of every control in the application: the short part of a "short|long" hint,
    // shown for kHintPauseMs.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEncoding(Text::Charset charset);

    Shell &m_shell;
    DocumentPages &m_pages;
    StatusPanels m_panels;
    QAction *m_win1 = nullptr;
    QAction *m_iso1 = nullptr;
    QAction *m_utf81 = nullptr;
};

} // namespace Editor
