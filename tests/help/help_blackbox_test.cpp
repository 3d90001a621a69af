// F1 in the real editor on a private X display: the help window comes up with the index when
// the focus is in the page.
#include "tests/support/editorondisplay.h"

namespace {

using HelpKeys = TestSupport::EditorOnDisplay;

TEST_F(HelpKeys, F1InThePageShowsTheHelpIndex)
{
    ASSERT_TRUE(keys({QStringLiteral("F1")}));
    // The help window is found by the index page's title; a key sent to it proves it is shown.
    EXPECT_TRUE(m_session.sendKeys(QStringLiteral("^Pomoc: Spis treści$"),
                                   {QStringLiteral("Home")}))
        << qPrintable(m_session.error());
}

} // namespace
