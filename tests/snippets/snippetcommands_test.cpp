// The snippets tree on the "Wstawki" sheet of the main window: insertion, the pop-up's items and
// the snippet editor, against the settings file the window reads at start.
#include "colormemo/ui/colormemo.h"
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "snippets/ui/snippetcommands.h"
#include "snippets/ui/snippeteditor.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using ColorMemo::MemoPos;
using Snippets::TEdytorWstawekDial;
using TestSupport::whenModal;

namespace {

using TestSupport::PrintTo;

// Drives the snippets tree of the main window against the Tagora settings file. SetUp rewrites the
// Wstawki section with two folders of snippets and then builds the window, which reads them as it
// would at start. Each snippet is a settings key holding Beg and End texts, or an Idx of 2 with a
// Skrypt text, and the tests check both the tree's nodes and the stored keys after each command.
// restart builds the window afresh, shows the Wstawki sheet and expands the tree, and is also how
// tests check what survives in the settings. Dialogs are driven by whenModal callbacks set up
// before the command that opens them, and shown messages are drained with takeMessages.
class SnippetCommandsTest : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        // The Wstawki section is erased first, so each test starts from only the entries written
        // below.
        Platform::SettingsStore settings(QStringLiteral("Tagora"));
        ASSERT_TRUE(settings.eraseSection(QStringLiteral("Wstawki")));
        // Keys nest with backslashes: folder Bloki holds Cytat and akapit, and folder Skrypty
        // holds Data; akapit has no Idx key.
        put("Wstawki\\Bloki\\Cytat", "Beg", "<BLOCKQUOTE>");
        put("Wstawki\\Bloki\\Cytat", "End", "</BLOCKQUOTE>");
        put("Wstawki\\Bloki\\Cytat", "Idx", "1");
        put("Wstawki\\Bloki\\akapit", "Beg", "<P>");
        put("Wstawki\\Bloki\\akapit", "End", "</P>");
        put("Wstawki\\Skrypty\\Data", "Idx", "2");
        put("Wstawki\\Skrypty\\Data", "Skrypt", "document.write(Date());");
        // The base SetUp runs once the settings are in place, and restart then builds the window
        // that reads them.
        ShownWindow::SetUp();
        ASSERT_NO_FATAL_FAILURE(restart());
        child<QAbstractButton>("ChkAuto")->setChecked(false);
    }

    static void put(const char *section, const char *name, const char *value)
    {
        Platform::SettingsStore settings(QStringLiteral("Tagora"));
        // An ASSERT in this static helper returns only from the helper, and SetUp goes on with the
        // failure recorded.
        ASSERT_TRUE(settings.writeText(QString::fromUtf8(section), QString::fromUtf8(name),
                                       QString::fromUtf8(value)));
    }
    // Opened by name on each call, as in put, so every check reads the settings as they stand at
    // that moment.
    static Platform::SettingsStore settings() { return Platform::SettingsStore(QStringLiteral("Tagora")); }
    static QByteArray settingsBytes()
    {
        QFile file(settings().filePath());
        // A missing file gives empty bytes, which still works in a before-and-after comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The snippets stored in a folder, sorted.
    static QStringList stored(const QString &folder)
    {
        // The folder's subkeys are its snippet names, sorted ignoring case so the expected lists
        // do not depend on storage order.
        QStringList names = settings().subkeys(QStringLiteral("Wstawki\\") + folder);
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    // The window made afresh, reading the settings as at a start.
    void restart()
    {
        // The old window is destroyed before the new one is built, so only one window exists at a
        // time.
        m_window.reset();
        // The argument -nomsie and m_options are handed to the window as at a start.
        m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")},
                                                  m_options, nullptr);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // The pointer refers into the new window, so every restart must refresh it.
        m_snippets = &TestFrame::part<Snippets::SnippetCommands>(*m_window);
        // The sheet is shown so that the tree can be clicked.
        auto *sheets = child<QTabWidget>("NbUslug");
        sheets->setCurrentWidget(child<QWidget>("ShWstawki"));
        // Folders are expanded so their snippets have visible rows to click and edit.
        tree().expandAll();
        // Waits up to 2000 ms for the tree to become visible after the tab switch.
        ASSERT_TRUE(QTest::qWaitFor([this] { return tree().isVisible(); }, 2000));
    }

    QTreeWidget &tree() const { return m_snippets->tree(); }
    // The tree's nodes as "Folder/Snippet" lines in their order.
    QStringList nodes() const
    {
        QStringList lines;
        // Each folder is followed by its snippets in tree order, for example Bloki, Bloki/akapit,
        // Bloki/Cytat.
        for (int f = 0; f < tree().topLevelItemCount(); ++f) {
            const QTreeWidgetItem *folder = tree().topLevelItem(f);
            lines.append(folder->text(0));
            for (int s = 0; s < folder->childCount(); ++s)
                lines.append(folder->text(0) + u'/' + folder->child(s)->text(0));
        }
        return lines;
    }
    QTreeWidgetItem *node(const char *folder, const char *snippet = nullptr) const
    {
        for (int f = 0; f < tree().topLevelItemCount(); ++f) {
            QTreeWidgetItem *item = tree().topLevelItem(f);
            // Labels are compared exactly, letter case included.
            if (item->text(0) != QString::fromUtf8(folder))
                continue;
            if (!snippet)
                return item;
            for (int s = 0; s < item->childCount(); ++s) {
                if (item->child(s)->text(0) == QString::fromUtf8(snippet))
                    return item->child(s);
            }
        }
        // A missing node fails the test without aborting it and returns null to the caller.
        ADD_FAILURE() << "no node " << folder << "/" << (snippet ? snippet : "");
        return nullptr;
    }
    void select(QTreeWidgetItem *item) { tree().setCurrentItem(item); }
    // The editor page's memo text, compared after each insertion.
    QString pageText() const { return page()->memoText().text(); }
    // The line editing a node's label, once it has the focus.
    QLineEdit *labelEditor() const
    {
        QLineEdit *editor = nullptr;
        // Checked below: a wait that ends without the editor gives null.
        static_cast<void>(QTest::qWaitFor([&] {
            editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return editor && editor->parentWidget() == tree().viewport();
        }, 2000));
        // Tested again because the wait may end on its timeout with some other widget focused.
        return editor && editor->parentWidget() == tree().viewport() ? editor : nullptr;
    }
    // Enter in a label's editor; the item view commits it from the event queue.
    void commit(QLineEdit *editor)
    {
        // QPointer becomes null if the editor is deleted after the commit, so the wait below never
        // reads a freed widget.
        QPointer<QLineEdit> watched(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // The caller checks what the commit did.
        static_cast<void>(
            QTest::qWaitFor([&] { return watched.isNull() || !watched->isVisible(); }, 2000));
    }
    // Types a new label into the node's editor and commits it with Enter.
    void relabel(QTreeWidgetItem *item, const QString &text)
    {
        select(item);
        // The tree takes the focus before editItem, so labelEditor can find the editor as the
        // focus widget.
        tree().setFocus();
        tree().editItem(item);
        QLineEdit *editor = labelEditor();
        ASSERT_TRUE(editor);
        editor->setText(text);
        commit(editor);
    }
    // Returns the collected messages and leaves the list empty, so each check sees only messages
    // shown since the last take.
    QList<Platform::ShownMessage> takeMessages() { return std::exchange(m_messages, {}); }

    Snippets::SnippetCommands *m_snippets = nullptr;
};

TEST_F(SnippetCommandsTest, TreeShowsFoldersAndSnippetsIgnoringLetterCase)
{
    // akapit sorts before Cytat with letter case ignored, and the folder Bloki comes before
    // Skrypty.
    EXPECT_EQ(nodes(), (QStringList{QStringLiteral("Bloki"), QStringLiteral("Bloki/akapit"),
                                    QStringLiteral("Bloki/Cytat"), QStringLiteral("Skrypty"),
                                    QStringLiteral("Skrypty/Data")}));
}

TEST_F(SnippetCommandsTest, DoubleClickAndEnterWrapTheSelectionLowerCasedByTheOption)
{
    // Each row sets the _OgWstMale option and how Cytat is fired: with the option on the tags come
    // out lower case, and with it off they appear as stored.
    struct Row
    {
        bool lowerCase;
        bool doubleClick;
        const char16_t *expected;
    };
    for (const Row &row : {Row{true, true, u"a<blockquote>bc</blockquote>d"},
                           Row{false, false, u"a<BLOCKQUOTE>bc</BLOCKQUOTE>d"}}) {
        m_options.setChecked(QStringLiteral("_OgWstMale"), row.lowerCase);
        page()->loadText(QStringLiteral("abcd"));
        // Selects "bc", two characters from position 1; the snippet puts Beg before b and End
        // after c, and the selection stays on bc.
        page()->memoText().setSelection(MemoPos(1), 2);
        QTreeWidgetItem *cytat = node("Bloki", "Cytat");
        select(cytat);
        if (row.doubleClick) {
            // As the system delivers a double click: a click, then the second press.
            const QPoint at = tree().visualItemRect(cytat).center();
            QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, at);
        } else {
            tree().setFocus();
            // Enter on the focused tree inserts the current snippet just as the double click does.
            QTest::keyClick(&tree(), Qt::Key_Return);
        }
        EXPECT_EQ(pageText(), QString::fromUtf16(row.expected));
        EXPECT_EQ(page()->memoText().selectedText(), QStringLiteral("bc"));
    }

    // A folder and a script snippet insert nothing.
    page()->loadText(QStringLiteral("abcd"));
    // The folder holds no texts, and Data has only a script, so WstawClick leaves the page
    // unchanged for both.
    for (QTreeWidgetItem *item : {node("Bloki"), node("Skrypty", "Data")}) {
        select(item);
        m_snippets->WstawClick();
        EXPECT_EQ(pageText(), QStringLiteral("abcd"));
    }
}

