#include "setup/ui/shortcutcommands.h"
#include "setup/ui/shortcutsdial.h"

#include "editor/filelists.h"
#include "editor/ui/editorpage.h"
#include "tests/setup/setupwindow.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using Setup::ShortcutCommands;
using Setup::TShortcutsDial;

namespace {

const QString kShortcutz = QStringLiteral("Shortcutz");

class ShortcutsTest : public SetupTest::SetupWindow
{
protected:
    QAction *action(const char *name) const
    {
        auto *found = child<QAction>(name);
        if (!found)
            ADD_FAILURE() << "no action " << name;
        return found;
    }
    QString keyOf(const char *name) const
    {
        return action(name)->shortcut().toString(QKeySequence::PortableText);
    }
    // Chooses the command's line in the dialog: its category, then its line.
    static void choose(TShortcutsDial *dialog, const QString &category, const QString &line)
    {
        auto *categories = in<QTreeWidget>(dialog, "Kategorie");
        const QList<QTreeWidgetItem *> found = categories->findItems(category, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << category.toStdString();
        categories->setCurrentItem(found.first());
        auto *commands = in<QListWidget>(dialog, "Polecenia");
        const QList<QListWidgetItem *> lines = commands->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(lines.size(), 1) << line.toStdString();
        commands->setCurrentItem(lines.first());
    }
    static void press(TShortcutsDial *dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(in<QLineEdit>(dialog, "Shortcut"), key, modifiers);
    }
    // The window active again after the dialog, the focus in its page.
    void focusPage()
    {
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        page()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return page()->hasFocus(); }, 2000));
    }
    void inShortcuts(std::function<void(TShortcutsDial *)> act)
    {
        inDialog<TShortcutsDial>("Skrtyklawiszowe1", act);
    }
};

