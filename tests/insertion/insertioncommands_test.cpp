// The insertion commands in the main window: every control by name, the primitives' take-up of
// the inserted tag, repeating, the entry modes, the shortcuts with the focus in a page.
#include "insertioncommands_rows.h"

#include "colormemo/ui/memotext.h"
#include "editor/markupcase.h"
#include "editor/ui/editorpage.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/messagebox.h"
#include "tests/support/frame.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using App::TOknoGl;
using ColorMemo::MemoPos;
using Editor::TEditor;

namespace {

using TestSupport::PrintTo;

// A page's text with its selection marked by "[" and "]".
QString marked(TEditor *page)
{
    const ColorMemo::MemoText &text = page->memoText();
    QString result = page->pageText();
    // Character indexes count code points; the pages here hold none beyond 16 bits.
    const qint64 start = text.selectionStart().value;
    // The closing mark goes in first so the start index stays valid: "abcd" with start 1 and
    // length 2 becomes "abc]d", then "a[bc]d".
    result.insert(start + text.selectionLength(), u']');
    result.insert(start, u'[');
    return result;
}

// Takes up nothing or a tag as told, recording each call: the real tag editing lives with the
// attribute grid.
class FakeTagEditing : public Editor::TagEditing
{
public:
    // The arguments of one takeUpTagAtCaret call.
    struct Call
    {
        bool goPast;
        qint64 lowest;
    };
    // Returned by every call. The default NotFound means an attached fake takes up nothing unless
    // told.
    Editor::TagTakeUp answer = Editor::TagTakeUp::NotFound;
    // Selects the whole page before answering, as a search that found a whole block does.
    bool selectAll = false;
    // selectAll acts only once a test sets this page.
    TEditor *page = nullptr;
    QList<Call> calls;

    Editor::TagTakeUp takeUpTagAtCaret(bool goPast, qint64 lowest) override
    {
        // Recorded before the selection changes, so tests can count calls whatever the answer.
        calls.append({goPast, lowest});
        if (selectAll && page)
            page->memoText().setSelection(MemoPos(0), page->memoText().length());
        return answer;
    }
    // The fake keeps no grid, so clearing it does nothing.
    void clearTagGrid() override {}
};

class InsertionCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every message box is recorded and answered Ok without being shown, so none stalls a test
        // and tests can check that none appeared.
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
        // The window is built on m_options. Tests change the options afterwards and expect the
        // change to show, so commands read them when they run.
        m_window = std::make_unique<TOknoGl>(QStringList{QStringLiteral("-nomsie")}, m_options,
                                             nullptr);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // ChkAuto is up by default, so no tag take-up runs unless a test presses it.
        setChkAuto(false);
        // Prompts are answered as the test says, from inside their exec().
        m_prompter.setInterval(5);
        // The timer keeps firing inside a modal dialog's own event loop, so it can answer prompts
        // opened during trigger().
        QObject::connect(&m_prompter, &QTimer::timeout, [this] {
            auto *dialog
                = qobject_cast<Platform::TInputDialog *>(QApplication::activeModalWidget());
            // Ticks with no input dialog showing do nothing.
            if (!dialog || !dialog->isVisible())
                return;
            // Recorded as "title/label", the form the prompt test compares.
            m_prompts.append(dialog->windowTitle() + u'/'
                             + dialog->findChild<QLabel *>(QStringLiteral("Label1"))->text());
            if (m_cancelPrompts) {
                dialog->reject();
            } else {
                // Every accepted prompt answers "k", as in the expected anchor name="k".
                dialog->edit()->setText(QStringLiteral("k"));
                dialog->accept();
            }
        });
        m_prompter.start();
    }
    void TearDown() override
    {
        // Stopped first so that no tick runs while the window is destroyed.
        m_prompter.stop();
        if (m_window)
            m_window->shell().setTagEditing(nullptr);
        m_window.reset();
        Platform::setMessageInterceptor({});
    }

    // Null once the last page is removed, as in WithoutAPageCommandsAreOffOrReport.
    TEditor *page() const { return m_window->shell().currentPage(); }
    Editor::Insertion &primitives() const { return *m_window->shell().insertion(); }
    template<typename T>
    T *child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }
    void setChkAuto(bool down) { child<QAbstractButton>("ChkAuto")->setChecked(down); }

    // The page "a" + "bc" + "d" with "bc" selected, normal entry mode, no snapshot taken, and
    // an empty last insertion.
    void reset()
    {
        // An empty wrap leaves the last insertion empty, so nothing from an earlier row can be
        // repeated.
        primitives().wrap(QString(), QString());
        // Loading after the wrap replaces whatever the wrap put on the page.
        page()->loadText(QStringLiteral("abcd"));
        // 0 is the normal mode; the rows expect 1 for list entry and 2 for tab entry.
        page()->InputMode = 0;
        // Start 1, length 2 selects "bc" in "abcd".
        page()->memoText().setSelection(MemoPos(1), 2);
        // The idle refresh brings the mode buttons up to the page.
        Q_EMIT m_window->shell().idle();
    }

    Platform::SetupOptions m_options;
    std::unique_ptr<TOknoGl> m_window;
    // Messages caught by the interceptor, in the order shown.
    QList<Platform::ShownMessage> m_messages;
    QTimer m_prompter;
    QStringList m_prompts;
    // When true, the prompter rejects the dialog instead of answering it.
    bool m_cancelPrompts = false;
};