TEST_F(SnippetCommandsTest, PopupItemsFollowTheSelection)
{
    struct Row
    {
        const char *folder;
        const char *snippet;
        bool node, snippetNode;
    };
    // Three states: nothing selected, a folder, and a snippet. New snippet and delete folder need
    // a node, insert, edit and delete snippet need a snippet, and a new folder is allowed in all
    // three.
    for (const Row &row : {Row{nullptr, nullptr, false, false}, Row{"Bloki", nullptr, true, false},
                           Row{"Bloki", "Cytat", true, true}}) {
        tree().clearSelection();
        if (row.folder)
            select(node(row.folder, row.snippet));
        // The actions are read only after refreshPopup has set them for the current selection.
        m_snippets->refreshPopup();
        // Each action is looked up by object name on the window.
        const auto enabled = [&](const char *name) {
            return child<QAction>(name)->isEnabled();
        };
        EXPECT_EQ(enabled("WstawkaNowa"), row.node);
        EXPECT_EQ(enabled("WstawkiSkasujFolder"), row.node);
        EXPECT_EQ(enabled("WstawkaWstaw"), row.snippetNode);
        EXPECT_EQ(enabled("WstawkaEdytuj"), row.snippetNode);
        EXPECT_EQ(enabled("WstawkaSkasuj"), row.snippetNode);
        EXPECT_TRUE(enabled("WstawkiNowyFolder"));
    }
}

