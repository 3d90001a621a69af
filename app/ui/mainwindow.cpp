// The main window's life: construction in its fixed order and the composition of the command
// sets, the first showing, the visibility switches and the user toolbar, and the close sequence
// that writes the settings back.
#include "mainwindow.h"

#include "app/commandline.h"
#include "app/ui/customdial.h"
#include "app/ui/frameshell.h"
#include "app/ui/introdial.h"
#include "app/ui/resources.h"
#include "colormemo/ui/memotext.h"
#include "converter/ui/convertercommands.h"
#include "editor/filelists.h"
#include "editor/htmlcolorrules.h"
#include "editor/ui/documentpages.h"
#include "editor/ui/editcommands.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/filecommands.h"
#include "editor/ui/menuslots.h"
#include "filepanel/ui/filepanelcommands.h"
#include "filepanel/ui/projectcommands.h"
#include "editor/ui/statuscommands.h"
#include "insertion/ui/insertioncommands.h"
#include "insertion/ui/linkcommands.h"
#include "insertion/ui/structurecommands.h"
#include "insertion/ui/markupcommands.h"
#include "platform/programfolders.h"
#include "platform/setupoptions.h"
#include "platform/ui/accessiblenames.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/tcolor.h"
#include "plugins/ui/plugincommands.h"
#include "preview/ui/previewbrowsergecko.h"
#include "preview/ui/previewcommands.h"
#include "preview/ui/previewview.h"
#include "recovery/ui/recoverycommands.h"
#include "search/ui/findresults.h"
#include "search/ui/searchcommands.h"
#include "setup/ui/helpcommands.h"
#include "setup/ui/setupcommands.h"
#include "setup/ui/shortcutcommands.h"
#include "snippets/ui/snippetcommands.h"
#include "tags/inifile.h"
#include "tags/ui/tagcommands.h"
#include "tags/ui/typingaids.h"
#include "templates/ui/templatecommands.h"
#include "wizards/ui/wizardcommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QAbstractEventDispatcher>

#include <unistd.h>

