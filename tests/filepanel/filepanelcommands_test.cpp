// The "Pliki" sheet in the main window: the tree and the list on a temporary folder, the
// pop-up's enabling, the links it inserts, the preview, its prompts and messages; the opener
// and the trash stand in for the desktop.
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "filepanel/ui/filepanelcommands.h"
#include "platform/settingsstore.h"
#include "platform/ui/inputdialog.h"
#include "shellcontrols/ui/filelist.h"
#include "shellcontrols/ui/foldertree.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/serving.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QTreeView>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ColorMemo::MemoPos;
using FilePanel::FilePanelCommands;
using TestSupport::PrintTo;

void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FilePanelTest : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : {"www/b.html", "www/a.html", "www/styl.css", "www/img/k.gif"})
            writeFile(m_dir.filePath(QString::fromLatin1(name)));
        // The inserted tag is not taken up into the attribute grid, which would rewrite it.
        child<QAbstractButton>("ChkAuto")->setChecked(false);
    }
    FilePanelCommands &panel() const { return TestFrame::part<FilePanelCommands>(*m_window); }
    ShellControls::FileList &list() const { return panel().fileList(); }
    QString www() const { return QDir(m_dir.filePath(QStringLiteral("www"))).absolutePath(); }
    // Shows folder in the tree with the mask and waits for the list.
    void show(const QString &folder, const QString &mask)
    {
        list().setMask(mask);
        ASSERT_TRUE(panel().folderTree().setSelection(folder));
        ASSERT_TRUE(TestServing::spinUntil([&] { return list().folder() == folder; }));
        list().refresh();
        QSignalSpy listed(&list(), &ShellControls::FileList::listed);
        ASSERT_TRUE(TestServing::spinUntil([&] { return !listed.isEmpty(); }));
    }
    // Selects the files in one change, as a click with Shift does.
    void select(const QStringList &names)
    {
        QItemSelection selection;
        for (const QString &name : names) {
            const int row = int(list().fileNames().indexOf(name));
            ASSERT_GE(row, 0) << qPrintable(name);
            selection.select(list().model()->index(row, 0), list().model()->index(row, 0));
        }
        list().selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect
                                                       | QItemSelectionModel::Rows);
    }
    QAction *item(const char *name) const
    {
        return panel().popup().findChild<QAction *>(QString::fromLatin1(name));
    }
    QStringList takeMessages()
    {
        QStringList texts;
        for (const Platform::ShownMessage &message : std::as_const(m_messages))
            texts << message.caption + u'|' + message.text;
        m_messages.clear();
        return texts;
    }

    QTemporaryDir m_dir;
};

TEST_F(FilePanelTest, SheetHoldsTheNamedControlsWithTheirHints)
{
    auto *tree = child<QWidget>("FolderyTree");
    auto *view = child<QWidget>("ZbioryView");
    ASSERT_TRUE(tree && view);
    EXPECT_EQ(tree->statusTip(), "Drzewko folderów; wybierz folder, a jego zawartość pokaże się "
                                 "w okienku plików.");
    EXPECT_EQ(view->statusTip(), "Okienko plików; kliknij dwukrotnie aby otworzyć wybrany "
                                 "dokument");
    // The filter chosen at start sets the list's first mask.
    EXPECT_EQ(list().mask(), child<QComboBox>("FiltrPlikow")->currentData().toString());
    EXPECT_EQ(view->parentWidget(), child<QWidget>("FiltrPlikow")->parentWidget());
    for (const char *name : {"FolderyTree", "ZbioryView", "DrzewoProjektow", "BtnPrjNowy",
                             "BtnPrjSkasuj", "BtnPrjDodaj", "BtnPrjOtw", "BtnPrjDocOtw",
                             "BtnPrjUsun"}) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(child<QWidget>(name));
        ASSERT_NE(access, nullptr) << name;
        EXPECT_FALSE(access->text(QAccessible::Name).isEmpty()) << name;
    }
}

TEST_F(FilePanelTest, TreeSelectionFeedsTheShellAndTheFormStorage)
{
    show(www(), QStringLiteral("*.*"));
    EXPECT_EQ(m_window->shell().folderTreeSelection(), www());
    EXPECT_EQ(QDir::currentPath(), www());
    EXPECT_EQ(list().fileNames(), (QStringList{"a.html", "b.html", "styl.css"}));

    Platform::SettingsStore &store = m_window->shell().settings();
    item("Podgld1")->setChecked(true);
    panel().writeForm(store, QStringLiteral("Test"));
    EXPECT_EQ(store.readText(QStringLiteral("Test"), QStringLiteral("FolderyTree.Selection")),
              www());
    panel().folderTree().setSelection(m_dir.path());
    item("Podgld1")->setChecked(false);
    panel().readForm(store, QStringLiteral("Test"));
    EXPECT_EQ(panel().folderTree().selection(), www());
    EXPECT_TRUE(item("Podgld1")->isChecked());
}