// The table covers every control the commands make, and nothing else.
TEST_F(InsertionCommandsTest, TableOfRowsNamesEveryControl)
{
    QSet<QString> controls;
    for (const Insertion::Command &command : Insertion::commandTable()) {
        for (const Insertion::Control &control : command.controls)
            controls.insert(control.name);
    }
    QSet<QString> rows;
    for (const InsertionRows::Row &row : InsertionRows::kRows) {
        EXPECT_FALSE(rows.contains(QString::fromLatin1(row.name))) << row.name;
        rows.insert(QString::fromLatin1(row.name));
    }
    // The set differences are taken both ways: a control with no row and a row naming no control
    // each fail on a line of their own.
    for (const QString &missing : controls - rows)
        ADD_FAILURE() << "no row for " << missing.toStdString();
    for (const QString &unknown : rows - controls)
        ADD_FAILURE() << "no control " << unknown.toStdString();
    for (const QString &name : std::as_const(controls)) {
        // Every name must also be an object in the window, since trigger finds controls that way.
        EXPECT_NE(m_window->findChild<QObject *>(name), nullptr) << name.toStdString();
    }
}

TEST_F(InsertionCommandsTest, EveryControlByNameOnASelection)
{
    for (const InsertionRows::Row &row : InsertionRows::kRows) {
        SCOPED_TRACE(row.name);
        reset();
        m_prompts.clear();
        // Rows marked kElsewhere are checked by other tests; the reset and the cleared prompts
        // come before the skip all the same.
        if (row.expected == InsertionRows::kElsewhere)
            continue;
        const bool ran = m_window->trigger(QString::fromLatin1(row.name));
        // A null expected text marks a control that does nothing yet: trigger reports that it did
        // not run, and the page is untouched.
        if (!row.expected) {
            EXPECT_FALSE(ran) << "a dialog of another feature is disabled until it connects";
            EXPECT_EQ(marked(page()), QStringLiteral("a[bc]d"));
            continue;
        }
        ASSERT_TRUE(ran);
        EXPECT_EQ(marked(page()), QString::fromUtf16(row.expected));
        // Each row says whether its command takes an undo snapshot.
        EXPECT_EQ(page()->undoAvailable(), row.snapshot);
        EXPECT_EQ(page()->InputMode, row.inputMode);
        // After the command the mode buttons follow the page's mode: BtnTrybList is down for 1,
        // BtnTabTryb for 2.
        EXPECT_EQ(child<QToolButton>("BtnTrybList")->isChecked(), row.inputMode == 1);
        EXPECT_EQ(child<QToolButton>("BtnTabTryb")->isChecked(), row.inputMode == 2);
    }
    // No command on a plain selection may show a message.
    EXPECT_TRUE(m_messages.isEmpty());
}

