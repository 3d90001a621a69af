#include "editcommands.h"

#include "editor/htmlcolorrules.h"
#include "editor/ui/documentpages.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace Editor {

EditCommands::EditCommands(Shell &shell, DocumentPages &pages, const MenuSlots &menuSlots,
                           QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_pages(pages)
    , m_slots(menuSlots)
{
    setObjectName(QStringLiteral("EditCommands"));
    const auto onPage = [this](void (TEditor::*operation)()) {
        return [this, operation] {
            if (TEditor *page = m_shell.requireCurrentPage())
                (page->*operation)();
        };
    };
    QMenu *popup = m_pages.popupMenu();
    const auto add = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                         const char *buttonName, const std::function<void()> &run) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, run);
        m_editActions.insert(action->objectName(), action);
        m_slots.edycja->addAction(action);
        popup->addAction(action);
        if (buttonName) {
            auto *button = new QToolButton(m_slots.tbarEdycja);
            button->setObjectName(QString::fromLatin1(buttonName));
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            m_slots.tbarEdycja->addWidget(button);
        }
        return action;
    };
    add("EdycjaCofnij1", QStringLiteral("&Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z),
        "BtnEdycjaCofnij", onPage(&TEditor::UndoPage));
    m_slots.edycja->addSeparator();
    add("EdycjaWytnij1", QStringLiteral("&Wytnij"), QKeySequence(Qt::CTRL | Qt::Key_X),
        "BtnEdycjaWytnij", onPage(&QsciScintilla::cut));
    add("EdycjaSkopiuj1", QStringLiteral("&Skopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C),
        "BtnEdycjaKopiuj", onPage(&QsciScintilla::copy));
    add("EdycjaWklej1", QStringLiteral("W&klej"), QKeySequence(Qt::CTRL | Qt::Key_V),
        "BtnEdycjaWklej", onPage(&QsciScintilla::paste));
    add("EdycjaWyczysc1", QStringLiteral("W&yczyść"), QKeySequence(), nullptr,
        onPage(&QsciScintilla::removeSelectedText));
    m_slots.edycja->addSeparator();
    add("EdycjaZaznaczcao1", QStringLiteral("&Zaznacz całość"), QKeySequence(Qt::CTRL | Qt::Key_A),
        nullptr, [this] {
            if (TEditor *page = m_shell.requireCurrentPage())
                page->selectAll(true);
        });

    auto *next = new QAction(QStringLiteral("&Następny dokument"), this);
    next->setObjectName(QStringLiteral("Nastpnydokument1"));
    next->setShortcut(QKeySequence(Qt::Key_F6));
    connect(next, &QAction::triggered, this, &EditCommands::NastClick);
    auto *previous = new QAction(QStringLiteral("&Poprzedni dokument"), this);
    previous->setObjectName(QStringLiteral("Poprzednidokument1"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, this, &EditCommands::PoprzClick);
    m_slots.pliki->insertActions(m_slots.koniec, {next, previous});
    m_slots.pliki->insertSeparator(m_slots.koniec);

    // Word wrap heads the configuration menu. Its check mark starts down, as the switch does;
    // the command flips the mark itself, so a click first undoes the menu's own flip.
    m_konfZawijanie = new QAction(QStringLiteral("&Zawijanie wierszy"), this);
    m_konfZawijanie->setObjectName(QStringLiteral("KonfZawijanie1"));
    m_konfZawijanie->setCheckable(true);
    m_konfZawijanie->setChecked(true);
    connect(m_konfZawijanie, &QAction::triggered, this, [this] {
        m_konfZawijanie->setChecked(!m_konfZawijanie->isChecked());
        KonfZawijanie1Click();
    });
    QAction *first = m_slots.konfiguracja->actions().value(0);
    m_slots.konfiguracja->insertAction(first, m_konfZawijanie);
    m_slots.konfiguracja->insertSeparator(first);

    // Side-bar switches: the ones that run a command take their new state from the command.
    if (QAbstractButton *wrap = m_slots.sideSwitches.value(QStringLiteral("ChkZawijanie")))
        connect(wrap, &QAbstractButton::clicked, this, &EditCommands::KonfZawijanie1Click);
    if (QAbstractButton *colour = m_slots.sideSwitches.value(QStringLiteral("ChkKolor")))
        connect(colour, &QAbstractButton::clicked, this, &EditCommands::ChkKolorClick);
    if (QAbstractButton *indent = m_slots.sideSwitches.value(QStringLiteral("ChkIndent"))) {
        m_pages.setAutoIndent(indent->isChecked());
        connect(indent, &QAbstractButton::toggled, &m_pages, &DocumentPages::setAutoIndent);
    }

    // Whether the clipboard holds text is asked only when it changes, not at every idle.
    const auto clipboardChanged = [this] {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        m_clipboardHasText = data && data->hasText();
    };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, clipboardChanged);
    clipboardChanged();

    connect(&m_shell, &Shell::idle, this, &EditCommands::updateEnabled);
    connect(&m_shell, &Shell::currentPageChanged, this, [this](TEditor *page) {
        m_slots.edycja->menuAction()->setEnabled(page != nullptr);
        updateEnabled();
    });
    m_slots.edycja->menuAction()->setEnabled(m_shell.currentPage() != nullptr);
}

bool EditCommands::wordWrap() const
{
    return m_konfZawijanie->isChecked();
}

void EditCommands::setWordWrap(bool wrap)
{
    m_konfZawijanie->setChecked(!wrap);
    KonfZawijanie1Click();
}

void EditCommands::KonfZawijanie1Click()
{
    m_konfZawijanie->setChecked(!m_konfZawijanie->isChecked());
    const bool wrap = m_konfZawijanie->isChecked();
    if (QAbstractButton *button = m_slots.sideSwitches.value(QStringLiteral("ChkZawijanie")))
        button->setChecked(wrap);
    m_pages.setScrollBars(wrap ? 2 : 3);
}

void EditCommands::ChkKolorClick()
{
    const QAbstractButton *button = m_slots.sideSwitches.value(QStringLiteral("ChkKolor"));
    const ColoringSwitches switches
        = coloringSwitches(!button || button->isChecked(), m_shell.options());
    applyColoringSwitches(m_pages.defaultColorRules(), switches);
    for (TEditor *page : m_pages.pages())
        applyColoringSwitches(page->ColorRules(), switches);
    if (TEditor *page = m_pages.current()) {
        page->RedrawColors(false);
        page->viewport()->update();
    }
}

void EditCommands::NastClick()
{
    m_pages.showNext();
}

void EditCommands::PoprzClick()
{
    m_pages.showPrevious();
}

void EditCommands::updateEnabled()
{
    TEditor *page = m_pages.current();
    const auto enable = [this](const char *name, bool enabled) {
        QAction *action = m_editActions.value(QString::fromLatin1(name));
        if (action && action->isEnabled() != enabled)
            action->setEnabled(enabled);
    };
    const bool selection = page && page->hasSelectedText();
    enable("EdycjaCofnij1", page && page->CanUndo());
    enable("EdycjaWytnij1", selection);
    enable("EdycjaSkopiuj1", selection);
    enable("EdycjaWyczysc1", selection);
    enable("EdycjaWklej1", page && m_clipboardHasText);
    enable("EdycjaZaznaczcao1", page != nullptr);
}

} // namespace Editor