TEST_F(SnippetCommandsTest, EditorRenameLeavesOneEntryAndCancelLeavesTheFileAsItWas)
{
    select(node("Bloki", "Cytat"));
    // The file's bytes before the cancelled edit, so any write at all would show.
    const QByteArray before = settingsBytes();
    // Checks that the dialog shows Cytat's stored Beg, types a new name, then cancels.
    whenModal<TEdytorWstawekDial>([](TEdytorWstawekDial *dialog) {
        EXPECT_EQ(dialog->name(), QStringLiteral("Cytat"));
        EXPECT_EQ(dialog->content().beg, QStringLiteral("<BLOCKQUOTE>"));
        dialog->findChild<QLineEdit *>(QStringLiteral("NazwaEdit"))->setText(QStringLiteral("Zmieniony"));
        dialog->findChild<QAbstractButton *>(QStringLiteral("BtnAnuluj"))->click();
    });
    m_snippets->EdytujWstawkeClick();
    // After the cancel the file is byte for byte as before.
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(node("Bloki", "Cytat"));

    whenModal<TEdytorWstawekDial>([](TEdytorWstawekDial *dialog) {
        // The new name has a space and non-ASCII letters, and the End text has a CR LF ending that
        // must be stored as is.
        dialog->findChild<QLineEdit *>(QStringLiteral("NazwaEdit"))->setText(QStringLiteral("Długi cytat"));
        dialog->findChild<ColorMemo::TColorMemo *>(QStringLiteral("MemoKoniec"))
            ->setText(QStringLiteral("</BLOCKQUOTE>\r\n"));
        dialog->findChild<QAbstractButton *>(QStringLiteral("BtnGotowe"))->click();
    });
    m_snippets->EdytujWstawkeClick();
    // Only akapit and the new name remain, so the rename removed the Cytat key rather than leaving
    // a copy.
    EXPECT_EQ(stored(QStringLiteral("Bloki")),
              (QStringList{QStringLiteral("akapit"), QStringLiteral("Długi cytat")}));
    EXPECT_EQ(settings().readText(QStringLiteral("Wstawki\\Bloki\\Długi cytat"),
                                  QStringLiteral("End")),
              QStringLiteral("</BLOCKQUOTE>\r\n"));
    EXPECT_EQ(tree().currentItem()->text(0), QStringLiteral("Długi cytat"));
    // The tree also holds just two snippets under Bloki, and the renamed one is current.
    EXPECT_EQ(tree().currentItem()->parent()->childCount(), 2);
}

