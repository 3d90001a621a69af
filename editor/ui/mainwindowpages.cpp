// The main window's document pages: the notebook and its tab strip, the commands that need a
// page, the edit commands and the program undo.
#include "mainwindow.h"

#include "editor/ui/editorpage.h"
#include "colormemo/ui/memotext.h"
#include "editor/ui/notebook.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/tcolor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace Editor {

namespace {

const QString kUntitled = QStringLiteral("bez nazwy");

// Commands that need an open document; disabled while the notebook is empty. Names of
// commands that later features add are listed too and skipped until they exist.
const char *const kDocumentCommands[] = {
    "PlikiZapisz1", "PlikiWstaw1", "PlikiZamknij1", "PlikiZamknijwszystkie1",
    "PlikiZapiszjako1", "PlikiZapiszwszystkie1", "PlikiZJSzablon1", "PlikiDrukuj1", "Edycja1",
    "HTML1", "Wstaw1", "Ogonki1", "Ustawienia1", "BtnPlikiZapiszwszystkie", "BtnPlikiZapisz",
    "BtnEdycjaCofnij", "BtnEdycjaWytnij", "BtnEdycjaKopiuj", "BtnEdycjaWklej", "BtnWstawJRaz",
    "BtnTekstZnajdz", "BtnTekstZamien", "BtnHTMLPodglad", "BtnConv", "BtnZnaczniki", "NbHTML",
    "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6"};

} // namespace

void TOknoGl::buildPages()
{
    auto *sheet = m_nbGl->widget(0);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_nbEdytora = new TMyNotebook(sheet);
    m_nbEdytora->setObjectName(QStringLiteral("NbEdytora"));
    m_zakladki = new QTabBar(sheet);
    m_zakladki->setObjectName(QStringLiteral("Zakladki"));
    m_zakladki->setShape(QTabBar::RoundedSouth);
    m_zakladki->setExpanding(false);
    m_zakladki->setDocumentMode(true);
    layout->addWidget(m_nbEdytora, 1);
    layout->addWidget(m_zakladki);
    connect(m_zakladki, &QTabBar::currentChanged, this, &TOknoGl::ZakladkiChange);
    connect(m_nbEdytora, &TMyNotebook::OnEmpty, this, &TOknoGl::NbEdytoraEmpty);
    connect(m_nbEdytora, &TMyNotebook::OnNotEmpty, this, &TOknoGl::NbEdytoraNotEmpty);
}

