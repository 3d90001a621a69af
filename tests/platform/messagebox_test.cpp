/*
 * Tests the message-box helpers. messageCaption joins an operation name and a word for the message
 * kind, messageIcon picks the icon for that kind, and showDontShowAgain keeps a ticked answer in a
 * SettingsStore under the DSADialogs group, with the message text as the value name. Boxes are
 * answered either by a zero-delay timer armed before the blocking call, or by an interceptor set
 * with setMessageInterceptor that receives a ShownMessage in place of a shown box. The interceptor
 * is cleared at the end of its test, so later tests see real boxes again.
 */
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

using TestSupport::PrintTo;

// One parameter row: the kind passed in, the full caption expected for the operation "Zamykanie",
// and the icon expected for that kind.
struct CaptionCase
{
    const char *name;
    MessageKind kind;
    const char *caption;
    QMessageBox::Icon icon;
};

class MessageCaption : public testing::TestWithParam<CaptionCase>
{};

TEST_P(MessageCaption, OperationColonWord)
{
    const CaptionCase &c = GetParam();
    EXPECT_EQ(messageCaption(QStringLiteral("Zamykanie"), c.kind), QString::fromUtf8(c.caption));
    EXPECT_EQ(messageIcon(c.kind), c.icon);
}

// The naming lambda turns each row's name into the gtest name suffix, so a failing row is reported
// by its name rather than by its index.
INSTANTIATE_TEST_SUITE_P(
    All, MessageCaption,
    testing::Values(
        CaptionCase{"error", MessageKind::Error, "Zamykanie: błąd", QMessageBox::Critical},
        CaptionCase{"question", MessageKind::Question, "Zamykanie: pytanie", QMessageBox::Question},
        CaptionCase{"note", MessageKind::Information, "Zamykanie: informacja",
                    QMessageBox::Information},
        CaptionCase{"warning", MessageKind::Warning, "Zamykanie: ostrzeżenie",
                    QMessageBox::Warning}),
    [](const auto &info) { return std::string(info.param.name); });

// Answers the next modal message box with the given button, ticking its check box if asked.
void answerNextBox(QMessageBox::StandardButton button, bool tick)
{
    // Must be armed before the call that opens the box, since exec() blocks; the lambda then runs
    // on the box's own loop while the box is the active modal widget.
    QTimer::singleShot(0, [button, tick] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (tick) {
            // Asserting here stops the lambda before it dereferences a null check box on a box
            // shown without one.
            ASSERT_NE(box->checkBox(), nullptr);
            EXPECT_EQ(box->checkBox()->text(),
                      QStringLiteral("&Nie pokazuj tego okienka w przyszłości"));
            box->checkBox()->setChecked(true);
        }
        box->button(button)->click();
    });
}

// Each test gets a fresh temporary folder, so the settings file starts empty and no answer kept by
// one test can reach another.
class DontShowAgain : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Every call builds a new store on the same file, which lets a test check that a kept answer
    // is seen by a store made later.
    SettingsStore store() const
    {
        return SettingsStore::atPath(m_dir.filePath(QStringLiteral("Tagora.ini")));
    }
    QTemporaryDir m_dir;
};

TEST_F(DontShowAgain, TickedAnswerIsKeptPerMessageAndReturnedWithoutABox)
{
    auto s = store();
    const QString text = QStringLiteral("Czy usunąć plik?\r\nNie da się tego cofnąć.");
    answerNextBox(QMessageBox::No, true);
    // Answered No with the box ticked, so No is kept for this exact text.
    EXPECT_EQ(showDontShowAgain(nullptr, s, QStringLiteral("Usuwanie: pytanie"), text,
                                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);

    // No box is shown now: nothing would answer it and exec() would block.
    auto later = store();
    // The same text in a new store gives back the kept No straight away.
    EXPECT_EQ(showDontShowAgain(nullptr, later, QStringLiteral("Usuwanie: pytanie"), text,
                                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    // The value name is the whole message text, line break included.
    EXPECT_TRUE(later.valueExists(QStringLiteral("DSADialogs"), text));
}

TEST_F(DontShowAgain, UntickedAnswerIsNotKept)
{
    auto s = store();
    answerNextBox(QMessageBox::Yes, false);
    EXPECT_EQ(showDontShowAgain(nullptr, s, QStringLiteral("A: pytanie"), QStringLiteral("Tekst"),
                                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    // An unticked box writes no value name into the group at all.
    EXPECT_TRUE(s.valueNames(QStringLiteral("DSADialogs")).isEmpty());
}

TEST_F(DontShowAgain, InterceptorTicksTheBoxWithTheFlag)
{
    auto s = store();
    int shown = 0;
    // The interceptor returns Ok with DontShowAgainFlag or'd in, which the helper treats as a
    // ticked box.
    setMessageInterceptor([&shown](const ShownMessage &message) {
        ++shown;
        EXPECT_TRUE(message.dontShowAgainBox);
        return QMessageBox::StandardButton(int(QMessageBox::Ok) | DontShowAgainFlag);
    });
    // Two calls but only one interception: the first answer is kept, so the second call returns Ok
    // without reaching the interceptor, and in both cases the flag is stripped from the returned
    // button.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(showDontShowAgain(nullptr, s, QStringLiteral("X: informacja"),
                                    QStringLiteral("Raz"), QMessageBox::Information),
                  QMessageBox::Ok);
    // Cleared so that tests run after this one show real boxes instead of calling a lambda whose
    // captured counter is gone.
    setMessageInterceptor({});
    EXPECT_EQ(shown, 1);
}

TEST(MessageBoxButtons, ArePolish)
{
    // The caption is built from the operation "Plik" and the word for a question, and the button
    // texts are the ones the helper sets.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Plik: pytanie"));
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Tak"));
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Anuluj"));
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(showMessage(nullptr, QStringLiteral("Plik"), MessageKind::Question,
                          QStringLiteral("Zapisać?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
              QMessageBox::Cancel);
}

} // namespace
