// The help in the composed main window: the "Po&moc" items, the insertion pages' "?" buttons,
// F1 by context, the help window's links and its closing with the main window.
#include "insertion/ui/datedialog.h"
#include "setup/ui/helpcommands.h"
#include "setup/ui/helpwindow.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;

class HelpTest : public TestFrame::ShownWindow
{
protected:
    // The recording opener is installed before the base fixture sets up, so the recorder is
    // already in place for everything the base fixture does. Every URL is kept in m_opened and
    // reported as opened.
    void SetUp() override
    {
        Setup::HelpCommands::setUrlOpener([this](const QUrl &url) {
            m_opened.append(url);
            return true;
        });
        TestFrame::ShownWindow::SetUp();
    }
    // The opener is reset only after the base teardown, so the lambda, which captures this
    // fixture, is not left installed once the fixture is gone.
    void TearDown() override
    {
        TestFrame::ShownWindow::TearDown();
        Setup::HelpCommands::setUrlOpener({});
    }
    Setup::HelpCommands &help() { return TestFrame::part<Setup::HelpCommands>(*m_window); }
    // The file name of the page in the help window; empty while it is not shown.
    QString shownPage()
    {
        Setup::HelpWindow *window = help().window();
        if (!window || !window->isVisible())
            return QString();
        return window->page().fileName();
    }
    // Key clicks go to the focused widget of the active window, so the window is activated both
    // ways and then awaited. A failed wait ends only this helper, not the calling test.
    void activate()
    {
        m_window->activateWindow();
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Every URL passed to the desktop opener, in order; staying empty proves nothing left the help
    // window.
    QList<QUrl> m_opened;
};

// An action's object name paired with the help page file it must show.
struct ItemCase
{
    const char *item;
    const char *page;
};

// Each item is triggered in turn and must leave its own page shown.
TEST_F(HelpTest, MenuItemsOpenTheirTopics)
{
    const ItemCase cases[] = {{"PomocZaczynamy1", "1.html"}, {"PomocHistoria1", "2.html"},
                              {"PomocLicencja1", "40.html"}, {"PomocIndeks1", "index.html"}};
    for (const ItemCase &c : cases) {
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(c.item))) << c.item;
        EXPECT_EQ(shownPage(), QString::fromLatin1(c.page)) << c.item;
    }
    // One window for all of them.
    EXPECT_EQ(m_window->findChildren<Setup::HelpWindow *>().size(), 1);
    EXPECT_TRUE(m_opened.isEmpty());
}

// ReadMe must be handed to the desktop as a local file that actually exists, not shown in the help
// window.
TEST_F(HelpTest, ReadMeAndWebEntriesGoToTheDesktop)
{
    ASSERT_TRUE(m_window->trigger(QStringLiteral("PomocReadMe1")));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_opened[0].isLocalFile());
    EXPECT_EQ(m_opened[0].fileName(), QStringLiteral("readme.txt"));
    EXPECT_TRUE(QFileInfo(m_opened[0].toLocalFile()).isFile());

    // The menu ends with the two web pages.
    const QList<QAction *> items = child<QMenu>("Pomoc1")->actions();
    // The last two actions are taken as the web entries; each must pass exactly one https URL to
    // the opener.
    ASSERT_GE(items.size(), 2);
    for (QAction *item : items.mid(items.size() - 2)) {
        m_opened.clear();
        item->trigger();
        ASSERT_EQ(m_opened.size(), 1) << item->objectName().toStdString();
        EXPECT_EQ(m_opened[0].scheme(), QStringLiteral("https"));
    }
    // None of these entries may show the help window.
    EXPECT_TRUE(shownPage().isEmpty());
}

// Tab i holds button BtnPomocZakladki(i+1) and opens page 10+i; for example, the first tab gives
// BtnPomocZakladki1 and 10.html, and the eleventh gives BtnPomocZakladki11 and 20.html.
TEST_F(HelpTest, EveryInsertionPageHelpButtonOpensItsTopic)
{
    auto *pages = child<QTabWidget>("NbHTML");
    ASSERT_EQ(pages->count(), 11);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        const QList<QToolButton *> buttons = pages->widget(i)->findChildren<QToolButton *>(
            QStringLiteral("BtnPomocZakladki%1").arg(i + 1));
        ASSERT_EQ(buttons.size(), 1) << i;
        EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("Pomoc na temat bieżącej zakładki"));
        buttons[0]->click();
        EXPECT_EQ(shownPage(), QStringLiteral("%1.html").arg(10 + i));
    }
}

// A topic number with no page falls back to the index.
TEST_F(HelpTest, TopicWithoutPageOpensTheIndex)
{
    m_window->shell().showHelpTopic(99);
    EXPECT_EQ(shownPage(), QStringLiteral("index.html"));
}

// The context of the focused control or of its nearest parent that has one.
TEST_F(HelpTest, ContextTopicsOfTheWindowsControls)
{
    // A topic of nullopt means the control and all its parents have no context topic.
    struct Case
    {
        const char *name;
        std::optional<int> topic;
    };
    const Case cases[] = {{"ShPliki", 30},   {"FiltrPlikow", 30}, {"ShProjekty", 31},
                          {"ShTagi", 32},    {"TgPodBrowserem", 32}, {"ShWstawki", 33},
                          {"Splitter3", 32}, {"NbEdytora", std::nullopt},
                          {"TbarPliki", std::nullopt}};
    for (const Case &c : cases) {
        const QWidget *widget = child<QWidget>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(Setup::HelpCommands::contextTopicOf(widget), c.topic) << c.name;
    }
    // The page itself has no context either, which is why F1 there gives the index.
    EXPECT_EQ(Setup::HelpCommands::contextTopicOf(page()), std::nullopt);
}