void TOknoGl::buildEditCommands()
{
    struct Command
    {
        const char *name;
        const char *caption;
        QKeySequence shortcut;
        const char *button;
        void (TOknoGl::*handler)();
    };
    const auto onPage = [this](void (TEditor::*operation)()) {
        return [this, operation] {
            if (TEditor *page = requireCurrentEditor())
                (page->*operation)();
        };
    };
    m_editorPopup = new QMenu(this);
    m_editorPopup->setObjectName(QStringLiteral("EditorPopup"));
    const auto add = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                         const char *buttonName, const std::function<void()> &run) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, run);
        m_editActions.insert(action->objectName(), action);
        m_menuEdycja->addAction(action);
        m_editorPopup->addAction(action);
        if (buttonName) {
            auto *button = new QToolButton(m_tbarEdycja);
            button->setObjectName(QString::fromLatin1(buttonName));
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            m_tbarEdycja->addWidget(button);
        }
        return action;
    };
    add("EdycjaCofnij1", QStringLiteral("&Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z),
        "BtnEdycjaCofnij", [this] {
            if (TEditor *page = requireCurrentEditor())
                UndoPage(page);
        });
    m_menuEdycja->addSeparator();
    add("EdycjaWytnij1", QStringLiteral("&Wytnij"), QKeySequence(Qt::CTRL | Qt::Key_X),
        "BtnEdycjaWytnij", onPage(&QsciScintilla::cut));
    add("EdycjaSkopiuj1", QStringLiteral("&Skopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C),
        "BtnEdycjaKopiuj", onPage(&QsciScintilla::copy));
    add("EdycjaWklej1", QStringLiteral("W&klej"), QKeySequence(Qt::CTRL | Qt::Key_V),
        "BtnEdycjaWklej", onPage(&QsciScintilla::paste));
    add("EdycjaWyczysc1", QStringLiteral("W&yczyść"), QKeySequence(), nullptr,
        onPage(&QsciScintilla::removeSelectedText));
    m_menuEdycja->addSeparator();
    add("EdycjaZaznaczcao1", QStringLiteral("&Zaznacz całość"), QKeySequence(Qt::CTRL | Qt::Key_A),
        nullptr, [this] {
            if (TEditor *page = requireCurrentEditor())
                page->selectAll(true);
        });

    auto *next = new QAction(QStringLiteral("&Następny dokument"), this);
    next->setObjectName(QStringLiteral("Nastpnydokument1"));
    next->setShortcut(QKeySequence(Qt::Key_F6));
    connect(next, &QAction::triggered, this, &TOknoGl::NastClick);
    auto *previous = new QAction(QStringLiteral("&Poprzedni dokument"), this);
    previous->setObjectName(QStringLiteral("Poprzednidokument1"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, this, &TOknoGl::PoprzClick);
    m_menuPliki->insertActions(m_koniec, {next, previous});
    m_menuPliki->insertSeparator(m_koniec);

    // Whether the clipboard holds text is asked only when it changes, not at every idle.
    const auto clipboardChanged = [this] {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        m_clipboardHasText = data && data->hasText();
    };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, clipboardChanged);
    clipboardChanged();
}

TEditor *TOknoGl::CurrentEditor() const
{
    if (!m_nbEdytora || m_nbEdytora->IsEmpty())
        return nullptr;
    return qobject_cast<TEditor *>(m_nbEdytora->page(m_nbEdytora->CurrentIndex()));
}

TEditor *TOknoGl::requireCurrentEditor()
{
    TEditor *page = CurrentEditor();
    if (!page) {
        Platform::showMessage(this, QStringLiteral("Edytor"), Platform::MessageKind::Error,
                              QStringLiteral("Żaden dokument nie jest otwarty w edytorze!"));
    }
    return page;
}

void TOknoGl::applyPageAppearance(TEditor *page) const
{
    PageAppearance appearance;
    appearance.font = EditorFont;
    appearance.paper = Platform::tColorToQColor(EditorColor);
    appearance.fontColor = Platform::tColorToQColor(m_loaded.fontColor);
    appearance.scrollBars = EditorScrollBars;
    page->applyAppearance(appearance);
}

TEditor *TOknoGl::NewPage()
{
    TEditor *page = createPage();
    m_nbEdytora->AddPage(kUntitled, page);
    refreshTabs();
    selectTab(m_nbEdytora->count() - 1);
    return page;
}

TEditor *TOknoGl::createPage()
{
    PageHost host;
    host.insertMode = [this] { return InsertMode; };
    host.toggleInsertMode = [this] {
        InsertMode = !InsertMode;
        Timer1Timer();
    };
    host.autoIndent = [this] { return m_sideButtons.value(QStringLiteral("ChkIndent"))->isChecked(); };
    // Opened once the drop is over, each with automatic encoding detection, in the order listed.
    host.openFiles = [this](const QStringList &files) {
        for (const QString &file : files)
            OpenDocument(file, 0);
    };
    // The attribute grid joins the page key-down and click handlers when it exists.
    auto *page = new TEditor(DefaultColorRules, PageAppearance{},
                             m_options.isChecked(QStringLiteral("_InISO")) ? 1 : 0, host);
    applyPageAppearance(page);
    page->setObjectName(QStringLiteral("Editor%1").arg(page->DocumentId()));
    // Undo goes through the program undo, which also knows the program's own changes.
    page->SendScintilla(QsciScintillaBase::SCI_CLEARCMDKEY,
                        (unsigned long)('Z' + (QsciScintillaBase::SCMOD_CTRL << 16)));
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [this, page](const QPoint &pos) { m_editorPopup->exec(page->mapToGlobal(pos)); });
    return page;
}

void TOknoGl::ClosePage(TEditor *page)
{
    if (!page)
        return;
    m_nbEdytora->RemovePage(page);
    page->deleteLater();
    refreshTabs();
    if (!m_nbEdytora->IsEmpty())
        ZakladkiChange(m_nbEdytora->CurrentIndex());
}

