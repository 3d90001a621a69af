// The tag at a page's caret taken up into the attribute grid of the whole main window, and the
// tag rewritten from the grid.
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "platform/programfolders.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "plugins/pluginmessages.h"
#include "plugins/ui/pagerequests.h"
#include "tags/ui/taggrid.h"
#include "tags/ui/taglist.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ColorMemo::MemoPos;
using Editor::TEditor;
using Sci = QsciScintillaBase;
using TestSupport::PrintTo;

const QString kFixture = QStringLiteral(TEST_DATA_DIR "/grid.ini");

using TestSupport::whenModal;

// The insertion primitives as a recorder: what the tag list asks to be put around a selection.
class RecordingInsertion : public Editor::Insertion
{
public:
    void wrap(const QString &before, const QString &after) override
    {
        wraps.append({before, after});
    }
    void block(const QString &, const QString &) override { ADD_FAILURE() << "block"; }
    void insertPlain(const QString &) override { ADD_FAILURE() << "insertPlain"; }
    bool snapshotSwitch() const override { return true; }
    void setSnapshotSwitch(bool) override {}

    QList<QPair<QString, QString>> wraps;
};

// A shown main window whose tag definitions are the grid fixture.
class TagEditingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The user's data folder comes first in the program folder lookup.
        m_userCopy
            = Platform::ProgramFolders::userDataRoot() + QStringLiteral("/konfiguracja/tags.ini");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_userCopy).path()));
        QFile::remove(m_userCopy);
        ASSERT_TRUE(QFile::copy(kFixture, m_userCopy));
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        m_window.reset();
        Platform::setMessageInterceptor({});
        QFile::remove(m_userCopy);
    }

    App::TOknoGl &start()
    {
        m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")}, m_options,
                                                  nullptr);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }
    // Starts the window with a page holding text, the caret where "|" is (removed).
    TEditor *startWith(const QString &marked)
    {
        start();
        load(marked);
        return page();
    }
    void load(const QString &marked)
    {
        QString text = marked;
        const qsizetype caret = text.indexOf(u'|');
        ASSERT_GE(caret, 0);
        text.remove(caret, 1);
        page()->loadText(text);
        page()->memoText().setSelection(MemoPos(caret), 0);
        page()->viewport()->repaint();
    }

    Editor::Shell &shell() { return m_window->shell(); }
    TEditor *page() { return shell().currentPage(); }
    Tags::TagCommands &tags() { return TestFrame::tags(*m_window); }
    Tags::TagGrid *grid() { return tags().tagGrid(); }
    QString selected() { return page()->memoText().selectedText(); }
    QString labelText(const char *name)
    {
        return m_window->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    template <typename T> T *child(const char *name)
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }
    void pressF3() { child<QAction>("HTMLEdytujznacznik1")->trigger(); }
    int rowOf(const QString &title)
    {
        for (int row = 0; row < grid()->rowCount(); ++row) {
            if (grid()->item(row, 0) && grid()->item(row, 0)->text() == title)
                return row;
        }
        ADD_FAILURE() << "no row " << title.toStdString();
        return -1;
    }
    QLineEdit *lineOf(const QString &title)
    {
        QWidget *editor = grid()->valueEditor(rowOf(title));
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            return combo->lineEdit();
        return qobject_cast<QLineEdit *>(editor);
    }
    QPoint pointOf(qint64 pos)
    {
        const auto byte = static_cast<unsigned long>(page()->memoText().toByte(MemoPos(pos)).value);
        const long x = page()->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(byte));
        const long y = page()->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(byte));
        const long height = page()->SendScintilla(Sci::SCI_TEXTHEIGHT, 0UL);
        return QPoint(int(x) + 1, int(y + height / 2));
    }
    // A double click as the window system delivers one: a click, then the double click in place
    // of the second press, then its release.
    void doubleClick(qint64 pos)
    {
        const QPoint point = pointOf(pos);
        QTest::mouseClick(page()->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(page()->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(page()->viewport(), Qt::LeftButton, {}, point);
    }
    bool gridCleared()
    {
        return grid()->isHidden() && grid()->rowCount() == 1 && !grid()->valueEditor(0)
               && labelText("TagiZnacznik").isEmpty() && labelText("TagiOpis").isEmpty();
    }

    QString m_userCopy;
    Platform::SetupOptions m_options;
    std::unique_ptr<App::TOknoGl> m_window;
    QList<Platform::ShownMessage> m_messages;
};

struct TakeUpCase
{
    const char *name;
    const char16_t *text; // "|" marks the caret
    const char16_t *pageAfter;
    const char16_t *selected; // the selection after F3
    const char16_t *label;    // TagiZnacznik
    const char16_t *description;
    int rows; // rows shown in the grid; 0: the grid stays hidden
};

constexpr TakeUpCase kTakeUpCases[] = {
    {"known_tag_rewritten", u"<p>x <TD WID|TH=10 NOWRAP ONCLICK=\"Go()\">y",
     u"<p>x <td width=\"10\" nowrap onclick=\"Go()\">y",
     u"<td width=\"10\" nowrap onclick=\"Go()\">", u"Tag: <TD>", u"Komorka", 7},
    {"already_normal_left_as_it_is", u"<td width=\"5\"| nowrap>", u"<td width=\"5\" nowrap>",
     u"<td width=\"5\" nowrap>", u"Tag: <TD>", u"Komorka", 7},
    {"closing_tag_shown_only", u"x</TA|BLE>", u"x</TABLE>", u"</TABLE>",
     u"Tag: <TABLE>  (kończący)", u"Ten znacznik nie jest obsługiwany.", 0},
    {"closing_known_tag_shown_only", u"</t|d>", u"</td>", u"</td>", u"Tag: <TD>  (kończący)",
     u"Komorka", 0},
    {"comment_changes_nothing", u"<!-- uw|aga -->", u"<!-- uwaga -->", u"<!-- uwaga -->", u"", u"",
     0},
    {"unknown_tag_described_only", u"<BLINK| x=1>", u"<BLINK x=1>", u"<BLINK x=1>", u"Tag: <BLINK>",
     u"Ten znacznik nie jest obsługiwany.", 0},
    // A ">" in a quoted value cuts the tag: shown, but a rewrite would break the page.
    {"tag_cut_in_quotes_not_rewritten", u"<a hr|ef=\"x\" onclick=\"a>b\">",
     u"<a href=\"x\" onclick=\"a>b\">", u"<a href=\"x\" onclick=\"a>", u"Tag: <A>", u"Odsylacz", 0},
    {"caret_after_a_tag_finds_nothing", u"<b>|x", u"<b>x", u"", u"", u"", 0},
    {"no_attributes_defined_still_rewritten", u"<BR CLEAR=all|>", u"<br clear=all>",
     u"<br clear=all>", u"Tag: <BR>", u"Zlamanie wiersza", 0},
    // HTML 4.01's full form of a bool attribute keeps the option selected.
    {"bool_with_value_kept", u"<option value=1 selec|ted=\"selected\">x",
     u"<option value=\"1\" selected>x", u"<option value=\"1\" selected>", u"Tag: <OPTION>",
     u"Opcja", 2},
    {"tag_over_lines", u"<A\r\n HR|EF=x.html\r\n TARGET=_top>",
     u"<a href=\"x.html\" target=\"_top\">", u"<a href=\"x.html\" target=\"_top\">", u"Tag: <A>",
     u"Odsylacz", 2},
};

class TakeUpByF3 : public TagEditingTest, public testing::WithParamInterface<TakeUpCase>
{
};

TEST_P(TakeUpByF3, SelectsDescribesFillsAndRewrites)
{
    const TakeUpCase &c = GetParam();
    startWith(QString::fromUtf16(c.text));
    const QString before = page()->pageText();
    pressF3();
    EXPECT_EQ(page()->pageText(), QString::fromUtf16(c.pageAfter));
    EXPECT_EQ(selected(), QString::fromUtf16(c.selected));
    EXPECT_EQ(labelText("TagiZnacznik"), QString::fromUtf16(c.label));
    EXPECT_EQ(labelText("TagiOpis"), QString::fromUtf16(c.description));
    EXPECT_EQ(grid()->isHidden(), c.rows == 0);
    if (c.rows > 0) {
        EXPECT_EQ(grid()->rowCount(), c.rows);
    }
    // Nothing rewritten, nothing modified: the page can be closed without a question.
    EXPECT_EQ(page()->isModified(), page()->pageText() != before);
    if (!QString::fromUtf16(c.label).isEmpty()) {
        EXPECT_EQ(child<QTabWidget>("NbUslug")->currentIndex(), 2);
    }
    if (c.rows > 0) {
        EXPECT_EQ(child<QStackedWidget>("TgNotebook1")->currentIndex(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeUpByF3, testing::ValuesIn(kTakeUpCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TagEditingTest, F3OnEveryWayOfWritingAndItsUndo)
{
    startWith(QStringLiteral("<TD WIDTH=10 NOW|RAP>"));
    // Taken up from the list page, the grid's page comes forward.
    tags().EPopWstZnaczClick();
    m_options.setChecked(QStringLiteral("_OgEdytMale"), false);
    pressF3();
    EXPECT_EQ(page()->pageText(), QStringLiteral("<TD WIDTH=\"10\" NOWRAP>"));
    EXPECT_EQ(child<QStackedWidget>("TgNotebook1")->currentIndex(), 0);
    EXPECT_EQ(child<QLabel>("TagiZnacznik")->toolTip(), QStringLiteral("<TD>"));
    // The rewrite is one undo step of the page.
    page()->UndoPage();
    EXPECT_EQ(page()->pageText(), QStringLiteral("<TD WIDTH=10 NOWRAP>"));

    // A tag longer than any cut keeps every character of its values.
    const QString title(600, u't');
    load(QStringLiteral("<td title=\"") + title + QStringLiteral("\" wid|th=5>"));
    m_options.setChecked(QStringLiteral("_OgEdytMale"), true);
    pressF3();
    EXPECT_EQ(page()->pageText(),
              QStringLiteral("<td width=\"5\" title=\"") + title + QStringLiteral("\">"));
}

TEST_F(TagEditingTest, EveryKeystrokeRewritesTheTagAndKeepsItSelected)
{
    startWith(QStringLiteral("<p><td wi|dth=5 nowrap>x"));
    pressF3();
    QLineEdit *width = lineOf(QStringLiteral("width"));
    ASSERT_NE(width, nullptr);
    width->selectAll();
    QTest::keyClick(width, Qt::Key_1);
    EXPECT_EQ(page()->pageText(), QStringLiteral("<p><td width=\"1\" nowrap>x"));
    EXPECT_EQ(selected(), QStringLiteral("<td width=\"1\" nowrap>"));
    QTest::keyClick(width, Qt::Key_0);
    EXPECT_EQ(page()->pageText(), QStringLiteral("<p><td width=\"10\" nowrap>x"));
    EXPECT_EQ(selected(), QStringLiteral("<td width=\"10\" nowrap>"));

    // A choice takes a typed value, written bare as its definition says.
    QTest::keyClicks(lineOf(QStringLiteral("align")), QStringLiteral("right"));
    EXPECT_EQ(selected(), QStringLiteral("<td width=\"10\" nowrap align=right>"));
    // An emptied value leaves the tag; a bool set to "[nie]" too.
    width->selectAll();
    QTest::keyClick(width, Qt::Key_Backspace);
    auto *nowrap = qobject_cast<QComboBox *>(grid()->valueEditor(rowOf(QStringLiteral("nowrap"))));
    ASSERT_NE(nowrap, nullptr);
    nowrap->setCurrentText(QStringLiteral("[nie]"));
    EXPECT_EQ(page()->pageText(), QStringLiteral("<p><td align=right>x"));
    EXPECT_EQ(selected(), QStringLiteral("<td align=right>"));
}

TEST_F(TagEditingTest, UnknownControlTypeIsReportedAndKeepsATextRow)
{
    startWith(QStringLiteral("<td| bad=1>"));
    pressF3();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Edycja znacznika: błąd"));
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("TAGS.INI: [td],bad - niewłaściwy typ kontrolki / inny błąd:slider"));
    EXPECT_EQ(m_messages[0].buttons, QMessageBox::Ok);
    EXPECT_NE(lineOf(QStringLiteral("bad")), nullptr);
    EXPECT_EQ(page()->pageText(), QStringLiteral("<td bad=1>"));
}

// Ways in which a page's caret or selection moves away from the tag in the grid.
enum class Move { TabSwitch, SelectRangeRequest, Search, ArrowKey, Click, Undo };

struct MoveCase
{
    const char *name;
    Move move;
    bool clearsAtOnce; // else at the grid's next keystroke, which then writes nothing
};

constexpr MoveCase kMoveCases[] = {
    {"tab_switch", Move::TabSwitch, true},
    // The request switches to its page as a click on the tab would.
    {"select_range_request", Move::SelectRangeRequest, true},
    // A search selects what it found without a key or a click in the page.
    {"search_selects_elsewhere", Move::Search, false},
    {"arrow_key", Move::ArrowKey, true},
    {"click", Move::Click, true},
    {"undo", Move::Undo, false},
};

class GridClearing : public TagEditingTest, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(GridClearing, TheGridNeverWritesWhereTheUserHasLeft)
{
    const MoveCase &c = GetParam();
    TEditor *first = startWith(QStringLiteral("<b>abc</b> <TD wid|th=5>"));
    pressF3();
    ASSERT_EQ(first->pageText(), QStringLiteral("<b>abc</b> <td width=\"5\">"));
    QPointer<QLineEdit> width = lineOf(QStringLiteral("width"));
    switch (c.move) {
    case Move::TabSwitch:
        shell().newPage();
        break;
    case Move::SelectRangeRequest: {
        Plugins::PageRequests requests(shell());
        // Characters 3 to 6, "abc", through the plug-in message.
        requests.selectRange({Plugins::WM_PLUGIN_SELECT_RANGE, 0xFFFF, (3 << 16) | 3});
        ASSERT_EQ(selected(), QStringLiteral("abc"));
        break;
    }
    case Move::Search:
        first->memoText().setSelection(MemoPos(3), 3);
        break;
    case Move::ArrowKey:
        QTest::keyClick(first, Qt::Key_Left);
        break;
    case Move::Click:
        QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, pointOf(1));
        break;
    case Move::Undo:
        first->UndoPage();
        break;
    }
    const QString moved = first->pageText();
    EXPECT_EQ(gridCleared(), c.clearsAtOnce);
    if (width)
        QTest::keyClicks(width, QStringLiteral("77"));
    EXPECT_EQ(first->pageText(), moved);
    EXPECT_TRUE(gridCleared());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridClearing, testing::ValuesIn(kMoveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TagEditingTest, DoubleClickTakesUpATagAndSelectsAWordElsewhere)
{
    startWith(QStringLiteral("|Ala ma kota <TD WIDTH=3> i psa"));
    doubleClick(16);
    EXPECT_EQ(page()->pageText(), QStringLiteral("Ala ma kota <td width=\"3\"> i psa"));
    EXPECT_EQ(selected(), QStringLiteral("<td width=\"3\">"));
    EXPECT_EQ(labelText("TagiZnacznik"), QStringLiteral("Tag: <TD>"));

    doubleClick(9);
    EXPECT_EQ(selected(), QStringLiteral("kota"));
    EXPECT_TRUE(gridCleared());
    EXPECT_EQ(page()->pageText(), QStringLiteral("Ala ma kota <td width=\"3\"> i psa"));
}

TEST_F(TagEditingTest, EscapeInTheGridGivesThePageBackWithTheTagSelected)
{
    startWith(QStringLiteral("<td wi|dth=5>"));
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    pressF3();
    QLineEdit *width = lineOf(QStringLiteral("width"));
    EXPECT_TRUE(width->hasFocus()) << "the fill gives the grid the focus";
    QTest::keyClick(width, Qt::Key_Escape);
    EXPECT_TRUE(page()->hasFocus());
    EXPECT_EQ(selected(), QStringLiteral("<td width=\"5\">"));
    // Tab goes from value to value, round to the first.
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Tab);
    EXPECT_TRUE(grid()->valueEditor(1)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(grid()->currentValueRow(), grid()->rowCount() - 1);
}

class FileRow : public TagEditingTest
{
protected:
    void SetUp() override
    {
        TagEditingTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
        QFile file(m_dir.filePath(QStringLiteral("sub/Cel.HTML")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Clicks the ellipsis of the href row and answers the file dialog with a file, or cancels.
    void pick(const QString &file)
    {
        QAbstractButton *ellipsis = grid()->ellipsisButton(rowOf(QStringLiteral("href")));
        ASSERT_NE(ellipsis, nullptr);
        whenModal<QFileDialog>([this, file](QFileDialog *dialog) {
            m_dialogTitle = dialog->windowTitle();
            m_dialogName = dialog->objectName();
            m_filters = dialog->nameFilters();
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            static_cast<QDialog *>(dialog)->accept();
        });
        ellipsis->click();
    }

    QTemporaryDir m_dir;
    QString m_dialogTitle;
    QString m_dialogName;
    QStringList m_filters;
};

TEST_F(FileRow, ChosenFileIsWrittenRelativeToTheDocument)
{
    startWith(QStringLiteral("<a hr|ef=\"old.html\">"));
    page()->FileName = m_dir.filePath(QStringLiteral("strona.html"));
    pressF3();
    pick(QString());
    EXPECT_EQ(m_dialogTitle, QStringLiteral("Wyznacz plik (jako URI)"));
    EXPECT_EQ(m_dialogName, QStringLiteral("GridDial"));
    EXPECT_EQ(m_filters,
              (QStringList{"Pliki typu *.htm;*.html (*.htm *.html)", "Wszystkie pliki (*.*) (*)"}));
    EXPECT_EQ(page()->pageText(), QStringLiteral("<a href=\"old.html\">")) << "cancel";

    pick(m_dir.filePath(QStringLiteral("sub/Cel.HTML")));
    EXPECT_EQ(page()->pageText(), QStringLiteral("<a href=\"sub/Cel.HTML\">"));
    EXPECT_EQ(selected(), QStringLiteral("<a href=\"sub/Cel.HTML\">"));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FileRow, UntitledPageGetsTheFullPathAfterANote)
{
    startWith(QStringLiteral("<a hr|ef=\"old.html\">"));
    pressF3();
    const QString target = m_dir.filePath(QStringLiteral("sub/Cel.HTML"));
    pick(target);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Ścieżka względna do pliku: informacja"));
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("Wybrałeś plik znajdujący się na innym dysku niż dokument.\r\n"
                             "Nie da się wygenerować ścieżki względnej."));
    EXPECT_TRUE(m_messages[0].dontShowAgainBox);
    EXPECT_EQ(page()->pageText(), QStringLiteral("<a href=\"") + target + QStringLiteral("\">"));
}

// How the tag list asks for an insertion.
enum class Ask { TagButton, StyleButton, Enter, ShiftEnter, DoubleClick };

struct InsertCase
{
    const char *name;
    const char *caption; // the list item
    Ask ask;
    bool lowerCaseOption; // _OgWstMale: the insertion's business, never the tag list's
    const char *before;
    const char *after;
};

constexpr InsertCase kInsertCases[] = {
    {"button_tag_with_end", "A", Ask::TagButton, true, "<A>", "</A>"},
    {"button_tag_option_off", "A", Ask::TagButton, false, "<A>", "</A>"},
    {"optional_end_counts", "TD", Ask::Enter, true, "<TD>", "</TD>"},
    {"no_end", "BR", Ask::DoubleClick, false, "<BR>", ""},
    {"button_style", "OPTION", Ask::StyleButton, true, "\r\nOPTION {", "}"},
    {"shift_enter_style_option_off", "A", Ask::ShiftEnter, false, "\r\nA {", "}"},
};

class InsertFromList : public TagEditingTest, public testing::WithParamInterface<InsertCase>
{
};

TEST_P(InsertFromList, PassesTheCaptionToTheInsertionsWrap)
{
    const InsertCase &c = GetParam();
    start();
    RecordingInsertion insertion;
    shell().setInsertion(&insertion);
    m_options.setChecked(QStringLiteral("_OgWstMale"), c.lowerCaseOption);
    tags().EPopWstZnaczClick();
    auto *list = child<QTreeWidget>("TgList");
    EXPECT_TRUE(child<QWidget>("TgPanelWstawiania")->isVisible());
    child<QToolButton>("BtnWstJakoTag")->click();
    EXPECT_TRUE(insertion.wraps.isEmpty()) << "nothing is selected in the list";

    const auto items = list->findItems(QString::fromLatin1(c.caption), Qt::MatchExactly, 0);
    ASSERT_EQ(items.size(), 1);
    list->setCurrentItem(items[0]);
    switch (c.ask) {
    case Ask::TagButton:
        child<QToolButton>("BtnWstJakoTag")->click();
        break;
    case Ask::StyleButton:
        child<QToolButton>("BtnWstawJakoStyl")->click();
        break;
    case Ask::Enter:
        QTest::keyClick(list, Qt::Key_Return);
        break;
    case Ask::ShiftEnter:
        QTest::keyClick(list, Qt::Key_Return, Qt::ShiftModifier);
        break;
    case Ask::DoubleClick:
        Q_EMIT list->itemDoubleClicked(items[0], 0);
        break;
    }
    ASSERT_EQ(insertion.wraps.size(), 1);
    EXPECT_EQ(insertion.wraps[0].first, QString::fromLatin1(c.before));
    EXPECT_EQ(insertion.wraps[0].second, QString::fromLatin1(c.after));
    tags().tagListPanel()->showPage(Tags::TagListPanel::EditPage);
    EXPECT_FALSE(child<QWidget>("TgPanelWstawiania")->isVisible());
    shell().setInsertion(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertFromList, testing::ValuesIn(kInsertCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Through the frame's own insertion: the insertion's setup option decides the letter case of
// what the list inserts around the selection.
TEST_F(TagEditingTest, ListInsertsAroundTheSelectionInTheCaseOfTheOption)
{
    struct Row
    {
        bool lowerCaseOption;
        bool asStyle;
        const char16_t *text;
    };
    const Row rows[] = {
        {true, false, u"<a>x</a>"},
        {false, false, u"<A>x</A>"},
        {true, true, u"\r\na {x}"},
        {false, true, u"\r\nA {x}"},
    };
    start();
    ASSERT_NE(shell().insertion(), nullptr);
    // Up: the inserted tag is not taken up (and rewritten in the grid's letter case).
    child<QToolButton>("ChkAuto")->setChecked(false);
    tags().EPopWstZnaczClick();
    auto *list = child<QTreeWidget>("TgList");
    const auto items = list->findItems(QStringLiteral("A"), Qt::MatchExactly, 0);
    ASSERT_EQ(items.size(), 1);
    for (const Row &row : rows) {
        load(QStringLiteral("x|"));
        page()->memoText().setSelection(MemoPos(0), 1);
        m_options.setChecked(QStringLiteral("_OgWstMale"), row.lowerCaseOption);
        list->setCurrentItem(items[0]);
        child<QToolButton>(row.asStyle ? "BtnWstawJakoStyl" : "BtnWstJakoTag")->click();
        EXPECT_EQ(page()->pageText(), QString::fromUtf16(row.text));
        EXPECT_EQ(selected(), QStringLiteral("x"));
    }
}

TEST_F(TagEditingTest, WithoutAPageTheCommandsSaySoAndDoNothing)
{
    start();
    RecordingInsertion insertion;
    shell().setInsertion(&insertion);
    ASSERT_TRUE(shell().closePage(page()));
    ASSERT_EQ(page(), nullptr);
    pressF3();
    tags().BtnWstJakoTagClick(QStringLiteral("a"));
    tags().BtnWstawJakoStylClick(QStringLiteral("a"));
    ASSERT_EQ(m_messages.size(), 3);
    for (const Platform::ShownMessage &message : m_messages)
        EXPECT_EQ(message.text, QStringLiteral("Żaden dokument nie jest otwarty w edytorze!"));
    EXPECT_TRUE(insertion.wraps.isEmpty());
    EXPECT_EQ(tags().takeUpTagAtCaret(true, 0), Editor::TagTakeUp::NotFound);
    shell().setInsertion(nullptr);
}

TEST_F(TagEditingTest, TakeUpAnswersWhatItFoundFromTheLowestPositionOn)
{
    startWith(QStringLiteral("<i>x</i><B>|"));
    EXPECT_EQ(tags().takeUpTagAtCaret(false, 0), Editor::TagTakeUp::NotFound);
    EXPECT_EQ(selected(), QString());
    EXPECT_EQ(tags().takeUpTagAtCaret(true, 9), Editor::TagTakeUp::NotFound);
    EXPECT_EQ(tags().takeUpTagAtCaret(true, 8), Editor::TagTakeUp::Shown);
    EXPECT_EQ(selected(), QStringLiteral("<B>"));
    load(QStringLiteral("<td>|"));
    EXPECT_EQ(tags().takeUpTagAtCaret(true, 0), Editor::TagTakeUp::Loaded);
    EXPECT_EQ(page()->pageText(), QStringLiteral("<td>"));
    EXPECT_EQ(shell().tagEditing(), &tags());
}

// With the automatic interpretation switch down, the insertion takes up the tag it inserted.
TEST_F(TagEditingTest, InsertedTagIsTakenUpByTheAutomaticInterpretation)
{
    startWith(QStringLiteral("<td>x</td> |tekst"));
    ASSERT_NE(shell().insertion(), nullptr);
    shell().insertion()->wrap(QStringLiteral("<TD NOWRAP>"), QStringLiteral("</TD>"));
    EXPECT_EQ(page()->pageText(), QStringLiteral("<td>x</td> <td nowrap></td>tekst"));
    EXPECT_EQ(selected(), QStringLiteral("<td nowrap>"));
    EXPECT_EQ(labelText("TagiZnacznik"), QStringLiteral("Tag: <TD>"));
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_EQ(grid()->value(rowOf(QStringLiteral("nowrap"))), QStringLiteral("[tak]"));

    child<QToolButton>("ChkAuto")->setChecked(false);
    load(QStringLiteral("|"));
    tags().clearTagGrid();
    shell().insertion()->wrap(QStringLiteral("<B>"), QString());
    EXPECT_TRUE(gridCleared());
    EXPECT_EQ(selected(), QString());
}

TEST_F(TagEditingTest, WithAPreviewEngineEachCompositionIsWrittenToTheSamplePage)
{
    startWith(QStringLiteral("<td wi|dth=5>"));
    tags().setTagPreview(true);
    pressF3();
    ASSERT_EQ(shell().tempFiles().size(), 1);
    const QString path = shell().tempFiles()[0];
    EXPECT_TRUE(path.endsWith(QStringLiteral("/~KAVO$Hint.HTML")));
    QFile sample(path);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        sample.readAll().endsWith("<body><td width=\"5\">Wlaz\xB3 kotek na p\xB3otek i mruga..."));
    sample.close();
    lineOf(QStringLiteral("width"))->end(false);
    QTest::keyClick(lineOf(QStringLiteral("width")), Qt::Key_7);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sample.readAll().contains("<body><td width=\"57\">"));
    EXPECT_EQ(shell().tempFiles().size(), 1);

    m_options.setChecked(QStringLiteral("_PdUse"), false);
    QTest::keyClick(lineOf(QStringLiteral("width")), Qt::Key_8);
    sample.close();
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sample.readAll().contains("<body><td width=\"57\">")) << "not written";
}

TEST_F(TagEditingTest, AutomaticInterpretationSwitchHint)
{
    start();
    auto *chkAuto = child<QToolButton>("ChkAuto");
    EXPECT_EQ(chkAuto->toolTip(),
              QStringLiteral("Autointerpretacja wstawianego znacznika, czyli automatyczne \r\n"
                             "ładowanie go na zakładkę 'Tagi' zaraz po wstawieniu"));
    EXPECT_EQ(chkAuto->statusTip(),
              QStringLiteral("Jeśli opcja ta jest zaznaczona, każdy znacznik zaraz po wstawieniu "
                             "będzie gotowy do edycji na zakładce 'Tagi'."));
    auto *f3 = child<QAction>("HTMLEdytujznacznik1");
    EXPECT_EQ(f3->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(f3->statusTip(), QStringLiteral("Powoduje natychmiastowe przejście do trybu edycji "
                                              "parametrów znacznika na zakładce 'Tagi'"));
    EXPECT_TRUE(child<QMenu>("HTML1")->actions().contains(f3));
}

} // namespace
