#include "colormemo/ui/colormemo.h"
#include "colormemo/ui/memotext.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ColorMemo;

namespace {

using TestSupport::PrintTo;

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kMaroon(0x80, 0x00, 0x00);

// The editor's markup rules without the per-tag ones: tags, quoted values, entities, style
// blocks and a few script keywords.
TDrawRules markupRules()
{
    TDrawRules rules;
    rules.add().setKeyBegEndLst({QStringLiteral("<;>;Navy")});
    TColorRule &quotes = rules.add();
    quotes.ZOrder = 200;
    quotes.setKeyBegEndLst({QStringLiteral("\";\";Navy")});
    TColorRule &entities = rules.add();
    entities.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    entities.PartWord = true;
    entities.setKeywords({QStringLiteral("&;Lime")});
    TColorRule &script = rules.add();
    script.KeyDrawingType = TKeyDrawingType::dtKeyShow;
    script.ZOrder = 201;
    script.DefKeyColor = clMaroon;
    script.setKeywords({QStringLiteral("var"), QStringLiteral("new")});
    return rules;
}

class ColorMemoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_memo.resize(500, 300);
        m_memo.setMemoColors(Qt::white, Qt::black);
        m_memo.setColorRules(markupRules());
        m_memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_memo));
    }
    // Lets Scintilla paint, which asks for the styles of what it paints.
    void paint()
    {
        m_memo.viewport()->repaint();
        QApplication::processEvents();
    }
    void setText(const QString &text)
    {
        m_memo.setText(text);
        paint();
    }
    QColor colorAt(qint64 pos) const { return m_memo.colorAt(pos); }

    TColorMemo m_memo;
};

TEST_F(ColorMemoTest, TypedMarkupIsColouredAsItIsTyped)
{
    m_memo.setFocus();
    QTest::keyClicks(&m_memo, QStringLiteral("ab <B>x</B> & var"));
    paint();
    EXPECT_EQ(m_memo.text(), QStringLiteral("ab <B>x</B> & var"));
    EXPECT_EQ(colorAt(0), QColor(Qt::black));
    EXPECT_EQ(colorAt(3), kNavy);    // <
    EXPECT_EQ(colorAt(5), kNavy);    // >
    EXPECT_EQ(colorAt(6), QColor(Qt::black));   // x
    EXPECT_EQ(colorAt(7), kNavy);
    EXPECT_EQ(colorAt(12), kLime);   // &
    EXPECT_EQ(colorAt(14), kMaroon); // var
    EXPECT_EQ(colorAt(16), kMaroon);

    // And so it is drawn: the tag's glyphs have navy pixels, the plain letter none.
    const QImage image = m_memo.viewport()->grab().toImage();
    const auto navyPixels = [&](qint64 from, qint64 to) {
        const auto x = [&](qint64 pos) {
            return int(m_memo.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                            long(m_memo.memoText().toByte(ColorMemo::MemoPos(pos)).value)));
        };
        const int top = int(m_memo.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION,
                                                 0UL, 0L));
        const int height = int(m_memo.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
        int count = 0;
        for (int px = x(from); px < x(to); ++px) {
            for (int py = top; py < top + height; ++py) {
                const QColor c = image.pixelColor(px, py);
                count += c.blue() > 60 && c.red() < 50 && c.green() < 50;
            }
        }
        return count;
    };
    EXPECT_GT(navyPixels(3, 6), 0);
    EXPECT_EQ(navyPixels(6, 7), 0);
}

TEST_F(ColorMemoTest, OneTypedCharacterColoursOnlyTheCaretLine)
{
    setText(QStringLiteral("<P>pierwsza\r\n<P>druga\r\n<P>trzecia"));
    EXPECT_EQ(m_memo.lastScanStart(), 0);
    m_memo.setCursorPosition(1, 8);
    m_memo.setFocus();
    QTest::keyClick(&m_memo, Qt::Key_X);
    paint();
    EXPECT_EQ(m_memo.lastScanStart(), 13);   // the start of line 1
    EXPECT_EQ(m_memo.lastScanEnd(), 13 + 9);

    // A pasted text or a new line colours the whole visible text again.
    QTest::keyClick(&m_memo, Qt::Key_Return);
    paint();
    EXPECT_EQ(m_memo.lastScanStart(), 0);
    m_memo.insert(QStringLiteral("<I>"));
    paint();
    EXPECT_EQ(m_memo.lastScanStart(), 0);
}