namespace App {

namespace {
const QString kToolbarz = QStringLiteral("Toolbarz");
const QString kFormSection = QStringLiteral("OknoGl");
// Form storage properties of the main window, kept in section "OknoGl".
const char *const kFormButtons[] = {"ChkHTMLHint", "ChkWstawiacz", "ChkZamykanie",
                                    "ChkAuto",     "ChkKolor",     "ChkIndent"};
const char *const kFormForeign[] = {"PnPodDockiemGl.Width"};
const QString kClearBefore = QStringLiteral("BtnWynikiClBef.Down");
constexpr int kToolbarStateVersion = 1;

// Whether the full preview engine was built into this program and can start.
bool previewEngineBuiltIn()
{
#ifdef TAGORA_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}
} // namespace

TOknoGl::TOknoGl(const QStringList &arguments, Platform::SetupOptions &options,
                 TIntroDial *splash, QWidget *parent)
    : QMainWindow(parent)
    , m_arguments(arguments)
    , m_options(options)
    , m_splash(splash)
    , m_settings(QStringLiteral("Tagora"))
{
    initAppResources();
    // Controls without a name of their own are named from their hints for screen readers.
    Platform::installAccessibleNames(*QCoreApplication::instance());
    setObjectName(QStringLiteral("OknoGl"));
    setWindowTitle(QStringLiteral("Tagora"));
    setWindowIcon(QIcon(QStringLiteral(":/tagora/tagora.svg")));
    resize(900, 640);

    splashStatus(QStringLiteral("Inicjacja: paski narzędziowe i doklejki..."));
    // The automation object joins with its own step; its place in the order is here.
    m_tagsIni = std::make_unique<Tags::IniFile>(
        Platform::ProgramFolders::find(QStringLiteral("konfiguracja/tags.ini")));

    buildMenus();
    buildToolbars();
    buildCentralArea();
    buildSideBar();
    composeCommandSets();
    buildStatusBar();
    // The status bar's panels and the encoding commands, kept current at every idle moment.
    m_statusCommands = new Editor::StatusCommands(
        *m_shell, *m_pages, m_menuOgonki,
        {m_statusPanels[0], m_statusPanels[1], m_statusPanels[2], m_statusPanels[3]}, this);
    createTagPreviewBrowser();
    restoreToolbars();
    buildToolbarMenu();
    m_pluginCommands = new Plugins::PluginCommands(*m_shell, *m_tbarDokl, this);
    m_pluginCommands->BuildPluginButtons();
    // Every command set has built its menus: the user's shortcuts replace the design's keys.
    m_shortcutCommands->applyStoredShortcuts();
    hookIdle();

    splashStatus(QStringLiteral("Inicjalizacja: odczytywanie konfiguracji..."));
    m_loaded = MainSettings::read(m_settings, IsIEAvailable() && IsGeckoAvailable());
    // The browsers live in the shell from the start to the close, which rewrites their section
    // from that list; the setup dialog takes it at each showing and hands it back.
    m_shell->setViewers(readViewers(m_settings));
    applyFirstSettings(m_loaded);
    applyRemainingSettings(m_loaded);
    restoreFormStorage();
    // The projects and snippets trees are loaded when composed.
    m_tagCommands->fillTagList();
    m_shell->newPage();

    splashStatus(QStringLiteral("Inicjalizacja: tworzenie okien pomocniczych..."));
}

TOknoGl::~TOknoGl() = default;

QList<Viewer> TOknoGl::viewers() const
{
    return m_shell->viewers();
}

bool TOknoGl::IsIEAvailable() const
{
    // Chromium cannot run its sandbox as root: there the engine only runs when forced.
    return CommandLine::engineAvailable(m_arguments, u"-msie", u"-nomsie",
                                        previewEngineBuiltIn() && ::geteuid() != 0);
}

bool TOknoGl::IsGeckoAvailable() const
{
    // The light preview view is part of every build.
    return CommandLine::engineAvailable(m_arguments, u"-moz", u"-nomoz", true);
}

void TOknoGl::splashStatus(const QString &text)
{
    if (m_splash)
        m_splash->setStatus(text);
}

Editor::Shell &TOknoGl::shell()
{
    return *m_shell;
}

namespace {

// An action runs only when it and every menu it lies in are enabled.
bool actionReachable(const QAction *action)
{
    if (!action->isEnabled())
        return false;
    for (const QObject *holder : action->associatedObjects()) {
        if (const auto *menu = qobject_cast<const QMenu *>(holder)) {
            if (!actionReachable(menu->menuAction()))
                return false;
        }
    }
    return true;
}

} // namespace

bool TOknoGl::trigger(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (QAction *action = findChild<QAction *>(name)) {
        if (!actionReachable(action))
            return false;
        action->trigger();
        return true;
    }
    if (QAbstractButton *button = findChild<QAbstractButton *>(name)) {
        if (!button->isEnabled())
            return false;
        button->click();
        return true;
    }
    return false;
}

void TOknoGl::composeCommandSets()
{
    const Text::Charset charset = m_options.isChecked(QStringLiteral("_InISO"))
                                      ? Text::Charset::Iso8859_2
                                      : Text::Charset::Windows1250;
    m_pages = new Editor::DocumentPages(m_shEdycja, charset, this);
    m_pages->setDefaultColorRules(Editor::BuildColorRules(m_tagsIni.get()));
    m_shell = new FrameShell(this, *m_pages, m_settings, m_options, *m_tagsIni, m_opisDok);

    Editor::MenuSlots menuSlots;
    menuSlots.pliki = m_menuPliki;
    menuSlots.koniec = m_koniec;
    menuSlots.edycja = m_menuEdycja;
    menuSlots.html = m_menuHtml;
    menuSlots.ogonki = m_menuOgonki;
    menuSlots.konfiguracja = m_menuKonfiguracja;
    menuSlots.pomoc = m_menuPomoc;
    menuSlots.editorPopup = m_pages->popupMenu();
    menuSlots.tbarPliki = m_tbarPliki;
    menuSlots.tbarEdycja = m_tbarEdycja;
    menuSlots.tbarRozne = m_tbarRozne;
    menuSlots.sidePages = m_nbUslug;
    menuSlots.tagListHolder = m_tgPanelListy;
    menuSlots.tagDescriptionHolder = m_tgPodOpisemTaga;
    menuSlots.fileFilter = m_filtrPlikow;
    menuSlots.sideSwitches = m_sideButtons;
    menuSlots.colourPanel = findChild<QWidget *>(QStringLiteral("PnKolory"));

    // The order of composition is the order of their items in the shared menus.
    m_editCommands = new Editor::EditCommands(*m_shell, *m_pages, menuSlots, this);
    m_fileCommands = new Editor::FileCommands(*m_shell, *m_pages, menuSlots, this);
    m_shell->setFileCommands(m_fileCommands);
    m_converterCommands = new Converter::ConverterCommands(*m_shell, menuSlots, this);
    m_tagCommands = new Tags::TagCommands(*m_shell, menuSlots, this);
    // Before the user buttons are applied: they find their source buttons by name.
    m_insertionCommands = new Insertion::InsertionCommands(*m_shell, menuSlots, m_menuWstaw,
                                                           m_nbHtml, this);
    new Insertion::MarkupCommands(*m_shell, menuSlots, *m_insertionCommands, this);
    // Links and pictures, and the document structure dialogs.
    new Insertion::LinkCommands(*m_shell, *m_insertionCommands, this);
    auto *structure = new Insertion::StructureCommands(*m_shell, *m_insertionCommands, this);
    // The simple style dialog shows its sample in the light preview engine.
    structure->setPreviewViewFactory(
        [](QWidget *parent) -> Preview::PreviewView * { return new Preview::PreviewBrowserGecko(parent); });
    new Tags::TypingAidCommands(*m_shell, menuSlots, *m_tagCommands, this);
    m_recovery = new Recovery::RecoveryCommands(*m_shell, this);
    m_searchCommands = new Search::SearchCommands(*m_shell, menuSlots, m_dockWyniki, this);
    new Snippets::SnippetCommands(*m_shell, menuSlots, this);
    // Preview: the frame hands over the preview sheet, the browser toolbar and the location bar.
    m_previewCommands = new Preview::PreviewCommands(
        *m_shell, menuSlots,
        {m_nbGl, findChild<QWidget *>(QStringLiteral("ShPodglad")),
         findChild<QWidget *>(QStringLiteral("Panel2")), m_pnMiSieTb, m_tbarKolory, m_misieMsie,
         m_misieNg, IsIEAvailable(), IsGeckoAvailable(),
         CommandLine::engineAvailable(m_arguments, u"-msie", u"-nomsie", false),
         m_tgPodBrowserem},
        this);
    // Templates: the dialog behind "Nowy z &szablonu..." and the folder of "Zapisz jako szablon".
    new Templates::TemplateCommands(*m_shell, *m_fileCommands, this);
    // The table and frame wizards and the quick table.
    new Wizards::WizardCommands(*m_shell, m_menuWstaw, *m_insertionCommands, this);
    // The file panel and projects fill the "Pliki" and "Projekty" sheets.
    m_filePanelCommands = new FilePanel::FilePanelCommands(*m_shell, menuSlots, this);
    // The setup dialog (with the toolbar pages it shows or hides) and the keyboard shortcuts.
    m_shell->setEditCommands(m_editCommands);
    new Setup::SetupCommands(*m_shell, menuSlots, m_nbHtml, this);
    m_shortcutCommands = new Setup::ShortcutCommands(*m_shell, menuSlots, menuBar(), this);
    // Help, context help and the about box; last, so every insertion page gets its "?".
    new Setup::HelpCommands(*m_shell, menuSlots, m_nbHtml, this);

    // The frame's own areas that only work on a page: the insertion pages and the user
    // buttons until the insertion commands own them.
    connect(m_shell, &Editor::Shell::currentPageChanged, this,
            [this](Editor::TEditor *page) { enableDocumentAreas(page != nullptr); });
    connect(m_pages, &Editor::DocumentPages::insertModeChanged, this, &TOknoGl::Timer1Timer);
    // With the focus in a page every shortcut of the window runs its command: the page's edit
    // control gives up the keys its own commands are bound to.
    connect(m_shell, &Editor::Shell::pageCreated, this, [this](Editor::TEditor *page) {
        QList<QKeySequence> keys;
        for (const QAction *action : findChildren<QAction *>())
            keys.append(action->shortcuts());
        page->releaseKeys(keys);
    });
    enableDocumentAreas(false);
}

void TOknoGl::enableDocumentAreas(bool enabled)
{
    m_menuHtml->menuAction()->setEnabled(enabled);
    m_nbHtml->setEnabled(enabled);
    for (QToolButton *button : m_userButtons)
        button->setEnabled(enabled);
}

void TOknoGl::createTagPreviewBrowser()
{
    // The preview commands made the view (the light one when the full engine is missing).
    Preview::PreviewView *view = m_previewCommands->tagPreview();
    m_tagPreviewState = view ? 0 : 2;
    m_tagPreviewBrowser = view ? view->widget() : nullptr;
    m_tagCommands->setTagPreview(m_tagPreviewState == 0);
    connect(m_tagCommands, &Tags::TagCommands::samplePageWritten, m_previewCommands,
            &Preview::PreviewCommands::showTagSample);
}

void TOknoGl::restoreToolbars()
{
    const QByteArray state = QByteArray::fromBase64(
        m_settings.readText(kToolbarz, QStringLiteral("State")).toLatin1());
    if (!state.isEmpty())
        restoreState(state, kToolbarStateVersion);
}

void TOknoGl::buildToolbarMenu()
{
    m_toolbarzPopup = new QMenu(this);
    m_toolbarzPopup->setObjectName(QStringLiteral("ToolbarzPopup"));
    const QList<QWidget *> bars = {m_tbarPliki, m_tbarEdycja, m_tbarRozne, m_tbarUsera,
                                   m_tbarDokl,  m_dockHtml,   m_tbarKolory, m_dockInfo,
                                   m_dockWyniki};
    for (QWidget *bar : bars) {
        auto *item = m_toolbarzPopup->addAction(bar->windowTitle());
        item->setObjectName(bar->objectName() + QStringLiteral("_tbMenu"));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] {
            // The item's name less "_tbMenu" names its toolbar; the check mark has already
            // flipped, so the new mark is the opposite of the one that was shown.
            const QString name = item->objectName().chopped(7);
            if (auto *bar = findChild<QWidget *>(name))
                bar->setVisible(item->isChecked());
        });
    }
    connect(m_toolbarzPopup, &QMenu::aboutToShow, this, &TOknoGl::ToolbarzPopupPopup);
}

