/*
 * Tests the main window TOknoGl end to end: which named widgets exist, how settings read at start
 * shape the layout, what a close writes back, and how menu items, side-bar switches and toolbars
 * stay in step. The fixture deletes the shared settings store before each test and routes every
 * message box to a recorder that answers Ok. start builds fresh SetupOptions from the store and
 * then the window, so a second start in one test sees what the first close wrote. TestFrame
 * reaches the window's page, file, edit and tag parts for checks on editor pages, tabs, undo,
 * hints and colours.
 */
#include "app/ui/customdial.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/notebook.h"
#include "app/ui/introdial.h"
#include "tests/support/frame.h"
#include "platform/ui/tcolor.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using App::TOknoGl;

namespace {

using TestSupport::PrintTo;

// Builds main windows against the test's private settings file and records every message box
// instead of showing it.
class MainWindowTest : public testing::Test
{
protected:
    // The store lives at a fixed, shared location rather than in a temporary folder, so stale
    // values from earlier tests must be removed here.
    void SetUp() override
    {
        // Every test starts from an empty store, also when all run in one process.
        QFile::remove(store().filePath());
        // The write-failure test leaves a directory at the settings path, which QFile::remove
        // cannot delete; removeRecursively clears it.
        QDir(store().filePath()).removeRecursively();
        // Every message box is recorded with its caption, text and icon and answered with Ok
        // instead of shown, so no test blocks on a dialog.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the interceptor is still installed and m_messages, which
        // the lambda reaches through this, still exists.
        m_window.reset();
        Platform::setMessageInterceptor({});
    }

    // The old window is destroyed before its options are replaced because it holds them by
    // reference; options are reloaded so values written by an earlier close take effect.
    TOknoGl &start(const QStringList &arguments = {QStringLiteral("-nomsie")})
    {
        m_window.reset();
        m_options = std::make_unique<Platform::SetupOptions>();
        m_options->load(store());
        // The last argument is the splash screen; only the splash test passes one.
        m_window = std::make_unique<TOknoGl>(arguments, *m_options, nullptr);
        return *m_window;
    }
    TOknoGl &startShown(const QStringList &arguments = {QStringLiteral("-nomsie")})
    {
        TOknoGl &window = start(arguments);
        window.show();
        // Visibility and size checks need a window that has really been exposed, not just asked to
        // show.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    // Closes the window as the user would; true when it closed.
    bool closeWindow()
    {
        // close returns whether the window accepted the close; the tests show the settings are
        // written during it.
        const bool closed = m_window->close();
        return closed;
    }

    // Unlike the settings tests, this store is found by application name, so it is the same file
    // each start reads.
    static Platform::SettingsStore store() { return Platform::SettingsStore(QStringLiteral("Tagora")); }
    // Finds any descendant of the window by object name.
    template<typename T>
    T *child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }
    QAction *action(const char *name) const { return child<QAction>(name); }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }

    std::unique_ptr<Platform::SetupOptions> m_options;
    std::unique_ptr<TOknoGl> m_window;
    QList<Platform::ShownMessage> m_messages;
};

