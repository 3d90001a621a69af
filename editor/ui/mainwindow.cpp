// The main window's life: construction in its fixed order, the first showing, the visibility
// switches and the user toolbar, and the close sequence that writes the settings back.
#include "mainwindow.h"

#include "editor/commandline.h"
#include "editor/htmlcolorrules.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/notebook.h"
#include "editor/ui/resources.h"
#include "editor/ui/customdial.h"
#include "editor/ui/introdial.h"
#include "platform/programfolders.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/tcolor.h"
#include "tags/inifile.h"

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
#include <QToolBar>
#include <QToolButton>
#include <QAbstractEventDispatcher>

namespace Editor {

namespace {
const QString kToolbarz = QStringLiteral("Toolbarz");
const QString kFormSection = QStringLiteral("OknoGl");
// Form storage properties of the main window, kept in section "OknoGl".
const char *const kFormButtons[] = {"ChkHTMLHint", "ChkWstawiacz", "ChkZamykanie",
                                    "ChkAuto",     "ChkKolor",     "ChkIndent"};
const char *const kFormForeign[] = {"FolderyTree.Selection", "Podgld1.Checked",
                                    "PnPodDockiemGl.Width", "BtnWynikiClBef.Down"};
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
    initEditorResources();
    setObjectName(QStringLiteral("OknoGl"));
    setWindowTitle(QStringLiteral("Tagora"));
    setWindowIcon(QIcon(QStringLiteral(":/tagora/tagora.svg")));
    resize(900, 640);

    splashStatus(QStringLiteral("Inicjacja: paski narzędziowe i doklejki..."));
    // The automation object joins with its own step; its place in the order is here.
    InsertMode = true;
    TagPreviewState = 0;

    buildMenus();
    buildToolbars();
    buildCentralArea();
    buildPages();
    buildEditCommands();
    buildFileCommands();
    buildServiceCommands();
    buildTagPanel();
    buildSideBar();
    buildStatusBar();
    createTagPreviewBrowser();
    restoreToolbars();
    buildToolbarMenu();
    // Plug-in buttons of TbarDokl come with the plug-in records.
    m_helpFile = Platform::ProgramFolders::find(QStringLiteral("help/index.html"));
    hookApplicationEvents();
    LastInsertOpen.clear();
    LastInsertClose.clear();
    TempFiles.clear();
    Viewers.clear();
    TagsIni = std::make_unique<Tags::IniFile>(
        Platform::ProgramFolders::find(QStringLiteral("konfiguracja/tags.ini")));
    DefaultColorRules = BuildColorRules(TagsIni.get());

    splashStatus(QStringLiteral("Inicjalizacja: odczytywanie konfiguracji..."));
    m_loaded = MainSettings::read(m_settings, IsIEAvailable() && IsGeckoAvailable());
    // The browsers are read here until the setup dialog, which reads them at its creation,
    // exists: the close rewrites the section from this list, so it must hold what is stored.
    Viewers = readViewers(m_settings);
    applyFirstSettings(m_loaded);
    applyRemainingSettings(m_loaded);
    restoreFormStorage();
    // The projects tree and the snippets tree join here with their features.
    fillTagList();
    NewPage();

