/*
 * Tests TMyNotebook, which shows one added control at a time, and the tab strip of DocumentPages.
 * The fixture shows a 400 by 300 notebook and makes three parentless controls held through
 * QPointer; AddPage reparents them to the notebook. The tests cover ShowPage's wrapping of
 * out-of-range indexes, which page is shown after RemovePage, OnEmpty and OnNotEmpty firing once
 * per transition, duplicate adds, and a layout that asks only the shown page for its size.
 */
#include "editor/ui/documentpages.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/notebook.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace Editor;

namespace {

using TestSupport::PrintTo;

// A shown notebook and three plain controls, not yet added.
class NotebookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_notebook.resize(400, 300);
        m_notebook.show();
        // Visibility and focus checks only mean something once the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_notebook));
        for (int i = 0; i < int(m_controls.size()); ++i)
            m_controls[i] = new QWidget;   // the notebook becomes the parent
    }
    void TearDown() override
    {
        // This runs before m_notebook is destroyed; a control already deleted has a null QPointer,
        // and deleting null does nothing.
        for (const QPointer<QWidget> &control : m_controls)
            delete control.data();
    }
    void addAll()
    {
        for (int i = 0; i < int(m_controls.size()); ++i)
            m_notebook.AddPage(QStringLiteral("page %1").arg(i), m_controls[i]);
    }
    // The indexes of the controls that are visible.
    std::vector<int> visiblePages() const
    {
        // Each control is asked directly, so a page the notebook failed to hide still shows up
        // here.
        std::vector<int> shown;
        for (int i = 0; i < int(m_controls.size()); ++i) {
            if (m_controls[i] && m_controls[i]->isVisible())
                shown.push_back(i);
        }
        return shown;
    }

    TMyNotebook m_notebook;
    std::array<QPointer<QWidget>, 3> m_controls;
};

TEST_F(NotebookTest, StartsEmptyAndShowPageThenDoesNothing)
{
    EXPECT_TRUE(m_notebook.IsEmpty());
    EXPECT_EQ(m_notebook.CurrentIndex(), -1);
    // With no pages, ShowPage leaves the current index at -1.
    m_notebook.ShowPage(0);
    EXPECT_EQ(m_notebook.CurrentIndex(), -1);
    EXPECT_FALSE(m_notebook.IsValidIndex(0));
    EXPECT_EQ(m_notebook.page(0), nullptr);
}

TEST_F(NotebookTest, AddPageShowsTheNewPageAndFiresNotEmptyOnce)
{
    QSignalSpy notEmpty(&m_notebook, &TMyNotebook::OnNotEmpty);
    QSignalSpy empty(&m_notebook, &TMyNotebook::OnEmpty);
    // Disabled first, so the next check shows that AddPage enables the control.
    m_controls[0]->setEnabled(false);
    m_notebook.AddPage(QStringLiteral("first"), m_controls[0]);
    EXPECT_EQ(notEmpty.count(), 1);
    EXPECT_TRUE(m_controls[0]->isEnabled());
    m_notebook.AddPage(QStringLiteral("second"), m_controls[1]);
    m_notebook.AddPage(QStringLiteral("third"), m_controls[2]);

    EXPECT_EQ(notEmpty.count(), 1);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(m_notebook.count(), 3);
    // The page added last becomes current, and it is the only one visible.
    EXPECT_EQ(m_notebook.CurrentIndex(), 2);
    EXPECT_EQ(visiblePages(), std::vector<int>{2});
    EXPECT_EQ(m_controls[1]->parentWidget(), &m_notebook);
    QApplication::processEvents();   // the layout places its widgets
    EXPECT_EQ(m_controls[2]->geometry(), m_notebook.rect());   // fills the notebook
    EXPECT_EQ(m_notebook.titles(),
              QStringList({QStringLiteral("first"), QStringLiteral("second"),
                           QStringLiteral("third")}));
    EXPECT_EQ(m_notebook.indexOf(m_controls[1]), 1);
    EXPECT_EQ(m_notebook.page(1), m_controls[1]);
}

TEST_F(NotebookTest, TitlesMayRepeatAndAreSetByIndex)
{
    m_notebook.AddPage(QStringLiteral("bez nazwy"), m_controls[0]);
    m_notebook.AddPage(QStringLiteral("bez nazwy"), m_controls[1]);
    m_notebook.setTitle(1, QStringLiteral("index.html"));
    // An out-of-range index is ignored, and title() returns an empty string for it.
    m_notebook.setTitle(5, QStringLiteral("ignored"));
    EXPECT_EQ(m_notebook.titles(),
              QStringList({QStringLiteral("bez nazwy"), QStringLiteral("index.html")}));
    EXPECT_EQ(m_notebook.title(5), QString());
}