TEST_F(MainWindowTest, EveryNamedAreaExists)
{
    start();
    for (const char *name :
         {"MenuGl", "TbarPliki", "TbarEdycja", "TbarRozne", "TbarUsera", "TbarDokl", "DockHTML",
          "NbHTML", "PnMiSIETb", "MisieMSIE", "MisieNG", "TbarKolory", "PnKolory", "PnLocation",
          "TbarInfo", "OpisDok", "PnPodPanPlikow", "Splitter1", "Splitter2", "Splitter3",
          "NbUslug", "ShPliki", "ShProjekty", "ShTagi", "ShWstawki", "PlGorny", "FiltrPlikow",
          "TgPodOpisemTaga", "TgPodBrowserem", "NbGL", "ShEdycja", "ShPodglad", "Panel2",
          "PasekBoczny", "TbarWyniki", "StatusBar", "ProgressBar1", "Btn1", "Btn6",
          "ToolbarzPopup", "NbEdytora", "Zakladki", "EditorPopup", "EdycjaCofnij1",
          "BtnEdycjaCofnij", "BtnEdycjaWklej"}) {
        // Streaming the name makes a failure say which object is absent.
        EXPECT_NE(m_window->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    }
    // The compiled-in icons are registered by the window itself, not only by the program's start.
    EXPECT_FALSE(child<QTabWidget>("NbGL")->tabIcon(0).pixmap(16, 16).isNull());
    EXPECT_FALSE(m_window->windowIcon().pixmap(16, 16).isNull());
}

TEST_F(MainWindowTest, EmptyStoreGivesFirstRunLayout)
{
    TOknoGl &window = startShown();
    EXPECT_TRUE(action("KonfZawijanie1")->isChecked());
    // scrollBars reads 2 while word wrap is on and 3 once it is off, as the later tests show.
    EXPECT_EQ(TestFrame::pages(window).appearance().scrollBars, 2);
    EXPECT_TRUE(window.toolbarAreaVisible());
    EXPECT_TRUE(child<QToolBar>("TbarPliki")->isVisible());
    EXPECT_TRUE(child<QWidget>("PnPodPanPlikow")->isVisible());
    EXPECT_TRUE(window.statusBar()->isVisible());
    EXPECT_EQ(child<QSplitter>("Splitter1")->sizes().at(0), 160);
    EXPECT_EQ(child<QSplitter>("Splitter2")->sizes().at(0), 144);
    // The test switches NbUslug to its third tab before reading the third section of Splitter3.
    child<QTabWidget>("NbUslug")->setCurrentIndex(2);
    EXPECT_EQ(child<QSplitter>("Splitter3")->sizes().at(2), 85);

    auto *filter = child<QComboBox>("FiltrPlikow");
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(filter->currentText(), QStringLiteral("Wszystkie pliki WWW"));
    // Each filter entry carries its pattern list as item data.
    EXPECT_EQ(filter->currentData().toString(), QStringLiteral("*.*htm*;*.css;*.asp;*.xml;*.php*"));

    EXPECT_EQ(TestFrame::pages(window).appearance().font.family(), QStringLiteral("Courier New CE"));
    EXPECT_EQ(TestFrame::pages(window).appearance().font.pointSize(), 9);
    // The stored system window colour.
    EXPECT_EQ(TestFrame::pages(window).appearance().paper,
              Platform::tColorToQColor(int(0x80000005u)));

    // Side-bar switches: all down but the two hide switches.
    for (const char *name : {"ChkZawijanie", "ChkHTMLHint", "ChkWstawiacz", "ChkZamykanie",
                             "ChkAuto", "ChkKolor", "ChkIndent"})
        EXPECT_TRUE(button(name)->isChecked()) << name;
    // These two switches are down only when their areas are hidden, and first run shows both
    // areas.
    EXPECT_FALSE(button("ChkPPrzyc")->isChecked());
    EXPECT_FALSE(button("ChkPPlik")->isChecked());
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MainWindowTest, ValuesWrittenAtCloseAreReadAtNextStart)
{
    {
        // The block ends this store object's life before the window reads the same file.
        auto s = store();
        s.writeInteger(QStringLiteral("Kontrolki"), QStringLiteral("Splitter1"), 230);
        s.writeInteger(QStringLiteral("Kontrolki"), QStringLiteral("Pliki"), 2);
        s.writeText(QStringLiteral("Kontrolki"), QStringLiteral("DefTemplate"),
                    QStringLiteral("/szablony/Mój.html"));
    }
    startShown();
    // Each of these four changes a value that the close must write and the next start must
    // restore.
    action("KonfZawijanie1")->trigger();
    action("Pasekstatusu1")->trigger();
    button("ChkKolor")->click();
    child<QComboBox>("FiltrPlikow")->setCurrentIndex(4);
    ASSERT_TRUE(closeWindow());
    EXPECT_TRUE(m_messages.isEmpty());

    TOknoGl &window = startShown();
    EXPECT_FALSE(action("KonfZawijanie1")->isChecked());
    EXPECT_FALSE(button("ChkZawijanie")->isChecked());
    // Word wrap is off after the restart, so the pages use the value 3.
    EXPECT_EQ(TestFrame::pages(window).appearance().scrollBars, 3);
    EXPECT_FALSE(window.statusBar()->isVisible());
    EXPECT_TRUE(window.toolbarAreaVisible());
    EXPECT_FALSE(button("ChkKolor")->isChecked());
    EXPECT_EQ(child<QComboBox>("FiltrPlikow")->currentIndex(), 4);
    EXPECT_EQ(child<QSplitter>("Splitter1")->sizes().at(0), 230);
    EXPECT_EQ(TestFrame::files(window).defaultTemplate(), QStringLiteral("/szablony/Mój.html"));
}

TEST_F(MainWindowTest, HidingToolbarsAndStatusBarDownsTheCombinedSwitch)
{
    TOknoGl &window = startShown();
    // Hiding only the toolbar area leaves the combined switch up, because the status bar still
    // shows.
    action("Pasekprzyciskw1")->trigger();
    EXPECT_FALSE(window.toolbarAreaVisible());
    EXPECT_FALSE(child<QToolBar>("TbarPliki")->isVisible());
    EXPECT_FALSE(child<QDockWidget>("DockHTML")->isVisible());
    EXPECT_FALSE(button("ChkPPrzyc")->isChecked());   // the status bar still shows

    action("Pasekstatusu1")->trigger();
    // The switch goes down only once both the toolbars and the status bar are hidden.
    EXPECT_TRUE(button("ChkPPrzyc")->isChecked());

    // Releasing the switch shows both areas and checks both menu items.
    button("ChkPPrzyc")->click();
    EXPECT_TRUE(window.toolbarAreaVisible());
    EXPECT_TRUE(child<QToolBar>("TbarPliki")->isVisible());
    EXPECT_TRUE(window.statusBar()->isVisible());
    EXPECT_TRUE(action("Pasekprzyciskw1")->isChecked());
    EXPECT_TRUE(action("Pasekstatusu1")->isChecked());
}

TEST_F(MainWindowTest, ToolbarClosedByUserStaysClosedWhenTheAreaReturns)
{
    startShown();
    // A toolbar the user closed must stay closed after its area is hidden and shown again, so each
    // toolbar's own visibility is remembered.
    child<QToolBar>("TbarRozne")->hide();
    action("Pasekprzyciskw1")->trigger();
    action("Pasekprzyciskw1")->trigger();
    EXPECT_TRUE(child<QToolBar>("TbarPliki")->isVisible());
    EXPECT_FALSE(child<QToolBar>("TbarRozne")->isVisible());
}

TEST_F(MainWindowTest, FilePanelSwitchAndMenuItemAgree)
{
    startShown();
    // The menu item hides the panel, and its switch goes down to match.
    action("Panelplik1")->trigger();
    EXPECT_FALSE(child<QWidget>("PnPodPanPlikow")->isVisible());
    EXPECT_TRUE(button("ChkPPlik")->isChecked());
    button("ChkPPlik")->click();
    EXPECT_TRUE(child<QWidget>("PnPodPanPlikow")->isVisible());
    EXPECT_TRUE(action("Panelplik1")->isChecked());
    EXPECT_FALSE(button("ChkPPlik")->isChecked());
    // The panel comes back with its width.
    EXPECT_EQ(child<QSplitter>("Splitter1")->sizes().at(0), 160);
}

TEST_F(MainWindowTest, WordWrapMenuAndButtonShareOneCommand)
{
    TOknoGl &window = startShown();
    // Clicking the switch unchecks the menu item and turns wrap off; triggering the item turns
    // both back on.
    button("ChkZawijanie")->click();
    EXPECT_FALSE(action("KonfZawijanie1")->isChecked());
    EXPECT_EQ(TestFrame::pages(window).appearance().scrollBars, 3);
    action("KonfZawijanie1")->trigger();
    EXPECT_TRUE(button("ChkZawijanie")->isChecked());
    EXPECT_EQ(TestFrame::pages(window).appearance().scrollBars, 2);
}

// This EngineCase is distinct from the command-line test's struct of the same name, since each
// sits in an anonymous namespace of its own file. storedMsie is written before start, the next
// four are the expected button states, and writtenMsie is the text expected after close.
struct EngineCase
{
    const char *name;
    QStringList arguments;
    bool storedMsie;
    bool msieEnabled, ngEnabled, msieDown, ngDown;
    const char *writtenMsie;
};

// Combines the fixture with a parameter so every table row gets the fixture's SetUp and TearDown.
class PreviewEngineButtons : public MainWindowTest, public testing::WithParamInterface<EngineCase>
{};

TEST_P(PreviewEngineButtons, FollowAvailabilityAndStoredChoice)
{
    const EngineCase &c = GetParam();
    store().writeBool(QStringLiteral("Kontrolki"), QStringLiteral("PodglądMSIE"), c.storedMsie);
    start(c.arguments);
    EXPECT_EQ(button("MisieMSIE")->isEnabled(), c.msieEnabled);
    EXPECT_EQ(button("MisieNG")->isEnabled(), c.ngEnabled);
    EXPECT_EQ(button("MisieMSIE")->isChecked(), c.msieDown);
    EXPECT_EQ(button("MisieNG")->isChecked(), c.ngDown);
    ASSERT_TRUE(closeWindow());
    // Written at every close, whatever was available.
    EXPECT_EQ(store().readText(QStringLiteral("Kontrolki"), QStringLiteral("PodglądMSIE")),
              QString::fromLatin1(c.writtenMsie));
}

// With both engines the stored choice decides which button is down; with only one available the
// stored value is ignored; "-nomoz" disables the MisieNG button; with neither, both are disabled
// and up and "0" is written.
INSTANTIATE_TEST_SUITE_P(
    All, PreviewEngineButtons,
    testing::Values(
        EngineCase{"both_stored_msie", {"-msie"}, true, true, true, true, false, "1"},
        EngineCase{"both_stored_gecko", {"-msie"}, false, true, true, false, true, "0"},
        EngineCase{"only_gecko_ignores_store", {"-nomsie"}, true, false, true, false, true, "0"},
        EngineCase{"only_msie", {"-msie", "-nomoz"}, false, true, false, true, false, "1"},
        EngineCase{"neither", {"-nomsie", "-nomoz"}, true, false, false, false, false, "0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, UserButtonsReplayStoredSpeedButtonsOnly)
{
    {
        auto s = store();
        // A stored speed-button name makes that user button copy the speed button, so Btn4 takes
        // the text "Odśwież".
        s.writeText(QStringLiteral("Pasek uzytkownika"), QStringLiteral("4"),
                    QStringLiteral("MisieReload"));
        // A menu item is not a speed button: the user button stays as designed.
        s.writeText(QStringLiteral("Pasek uzytkownika"), QStringLiteral("1"),
                    QStringLiteral("Pasekstatusu1"));
        // An unknown name also leaves its button with its digit label.
        s.writeText(QStringLiteral("Pasek uzytkownika"), QStringLiteral("2"),
                    QStringLiteral("NieMaTakiego"));
    }
    TOknoGl &window = start();
    EXPECT_EQ(button("Btn4")->text(), QStringLiteral("Odśwież"));
    EXPECT_EQ(button("Btn1")->text(), QStringLiteral("1"));
    EXPECT_EQ(button("Btn2")->text(), QStringLiteral("2"));
    // userButtonName counts from 1, so slot 1 still holds the stored menu-item name although the
    // button stayed as designed.
    EXPECT_EQ(window.userButtonName(0 + 1), QStringLiteral("Pasekstatusu1"));

    // An unassigned user button explains how to fill it.
    button("Btn3")->click();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Przyciski użytkownika"));
    EXPECT_EQ(m_messages[0].icon, QMessageBox::Information);

    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(store().readText(QStringLiteral("Pasek uzytkownika"), QStringLiteral("4")),
              QStringLiteral("MisieReload"));
    // An unknown stored name is written back as it was.
    EXPECT_EQ(store().readText(QStringLiteral("Pasek uzytkownika"), QStringLiteral("2")),
              QStringLiteral("NieMaTakiego"));
}

TEST_F(MainWindowTest, RightClickOnInsertionButtonMovesItToTheUserToolbar)
{
    TOknoGl &window = startShown();
    // Builds an insertion page the way the window expects: a named page inside htmlPages holding a
    // tool button with a default action; the page owns the action and the button.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TsPodstawowe"));
    window.htmlPages()->addTab(page, QStringLiteral("Podstawowe"));
    auto *action = new QAction(QStringLiteral("B"), page);
    action->setToolTip(QStringLiteral("Pogrubienie"));
    int triggered = 0;
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    auto *source = new QToolButton(page);
    source->setObjectName(QStringLiteral("BtnWstawB"));
    source->setDefaultAction(action);
    source->show();

    // The context menu opens a modal dialog whose exec blocks; this zero-delay timer runs inside
    // that dialog's event loop, picks target 3 and accepts it.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<App::TCustomDial *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Przenieś na pasek użytkownika"));
        dialog->chooseButton(3);
        dialog->accept();
    });
    // sendEvent delivers at once, so the dialog has opened and closed before the checks below.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), source->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(source, &event);

    // The user button copies the source's text and tooltip, and clicking it triggers the original
    // action exactly once.
    EXPECT_EQ(button("Btn3")->text(), QStringLiteral("B"));
    EXPECT_EQ(button("Btn3")->toolTip(), QStringLiteral("Pogrubienie"));
    button("Btn3")->click();
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(window.userButtonName(2 + 1), QStringLiteral("BtnWstawB"));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MainWindowTest, CustomDialWithoutTargetChangesNothing)
{
    TOknoGl &window = start();
    // BtnGotowe ends the dialog without a target being chosen, so no slot gets a name and Btn1
    // keeps its label.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton *>(
                                   QStringLiteral("BtnGotowe"))->click(); });
    window.showCustomDial(button("MisieReload"));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(window.userButtonName(i + 1).isEmpty());
    EXPECT_EQ(button("Btn1")->text(), QStringLiteral("1"));
}