void TOknoGl::ToolbarzPopupPopup()
{
    for (QAction *item : m_toolbarzPopup->actions()) {
        const QString name = item->objectName().chopped(7);
        if (auto *bar = findChild<QWidget *>(name))
            item->setChecked(bar->isVisible());
    }
}

void TOknoGl::hookIdle()
{
    // The splitters' resizing reaches eventFilter(), and so do right clicks on the insertion
    // buttons, wherever on the insertion pages they are put.
    for (QSplitter *splitter : {m_splitter1, m_splitter2, m_splitter3})
        splitter->installEventFilter(this);
    watchInsertionPages(m_nbHtml);
    // Idle: the dispatcher is about to wait for events, so the queue is empty.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TOknoGl::Timer1Timer);
}

void TOknoGl::Timer1Timer()
{
    Q_EMIT m_shell->idle();
}

void TOknoGl::ShowAppHint(const QString &hint)
{
    m_statusCommands->ShowAppHint(hint);
}

bool TOknoGl::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowAppHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TOknoGl::applyFirstSettings(const MainSettings &stored)
{
    // Each switch: the check mark set opposite to the stored value, then the toggle command,
    // so its side effects happen as for a click.
    m_editCommands->setWordWrap(stored.wordWrap);
    m_pasekPrzyciskow->setChecked(!stored.toolbarArea);
    Pasekprzyciskw1Click();
    m_panelPlikow->setChecked(!stored.filePanel);
    Panelplik1Click();
    m_pasekStatusu->setChecked(!stored.statusBar);
    Pasekstatusu1Click();

    m_sideWidth = stored.splitter1;
    m_treeHeight = stored.splitter2;
    m_previewHeight = stored.splitter3;
    applySplitterSizes();
    SplitterMoved();

    const QList<Editor::FilterEntry> filter = Editor::parseFileFilter(
        Editor::startupFileFilter(m_options.text(QStringLiteral("_OgExt"))));
    m_filtrPlikow->clear();
    for (const Editor::FilterEntry &entry : filter)
        m_filtrPlikow->addItem(entry.caption, entry.masks);
    if (stored.fileFilter >= 0 && stored.fileFilter < m_filtrPlikow->count())
        m_filtrPlikow->setCurrentIndex(stored.fileFilter);

    m_fileCommands->setDefaultTemplate(stored.defaultTemplate);
}