TEST_F(SnippetCommandsTest, NewSnippetsTakeTheKindOfTheShownPageAndBadNamesAreRefused)
{
    // A snippet in Skrypty is selected, so the new snippet goes into that folder.
    select(node("Skrypty", "Data"));
    whenModal<TEdytorWstawekDial>([this](TEdytorWstawekDial *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("NazwaEdit"));
        auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("BtnGotowe"));
        // A new snippet starts with an empty name.
        EXPECT_TRUE(name->text().isEmpty());
        dialog->findChild<ColorMemo::TColorMemo *>(QStringLiteral("MemoPoczatek"))
            ->setText(QStringLiteral("<B>"));
        // An empty name and a name with a backslash, the key separator, are each refused with one
        // information message, and the dialog stays open.
        for (const QString &bad : {QString(), QStringLiteral("a\\b")}) {
            name->setText(bad);
            ok->click();
            EXPECT_TRUE(dialog->isVisible());
            const auto shown = takeMessages();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].caption, QStringLiteral("Edytor wstawek: informacja"));
        }
        name->setText(QStringLiteral("Gruby"));
        ok->click();
    });
    // Opens the dialog, which the callback above fills and accepts.
    m_snippets->NowaWstawkaClick();
    EXPECT_EQ(stored(QStringLiteral("Skrypty")),
              (QStringList{QStringLiteral("Data"), QStringLiteral("Gruby")}));
    // Beg is stored from MemoPoczatek.
    EXPECT_EQ(settings().readText(QStringLiteral("Wstawki\\Skrypty\\Gruby"), QStringLiteral("Beg")),
              QStringLiteral("<B>"));

    // Saved from the page "Skrypt": kind 2 with no texts, the script kept.
    whenModal<TEdytorWstawekDial>([](TEdytorWstawekDial *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("NazwaEdit"))->setText(QStringLiteral("Skrypt"));
        dialog->findChild<ColorMemo::TColorMemo *>(QStringLiteral("MemoPoczatek"))
            ->setText(QStringLiteral("<B>"));
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("MemoSkrypt"))
            ->setPlainText(QStringLiteral("alert(1);"));
        // Switching to page 1 before Gotowe decides what is stored: the <B> typed on the other
        // page is dropped.
        dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        dialog->findChild<QAbstractButton *>(QStringLiteral("BtnGotowe"))->click();
    });
    m_snippets->NowaWstawkaClick();
    const QString key = QStringLiteral("Wstawki\\Skrypty\\Skrypt");
    EXPECT_EQ(settings().readText(key, QStringLiteral("Idx")), QStringLiteral("2"));
    // Beg reads back empty although <B> was typed.
    EXPECT_EQ(settings().readText(key, QStringLiteral("Beg")), QString());
    EXPECT_EQ(settings().readText(key, QStringLiteral("Skrypt")), QStringLiteral("alert(1);"));
}

TEST_F(SnippetCommandsTest, NewFolderIsNamedInPlaceAndIsGoneAfterARestartWithoutSnippets)
{
    // The label editor opens at once with the default name.
    m_snippets->NowyFolderClick();
    QLineEdit *editor = labelEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("Nowy folder"));
    editor->setText(QStringLiteral("Pusty"));
    commit(editor);
    EXPECT_TRUE(nodes().contains(QStringLiteral("Pusty")));
    // Naming the folder writes no settings section, so it exists only in the tree.
    EXPECT_FALSE(settings().sectionExists(QStringLiteral("Wstawki\\Pusty")));

    // A second new folder does not take the first one's name.
    m_snippets->NowyFolderClick();
    // Pusty freed the default name, so the second folder takes it.
    EXPECT_EQ(tree().currentItem()->text(0), QStringLiteral("Nowy folder"));
    // Taking the focus away ends the open label editor and leaves that folder as Nowy folder, so
    // the third click must number its name.
    QApplication::focusWidget()->clearFocus();
    m_snippets->NowyFolderClick();
    EXPECT_EQ(tree().currentItem()->text(0), QStringLiteral("Nowy folder (2)"));

    // Folders without snippets are not stored, so neither Pusty nor Nowy folder comes back.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_FALSE(nodes().contains(QStringLiteral("Pusty")));
    EXPECT_FALSE(nodes().contains(QStringLiteral("Nowy folder")));
}