TEST_F(MainWindowTest, ToolbarMenuMirrorsAndTogglesVisibility)
{
    TOknoGl &window = startShown();
    // The menu holds one checkable item per toolbar or dock, named after its object name plus
    // "_tbMenu" and titled with the toolbar's text.
    QMenu *menu = window.toolbarMenu();
    QAction *item = menu->findChild<QAction *>(QStringLiteral("TbarRozne_tbMenu"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Różne"));
    ASSERT_NE(menu->findChild<QAction *>(QStringLiteral("DockHTML_tbMenu")), nullptr);

    child<QToolBar>("TbarRozne")->hide();
    // ToolbarzPopupPopup refreshes the check marks from current visibility, so it runs before each
    // read and trigger; triggering flips the toolbar.
    window.ToolbarzPopupPopup();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(child<QToolBar>("TbarRozne")->isVisible());
    window.ToolbarzPopupPopup();
    item->trigger();
    EXPECT_FALSE(child<QToolBar>("TbarRozne")->isVisible());
}

TEST_F(MainWindowTest, ToolbarVisibilityIsRestoredAtNextStart)
{
    startShown();
    // The close writes each toolbar's visibility, so the next start restores this toolbar hidden
    // and the others shown.
    child<QToolBar>("TbarDokl")->hide();
    ASSERT_TRUE(closeWindow());
    startShown();
    EXPECT_FALSE(child<QToolBar>("TbarDokl")->isVisible());
    EXPECT_TRUE(child<QToolBar>("TbarPliki")->isVisible());
}

TEST_F(MainWindowTest, WriteFailureAtCloseIsReportedOnceAndTheWindowStillCloses)
{
    startShown();
    // The settings file cannot be replaced when a folder stands in its place.
    const QString path = store().filePath();
    QFile::remove(path);
    // mkpath creates a directory at the settings file's path, which makes the close's write fail.
    ASSERT_TRUE(QDir().mkpath(path));
    // The close still succeeds, and exactly one warning with this caption and text is recorded.
    EXPECT_TRUE(closeWindow());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Zamykanie: błąd"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Wystąpił błąd przy zapisywaniu konfiguracji."));
    EXPECT_EQ(m_messages[0].icon, QMessageBox::Warning);
}

