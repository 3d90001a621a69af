// The table wizard, the quick table and the frame wizard in the main window: opened by their
// controls, answered by the test, on a small page.
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "platform/setupoptions.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "wizards/ui/framwizdial.h"
#include "wizards/ui/quicktablepanel.h"
#include "wizards/ui/tabwizdial.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using ColorMemo::MemoPos;
using Editor::TEditor;
using TestSupport::whenModal;
using Wizards::TFramWizDial;
using Wizards::TTabWizDial;

namespace {

using TestSupport::PrintTo;

// Returns the page text with the current selection bracketed. For example, 'x<old>y' selecting 1,
// 5 gives 'x[<old>]y'.
QString marked(TEditor *page)
{
    const ColorMemo::MemoText &text = page->memoText();
    QString result = page->pageText();
    const qint64 start = text.selectionStart().value;
    // The ']' goes in first, at start + length, so inserting '[' at start afterwards does not
    // shift it.
    result.insert(start + text.selectionLength(), u']');
    result.insert(start, u'[');
    return result;
}

// Finds a named child of a dialog. It uses EXPECT rather than ASSERT because gtest's fatal
// assertions work only in functions returning void. A missing name is reported, and nullptr comes
// back.
template <typename T>
T *in(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class WizardsTest : public TestFrame::ShownWindow
{
protected:
    void SetUp() override
    {
        ShownWindow::SetUp();
        // The inserted tag is not taken up into the attribute grid.
        child<QAbstractButton>("ChkAuto")->setChecked(false);
    }

    void load(const QString &text, qint64 start, qint64 length)
    {
        page()->loadText(text);
        page()->memoText().setSelection(MemoPos(start), length);
    }

    // Ctrl+Z in the page, as the user takes a command back.
    void undoByKey()
    {
        // Qt dispatches a shortcut only through an active window, so activation is awaited and the
        // page focused before the key is sent.
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        Q_EMIT m_window->shell().idle();
        page()->setFocus();
        QTest::keyClick(page(), Qt::Key_Z, Qt::ControlModifier);
    }

    static void clickCell(QTableWidget *grid, int row, int column)
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport, at the cell's
        // centre.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

// Both menu actions and all three toolbar controls are found by object name and enabled. The menu
// texts carry the & of their accelerator.
TEST_F(WizardsTest, MenuItemsAndButtonsAreThere)
{
    for (const char *name : {"Czartbl1", "czarfram1"}) {
        const QAction *action = child<QAction>(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
    EXPECT_EQ(child<QAction>("Czartbl1")->text(), QStringLiteral("Czarodziej ta&belkowy..."));
    EXPECT_EQ(child<QAction>("czarfram1")->text(), QStringLiteral("Czarodziej ra&mkowy..."));
    for (const char *name : {"BtnTabWizard", "BtnQuickTable", "BtnFramwiz"}) {
        const QWidget *button = child<QWidget>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
    }
}

TEST_F(WizardsTest, TableWizardShowsTheClickedCellAndInsertsTheGrid)
{
    // '<old>' is selected, so the table replaces it, and Ctrl+Z must bring back both the text and
    // the selection.
    load(QStringLiteral("x<old>y"), 1, 5);
    QString status;
    // The answer is set up before the control is triggered. The values it captures by reference
    // are read only after trigger returns.
    whenModal<TTabWizDial>([&](TTabWizDial *dialog) {
        in<QSpinBox>(dialog, "SpinEdit1")->setValue(2);
        in<QSpinBox>(dialog, "SpinEdit2")->setValue(3);
        auto *grid = in<QTableWidget>(dialog, "StringGrid1");
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->columnCount(), 3);
        // Row and column are zero-based here; the status line shows them one-based, as row 2 and
        // column 3.
        clickCell(grid, 1, 2);
        status = in<QLabel>(dialog, "TabStatus")->text();
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cena \"netto\"")));
        grid->setItem(1, 2, new QTableWidgetItem(QStringLiteral("<B>9</B>")));
        in<QLineEdit>(dialog, "TitleEd")->setText(QStringLiteral("Ceny"));
        // CheckBox1 makes the first row a header of TH cells, and SpinGrubosc gives the border, 0
        // here, as the expected text shows.
        in<QCheckBox>(dialog, "CheckBox1")->setChecked(true);
        in<QSpinBox>(dialog, "SpinGrubosc")->setValue(0);
        in<QPushButton>(dialog, "Button2")->click();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnTabWizard")));
    EXPECT_EQ(status, QStringLiteral("Rząd: 2; Kolumna: 3."));
    // Tags come out in lower case while the typed '<B>9</B>' keeps its case. The cell-button test
    // turns '_OgEdytMale' off and gets upper-case tags instead.
    EXPECT_EQ(page()->pageText(),
              QStringLiteral("x<table border=0>\r\n<caption>Ceny</caption>\r\n<tr>\r\n"
                             "<th>Cena \"netto\"</th><th></th><th></th></tr>\r\n<tr>\r\n"
                             "<td></td><td></td><td><B>9</B></td></tr>\r\n</table>y"));
    undoByKey();
    EXPECT_EQ(marked(page()), QStringLiteral("x[<old>]y"));
}

TEST_F(WizardsTest, TableWizardCancelLeavesThePage)
{
    // Button1 closes without inserting: the page and its selection stay, and no undo step is
    // recorded.
    load(QStringLiteral("abc"), 1, 1);
    whenModal<TTabWizDial>(
        [](TTabWizDial *dialog) { in<QPushButton>(dialog, "Button1")->click(); });
    // Opened from the menu action here, whereas the previous test uses the toolbar button.
    ASSERT_TRUE(m_window->trigger(QStringLiteral("Czartbl1")));
    EXPECT_EQ(marked(page()), QStringLiteral("a[b]c"));
    EXPECT_FALSE(page()->undoAvailable());
}

// The cell buttons work on the open cell editor only: its selection ends up between the tags.
TEST_F(WizardsTest, CellButtonsWrapTheSelectionOfTheOpenCellEditor)
{
    // Upper-case tags for this test, so the page text below shows TABLE, TR and TD.
    m_options.setChecked(QStringLiteral("_OgEdytMale"), false);
    load(QString(), 0, 0);
    QString edited;
    QString selected;
    QString withoutEditor;
    whenModal<TTabWizDial>([&](TTabWizDial *dialog) {
        auto *grid = in<QTableWidget>(dialog, "StringGrid1");
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("stay")));
        grid->setCurrentCell(0, 1);
        // Without an editor the buttons do nothing.
        QTest::mouseClick(in<QAbstractButton>(dialog, "Btn_B"), Qt::LeftButton);
        withoutEditor = grid->item(0, 1)->text();

        // A fresh item, so the editor opened on it starts empty before its text is set.
        grid->setItem(0, 0, new QTableWidgetItem);
        grid->setCurrentCell(0, 0);
        grid->editItem(grid->item(0, 0));
        // The open editor is the index widget of the current cell; the tag buttons act only on it.
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("abcd"));
        // This selects 'bc' (start 1, length 2) of 'abcd'. The tags go around it, and it stays
        // selected between them.
        editor->setSelection(1, 2);
        QTest::mouseClick(in<QAbstractButton>(dialog, "Btn_B"), Qt::LeftButton);
        edited = editor->text();
        selected = editor->selectedText();
        in<QPushButton>(dialog, "Button2")->click();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnTabWizard")));
    EXPECT_EQ(withoutEditor, QStringLiteral("stay"));
    EXPECT_EQ(edited, QStringLiteral("a<B>bc</B>d"));
    EXPECT_EQ(selected, QStringLiteral("bc"));
    // The default grid is one row of two cells, with no header and border 1. The edited cell's
    // text reaches the table on accept.
    EXPECT_EQ(page()->pageText(),
              QStringLiteral("<TABLE BORDER=1>\r\n<TR>\r\n<TD>a<B>bc</B>d</TD><TD>stay</TD></TR>"
                             "\r\n</TABLE>"));
}

TEST_F(WizardsTest, QuickTableHoverTellsTheSizeAndTheBottomRightCellInsertsSevenByFive)
{
    // '<sel>' is selected, so the table replaces it; after undo it comes back selected.
    load(QStringLiteral("a<sel>b"), 1, 5);
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnQuickTable")));
    // The panel is looked up by name once shown, and it must fit inside the window.
    auto *panel = child<Wizards::QuickTablePanel>("TablePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(m_window->rect().contains(panel->geometry()));

    // Over column 2, row 3, near the cell's bottom-right corner.
    QWidget *hovered = panel->cell(1, 2);
    // Cells are addressed as cell(column, row), so hovering cell(1, 2) asks for 2 columns by 3
    // rows. Every cell up to that column and row is lit; cell(2, 2) and cell(1, 3) are not.
    QTest::mouseMove(hovered, QPoint(15, 15));
    // The colour change follows the hover event, so the test polls for up to 2000 ms instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return hovered->palette().color(QPalette::Button) == QColor(0x800080); }, 2000));
    EXPECT_EQ(child<QLabel>("StatusPanel4")->text(),
              QStringLiteral("Kliknij, a program utworzy pustą tabelę o rozmiarach 2 x 3"));
    EXPECT_EQ(panel->cell(0, 0)->palette().color(QPalette::Button), QColor(0x800080));
    EXPECT_NE(panel->cell(2, 2)->palette().color(QPalette::Button), QColor(0x800080));
    EXPECT_NE(panel->cell(1, 3)->palette().color(QPalette::Button), QColor(0x800080));

    // A click on cell(4, 6) inserts 5 columns by 7 rows and hides the panel.
    QTest::mouseClick(panel->cell(4, 6), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(panel->isVisible());
    const QStringList lines = page()->pageText().split(QStringLiteral("\r\n"));
    // Each row takes 7 lines: <tr>, five cells and </tr>. So there are 7 × 7 lines plus the
    // opening and closing ones, and the text around the former selection joins those two.
    ASSERT_EQ(lines.size(), 1 + 7 * 7 + 1);
    EXPECT_EQ(lines.first(), QStringLiteral("a<table>"));
    EXPECT_EQ(lines.count(QStringLiteral("<td></td>")), 35);
    EXPECT_EQ(lines.last(), QStringLiteral("</table>b"));
    undoByKey();
    EXPECT_EQ(marked(page()), QStringLiteral("a[<sel>]b"));
}

TEST_F(WizardsTest, QuickTableCancelAndEscapeHideIt)
{
    load(QStringLiteral("ab"), 1, 0);
    // The panel exists while hidden, so it can be looked up before the first trigger.
    auto *panel = child<Wizards::QuickTablePanel>("TablePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnQuickTable")));
    // The panel's own button and Escape each hide it, and neither inserts anything.
    QTest::mouseClick(child<QPushButton>("TablPanelBtn"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnQuickTable")));
    ASSERT_TRUE(panel->isVisible());
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(page()->pageText(), QStringLiteral("ab"));
}

// At the pointer, moved only as far as needed to stay inside the window.
TEST_F(WizardsTest, QuickTableStaysInsideTheWindow)
{
    auto *panel = child<Wizards::QuickTablePanel>("TablePanel");
    ASSERT_NE(panel, nullptr);
    panel->showAt(QPoint(5, 6));
    EXPECT_EQ(panel->pos(), QPoint(5, 6));
    const QRect window = m_window->rect();
    // Too far right: only x moves, so the right edge meets the window's, and y stays 40.
    panel->showAt(QPoint(window.width() - 10, 40));
    EXPECT_EQ(panel->geometry().right(), window.right());
    EXPECT_EQ(panel->y(), 40);
    // Out on both axes: x is clamped to 0, and the bottom edge is pulled up to the window's.
    panel->showAt(QPoint(-50, window.height() + 100));
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(panel->geometry().bottom(), window.bottom());
    panel->hide();
}

// The defaults with "tekst" selected; one Ctrl+Z takes the whole frameset back.
TEST_F(WizardsTest, FrameWizardDefaultsAreUndoneByOneCtrlZ)
{
    // Selecting 'tekst' inside '<p>…</p>': the frameset is inserted before the selection, on lines
    // of its own, and the selection stays on 'tekst'.
    load(QStringLiteral("<p>tekst</p>"), 3, 5);
    whenModal<TFramWizDial>(
        [](TFramWizDial *dialog) { in<QPushButton>(dialog, "Button3")->click(); });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnFramwiz")));
    EXPECT_EQ(marked(page()),
              QStringLiteral(
                  "<p>\r\n<frameset cols=\"50%,*\">\r\n"
                  "<frame name=\"Ramka 1\" scrolling=\"auto\" marginheight=\"0\" marginwidth=\"0\">"
                  "\r\n<frame name=\"Ramka 2\" scrolling=\"auto\" marginheight=\"0\" "
                  "marginwidth=\"0\">\r\n</frameset>\r\n[tekst]</p>"));
    // The insertion reports snapshotSwitch, and one Ctrl+Z then restores '<p>[tekst]</p>'.
    EXPECT_TRUE(m_window->shell().insertion()->snapshotSwitch());
    undoByKey();
    EXPECT_EQ(marked(page()), QStringLiteral("<p>[tekst]</p>"));
}

TEST_F(WizardsTest, FrameWizardControlsEditTheSelectedFrame)
{
    load(QStringLiteral("tekst"), 0, 5);
    whenModal<TFramWizDial>([](TFramWizDial *dialog) {
        in<QSpinBox>(dialog, "SpinIlRam")->setValue(3);
        // Three frames, stacked: RadioPoziom makes the output use rows instead of cols.
        in<QAbstractButton>(dialog, "RadioPoziom")->click();
        // Preview panels are indexed from 0 and exist only for the frames asked for.
        ASSERT_NE(dialog->previewPanel(2), nullptr);
        EXPECT_EQ(dialog->previewPanel(3), nullptr);
        // The last frame has no size of its own.
        QTest::mouseClick(dialog->previewPanel(2), Qt::LeftButton);
        EXPECT_EQ(dialog->selectedFrame(), 2);
        EXPECT_FALSE(in<QWidget>(dialog, "SizeEdit")->isEnabled());
        EXPECT_EQ(dialog->previewPanel(2)->frameShape(), QFrame::Box);
        EXPECT_EQ(dialog->previewPanel(0)->frameShape(), QFrame::NoFrame);
        // The name applies to the selected frame at once and shows on its preview panel.
        in<QLineEdit>(dialog, "NameEdit")->setText(QStringLiteral("dol"));
        EXPECT_EQ(dialog->previewPanel(2)->text(), QStringLiteral("dol"));
        // Sets noresize on the selected third frame, as the output shows.
        in<QCheckBox>(dialog, "ResCheck")->setChecked(true);

        // Selecting another frame loads its own settings into the shared controls: its name, an
        // enabled size, and resize off.
        QTest::mouseClick(dialog->previewPanel(0), Qt::LeftButton);
        EXPECT_TRUE(in<QWidget>(dialog, "SizeEdit")->isEnabled());
        EXPECT_EQ(in<QLineEdit>(dialog, "NameEdit")->text(), QStringLiteral("Ramka 1"));
        EXPECT_FALSE(in<QCheckBox>(dialog, "ResCheck")->isChecked());
        // The scroll bar sets the selected frame's share. It shows as '20%' and is written into
        // rows, while the second frame keeps 33%.
        in<QScrollBar>(dialog, "ScrollBar1")->setValue(20);
        EXPECT_EQ(in<QLineEdit>(dialog, "SizeEdit")->text(), QStringLiteral("20%"));
        // Stacked: the panel takes that share of the preview's height, the last the rest.
        const QWidget *preview = in<QWidget>(dialog, "DispPanel");
        ASSERT_GT(preview->height(), 0);
        // The panel's height is an integer share of the preview's height: height × 20 / 100,
        // truncated.
        EXPECT_EQ(dialog->previewPanel(0)->height(), preview->height() * 20 / 100);
        EXPECT_EQ(dialog->previewPanel(0)->width(), preview->width());
        EXPECT_EQ(dialog->previewPanel(2)->geometry().bottom(), preview->rect().bottom());
        // These apply to frame 1: a src, scrolling 'no' for 'nigdy', and marginwidth 4. CheckBox1
        // adds frameborder=0 framespacing=0 border=0 to the frameset.
        in<QLineEdit>(dialog, "ZawEdit")->setText(QStringLiteral("gora.html"));
        in<QComboBox>(dialog, "ScrollCombo")->setCurrentText(QStringLiteral("nigdy"));
        in<QSpinBox>(dialog, "mwSpin")->setValue(4);
        in<QCheckBox>(dialog, "CheckBox1")->setChecked(true);
        in<QPushButton>(dialog, "Button3")->click();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("czarfram1")));
    // Nothing precedes 'tekst', so the output starts with the line break.
    EXPECT_EQ(marked(page()),
              QStringLiteral(
                  "\r\n<frameset rows=\"20%,33%,*\" frameborder=0 framespacing=0 border=0>\r\n"
                  "<frame name=\"Ramka 1\" src=\"gora.html\" scrolling=\"no\" "
                  "marginheight=\"0\" marginwidth=\"4\">\r\n"
                  "<frame name=\"Ramka 2\" scrolling=\"auto\" marginheight=\"0\" "
                  "marginwidth=\"0\">\r\n"
                  "<frame name=\"dol\" scrolling=\"auto\" marginheight=\"0\" marginwidth=\"0\" "
                  "noresize>\r\n</frameset>\r\n[tekst]"));
}

// The browse button offers both HTML extensions and puts the chosen file's reference into the
// source field, relative to the saved page.
TEST_F(WizardsTest, FrameSourceFromTheOpenDialog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The page is saved in strony and the chosen file sits in strony/ramki, so the relative
    // reference starts with ramki/. The '#' in the file name needs percent-encoding.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("strony/ramki")));
    const QString file = dir.path() + QStringLiteral("/strony/ramki/menu#1.html");
    // Opening for writing creates an empty file for the dialog to select.
    QFile(file).open(QIODevice::WriteOnly);
    load(QString(), 0, 0);
    // Setting FileName makes the page count as saved, so the reference is made relative to its
    // folder.
    page()->FileName = dir.path() + QStringLiteral("/strony/index.html");
    QStringList filters;
    QString title;
    QString source;
    whenModal<TFramWizDial>([&](TFramWizDial *dialog) {
        // The file dialog opens from inside the wizard, so its answer is set up within the
        // wizard's answer, before the browse button is clicked.
        whenModal<QFileDialog>([&](QFileDialog *open) {
            filters = open->nameFilters();
            title = open->windowTitle();
            open->selectFile(file);
            static_cast<QDialog *>(open)->accept();   // QFileDialog hides it
        });
        QTest::mouseClick(in<QAbstractButton>(dialog, "SpeedButton5"), Qt::LeftButton);
        source = in<QLineEdit>(dialog, "ZawEdit")->text();
        in<QPushButton>(dialog, "Button3")->click();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnFramwiz")));
    EXPECT_EQ(title, QStringLiteral("Wybierz dokument"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Pliki HTML (*.htm *.html)"),
                                    QStringLiteral("Wszystkie pliki (*)")}));
    // '#' becomes %23 in the reference, since in a URL it would begin a fragment.
    EXPECT_EQ(source, QStringLiteral("ramki/menu%231.html"));
    EXPECT_TRUE(page()->pageText().contains(
        QStringLiteral("<frame name=\"Ramka 1\" src=\"ramki/menu%231.html\"")));
}

// The source of a frame from an untitled page: relative to the folder tree's selection, after
// the message that says so; with no selection the full path, after the warning.
TEST_F(WizardsTest, FrameSourceOfAnUntitledPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Ramki")));
    const QString file = dir.path() + QStringLiteral("/Ramki/Menu.HTML");
    QFile(file).open(QIODevice::WriteOnly);
    load(QString(), 0, 0);
    QString selection = dir.path();
    // The folder tree's selection is read through this hook at each choice. Clearing the captured
    // string turns the second choice into the no-selection case.
    m_window->shell().setFolderTreeSelection([&selection] { return selection; });
    QStringList sources;
    whenModal<TFramWizDial>([&](TFramWizDial *dialog) {
        // First choice: the path comes out relative to the selected folder, after the information
        // message.
        dialog->sourceChosen(file);
        sources.append(in<QLineEdit>(dialog, "ZawEdit")->text());
        selection.clear();
        // Second choice, with nothing selected: the full path, after the warning.
        dialog->sourceChosen(file);
        sources.append(in<QLineEdit>(dialog, "ZawEdit")->text());
        dialog->reject();
    });
    ASSERT_TRUE(m_window->trigger(QStringLiteral("BtnFramwiz")));
    // Resets the hook, since it refers to a local of this test.
    m_window->shell().setFolderTreeSelection({});
    // "_OgPlikiMale" is on, but "ramki/menu.html" would name nothing here.
    EXPECT_EQ(sources, (QStringList{QStringLiteral("Ramki/Menu.HTML"), file}));
    // Both messages offer a box for not showing them again.
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages.at(0).caption,
              QStringLiteral("Ścieżka do pliku skojarzonego z ramką: informacja"));
    EXPECT_TRUE(m_messages.at(0).text.startsWith(
        QStringLiteral("Ponieważ dokument nie został jeszcze zapisany")));
    EXPECT_EQ(m_messages.at(0).icon, QMessageBox::Information);
    EXPECT_TRUE(m_messages.at(0).dontShowAgainBox);
    EXPECT_TRUE(m_messages.at(1).text.startsWith(
        QStringLiteral("Wybrałeś plik znajdujący się na innym dysku niż dokument.")));
    EXPECT_EQ(m_messages.at(1).icon, QMessageBox::Warning);
    EXPECT_TRUE(m_messages.at(1).dontShowAgainBox);
    m_messages.clear();
}

} // namespace