// The commands are the main menu's items without submenus, separators and recent files; each
// has a name of its own, under which its shortcut is stored.
TEST_F(ShortcutsTest, WalkHasEveryCommandOnceByAUniqueName)
{
    QTemporaryDir dir;
    QStringList recent;
    for (const char *name : {"a.html", "b.html"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        recent.append(file.fileName());
    }
    ASSERT_TRUE(Editor::writeRecentFiles(m_window->shell().settings(), recent));
    restart();
    ASSERT_NE(child<QAction>("MRUFileList0"), nullptr);
    auto &commands = TestFrame::part<ShortcutCommands>(*m_window);
    commands.refresh();
    QSet<QString> names;
    for (const ShortcutCommands::Command &command : commands.commands()) {
        const QString name = command.menu.name;
        EXPECT_FALSE(name.isEmpty()) << command.menu.caption.toStdString();
        EXPECT_FALSE(name.startsWith(u"MRUFileList"));
        EXPECT_FALSE(command.action->isSeparator());
        EXPECT_EQ(command.action->menu(), nullptr);
        EXPECT_FALSE(names.contains(name)) << "twice: " << name.toStdString();
        names.insert(name);
    }
    for (const char *name : {"PlikiNowy1", "Ustawienia1", "Skrtyklawiszowe1", "PlikiWypadzbaru1"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // One category per top-level menu, captions without their "&".
    EXPECT_EQ(commands.categories().value(0), QStringLiteral("Pliki"));
    EXPECT_EQ(commands.categories().size(), m_window->menuBar()->actions().size());
}

TEST_F(ShortcutsTest, AssignedShortcutIsStoredAndAppliedAfterRestart)
{
    inShortcuts([](TShortcutsDial *dialog) {
        choose(dialog, QStringLiteral("Pliki"), QStringLiteral("Podgląd"));
        auto *field = in<QLineEdit>(dialog, "Shortcut");
        EXPECT_EQ(field->text(), QStringLiteral("F11"));
        // A letter alone is no shortcut: nothing changes.
        press(dialog, Qt::Key_K);
        EXPECT_EQ(field->text(), QStringLiteral("F11"));
        // Tab alone leaves the field, so the keyboard can reach "Gotowe!".
        field->setFocus();
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(field->text(), QStringLiteral("F11"));
        EXPECT_FALSE(field->hasFocus());
        press(dialog, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Shift+K"));
        EXPECT_TRUE(in<QLabel>(dialog, "Label5")->text().isEmpty());
    });
    EXPECT_EQ(keyOf("HTMLPodglad1"), QStringLiteral("Ctrl+Shift+K"));
    // Kept as soon as the dialog closes.
    EXPECT_EQ(store().readText(kShortcutz, QStringLiteral("HTMLPodglad1")),
              QStringLiteral("24651"));
    restart();
    EXPECT_EQ(keyOf("HTMLPodglad1"), QStringLiteral("Ctrl+Shift+K"));
    EXPECT_EQ(keyOf("PlikiNowy1"), QStringLiteral("Ctrl+N"));
}

// Backspace clears; 0 is stored, so the design-time key does not come back after a restart.
TEST_F(ShortcutsTest, BackspaceClearsForGood)
{
    inShortcuts([](TShortcutsDial *dialog) {
        choose(dialog, QStringLiteral("Pliki"), QStringLiteral("Nowy"));
        press(dialog, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_TRUE(in<QLineEdit>(dialog, "Shortcut")->text().isEmpty());
    });
    EXPECT_TRUE(action("PlikiNowy1")->shortcut().isEmpty());
    restart();
    EXPECT_TRUE(action("PlikiNowy1")->shortcut().isEmpty());
    EXPECT_EQ(store().readText(kShortcutz, QStringLiteral("PlikiNowy1")), QStringLiteral("0"));
}

TEST_F(ShortcutsTest, BadStoredValuesKeepTheDesignKeys)
{
    Platform::SettingsStore &settings = m_window->shell().settings();
    ASSERT_TRUE(
        settings.writeText(kShortcutz, QStringLiteral("PlikiNowy1"), QStringLiteral("Ctrl+K")));
    ASSERT_TRUE(
        settings.writeText(kShortcutz, QStringLiteral("HTMLPodglad1"), QStringLiteral("16391")));
    ASSERT_TRUE(
        settings.writeText(kShortcutz, QStringLiteral("PrzeczEdycjaPodgld1"), QStringLiteral("8")));
    // Started anew without the close, which would rewrite the section from the menus.
    m_window.reset();
    m_options.load(store());
    m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")}, m_options,
                                              nullptr);
    EXPECT_EQ(keyOf("PlikiNowy1"), QStringLiteral("Ctrl+N"));
    EXPECT_EQ(keyOf("HTMLPodglad1"), QStringLiteral("F11"));
    EXPECT_EQ(keyOf("PrzeczEdycjaPodgld1"), QStringLiteral("F12"));
}

// Two commands may share a key (the warning names the other one); Qt would fire neither, so
// the first in menu order runs, also with the focus in a page.
TEST_F(ShortcutsTest, SharedKeyWarnsAndRunsTheFirstCommand)
{
    inShortcuts([](TShortcutsDial *dialog) {
        choose(dialog, QStringLiteral("Konfiguracja"), QStringLiteral("Pasek statusu"));
        press(dialog, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(in<QLabel>(dialog, "Label5")->text(),
                  QStringLiteral("Ostrzeżenie: Ten skrót jest już używany przez polecenie "
                                 "&Pliki | &Nowy !"));
        // Choosing another command empties the warning.
        choose(dialog, QStringLiteral("Pliki"), QStringLiteral("Nowy"));
        EXPECT_TRUE(in<QLabel>(dialog, "Label5")->text().isEmpty());
    });
    EXPECT_EQ(keyOf("Pasekstatusu1"), QStringLiteral("Ctrl+N"));
    QSignalSpy nowy(action("PlikiNowy1"), &QAction::triggered);
    QSignalSpy status(action("Pasekstatusu1"), &QAction::triggered);
    focusPage();
    const int pages = int(m_window->shell().pages().size());
    QTest::keyClick(page(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(nowy.count(), 1);
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(m_window->shell().pages().size(), pages + 1);
    // A command that cannot run, its menu disabled, leaves the key to the next one.
    child<QMenu>("Pliki1")->menuAction()->setEnabled(false);
    QTest::keyClick(page(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(nowy.count(), 1);
    EXPECT_EQ(status.count(), 1);
}

TEST_F(ShortcutsTest, EveryVisibleControlHasAnAccessibleName)
{
    inShortcuts([](TShortcutsDial *dialog) { EXPECT_EQ(unnamedControls(dialog), QStringList()); });
}

// A key the page's edit control binds for itself (Ctrl+D duplicates a line) runs the command
// it was given, not the page's own action.
TEST_F(ShortcutsTest, AssignedKeyRunsFromAPageInsteadOfItsEditCommand)
{
    inShortcuts([](TShortcutsDial *dialog) {
        choose(dialog, QStringLiteral("Konfiguracja"), QStringLiteral("Pasek statusu"));
        press(dialog, Qt::Key_D, Qt::ControlModifier);
    });
    QSignalSpy status(action("Pasekstatusu1"), &QAction::triggered);
    page()->loadText(QStringLiteral("jedna linia"));
    focusPage();
    QTest::keyClick(page(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(page()->pageText(), QStringLiteral("jedna linia"));
}

TEST_F(ShortcutsTest, CommandLinesNameTheirSubmenusAndTheHint)
{
    inShortcuts([](TShortcutsDial *dialog) {
        choose(dialog, QStringLiteral("Konfiguracja"), QStringLiteral("Skróty klawiszowe..."));
        EXPECT_EQ(in<QLabel>(dialog, "Label3")->text(),
                  QStringLiteral("Ustawianie własnych skrótów klawiszowych dla poleceń menu"));
        EXPECT_TRUE(in<QLineEdit>(dialog, "Shortcut")->hasFocus() || !dialog->isActiveWindow());
        // Every line of a nested command carries its submenus' captions.
        auto *categories = in<QTreeWidget>(dialog, "Kategorie");
        auto *commands = in<QListWidget>(dialog, "Polecenia");
        bool nested = false;
        for (int c = 0; c < categories->topLevelItemCount(); ++c) {
            categories->setCurrentItem(categories->topLevelItem(c));
            for (int i = 0; i < commands->count(); ++i)
                nested = nested || commands->item(i)->text().contains(u'|');
        }
        EXPECT_TRUE(nested);
    });
}

} // namespace
