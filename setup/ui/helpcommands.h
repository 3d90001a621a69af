#pragma once

#include "editor/ui/menuslots.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QTabWidget;

namespace Editor {
class Shell;
}

namespace Setup {

class HelpWindow;

// The help: the items of "Po&moc" (PomocZaczynamy1 … PomocWinietka1 and two web pages), the
// help window, the "?" button of every insertion toolbar page (topics 10 + the page's index),
// context help on the key of "&Indeks" (F1: the topic of the focused control or of the menu
// whose item is highlighted, else the index) and the about box. Every feature opens a topic
// through Editor::Shell::showHelpTopic, which this registers.
class HelpCommands : public QObject
{
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // htmlPages: the insertion toolbar pages, given their "?" buttons (may be null).
    HelpCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QTabWidget *htmlPages,
                 QObject *parent = nullptr);
    ~HelpCommands() override;

    // The help folder's index page (the editor's help file).
    QString helpFile() const;
    // Shows a topic's page in the help window; the index when the topic has no page or is
    // none; "Pomoc: błąd" with the index's path when not even that exists.
    void showTopic(std::optional<int> topic);
    // The help window once it has been opened; null before.
    HelpWindow *window() const;

    // Where addresses outside the help go; QDesktopServices by default. Tests replace it.
    static void setUrlOpener(UrlOpener opener);

    // The context topic of a control: its own or that of its nearest parent that has one.
    static std::optional<int> contextTopicOf(const QWidget *widget);
    // The topic of the top-level menu that holds a menu (itself or through submenus).
    static std::optional<int> menuTopicOf(const QMenu *menu);

    void PomocZaczynamy1Click();
    void PomocIndeks1Click();
    void PomocHistoria1Click();
    void PomocReadMe1Click();
    void PomocLicencja1Click();
    void PomocWinietka1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addPageButtons(QTabWidget *htmlPages);
    bool openUrl(const QUrl &url);
    void reportMissing(const QString &path);

    Editor::Shell &m_shell;
    QAction *m_indeks = nullptr;
    QPointer<HelpWindow> m_window;
    // The key of "&Indeks" was pressed with this control focused: the command gives its
    // context topic (a click on the menu item gives the index).
    bool m_keyPending = false;
    QPointer<QWidget> m_keyFocus;
};

} // namespace Setup
