/*
 * Tests the tag list panel and the main window's tag page against a small fixture file and the
 * shipped tag file. The panel tests fill a Tags::TagListPanel straight from an IniFile, then check
 * its columns, icons, page buttons and the signals raised by selection and the Return key. The
 * colour test builds whole-page colour runs for a one-tag text from each tag group and compares
 * the run under the tag's name with the group's color value. The window tests build an
 * App::TOknoGl through a fixture that answers every message box with Ok, then check the list, the
 * sample page written for a selected tag and the case of an empty tag file.
 */
#include "tags/ui/taglist.h"

#include "editor/pagecoloring.h"
#include "tests/support/frame.h"
#include "platform/programfolders.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "tests/support/printers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;

// Both paths are joined at compile time from directories the build passes in as macros: kFixture
// is the small test file and kShipped is the file from the source data folder.
const QString kFixture = QStringLiteral(TEST_DATA_DIR "/taglist.ini");
const QString kShipped = QStringLiteral(TAGORA_SOURCE_DATA_DIR "/konfiguracja/tags.ini");

// Collects one column's text from each top-level item in list order, so a whole column can be
// compared with one QStringList; an empty list gives an empty result.
QStringList column(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}

TEST(TagListPanelTest, ListsTagSectionsOnlyUpperCasedSortedWithGroupAndStatusIcon)
{
    Tags::TagListPanel panel;
    panel.fill(Tags::IniFile(kFixture));
    const QTreeWidget *list = panel.tagList();
    // The fixture's sections come back upper-cased and sorted, and only the sections the panel
    // takes as tags appear.
    EXPECT_EQ(column(list, 0), (QStringList{"ABBR", "BLINK", "FONT", "IMG"}));
    // The second column holds the group; ABBR and BLINK show "?" in it.
    EXPECT_EQ(column(list, 1), (QStringList{"?", "?", "Format", "Obrazy"}));
    // Status 4 has an icon, status 9 none.
    EXPECT_FALSE(list->topLevelItem(1)->icon(0).isNull());
    EXPECT_TRUE(list->topLevelItem(0)->icon(0).isNull());

    // Filling again from a file that does not exist clears the list instead of keeping the earlier
    // rows.
    panel.fill(Tags::IniFile(QStringLiteral(TEST_DATA_DIR "/no-such.ini")));
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST(TagListPanelTest, PageButtonsFollowThePageAndKeysAskForInsertion)
{
    Tags::TagListPanel panel;
    panel.fill(Tags::IniFile(kFixture));
    // The buttons are found by object name, so renaming them makes the ASSERT below fail before
    // any click.
    auto *edit = panel.findChild<QToolButton *>(QStringLiteral("BtnEdycjaTaga"));
    auto *insert = panel.findChild<QToolButton *>(QStringLiteral("BtnWstawTaga"));
    ASSERT_TRUE(edit && insert);
    // A new panel starts on the edit page with that button checked; the two buttons stay exclusive
    // whether the page changes by a click or by showPage.
    EXPECT_EQ(panel.currentPage(), Tags::TagListPanel::EditPage);
    EXPECT_TRUE(edit->isChecked());

    insert->click();
    EXPECT_EQ(panel.currentPage(), Tags::TagListPanel::InsertPage);
    EXPECT_FALSE(edit->isChecked());
    edit->click();
    EXPECT_EQ(panel.currentPage(), Tags::TagListPanel::EditPage);
    panel.showPage(Tags::TagListPanel::InsertPage);
    EXPECT_TRUE(insert->isChecked());
    EXPECT_FALSE(edit->isChecked());

    QSignalSpy selected(&panel, &Tags::TagListPanel::tagSelected);
    QSignalSpy asTag(&panel, &Tags::TagListPanel::insertTagRequested);
    QSignalSpy asStyle(&panel, &Tags::TagListPanel::insertStyleRequested);
    // Item 3 is IMG in the sorted list; making it current emits tagSelected once, with the
    // upper-case caption first and the lower-case name second.
    panel.tagList()->setCurrentItem(panel.tagList()->topLevelItem(3));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toString(), QStringLiteral("IMG"));
    EXPECT_EQ(selected[0][1].toString(), QStringLiteral("img"));
    // Plain Return asks to insert the tag and Shift+Return asks to insert it as a style, each
    // exactly once, with the lower-case name.
    QTest::keyClick(panel.tagList(), Qt::Key_Return);
    QTest::keyClick(panel.tagList(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(asTag.count(), 1);
    ASSERT_EQ(asStyle.count(), 1);
    EXPECT_EQ(asTag[0][0].toString(), QStringLiteral("img"));
}

// The editor's pages colour every tag of the shipped file in the colour of its group.
TEST(TagColoursTest, EveryGroupsTagIsDrawnInTheGroupsColour)
{
    // Builds rules with every option on from the shipped file, then for each section that
    // sectionKind calls a tag group picks the first tag whose grp matches the group
    // case-insensitively, skipping names that start with "!".
    const Tags::IniFile ini(kShipped);
    ColorMemo::TDrawRules rules = Editor::htmlRulesAllOn(&ini);
    ColorMemo::ColorPass pass;
    int groupsSeen = 0;
    for (const QString &group : ini.sections()) {
        if (Tags::sectionKind(group) != Tags::SectionKind::TagGroup)
            continue;
        QString member;
        for (const QString &tag : Tags::tagNames(ini)) {
            if (ini.readString(tag, u"grp").compare(group, Qt::CaseInsensitive) == 0
                && !tag.startsWith(u'!')) {
                member = tag;
                break;
            }
        }
        // A group that no tag names fails the test here, and the message names the group.
        ASSERT_FALSE(member.isEmpty()) << group.toStdString() << " has no tag";
        ++groupsSeen;
        const ColorMemo::TColor expected = ColorMemo::ParseColor(ini.readString(group, u"color"));
        // Both cases of the name are tried, so the colour must not depend on how the tag is
        // written.
        for (const QString &written : {member.toLower(), member.toUpper()}) {
            const QString text = QStringLiteral("x <") + written + QStringLiteral(" a=1> y");
            const auto &runs = Editor::wholePageRuns(pass, rules, text);
            // The run that covers the tag's name.
            const qint32 namePos = 3;
            // Runs are half-open, so the run with StartPos <= 3 < EndPos is the one that colours
            // the name.
            auto covering = std::find_if(runs.begin(), runs.end(), [&](const ColorMemo::Run &run) {
                return run.StartPos <= namePos && namePos < run.EndPos;
            });
            ASSERT_NE(covering, runs.end()) << written.toStdString();
            EXPECT_EQ(covering->Color, expected) << group.toStdString() << " <"
                                                  << written.toStdString() << ">";
        }
    }
    // The lower bound keeps the test from passing when the shipped file yields few or no groups.
    EXPECT_GE(groupsSeen, 8);
}

// SetUp installs an interceptor that answers every message with Ok, so no dialog blocks a test;
// TearDown destroys the window before removing the interceptor, so messages shown while the window
// closes are still answered.
class TagListWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Platform::setMessageInterceptor([](const Platform::ShownMessage &) { return QMessageBox::Ok; });
    }
    void TearDown() override
    {
        m_window.reset();
        Platform::setMessageInterceptor({});
    }
    // Creates the window with the "-nomsie" argument and the fixture's options; a second call
    // would replace the first window.
    App::TOknoGl &start()
    {
        m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")},
                                                     m_options, nullptr);
        return *m_window;
    }
    template<typename T>
    T *child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }

    Platform::SetupOptions m_options;
    std::unique_ptr<App::TOknoGl> m_window;
};

