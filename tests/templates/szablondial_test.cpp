/*
 * Tests that drive the templates dialog of the real main window and the save-as-template action,
 * checking the listed templates, field prompts, renaming, deleting, unsaved edits and the dialog
 * state kept in settings. The TemplatesWindow fixture records the user template folder and writes
 * files into it. withDialog registers a modal handler, triggers the "PlikiSzablon1" action and
 * asserts the handler ran. Message boxes either collect in m_messages or go to an interceptor that
 * picks the answers. The tests that read m_messages clear it afterwards.
 */
#include "templates/templatefolder.h"
#include "templates/ui/szablondial.h"

#include "editor/ui/editorpage.h"
#include "platform/programfolders.h"
#include "platform/ui/inputdialog.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The templates dialog of the real window, over the user's template folder (private to the
// test's process).
class TemplatesWindow : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        // Every helper builds paths from this folder. An empty value would turn them into paths at
        // the file system root, so the test stops here instead.
        m_folder = Templates::userTemplateFolder();
        ASSERT_FALSE(m_folder.isEmpty());
    }
    void write(const QString &name, const QByteArray &text)
    {
        QFile file(m_folder + u'/' + name);
        // An ASSERT inside a void helper returns only from the helper, so a failed open leaves the
        // test running without the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Runs act on the dialog of "Nowy z &szablonu..." and closes it afterwards if still open.
    void withDialog(const std::function<void(Templates::TSzablonDial *)> &act)
    {
        bool ran = false;
        // The handler must be registered before the trigger, because the dialog runs modally
        // inside that call. act runs while the dialog is shown.
        TestSupport::whenModal<Templates::TSzablonDial>([&](Templates::TSzablonDial *dialog) {
            act(dialog);
            ran = true;
            // Closing a dialog the action left open ends its modal loop, so the trigger call below
            // can return.
            if (dialog->isVisible())
                dialog->close();
        });
        // ran stays false if no TSzablonDial was shown, which the next assert catches.
        ASSERT_TRUE(m_window->trigger(QStringLiteral("PlikiSzablon1")));
        ASSERT_TRUE(ran);
    }
    static int rowOf(Templates::TSzablonDial *dialog, const QString &name)
    {
        // findItems matches the exact text in column 0 by default. The result is -1 when no row
        // has that name.
        const auto found = dialog->model()->findItems(name);
        return found.isEmpty() ? -1 : found.first()->row();
    }
    static QStringList names(Templates::TSzablonDial *dialog)
    {
        QStringList shown;
        // Reads column 0 in model order, so comparing the result also checks the sort order.
        for (int r = 0; r < dialog->model()->rowCount(); ++r)
            shown.append(dialog->model()->item(r)->text());
        return shown;
    }
    static void click(QWidget *dialog, const char *name)
    {
        // Buttons are found by object name. A missing one stops only this helper, not the calling
        // test.
        auto *button = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    QString m_folder;
};

// The folder starts as a copy of the shipped templates, and only it is listed.
TEST_F(TemplatesWindow, FolderIsSeededAndListed)
{
    // The shipped template is already present before the test writes anything, which shows the
    // folder was seeded.
    EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/Strona HTML.html")));
    write(QStringLiteral("b.HTML"), "b");
    write(QStringLiteral("A.html"), "a");
    withDialog([&](Templates::TSzablonDial *dialog) {
        // "A" sorts before "b", so the order ignores case. The "b.HTML" entry shows that the
        // suffix is accepted in any case and left out of the shown name.
        EXPECT_EQ(names(dialog), (QStringList{QStringLiteral("A"), QStringLiteral("b"),
                                              QStringLiteral("Strona HTML")}));
        EXPECT_EQ(dialog->model()->item(0, 1)->text(), QStringLiteral("Szablon Tagoraa"));
        // Nothing selected: the buttons that need a template are off.
        for (const char *name : {"BtnOtworz", "BtnDef", "BtnZapisz", "BtnDel"})
            EXPECT_FALSE(
                dialog->findChild<QAbstractButton *>(QString::fromLatin1(name))->isEnabled());
        // Selecting a row enables the buttons that need a template.
        dialog->selectRow(0);
        EXPECT_TRUE(dialog->findChild<QAbstractButton *>(QStringLiteral("BtnDel"))->isEnabled());
    });
}

// A field used twice is asked once and fills both places; "%%" gives "%".
TEST_F(TemplatesWindow, OpeningAsksEachFieldOnce)
{
    // "%AUTOR%" and "%autor%" are one field, so field names ignore case. "%DATE%" is filled
    // without a prompt, which is why only one question is expected.
    write(QStringLiteral("Autor.html"), "<p>%AUTOR% i %autor%, 100%% %DATE%x</p>\r\n");
    int asked = 0;
    // Answers every prompt for as long as the test runs, counting them.
    QTimer answering;
    // A polling timer answers the prompts. They open in nested modal loops inside the dialog's
    // handler, where the test cannot wait for them directly.
    answering.setInterval(5);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        // The templates dialog is also modal but is not a TInputDialog, so it is skipped. The
        // visibility check skips a prompt that has already been accepted.
        auto *prompt = qobject_cast<Platform::TInputDialog *>(QApplication::activeModalWidget());
        if (!prompt || !prompt->isVisible())
            return;
        ++asked;
        prompt->edit()->setText(QStringLiteral("Jan"));
        prompt->accept();
    });
    answering.start();
    // Counting pages before and after shows that exactly one editor page was opened.
    const int pagesBefore = m_window->shell().pages().size();
    withDialog([&](Templates::TSzablonDial *dialog) {
        dialog->selectRow(rowOf(dialog, QStringLiteral("Autor")));
        click(dialog, "BtnOtworz");
        // Opening a template closes the dialog by itself.
        EXPECT_FALSE(dialog->isVisible());
    });
    answering.stop();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(m_window->shell().pages().size(), pagesBefore + 1);
    const QString text = page()->pageText();
    // Only the prefix is compared, because the rest of the line holds the filled-in date.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<p>Jan i Jan, 100% "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("%DATE%")));
}