// With lower-casing off the markup comes as written; lower-cased, it is the table's.
TEST_F(InsertionCommandsTest, EveryControlWithLowerCasingOff)
{
    m_options.setChecked(QStringLiteral("_OgWstMale"), false);
    int differing = 0;
    for (const InsertionRows::Row &row : InsertionRows::kRows) {
        // Rows with no page text to compare are skipped.
        if (!row.expected || row.expected == InsertionRows::kElsewhere)
            continue;
        SCOPED_TRACE(row.name);
        reset();
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(row.name)));
        const QString asWritten = marked(page());
        // The page's own text is lower case, so lower-casing all of it gives the table's page.
        EXPECT_EQ(Editor::markupLowerCase(asWritten), QString::fromUtf16(row.expected));
        if (asWritten != QString::fromUtf16(row.expected))
            ++differing;
    }
    // Most rows must really differ, or the option could have had no effect.
    EXPECT_GT(differing, 150);
    reset();
    m_window->trigger(QStringLiteral("BtnB"));
    EXPECT_EQ(marked(page()), QStringLiteral("a<B>[bc]</B>d"));
    reset();
    m_window->trigger(QStringLiteral("BtnArial"));
    // Tag and attribute names keep their capitals, and so does the quoted value.
    EXPECT_EQ(marked(page()), QStringLiteral("a<FONT FACE=\"Arial\">[bc]</FONT>d"));
    reset();
    m_window->trigger(QStringLiteral("BtnSSIInclude"));
    // This text is lower case as written, so it already equals its lower-cased form.
    EXPECT_EQ(marked(page()), QStringLiteral("a<!--#include virtual=\"[bc]\" -->d"));
}

// ChkAuto down: a take-up that selects a whole block but loads nothing leaves the primitive's
// selection, so the next key cannot replace the user's text with the markup around it.
TEST_F(InsertionCommandsTest, EveryControlWithChkAutoDownKeepsItsSelection)
{
    FakeTagEditing tags;
    // Shown with the whole page selected is the hard case. If the command kept that selection, the
    // next key would replace the whole page.
    tags.answer = Editor::TagTakeUp::Shown;
    tags.selectAll = true;
    m_window->shell().setTagEditing(&tags);
    setChkAuto(true);
    for (const InsertionRows::Row &row : InsertionRows::kRows) {
        if (!row.expected || row.expected == InsertionRows::kElsewhere)
            continue;
        SCOPED_TRACE(row.name);
        reset();
        // The fake must select on this run's page, so the page is set after reset.
        tags.page = page();
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(row.name)));
        EXPECT_EQ(marked(page()), QString::fromUtf16(row.expected));
    }
    // The take-up must have run for most rows for the check above to mean anything.
    EXPECT_GT(tags.calls.size(), 100);
}

struct TakeUpCase
{
    const char *name;
    const char *control;
    // Whether takeUpTagAtCaret is called at all.
    bool called;
    qint64 lowest;   // where the inserted text's tag begins
};

// For example, BtnB on "a[bc]d" puts "<b>" at index 1. BtnStyle puts a line break before its
// opening text, so after "a" and CR LF the tag begins at 3.
const TakeUpCase kTakeUpCases[] = {
    {"wrap_searches_from_its_opening_tag", "BtnB", true, 1},
    {"block_searches_from_after_its_line_break", "BtnStyle", true, 3},
    // An opening text without "<" has no tag to take up: the search would find one above.
    {"script_call_takes_up_nothing", "BtnAlert", false, 0},
    {"without_snapshot_takes_up_nothing", "BtnSSIInclude", false, 0},
    {"entity_takes_up_nothing", "BtnZnakLt", false, 0},
    {"skeleton_takes_up_nothing", "BtnSzkielet", false, 0},
};

class TakeUp : public InsertionCommandsTest, public testing::WithParamInterface<TakeUpCase>
{
};