TEST_F(TagListWindowTest, ShippedFileFillsTheListAndSelectingATagDescribesIt)
{
    App::TOknoGl &window = start();
    auto *list = child<QTreeWidget>("TgList");
    ASSERT_NE(list, nullptr);
    // The count is taken from the file that the program folder lookup resolves, because the window
    // reads its tags through that same lookup.
    const Tags::IniFile shipped(Platform::ProgramFolders::find(QStringLiteral("konfiguracja/tags.ini")));
    EXPECT_EQ(list->topLevelItemCount(), Tags::tagNames(shipped).size());
    // The names must match the file's tag names in the same order, not just as a set.
    EXPECT_EQ(TestFrame::tags(window).tagNames(), Tags::tagNames(shipped));
    const QStringList captions = column(list, 0);
    for (const char *tag : {"A", "BODY", "IMG", "TABLE", "TD", "!DOCTYPE"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(tag))) << tag;

    const auto img = list->findItems(QStringLiteral("IMG"), Qt::MatchExactly, 0);
    ASSERT_EQ(img.size(), 1);
    // Selecting IMG fills both labels: the caption uses the upper-case name and the description
    // comes from tagDescription with the lower-case name.
    list->setCurrentItem(img[0]);
    EXPECT_EQ(child<QLabel>("TagiZnacznik")->text(), QStringLiteral("Tag: <IMG>"));
    EXPECT_EQ(child<QLabel>("TagiOpis")->text(), Tags::tagDescription(shipped, u"img"));

    // The sample page of the untitled page lies in the private temporary folder, entered once.
    ASSERT_EQ(window.shell().tempFiles().size(), 1);
    // The sample page must lie in the temporary folder, and that folder must grant no group or
    // other permission bits (mask 0077).
    const QString hintPath = window.shell().tempFiles()[0];
    EXPECT_TRUE(hintPath.startsWith(window.shell().temporaryFolder()));
    EXPECT_TRUE(hintPath.endsWith(QStringLiteral("/~KAVO$Hint.HTML")));
    EXPECT_EQ(QFileInfo(window.shell().temporaryFolder()).permissions() & 0x0077, 0) << "private folder";
    QFile hint(hintPath);
    ASSERT_TRUE(hint.open(QIODevice::ReadOnly));
    // The bytes are compared exactly: a fixed head that declares the windows-1250 charset, then
    // the selected tag, then a fixed sample text.
    EXPECT_EQ(hint.readAll(), QByteArray("<html><head><META HTTP-EQUIV=\"Content-type\" "
                                         "CONTENT=\"text/html;charset=windows-1250\"></head>"
                                         "<body><IMG>Wlaz\xB3 kotek na p\xB3otek i mruga..."));
    const auto table = list->findItems(QStringLiteral("TABLE"), Qt::MatchExactly, 0);
    // Selecting another tag writes the same sample page again, so the list of temporary files
    // keeps its single entry.
    list->setCurrentItem(table[0]);
    EXPECT_EQ(window.shell().tempFiles().size(), 1) << "an existing sample page is not entered again";

    // Triggering EPopWstZnacz switches NbUslug to tab 2 and TgNotebook1 to its page 1.
    child<QAction>("EPopWstZnacz")->trigger();
    EXPECT_EQ(child<QTabWidget>("NbUslug")->currentIndex(), 2);
    EXPECT_EQ(child<QStackedWidget>("TgNotebook1")->currentIndex(), 1);
}

