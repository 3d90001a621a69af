/*
 * Builds and runs the preview commands around an Editor::Shell. The constructor finds the location
 * combo and toolbar actions, adds the F11/F12 actions, the viewers popup and the browser toolbar
 * buttons, and connects the sheet tabs, engine buttons and page saves to NbGLChange or
 * refreshPreview. Views are made lazily by CreatePreviewBrowsers on the first switch to the
 * preview sheet. Each preview writes the current page to a temporary file, then NavigatePreview
 * loads it in the view whose engine button is down. m_shownDocument and m_shownCaret link
 * successive previews so that the same document keeps its scroll unless a followed caret moved.
 */
#include "previewcommands.h"

#include "preview/caretanchor.h"
#include "preview/previewfile.h"
#include "preview/ui/previewbrowsergecko.h"
#include "preview/viewerstart.h"

#include "editor/ui/editorpage.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#ifdef TAGORA_HAVE_WEBENGINE
#include "preview/ui/previewbrowserie.h"
#endif

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStackedLayout>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintillabase.h>

namespace Preview {

namespace {

// Settings group and key of the follow-caret state; the key is also the button's object name.
const QString kControls = QStringLiteral("Kontrolki");
const QString kFollowCaret = QStringLiteral("MisieKursor");
const QString kW3cHome = QStringLiteral("https://www.w3.org/");
// The viewers popup holds exactly this many entries; viewers past the ninth get no entry.
constexpr int kViewerEntries = 9;

// The action of a toolbar that shows widget.
QAction *actionOf(QToolBar *toolbar, QWidget *widget)
{
    // A widget added to a toolbar is reached through the action that wraps it, found by scanning;
    // null when either is missing or the widget is not on the toolbar.
    if (!toolbar || !widget)
        return nullptr;
    for (QAction *action : toolbar->actions()) {
        if (toolbar->widgetForAction(action) == widget)
            return action;
    }
    return nullptr;
}

} // namespace

PreviewCommands::PreviewCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots,
                                 const PreviewSlots &previewSlots, QObject *parent)
    : QObject(parent), m_shell(shell), m_slots(previewSlots)
{
    if (m_slots.tbarKolory) {
        m_location = m_slots.tbarKolory->findChild<QComboBox *>(QStringLiteral("Location"));
        // The toolbar holds the combo's parent panel, so that panel's action is what shows or
        // hides the location area.
        m_locationAction
            = actionOf(m_slots.tbarKolory, m_location ? m_location->parentWidget() : nullptr);
        m_coloursAction
            = actionOf(m_slots.tbarKolory,
                       m_slots.tbarKolory->findChild<QWidget *>(QStringLiteral("PnKolory")));
    }
    if (m_location) {
        // Enter does not add the typed text; WebBrowser1TitleChange adds earlier addresses to the
        // list instead.
        m_location->setInsertPolicy(QComboBox::NoInsert);
        connect(m_location->lineEdit(), &QLineEdit::returnPressed, this,
                &PreviewCommands::LocationEnter);
    }

    auto *window = menuSlots.pliki ? menuSlots.pliki->parentWidget() : nullptr;
    m_htmlPodglad = new QAction(tr("&Podgląd"), this);
    m_htmlPodglad->setObjectName(QStringLiteral("HTMLPodglad1"));
    m_htmlPodglad->setShortcut(QKeySequence(Qt::Key_F11));
    connect(m_htmlPodglad, &QAction::triggered, this, &PreviewCommands::HTMLPodglad1Click);
    m_przeczEdycjaPodgld = new QAction(tr("Przełącz Edycja/Podgląd"), this);
    m_przeczEdycjaPodgld->setObjectName(QStringLiteral("PrzeczEdycjaPodgld1"));
    m_przeczEdycjaPodgld->setShortcut(QKeySequence(Qt::Key_F12));
    connect(m_przeczEdycjaPodgld, &QAction::triggered, this,
            &PreviewCommands::PrzeczEdycjaPodgld1Click);
    if (menuSlots.pliki) {
        menuSlots.pliki->insertActions(menuSlots.koniec, {m_htmlPodglad, m_przeczEdycjaPodgld});
        menuSlots.pliki->insertSeparator(menuSlots.koniec);
    } else if (window) {
        // Without a menu the actions go on the window so their F11/F12 shortcuts still work.
        window->addActions({m_htmlPodglad, m_przeczEdycjaPodgld});
    }

    if (menuSlots.tbarPliki) {
        m_btnHtmlPodglad = new QToolButton(menuSlots.tbarPliki);
        m_btnHtmlPodglad->setObjectName(QStringLiteral("BtnHTMLPodglad"));
        m_btnHtmlPodglad->setText(tr("Podgląd"));
        m_btnHtmlPodglad->setToolTip(
            tr("Podgląd w przeglądarce (prawy przycisk: inne przeglądarki)"));
        m_btnHtmlPodglad->setAutoRaise(true);
        m_btnHtmlPodglad->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_btnHtmlPodglad, &QToolButton::clicked, this, &PreviewCommands::HTMLPodglad1Click);
        menuSlots.tbarPliki->addWidget(m_btnHtmlPodglad);
    }
    // The popup exists even without the button, since updateEnabled and fillViewersPopup use it
    // unconditionally.
    m_viewersPopup = new QMenu(m_btnHtmlPodglad);
    m_viewersPopup->setObjectName(QStringLiteral("ViewersPopup"));
    for (int i = 0; i < kViewerEntries; ++i) {
        QAction *entry = m_viewersPopup->addAction(QString());
        entry->setObjectName(QStringLiteral("N9%1").arg(i + 1));
        entry->setVisible(false);
        // Each entry passes itself, so one slot serves all nine and N91Click finds the viewer by
        // the entry's data.
        connect(entry, &QAction::triggered, this, [this, entry] { N91Click(entry); });
    }
    if (m_btnHtmlPodglad) {
        // BtnHTMLPodgladMouseDown: the right button opens the viewers at the mouse.
        connect(m_btnHtmlPodglad, &QWidget::customContextMenuRequested, this,
                [this](QPoint at) { m_viewersPopup->popup(m_btnHtmlPodglad->mapToGlobal(at)); });
    }

    // The browser toolbar: navigation of the selected engine, errors ignored.
    if (QWidget *bar = m_slots.pnMiSieTb) {
        const auto button = [bar](const char *name) {
            return bar->findChild<QAbstractButton *>(QString::fromLatin1(name));
        };
        // Wraps a PreviewView member so the click calls it on whichever view is selected at that
        // moment, and does nothing when none is.
        const auto onView = [this](void (PreviewView::*call)()) {
            return [this, call] {
                if (PreviewView *view = selectedView())
                    (view->*call)();
            };
        };
        if (auto *b = button("MisieBack"))
            connect(b, &QAbstractButton::clicked, this, onView(&PreviewView::back));
        if (auto *b = button("MisieForw"))
            connect(b, &QAbstractButton::clicked, this, onView(&PreviewView::forward));
        if (auto *b = button("MisieStop"))
            connect(b, &QAbstractButton::clicked, this, onView(&PreviewView::stop));
        // Reload rewrites the preview file from the editor's text through refreshPreview instead
        // of reloading the old file.
        if (auto *b = button("MisieReload"))
            connect(b, &QAbstractButton::clicked, this, &PreviewCommands::refreshPreview);
        if (auto *b = button("SpeedButton27")) {
            connect(b, &QAbstractButton::clicked, this, [this] {
                if (m_slots.fullEngineAvailable)
                    NavigatePreview(QUrl(kW3cHome));
            });
        }
        // Follow the caret: the embedded preview scrolls to the caret's place in the page.
        m_misieKursor = new QToolButton(bar);
        m_misieKursor->setObjectName(kFollowCaret);
        m_misieKursor->setText(tr("Kursor"));
        m_misieKursor->setToolTip(tr("Podgląd podąża za kursorem"));
        m_misieKursor->setCheckable(true);
        m_misieKursor->setAutoRaise(true);
        // The follow state is read from settings (off by default); each toggle stores it and
        // previews again.
        m_misieKursor->setChecked(m_shell.settings().readBool(kControls, kFollowCaret, false));
        connect(m_misieKursor, &QToolButton::toggled, this, [this](bool down) {
            m_shell.settings().writeBool(kControls, kFollowCaret, down);
            refreshPreview();
        });
        if (auto *layout = qobject_cast<QBoxLayout *>(bar->layout()))
            layout->insertWidget(qMax(0, layout->count() - 1), m_misieKursor);
    }
    for (QAbstractButton *engine : {m_slots.misieMsie, m_slots.misieNg}) {
        if (engine)
            connect(engine, &QAbstractButton::clicked, this, &PreviewCommands::NbGLChange);
    }
    if (m_slots.nbGl)
        connect(m_slots.nbGl, &QTabWidget::currentChanged, this, &PreviewCommands::NbGLChange);

    fillViewersPopup();
    connect(&m_shell, &Editor::Shell::viewersChanged, this, &PreviewCommands::fillViewersPopup);
    connect(&m_shell, &Editor::Shell::currentPageChanged, this, &PreviewCommands::updateEnabled);
    // A save while the preview shows the page shows the saved text.
    connect(&m_shell, &Editor::Shell::pageCreated, this, [this](Editor::TEditor *page) {
        connect(page, &Editor::TEditor::markedUnmodified, this, [this, page] {
            if (page == m_shell.currentPage())
                refreshPreview();
        });
    });
    // Registered as the shell's preview display; the destructor unregisters only while still
    // registered.
    m_shell.setPreviewDisplay(this);
    updateEnabled(m_shell.currentPage());
    createTagPreview();
}