TEST_F(NotebookTest, ShownPageHasTheFocus)
{
    addAll();
    m_notebook.activateWindow();
    // Focus only goes to widgets in the active window, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_notebook));
    // A plain QWidget does not take focus by default.
    m_controls[1]->setFocusPolicy(Qt::StrongFocus);
    m_notebook.ShowPage(1);
    EXPECT_TRUE(m_controls[1]->hasFocus());
}

struct ShowCase
{
    const char *name;
    int index;
    int shown;
};

// Any index from count upward wraps to the first page; any negative index means the last.
constexpr ShowCase kShowCases[] = {
    {"first", 0, 0},
    {"middle", 1, 1},
    {"last", 2, 2},
    {"one_past_last_means_first", 3, 0},
    {"far_past_last_means_first", 40, 0},
    {"minus_one_means_last", -1, 2},
    {"any_negative_means_last", -7, 2},
};

class NotebookShowPage : public NotebookTest, public testing::WithParamInterface<ShowCase>
{};

TEST_P(NotebookShowPage, ShowsEnablesAndHidesTheOthers)
{
    const ShowCase &row = GetParam();
    addAll();
    // The test starts from page 1, so the other rows move the current page.
    m_notebook.ShowPage(1);
    // The target is disabled first to show that ShowPage enables it again.
    m_controls[row.shown]->setEnabled(false);
    m_notebook.ShowPage(row.index);
    EXPECT_EQ(m_notebook.CurrentIndex(), row.shown);
    EXPECT_EQ(visiblePages(), std::vector<int>{row.shown});
    EXPECT_TRUE(m_controls[row.shown]->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(All, NotebookShowPage, testing::ValuesIn(kShowCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct RemoveCase
{
    const char *name;
    int current;
    int removed;
    int shownControl;   // which of the three controls is shown afterwards
    int currentIndex;
};

// With current 2 and page 0 removed, pages 1 and 2 remain; index 2 is now past the end, so the
// first page, control 1, is shown.
constexpr RemoveCase kRemoveCases[] = {
    // The page that moves into the removed one's position is shown.
    {"current_middle_shows_the_next", 1, 1, 2, 1},
    {"current_first_shows_the_next", 0, 0, 1, 0},
    // Closing the rightmost page shows the first one.
    {"current_last_shows_the_first", 2, 2, 0, 0},
    // The index stays: the page now at that index (or the first) is shown.
    {"before_current_keeps_the_index", 1, 0, 2, 1},
    {"before_current_last_wraps_to_first", 2, 0, 1, 0},
    {"after_current_keeps_the_current", 0, 2, 0, 0},
};

class NotebookRemovePage : public NotebookTest, public testing::WithParamInterface<RemoveCase>
{};

TEST_P(NotebookRemovePage, ShowsThePageThatTookThePositionAndKeepsTheControl)
{
    const RemoveCase &row = GetParam();
    addAll();
    m_notebook.ShowPage(row.current);
    QSignalSpy empty(&m_notebook, &TMyNotebook::OnEmpty);
    QWidget *removed = m_controls[row.removed];

    // RemovePage takes the control, not an index.
    m_notebook.RemovePage(removed);

    EXPECT_EQ(m_notebook.count(), 2);
    EXPECT_EQ(m_notebook.indexOf(removed), -1);
    EXPECT_EQ(m_notebook.CurrentIndex(), row.currentIndex);
    EXPECT_EQ(m_notebook.page(row.currentIndex), m_controls[row.shownControl]);
    EXPECT_EQ(visiblePages(), std::vector<int>{row.shownControl});
    // The notebook does not delete a removed control; TearDown frees it.
    EXPECT_FALSE(m_controls[row.removed].isNull());   // not freed
    EXPECT_EQ(empty.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(All, NotebookRemovePage, testing::ValuesIn(kRemoveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(NotebookTest, EachEmptyAndNotEmptyTransitionFiresOnce)
{
    QSignalSpy notEmpty(&m_notebook, &TMyNotebook::OnNotEmpty);
    QSignalSpy empty(&m_notebook, &TMyNotebook::OnEmpty);
    m_notebook.AddPage(QStringLiteral("a"), m_controls[0]);
    m_notebook.AddPage(QStringLiteral("b"), m_controls[1]);
    m_notebook.RemovePage(m_controls[1]);
    EXPECT_EQ(empty.count(), 0);

    m_notebook.RemovePage(m_controls[0]);   // closing the only page
    EXPECT_EQ(empty.count(), 1);
    EXPECT_TRUE(m_notebook.IsEmpty());
    EXPECT_EQ(m_notebook.CurrentIndex(), -1);
    EXPECT_TRUE(visiblePages().empty());

    m_notebook.RemovePage(m_controls[0]);   // not a page any more: nothing happens
    EXPECT_EQ(empty.count(), 1);

    // After the notebook was empty, a new page becomes index 0 and OnNotEmpty fires a second time.
    m_notebook.AddPage(QStringLiteral("c"), m_controls[2]);
    EXPECT_EQ(notEmpty.count(), 2);
    EXPECT_EQ(m_notebook.CurrentIndex(), 0);
    EXPECT_EQ(visiblePages(), std::vector<int>{2});
}

TEST_F(NotebookTest, AddingAPageTwiceKeepsOneEntry)
{
    addAll();
    // Adding a page that is already there keeps its entry and old title but shows it.
    m_notebook.AddPage(QStringLiteral("again"), m_controls[0]);
    EXPECT_EQ(m_notebook.count(), 3);
    EXPECT_EQ(m_notebook.CurrentIndex(), 0);
    EXPECT_EQ(m_notebook.title(0), QStringLiteral("page 0"));
}

// A control that counts how often a layout asks it for its minimum size.
class CountingControl : public QWidget
{
public:
    // Every control shares one counter.
    explicit CountingControl(int *asked) : m_asked(asked) {}
    QSize minimumSizeHint() const override
    {
        ++*m_asked;
        // Every control reports the same size, so the notebook's own hint must equal it.
        return QSize(50, 40);
    }

private:
    int *m_asked;
};

// With many pages open, adding and showing a page asks only the shown page for its size: a
// layout that asked every page made opening n pages cost n * n questions (minutes for 2000).
TEST_F(NotebookTest, AddingPagesAsksOnlyTheShownOneForItsSize)
{
    int asked = 0;
    constexpr int kPages = 200;
    // The pages are removed at the end, before the unique_ptrs delete the controls at scope exit.
    std::vector<std::unique_ptr<CountingControl>> controls;
    for (int i = 0; i < kPages; ++i) {
        controls.push_back(std::make_unique<CountingControl>(&asked));
        m_notebook.AddPage(QStringLiteral("p"), controls.back().get());
        QCoreApplication::processEvents();   // the layout pass of each addition
    }
    m_notebook.ShowPage(0);
    QCoreApplication::processEvents();
    // A layout asking every page on each addition would ask 1 + 2 + … + 200 = 20100 times; the
    // bound allows ten questions per page.
    EXPECT_LT(asked, 10 * kPages);
    EXPECT_EQ(m_notebook.minimumSizeHint(), QSize(50, 40));
    for (auto &control : controls)
        m_notebook.RemovePage(control.get());
}

} // namespace

namespace {

// The tab strip of the document pages follows the pages through additions, removals anywhere
// and retitles, duplicate titles included.
TEST(DocumentPagesTabs, TabsFollowThePagesThroughEveryKindOfChange)
{
    QWidget sheet;
    DocumentPages pages(&sheet, Text::Charset::Windows1250);
    // The lambda reads the tab texts afresh on each call.
    const auto tabs = [&] {
        QStringList texts;
        for (int i = 0; i < pages.tabStrip()->count(); ++i)
            texts.append(pages.tabStrip()->tabText(i));
        return texts;
    };
    QList<TEditor *> made;
    for (int i = 0; i < 5; ++i)
        made.append(pages.newPage());
    pages.setTitle(made[1], QStringLiteral("a.html"));
    pages.setTitle(made[3], QStringLiteral("a.html"));
    EXPECT_EQ(tabs(), (QStringList{QStringLiteral("bez nazwy"), QStringLiteral("a.html"),
                                   QStringLiteral("bez nazwy"), QStringLiteral("a.html"),
                                   QStringLiteral("bez nazwy")}));
    EXPECT_EQ(pages.tabStrip()->currentIndex(), 4);

    // One removal from the middle and one from the front leave made[1], made[3] and made[4].
    pages.removePage(made[2]);
    pages.removePage(made[0]);
    pages.setTitle(made[4], QStringLiteral("b.html"));
    EXPECT_EQ(tabs(), (QStringList{QStringLiteral("a.html"), QStringLiteral("a.html"),
                                   QStringLiteral("b.html")}));
    pages.removePage(made[4]);
    pages.removePage(made[1]);
    pages.removePage(made[3]);
    EXPECT_TRUE(tabs().isEmpty());
    // Once every page is gone, a new page's tab is at index 0 and current.
    made.append(pages.newPage());
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("bez nazwy")});
    EXPECT_EQ(pages.tabStrip()->currentIndex(), 0);
}

} // namespace