// In a shared document folder someone may plant a link under the sample page's name: a tag
// click replaces the link with the sample page and leaves the link's target alone.
TEST_F(TagListWindowTest, LinkPlantedAtTheSamplePageIsReplacedNotFollowed)
{
    App::TOknoGl &window = start();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString victim = folder.filePath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString hintPath = folder.filePath(QStringLiteral("~KAVO$Hint.HTML"));
    ASSERT_TRUE(QFile::link(victim, hintPath));
    // Giving the current page a file name in the temporary folder makes the sample page go next to
    // it, at the path where the link was made.
    window.shell().currentPage()->FileName = folder.filePath(QStringLiteral("page.html"));

    // Selecting B through the test frame writes the sample page.
    TestFrame::tags(window).TgListSelectItem(QStringLiteral("B"));

    QFile target(victim);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    // The target keeps its text and the path is no longer a link, so the write replaced the link
    // instead of writing through it.
    EXPECT_EQ(target.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(hintPath).isSymLink());
    QFile hint(hintPath);
    ASSERT_TRUE(hint.open(QIODevice::ReadOnly));
    EXPECT_TRUE(hint.readAll().contains("<body><B>"));
}

TEST_F(TagListWindowTest, EmptyTagFileGivesAnEmptyListAndTheEditorStarts)
{
    // The user's data folder comes first in the program folder lookup.
    const QString userCopy = Platform::ProgramFolders::userDataRoot()
                             + QStringLiteral("/konfiguracja/tags.ini");
    // An empty tags.ini is created in the user's data folder before the window starts, so the
    // lookup finds it ahead of the shipped one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userCopy).path()));
    QFile empty(userCopy);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();

    App::TOknoGl &window = start();
    // With no tags, both the list and the tag names are empty, yet the window still has a current
    // page.
    EXPECT_EQ(child<QTreeWidget>("TgList")->topLevelItemCount(), 0);
    EXPECT_TRUE(TestFrame::tags(window).tagNames().isEmpty());
    EXPECT_NE(window.shell().currentPage(), nullptr);
    // Removing the copy lets later tests read the shipped file again.
    QFile::remove(userCopy);
}

} // namespace