TEST_F(MainWindowTest, StoredBrowsersSurviveTheClose)
{
    {
        auto s = store();
        s.writeText(QStringLiteral("Viewers"), QStringLiteral("Firefox"),
                    QStringLiteral("/usr/bin/firefox"));
        // A key containing " = " must keep its whole name after the close rewrites the section.
        s.writeText(QStringLiteral("Viewers"), QStringLiteral("Lynx = tekstowa"),
                    QStringLiteral("/usr/bin/lynx"));
    }
    TOknoGl &window = start();
    EXPECT_EQ(window.viewers().size(), 2);
    ASSERT_TRUE(closeWindow());
    const auto pairs = store().valuePairs(QStringLiteral("Viewers"));
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[1].first, QStringLiteral("Lynx = tekstowa"));
    EXPECT_EQ(pairs[1].second, QStringLiteral("/usr/bin/lynx"));
}

TEST_F(MainWindowTest, EndOfSessionClosesAndAllowsTheEnd)
{
    TOknoGl &window = startShown();
    action("Pasekstatusu1")->trigger();
    // endSessionRequested returns true and writes settings as a close does, so the status bar
    // hidden just before is stored as "0".
    EXPECT_TRUE(window.endSessionRequested());
    EXPECT_EQ(store().readText(QStringLiteral("Kontrolki"), QStringLiteral("Status")),
              QStringLiteral("0"));
}

