/*
 * Tests the search-and-replace dialog inside a complete main window. The fixture builds the
 * window, catches every message box into a list, and opens the dialog through the window's named
 * commands. It finds controls by object name in whichever dialog exists at that moment. The tests
 * cover tabs and shortcuts, option summaries, the enabling of buttons, stored settings, find next
 * and replace, and faulty expressions. They also cover tab order, find all and replace all across
 * pages, the preview dialog, cancelling with Escape, jumps from the results list, and the stored
 * clear-before switch.
 */
#include "search/ui/searchdial.h"

#include "app/ui/mainwindow.h"
#include "colormemo/ui/memotext.h"
#include "editor/ui/documentpages.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "search/ui/findresults.h"
#include "search/ui/previewdial.h"
#include "search/ui/searchcommands.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using ColorMemo::MemoPos;
using Editor::TEditor;
using Search::ResultImage;
using Search::TSearchDial;
using Range = std::pair<qint64, qint64>;

namespace {

using TestSupport::PrintTo;

class SearchDialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Message boxes are recorded and answered Ok at once, so no test blocks on one, and the
        // texts can be checked afterwards.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
        // The window is built after the interceptor is set, so messages shown during start are
        // caught too.
        m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")},
                                                  m_options, nullptr);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        // The window goes before the interceptor is cleared, so messages shown while closing are
        // still caught.
        m_window.reset();
        Platform::setMessageInterceptor({});
    }

    Editor::Shell &shell() { return m_window->shell(); }
    Search::SearchCommands &commands()
    {
        return *m_window->findChild<Search::SearchCommands *>();
    }
    Search::ResultsModel &results() { return commands().results().model(); }
    TEditor *page() { return shell().currentPage(); }
    // A further page with that text and file name (the first page is the start's own).
    TEditor *addPage(const QString &text, const QString &fileName = QString())
    {
        TEditor *added = shell().newPage();
        added->loadText(text);
        added->FileName = fileName;
        return added;
    }

    // Opens the dialog on a tab through the window's command.
    TSearchDial &open(const char *command = "TekstZnajdz1")
    {
        // trigger runs the action by object name. A null dialog means the command made none; the
        // test aborts there, because callers hold the returned reference.
        EXPECT_TRUE(m_window->trigger(QString::fromLatin1(command)));
        TSearchDial *dialog = commands().dialog();
        if (!dialog)
            std::abort();
        return *dialog;
    }
    template <typename T>
    T *control(const char *name)
    {
        // The lookup happens in the current dialog each time, so it follows a dialog destroyed and
        // made again; a dialog must be open.
        T *found = commands().dialog()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void setFind(const QString &text) { control<QComboBox>("FindCombo")->setEditText(text); }
    void setReplace(const QString &text) { control<QComboBox>("ReplCombo")->setEditText(text); }
    // Sets a check box or radio button as a click does (its handler runs).
    void setOption(const char *name, bool on)
    {
        // Clicking only when the state differs runs the control's handlers, as a user's click
        // would.
        auto *box = control<QAbstractButton>(name);
        if (box->isChecked() != on)
            box->click();
    }
    void click(const char *name) { control<QPushButton>(name)->click(); }
    QString selection(TEditor *p)
    {
        return p->memoText().selectedText();
    }
    std::pair<qint64, qint64> selectionRange(TEditor *p)
    {
        // Start and length of the page's selection, in the same positions as the result items.
        return {p->memoText().selectionStart().value, p->memoText().selectionLength()};
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Platform::ShownMessage &m : m_messages)
            texts.append(m.caption + u'|' + m.text);
        return texts;
    }

    Platform::SetupOptions m_options;
    std::unique_ptr<App::TOknoGl> m_window;
    QList<Platform::ShownMessage> m_messages;
};