TEST_F(TemplatesWindow, RenamingChecksTheNameAndMovesTheDefault)
{
    write(QStringLiteral("a.html"), "a");
    write(QStringLiteral("b.html"), "b");
    m_window->shell().setDefaultTemplate(m_folder + QStringLiteral("/a.html"));
    withDialog([&](Templates::TSzablonDial *dialog) {
        QStandardItem *item = dialog->model()->item(rowOf(dialog, QStringLiteral("a")));
        // An ImageRole of 1 marks the default template in the list.
        EXPECT_EQ(item->data(Templates::TSzablonDial::ImageRole).toInt(), 1);

        // Editing the item text renames the file at once, and the default template path follows
        // it.
        item->setText(QStringLiteral("c"));
        EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/c.html")));
        EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("/a.html")));
        EXPECT_EQ(m_window->shell().defaultTemplate(), m_folder + QStringLiteral("/c.html"));

        // A name with "/" is refused, the item text reverts to "c", and the first message appears.
        item->setText(QStringLiteral("x/y"));
        EXPECT_EQ(item->text(), QStringLiteral("c"));
        // A name that is already taken is also refused. b.html keeps its one byte, and the second
        // message appears.
        item->setText(QStringLiteral("b")); // taken: never replaced
        EXPECT_EQ(item->text(), QStringLiteral("c"));
        EXPECT_EQ(QFile(m_folder + QStringLiteral("/b.html")).size(), 1);

        // F2 starts renaming the selected template in place.
        auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("View"));
        dialog->selectRow(item->row());
        QTest::keyClick(view, Qt::Key_F2);
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("c"));
    });
    // The bad-name message carries an extra explanatory line; the taken-name message has only the
    // first line.
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("Zmienianie nazwy: informacja"));
    EXPECT_EQ(m_messages[0].text,
              QStringLiteral("Nie można zmienić nazwy szablonu na podaną.\r\nNazwa szablonu musi "
                             "być poprawną nazwą pliku, bez znaków / i \\."));
    EXPECT_EQ(m_messages[1].text, QStringLiteral("Nie można zmienić nazwy szablonu na podaną."));
    m_messages.clear();
}