TEST_F(MainWindowTest, ColouringSwitchTurnsTheTemplateRulesOnAndOff)
{
    TOknoGl &window = startShown();
    // At least five default colour rules exist and all start enabled; the switch turns every one
    // off.
    ASSERT_GE(TestFrame::pages(window).defaultColorRules().count(), 5);
    for (const auto &rule : TestFrame::pages(window).defaultColorRules())
        EXPECT_TRUE(rule.Enabled);
    button("ChkKolor")->click();
    for (const auto &rule : TestFrame::pages(window).defaultColorRules())
        EXPECT_FALSE(rule.Enabled);
    // With this option unchecked, turning colouring back on enables the first rule but leaves the
    // second off, so each rule follows its own option.
    m_options->setChecked(QStringLiteral("_KolQuotes"), false);
    button("ChkKolor")->click();
    EXPECT_TRUE(TestFrame::pages(window).defaultColorRules()[0].Enabled);
    EXPECT_FALSE(TestFrame::pages(window).defaultColorRules()[1].Enabled);
}

TEST_F(MainWindowTest, StatusTipsGoToTheFourthPanel)
{
    TOknoGl &window = startShown();
    // Status tips land in the fourth status panel, and overwrite mode shows "OVR" in the third.
    QStatusTipEvent tip(QStringLiteral("Drzewko folderów"));
    QApplication::sendEvent(&window, &tip);
    EXPECT_EQ(child<QLabel>("StatusPanel4")->text(), QStringLiteral("Drzewko folderów"));
    TestFrame::pages(window).setInsertMode(false);
    EXPECT_EQ(child<QLabel>("StatusPanel3")->text(), QStringLiteral("OVR"));
}