TEST_F(SearchDialTest, CommandsOpenOneDialogOnTheirTab)
{
    // One dialog object serves both commands: tab 0 shows find-only buttons, and tab 1 adds the
    // replace controls.
    TSearchDial &dialog = open("TekstZnajdz1");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Znajdź & zamień"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::Tool);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(control<QTabBar>("ZZTabs")->currentIndex(), 0);
    EXPECT_TRUE(control<QPushButton>("FindAllBtn")->isVisible());
    EXPECT_FALSE(control<QComboBox>("ReplCombo")->isVisible());
    TSearchDial &again = open("TekstZamien1");
    EXPECT_EQ(&again, &dialog);
    EXPECT_EQ(control<QTabBar>("ZZTabs")->currentIndex(), 1);
    for (const char *name : {"ReplLbl", "ReplCombo", "ReplOpt", "ReplBtn", "ReplAllBtn"})
        EXPECT_TRUE(control<QWidget>(name)->isVisible()) << name;
    EXPECT_FALSE(control<QPushButton>("FindAllBtn")->isVisible());
    // The shortcuts are Ctrl+F and Ctrl+R; the buttons sit on the "Edycja" toolbar.
    EXPECT_EQ(m_window->findChild<QAction *>(QStringLiteral("TekstZnajdz1"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_EQ(m_window->findChild<QAction *>(QStringLiteral("TekstZamien1"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+R")));
    // The toolbar button opens the same dialog on the find tab.
    EXPECT_TRUE(m_window->trigger(QStringLiteral("BtnTekstZnajdz")));
    EXPECT_EQ(control<QTabBar>("ZZTabs")->currentIndex(), 0);
    // Hidden, the dialog is destroyed; the next command makes a new one.
    QPointer<TSearchDial> closed(&dialog);
    // Button5 hides the dialog, which is then deleted later; flushing deferred deletions shows it
    // gone and the commands part cleared.
    click("Button5");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(commands().dialog(), nullptr);
    open();
    EXPECT_TRUE(commands().dialog()->isVisible());
}

struct SummaryCase
{
    const char *name;
    std::vector<const char *> checked;
    const char *findOpt;
    const char *replOpt;
};

// Summaries follow a fixed order, not the order of clicks: the third case checks UzReg first, yet
// the case option is listed first. Only UzSS shows on the replace summary, and the empty find
// summary keeps its trailing space.
const SummaryCase kSummaryCases[] = {
    {"none", {}, "Opcje: ", "Opcje:"},
    {"case_and_regex", {"WyszCase", "UzReg"}, "Opcje: wielkość liter, wyrażenia regularne",
     "Opcje:"},
    {"all_in_order", {"UzReg", "UzDot", "WyszSel", "WyszCase", "UzSS"},
     "Opcje: wielkość liter, selekcja, wyrażenia regularne, . = [^\\n]",
     "Opcje: sekwencje specjalne"},
};

class SearchDialSummaries : public SearchDialTest, public testing::WithParamInterface<SummaryCase>
{
};

TEST_P(SearchDialSummaries, FollowTheChecks)
{
    open("TekstZamien1");
    for (const char *name : GetParam().checked)
        setOption(name, true);
    EXPECT_EQ(control<QLabel>("FindOpt")->text(), QString::fromUtf8(GetParam().findOpt));
    EXPECT_EQ(control<QLabel>("ReplOpt")->text(), QString::fromUtf8(GetParam().replOpt));
}

INSTANTIATE_TEST_SUITE_P(All, SearchDialSummaries, testing::ValuesIn(kSummaryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The step buttons are off while ZakresWsz is chosen or WyszSel is on; UzDot can only be used with
// UzReg checked.
TEST_F(SearchDialTest, EnablingFollowsScopeSelectionAndRegex)
{
    open("TekstZamien1");
    const auto steps = [this] {
        return std::pair(control<QPushButton>("FindBtn")->isEnabled(),
                         control<QPushButton>("ReplBtn")->isEnabled());
    };
    EXPECT_EQ(steps(), std::pair(true, true));
    setOption("ZakresWsz", true);
    EXPECT_EQ(steps(), std::pair(false, false));
    setOption("ZakresAkt", true);
    setOption("WyszSel", true);
    EXPECT_EQ(steps(), std::pair(false, false));
    setOption("WyszSel", false);
    EXPECT_EQ(steps(), std::pair(true, true));
    EXPECT_FALSE(control<QCheckBox>("UzDot")->isEnabled());
    setOption("UzReg", true);
    EXPECT_TRUE(control<QCheckBox>("UzDot")->isEnabled());
}

TEST_F(SearchDialTest, OptionButtonSetsTheHeight)
{
    // Exact pixel heights: OptBtn toggles between the short form and the form showing the option
    // boxes.
    TSearchDial &dialog = open();
    EXPECT_EQ(dialog.height(), 232);
    click("OptBtn");
    EXPECT_EQ(dialog.height(), 313);
    EXPECT_TRUE(control<QCheckBox>("WyszCase")->isVisible());
    click("OptBtn");
    EXPECT_EQ(dialog.height(), 232);
}

TEST_F(SearchDialTest, SettingsRoundTrip)
{
    // Two searches run, so the history is "b" then "first", newest first. "zzz" is only typed, so
    // it is stored as the current text, not as an item. Closing with Button5 writes the settings.
    open("TekstZamien1");
    click("OptBtn");
    for (const char *name : {"WyszCase", "UzReg", "UzDot", "UzSS", "ZakresWsz"})
        setOption(name, true);
    setOption("UzPodglad", false);
    page()->loadText(QStringLiteral("abc"));
    setFind(QStringLiteral("first"));
    click("FindAllBtn");
    setFind(QStringLiteral("b"));
    setReplace(QStringLiteral("r1"));
    click("ReplAllBtn");
    setFind(QStringLiteral("zzz"));
    click("Button5");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Platform::SettingsStore &store = shell().settings();
    const QString section = QStringLiteral("Okna\\Znajdź");
    EXPECT_EQ(store.readText(section, QStringLiteral("FindCombo.Items")),
              QStringLiteral("b\nfirst"));
    EXPECT_EQ(store.readText(section, QStringLiteral("FindCombo.Text")), QStringLiteral("zzz"));
    EXPECT_TRUE(store.readBool(section, QStringLiteral("ZakresWsz.Checked"), false));
    EXPECT_FALSE(store.readBool(section, QStringLiteral("ZakresAkt.Checked"), true));
    EXPECT_TRUE(store.readBool(section, QStringLiteral("OptBtn.Down"), false));

    // The reopened dialog reads the stored values; ZakresWsz restored means the step buttons start
    // disabled.
    TSearchDial &dialog = open();
    EXPECT_EQ(control<QComboBox>("FindCombo")->currentText(), QStringLiteral("zzz"));
    EXPECT_EQ(control<QComboBox>("FindCombo")->count(), 2);
    EXPECT_EQ(control<QComboBox>("ReplCombo")->itemText(0), QStringLiteral("r1"));
    EXPECT_EQ(control<QComboBox>("ReplCombo")->currentText(), QStringLiteral("r1"));
    for (const char *name : {"WyszCase", "UzReg", "UzDot", "UzSS", "ZakresWsz"})
        EXPECT_TRUE(control<QAbstractButton>(name)->isChecked()) << name;
    EXPECT_FALSE(control<QAbstractButton>("UzPodglad")->isChecked());
    EXPECT_FALSE(control<QAbstractButton>("ZakresAkt")->isChecked());
    EXPECT_FALSE(control<QAbstractButton>("WyszSel")->isChecked());
    EXPECT_EQ(dialog.height(), 313);
    // The restore refreshed the enabling.
    EXPECT_FALSE(control<QPushButton>("FindBtn")->isEnabled());
}

TEST_F(SearchDialTest, EnterRunsFindNextAndReplace)
{
    page()->loadText(QStringLiteral("ab ab ab"));
    open("TekstZamien1");
    setFind(QStringLiteral("ab"));
    setReplace(QStringLiteral("X"));
    // Enter in the find box runs find next from the caret at 0, selecting the first "ab".
    QTest::keyClick(control<QComboBox>("FindCombo")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(selectionRange(page()), Range(0, 2));
    // Enter in the replace box replaces the selected hit and selects the next one: after "X" the
    // next "ab" starts at 2.
    QTest::keyClick(control<QComboBox>("ReplCombo")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(page()->pageText(), QStringLiteral("X ab ab"));
    EXPECT_EQ(selectionRange(page()), Range(2, 2));
    EXPECT_TRUE(page()->isModified());
    // A selection that is not one whole hit is not replaced: the next hit is selected.
    page()->memoText().setSelection(MemoPos(2), 1);
    // The search goes on past the partial selection [2, 3), so the hit at 2 is skipped and the one
    // at 5 is selected.
    click("ReplBtn");
    EXPECT_EQ(page()->pageText(), QStringLiteral("X ab ab"));
    EXPECT_EQ(selectionRange(page()), Range(5, 2));
    // Disabled, Enter runs nothing.
    setOption("ZakresWsz", true);
    // With ZakresWsz the step buttons are disabled, and Enter neither moves the selection nor
    // shows a message.
    QTest::keyClick(control<QComboBox>("FindCombo")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(selectionRange(page()), Range(5, 2));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(SearchDialTest, FindNextNeverWraps)
{
    // CR LF counts as two positions, so the hits are at 0 and 5. A third search finds nothing,
    // keeps the selection and shows one information message.
    page()->loadText(QStringLiteral("x\r\ny x"));
    open();
    setFind(QStringLiteral("x"));
    click("FindBtn");
    click("FindBtn");
    EXPECT_EQ(selectionRange(page()), Range(5, 1));
    click("FindBtn");
    EXPECT_EQ(selectionRange(page()), Range(5, 1));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(
                                  "Wyszukiwanie: informacja|Nie znaleziono szukanego wyrażenia.")});
}

TEST_F(SearchDialTest, BadExpressionShowsTheEngineTextAndSelectsTheFault)
{
    page()->loadText(QStringLiteral("abc"));
    open();
    click("OptBtn");
    setOption("UzReg", true);
    setOption("UzDot", true);
    // The unmatched ")" is at index 2 of the pattern; the error selects exactly that character in
    // the find box.
    setFind(QStringLiteral("ab)c"));
    click("FindBtn");
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Wyszukiwanie: błąd"));
    EXPECT_TRUE(m_messages[0].text.startsWith(QStringLiteral("Błąd w wyrażeniu regularnym.\r\n")));
    EXPECT_TRUE(m_messages[0].text.endsWith(u'.'));
    QLineEdit *edit = control<QComboBox>("FindCombo")->lineEdit();
    EXPECT_EQ(edit->selectionStart(), 2);
    EXPECT_EQ(edit->selectedText(), QStringLiteral(")"));
    // Nothing was searched and nothing remembered.
    EXPECT_EQ(selectionRange(page()), Range(0, 0));
    // No item means a failed compile is not added to the history.
    EXPECT_EQ(control<QComboBox>("FindCombo")->count(), 0);
}

TEST_F(SearchDialTest, TabOrder)
{
    TSearchDial &dialog = open("TekstZamien1");
    click("OptBtn");
    // UzReg must be on for UzDot to be enabled and so to take part in the order; OptBtn first
    // shows the option boxes.
    setOption("UzReg", true);
    QApplication::setActiveWindow(&dialog);
    control<QComboBox>("FindCombo")->setFocus();
    QStringList order;
    // Fifteen Tab presses visit 14 stops and come back to FindCombo, which shows that the order
    // wraps. Of the scope radio buttons only ZakresAkt is a stop.
    for (int i = 0; i < 15; ++i) {
        // The line edit of a combo box has no name of its own: its box stands for it.
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused->objectName().isEmpty() && focused->parentWidget())
            focused = focused->parentWidget();
        order.append(focused ? focused->objectName() : QStringLiteral("(none)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QStringList expected = {"FindCombo", "ReplCombo", "FindBtn", "ReplBtn", "ReplAllBtn",
                                  "ZakresAkt", "WyszCase", "WyszSel", "UzReg", "UzDot",
                                  "UzSS", "UzPodglad", "OptBtn", "Button5", "FindCombo"};
    EXPECT_EQ(order, expected);
}

TEST_F(SearchDialTest, FindAllListsHitsOfEveryPageAndTheSummary)
{
    // The first page has hits at 0 and 6, since CR LF counts as two. The second page's hit is at
    // 1, since the character outside the BMP counts as one. The untitled page's document is empty,
    // and others show the file name only.
    page()->loadText(QStringLiteral("<td>\r\n<TD>"));
    TEditor *second = addPage(QStringLiteral("\U0001F600<td>"), QStringLiteral("/tmp/a/b.html"));
    open();
    setFind(QStringLiteral("<td"));
    setOption("ZakresWsz", true);
    click("FindAllBtn");
    EXPECT_TRUE(m_window->findChild<QDockWidget *>(QStringLiteral("TbarWyniki"))->isVisible());
    ASSERT_EQ(results().size(), 4);
    const auto &first = results().item(0);
    EXPECT_EQ(first.image, ResultImage::Hit);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.document, QString());
    EXPECT_EQ(results().item(1).index, 6);   // after a CR LF break
    EXPECT_EQ(results().item(1).caption, QStringLiteral("<TD"));
    EXPECT_EQ(results().item(2).index, 1);   // after a character outside the BMP
    EXPECT_EQ(results().item(2).document, QStringLiteral("b.html"));
    EXPECT_EQ(results().item(2).documentId, second->DocumentId());
    EXPECT_EQ(results().item(3).image, ResultImage::Summary);
    EXPECT_EQ(results().item(3).caption,
              QStringLiteral("Znaleziono 3 wystąpień wyrażenia \"<td\"."));
    EXPECT_TRUE(m_messages.isEmpty());

    // Without the switch the list grows; with it the list starts again.
    click("FindAllBtn");
    EXPECT_EQ(results().size(), 8);
    commands().results().setClearBefore(true);
    click("FindAllBtn");
    EXPECT_EQ(results().size(), 4);
}

// Big pages are copied into memory kept from the command before: each command must see the
// page as it stands, not the longer text copied before.
TEST_F(SearchDialTest, BulkCommandsOnABigPageSeeItsTextAsItStandsNow)
{
    // 9,000,000 characters; the two hits are at filler.size() and filler.size()+4, followed by the
    // summary.
    const QString filler = QStringLiteral("ab ").repeated(3'000'000);   // 9 MB
    page()->loadText(filler + QStringLiteral("<td><td>"));
    open();
    setFind(QStringLiteral("<td"));
    commands().results().setClearBefore(true);
    click("FindAllBtn");
    ASSERT_EQ(results().size(), 3);
    EXPECT_EQ(results().item(1).index, filler.size() + 4);

    // Shorter now, its only hit elsewhere: nothing of the old tail may be found.
    page()->setPageText(QStringLiteral("<td>") + filler.left(filler.size() - 30));
    click("FindAllBtn");
    ASSERT_EQ(results().size(), 2);
    EXPECT_EQ(results().item(0).index, 0);

    // Replace all compares the copy with the page before it writes: it must write.
    open("TekstZamien1");
    setOption("UzPodglad", false);
    setFind(QStringLiteral("<td>"));
    setReplace(QStringLiteral("<th>"));
    click("ReplAllBtn");
    EXPECT_TRUE(page()->pageText().startsWith(QStringLiteral("<th>ab ")));
}

// Both bulk commands report nothing found with a box offering not to show it again. Replace all
// still appends a summary counting 0.
TEST_F(SearchDialTest, NothingFoundByTheBulkCommands)
{
    page()->loadText(QStringLiteral("abc"));
    open("TekstZamien1");
    setFind(QStringLiteral("q"));
    click("ReplAllBtn");
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Zamiana: informacja"));
    EXPECT_TRUE(m_messages[0].dontShowAgainBox);
    EXPECT_EQ(results().item(results().size() - 1).caption,
              QStringLiteral("Zamieniono 0 wystąpień wyrażenia \"q\"."));
    open("TekstZnajdz1");
    click("FindAllBtn");
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages[1].caption, QStringLiteral("Wyszukiwanie: informacja"));
    EXPECT_TRUE(m_messages[1].dontShowAgainBox);
    EXPECT_EQ(m_messages[1].text, QStringLiteral("Nie znaleziono szukanego wyrażenia."));
}

// One replace-all case on "aXa\r\naXa": whether WyszSel is on, the selection set before, the
// expected text, the indexes of the replacement items, and the selection after.
struct ReplaceFixture
{
    const char *name;
    bool inSelection;
    qint64 selStart, selLength;
    const char16_t *result;
    std::vector<qint64> indexes;        // of the replacement items
    std::pair<qint64, qint64> selectionAfter;
};

// "aXa\r\naXa": X replaced by "--"; with WyszSel only [2, 7) is searched.
const ReplaceFixture kReplaceFixtures[] = {
    {"whole_page", false, 1, 2, u"a--a\r\na--a", {1, 7}, {1, 2}},
    {"in_selection", true, 1, 4, u"a--a\r\naXa", {1}, {1, 5}},
    {"in_selection_after_break", true, 5, 3, u"aXa\r\na--a", {6}, {5, 4}},
};

class SearchReplaceAll : public SearchDialTest, public testing::WithParamInterface<ReplaceFixture>
{
};

TEST_P(SearchReplaceAll, ItemsAndSelection)
{
    const ReplaceFixture &f = GetParam();
    page()->loadText(QStringLiteral("aXa\r\naXa"));
    page()->memoText().setSelection(MemoPos(f.selStart), f.selLength);
    open("TekstZamien1");
    // Lower-case "x" finds "X" because case is ignored by default.
    setFind(QStringLiteral("x"));
    setReplace(QStringLiteral("--"));
    setOption("WyszSel", f.inSelection);
    click("ReplAllBtn");
    EXPECT_EQ(page()->pageText(), QString::fromUtf16(f.result));
    ASSERT_EQ(results().size(), int(f.indexes.size()) + 1);
    for (size_t i = 0; i < f.indexes.size(); ++i) {
        const Search::ResultItem &item = results().item(int(i));
        EXPECT_EQ(item.image, ResultImage::Replacement);
        EXPECT_EQ(item.index, f.indexes[i]);
        EXPECT_EQ(item.caption, QStringLiteral("X"));
        EXPECT_EQ(item.replacement, QStringLiteral("--"));
        // Each item's index must point at "--" in the new page text.
        EXPECT_EQ(page()->memoText().textRange(MemoPos(item.index), 2), QStringLiteral("--"));
    }
    EXPECT_EQ(selectionRange(page()), f.selectionAfter);
    EXPECT_TRUE(page()->isModified());
    // One undo brings the text and the selection back.
    page()->UndoPage();
    EXPECT_EQ(page()->pageText(), QStringLiteral("aXa\r\naXa"));
}

INSTANTIATE_TEST_SUITE_P(All, SearchReplaceAll, testing::ValuesIn(kReplaceFixtures),
                         [](const auto &info) { return std::string(info.param.name); });

// A hit may end on the CR of a break ("." matches it unless UzDot): replacing it replaces the
// hit and nothing more, so the LF after it stays, by replace all and by replace alike.
TEST_F(SearchDialTest, HitEndingOnACarriageReturnLeavesTheLineFeed)
{
    for (const char *button : {"ReplAllBtn", "ReplBtn"}) {
        SCOPED_TRACE(button);
        // "x." in regex mode, with UzDot off, matches "x" and the CR.
        page()->loadText(QStringLiteral("ax\r\nb"));
        page()->memoText().setSelection(MemoPos(0), 0);
        open("TekstZamien1");
        setFind(QStringLiteral("x."));
        setReplace(QStringLiteral("y"));
        setOption("UzReg", true);
        setOption("UzDot", false);
        // For ReplBtn the hit is selected first with FindBtn, since replace acts on a selected
        // whole hit.
        if (std::string(button) == "ReplBtn")
            click("FindBtn");
        click(button);
        // The CR went with the hit and the LF stayed: "ay\nb".
        EXPECT_EQ(page()->pageText(), QStringLiteral("ay\nb"));
        m_messages.clear();
    }
}

TEST_F(SearchDialTest, PageWithoutHitsKeepsItsUndo)
{
    TEditor *first = page();
    first->loadText(QStringLiteral("one"));
    // The snapshot makes "one" the undo state, and the page is then modified to "two".
    first->TakeUndoSnapshot();
    first->setPageText(QStringLiteral("two"));
    addPage(QStringLiteral("q q"));
    open("TekstZamien1");
    click("OptBtn");
    setOption("UzPodglad", false);
    setOption("ZakresWsz", true);
    setFind(QStringLiteral("q"));
    setReplace(QStringLiteral("r"));
    // Replace all over every page finds nothing on the first page. It must add no undo step there,
    // so one undo still returns "one".
    click("ReplAllBtn");
    EXPECT_EQ(shell().pages().at(1)->pageText(), QStringLiteral("r r"));
    EXPECT_EQ(first->pageText(), QStringLiteral("two"));
    first->UndoPage();
    EXPECT_EQ(first->pageText(), QStringLiteral("one"));
}

class SearchPreviewTest : public SearchDialTest
{
protected:
    // Three pages: two with hits, one without. The preview is answered from inside its exec().
    void SetUp() override
    {
        // Pages: the start page with two hits, "none" with none, and "c.html" with one; the dialog
        // is left ready for replace all of "b" with "BB".
        SearchDialTest::SetUp();
        page()->loadText(QStringLiteral("ab\r\nab"));
        addPage(QStringLiteral("none"), QStringLiteral("/x/none.html"));
        addPage(QStringLiteral("xab"), QStringLiteral("/x/c.html"));
        open("TekstZamien1");
        setOption("ZakresWsz", true);
        setFind(QStringLiteral("b"));
        setReplace(QStringLiteral("BB"));
    }
    // Runs replace all, answering the preview with the button after unchecking the listed rows.
    // The preview is looked for until it shows (the matching runs its own event loop first).
    void replaceAllAnswering(const char *button, std::vector<int> uncheck = {})
    {
        // The timer keeps firing while the preview runs its modal loop, and stops before pressing
        // a button, so it answers once. Rows are recorded as "column 0/column 1", and the first
        // change as "column 0>column 2" of the first row's first child.
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *preview = qobject_cast<Search::TPodgladZamianyDial *>(
                QApplication::activeModalWidget());
            if (!preview || !preview->isVisible())
                return;
            answer.stop();
            auto *list = preview->findChild<QTreeWidget *>();
            m_rows.clear();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                m_rows.append(list->topLevelItem(i)->text(0) + u'/'
                              + list->topLevelItem(i)->text(1));
            }
            // Expanded, a page lists each change's line before and after.
            list->topLevelItem(0)->setExpanded(true);
            if (list->topLevelItem(0)->childCount() > 0) {
                m_firstChange = list->topLevelItem(0)->child(0)->text(0) + u'>'
                                + list->topLevelItem(0)->child(0)->text(2);
            }
            for (int row : uncheck)
                list->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
            preview->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        answer.start();
        click("ReplAllBtn");
        // A timer still active means no preview ever appeared.
        EXPECT_FALSE(answer.isActive()) << "no preview";
    }
    QStringList m_rows;
    QString m_firstChange;
};

TEST_F(SearchPreviewTest, CancelAppliesNothingAndAddsNoItem)
{
    const int before = results().size();
    replaceAllAnswering("BtnAnuluj");
    // Only pages with hits are listed, with their hit counts.
    EXPECT_EQ(m_rows, (QStringList{QStringLiteral("bez nazwy/2"), QStringLiteral("c.html/1")}));
    EXPECT_EQ(m_firstChange, QStringLiteral("ab>aBB"));
    EXPECT_EQ(shell().pages().at(0)->pageText(), QStringLiteral("ab\r\nab"));
    EXPECT_EQ(shell().pages().at(2)->pageText(), QStringLiteral("xab"));
    EXPECT_FALSE(shell().pages().at(2)->isModified());
    // Cancel adds no result item at all, not even a summary.
    EXPECT_EQ(results().size(), before);
}

TEST_F(SearchPreviewTest, ApplyChangesCheckedPagesWithOneUndoEach)
{
    replaceAllAnswering("BtnZamien");
    TEditor *first = shell().pages().at(0);
    TEditor *third = shell().pages().at(2);
    EXPECT_EQ(first->pageText(), QStringLiteral("aBB\r\naBB"));
    EXPECT_EQ(third->pageText(), QStringLiteral("xaBB"));
    EXPECT_FALSE(shell().pages().at(1)->isModified());
    // 2 + 1 replacements; each changed page then takes back all of them with a single undo.
    EXPECT_EQ(results().item(results().size() - 1).caption,
              QStringLiteral("Zamieniono 3 wystąpień wyrażenia \"b\"."));
    first->UndoPage();
    third->UndoPage();
    EXPECT_EQ(first->pageText(), QStringLiteral("ab\r\nab"));
    EXPECT_EQ(third->pageText(), QStringLiteral("xab"));
}

TEST_F(SearchPreviewTest, UncheckedPageIsLeftAlone)
{
    replaceAllAnswering("BtnZamien", {0});
    EXPECT_EQ(shell().pages().at(0)->pageText(), QStringLiteral("ab\r\nab"));
    EXPECT_EQ(shell().pages().at(2)->pageText(), QStringLiteral("xaBB"));
    // The first row is unchecked, so only the third page's hit is replaced.
    EXPECT_EQ(results().size(), 2);   // one replacement and the summary
}

// Escape while replace all matches: nothing is written, only the summary with 0 is added.
TEST_F(SearchDialTest, EscapeDuringReplaceAllLeavesEveryPageAsItWas)
{
    // Four pages of 1,200,000 characters each. The zero timer sends Escape as soon as events are
    // processed while replace all runs.
    const QString text = QStringLiteral("ab ").repeated(400000);
    page()->loadText(text);
    for (int i = 0; i < 3; ++i)
        addPage(text);
    open("TekstZamien1");
    setOption("ZakresWsz", true);
    setOption("UzPodglad", false);
    setFind(QStringLiteral("b"));
    setReplace(QStringLiteral("c"));
    QTimer::singleShot(0, [this] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(commands().dialog(), &escape);
    });
    click("ReplAllBtn");
    for (TEditor *p : shell().pages()) {
        EXPECT_EQ(p->pageText(), text);
        EXPECT_FALSE(p->isModified());
    }
    // The only item is the summary with 0; nothing is written and no box is shown.
    ASSERT_EQ(results().size(), 1);
    EXPECT_EQ(results().item(0).caption,
              QStringLiteral("Zamieniono 0 wystąpień wyrażenia \"b\"."));
    EXPECT_TRUE(m_messages.isEmpty());
    // The dialog is still there: the key cancelled the command, not the dialog.
    EXPECT_NE(commands().dialog(), nullptr);
}

// Once Escape is seen no further page is searched: the hits so far stay listed.
TEST_F(SearchDialTest, EscapeDuringFindAllStopsAtOnce)
{
    // Escape stops find all early, so every listed hit must come from the first page, and the
    // summary's count must equal the number of hits listed.
    const QString text = QStringLiteral("ab ").repeated(400000);
    TEditor *first = page();
    first->loadText(text);
    for (int i = 0; i < 3; ++i)
        addPage(text);
    open();
    setOption("ZakresWsz", true);
    setFind(QStringLiteral("b"));
    QTimer::singleShot(0, [this] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(commands().dialog(), &escape);
    });
    click("FindAllBtn");
    // Escape may come before the first hit: then nothing at all is listed.
    ASSERT_GE(results().size(), 1);
    EXPECT_LT(results().size(), 400001);   // not even the first page went to its end
    const Search::ResultItem &last = results().item(results().size() - 1);
    EXPECT_EQ(last.caption, QStringLiteral("Znaleziono %1 wystąpień wyrażenia \"b\".")
                                .arg(results().size() - 1));
    for (int i = 0; i + 1 < results().size(); ++i)
        ASSERT_EQ(results().item(i).documentId, first->DocumentId());
}

TEST_F(SearchDialTest, JumpSelectsTheHitAndReportsAClosedPage)
{
    TEditor *first = page();
    // Replacing "wyraz" with the six-character "słowo!" gives the items' positions in the new
    // texts: 2 on the first page after the character outside the BMP and a space, and 3 on the
    // second after CR LF.
    first->loadText(QStringLiteral("\U0001F600 wyraz"));
    TEditor *second = addPage(QStringLiteral("x\r\nwyraz"));
    open("TekstZamien1");
    click("OptBtn");
    setOption("ZakresWsz", true);
    setOption("UzPodglad", false);
    setFind(QStringLiteral("wyraz"));
    setReplace(QStringLiteral("słowo!"));
    click("ReplAllBtn");
    ASSERT_EQ(results().size(), 3);
    Search::FindResultsSheet &sheet = commands().results();
    // Double-clicking item 0 activates its page and selects the replacement there.
    sheet.FindResultsDblClick(0);
    EXPECT_EQ(page(), first);
    EXPECT_EQ(selection(first), QStringLiteral("słowo!"));
    // Enter on the list jumps as well.
    QTreeView *view = sheet.view();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(page(), second);
    EXPECT_EQ(selectionRange(second), Range(3, 6));
    // A summary line goes nowhere.
    sheet.FindResultsDblClick(2);
    EXPECT_EQ(page(), second);
    EXPECT_TRUE(m_messages.isEmpty());
    // Cleared so that closing the page asks nothing; jumping to an item of a closed page then only
    // shows a message.
    second->setModified(false);
    shell().closePage(second);
    sheet.FindResultsDblClick(1);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "Wyszukiwanie: informacja|Okienko z tym dokumentem zostało już zamknięte!")});
}

TEST_F(SearchDialTest, ClearBeforeSwitchIsStoredWithTheWindow)
{
    // The click turns the switch on. Closing writes it, and a window built again in this test must
    // read it back into both the results sheet and the button.
    m_window->findChild<QAbstractButton *>(QStringLiteral("BtnWynikiClBef"))->click();
    EXPECT_TRUE(commands().results().clearBefore());
    m_window->close();
    m_window.reset();
    m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")}, m_options,
                                              nullptr);
    EXPECT_TRUE(commands().results().clearBefore());
    EXPECT_TRUE(m_window->findChild<QAbstractButton *>(QStringLiteral("BtnWynikiClBef"))
                    ->isChecked());
}

} // namespace