void TOknoGl::applyRemainingSettings(const MainSettings &stored)
{
    // Preview engine buttons.
    const bool ie = IsIEAvailable();
    const bool gecko = IsGeckoAvailable();
    m_misieMsie->setEnabled(ie);
    m_misieNg->setEnabled(gecko);
    m_engineGroup->setExclusive(false);
    m_misieMsie->setChecked(false);
    m_misieNg->setChecked(false);
    if (ie && gecko) {
        m_misieMsie->setChecked(stored.previewMsie);
        m_misieNg->setChecked(!stored.previewMsie);
    } else if (ie) {
        m_misieMsie->setChecked(true);
    } else if (gecko) {
        m_misieNg->setChecked(true);
    }
    m_engineGroup->setExclusive(ie || gecko);

    // User toolbar.
    for (int i = 0; i < 6; ++i) {
        m_userButtonNames[i] = stored.userButtonNames[i];
        if (QToolButton *source = speedButton(m_userButtonNames[i]))
            copyToUserButton(source, i + 1);
    }

    applyEditorAppearance(stored);
}

void TOknoGl::applyEditorAppearance(const MainSettings &stored)
{
    Editor::PageAppearance appearance = m_pages->appearance();
    appearance.font = QFont(stored.fontFace);
    appearance.font.setStyleHint(QFont::Monospace);
    appearance.font.setPointSize(stored.fontSize > 0 ? stored.fontSize : 9);
    appearance.paper = Platform::tColorToQColor(stored.editorColor);
    appearance.fontColor = Platform::tColorToQColor(stored.fontColor);
    // The character set has no place in QFont: it stays in the loaded values and is written
    // back unchanged, as are the colour references.
    m_pages->setAppearance(appearance);
}