    splashStatus(QStringLiteral("Inicjalizacja: tworzenie okien pomocniczych..."));
}

TOknoGl::~TOknoGl() = default;

bool TOknoGl::IsIEAvailable() const
{
    return CommandLine::engineAvailable(m_arguments, u"-msie", u"-nomsie", previewEngineBuiltIn());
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

void TOknoGl::createTagPreviewBrowser()
{
    TagPreviewState = 2;
    if (!IsIEAvailable() || !previewEngineBuiltIn())
        return;
    // The full engine view is created here once it is part of the build.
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

void TOknoGl::hookApplicationEvents()
{
    // Right clicks on insertion buttons, wherever the pages put them, and the resizing of the
    // splitters reach eventFilter().
    qApp->installEventFilter(this);
    // Idle: the dispatcher is about to wait for events, so the queue is empty.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TOknoGl::Timer1Timer);
}

void TOknoGl::Timer1Timer()
{
    updateEditCommands();
    const QString mode = InsertMode ? QStringLiteral("INS") : QStringLiteral("OVR");
    if (m_statusPanels[2] && m_statusPanels[2]->text() != mode)
        m_statusPanels[2]->setText(mode);
}

void TOknoGl::ShowAppHint(const QString &hint)
{
    if (m_statusPanels[3] && m_statusPanels[3]->text() != hint)
        m_statusPanels[3]->setText(hint);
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
    m_konfZawijanie->setChecked(!stored.wordWrap);
    KonfZawijanie1Click();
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

    const QList<FilterEntry> filter = parseFileFilter(
        startupFileFilter(m_options.text(QStringLiteral("_OgExt"))));
    m_filtrPlikow->clear();
    for (const FilterEntry &entry : filter)
        m_filtrPlikow->addItem(entry.caption, entry.masks);
    if (stored.fileFilter >= 0 && stored.fileFilter < m_filtrPlikow->count())
        m_filtrPlikow->setCurrentIndex(stored.fileFilter);

    DefaultTemplate = stored.defaultTemplate;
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
        UserButtonNames[i] = stored.userButtonNames[i];
        if (QToolButton *source = speedButton(UserButtonNames[i]))
            copyToUserButton(source, i + 1);
    }

    applyEditorAppearance(stored);
}

void TOknoGl::applyEditorAppearance(const MainSettings &stored)
{
    EditorColor = stored.editorColor;
    EditorFont = QFont(stored.fontFace);
    EditorFont.setStyleHint(QFont::Monospace);
    EditorFont.setPointSize(stored.fontSize > 0 ? stored.fontSize : 9);
    // The font colour and character set have no place in QFont: they stay in the loaded values
    // and are written back unchanged.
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

void TOknoGl::KonfZawijanie1Click()
{
    if (m_wrapGuard)
        return;
    m_wrapGuard = true;
    m_konfZawijanie->setChecked(!m_konfZawijanie->isChecked());
    const bool wrap = m_konfZawijanie->isChecked();
    m_sideButtons.value(QStringLiteral("ChkZawijanie"))->setChecked(wrap);
    EditorScrollBars = wrap ? 2 : 3;
    if (m_nbEdytora) {
        for (int i = 0; i < m_nbEdytora->count(); ++i) {
            if (auto *page = qobject_cast<TEditor *>(m_nbEdytora->page(i)))
                page->applyScrollBars(EditorScrollBars);
        }
    }
    m_wrapGuard = false;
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

void TOknoGl::ChkKolorClick()
{
    const ColoringSwitches switches = coloringSwitches(
        m_sideButtons.value(QStringLiteral("ChkKolor"))->isChecked(), m_options);
    applyColoringSwitches(DefaultColorRules, switches);
    for (int i = 0; i < m_nbEdytora->count(); ++i) {
        if (auto *page = qobject_cast<TEditor *>(m_nbEdytora->page(i)))
            applyColoringSwitches(page->ColorRules(), switches);
    }
    if (TEditor *page = CurrentEditor()) {
        page->RedrawColors(false);
        page->viewport()->update();
    }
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
    UserButtonNames[number - 1] = source->objectName();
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
    if (event->type() == QEvent::ToolTip) {
        // Hints over editor pages are the syntax hints only.
        if (auto *viewport = qobject_cast<QWidget *>(watched)) {
            if (auto *page = qobject_cast<TEditor *>(viewport->parentWidget()))
                return showPageHint(page);
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        auto *button = qobject_cast<QToolButton *>(watched);
        if (button && m_nbHtml->isAncestorOf(button)) {
            showCustomDial(button);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TOknoGl::contextMenuEvent(QContextMenuEvent *event)
{
    // Right click on a toolbar, a tool window or the dock area around them.
    QWidget *child = childAt(event->pos());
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
    ChkKolorClick();
    // The documents of the last close-all (when the user chose so), then the command line's;
    // the first one opened takes the empty untitled page.
    openStartupDocuments();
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
    if (!CloseAllDocuments())
        return false;
    bool ok = true;
    ok &= saveToolbars();
    deleteTempFiles();
    ok &= writeSettings();
    ok &= writeViewers(m_settings, Viewers);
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

void TOknoGl::deleteTempFiles()
{
    for (const QString &path : std::as_const(TempFiles))
        QFile::remove(path);
}

bool TOknoGl::writeSettings()
{
    MainSettings s = m_loaded;
    s.fileFilter = m_filtrPlikow->currentIndex() < 0 ? 0 : m_filtrPlikow->currentIndex();
    s.wordWrap = m_konfZawijanie->isChecked();
    s.toolbarArea = m_pasekPrzyciskow->isChecked();
    s.filePanel = m_panelPlikow->isChecked();
    s.statusBar = m_pasekStatusu->isChecked();
    if (m_pnPodPanPlikow->isVisible())
        m_sideWidth = m_splitter1->sizes().value(0, m_sideWidth);
    s.splitter1 = m_sideWidth;
    s.splitter2 = m_treeHeight;
    s.splitter3 = m_previewHeight;
    s.previewMsie = m_misieMsie->isChecked();
    s.defaultTemplate = DefaultTemplate;
    s.userButtonNames = UserButtonNames;
    s.editorColor = EditorColor;
    s.fontFace = EditorFont.family();
    s.fontSize = EditorFont.pointSize() > 0 ? EditorFont.pointSize() : m_loaded.fontSize;
    return s.write(m_settings);
}

bool TOknoGl::endSessionRequested()
{
    if (!FormClose())
        return false;
    m_closeAccepted = true;
    return true;
}

} // namespace Editor
