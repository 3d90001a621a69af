// The editor as a user meets it: a real process on its own X display, keys typed into its
// window, the page read back as a plug-in reads it.
#include "tests/support/editorondisplay.h"

namespace {

using EditorKeys = TestSupport::EditorOnDisplay;

TEST_F(EditorKeys, TypedTextAndShortcutsReachThePage)
{
    setText(QStringLiteral("<P>akapit</P>"));
    select(13, 0);
    ASSERT_TRUE(m_session.sendKeys(QStringLiteral("^Tagora"), {QStringLiteral("End")}));
    ASSERT_TRUE(m_session.typeText(QStringLiteral("xyz")));
    EXPECT_EQ(pageText(), QStringLiteral("<P>akapit</P>xyz"));
    // "&Zaznacz całość" (Ctrl+A) selects the whole page.
    keys({QStringLiteral("ctrl+a")});
    EXPECT_EQ(selection(), QStringLiteral("<P>akapit</P>xyz"));
}

} // namespace

namespace {

struct ShortcutCase
{
    const char *key;        // xdotool key name
    const char16_t *text;   // the page after it, from "abcd" with "bc" selected
};

// Insertion shortcuts typed with the focus in the page, lower-case markup as set up by default.
constexpr ShortcutCase kShortcutCases[] = {
    {"ctrl+b", u"a<b>bc</b>d"},
    {"ctrl+i", u"a<i>bc</i>d"},
    {"ctrl+u", u"a<u>bc</u>d"},
    {"ctrl+h", u"a<hr>bcd"},
    {"ctrl+Return", u"a<br>bcd"},
    {"ctrl+shift+m", u"a<!--bc-->d"},
};

TEST_F(EditorKeys, InsertionShortcutsWrapTheSelection)
{
    for (const ShortcutCase &c : kShortcutCases) {
        setText(QStringLiteral("abcd"));
        select(1, 2);
        ASSERT_TRUE(keys({QString::fromLatin1(c.key)}));
        EXPECT_EQ(pageText(), QString::fromUtf16(c.text)) << c.key;
    }
    // "Wstaw jeszcze raz" (Ctrl+T) repeats the last one at the caret's new place.
    setText(QStringLiteral("xy"));
    select(1, 0);
    ASSERT_TRUE(keys({QStringLiteral("ctrl+t")}));
    EXPECT_EQ(pageText(), QStringLiteral("x<!---->y"));
}

} // namespace

namespace {

TEST_F(EditorKeys, F3TakesUpTheTagAtTheCaretAndRewritesIt)
{
    setText(QStringLiteral("<P><A TARGET=_blank HREF=\"x.html\">link</A></P>"));
    select(6, 0);
    ASSERT_TRUE(keys({QStringLiteral("F3")}));
    // The definition's order and quoting, lower-case markup; the rest of the page untouched.
    EXPECT_EQ(pageText(), QStringLiteral("<P><a href=\"x.html\" target=\"_blank\">link</A></P>"));
    EXPECT_EQ(selection(), QStringLiteral("<a href=\"x.html\" target=\"_blank\">"));
    // Between two tags there is nothing to take up: the page stays as it is.
    select(39, 0);
    ASSERT_TRUE(keys({QStringLiteral("Escape"), QStringLiteral("F3")}));
    EXPECT_EQ(pageText(), QStringLiteral("<P><a href=\"x.html\" target=\"_blank\">link</A></P>"));
    EXPECT_EQ(selection(), QString());
}

} // namespace

namespace {

// With the shipped switches down: ">" closes the tag, a space in a tag lists its attributes.
TEST_F(EditorKeys, TypingAidsCloseTagsAndOfferAttributes)
{
    setText(QString());
    select(0, 0);
    ASSERT_TRUE(m_session.typeText(QStringLiteral("<b>x")));
    EXPECT_EQ(pageText(), QStringLiteral("<b>x</b>"));

    setText(QString());
    select(0, 0);
    ASSERT_TRUE(m_session.typeText(QStringLiteral("<table bo")));
    ASSERT_TRUE(keys({QStringLiteral("Return")}));
    ASSERT_TRUE(m_session.typeText(QStringLiteral("1")));
    EXPECT_EQ(pageText(), QStringLiteral("<table border=\"1\""));
}

} // namespace