void PreviewCommands::createTagPreview()
{
    QWidget *holder = m_slots.tagPreviewHolder;
    if (!holder)
        return;
#ifdef TAGORA_HAVE_WEBENGINE
    // The tag preview prefers the full engine and falls back to the light view when that engine is
    // unavailable or refused to start.
    if (m_slots.fullEngineAvailable)
        m_tagView = createPreviewBrowserIE(holder, m_slots.forcedFullEngine);
#endif
    if (!m_tagView && m_slots.lightViewAvailable)
        m_tagView = new PreviewBrowserGecko(holder);
    if (!m_tagView)
        return;
    m_tagView->setObjectName(QStringLiteral("TagPreviewBrowser"));
    m_tagView->widget()->setAccessibleName(tr("Podgląd znacznika"));
    // The light view's inner browser gets the same object and accessible names as the view.
    if (auto *light = qobject_cast<PreviewBrowserGecko *>(m_tagView)) {
        light->browser()->setObjectName(QStringLiteral("TagPreviewBrowser"));
        light->browser()->setAccessibleName(m_tagView->widget()->accessibleName());
    }
    m_tagView->widget()->setToolTip(tr("Tak działa edytowany znacznik"));
    connect(m_tagView, &PreviewView::statusTextChanged, &m_shell, &Editor::Shell::showStatusText);
    if (holder->layout())
        holder->layout()->addWidget(m_tagView->widget());
}

