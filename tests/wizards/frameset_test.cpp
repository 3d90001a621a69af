/*
 * These tests check the frameset wizard's text output and layout rules. A FrameSet is configured,
 * each of its steps() is applied in turn with wrapSelection around the selected word of a small
 * page, optionally lower-cased with markupLowerCase, and the final text is compared verbatim, with
 * brackets marking the resulting selection. The layout tests check how setLayout clamps the frame
 * count and which frame fields it resets.
 */
#include "wizards/frameset.h"
#include "wizards/textwrap.h"
#include "editor/markupcase.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;
using namespace Wizards;

// A page holding "tekst", all of it selected, as the wrap primitive leaves it after each step.
struct Page
{
    QString text = QStringLiteral("tekst");
    // Starts at 0 with length 5, covering all of "tekst".
    Selection selection{0, 5};
};

Page insertInto(const FrameSet &set, bool lowerCase)
{
    Page page;
    // The selection returned by each step is the input of the next one, so the steps must be
    // applied in their given order.
    for (const WrapStep &step : set.steps()) {
        // Only the inserted markup is lower-cased; the page text "tekst" is left untouched.
        const QString before = lowerCase ? Editor::markupLowerCase(step.before) : step.before;
        const QString after = lowerCase ? Editor::markupLowerCase(step.after) : step.after;
        page.selection = wrapSelection(page.text, page.selection, before, after);
    }
    return page;
}

struct FramesetCase
{
    const char *name;
    void (*setUp)(FrameSet &set);
    bool lowerCase;
    const char16_t *expected;   // "[tekst]" marks the selection after the insertion
};