TEST_P(TakeUp, SearchGoesPastAndStopsAtTheInsertedTag)
{
    const TakeUpCase &c = GetParam();
    FakeTagEditing tags;
    // With Loaded as the answer, the insertion's handling of a loaded tag is what runs.
    tags.answer = Editor::TagTakeUp::Loaded;
    m_window->shell().setTagEditing(&tags);
    setChkAuto(true);
    reset();
    ASSERT_TRUE(m_window->trigger(QString::fromLatin1(c.control)));
    if (!c.called) {
        EXPECT_TRUE(tags.calls.isEmpty());
        return;
    }
    ASSERT_EQ(tags.calls.size(), 1);
    // Every command that calls the take-up here asks it to go past the caret.
    EXPECT_TRUE(tags.calls[0].goPast);
    EXPECT_EQ(tags.calls[0].lowest, c.lowest);

    // ChkAuto up: no take-up at all.
    setChkAuto(false);
    reset();
    m_window->trigger(QString::fromLatin1(c.control));
    // With ChkAuto up the count stays at the first run's one call.
    EXPECT_EQ(tags.calls.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, TakeUp, testing::ValuesIn(kTakeUpCases),
                         [](const auto &info) { return std::string(info.param.name); });

// What the take-up answers decides the selection and whether the insertion is remembered.
TEST_F(InsertionCommandsTest, TakeUpAnswersDecideSelectionAndMemory)
{
    FakeTagEditing tags;
    // The three answers are tried one after another on the same page, so each wrap works on the
    // previous result.
    tags.selectAll = true;
    m_window->shell().setTagEditing(&tags);
    setChkAuto(true);
    reset();
    tags.page = page();

    tags.answer = Editor::TagTakeUp::Loaded;
    primitives().wrap(QStringLiteral("<I>"), QStringLiteral("</I>"));
    // Loaded keeps the fake's whole-page selection, and the insertion, lower-cased, becomes the
    // last one.
    EXPECT_EQ(marked(page()), QStringLiteral("[a<i>bc</i>d]")) << "a loaded tag stays selected";
    EXPECT_EQ(TestFrame::insertion(*m_window).lastInsertOpen(), QStringLiteral("<i>"));

    // Caret at 0 with nothing selected.
    page()->memoText().setSelection(MemoPos(0), 0);
    tags.answer = Editor::TagTakeUp::NotFound;
    primitives().wrap(QStringLiteral("<B>"), QStringLiteral("</B>"));
    // NotFound keeps the primitive's empty selection between the tags.
    EXPECT_EQ(marked(page()), QStringLiteral("<b>[]</b>a<i>bc</i>d"));
    EXPECT_EQ(TestFrame::insertion(*m_window).lastInsertOpen(), QStringLiteral("<i>"))
        << "nothing found: the last insertion stays";

    tags.answer = Editor::TagTakeUp::Shown;
    // Index 3 lies between "<b>" and "</b>".
    page()->memoText().setSelection(MemoPos(3), 0);
    primitives().wrap(QStringLiteral("<!--"), QStringLiteral("-->"));
    EXPECT_EQ(marked(page()), QStringLiteral("<b><!--[]--></b>a<i>bc</i>d"));
    // Shown keeps the primitive's selection, yet the insertion is remembered, unlike with
    // NotFound.
    EXPECT_EQ(TestFrame::insertion(*m_window).lastInsertClose(), QStringLiteral("-->"));
}

struct RepeatCase
{
    const char *name;
    std::initializer_list<const char *> before;   // run in turn before Repeat
    // The page after Repeat on "a[bc]d".
    const char16_t *expected;
};

// In "plain_insertion_is_not_remembered", BtnZnakLt runs after BtnB, and <b> is still the one
// repeated.
const RepeatCase kRepeatCases[] = {
    {"wrap", {"BtnB"}, u"a<b>[bc]</b>d"},
    // A repeated block comes without the line break before its opening text.
    {"block", {"BtnStyle"}, u"a<style type=\"text/css\">[bc]\r\n</style>d"},
    {"skeleton_repeats_its_html_element", {"BtnSzkielet"}, u"a<html>[bc]\r\n</html>\r\nd"},
    {"plain_insertion_is_not_remembered", {"BtnB", "BtnZnakLt"}, u"a<b>[bc]</b>d"},
    {"prompt", {"BtnKotwica"}, u"a<a name=\"k\">[bc]</a>d"},
    {"without_snapshot", {"HTMLPopupSSIinclude"}, u"a<!--include[bc] -->d"},
    {"alignment", {"BtnCenter"}, u"a<div align=\"Center\">[bc]</div>d"},
    {"paragraph", {"BtnP"}, u"a<p>[bc]</p>d"},
    {"generic_item_without_closing", {"HTMLPopupListsLI"}, u"a<li>[bc]d"},
    {"list_keeps_the_entry_mode", {"BtnUL"}, u"a<ul>\r\n<li>[bc]\r\n</ul>d"},
    {"repeat_of_a_repeat", {"BtnI", "BtnWstawJRaz"}, u"a<i>[bc]</i>d"},
};

class Repeat : public InsertionCommandsTest, public testing::WithParamInterface<RepeatCase>
{
};

TEST_P(Repeat, InsertsTheLastInsertionAroundTheSelection)
{
    const RepeatCase &c = GetParam();
    reset();
    for (const char *name : c.before)
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(name)));
    // The page, selection and mode are set again after the earlier controls, so Repeat starts from
    // "a[bc]d" in normal mode.
    page()->loadText(QStringLiteral("abcd"));
    page()->memoText().setSelection(MemoPos(1), 2);
    page()->InputMode = 0;
    // The repeat menu item, reached by its generated name.
    ASSERT_TRUE(m_window->trigger(QStringLiteral("HTMLWstawjeszczeraz1")));
    EXPECT_EQ(marked(page()), QString::fromUtf16(c.expected));
    EXPECT_TRUE(page()->undoAvailable());
    // Repeat leaves the mode normal whatever mode the repeated command set, as the list row shows.
    EXPECT_EQ(page()->InputMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Repeat, testing::ValuesIn(kRepeatCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InsertionCommandsTest, PromptsAskAndCancelInsertsNothing)
{
    reset();
    // Four commands that prompt, each answered "k" by the prompter.
    for (const char *name : {"BtnKotwica", "BtnEmail", "BtnAlert", "BtnConfirm"})
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(name)));
    EXPECT_EQ(m_prompts,
              (QStringList{QStringLiteral("Zakotwiczenie/Podaj nazwę kotwicy, którą mam wstawić:"),
                           QStringLiteral("Odnośnik e-mailowy/Podaj adres poczty elektronicznej:"),
                           QStringLiteral("JavaSkryptowe ostrzeżenie/Tekst ostrzeżenia:"),
                           QStringLiteral("JavaSkryptowe pytanie/Tekst pytania:")}));

    reset();
    // BtnB makes "<b>" the last insertion, so the check below can see that a cancelled prompt
    // leaves it in place.
    m_window->trigger(QStringLiteral("BtnB"));
    page()->loadText(QStringLiteral("abcd"));
    page()->memoText().setSelection(MemoPos(1), 2);
    m_cancelPrompts = true;
    m_prompts.clear();
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnEmail")));
    EXPECT_EQ(m_prompts.size(), 1);
    EXPECT_EQ(marked(page()), QStringLiteral("a[bc]d"));
    // A cancelled prompt takes no snapshot.
    EXPECT_FALSE(page()->undoAvailable());
    EXPECT_EQ(TestFrame::insertion(*m_window).lastInsertOpen(), QStringLiteral("<b>"));
}