// A font the system lacks must not fall back differently for plain and coloured text, or the
// coloured characters are drawn at places measured for another font.
TEST_F(ColorMemoTest, EveryStyleUsesTheFontTheSystemChose)
{
    QFont font(QStringLiteral("Courier New CE"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(11);
    m_memo.setMemoFont(font);
    setText(QStringLiteral("<B>x</B>"));
    const auto family = [this](qint64 pos) {
        char name[128] = {};
        const long style = m_memo.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                                long(m_memo.memoText().toByte(ColorMemo::MemoPos(pos)).value));
        m_memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, (unsigned long)style, name);
        return QString::fromUtf8(name);
    };
    EXPECT_EQ(family(0), family(3));   // a tag and plain text
    EXPECT_EQ(family(3), QFontInfo(m_memo.font()).family());
}

TEST_F(ColorMemoTest, ChangesAreReportedOnceDone)
{
    QSignalSpy changed(&m_memo, &TColorMemo::OnChange);
    m_memo.setFocus();
    QTest::keyClicks(&m_memo, QStringLiteral("ab"));
    EXPECT_EQ(changed.count(), 0);   // not while the keys are being handled
    QApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClick(&m_memo, Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(m_memo.text(), QStringLiteral("a"));
}

TEST_F(ColorMemoTest, OnlyFullyVisibleLinesAreScanned)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<B>wiersz %1</B>\r\n").arg(i, 3, 10, QChar(u'0'));
    setText(text);
    const int lineLength = 17 + 2;
    const int shown = int(m_memo.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    ASSERT_GT(shown, 3);
    ASSERT_LT(shown, 100);
    EXPECT_EQ(m_memo.lastScanEnd(), qint64(shown - 1) * lineLength + 17);
    // Lines below the window are left plain.
    EXPECT_EQ(colorAt(qint64(150) * lineLength), QColor(Qt::black));

    // Scrolling colours what comes into view.
    m_memo.setFirstVisibleLine(150);
    paint();
    EXPECT_EQ(m_memo.lastScanStart(), qint64(150) * lineLength);
    EXPECT_EQ(colorAt(qint64(150) * lineLength), kNavy);
}

TEST_F(ColorMemoTest, BlockStartingAboveTheWindowIsNotRecognised)
{
    QString text = QStringLiteral("<A HREF=x\r\n");
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("tekst >\r\n");
    setText(text);
    EXPECT_EQ(colorAt(10), kNavy);   // the break inside the open tag
    m_memo.setFirstVisibleLine(1);
    paint();
    // Its start is scrolled out: the ">" of line 1 ends nothing.
    EXPECT_EQ(colorAt(11 + 6), QColor(Qt::black));
}

TEST_F(ColorMemoTest, SelectionKeepsItsColoursAndIsColouredAgainWhenDropped)
{
    setText(QStringLiteral("<TABLE> tekst"));
    m_memo.setSelection(0, 1, 0, 4);
    m_memo.setFocus();
    QTest::keyRelease(&m_memo, Qt::Key_Shift);
    paint();
    // Selected characters are left to Scintilla's selection colours.
    EXPECT_EQ(colorAt(2), QColor(Qt::black));
    EXPECT_EQ(colorAt(0), kNavy);
    QTest::keyClick(&m_memo, Qt::Key_Right);
    paint();
    EXPECT_FALSE(m_memo.hasSelectedText());
    EXPECT_EQ(colorAt(2), kNavy);
}

TEST_F(ColorMemoTest, ArrowKeyDropsTheSelectionAtItsEndFirst)
{
    setText(QStringLiteral("abcdef\r\nghijkl"));
    m_memo.setSelection(0, 1, 0, 3);
    m_memo.setFocus();
    QTest::keyClick(&m_memo, Qt::Key_Right);
    int line = -1;
    int index = -1;
    m_memo.getCursorPosition(&line, &index);
    EXPECT_EQ(index, 4);   // from the selection's end, one to the right
}

TEST_F(ColorMemoTest, TabSplitsAColouredTagAndKeepsItsGapPlain)
{
    setText(QStringLiteral("<A\tHREF=x>"));
    EXPECT_EQ(colorAt(1), kNavy);
    EXPECT_EQ(colorAt(2), QColor(Qt::black));   // the tab
    EXPECT_EQ(colorAt(3), kNavy);
    bool tabRun = false;
    for (const ColorMemo::Run &run : m_memo.lastRuns())
        tabRun |= run.Order == OrderTab && run.StartPos == 2 && run.EndPos == 2;
    EXPECT_TRUE(tabRun);
}

TEST_F(ColorMemoTest, HotSpotsShowTheirTextAndReportItWhenClicked)
{
    THotSpot hotSpot;
    hotSpot.Active = true;
    m_memo.setHotSpot(hotSpot);
    setText(QStringLiteral("Zobacz \x1E" "strona.html\x1F teraz"));
    EXPECT_TRUE(m_memo.isHotSpotAt(8));
    EXPECT_EQ(colorAt(8), QColor(Qt::blue));
    EXPECT_FALSE(m_memo.isHotSpotAt(20));
    // The markers vanish: drawn in the window colour on the window colour.
    EXPECT_EQ(colorAt(7), QColor(QApplication::palette().color(QPalette::Base)));

    QSignalSpy clicked(&m_memo, &TColorMemo::OnHotSpotClick);
    Q_EMIT m_memo.SCN_HOTSPOTRELEASECLICK(int(m_memo.memoText().toByte(ColorMemo::MemoPos(12)).value), 0);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("strona.html"));
}

