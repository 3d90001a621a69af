// The markup tools, line transformations, custom colour and font element in the main window:
// run by name as a click does, on a small page, with their dialogs answered by the test.
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "insertion/ui/fontdial.h"
#include "insertion/ui/przeksztdial.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using App::TOknoGl;
using ColorMemo::MemoPos;
using Editor::TEditor;
using TestSupport::whenModal;

namespace {

using TestSupport::PrintTo;

class MarkupCommandsTest : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        // The inserted tag is not taken up into the attribute grid: the page keeps the text
        // as inserted.
        child<QAbstractButton>("ChkAuto")->setChecked(false);
    }

    // The page holds text; selection -1 means nothing selected, the caret at the end.
    void load(const QString &text, qint64 start = -1, qint64 length = 0)
    {
        page()->loadText(text);
        if (start < 0)
            page()->memoText().setSelection(page()->memoText().end(), 0);
        else
            page()->memoText().setSelection(MemoPos(start), length);
    }
    void focusPage()
    {
        page()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return page()->hasFocus(); }, 2000));
    }
};

struct ToolRow
{
    const char *name;
    const char16_t *page;
    qint64 start, length;   // the selection; start -1: none, the whole page is transformed
    const char16_t *expected;
};

const ToolRow kToolRows[] = {
    {"ZnDuzeLitery1", u"<a href=\"Plik.html\">tekst</a>", -1, 0,
     u"<A HREF=\"Plik.html\">tekst</A>"},
    {"ZnMaleLitery1", u"<B>X</B><I>Y</I>", 0, 8, u"<b>X</b><I>Y</I>"},
    {"ZnUsun1", u"a > b <i>c</i>", -1, 0, u"a > b c"},
    {"ZnPrzyklad1", u"x<B>y", 1, 3, u"x&lt;B&gt;y"},
    {"ZnSlashe1", u"a\\b <IMG SRC=\"c\\d.gif\">", -1, 0, u"a\\b <IMG SRC=\"c/d.gif\">"},
};

TEST_F(MarkupCommandsTest, ToolsTransformTheSelectionOrTheWholePageInOneUndo)
{
    for (const ToolRow &row : kToolRows) {
        SCOPED_TRACE(row.name);
        const QString before = QString::fromUtf16(row.page);
        load(before, row.start, row.length);
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(row.name)));
        EXPECT_EQ(page()->pageText(), QString::fromUtf16(row.expected));
        EXPECT_TRUE(page()->isModified());
        page()->UndoPage();
        EXPECT_EQ(page()->pageText(), before);
    }
}

TEST_F(MarkupCommandsTest, ToolThatChangesNothingLeavesThePageAlone)
{
    load(QStringLiteral("bez znaczników"));
    ASSERT_TRUE(m_window->trigger(QStringLiteral("ZnUsun1")));
    EXPECT_EQ(page()->pageText(), QStringLiteral("bez znaczników"));
    EXPECT_FALSE(page()->isModified());
    EXPECT_FALSE(page()->undoAvailable());
}

struct LinesRow
{
    const char *name;
    bool lowerCase;
    qint64 start, length;   // in "a\r\nb\r\nc"
    const char16_t *expected;
};

const LinesRow kLinesRows[] = {
    {"List1", true, 0, 8, u"<li>a\r\n<li>b\r\n<li>c"},
    {"Elementylisty1", false, 0, 8, u"<LI>a\r\n<LI>b\r\n<LI>c"},
    {"Komrkitablicy1", true, 0, 8, u"<td>a\r\n<td>b\r\n<td>c"},
    {"Pozycjelistyrozwijanej1", true, 0, 8, u"<option>a\r\n<option>b\r\n<option>c"},
    {"Linie2", true, 0, 8, u"a<br>\r\nb<br>\r\nc<br>"},
    {"Akapity1", false, 0, 8, u"<P>a\r\n<P>b\r\n<P>c"},
    // A selection that ends with a break gets an empty item after it.
    {"List1", true, 0, 3, u"<li>a\r\n<li>b\r\nc"},
    // Nothing selected: the texts go in at the caret.
    {"List1", false, 3, 0, u"a\r\n<LI>b\r\nc"},
};

TEST_F(MarkupCommandsTest, LineTransformationsByMenuAndPopup)
{
    for (const LinesRow &row : kLinesRows) {
        SCOPED_TRACE(testing::Message() << row.name << " " << row.start << "+" << row.length);
        m_options.setChecked(QStringLiteral("_OgWstMale"), row.lowerCase);
        load(QStringLiteral("a\r\nb\r\nc"), row.start, row.length);
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(row.name)));
        EXPECT_EQ(page()->pageText(), QString::fromUtf16(row.expected));
        page()->UndoPage();
        EXPECT_EQ(page()->pageText(), QStringLiteral("a\r\nb\r\nc"));
    }
}

