// Search as a user meets it: the real editor on its own X display, the dialog opened with its
// shortcut, a search typed and run with Enter, the selection read back as a plug-in reads it.
#include "tests/support/editorondisplay.h"

namespace {

using SearchKeys = TestSupport::EditorOnDisplay;

TEST_F(SearchKeys, CtrlFTypedTextAndEnterSelectTheNextHit)
{
    setText(QStringLiteral("one two ONE"));
    select(0, 0);
    ASSERT_TRUE(keys({QStringLiteral("ctrl+f")}));
    // The dialog opens with the search box focused: what is typed into it goes there. Ctrl is
    // tapped first: the dialog took the focus between its press and release, and the toolkit
    // would take the letters for Ctrl shortcuts of the window (Ctrl+O).
    ASSERT_TRUE(m_session.sendKeys(QStringLiteral("^Znajdź"),
                                   {QStringLiteral("ctrl"), QStringLiteral("o"),
                                    QStringLiteral("n"), QStringLiteral("e"),
                                    QStringLiteral("Return")}));
    EXPECT_EQ(selection(), QStringLiteral("one"));
    // Letter case does not count by default; the next Enter goes on from the selection.
    ASSERT_TRUE(m_session.sendKeys(QStringLiteral("^Znajdź"), {QStringLiteral("Return")}));
    EXPECT_EQ(selection(), QStringLiteral("ONE"));
    EXPECT_EQ(pageText(), QStringLiteral("one two ONE"));
}

} // namespace