TEST_F(MainWindowTest, SplashFollowsConstructionAndGoesAtFirstShowing)
{
    // QPointer becomes null when the splash is deleted, which is how its removal is checked.
    QPointer<App::TIntroDial> splash = new App::TIntroDial;
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash->status().startsWith(QStringLiteral("Tagora")));
    splash->show();
    EXPECT_FALSE(splash->mask().isEmpty());

    // These options are not loaded from the store; defaults suffice here.
    m_options = std::make_unique<Platform::SetupOptions>();
    m_window = std::make_unique<TOknoGl>(QStringList{QStringLiteral("-nomsie")}, *m_options,
                                         splash.data());
    // Constructing the window reports its progress on the splash.
    EXPECT_EQ(splash->status(), QStringLiteral("Inicjalizacja: tworzenie okien pomocniczych..."));
    m_window->show();
    QTest::qWait(0);
    // deleteLater is carried out only when DeferredDelete events are sent, which this line forces.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(MainWindowTest, StartsWithOneUntitledPage)
{
    TOknoGl &window = startShown();
    ASSERT_EQ(TestFrame::pages(window).notebook()->count(), 1);
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->count(), 1);
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->tabText(0), QStringLiteral("bez nazwy"));
    // The tab strip gets its height although its tab came before the window was shown.
    EXPECT_TRUE(TestFrame::pages(window).tabStrip()->isVisible());
    EXPECT_GT(TestFrame::pages(window).tabStrip()->height(), 10);
    ASSERT_NE(window.shell().currentPage(), nullptr);
    EXPECT_TRUE(window.shell().currentPage()->FileName.isEmpty());
    EXPECT_EQ(child<QLabel>("OpisDok")->text(), QStringLiteral("Edycja - bez nazwy (niezapisany)"));
}

