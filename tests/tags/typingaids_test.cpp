// The typing aids in the main window with the shipped tag definitions: keys typed into a page
// (">" and the space), the parameter list, the hint text and the pop-up's "Wstaw &parametr".
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "tags/ui/typingaids.h"
#include "tests/support/frame.h"
#include "tests/support/printers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using App::TOknoGl;
using ColorMemo::MemoPos;
using Editor::TEditor;

namespace {

using TestSupport::PrintTo;

class TypingAids : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        for (const char *name : {"ChkZamykanie", "ChkWstawiacz", "ChkHTMLHint"})
            aid(name)->setChecked(true);
        aid("ChkAuto")->setChecked(false);
        m_options.setChecked(QStringLiteral("_OgWstMale"), true);
        page()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return page()->hasFocus(); }, 2000));
    }

    QAbstractButton *aid(const char *name) const { return child<QAbstractButton>(name); }
    Tags::TypingAidCommands &aids() const
    {
        return TestFrame::part<Tags::TypingAidCommands>(*m_window);
    }
    // The page's text with the caret marked "|" (nothing selected) or the selection "[" "]".
    QString marked() const
    {
        const ColorMemo::MemoText &text = page()->memoText();
        QString result = page()->pageText();
        const qint64 start = text.selectionStart().value;
        if (text.selectionLength() == 0)
            return result.insert(start, u'|');
        result.insert(start + text.selectionLength(), u']');
        return result.insert(start, u'[');
    }
    // The page holds text with "|" marking the caret.
    void load(const QString &withCaret)
    {
        const qsizetype at = withCaret.indexOf(u'|');
        page()->loadText(QString(withCaret).remove(at, 1));
        page()->memoText().setSelection(MemoPos(at), 0);
    }
    void type(const QString &keys) { QTest::keyClicks(page(), keys); }
};

struct ClosingRow
{
    const char *name;
    const char16_t *typed;
    const char16_t *expected;   // "|" the caret
    int pClosing = -1;          // the user's choice for P: -1 none stored, 0 no, 1 yes
    bool aidOn = true;
};

const ClosingRow kClosingRows[] = {
    {"end_tag_required", u"<b>", u"<b>|</b>"},
    {"no_end_tag", u"<br>", u"<br>|"},
    {"attributes_before_the_bracket", u"<a href=\"x\">", u"<a href=\"x\">|</a>"},
    {"optional_end_tag_refused", u"<p>", u"<p>|", 0},
    {"optional_end_tag_wanted", u"<p>", u"<p>|</p>", 1},
    {"closing_tag_gets_nothing", u"</b>", u"</b>|"},
    {"outside_a_tag", u"a > b", u"a > b|"},
    {"aid_off", u"<b>", u"<b>|", -1, false},
};

TEST_F(TypingAids, ClosingTagAfterTheBracket)
{
    for (const ClosingRow &row : kClosingRows) {
        SCOPED_TRACE(row.name);
        aid("ChkZamykanie")->setChecked(row.aidOn);
        Platform::SettingsStore &settings = m_window->shell().settings();
        const QString section = Tags::ClosingSettingsSection.toString();
        if (row.pClosing < 0)
            settings.eraseSection(section);
        else
            ASSERT_TRUE(settings.writeBool(section, QStringLiteral("p"), row.pClosing == 1));
        load(QStringLiteral("|"));
        type(QString::fromUtf16(row.typed));
        EXPECT_EQ(marked(), QString::fromUtf16(row.expected));
    }
}

TEST_F(TypingAids, ClosingIsOneUndoStepAndReplacesTheSelection)
{
    load(QStringLiteral("<b|"));
    type(QStringLiteral(">"));
    EXPECT_EQ(marked(), QStringLiteral("<b>|</b>"));
    page()->undo();
    EXPECT_EQ(page()->pageText(), QStringLiteral("<b"));

    page()->loadText(QStringLiteral("<bxyz"));
    page()->memoText().setSelection(MemoPos(2), 3);
    type(QStringLiteral(">"));
    EXPECT_EQ(marked(), QStringLiteral("<b>|</b>"));
}

TEST_F(TypingAids, SpaceInATagOpensItsAttributes)
{
    m_options.setChecked(QStringLiteral("_OgWstMale"), false);
    load(QStringLiteral("|"));
    type(QStringLiteral("<table "));
    ASSERT_TRUE(page()->isListActive());
    QTest::keyClick(page(), Qt::Key_Return);
    EXPECT_FALSE(page()->isListActive());
    EXPECT_EQ(marked(), QStringLiteral("<table WIDTH=\"|\""));
    page()->UndoPage();
    EXPECT_EQ(page()->pageText(), QStringLiteral("<table "));

    // Typing goes on into the page; the accepted entry replaces what was typed since the space.
    m_options.setChecked(QStringLiteral("_OgWstMale"), true);
    load(QStringLiteral("|"));
    type(QStringLiteral("<table bord"));
    ASSERT_TRUE(page()->isListActive());
    QTest::keyClick(page(), Qt::Key_Return);
    EXPECT_EQ(marked(), QStringLiteral("<table border=\"|\""));
}

