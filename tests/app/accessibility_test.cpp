// Screen readers can name every control of the main window and of the dialogs it opens: the
// walk lists each visible control whose accessible name is empty.
#include "insertion/ui/datedialog.h"
#include "platform/ui/accessiblenames.h"
#include "setup/ui/helpcommands.h"
#include "setup/ui/helpwindow.h"
#include "setup/ui/winietka.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// A control is what takes the keyboard focus or a click.
QStringList namelessControls(QWidget *root)
{
    QStringList nameless;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        // isVisible is true only when the widget and all its ancestors are shown, so controls on
        // hidden sheets are skipped.
        if (!widget->isVisible())
            continue;
        // A masked TabFocus covers both tab and strong focus, and buttons count even when they
        // take no focus.
        const bool control = qobject_cast<QAbstractButton *>(widget)
                             || (widget->focusPolicy() & Qt::TabFocus);
        if (!control || !Platform::accessibleNameOf(widget).isEmpty())
            continue;
        QString where;
        // The nearest named ancestor below root locates the control in the report, and it stays
        // empty when there is none.
        for (QWidget *w = widget->parentWidget(); w && w != root; w = w->parentWidget()) {
            if (!w->objectName().isEmpty()) {
                where = w->objectName();
                break;
            }
        }
        nameless << QStringLiteral("%1 (%2 in %3)")
                        .arg(widget->objectName(), QString::fromLatin1(
                                                        widget->metaObject()->className()),
                             where);
    }
    return nameless;
}

class Accessibility : public TestFrame::ShownWindow
{};

TEST_F(Accessibility, EveryControlOfTheMainWindowHasAName)
{
    QStringList nameless;
    // Each sheet of the side panel and each insertion page in turn, so every control shows.
    auto *side = child<QTabWidget>("NbUslug");
    auto *pages = child<QTabWidget>("NbHTML");
    // The shorter tab widget stays on its last sheet; with 3 side sheets and 5 pages, rounds 3 and
    // 4 keep the side panel on sheet 2.
    for (int i = 0; i < qMax(side->count(), pages->count()); ++i) {
        side->setCurrentIndex(qMin(i, side->count() - 1));
        pages->setCurrentIndex(qMin(i, pages->count() - 1));
        QApplication::processEvents();
        nameless += namelessControls(m_window.get());
    }
    // A control visible in several rounds is listed once per round.
    nameless.removeDuplicates();
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(u'\n').toStdString();
}

TEST_F(Accessibility, EveryControlOfTheHelpAndAboutBoxHasAName)
{
    ASSERT_TRUE(m_window->trigger(QStringLiteral("PomocZaczynamy1")));
    Setup::HelpWindow *help = m_window->findChild<Setup::HelpWindow *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(namelessControls(help).isEmpty())
        << namelessControls(help).join(u'\n').toStdString();

    // The about box is made directly and shown without a modal loop, and the wait for exposure
    // ensures its controls count as visible.
    Setup::TWinietkaGl about({}, {}, m_window.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_TRUE(namelessControls(&about).isEmpty())
        << namelessControls(&about).join(u'\n').toStdString();

    QStringList dateNameless;
    // whenModal is set up before the trigger opens the modal date dialog; the callback records the
    // dialog's controls while it is open, and reject ends its loop so trigger returns.
    TestSupport::whenModal<Insertion::TDateDialog>([&](Insertion::TDateDialog *dialog) {
        dateNameless = namelessControls(dialog);
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("WstawDaticzas1")));
    EXPECT_TRUE(dateNameless.isEmpty()) << dateNameless.join(u'\n').toStdString();
}

} // namespace