TEST_F(TemplatesWindow, DeletingAsksAndClearsTheDefault)
{
    write(QStringLiteral("a.html"), "a");
    m_window->shell().setDefaultTemplate(m_folder + QStringLiteral("/a.html"));
    QList<Platform::ShownMessage> asked;
    Platform::setMessageInterceptor([&](const Platform::ShownMessage &message) {
        asked.append(message);
        // The first question is answered No and every later one Yes.
        return asked.size() == 1 ? QMessageBox::No : QMessageBox::Yes;
    });
    withDialog([&](Templates::TSzablonDial *dialog) {
        dialog->selectRow(rowOf(dialog, QStringLiteral("a")));
        click(dialog, "BtnDel"); // No: kept
        EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/a.html")));
        // The Delete key in the list does the same.
        QTest::keyClick(dialog->findChild<QAbstractItemView *>(QStringLiteral("View")),
                        Qt::Key_Delete); // Yes
        // After the Yes answer the row is gone, so rowOf gives -1.
        EXPECT_EQ(rowOf(dialog, QStringLiteral("a")), -1);
    });
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("/a.html")));
    // Removing the default template clears the setting to an empty string.
    EXPECT_EQ(m_window->shell().defaultTemplate(), QString());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Kasowanie szablonu: wątpliwość"));
    EXPECT_EQ(asked[0].text, QStringLiteral("Czy chcesz skasować szablon \"a\"?"));
}