void TOknoGl::refreshTabs()
{
    const QSignalBlocker blocker(m_zakladki);
    while (m_zakladki->count() > 0)
        m_zakladki->removeTab(m_zakladki->count() - 1);
    for (const QString &title : m_nbEdytora->titles())
        m_zakladki->addTab(title);
    m_zakladki->setCurrentIndex(m_nbEdytora->CurrentIndex());
    // A hidden tab bar does not tell its layout that its height changed.
    m_zakladki->updateGeometry();
}

void TOknoGl::selectTab(int index)
{
    if (!m_nbEdytora->IsValidIndex(index))
        return;
    if (m_zakladki->currentIndex() == index)
        ZakladkiChange(index);
    else
        m_zakladki->setCurrentIndex(index);
}

void TOknoGl::ZakladkiChange(int index)
{
    if (!m_nbEdytora->IsValidIndex(index))
        return;
    m_nbEdytora->ShowPage(index);
    // The attribute grid follows the page once it exists.
    if (TEditor *page = CurrentEditor()) {
        m_opisDok->setText(QStringLiteral("Edycja - ")
                           + (page->FileName.isEmpty() ? QStringLiteral("bez nazwy (niezapisany)")
                                                       : page->FileName));
    }
}

void TOknoGl::NastClick()
{
    const int count = m_zakladki->count();
    if (count > 0)
        selectTab((m_zakladki->currentIndex() + 1) % count);
}

void TOknoGl::PoprzClick()
{
    const int count = m_zakladki->count();
    if (count > 0)
        selectTab((m_zakladki->currentIndex() - 1 + count) % count);
}

void TOknoGl::NbEdytoraEmpty()
{
    m_opisDok->setText(QStringLiteral("Edytor jest pusty!"));
    setDocumentCommandsEnabled(false);
}

void TOknoGl::NbEdytoraNotEmpty()
{
    setDocumentCommandsEnabled(true);
}

void TOknoGl::setDocumentCommandsEnabled(bool enabled)
{
    for (const char *name : kDocumentCommands) {
        for (QObject *object : findChildren<QObject *>(QString::fromLatin1(name))) {
            if (auto *action = qobject_cast<QAction *>(object))
                action->setEnabled(enabled);
            else if (auto *menu = qobject_cast<QMenu *>(object))
                menu->menuAction()->setEnabled(enabled);
            else if (auto *widget = qobject_cast<QWidget *>(object))
                widget->setEnabled(enabled);
        }
    }
}

void TOknoGl::TakeUndoSnapshot(TEditor *page)
{
    if (page)
        page->TakeUndoSnapshot();
}

bool TOknoGl::CanUndo(TEditor *page) const
{
    return page && page->CanUndo();
}

void TOknoGl::UndoPage(TEditor *page)
{
    if (page)
        page->UndoPage();
}

void TOknoGl::ColorSpeed1Click(const QString &colourName)
{
    QWidget *focused = QApplication::focusWidget();
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<TEditor *>(w)) {
            page->TakeUndoSnapshot();
            page->memoText().replaceSelection(colourName);
            return;
        }
    }
    if (auto *line = qobject_cast<QLineEdit *>(focused))
        line->insert(colourName);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused))
        plain->insertPlainText(colourName);
    else if (auto *rich = qobject_cast<QTextEdit *>(focused))
        rich->insertPlainText(colourName);
}

bool TOknoGl::showPageHint(TEditor *page)
{
    const QString text = syntaxHintText ? syntaxHintText(page) : QString();
    if (!m_sideButtons.value(QStringLiteral("ChkHTMLHint"))->isChecked()
        || page->hasSelectedText() || page->isListActive() || text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // At the caret, one and a half line heights lower, so the hint lies below the caret line.
    const long caret = page->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const int x = int(page->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret));
    const int y = int(page->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret));
    const int height = int(page->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
    const QPoint at = page->viewport()->mapToGlobal(QPoint(x, y + height * 3 / 2));
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Platform::tColorToQColor(9826703));
    QToolTip::setPalette(palette);
    const int width = page->screen() ? page->screen()->geometry().width() / 2 : 400;
    QToolTip::showText(at, QStringLiteral("<div style=\"max-width:%1px\">%2</div>")
                               .arg(width)
                               .arg(text.toHtmlEscaped()),
                       page, QRect(), 65535);
    return true;
}

void TOknoGl::updateEditCommands()
{
    TEditor *page = CurrentEditor();
    // Runs at every idle moment: the actions are looked up once, not in the object tree.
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
