/*
 * Builds the help menu's commands and the per-page help buttons, and routes every request to one
 * shared help window. Menu items, page buttons, the about box and the shell's help display all end
 * in showTopic, which resolves the page, picks the window's owner and shows it. Context help on
 * the Indeks key works in two phases. First, the application-wide event filter either records the
 * focused control at ShortcutOverride or handles the key itself inside an open menu. Then
 * PomocIndeks1Click reads and clears that state.
 */
#include "helpcommands.h"

#include "editor/ui/shell.h"
#include "platform/programfolders.h"
#include "platform/ui/messagebox.h"
#include "setup/helptopics.h"
#include "setup/ui/helpwindow.h"
#include "setup/ui/winietka.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace Setup {

namespace {

// A function-local static shared by every instance. Callers reach it through openUrl at call time,
// so a replacement set later also applies to windows already created.
HelpCommands::UrlOpener &urlOpener()
{
    static HelpCommands::UrlOpener opener = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

// The web pages at the end of "Po&moc": a reference of the language and a validator.
struct WebEntry
{
    const char *name;
    const char *caption;
    const char *hint;
    const char *address;
};
constexpr WebEntry kWebEntries[] = {
    {"PomocWWWHTML1", "Dokumentacja &HTML (MDN)",
     "Opis elementów i atrybutów HTML w przeglądarce",
     "https://developer.mozilla.org/pl/docs/Web/HTML"},
    {"PomocWWWW3C1", "Walidator &W3C", "Sprawdzanie dokumentu walidatorem W3C w przeglądarce",
     "https://validator.w3.org/"},
};

// Only single-key sequences match and an empty sequence never does, so an unassigned Indeks
// shortcut records nothing.
bool sameKey(const QKeyEvent *event, const QKeySequence &sequence)
{
    return !sequence.isEmpty() && sequence.count() == 1
           && sequence[0] == event->keyCombination();
}

} // namespace

HelpCommands::HelpCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                           QTabWidget *htmlPages, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("HelpCommands"));
    QMenu *pomoc = menuSlots.pomoc;
    // Each action is owned by this object; its objectName is the name under which its stored
    // shortcut is kept.
    const auto add = [&](const char *name, const QString &caption, const QString &hint,
                         void (HelpCommands::*run)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this, run);
        pomoc->addAction(action);
        return action;
    };
    add("PomocZaczynamy1", tr("&Zaczynamy!"), tr("Pierwsze kroki z programem"),
        &HelpCommands::PomocZaczynamy1Click);
    m_indeks = add("PomocIndeks1", tr("&Indeks"), tr("Spis tematów pomocy"),
                   &HelpCommands::PomocIndeks1Click);
    // F1 is only the initial key. The filter compares events against the action's current
    // shortcut, so a reassigned key drives context help too.
    m_indeks->setShortcut(QKeySequence(Qt::Key_F1));
    add("PomocHistoria1", tr("&Historia"), tr("Historia zmian programu"),
        &HelpCommands::PomocHistoria1Click);
    add("PomocReadMe1", tr("&ReadMe"), tr("Plik readme.txt z najważniejszymi informacjami"),
        &HelpCommands::PomocReadMe1Click);
    add("PomocLicencja1", tr("&Licencja"), tr("Warunki używania programu"),
        &HelpCommands::PomocLicencja1Click);
    pomoc->addSeparator();
    add("PomocWinietka1", tr("&Winietka..."), tr("Informacje o programie"),
        &HelpCommands::PomocWinietka1Click);
    pomoc->addSeparator();
    for (const WebEntry &entry : kWebEntries) {
        auto *action = new QAction(tr(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setStatusTip(tr(entry.hint));
        const QUrl address(QString::fromLatin1(entry.address));
        connect(action, &QAction::triggered, this, [this, address] { openUrl(address); });
        pomoc->addAction(action);
    }

    addPageButtons(htmlPages);
    // Registering here lets other code open topics through the shell; the destructor unregisters
    // so that no call reaches a destroyed object.
    m_shell.setHelpDisplay([this](int topic) { showTopic(topic); });
    // Filtering the whole application is needed to see ShortcutOverride and key presses on
    // whichever widget has focus, and the hiding of the main window and of dialogs.
    QCoreApplication::instance()->installEventFilter(this);
}

HelpCommands::~HelpCommands()
{
    m_shell.setHelpDisplay({});
}

void HelpCommands::setUrlOpener(UrlOpener opener)
{
    // An empty opener restores the QDesktopServices default.
    urlOpener() = opener ? std::move(opener) : [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
}

bool HelpCommands::openUrl(const QUrl &url)
{
    return urlOpener()(url);
}

HelpWindow *HelpCommands::window() const
{
    return m_window;
}

QString HelpCommands::helpFile() const
{
    return Platform::ProgramFolders::find(QStringLiteral("help/index.html"));
}

void HelpCommands::showTopic(std::optional<int> topic)
{
    // The help folder is the directory of the index file; resolveHelpPage falls back to the index
    // when the topic's own page is missing.
    const HelpPage page = resolveHelpPage(QFileInfo(helpFile()).path(), topic);
    if (!page.found) {
        reportMissing(page.path);
        return;
    }
    // One window, a child of the main window, so that it goes with it; while a modal dialog
    // asks for help, a child of that dialog, which would otherwise block it.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = m_shell.dialogParent();
    if (!m_window)
        m_window = new HelpWindow([this](const QUrl &url) { return openUrl(url); }, owner);
    else if (m_window->parentWidget() != owner)
        m_window->setParent(owner, Qt::Window);
    m_window->showPage(page.path);
}

void HelpCommands::reportMissing(const QString &path)
{
    Platform::showMessage(m_shell.dialogParent(),
                          Platform::messageCaption(QStringLiteral("Pomoc"),
                                                   Platform::MessageKind::Error),
                          tr("Nie można znaleźć pliku %1.").arg(path), QMessageBox::Warning);
}

void HelpCommands::addPageButtons(QTabWidget *htmlPages)
{
    if (!htmlPages)
        return;
    for (int i = 0; i < htmlPages->count(); ++i) {
        QWidget *page = htmlPages->widget(i);
        auto *button = new QToolButton(page);
        // Buttons are numbered from 1, while topics use the 0-based index. The topic is read at
        // click time from the current tab, so the third page gives 10 + 2 = 12.
        button->setObjectName(QStringLiteral("BtnPomocZakladki%1").arg(i + 1));
        button->setText(QStringLiteral("?"));
        button->setAutoRaise(true);
        button->setToolTip(tr("Pomoc na temat bieżącej zakładki"));
        button->setStatusTip(button->toolTip());
        button->setAccessibleName(button->toolTip());
        connect(button, &QToolButton::clicked, this, [this, htmlPages] {
            showTopic(HelpTopic::FirstHtmlPage + htmlPages->currentIndex());
        });
        if (QLayout *layout = page->layout())
            layout->addWidget(button);
    }
}

std::optional<int> HelpCommands::contextTopicOf(const QWidget *widget)
{
    // Walks from the widget up through its parents; the first objectName that has a context topic
    // wins, so a field inside the projects panel gives 31.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const std::optional<int> topic = contextTopic(w->objectName()))
            return topic;
    }
    return std::nullopt;
}

std::optional<int> HelpCommands::menuTopicOf(const QMenu *menu)
{
    // A submenu's own action lies in the menu that holds it.
    for (int depth = 0; menu && depth < 16; ++depth) {
        if (const std::optional<int> topic = menuTopic(menu->objectName()))
            return topic;
        const QMenu *holder = nullptr;
        for (const QObject *object : menu->menuAction()->associatedObjects()) {
            if ((holder = qobject_cast<const QMenu *>(object)))
                break;
        }
        menu = holder;
    }
    return std::nullopt;
}

void HelpCommands::PomocZaczynamy1Click()
{
    showTopic(HelpTopic::GettingStarted);
}

void HelpCommands::PomocIndeks1Click()
{
    std::optional<int> topic;
    // When a popup menu is still active, its top-level menu's topic is taken, and every open popup
    // is closed before the window shows.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        // The key pressed over a highlighted menu item: its top-level menu's topic.
        topic = menuTopicOf(menu);
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    } else if (m_keyPending) {
        topic = contextTopicOf(m_keyFocus);
    }
    // Cleared on every run so that a later click on the menu item shows the index instead of a
    // stale context topic.
    m_keyPending = false;
    m_keyFocus = nullptr;
    showTopic(topic);
}