QToolButton *TOknoGl::speedButton(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (QToolButton *button : findChildren<QToolButton *>(name)) {
        if (button->objectName() != name)
            continue;
        if (std::find(m_userButtons.begin(), m_userButtons.end(), button) != m_userButtons.end())
            continue;
        return button;
    }
    return nullptr;
}

void TOknoGl::restoreFormStorage()
{
    const QByteArray geometry = QByteArray::fromBase64(
        m_settings.readText(kFormSection, QStringLiteral("Geometry")).toLatin1());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    for (const char *name : kFormButtons) {
        const QString key = QString::fromLatin1(name) + QStringLiteral(".Down");
        if (m_settings.valueExists(kFormSection, key))
            m_sideButtons.value(QString::fromLatin1(name))
                ->setChecked(m_settings.readBool(kFormSection, key, true));
    }
    m_descriptionHeight = qMax(
        0, m_settings.readInteger(kFormSection, QStringLiteral("TgPodOpisemTaga.Height"),
                                  m_descriptionHeight));
    fitSplitter(m_splitter3);
    if (m_settings.valueExists(kFormSection, kClearBefore))
        m_searchCommands->results().setClearBefore(
            m_settings.readBool(kFormSection, kClearBefore, false));
    m_filePanelCommands->readForm(m_settings, kFormSection);
    for (const char *name : kFormForeign) {
        const QString key = QString::fromLatin1(name);
        if (m_settings.valueExists(kFormSection, key))
            m_formValues.insert(key, m_settings.readText(kFormSection, key));
    }
}