TEST_F(FilePanelTest, FilterChoiceSetsTheListsMask)
{
    auto *filter = child<QComboBox>("FiltrPlikow");
    filter->addItem(QStringLiteral("Arkusze"), QStringLiteral("*.css"));
    filter->setCurrentIndex(filter->count() - 1);
    EXPECT_EQ(list().mask(), "*.css");
}

TEST_F(FilePanelTest, PopupItemsNeedASelectedFile)
{
    show(www(), QStringLiteral("*.*"));
    const char *const needSelection[] = {"ZbioryOtworz", "wstlink", "Zmienazw1", "Usun1",
                                         "Wytnij1", "Kopiuj1", "akcja", "Wlasciwosci1"};
    panel().ZbioryPopupPopup();
    for (const char *name : needSelection)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item("Nowyfolder1")->isEnabled());
    select({"a.html"});
    panel().ZbioryPopupPopup();
    for (const char *name : needSelection)
        EXPECT_TRUE(item(name)->isEnabled()) << name;

    // "Wkl&ej" of "&Schowek" wants files on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("tekst"));
    panel().ZbioryPopupPopup();
    EXPECT_FALSE(item("Wklej1")->isEnabled());
    panel().CommandClick(4);
    panel().ZbioryPopupPopup();
    EXPECT_TRUE(item("Wklej1")->isEnabled());
    panel().CommandClick(5); // pasted beside itself: never over it
    EXPECT_TRUE(QFile::exists(www() + QStringLiteral("/a (2).html")));
}

TEST_F(FilePanelTest, RenameOfATakenNameIsReportedAndTheFileStays)
{
    show(www(), QStringLiteral("*.html"));
    select({"b.html", "a.html"});
    item("Zmienazw1")->trigger(); // the first selected file in list order
    auto *editor = qobject_cast<QLineEdit *>(list().indexWidget(list().currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "a.html");
    editor->setText(QStringLiteral("b.html"));
    list().itemDelegate()->setModelData(editor, list().model(), list().currentIndex());
    Q_EMIT list().itemDelegate()->closeEditor(editor);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].caption, "Zmiana nazwy pliku: błąd");
    m_messages.clear();
    EXPECT_TRUE(QFile::exists(www() + QStringLiteral("/a.html")));
}

TEST_F(FilePanelTest, DoubleClickOpensTheSelectedFilesInListOrder)
{
    show(www(), QStringLiteral("*.html"));
    select({"b.html", "a.html"});
    panel().ZbioryDblClick();
    QStringList names;
    for (Editor::TEditor *page : m_window->shell().pages())
        names << page->FileName;
    EXPECT_EQ(names, (QStringList{www() + "/a.html", www() + "/b.html"}));
}

struct LinkCase
{
    const char *name;
    QStringList files;
    const char *page; // the text after the command, from "abc" with all selected
};

// Markup in lower case, as the editor is set up by default; quoted values keep their case.
const LinkCase kLinkCases[] = {
    {"one_page_wraps", {"img/k.gif"}, "<a href=\"img/k.gif\">abc</a>"},
    // A single style sheet is linked before the selection, whose text stays unwrapped.
    {"one_stylesheet_leaves_the_selection",
     {"styl.css"}, "<link rel=\"Stylesheet\" href=\"styl.css\" type=\"text/css\">abc"},
    {"several_in_list_order",
     {"b.html", "a.html"}, "<a href=\"a.html\"></a><a href=\"b.html\"></a>abc"},
};

class FilePanelLinks : public FilePanelTest, public testing::WithParamInterface<LinkCase>
{};

TEST_P(FilePanelLinks, InsertRelativeToTheSavedPage)
{
    show(www(), QStringLiteral("*.*"));
    if (GetParam().files.first().startsWith(u"img/"))
        show(www() + QStringLiteral("/img"), QStringLiteral("*.*"));
    QStringList names;
    for (const QString &file : GetParam().files)
        names << QFileInfo(file).fileName();
    select(names);
    page()->loadText(QStringLiteral("abc"));
    page()->FileName = www() + QStringLiteral("/index.html");
    page()->memoText().setSelection(MemoPos(0), 3);
    panel().wstlinkClick();
    EXPECT_EQ(page()->pageText(), QString::fromUtf8(GetParam().page));
}