struct HotSpotCase
{
    const char *name;
    const char *line;   // '[' and ']' stand for the markers
    int index;
    const char *expected;   // nullptr: not over a hot spot
};

class HotSpotText : public testing::TestWithParam<HotSpotCase>
{};

TEST_P(HotSpotText, FindsTheTextAroundTheClick)
{
    const HotSpotCase &c = GetParam();
    THotSpot hotSpot;
    hotSpot.BeginChar = u'[';
    hotSpot.EndChar = u']';
    const auto text = TColorMemo::hotSpotText(QString::fromLatin1(c.line), c.index, hotSpot);
    if (!c.expected) {
        EXPECT_FALSE(text.has_value());
        return;
    }
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    All, HotSpotText,
    testing::Values(HotSpotCase{"inside", "ab [link] cd", 5, "link"},
                    HotSpotCase{"on_first_letter", "[link]", 1, "link"},
                    HotSpotCase{"after_the_spot", "[link] cd", 7, nullptr},
                    HotSpotCase{"before_the_spot", "ab [link]", 1, nullptr},
                    HotSpotCase{"no_end_marker", "ab [link", 5, nullptr},
                    HotSpotCase{"second_of_two", "[a] x [bc]", 8, "bc"},
                    // Without an opening marker before the click, the whole start counts.
                    HotSpotCase{"no_begin_before", "xy] z", 1, "xy"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ColorMemoTest, DrawEventRuleTakesSpansFromTheHandler)
{
    TDrawRules rules;
    TColorRule &rule = rules.add();
    rule.KeyDrawingType = TKeyDrawingType::dtEventDraw;
    rule.ZOrder = 7;
    m_memo.setColorRules(rules);
    m_memo.setColorLimMax(4);
    m_memo.OnDraw = [](const TColorRule &, QStringView from, std::span<TKeyDescr> items,
                       int &count) {
        const qsizetype at = from.indexOf(u'!');
        if (at < 0)
            return;
        items[0].StartPos = qint32(at);
        items[0].EndPos = qint32(at);
        items[0].Color = 0x0000FF;
        items[0].Order = 0;
        count = 1;
    };
    setText(QStringLiteral("ab!cd"));
    EXPECT_EQ(colorAt(2), QColor(Qt::red));
    EXPECT_EQ(colorAt(1), QColor(Qt::black));
    ASSERT_FALSE(m_memo.lastRuns().empty());
    EXPECT_EQ(m_memo.lastRuns().front().Order, 7);
}

} // namespace

namespace {

// Text given the unshown style is measured and wrapped by Scintilla only once the memo colours it
// to be shown: the shown lines must never keep that style, the rest must.
class ColorMemoUnshownText : public ColorMemoTest
{
protected:
    void SetUp() override
    {
        ColorMemoTest::SetUp();
        m_memo.setWrapMode(QsciScintilla::WrapWord);
    }
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0)
    {
        return m_memo.SendScintilla(message, wParam, lParam);
    }
    bool unshownAt(long byte)
    {
        // Scintilla answers a style byte as a signed char.
        return (send(QsciScintillaBase::SCI_GETSTYLEAT, byte) & 0xFF) == TColorMemo::kUnshownStyle;
    }
    int topLine()
    {
        return int(send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                        send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)));
    }
    // ASCII only: character indexes and bytes are the same.
    static QString taggedLines(int lines, int wordsPerLine)
    {
        QString text;
        for (int line = 0; line < lines; ++line)
            text += QStringLiteral("<B>") + QStringLiteral("word ").repeated(wordsPerLine)
                    + QStringLiteral("</B>\r\n");
        return text;
    }
};