// A long insertion (a snippet, a script) is repeated whole.
TEST_F(InsertionCommandsTest, RepeatAfterALongInsertionIsWhole)
{
    reset();
    // 8 + 300 = 308 and 300 + 9 = 309 characters, so Repeat must not cut either text short.
    const QString before = QStringLiteral("<SCRIPT>") + QString(300, u'x');
    const QString after = QString(300, u'y') + QStringLiteral("</SCRIPT>");
    primitives().wrap(before, after);
    // An empty page, so the page text is exactly the repeated insertion.
    page()->loadText(QString());
    m_window->trigger(QStringLiteral("BtnWstawJRaz"));
    // Only "<SCRIPT>" and "</SCRIPT>" change case; the x and y run is already lower case.
    EXPECT_EQ(page()->pageText(), Editor::markupLowerCase(before) + after.toLower());
}

struct AlignmentCase
{
    const char *name;
    const char *option;
    const char16_t *text;
    // The value set for the _ZnP option: whether a paragraph opening gets its closing tag.
    bool paragraphEnd;
    const char *control;
    const char16_t *expected;
};

// The "<CENTER>" row gets its closing tag even with _ZnP off, so _ZnP only affects a paragraph
// opening.
const AlignmentCase kAlignmentCases[] = {
    {"paragraph_without_its_end", "_ZnCenter", u"<P ALIGN=\"Center\">", false, "BtnCenter",
     u"a<p align=\"Center\">[bc]d"},
    {"paragraph_with_its_end", "_ZnLeft", u"<P ALIGN=\"Left\">", true, "BtnLeft",
     u"a<p align=\"Left\">[bc]</p>d"},
    {"center_element", "_ZnRight", u"<CENTER>", false, "BtnRight", u"a<center>[bc]</center>d"},
    // An emptied option means its built-in text, never "</>".
    {"empty_option_is_the_built_in_text", "_ZnRight", u"", true, "BtnRight",
     u"a<div align=\"Right\">[bc]</div>d"},
};