TEST_F(SnippetCommandsTest, LabelRenameMovesTheStoredEntry)
{
    // The stored key moves with the label and keeps its Beg text.
    ASSERT_NO_FATAL_FAILURE(relabel(node("Bloki", "akapit"), QStringLiteral("Akapit zwykły")));
    EXPECT_EQ(stored(QStringLiteral("Bloki")),
              (QStringList{QStringLiteral("Akapit zwykły"), QStringLiteral("Cytat")}));
    EXPECT_EQ(settings().readText(QStringLiteral("Wstawki\\Bloki\\Akapit zwykły"),
                                  QStringLiteral("Beg")),
              QStringLiteral("<P>"));

    // A refused name keeps the old label and the stored entry.
    ASSERT_NO_FATAL_FAILURE(relabel(node("Bloki", "Cytat"), QStringLiteral("a\\b")));
    // The name with a backslash gives exactly one message.
    ASSERT_EQ(takeMessages().size(), 1);
    EXPECT_TRUE(node("Bloki", "Cytat"));
    EXPECT_TRUE(stored(QStringLiteral("Bloki")).contains(QStringLiteral("Cytat")));

    // After a restart the tree is read from the settings, so the new label shows and the old one
    // is gone.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(nodes().contains(QStringLiteral("Bloki/Akapit zwykły")));
    EXPECT_FALSE(nodes().contains(QStringLiteral("Bloki/akapit")));
}

TEST_F(SnippetCommandsTest, DeletingAFolderAsksAndRemovesEverySnippetBelowIt)
{
    // A key nested below Cytat checks that the delete reaches every depth.
    put("Wstawki\\Bloki\\Cytat\\zagnieżdżony", "Beg", "x");
    // Every message is recorded and answered Yes.
    Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
        m_messages.append(message);
        return QMessageBox::Yes;
    });
    select(node("Bloki", "Cytat"));
    // With Cytat selected, its folder Bloki is the one deleted, leaving only Skrypty in the
    // settings.
    m_snippets->SkasujFolderClick();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Kasowanie foldera: wątpliwość"));
    // The question offers Yes and No.
    EXPECT_EQ(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(settings().subkeys(QStringLiteral("Wstawki")), QStringList{QStringLiteral("Skrypty")});
    EXPECT_FALSE(settings().sectionExists(QStringLiteral("Wstawki\\Bloki\\Cytat\\zagnieżdżony")));
    EXPECT_EQ(nodes(), (QStringList{QStringLiteral("Skrypty"), QStringLiteral("Skrypty/Data")}));

    // A snippet goes without a question.
    select(node("Skrypty", "Data"));
    // Deleting Data also removes the Skrypty key from the settings, while the tree keeps its
    // Skrypty node.
    m_snippets->SkasujWstawkeClick();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_TRUE(settings().subkeys(QStringLiteral("Wstawki")).isEmpty());
    EXPECT_EQ(nodes(), QStringList{QStringLiteral("Skrypty")});
}

TEST_F(SnippetCommandsTest, ScriptsLoadAndSaveInTheirCharsetAndFoldersAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("data.vbs"));
    const QByteArray bytes("MsgBox \"\xB9\xE6\"\r\n"); // "ąć" in Windows-1250
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    select(node("Skrypty", "Data"));
    whenModal<TEdytorWstawekDial>([&](TEdytorWstawekDial *dialog) {
        // Data is a script snippet, so the dialog opens on page 1.
        EXPECT_EQ(dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex(), 1);
        // The bytes are decoded on load and written back unchanged on save.
        ASSERT_TRUE(dialog->loadScript(source));
        EXPECT_EQ(dialog->content().script, QStringLiteral("MsgBox \"ąć\"\r\n"));
        // After the load, the language box shows VBScript.
        EXPECT_EQ(dialog->findChild<QComboBox *>(QStringLiteral("JezykCombo"))->currentText(),
                  QStringLiteral("VBScript"));
        const QString copy = dir.filePath(QStringLiteral("kopia.vbs"));
        ASSERT_TRUE(dialog->saveScript(copy));
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);

        // A folder cannot be loaded: one error message is shown, and the script already loaded
        // stays.
        EXPECT_FALSE(dialog->loadScript(dir.path()));
        const auto shown = takeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, QStringLiteral("Edytor wstawek: błąd"));
        EXPECT_EQ(dialog->content().script, QStringLiteral("MsgBox \"ąć\"\r\n"));
        // reject ends the modal dialog so that EdytujWstawkeClick can return.
        dialog->reject();
    });
    m_snippets->EdytujWstawkeClick();
}

} // namespace