void HelpCommands::PomocHistoria1Click()
{
    showTopic(HelpTopic::History);
}

void HelpCommands::PomocReadMe1Click()
{
    const QString path = Platform::ProgramFolders::find(QStringLiteral("help/readme.txt"));
    if (!QFileInfo(path).isFile()) {
        reportMissing(path);
        return;
    }
    openUrl(QUrl::fromLocalFile(path));
}

void HelpCommands::PomocLicencja1Click()
{
    showTopic(HelpTopic::Licence);
}

void HelpCommands::PomocWinietka1Click()
{
    // The about box opens topics and links through this object, so they reach the same help window
    // and the same opener.
    TWinietkaGl box([this](int topic) { showTopic(topic); },
                    [this](const QUrl &url) { return openUrl(url); }, m_shell.dialogParent());
    box.exec();
}

bool HelpCommands::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Comes before the shortcut: remember where the key was pressed.
        if (sameKey(static_cast<QKeyEvent *>(event), m_indeks->shortcut())) {
            m_keyPending = true;
            m_keyFocus = QApplication::focusWidget();
        }
        break;
    case QEvent::KeyPress:
        if (sameKey(static_cast<QKeyEvent *>(event), m_indeks->shortcut())) {
            // Only a press delivered to a QMenu that yields a topic is consumed; returning true
            // stops the menu from handling it further.
            if (auto *menu = qobject_cast<QMenu *>(watched)) {
                // A menu is open and the key did not reach the command: the menu's topic.
                const std::optional<int> topic = menuTopicOf(menu);
                if (topic) {
                    m_keyPending = false;
                    menu->close();
                    while (QWidget *popup = QApplication::activePopupWidget())
                        popup->close();
                    showTopic(topic);
                    return true;
                }
            }
        }
        // A key press that reached a control was no shortcut.
        m_keyPending = false;
        break;
    case QEvent::Hide:
        // Spontaneous hides, such as minimising, come from the window system and leave the help
        // window alone.
        if (!m_window || event->spontaneous())
            break;
        if (watched == m_shell.dialogParent()) {
            // The main window closed: its help window goes too.
            m_window->close();
        } else if (watched == m_window->parentWidget()) {
            // The dialog that held the window goes: the window stays, the main window's again.
            const bool shown = m_window->isVisible();
            // Reparenting hides a widget, so its visibility is saved first and restored after.
            m_window->setParent(m_shell.dialogParent(), Qt::Window);
            if (shown)
                m_window->show();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Setup