void TOknoGl::saveFormStorage()
{
    m_settings.writeText(kFormSection, QStringLiteral("Geometry"),
                         QString::fromLatin1(saveGeometry().toBase64()));
    for (const char *name : kFormButtons) {
        m_settings.writeBool(kFormSection, QString::fromLatin1(name) + QStringLiteral(".Down"),
                             m_sideButtons.value(QString::fromLatin1(name))->isChecked());
    }
    m_settings.writeInteger(kFormSection, QStringLiteral("TgPodOpisemTaga.Height"),
                            m_descriptionHeight);
    m_settings.writeBool(kFormSection, kClearBefore, m_searchCommands->results().clearBefore());
    m_filePanelCommands->writeForm(m_settings, kFormSection);
    for (auto it = m_formValues.cbegin(); it != m_formValues.cend(); ++it)
        m_settings.writeText(kFormSection, it.key(), it.value());
}

void TOknoGl::applySplitterSizes()
{
    fitSplitter(m_splitter1);
    fitSplitter(m_splitter2);
    fitSplitter(m_splitter3);
}

void TOknoGl::fitSplitter(QSplitter *splitter)
{
    // The stored sizes are those of the fixed panels; the other parts take what is left. Done
    // whenever a splitter gets its real size, so a sheet laid out late still gets its heights.
    const int extent = splitter->orientation() == Qt::Horizontal ? splitter->width()
                                                                  : splitter->height();
    int handles = 0;
    for (int i = 1; i < splitter->count(); ++i) {
        if (!splitter->widget(i)->isHidden() && !splitter->widget(i - 1)->isHidden())
            handles += splitter->handleWidth();
    }
    const int available = extent - handles;
    if (available <= 0)
        return;
    if (splitter == m_splitter1) {
        if (m_pnPodPanPlikow->isHidden())
            return;
        m_splitter1->setSizes({m_sideWidth, qMax(0, available - m_sideWidth)});
    } else if (splitter == m_splitter2) {
        m_splitter2->setSizes({m_treeHeight, qMax(0, available - m_treeHeight)});
    } else if (splitter == m_splitter3) {
        const int rest = qMax(0, available - m_previewHeight);
        const int description = qMin(m_descriptionHeight, rest);
        m_splitter3->setSizes({rest - description, description, m_previewHeight});
    }
}

void TOknoGl::SplitterMoved()
{
    // The filter box follows its panel's width through the panel's layout.
    placeSideBar();
}

void TOknoGl::placeSideBar()
{
    if (!m_pasekBoczny)
        return;
    // Below the page control's tab column, three pixels right of the splitter handle.
    const QTabBar *tabs = m_nbGl->tabBar();
    const int top = tabs->geometry().bottom() + 4;
    m_pasekBoczny->move(3, top);
    m_pasekBoczny->raise();
}

void TOknoGl::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeSideBar();
}

void TOknoGl::Pasekprzyciskw1Click()
{
    m_pasekPrzyciskow->setChecked(!m_pasekPrzyciskow->isChecked());
    setToolbarAreaVisible(m_pasekPrzyciskow->isChecked());
    m_sideButtons.value(QStringLiteral("ChkPPrzyc"))
        ->setChecked(!m_pasekPrzyciskow->isChecked() && !m_pasekStatusu->isChecked());
}

void TOknoGl::Pasekstatusu1Click()
{
    m_pasekStatusu->setChecked(!m_pasekStatusu->isChecked());
    statusBar()->setVisible(m_pasekStatusu->isChecked());
    m_sideButtons.value(QStringLiteral("ChkPPrzyc"))
        ->setChecked(!m_pasekPrzyciskow->isChecked() && !m_pasekStatusu->isChecked());
}

void TOknoGl::ChkPPrzycClick()
{
    const bool visible = !m_sideButtons.value(QStringLiteral("ChkPPrzyc"))->isChecked();
    m_pasekPrzyciskow->setChecked(visible);
    m_pasekStatusu->setChecked(visible);
    setToolbarAreaVisible(visible);
    statusBar()->setVisible(visible);
}

void TOknoGl::Panelplik1Click()
{
    m_panelPlikow->setChecked(!m_panelPlikow->isChecked());
    const bool visible = m_panelPlikow->isChecked();
    m_sideButtons.value(QStringLiteral("ChkPPlik"))->setChecked(!visible);
    if (!visible && m_pnPodPanPlikow->isVisible())
        m_sideWidth = m_splitter1->sizes().value(0, m_sideWidth);
    m_pnPodPanPlikow->setVisible(visible);
    if (visible)
        applySplitterSizes();
    SplitterMoved();
}