TEST_F(MainWindowTest, TabsFollowPagesAndClosingTheLastShowsTheFirst)
{
    TOknoGl &window = startShown();
    // Each new page becomes current and gets a larger DocumentId than the one before.
    Editor::TEditor *first = window.shell().currentPage();
    Editor::TEditor *second = TestFrame::pages(window).newPage();
    Editor::TEditor *third = TestFrame::pages(window).newPage();
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->count(), 3);
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->tabText(1), QStringLiteral("bez nazwy"));
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->currentIndex(), 2);
    EXPECT_EQ(window.shell().currentPage(), third);
    EXPECT_LT(first->DocumentId(), second->DocumentId());
    EXPECT_LT(second->DocumentId(), third->DocumentId());

    // F6 after the last tab goes to the first; Shift+F6 before the first to the last.
    TestFrame::edits(window).NastClick();
    EXPECT_EQ(window.shell().currentPage(), first);
    TestFrame::edits(window).PoprzClick();
    EXPECT_EQ(window.shell().currentPage(), third);

    // Removing the current last page selects the first page, both in the notebook and in the tab
    // strip.
    TestFrame::pages(window).removePage(third);
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->count(), 2);
    EXPECT_EQ(window.shell().currentPage(), first);
    EXPECT_EQ(TestFrame::pages(window).tabStrip()->currentIndex(), 0);
}

TEST_F(MainWindowTest, EmptyNotebookDisablesTheDocumentCommands)
{
    TOknoGl &window = startShown();
    // Removing the only page leaves no current page, which disables the document commands and
    // changes the status label.
    TestFrame::pages(window).removePage(window.shell().currentPage());
    EXPECT_TRUE(TestFrame::pages(window).notebook()->IsEmpty());
    EXPECT_EQ(window.shell().currentPage(), nullptr);
    EXPECT_EQ(child<QLabel>("OpisDok")->text(), QStringLiteral("Edytor jest pusty!"));
    EXPECT_FALSE(child<QMenu>("Edycja1")->menuAction()->isEnabled());
    EXPECT_FALSE(button("BtnEdycjaWklej")->isEnabled());
    EXPECT_FALSE(button("Btn1")->isEnabled());
    EXPECT_FALSE(child<QWidget>("NbHTML")->isEnabled());
    // The guard of a command that should have been disabled.
    EXPECT_EQ(window.shell().requireCurrentPage(), nullptr);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Żaden dokument nie jest otwarty w edytorze!"));

    TestFrame::pages(window).newPage();
    EXPECT_TRUE(child<QMenu>("Edycja1")->menuAction()->isEnabled());
    EXPECT_TRUE(button("Btn1")->isEnabled());
    EXPECT_EQ(child<QLabel>("OpisDok")->text(), QStringLiteral("Edycja - bez nazwy (niezapisany)"));
}

TEST_F(MainWindowTest, WordWrapReachesEveryPage)
{
    TOknoGl &window = startShown();
    Editor::TEditor *second = TestFrame::pages(window).newPage();
    // A new page takes the current wrap setting, and toggling wrap reaches this page and page(0)
    // alike.
    EXPECT_EQ(second->wrapMode(), QsciScintilla::WrapWord);
    action("KonfZawijanie1")->trigger();
    EXPECT_EQ(second->wrapMode(), QsciScintilla::WrapNone);
    EXPECT_EQ(qobject_cast<Editor::TEditor *>(TestFrame::pages(window).notebook()->page(0))->wrapMode(),
              QsciScintilla::WrapNone);
}