void PreviewCommands::showTagSample(const QString &path)
{
    if (m_tagView)
        m_tagView->navigate(QUrl::fromLocalFile(path), Text::Charset::Windows1250);
}

PreviewCommands::~PreviewCommands()
{
    if (m_shell.previewDisplay() == this)
        m_shell.setPreviewDisplay(nullptr);
}

// The full view wins when its button is down; a button that is down before its view exists yields
// null.
PreviewView *PreviewCommands::selectedView() const
{
    if (m_slots.misieMsie && m_slots.misieMsie->isChecked() && m_fullView)
        return m_fullView;
    if (m_slots.misieNg && m_slots.misieNg->isChecked() && m_lightView)
        return m_lightView;
    return nullptr;
}

void PreviewCommands::updateEnabled(Editor::TEditor *page)
{
    // With no current page every preview command, button and viewer entry is disabled.
    const bool enabled = page != nullptr;
    m_htmlPodglad->setEnabled(enabled);
    m_przeczEdycjaPodgld->setEnabled(enabled);
    if (m_btnHtmlPodglad)
        m_btnHtmlPodglad->setEnabled(enabled);
    for (QAction *entry : m_viewersPopup->actions())
        entry->setEnabled(enabled);
}

void PreviewCommands::fillViewersPopup()
{
    const QList<std::pair<QString, QString>> viewers = m_shell.viewers();
    const QList<QAction *> entries = m_viewersPopup->actions();
    // With three viewers, entries 0 to 2 take their names and show, entries 3 to 8 get empty text
    // and data and hide.
    for (int i = 0; i < entries.size(); ++i) {
        QAction *entry = entries.at(i);
        const bool used = i < viewers.size();
        const QString name = used ? viewers.at(i).first : QString();
        // An "&" of the name is shown, not taken as the entry's mnemonic.
        entry->setText(QString(name).replace(u'&', QStringLiteral("&&")));
        entry->setData(name);
        entry->setVisible(used);
    }
}