// The topic is found by the object name alone.
TEST_F(HelpTest, F1OverTheFolderTreeOpensTheFilePanelTopic)
{
    // The folder tree by its name inside the file panel, whoever builds it.
    auto *tree = child<QWidget>("FolderyTree");
    // When no widget of that name exists, one is created inside PlGorny, with a layout added if
    // the host has none, and shown.
    if (!tree) {
        auto *host = child<QWidget>("PlGorny");
        tree = new QWidget(host);
        tree->setObjectName(QStringLiteral("FolderyTree"));
        if (!host->layout())
            new QVBoxLayout(host);
        host->layout()->addWidget(tree);
        tree->show();
    }
    // Without a focus policy, setFocus would not make the widget the focus widget and the
    // assertion below would fail.
    tree->setFocusPolicy(Qt::StrongFocus);
    child<QTabWidget>("NbUslug")->setCurrentIndex(0);
    activate();
    tree->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tree);
    QTest::keyClick(tree, Qt::Key_F1);
    EXPECT_EQ(shownPage(), QStringLiteral("30.html"));
}

TEST_F(HelpTest, F1InThePageOpensTheIndexAndTheMenuItemToo)
{
    activate();
    page()->setFocus();
    QTest::keyClick(page(), Qt::Key_F1);
    EXPECT_EQ(shownPage(), QStringLiteral("index.html"));
    // The window is closed so that the next check, which treats a hidden window as no page, proves
    // the menu item shows it again.
    help().window()->close();
    // The same command from the menu, with the focus in the tag sheet, is the index too.
    child<QTabWidget>("NbUslug")->setCurrentIndex(2);
    child<QWidget>("TgPodBrowserem")->setFocus();
    child<QAction>("PomocIndeks1")->trigger();
    EXPECT_EQ(shownPage(), QStringLiteral("index.html"));
}

TEST_F(HelpTest, F1OverAnOpenMenuOpensItsTopic)
{
    // The menu must be exposed before F1 is sent to it.
    activate();
    auto *ogonki = child<QMenu>("Ogonki1");
    ogonki->popup(m_window->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ogonki));
    // A submenu's items count for the top-level menu that holds it.
    QMenu *submenu = ogonki->actions().first()->menu();
    ASSERT_NE(submenu, nullptr);
    // The first action's submenu reports the topic of Ogonki1, which holds it.
    EXPECT_EQ(Setup::HelpCommands::menuTopicOf(submenu), 54);
    QTest::keyClick(ogonki, Qt::Key_F1);
    EXPECT_EQ(shownPage(), QStringLiteral("54.html"));
    // Opening the topic also closes the menu.
    EXPECT_FALSE(ogonki->isVisible());
}

TEST_F(HelpTest, HelpWindowGoesWithTheMainWindow)
{
    ASSERT_TRUE(m_window->trigger(QStringLiteral("PomocZaczynamy1")));
    ASSERT_FALSE(shownPage().isEmpty());
    // Closing the main window must hide the help window too.
    ASSERT_TRUE(m_window->close());
    EXPECT_FALSE(help().window()->isVisible());
}

TEST_F(HelpTest, DateDialogHelpOpensItsTopic)
{
    bool asked = false;
    // The handler runs while the dialog is modal; it presses the dialog's Pomoc button, checks the
    // page, then rejects the dialog so the trigger below returns.
    TestSupport::whenModal<Insertion::TDateDialog>([&](Insertion::TDateDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("Pomoc"))->click();
        asked = true;
        EXPECT_EQ(shownPage(), QStringLiteral("5.html"));
        // The help window is usable beside the modal dialog: it belongs to it meanwhile.
        EXPECT_EQ(help().window()->parentWidget(), dialog);
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawDaticzas1")));
    // The flag proves the dialog was actually shown and the checks inside the handler ran.
    EXPECT_TRUE(asked);
    // Once the dialog is gone the window stays up, the main window's again.
    ASSERT_NE(help().window(), nullptr);
    EXPECT_EQ(help().window()->parentWidget(), m_window.get());
    EXPECT_EQ(shownPage(), QStringLiteral("5.html"));
}

// The help window alone, on a folder of two pages.
TEST(HelpWindow, HelpLinksStayOutsideLinksGoToTheDesktop)
{
    // Both pages hold the same anchor x, so the fragment link has a target.
    QTemporaryDir dir;
    for (const char *name : {"a.html", "b.html"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<HTML><BODY><A NAME=\"x\">x</A></BODY></HTML>");
    }
    QList<QUrl> opened;
    Setup::HelpWindow window([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    window.showPage(dir.filePath(QStringLiteral("a.html")));
    // A relative link is followed inside the window, and a fragment link keeps the same page.
    Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("b.html")));
    EXPECT_EQ(window.page().fileName(), QStringLiteral("b.html"));
    Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("#x")));
    EXPECT_EQ(window.page().fileName(), QStringLiteral("b.html"));
    // An absolute https link leaves the page unchanged and goes to the opener, exactly once.
    Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("https://www.w3.org/")));
    EXPECT_EQ(window.page().fileName(), QStringLiteral("b.html"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.w3.org/")));
}

} // namespace