void TOknoGl::setToolbarAreaVisible(bool visible)
{
    // The toolbar area is every toolbar and tool window docked at the top; hiding the area
    // remembers which of them were showing, so showing it again leaves the ones the user had
    // closed closed.
    if (visible == m_toolbarAreaVisible)
        return;
    m_toolbarAreaVisible = visible;
    if (!visible) {
        m_hiddenByToolbarArea.clear();
        for (QToolBar *bar : findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
            if (toolBarArea(bar) == Qt::TopToolBarArea && !bar->isHidden()) {
                m_hiddenByToolbarArea.append(bar);
                bar->hide();
            }
        }
        for (QDockWidget *dock : findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
            if (dockWidgetArea(dock) == Qt::TopDockWidgetArea && !dock->isFloating()
                && !dock->isHidden()) {
                m_hiddenByToolbarArea.append(dock);
                dock->hide();
            }
        }
    } else {
        for (QWidget *widget : std::as_const(m_hiddenByToolbarArea))
            widget->show();
        m_hiddenByToolbarArea.clear();
    }
}

void TOknoGl::userButtonClicked(int number)
{
    QToolButton *source = m_userButtonSources[number - 1];
    if (!source) {
        Platform::showMessage(
            this, QStringLiteral("Przyciski użytkownika"),
            QStringLiteral("Aby przenieść tu jeden z przycisków z Zakładek HTML, kliknij na nim "
                           "prawym klawiszem myszki."),
            QMessageBox::Information);
        return;
    }
    if (QAction *action = source->defaultAction())
        action->trigger();
    else
        source->click();
}

void TOknoGl::copyToUserButton(QToolButton *source, int number)
{
    if (!source || number < 1 || number > 6)
        return;
    QToolButton *target = m_userButtons[number - 1];
    target->setText(source->text());
    target->setFont(source->font());
    target->setIcon(source->icon());
    target->setToolTip(source->toolTip());
    target->setStatusTip(source->statusTip());
    target->setToolButtonStyle(source->toolButtonStyle());
    target->setCheckable(source->isCheckable());
    target->setAutoExclusive(source->autoExclusive());
    m_userButtonSources[number - 1] = source;
    if (source->isCheckable()) {
        // A toggle button on the user toolbar mirrors the state of the button it copies.
        target->setChecked(source->isChecked());
        connect(source, &QToolButton::toggled, target, &QToolButton::setChecked,
                Qt::UniqueConnection);
    }
    m_userButtonNames[number - 1] = source->objectName();
}

void TOknoGl::showCustomDial(QToolButton *source)
{
    TCustomDial dialog(source, this);
    if (dialog.exec() == QDialog::Accepted && dialog.chosenButton() > 0)
        copyToUserButton(source, dialog.chosenButton());
}