TEST_F(MainWindowTest, InsertKeyTogglesOverwriteForAllPages)
{
    TOknoGl &window = startShown();
    Editor::TEditor *page = window.shell().currentPage();
    page->setFocus();
    // Insert switches the shared mode to overwrite; Timer1Timer is called directly to refresh the
    // status panel rather than waiting for it.
    QTest::keyClick(page, Qt::Key_Insert);
    EXPECT_FALSE(TestFrame::pages(window).insertMode());
    window.Timer1Timer();
    EXPECT_EQ(child<QLabel>("StatusPanel3")->text(), QStringLiteral("OVR"));
    // Shift+Insert does not toggle, so overwrite stays on.
    QTest::keyClick(page, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_FALSE(TestFrame::pages(window).insertMode());
}

TEST_F(MainWindowTest, UndoCommandRestoresAProgramChange)
{
    TOknoGl &window = startShown();
    Editor::TEditor *page = window.shell().currentPage();
    page->loadText(QStringLiteral("<P>ala\r\n"));
    page->setSelection(0, 3, 0, 6);
    // The snapshot taken before the program's change is what the undo command returns to;
    // Timer1Timer refreshes the command's enabled state.
    page->TakeUndoSnapshot();
    page->setPageText(QStringLiteral("zupełnie inny tekst"));
    window.Timer1Timer();
    ASSERT_TRUE(action("EdycjaCofnij1")->isEnabled());
    action("EdycjaCofnij1")->trigger();
    EXPECT_EQ(page->pageText(), QStringLiteral("<P>ala\r\n"));
}

TEST_F(MainWindowTest, HintsOverPagesAreSyntaxHintsOnly)
{
    TOknoGl &window = startShown();
    Editor::TEditor *page = window.shell().currentPage();
    page->loadText(QStringLiteral("tekst <TABLE BORDER=1>"));
    // Column 2 falls inside "tekst", outside any tag; column 9 later falls inside "<TABLE".
    page->setCursorPosition(0, 2);
    QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), page->viewport()->mapToGlobal(QPoint(5, 5)));

    // Outside a tag there is no syntax hint, and the page's own tooltip is suppressed too.
    QApplication::sendEvent(page->viewport(), &hint);
    EXPECT_FALSE(QToolTip::isVisible());

    // In a tag, the typing aids' hint: its attributes, then its description on the next line.
    page->setCursorPosition(0, 9);
    QApplication::sendEvent(page->viewport(), &hint);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("TABLE: width, border, ")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("<br>Tabela.")));

    // Replaces the hint source, which now returns its text wherever the cursor is.
    TestFrame::tags(window).setSyntaxHintText(
        [](Editor::TEditor *) { return QStringLiteral("TABLE: tabela"); });
    QApplication::sendEvent(page->viewport(), &hint);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("TABLE: tabela")));

    // A selection, or the hints switch up, shows nothing.
    const auto hidden = [] { return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000); };
    page->setSelection(0, 1, 0, 4);
    QApplication::sendEvent(page->viewport(), &hint);
    EXPECT_TRUE(hidden());
    // With the replaced source even this position outside the tag gets a hint, so the selection
    // and the switch alone explain each hidden case.
    page->setCursorPosition(0, 3);
    QApplication::sendEvent(page->viewport(), &hint);
    ASSERT_TRUE(QToolTip::isVisible());
    button("ChkHTMLHint")->click();
    QApplication::sendEvent(page->viewport(), &hint);
    EXPECT_TRUE(hidden());
}

TEST_F(MainWindowTest, PaletteWritesTheColourNameWhereTheFocusIs)
{
    TOknoGl &window = startShown();
    Editor::TEditor *page = window.shell().currentPage();
    page->loadText(QStringLiteral("<FONT COLOR=xxx>"));
    // Columns 12 to 15 select "xxx"; the palette writes where the focus is, so focus on the page
    // must be waited for.
    page->setSelection(0, 12, 0, 15);
    page->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->hasFocus(); }, 2000));
    button("ColorSpeed14")->click();   // Red
    EXPECT_EQ(page->pageText(), QStringLiteral("<FONT COLOR=Red>"));
    EXPECT_EQ(button("ColorSpeed14")->toolTip(), QStringLiteral("Red"));
    // A single UndoPage restores the text, so the palette's replacement counts as one undo step.
    page->UndoPage();
    EXPECT_EQ(page->pageText(), QStringLiteral("<FONT COLOR=xxx>"));
}

} // namespace
