// The about box: its version, the acknowledgements toggle and its clickable labels.
#include "editor/ui/shell.h"
#include "setup/ui/winietka.h"
#include "tests/support/printers.h"

#include <QLabel>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;

// Builds the box with two recording callbacks: one collects requested help topics, the other
// collects URLs and reports each as opened.
class WinietkaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_box = std::make_unique<Setup::TWinietkaGl>(
            [this](int topic) { m_topics.append(topic); },
            [this](const QUrl &url) {
                m_opened.append(url);
                return true;
            });
        m_box->show();
        // Visibility and frame geometry mean something only after the window has actually been
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_box.get()));
    }
    QLabel *label(const char *name) const
    {
        // Finds the label by object name and returns null if none has that name.
        return m_box->findChild<QLabel *>(QString::fromLatin1(name));
    }
    // Emits linkActivated as a click would; every label gets the same "#" text, so the box must
    // act on which label sent the signal.
    void click(const char *name) { Q_EMIT label(name)->linkActivated(QStringLiteral("#")); }

    std::unique_ptr<Setup::TWinietkaGl> m_box;
    QList<int> m_topics;
    QList<QUrl> m_opened;
};

TEST_F(WinietkaTest, ShowsTheVersionModalAndCentred)
{
    EXPECT_EQ(label("Label1")->text(), Editor::Shell::versionText());
    EXPECT_TRUE(m_box->isModal());
    EXPECT_TRUE(label("lblInfo")->isVisible());
    EXPECT_FALSE(label("lblCredits")->isVisible());
    const QRect screen = m_box->screen()->availableGeometry();
    // Centred here means within 40 pixels, x and y distances summed, of the available screen
    // area's centre.
    EXPECT_LE((m_box->frameGeometry().center() - screen.center()).manhattanLength(), 40);
}

TEST_F(WinietkaTest, AcknowledgementsSwapWithTheTermsAtEachClick)
{
    for (int i = 0; i < 3; ++i) {
        click("lblPodziekowania");
        // Starting from the terms, click 0 shows the credits, click 1 the terms and click 2 the
        // credits again, so even i means credits.
        const bool credits = i % 2 == 0;
        EXPECT_EQ(label("lblCredits")->isVisible(), credits) << i;
        EXPECT_EQ(label("lblInfo")->isVisible(), !credits) << i;
    }
}

TEST_F(WinietkaTest, LabelsOpenTheLicenceTheWebPageAndClose)
{
    click("lblLicencja");
    EXPECT_EQ(m_topics, QList<int>{40});
    click("lblWWW");
    EXPECT_EQ(m_opened, QList<QUrl>{Setup::TWinietkaGl::webPage()});
    EXPECT_TRUE(m_box->isVisible());
    click("lblZamknij");
    EXPECT_FALSE(m_box->isVisible());
    // Closing through lblZamknij accepts the dialog rather than rejecting it.
    EXPECT_EQ(m_box->result(), QDialog::Accepted);
}

} // namespace