bool TOknoGl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_splitter1 || watched == m_splitter2 || watched == m_splitter3)
            fitSplitter(static_cast<QSplitter *>(watched));
        return QMainWindow::eventFilter(watched, event);
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool onInsertionPages = widget && (widget == m_nbHtml || m_nbHtml->isAncestorOf(widget));
    if (!onInsertionPages)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::ChildAdded) {
        // A widget joined the insertion pages: its right clicks are watched too.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watchInsertionPages(child);
    } else if (event->type() == QEvent::ContextMenu) {
        // Right click on an insertion button: it may go onto the user toolbar.
        if (auto *button = qobject_cast<QToolButton *>(watched)) {
            showCustomDial(button);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TOknoGl::watchInsertionPages(QWidget *widget)
{
    // Only the insertion pages' own subtree is watched, not the application.
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        watchInsertionPages(child);
}

void TOknoGl::contextMenuEvent(QContextMenuEvent *event)
{
    QWidget *child = childAt(event->pos());
    // Right click on a toolbar, a tool window or the dock area around them.
    for (QWidget *w = child; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<QToolBar *>(w) || qobject_cast<QDockWidget *>(w)) {
            m_toolbarzPopup->exec(event->globalPos());
            return;
        }
    }
    if (!child || child == static_cast<QWidget *>(menuBar())) {
        m_toolbarzPopup->exec(event->globalPos());
        return;
    }
    QMainWindow::contextMenuEvent(event);
}

void TOknoGl::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TOknoGl::FormShow()
{
    m_editCommands->ChkKolorClick();
    // The documents of the last close-all (when the user chose so), then the command line's;
    // the first one opened takes the empty untitled page.
    m_fileCommands->openStartupDocuments(CommandLine::documentPaths(m_arguments));
    // What an editor that ended without closing its pages left is offered once the window is
    // up.
    QTimer::singleShot(0, m_recovery, &Recovery::RecoveryCommands::offerLeftOvers);
    // A fault of the projects file read at start is told once the window is up.
    QTimer::singleShot(0, &m_filePanelCommands->projects(),
                       &FilePanel::ProjectCommands::reportLoadFault);
    applySplitterSizes();
    placeSideBar();
    if (m_splash) {
        m_splash->close();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
    raise();
    activateWindow();
    Q_EMIT firstShown();
}

void TOknoGl::PlikiWypadzbaru1Click()
{
    close();
}

void TOknoGl::closeEvent(QCloseEvent *event)
{
    if (m_closeAccepted) {
        event->accept();
        return;
    }
    if (!FormClose()) {
        event->ignore();
        return;
    }
    m_closeAccepted = true;
    event->accept();
}

bool TOknoGl::FormClose()
{
    // Closing all documents (with their questions) comes first; a cancelled question keeps the
    // window open before anything is written.
    if (!m_fileCommands->CloseAllDocuments())
        return false;
    bool ok = true;
    ok &= saveToolbars();
    m_shell->deleteTempFiles();
    ok &= writeSettings();
    ok &= writeViewers(m_settings, m_shell->viewers());
    ok &= m_shortcutCommands->storeShortcuts();
    m_filePanelCommands->projects().save(); // tells its own failure
    saveFormStorage();
    if (!ok) {
        Platform::showMessage(
            this, Platform::messageCaption(QStringLiteral("Zamykanie"), Platform::MessageKind::Error),
            QStringLiteral("Wystąpił błąd przy zapisywaniu konfiguracji."), QMessageBox::Warning);
    }
    return true;
}

bool TOknoGl::saveToolbars()
{
    return m_settings.writeText(kToolbarz, QStringLiteral("State"),
                                QString::fromLatin1(saveState(kToolbarStateVersion).toBase64()));
}

bool TOknoGl::writeSettings()
{
    MainSettings s = m_loaded;
    s.fileFilter = m_filtrPlikow->currentIndex() < 0 ? 0 : m_filtrPlikow->currentIndex();
    s.wordWrap = m_editCommands->wordWrap();
    s.toolbarArea = m_pasekPrzyciskow->isChecked();
    s.filePanel = m_panelPlikow->isChecked();
    s.statusBar = m_pasekStatusu->isChecked();
    if (m_pnPodPanPlikow->isVisible())
        m_sideWidth = m_splitter1->sizes().value(0, m_sideWidth);
    s.splitter1 = m_sideWidth;
    s.splitter2 = m_treeHeight;
    s.splitter3 = m_previewHeight;
    s.previewMsie = m_misieMsie->isChecked();
    s.defaultTemplate = m_fileCommands->defaultTemplate();
    s.userButtonNames = m_userButtonNames;
    const QFont &font = m_pages->appearance().font;
    // A colour chosen in the setup dialog; an unchanged one keeps its stored reference.
    if (m_pages->appearance().paper != Platform::tColorToQColor(m_loaded.editorColor))
        s.editorColor = Platform::qColorToTColor(m_pages->appearance().paper);
    s.fontFace = font.family();
    s.fontSize = font.pointSize() > 0 ? font.pointSize() : m_loaded.fontSize;
    return s.write(m_settings);
}

void TOknoGl::ColorSpeed1Click(const QString &colourName)
{
    Insertion::putTextAtFocus(QApplication::focusWidget(), colourName);
}

bool TOknoGl::endSessionRequested()
{
    if (!FormClose())
        return false;
    m_closeAccepted = true;
    return true;
}

} // namespace App