// An accepted attribute of a choice or a colour lists its values between its quotes.
TEST_F(TypingAids, ChoiceAndColourAttributesListTheirValues)
{
    struct Case
    {
        const char16_t *typed;      // after "<table ", before Enter
        const char16_t *valueKeys;  // typed into the value list before Enter
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"fr", u"hs", u"<table frame=\"hsides|\""},
        {u"bgc", u"na", u"<table bgcolor=\"Navy|\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.expected).toStdString());
        load(QStringLiteral("|"));
        type(QStringLiteral("<table ") + QString::fromUtf16(c.typed));
        ASSERT_TRUE(page()->isListActive());
        QTest::keyClick(page(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return page()->isListActive(); }, 2000));
        type(QString::fromUtf16(c.valueKeys));
        QTest::keyClick(page(), Qt::Key_Return);
        EXPECT_FALSE(page()->isListActive());
        EXPECT_EQ(marked(), QString::fromUtf16(c.expected));
    }
    // A text attribute lists nothing more.
    load(QStringLiteral("|"));
    type(QStringLiteral("<table wi"));
    QTest::keyClick(page(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page()->isListActive());
    EXPECT_EQ(marked(), QStringLiteral("<table width=\"|\""));
}

TEST_F(TypingAids, SpaceTypedPlainWhereNoListBelongs)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"<a href=\"x y", u"<a href=\"x y|"},   // inside a quoted value
        {u"tekst ", u"tekst |"},                    // outside tags
        {u"</table ", u"</table |"},                // a closing tag
        {u"<nieznany ", u"<nieznany |"},            // no definition: no attributes
    };
    for (const auto &[typed, expected] : cases) {
        SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
        load(QStringLiteral("|"));
        type(QString::fromUtf16(typed));
        EXPECT_FALSE(page()->isListActive());
        EXPECT_EQ(marked(), QString::fromUtf16(expected));
    }
    aid("ChkWstawiacz")->setChecked(false);
    load(QStringLiteral("|"));
    type(QStringLiteral("<table "));
    EXPECT_FALSE(page()->isListActive());
}

TEST_F(TypingAids, BracketWhileTheListIsOpenClosesItAndRunsTheAid)
{
    load(QStringLiteral("|"));
    type(QStringLiteral("<a "));
    ASSERT_TRUE(page()->isListActive());
    type(QStringLiteral(">"));
    EXPECT_FALSE(page()->isListActive());
    EXPECT_EQ(marked(), QStringLiteral("<a >|</a>"));
}

TEST_F(TypingAids, HintNamesTheAttributesThenTheDescription)
{
    load(QStringLiteral("x <a |href=\"y\">"));
    const QString hint = aids().hintText(page());
    EXPECT_TRUE(hint.startsWith(QStringLiteral("A: href, name, target, "))) << hint.toStdString();
    // The groups are expanded in place.
    EXPECT_FALSE(hint.contains(u'%'));
    EXPECT_TRUE(hint.endsWith(QStringLiteral("\r\nOdsyłacz (hiperłącze) do innego dokumentu "
                                             "albo kotwica w bieżącym dokumencie.")));
    load(QStringLiteral("<a href=\"y\">te|kst"));
    EXPECT_TRUE(aids().hintText(page()).isEmpty());
}

TEST_F(TypingAids, PopupInsertsAParameterAfterTheValue)
{
    QMenu *parameters = m_window->findChild<QMenu *>(QStringLiteral("ParInserter"));
    ASSERT_NE(parameters, nullptr);
    QMenu *editorPopup = qobject_cast<QMenu *>(parameters->parentWidget());
    ASSERT_NE(editorPopup, nullptr);

    m_options.setChecked(QStringLiteral("_OgWstMale"), false);
    load(QStringLiteral("<a href=\"x|y\" title=\"t\">"));
    Q_EMIT editorPopup->aboutToShow();
    ASSERT_TRUE(parameters->menuAction()->isEnabled());
    const QList<QAction *> items = parameters->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("name=\"\""));
    items.at(1)->trigger();
    EXPECT_EQ(marked(), QStringLiteral("<a href=\"xy\" NAME=\"|\" title=\"t\">"));
    page()->UndoPage();
    EXPECT_EQ(page()->pageText(), QStringLiteral("<a href=\"xy\" title=\"t\">"));

    // Disabled with a selection and outside a tag.
    page()->memoText().setSelection(MemoPos(3), 2);
    Q_EMIT editorPopup->aboutToShow();
    EXPECT_FALSE(parameters->menuAction()->isEnabled());
    load(QStringLiteral("<a href=\"xy\">te|kst"));
    Q_EMIT editorPopup->aboutToShow();
    EXPECT_FALSE(parameters->menuAction()->isEnabled());
}

TEST_F(TypingAids, SwitchesCarryTheirHints)
{
    EXPECT_EQ(aid("ChkZamykanie")->toolTip(),
              QStringLiteral("Automatyczne dodawanie znacznika zamykającego </ >"));
    EXPECT_EQ(aid("ChkZamykanie")->statusTip(),
              QStringLiteral("Automatyczne zamykanie znaczników, gdy wymaga tego standard 4.0"));
    EXPECT_TRUE(aid("ChkWstawiacz")->toolTip().startsWith(QStringLiteral("Wstawianie parametrów")));
    EXPECT_TRUE(aid("ChkHTMLHint")->statusTip().startsWith(QStringLiteral("Wyświetlanie")));
}

} // namespace