void PreviewCommands::CreatePreviewBrowsers()
{
    if (m_browsersCreated)
        return;
    // Set before the sheet check, so a missing sheet is not tried again on later previews.
    m_browsersCreated = true;
    QWidget *sheet = m_slots.shPodglad;
    if (!sheet)
        return;
#ifdef TAGORA_HAVE_WEBENGINE
    if (m_slots.fullEngineAvailable) {
        m_fullView = createPreviewBrowserIE(sheet, m_slots.forcedFullEngine);
        if (m_fullView) {
            connect(m_fullView, &PreviewView::titleChanged, this,
                    &PreviewCommands::WebBrowser1TitleChange);
            connect(m_fullView, &PreviewView::statusTextChanged, &m_shell,
                    &Editor::Shell::showStatusText);
            sheet->layout()->addWidget(m_fullView->widget());
        }
    }
#endif
    // A full engine that does not start is unavailable: its button goes up and off.
    if (!m_fullView && m_slots.misieMsie && m_slots.misieMsie->isEnabled()) {
        m_slots.misieMsie->setEnabled(false);
        QButtonGroup *group = m_slots.misieMsie->group();
        const bool exclusive = group && group->exclusive();
        if (group)
            group->setExclusive(false);
        if (m_slots.misieMsie->isChecked() && m_slots.misieNg && m_slots.lightViewAvailable)
            m_slots.misieNg->setChecked(true);
        m_slots.misieMsie->setChecked(false);
        if (group)
            group->setExclusive(exclusive);
    }
    if (m_slots.lightViewAvailable) {
        m_lightView = new PreviewBrowserGecko(sheet);
        connect(m_lightView, &PreviewView::titleChanged, this,
                &PreviewCommands::WebBrowser1TitleChange);
        connect(m_lightView, &PreviewView::statusTextChanged, &m_shell,
                &Editor::Shell::showStatusText);
        if (sheet->layout())
            sheet->layout()->addWidget(m_lightView->widget());
    }
}

void PreviewCommands::setPreviewAreas(bool preview)
{
    // The location area shows while previewing and the colours area while editing.
    if (m_locationAction)
        m_locationAction->setVisible(preview);
    if (m_coloursAction)
        m_coloursAction->setVisible(!preview);
}

void PreviewCommands::NbGLChange()
{
    const bool preview = m_slots.nbGl && m_slots.nbGl->currentWidget() == m_slots.shPodglad;
    setPreviewAreas(preview);
    Editor::TEditor *page = m_shell.currentPage();
    // Leaving the preview only sets the editing caption, naming the file or marking the page
    // unnamed.
    if (!preview) {
        if (page) {
            m_shell.setDocumentCaption(
                tr("Edycja - ")
                + (page->FileName.isEmpty() ? tr("bez nazwy (niezapisany)") : page->FileName));
        }
        return;
    }
    CreatePreviewBrowsers();
    PreviewView *view = selectedView();
    // Only the selected view is visible; the caption panel shows when no view is selected.
    for (PreviewView *each : {m_fullView, m_lightView}) {
        if (each)
            each->widget()->setVisible(each == view);
    }
    if (m_slots.panel2)
        m_slots.panel2->setVisible(view == nullptr);
    if (!page)
        return;
    const bool follow = m_misieKursor && m_misieKursor->isChecked();
    const qsizetype caret = caretOffset(page);
    // The anchor is -1 when not following the caret, so no anchor is written into the page.
    const qsizetype anchor = follow ? caretAnchorOffset(page->pageUtf8(), caret) : -1;
    const TemporaryPage written = writePreviewFile(page, anchor);
    // A failed write is reported, but the preview still navigates to the path it got.
    if (written.error) {
        Platform::showMessage(m_shell.dialogParent(), tr("Szybki podgląd: błąd"),
                              tr("Nie można utworzyć pliku tymczasowego!\r\nByć może dysk jest "
                                 "zabezpieczony przed zapisem."),
                              QMessageBox::Warning);
    }
    // The same document keeps its place, unless the preview follows a caret that moved.
    const bool sameDocument = page->DocumentId() == m_shownDocument;
    // Same document, following, caret moved from 120 to 340: keepScroll is false and the caret
    // fragment is added. Caret still at 340: the scroll is kept and no fragment is added.
    const bool keepScroll = sameDocument && !(follow && caret != m_shownCaret);
    m_shownDocument = page->DocumentId();
    m_shownCaret = caret;
    QUrl address = QUrl::fromLocalFile(written.path);
    if (anchor >= 0 && !keepScroll)
        address.setFragment(QString::fromLatin1(kCaretAnchorName));
    NavigatePreview(address, keepScroll);
}

void PreviewCommands::PrzeczEdycjaPodgld1Click()
{
    if (!m_slots.nbGl)
        return;
    // Switching the sheet runs NbGLChange through the page control's change.
    m_slots.nbGl->setCurrentIndex(m_slots.nbGl->currentIndex() == 0 ? 1 : 0);
}

void PreviewCommands::refreshPreview()
{
    // Refreshes only while the preview sheet is showing.
    if (m_slots.nbGl && m_slots.nbGl->currentWidget() == m_slots.shPodglad)
        NbGLChange();
}