const FramesetCase kCases[] = {
    {"defaults", [](FrameSet &) {}, false,
     u"\r\n<FRAMESET COLS=\"50%,*\">\r\n"
     u"<FRAME NAME=\"Ramka 1\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 2\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"</FRAMESET>\r\n[tekst]"},
    {"defaults_lower_case", [](FrameSet &) {}, true,
     u"\r\n<frameset cols=\"50%,*\">\r\n"
     u"<frame name=\"Ramka 1\" scrolling=\"auto\" marginheight=\"0\" marginwidth=\"0\">\r\n"
     u"<frame name=\"Ramka 2\" scrolling=\"auto\" marginheight=\"0\" marginwidth=\"0\">\r\n"
     u"</frameset>\r\n[tekst]"},
    {"three_stacked", [](FrameSet &set) { set.setLayout(3, Orientation::Stacked); }, false,
     u"\r\n<FRAMESET ROWS=\"33%,33%,*\">\r\n"
     u"<FRAME NAME=\"Ramka 1\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 2\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 3\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"</FRAMESET>\r\n[tekst]"},
    {"cleared_name_and_a_source",
     [](FrameSet &set) {
         // A cleared name drops the NAME attribute altogether; SRC is written after NAME and
         // before SCROLLING.
         set.frame(0).name.clear();
         set.frame(1).source = QStringLiteral("menu.html");
     },
     false,
     u"\r\n<FRAMESET COLS=\"50%,*\">\r\n"
     u"<FRAME SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 2\" SRC=\"menu.html\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" "
     u"MARGINWIDTH=\"0\">\r\n</FRAMESET>\r\n[tekst]"},
    // Only "nigdy" and "zawsze", exactly, are translated; an empty value writes no attribute.
    {"scrolling_values",
     [](FrameSet &set) {
         // Four side-by-side frames give 25% each, with the last written as "*".
         set.setLayout(4, Orientation::SideBySide);
         set.frame(0).scrolling = QStringLiteral("Auto");
         set.frame(1).scrolling = QStringLiteral("nigdy");
         set.frame(2).scrolling = QStringLiteral("zawsze");
         set.frame(3).scrolling.clear();
     },
     false,
     u"\r\n<FRAMESET COLS=\"25%,25%,25%,*\">\r\n"
     u"<FRAME NAME=\"Ramka 1\" SCROLLING=\"Auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 2\" SCROLLING=\"no\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 3\" SCROLLING=\"yes\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 4\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"</FRAMESET>\r\n[tekst]"},
    {"margins_and_noresize",
     [](FrameSet &set) {
         // Margins are written as given, and noResize adds a bare NORESIZE after them.
         set.frame(1).marginHeight = 7;
         set.frame(1).marginWidth = 100;
         set.frame(1).noResize = true;
     },
     false,
     u"\r\n<FRAMESET COLS=\"50%,*\">\r\n"
     u"<FRAME NAME=\"Ramka 1\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 2\" SCROLLING=\"auto\" MARGINHEIGHT=\"7\" MARGINWIDTH=\"100\" "
     u"NORESIZE>\r\n</FRAMESET>\r\n[tekst]"},
    {"borders_off_on_frameset_only", [](FrameSet &set) { set.noBorders = true; }, false,
     u"\r\n<FRAMESET COLS=\"50%,*\" FRAMEBORDER=0 FRAMESPACING=0 BORDER=0>\r\n"
     u"<FRAME NAME=\"Ramka 1\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 2\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"</FRAMESET>\r\n[tekst]"},
    {"noframes_around_the_selection", [](FrameSet &set) { set.noFrames = true; }, true,
     u"\r\n<frameset cols=\"50%,*\">\r\n"
     u"<frame name=\"Ramka 1\" scrolling=\"auto\" marginheight=\"0\" marginwidth=\"0\">\r\n"
     u"<frame name=\"Ramka 2\" scrolling=\"auto\" marginheight=\"0\" marginwidth=\"0\">\r\n"
     u"</frameset>\r\n<noframes>[tekst]</noframes>"},
    {"last_size_always_star",
     [](FrameSet &set) {
         // The last frame's 70 is not written: COLS is "30%,*" because the last size is always
         // "*".
         set.setPercent(0, 30);
         set.setPercent(1, 70);
     },
     false,
     u"\r\n<FRAMESET COLS=\"30%,*\">\r\n"
     u"<FRAME NAME=\"Ramka 1\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"<FRAME NAME=\"Ramka 2\" SCROLLING=\"auto\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\r\n"
     u"</FRAMESET>\r\n[tekst]"},
    // A bare '"' would end the attribute and leave the rest of the text in upper case.
    {"quotes_in_values_escaped",
     [](FrameSet &set) {
         // The expected text shows '"' escaped as &quot; in the name, in the size inside COLS, in
         // the source and in the scrolling value.
         set.frame(0).name = QStringLiteral("Menu \"A\"");
         set.frame(0).size = QStringLiteral("5\"");
         set.frame(0).source = QStringLiteral("a\"b.html");
         set.frame(1).scrolling = QStringLiteral("ta\"k");
     },
     true,
     u"\r\n<frameset cols=\"5&quot;,*\">\r\n"
     u"<frame name=\"Menu &quot;A&quot;\" src=\"a&quot;b.html\" scrolling=\"auto\" "
     u"marginheight=\"0\" marginwidth=\"0\">\r\n"
     u"<frame name=\"Ramka 2\" scrolling=\"ta&quot;k\" marginheight=\"0\" marginwidth=\"0\">\r\n"
     u"</frameset>\r\n[tekst]"},
};

class FramesetText : public testing::TestWithParam<FramesetCase>
{};

TEST_P(FramesetText, IsExact)
{
    const FramesetCase &c = GetParam();
    FrameSet set;
    c.setUp(set);
    const Page page = insertInto(set, c.lowerCase);
    QString marked = page.text;
    // ']' goes in first so that the start index stays valid; inserting '[' first would shift the
    // end position by one.
    marked.insert(page.selection.start + page.selection.length, u']');
    marked.insert(page.selection.start, u'[');
    EXPECT_EQ(marked, QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(All, FramesetText, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FramesetLayout, NewCountResetsNamesAndSizesOnly)
{
    FrameSet set;
    set.frame(0).name = QStringLiteral("menu");
    set.frame(0).source = QStringLiteral("menu.html");
    set.frame(0).scrolling = QStringLiteral("nigdy");
    set.frame(0).marginWidth = 5;
    set.frame(0).noResize = true;
    set.setPercent(0, 80);
    // setLayout resets names to "Ramka N" and sizes to an even split, but keeps source, scrolling,
    // margins and noResize.
    set.setLayout(3, Orientation::Stacked);

    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.orientation(), Orientation::Stacked);
    const Frame &first = set.frame(0);
    EXPECT_EQ(first.name, QStringLiteral("Ramka 1"));
    EXPECT_EQ(first.size, QStringLiteral("33%"));
    // 100 / 3 truncates to 33; frame 2, the last, gets "*".
    EXPECT_EQ(first.percent, 33);
    EXPECT_EQ(first.source, QStringLiteral("menu.html"));
    EXPECT_EQ(first.scrolling, QStringLiteral("nigdy"));
    EXPECT_EQ(first.marginWidth, 5);
    EXPECT_TRUE(first.noResize);
    EXPECT_EQ(set.frame(2).size, QStringLiteral("*"));
}

TEST(FramesetLayout, CountClampedToTwoThroughTen)
{
    FrameSet set;
    // 11 is clamped to 10, so each of the first nine frames gets 100 / 10 = 10%.
    set.setLayout(11, Orientation::SideBySide);
    EXPECT_EQ(set.count(), 10);
    EXPECT_EQ(set.frame(8).size, QStringLiteral("10%"));
    // The steps are the FRAMESET opening, one per frame and the closing: 1 + 10 + 1 = 12.
    EXPECT_EQ(set.steps().size(), 1 + 10 + 1);
    // A count of 1 is raised to the minimum of 2.
    set.setLayout(1, Orientation::SideBySide);
    EXPECT_EQ(set.count(), 2);
}

} // namespace