TEST_F(MarkupCommandsTest, AnySeparatorsFromTheDialog)
{
    m_options.setChecked(QStringLiteral("_OgWstMale"), false);
    for (const char *name : {"Dowolneseparatory1", "Dowolneseparatory2"}) {
        SCOPED_TRACE(name);
        load(QStringLiteral("a\r\nb"), 0, 4);
        QStringList offered;
        whenModal<Insertion::TPrzeksztDial>([&](Insertion::TPrzeksztDial *dialog) {
            auto *start = dialog->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
            auto *end = dialog->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
            for (int i = 0; i < end->count(); ++i)
                offered.append(end->itemText(i));
            // Typed in upper case, it stays so though "<td>" is on the list.
            start->setEditText(QStringLiteral("<TD>"));
            // Texts are cut to 255 characters.
            end->setEditText(QStringLiteral("</TD>") + QString(300, u'x'));
            dialog->accept();
        });
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(name)));
        const QString end = QStringLiteral("</TD>") + QString(250, u'x');
        EXPECT_EQ(page()->pageText(),
                  QStringLiteral("<TD>a") + end + QStringLiteral("\r\n<TD>b") + end);
        // The lists offer the opening tags of the tag definitions, in the tag list's order.
        EXPECT_TRUE(offered.contains(QStringLiteral("<table>")));
        for (const QString &item : std::as_const(offered))
            EXPECT_TRUE(item.startsWith(u'<') && item.endsWith(u'>') && item[1] != u'/') << item.toStdString();
    }
    load(QStringLiteral("a\r\nb"), 0, 4);
    whenModal<Insertion::TPrzeksztDial>([](Insertion::TPrzeksztDial *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setEditText("<LI>");
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("Dowolneseparatory1")));
    EXPECT_EQ(page()->pageText(), QStringLiteral("a\r\nb"));
    EXPECT_FALSE(page()->undoAvailable());
}

TEST_F(MarkupCommandsTest, CustomColourGoesWhereTheFocusWas)
{
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("BtnColor"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Wybierz niestandardowy kolor"));
    const auto answer = [](QColor colour) {
        whenModal<QColorDialog>([colour](QColorDialog *dialog) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        });
    };

    // Into the page, after its snapshot.
    load(QStringLiteral("<FONT COLOR=xxx>"), 12, 3);
    focusPage();
    answer(QColor(0x12, 0xab, 0xef));
    button->click();
    EXPECT_EQ(page()->pageText(), QStringLiteral("<FONT COLOR=#12ABEF>"));
    page()->UndoPage();
    EXPECT_EQ(page()->pageText(), QStringLiteral("<FONT COLOR=xxx>"));

    // Into another edit field of the window, as typed.
    auto *field = new QLineEdit(m_window.get());
    field->setText(QStringLiteral("ab"));
    field->show();
    m_window->activateWindow();
    QApplication::setActiveWindow(m_window.get());
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
    field->setCursorPosition(1);
    answer(QColor(255, 0, 0));
    button->click();
    EXPECT_EQ(field->text(), QStringLiteral("a#FF0000b"));

    // Cancelled: nothing anywhere.
    whenModal<QColorDialog>([](QColorDialog *dialog) { dialog->reject(); });
    button->click();
    EXPECT_EQ(field->text(), QStringLiteral("a#FF0000b"));
    EXPECT_EQ(page()->pageText(), QStringLiteral("<FONT COLOR=xxx>"));
}

TEST_F(MarkupCommandsTest, FontElementWrapsTheSelection)
{
    m_options.setChecked(QStringLiteral("_OgWstMale"), false);
    load(QStringLiteral("abcd"), 1, 2);
    QString family;
    int points = 0;
    whenModal<Insertion::TFontDial>([&](Insertion::TFontDial *dialog) {
        // Underline and strike-out are kept whatever family the system offers for the name.
        QFont font(QStringLiteral("Arial"), 10);
        font.setUnderline(true);
        font.setStrikeOut(true);
        dialog->setChosen(font, QColor(255, 0, 0));
        family = dialog->chosenFont().family();
        points = dialog->chosenFont().pointSize();
        dialog->accept();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("Btn_FONT")));
    ASSERT_EQ(points, 10);
    EXPECT_EQ(page()->pageText(),
              QStringLiteral("a<U><S><FONT FACE=\"%1\" COLOR=\"#FF0000\" SIZE=3>bc</FONT></S></U>d")
                  .arg(family));

    // The menu item runs the same; cancelled, it changes nothing.
    load(QStringLiteral("abcd"), 1, 2);
    whenModal<Insertion::TFontDial>([](Insertion::TFontDial *dialog) { dialog->reject(); });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("HTMLWybierzczcionk1")));
    EXPECT_EQ(page()->pageText(), QStringLiteral("abcd"));
}

} // namespace