void PreviewCommands::showFileInPreview(const QString &path)
{
    if (m_slots.nbGl && m_slots.nbGl->currentWidget() != m_slots.shPodglad) {
        // Signals are blocked so the sheet switch does not run NbGLChange and preview the editor's
        // page over this file.
        const QSignalBlocker blocker(m_slots.nbGl);
        m_slots.nbGl->setCurrentWidget(m_slots.shPodglad);
    }
    setPreviewAreas(true);
    CreatePreviewBrowsers();
    PreviewView *view = selectedView();
    for (PreviewView *each : {m_fullView, m_lightView}) {
        if (each)
            each->widget()->setVisible(each == view);
    }
    if (m_slots.panel2)
        m_slots.panel2->setVisible(view == nullptr);
    // The view now shows a file that is not the page, so the shown document is cleared.
    m_shownDocument = 0;
    NavigatePreview(QUrl::fromLocalFile(path));
}

void PreviewCommands::NavigatePreview(const QUrl &address, bool keepScroll)
{
    PreviewView *view = selectedView();
    if (!view)
        return;
    Editor::TEditor *page = m_shell.currentPage();
    // The page's charset is the fallback for pages declaring none; Windows1250 when no page is
    // open.
    view->navigate(address, page ? page->DocumentEncoding.charset : Text::Charset::Windows1250,
                   keepScroll);
}

void PreviewCommands::WebBrowser1TitleChange(const QString &title)
{
    // Titles from the view that is not selected are ignored; a direct call, with no sender,
    // passes.
    if (sender() && sender() != selectedView())
        return;
    m_shell.setDocumentCaption(tr("Podgląd - ") + title);
    if (!m_location)
        return;
    const QString current = m_location->currentText();
    // The address shown so far joins the history unless an entry already matches it
    // (case-insensitively), then the edit shows the view's location.
    if (!current.isEmpty() && m_location->findText(current, Qt::MatchFixedString) < 0)
        m_location->addItem(current);
    if (PreviewView *view = selectedView())
        m_location->setEditText(view->location().toDisplayString(QUrl::PreferLocalFile));
}

void PreviewCommands::LocationEnter()
{
    const QString text = m_location->currentText().trimmed();
    // Ambiguous text is read as a local file path rather than a web address.
    if (!text.isEmpty())
        NavigatePreview(QUrl::fromUserInput(text, QString(), QUrl::AssumeLocalFile));
}

void PreviewCommands::HTMLPodglad1Click()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    const TemporaryPage written = writePreviewFile(page);
    if (written.error) {
        Platform::showMessage(m_shell.dialogParent(), tr("Podgląd: błąd"),
                              tr("Nie można utworzyć pliku tymczasowego!\r\nByć może dysk jest "
                                 "zabezpieczony przed zapisem."),
                              QMessageBox::Warning);
        return;
    }
    // Opens the written file in the desktop's default handler for its type.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(written.path))) {
        Platform::showMessage(m_shell.dialogParent(), tr("Podgląd: błąd"),
                              tr("Żadna aplikacja przeglądająca nie jest skojarzona z plikami "
                                 "*.html.\r\nPodgląd jest niemożliwy."),
                              QMessageBox::Warning);
    }
}

void PreviewCommands::N91Click(QAction *entry)
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    if (!page)
        return;
    const TemporaryPage written = writePreviewFile(page);
    const QString name = entry->data().toString();
    // Starts the first viewer whose name matches the entry's data; no match does nothing.
    for (const auto &[viewerName, program] : m_shell.viewers()) {
        if (viewerName != name)
            continue;
        const ViewerStartResult result = startViewer(program, written.path);
        if (result != ViewerStartResult::Started) {
            Platform::showMessage(m_shell.dialogParent(), tr("Uruchamianie przeglądarki: błąd"),
                                  viewerStartMessage(result), QMessageBox::Warning);
        }
        return;
    }
}

TemporaryPage PreviewCommands::writePreviewFile(Editor::TEditor *page, qsizetype anchorOffset)
{
    // The folder is chosen from the page's file name, the folder tree selection and the shell's
    // temporary folder; the file is registered for cleanup only when a folder was found.
    const QString folder = temporaryPageFolder(page->FileName, m_shell.folderTreeSelection(),
                                               m_shell.temporaryFolder());
    TemporaryPage written
        = WritePreviewFile(folder, page->pageUtf8(), page->DocumentEncoding, anchorOffset);
    if (!folder.isEmpty())
        m_shell.addTempFile(written.path);
    return written;
}

qsizetype PreviewCommands::caretOffset(Editor::TEditor *page)
{
    // Scintilla positions count bytes, so this is a byte offset, not a character index.
    return qsizetype(page->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

} // namespace Preview