INSTANTIATE_TEST_SUITE_P(All, FilePanelLinks, testing::ValuesIn(kLinkCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FilePanelTest, LinkFromAnUntitledPageSaysWhereItStarts)
{
    show(www(), QStringLiteral("*.html"));
    select({"a.html"});
    page()->loadText(QStringLiteral("x"));
    panel().wstlinkClick();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].dontShowAgainBox);
    EXPECT_EQ(m_messages[0].caption, "Odnośnik lokalny: informacja");
    EXPECT_TRUE(m_messages[0].text.startsWith(u"Ponieważ dokument nie został jeszcze zapisany"));
    m_messages.clear();
    // The tree's folder is the base: the bare name.
    EXPECT_TRUE(page()->pageText().contains(u"<A HREF=\"a.html\">", Qt::CaseInsensitive))
        << page()->pageText().toStdString();
}

TEST_F(FilePanelTest, GoToFolderAndNewFolderMessages)
{
    TestSupport::whenModal<Platform::TInputDialog>([](Platform::TInputDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Idź do foldera");
        EXPECT_TRUE(dialog->edit()->text().isEmpty());
        dialog->edit()->setText(QStringLiteral("/no/such/folder"));
        dialog->accept();
    });
    panel().Iddofoldera2Click();
    EXPECT_EQ(takeMessages(), QStringList{"Idź do foldera: informacja|Nie ma takiego foldera!"});

    const QString folder = www();
    TestSupport::whenModal<Platform::TInputDialog>([folder](Platform::TInputDialog *dialog) {
        dialog->edit()->setText(folder);
        dialog->accept();
    });
    panel().Iddofoldera2Click();
    EXPECT_EQ(panel().folderTree().selection(), www());

    panel().Nowyfolder1Click();
    EXPECT_TRUE(QFileInfo(www() + QStringLiteral("/Nowy folder")).isDir());
    // Not even root makes folders in /proc.
    ASSERT_TRUE(panel().folderTree().setSelection(QStringLiteral("/proc")));
    panel().Nowyfolder1Click();
    EXPECT_EQ(takeMessages(),
              QStringList{"Tworzenie foldera: informacja|Nie można tutaj tworzyć folderów!"});
}

TEST_F(FilePanelTest, PreviewShowsTheOneSelectedFile)
{
    show(www(), QStringLiteral("*.html"));
    auto *sheets = child<QTabWidget>("NbGL");
    select({"a.html"});
    EXPECT_EQ(sheets->currentIndex(), 0); // unchecked: nothing happens
    item("Podgld1")->trigger();
    EXPECT_EQ(sheets->currentIndex(), 1);
    sheets->setCurrentIndex(0);
    select({"a.html", "b.html"});
    EXPECT_EQ(sheets->currentIndex(), 0); // two files: no preview
    select({"b.html"});
    EXPECT_EQ(sheets->currentIndex(), 1);
}

} // namespace

namespace {

// The results window at the bottom, which the search fills: its list's columns and widths, its
// buttons with their hints and what they do.
using ResultsWindow = TestFrame::ShownWindow;

TEST_F(ResultsWindow, ColumnsButtonsAndSwitch)
{
    auto *dock = child<QDockWidget>("TbarWyniki");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), "Wyniki");
    auto *view = child<QTreeView>("FindResults");
    ASSERT_NE(view, nullptr);
    const QStringList headers{"Znaleziony fragment", "Indeks (#)", "Dokument", "Zamieniono na"};
    const int widths[] = {350, 60, 150, 150};
    ASSERT_EQ(view->model()->columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(view->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
        EXPECT_EQ(view->header()->sectionSize(column), widths[column]) << column;
    }
    const std::pair<const char *, const char *> buttons[] = {
        {"BtnWynikiHide", "Ukryj okienko wyników"},
        {"BtnWynikiClear", "Wyczyść widoczną listę wyników"},
        {"BtnWynikiClBef", "Czyść listę, gdy pojawiają się nowe wyniki"}};
    for (const auto &[name, hint] : buttons) {
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                  QString::fromUtf8(hint));
    }
    EXPECT_TRUE(child<QAbstractButton>("BtnWynikiClBef")->isCheckable());
    dock->show();
    child<QAbstractButton>("BtnWynikiHide")->click();
    EXPECT_FALSE(dock->isVisible());
}

} // namespace