TEST_F(ColorMemoUnshownText, ShownLinesAreColouredAndWrappedTheRestWaitsUntilScrolledTo)
{
    m_memo.setText(taggedLines(3000, 40));
    m_memo.hideUnshownText();
    paint();
    EXPECT_FALSE(unshownAt(0));
    EXPECT_EQ(colorAt(0), kNavy);
    EXPECT_GT(send(QsciScintillaBase::SCI_WRAPCOUNT, 0), 1);
    const int far = 2500;
    EXPECT_TRUE(unshownAt(send(QsciScintillaBase::SCI_POSITIONFROMLINE, far)));
    EXPECT_EQ(send(QsciScintillaBase::SCI_WRAPCOUNT, far), 1);

    send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
         send(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, far));
    paint();
    const int top = topLine();
    const long topStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, top);
    EXPECT_GE(top, far - 1);
    EXPECT_FALSE(unshownAt(topStart));
    EXPECT_EQ(colorAt(topStart), kNavy);
    EXPECT_GT(send(QsciScintillaBase::SCI_WRAPCOUNT, top), 1);
    EXPECT_FALSE(unshownAt(send(QsciScintillaBase::SCI_POSITIONFROMLINE, top + 3) + 10));
}

// Without rules nothing colours the text, yet what is shown must not stay hidden.
TEST_F(ColorMemoUnshownText, WithoutRulesTheShownTextIsPlain)
{
    m_memo.setColorRules(TDrawRules());
    m_memo.setText(taggedLines(500, 20));
    m_memo.hideUnshownText();
    paint();
    EXPECT_FALSE(unshownAt(0));
    EXPECT_FALSE(unshownAt(send(QsciScintillaBase::SCI_POSITIONFROMLINE, 3) + 5));
    EXPECT_EQ(colorAt(0), QColor(Qt::black));
    EXPECT_TRUE(unshownAt(send(QsciScintillaBase::SCI_POSITIONFROMLINE, 450)));
}

// A minified page: one long line. Only its shown parts take rows; typing at its end shows the
// caret's neighbourhood, and the screen does not run after the caret through the hidden text.
TEST_F(ColorMemoUnshownText, LongLineShowsItsShownPartsOnly)
{
    const QString text = QStringLiteral("<I>") + QStringLiteral("word ").repeated(60000);
    m_memo.setText(text);
    m_memo.hideUnshownText();
    paint();
    EXPECT_FALSE(unshownAt(0));
    EXPECT_EQ(colorAt(0), kNavy);
    EXPECT_TRUE(unshownAt(long(text.size()) / 2));
    const long rowsShown = send(QsciScintillaBase::SCI_WRAPCOUNT, 0);

    m_memo.setFocus();
    send(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(&m_memo, Qt::Key_Greater);
    paint();
    paint();
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    EXPECT_FALSE(unshownAt(length - 1));
    EXPECT_FALSE(unshownAt(length - 500));
    EXPECT_TRUE(unshownAt(long(text.size()) / 2));
    EXPECT_FALSE(unshownAt(send(QsciScintillaBase::SCI_POSITIONFROMPOINT, 0UL, 0L)));
    EXPECT_GT(send(QsciScintillaBase::SCI_WRAPCOUNT, 0), rowsShown);
    // The whole line would take some six thousand rows at this width.
    EXPECT_LT(send(QsciScintillaBase::SCI_WRAPCOUNT, 0), 2000);
    EXPECT_EQ(m_memo.memoText().length(), text.size() + 1);
}

} // namespace