class Alignment : public InsertionCommandsTest, public testing::WithParamInterface<AlignmentCase>
{
};

TEST_P(Alignment, FollowsTheSetupTextAndTheParagraphEnd)
{
    const AlignmentCase &c = GetParam();
    // The option is set after the window is built and before the command runs.
    m_options.setText(QString::fromLatin1(c.option), QString::fromUtf16(c.text));
    m_options.setChecked(QStringLiteral("_ZnP"), c.paragraphEnd);
    reset();
    ASSERT_TRUE(m_window->trigger(QString::fromLatin1(c.control)));
    EXPECT_EQ(marked(page()), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Options, Alignment, testing::ValuesIn(kAlignmentCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InsertionCommandsTest, ParagraphWithoutItsEndAndSkeletonWithTheChosenDoctype)
{
    // With _ZnP off, "<P>" comes without "</P>". With lower-casing off, "<P>", the doctype and
    // "<HTML>" stay as written.
    m_options.setChecked(QStringLiteral("_ZnP"), false);
    m_options.setText(QStringLiteral("_ZnDoctype"), QStringLiteral("<!DOCTYPE HTML>"));
    m_options.setChecked(QStringLiteral("_OgWstMale"), false);
    reset();
    m_window->trigger(QStringLiteral("BtnP"));
    EXPECT_EQ(marked(page()), QStringLiteral("a<P>[bc]d"));
    reset();
    m_window->trigger(QStringLiteral("BtnSzkielet"));
    // The doctype line comes before "<HTML>", and each is followed by CR LF.
    EXPECT_EQ(marked(page()),
              QStringLiteral("a<!DOCTYPE HTML>\r\n<HTML>[bc]\r\n</HTML>\r\nd"));
}

// The skeleton is two insertions but one step back: one Ctrl+Z in the page takes it all back,
// with the selection as it was.
TEST_F(InsertionCommandsTest, SkeletonIsUndoneByOneCtrlZ)
{
    reset();
    page()->setFocus();
    // The window must be active for the key press to reach the page.
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnSzkielet")));
    ASSERT_NE(page()->pageText(), QStringLiteral("abcd"));
    // The idle refresh enables the undo command.
    Q_EMIT m_window->shell().idle();
    page()->setFocus();
    // One Ctrl+Z restores both the text and the selection.
    QTest::keyClick(page(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(marked(page()), QStringLiteral("a[bc]d"));
}

struct ShortcutCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t *expected;   // the first line of the page "aBCd" CR LF "xyz"
};

// The capital "BC" shows whether Ctrl+U lower-cased the selection in the edit control, and the
// second line "xyz" shows whether Ctrl+T swapped lines. Ctrl+T repeats the last insertion, set to
// <S> in the test body, giving "a<s>[BC]</s>d".
const ShortcutCase kShortcutCases[] = {
    {"ctrl_h_line", Qt::Key_H, Qt::ControlModifier, u"a<hr>[BC]d"},
    {"ctrl_alt_enter_paragraph", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier,
     u"a<p>[BC]</p>d"},
    {"ctrl_enter_break", Qt::Key_Return, Qt::ControlModifier, u"a<br>[BC]d"},
    {"keypad_ctrl_enter_break", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier,
     u"a<br>[BC]d"},
    {"ctrl_b_bold", Qt::Key_B, Qt::ControlModifier, u"a<b>[BC]</b>d"},
    {"ctrl_i_italic", Qt::Key_I, Qt::ControlModifier, u"a<i>[BC]</i>d"},
    // Ctrl+U lower-cases the selection in the edit control unless the page lets it go.
    {"ctrl_u_underline", Qt::Key_U, Qt::ControlModifier, u"a<u>[BC]</u>d"},
    {"ctrl_alt_k_left", Qt::Key_K, Qt::ControlModifier | Qt::AltModifier,
     u"a<div align=\"Left\">[BC]</div>d"},
    {"ctrl_alt_d_centre", Qt::Key_D, Qt::ControlModifier | Qt::AltModifier,
     u"a<div align=\"Center\">[BC]</div>d"},
    {"ctrl_alt_r_right", Qt::Key_R, Qt::ControlModifier | Qt::AltModifier,
     u"a<div align=\"Right\">[BC]</div>d"},
    {"ctrl_shift_m_comment", Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier,
     u"a<!--[BC]-->d"},
    {"ctrl_shift_space_nbsp", Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier,
     u"a&nbsp;[]d"},
    // Ctrl+T swaps lines in the edit control unless the page lets it go.
    {"ctrl_t_repeat", Qt::Key_T, Qt::ControlModifier, u"a<s>[BC]</s>d"},
};

class Shortcut : public InsertionCommandsTest, public testing::WithParamInterface<ShortcutCase>
{
};

TEST_P(Shortcut, RunsItsCommandWithTheFocusInAPage)
{
    const ShortcutCase &c = GetParam();
    reset();
    // Makes "<S>" the last insertion for the Ctrl+T row; the load below replaces what the wrap put
    // on the page.
    primitives().wrap(QStringLiteral("<S>"), QStringLiteral("</S>"));
    page()->loadText(QStringLiteral("aBCd\r\nxyz"));
    page()->memoText().setSelection(MemoPos(1), 2);
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    page()->setFocus();
    QTest::keyClick(page(), c.key, c.modifiers);
    // The row holds only the first line, and the second must come back unchanged.
    EXPECT_EQ(marked(page()), QString::fromUtf16(c.expected) + QStringLiteral("\r\nxyz"));
}

INSTANTIATE_TEST_SUITE_P(Keys, Shortcut, testing::ValuesIn(kShortcutCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InsertionCommandsTest, WithoutAPageCommandsAreOffOrReport)
{
    // Removes the only page, after which page() returns nullptr.
    TestFrame::pages(*m_window).removePage(page());
    ASSERT_EQ(page(), nullptr);
    for (const char *name : {"BtnB", "BtnWstawJRaz", "BtnZnaczniki", "WstawLinipoziom1",
                             "HTMLWytu1", "OgonkiWstawdeklaracjISO1"}) {
        // With no page every one of these commands is off, and trigger reports that it did not
        // run.
        EXPECT_FALSE(m_window->trigger(QString::fromLatin1(name))) << name;
    }
    // The Insert menu itself is disabled.
    EXPECT_FALSE(child<QMenu>("Wstaw1")->menuAction()->isEnabled());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_FALSE(m_window->trigger(QStringLiteral("BtnNieMaTakiego")));

    // A pop-up item reached all the same meets the guard and inserts nothing.
    child<QAction>("HTMLPopupFormatEM")->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    // The guard's message is the only effect: no prompt appears and no message showed before it.
    EXPECT_EQ(m_messages[0].text, QStringLiteral("Żaden dokument nie jest otwarty w edytorze!"));
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST_F(InsertionCommandsTest, ModeButtonsShowTheShownPagesMode)
{
    reset();
    TEditor *first = page();
    // BtnOL puts the first page in list mode 1.
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnOL")));
    EXPECT_TRUE(child<QToolButton>("BtnTrybList")->isChecked());
    TEditor *second = TestFrame::pages(*m_window).newPage();
    ASSERT_EQ(page(), second);
    // A new page starts in normal mode, and the button follows it.
    EXPECT_FALSE(child<QToolButton>("BtnTrybList")->isChecked());
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnTabTryb")));
    EXPECT_EQ(second->InputMode, 2);
    EXPECT_TRUE(child<QToolButton>("BtnTabTryb")->isChecked());
    // From tab mode, BtnTrybList switches to list mode and releases the tab button.
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnTrybList")));
    EXPECT_EQ(second->InputMode, 1);
    EXPECT_FALSE(child<QToolButton>("BtnTabTryb")->isChecked());
    // Pressed again, BtnTrybList goes back to 0.
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnTrybList")));
    EXPECT_EQ(second->InputMode, 0);
    TestFrame::pages(*m_window).showPage(first);
    // Showing the first page again brings its own mode 1 back onto the buttons.
    EXPECT_TRUE(child<QToolButton>("BtnTrybList")->isChecked());
    EXPECT_EQ(first->InputMode, 1);
}

TEST_F(InsertionCommandsTest, TagListButtonOpensThePopupOfTheShownPage)
{
    reset();
    auto *pages = child<QTabWidget>("NbHTML");
    // At least 11 tabs, so index 9 exists.
    ASSERT_GE(pages->count(), 11);
    EXPECT_EQ(pages->widget(9)->objectName(), QStringLiteral("TsServerside"));
    pages->setCurrentIndex(9);
    // A left click opens the pop-up that belongs to the shown tab, not the Format one.
    QTest::mouseClick(child<QToolButton>("BtnZnaczniki"), Qt::LeftButton);
    auto *popup = child<QMenu>("HTMLPopupSSI");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(child<QMenu>("HTMLPopupFormat")->isVisible());
    popup->hide();
    // Another button does not open it.
    QTest::mouseClick(child<QToolButton>("BtnZnaczniki"), Qt::RightButton);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(InsertionCommandsTest, LaterDialogIsEnabledByItsFeature)
{
    reset();
    auto &commands = TestFrame::insertion(*m_window);
    int shown = 0;
    // BtnB is not a Later command and the unknown name has no command, so both are refused.
    EXPECT_FALSE(commands.connectLater(QStringLiteral("BtnB"), [&] { ++shown; }));
    EXPECT_FALSE(commands.connectLater(QStringLiteral("BtnNieMaTakiego"), [&] { ++shown; }));
    ASSERT_TRUE(commands.connectLater(QStringLiteral("WstawObrazek1"), [&] { ++shown; }));
    // Every control of the command runs it: button, menu item and pop-up item.
    for (const char *name : {"BtnIMG", "WstawObrazek1", "HTMLPopupPodstIMG"})
        EXPECT_TRUE(m_window->trigger(QString::fromLatin1(name))) << name;
    EXPECT_EQ(shown, 3);
    // With every feature composed, no dialog is left without its feature: every control of a
    // "later" command is enabled.
    for (const Insertion::Command &command : Insertion::commandTable()) {
        if (command.kind != Insertion::CommandKind::Later)
            continue;
        for (const Insertion::Control &control : command.controls) {
            QObject *found = m_window->findChild<QObject *>(control.name);
            ASSERT_NE(found, nullptr) << control.name.toStdString();
            // A control is either an action or a widget, and the enabled check uses whichever cast
            // succeeds.
            const bool enabled = qobject_cast<QAction *>(found)
                                     ? qobject_cast<QAction *>(found)->isEnabled()
                                     : qobject_cast<QWidget *>(found)->isEnabled();
            EXPECT_TRUE(enabled) << control.name.toStdString();
        }
    }
}

// Snapshot switch off: the primitives take no snapshot and their edits are one undo step.
TEST_F(InsertionCommandsTest, SnapshotSwitchForMultiStepCommands)
{
    reset();
    Editor::Insertion &insertion = primitives();
    // The switch is on by default.
    EXPECT_TRUE(insertion.snapshotSwitch());
    insertion.setSnapshotSwitch(false);
    EXPECT_FALSE(insertion.snapshotSwitch());
    insertion.wrap(QStringLiteral("<B>"), QStringLiteral("</B>"));
    // The block goes inside the wrap's selection, as the result below shows.
    insertion.block(QStringLiteral("<DIV>"), QStringLiteral("</DIV>"));
    // With the switch off, no snapshot exists yet.
    EXPECT_FALSE(page()->undoAvailable());
    insertion.setSnapshotSwitch(true);
    EXPECT_EQ(marked(page()), QStringLiteral("a<b>\r\n<div>[bc]\r\n</div></b>d"));
    // A single undo takes back both edits.
    page()->UndoPage();
    EXPECT_EQ(page()->pageText(), QStringLiteral("abcd"));
    // Plain insertion has none of the extras: as typed, no snapshot, not remembered.
    reset();
    insertion.insertPlain(QStringLiteral("<X>"));
    // Inserted as typed, not lower-cased, with the caret after it.
    EXPECT_EQ(marked(page()), QStringLiteral("a<X>[]d"));
    EXPECT_FALSE(page()->undoAvailable());
    // reset left the last insertion empty, and insertPlain does not change it.
    EXPECT_TRUE(TestFrame::insertion(*m_window).lastInsertOpen().isEmpty());
}

} // namespace
