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