// Edit's changes are not lost by choosing another template: the question's Cancel stays, Yes
// writes them back in the template's own charset.
TEST_F(TemplatesWindow, UnsavedChangesAreAskedAbout)
{
    write(QStringLiteral("a.html"),
          "<meta content=\"text/html; charset=iso-8859-2\">\xb1\r\n"); // "ą" in ISO 8859-2
    write(QStringLiteral("b.html"), "b\r\n");
    // Answers are used in the order the questions come: Cancel first, then Yes.
    QList<QMessageBox::StandardButton> answers{QMessageBox::Cancel, QMessageBox::Yes};
    QStringList questions;
    Platform::setMessageInterceptor([&](const Platform::ShownMessage &message) {
        questions.append(message.caption + u'|' + message.text);
        return answers.takeFirst();
    });
    withDialog([&](Templates::TSzablonDial *dialog) {
        const int a = rowOf(dialog, QStringLiteral("a"));
        dialog->selectRow(a);
        auto *edit = dialog->findChild<QsciScintilla *>(QStringLiteral("Edit"));
        ASSERT_NE(edit, nullptr);
        // The editor decoded the file using the charset named in its meta tag.
        EXPECT_TRUE(edit->text().contains(QStringLiteral("\u0105")));
        edit->append(QStringLiteral("\u015b"));
        // Cancel keeps the selection on "a" and keeps the unsaved edit.
        dialog->selectRow(rowOf(dialog, QStringLiteral("b"))); // Cancel
        EXPECT_EQ(dialog->selectedRow(), a);
        // Yes writes the edit back before switching, so the editor then holds b's text.
        dialog->selectRow(rowOf(dialog, QStringLiteral("b"))); // Yes
        EXPECT_EQ(edit->text(), QStringLiteral("b\r\n"));
    });
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(questions.value(0),
              QStringLiteral("Szablony: pytanie|Zapisać zmiany w szablonie \"a\"?"));
    QFile file(m_folder + QStringLiteral("/a.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The original line stays unchanged, and the appended letter is stored as a single byte in the
    // same charset, followed by a line end.
    EXPECT_EQ(file.readAll(),
              QByteArray("<meta content=\"text/html; charset=iso-8859-2\">\xb1\r\n\xb6\r\n"));
}

TEST_F(TemplatesWindow, NewTemplateTwiceAndTheFormStorage)
{
    withDialog([&](Templates::TSzablonDial *dialog) {
        // These toggles and the dialog's geometry are written to the "Okna\\Szablony" settings
        // section when the dialog closes, and read back below.
        click(dialog, "BtnReport");
        click(dialog, "BtnEdit");
        EXPECT_EQ(dialog->height(), Templates::TSzablonDial::kHeightEditing);
        click(dialog, "BtnNowy");
        // A second "new" overwrites the first file instead of adding a numbered copy, so only one
        // entry exists and it is selected.
        click(dialog, "BtnNowy");
        EXPECT_EQ(dialog->model()->findItems(QStringLiteral("Nowy szablon")).size(), 1);
        EXPECT_EQ(dialog->model()->item(dialog->selectedRow())->text(),
                  QStringLiteral("Nowy szablon"));
    });
    QFile file(m_folder + QStringLiteral("/Nowy szablon.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(Templates::kNewTemplateText));
    const QString section = QStringLiteral("Okna\\Szablony");
    // The test expects 3 for the view style after the clicks above.
    EXPECT_EQ(m_window->settings().readInteger(section, QStringLiteral("View.ViewStyle"), -1), 3);
    EXPECT_TRUE(m_window->settings().readBool(section, QStringLiteral("BtnEdit.Down"), false));
    EXPECT_TRUE(m_window->settings().readBool(section, QStringLiteral("BtnReport.Down"), false));
    // The next dialog comes back as it was left.
    withDialog([&](Templates::TSzablonDial *dialog) {
        EXPECT_TRUE(dialog->findChild<QToolButton *>(QStringLiteral("BtnReport"))->isChecked());
        EXPECT_EQ(dialog->height(), Templates::TSzablonDial::kHeightEditing);
    });
}

// "Zapisz jako sza&blon..." writes into the same folder, seeding it first, and refuses a name
// that is no file name.
class SaveAsTemplate : public TestFrame::ShownWindow
{
};

// The folder must not exist beforehand, so that the first save is the one that creates and seeds
// it. Each pass answers one name prompt: the first name is valid, and "a/b" and ".." are refused
// with the same error.
TEST_F(SaveAsTemplate, SeedsTheFolderAndRefusesBadNames)
{
    const QString folder = Platform::ProgramFolders::userDataRoot() + QStringLiteral("/szablony");
    ASSERT_FALSE(QFileInfo::exists(folder));
    page()->setPageText(QStringLiteral("<p>m\u00f3j</p>"));
    for (const QString &name :
         {QStringLiteral("M\u00f3j"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        // A new handler is registered on each pass, because each trigger shows its own prompt.
        TestSupport::whenModal<Platform::TInputDialog>([name](Platform::TInputDialog *prompt) {
            prompt->edit()->setText(name);
            prompt->accept();
        });
        ASSERT_TRUE(m_window->trigger(QStringLiteral("PlikiZJSzablon1")));
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/M\u00f3j.html")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Strona HTML.html")));
    // The saved template plus the one seeded copy; the refused names created nothing.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    ASSERT_EQ(m_messages.size(), 2);
    for (const Platform::ShownMessage &message : std::as_const(m_messages)) {
        EXPECT_EQ(message.caption, QStringLiteral("Zapisywanie szablonu: b\u0142\u0105d"));
        EXPECT_EQ(message.text,
                  QStringLiteral("Nazwa szablonu musi by\u0107 poprawn\u0105 nazw\u0105 "
                                 "pliku, bez znak\u00f3w / i \\."));
    }
    m_messages.clear();
}

} // namespace
