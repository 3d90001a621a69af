/*
 * Each test drives the modal input dialog by arming a zero-delay single-shot timer before the
 * blocking call, so the queued lambda runs inside the dialog's own event loop once the dialog is
 * shown. typeAndPress replaces the edit's text by typing keys and then clicks a button found by
 * its object name. The tests then check what ask and query return: the edited text for the OK
 * button, nothing for the cancel button, and query's answer cut to the length it was given.
 */
#include "platform/ui/inputdialog.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using Platform::TInputDialog;

namespace {

// Types into the next shown input dialog and presses the named button.
void typeAndPress(const QString &typed, const char *button)
{
    // The timer has to be armed before ask or query is called, because those calls block in the
    // dialog's loop; the zero delay makes the lambda run on that loop's first pass, when the
    // dialog is the active modal widget.
    QTimer::singleShot(0, [typed, button] {
        auto *dialog = qobject_cast<TInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->focusWidget(), dialog->edit());
        // Selecting everything first makes the typed keys replace the initial text instead of
        // being appended to it: "/tmp" followed by typed "/home/ala" ends as "/home/ala".
        dialog->edit()->selectAll();
        QTest::keyClicks(dialog->edit(), typed);
        // findChild returns null when no button has this object name, so the name passed in must
        // match the dialog's button names exactly.
        dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    });
}

TEST(InputDialog, OkGivesTheEditedTextAndShowsCaptionAndLabel)
{
    TInputDialog dialog;
    // Armed before typeAndPress's timer, so it runs first and sees the caption, label and initial
    // text that ask was given, before any typing replaces the text.
    QTimer::singleShot(0, [&dialog] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Idź do foldera"));
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("Zmień bieżący folder na:"));
        EXPECT_EQ(dialog.edit()->text(), QStringLiteral("/tmp"));
    });
    typeAndPress(QStringLiteral("/home/ala"), "BtnOK");
    const auto answer = dialog.ask(QStringLiteral("Idź do foldera"),
                                   QStringLiteral("Zmień bieżący folder na:"),
                                   QStringLiteral("/tmp"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, QStringLiteral("/home/ala"));
}

TEST(InputDialog, CancelGivesNothing)
{
    TInputDialog dialog;
    typeAndPress(QStringLiteral("cokolwiek"), "BtnAnuluj");
    EXPECT_FALSE(dialog.ask(QStringLiteral("A"), QStringLiteral("B"), QString()).has_value());
}

TEST(InputDialog, QueryCutsTheAnswerToItsLength)
{
    TInputDialog dialog;
    typeAndPress(QStringLiteral("abcdefghij"), "BtnOK");
    // With a limit of 4, the ten typed characters come back as only their first four.
    const auto answer = dialog.query(QStringLiteral("A"), QStringLiteral("B"), QString(), 4);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, QStringLiteral("abcd"));

    // A later plain question is not limited by the earlier query.
    typeAndPress(QStringLiteral("abcdefghij"), "BtnOK");
    EXPECT_EQ(dialog.ask(QStringLiteral("A"), QStringLiteral("B"), QString()).value_or(QString()),
              QStringLiteral("abcdefghij"));
}

TEST(InputDialog, ButtonsCarryTheirHints)
{
    TInputDialog dialog;
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("BtnOK"))->toolTip(),
              QStringLiteral("Potwierdzenie"));
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("BtnAnuluj"))->toolTip(),
              QStringLiteral("Uznanie zdarzenia za niebyłe..."));
}

} // namespace
