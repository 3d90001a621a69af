// The "Projekty" sheet in the main window: every command with its dialogs and messages, the
// file written after each change, the projects rule of the idle pass.
#include "editor/ui/editorpage.h"
#include "filepanel/ui/projectcommands.h"
#include "platform/programfolders.h"
#include "platform/ui/inputdialog.h"
#include "setup/ui/helpcommands.h"
#include "setup/ui/helpwindow.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using FilePanel::ProjectCommands;
using TestSupport::PrintTo;

QString projectsPath()
{
    return Platform::ProgramFolders::writable(QStringLiteral("konfiguracja/projekty.kavo"));
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void answerInput(const QString &text)
{
    TestSupport::whenModal<Platform::TInputDialog>([text](Platform::TInputDialog *dialog) {
        dialog->edit()->setText(text);
        dialog->accept();
    });
}

class ProjectsTest : public TestFrame::ShownWindow
{
protected:
    // The projects file the window reads at start; none when empty.
    virtual QByteArray initialFile() const { return {}; }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_page1 = m_dir.filePath(QStringLiteral("Strona.html"));
        m_page2 = m_dir.filePath(QStringLiteral("druga.htm"));
        writeFile(m_page1, "<P>1</P>");
        writeFile(m_page2, "<P>2</P>");
        const QByteArray initial = initialFile();
        if (!initial.isEmpty())
            writeFile(projectsPath(), QString::fromUtf8(initial).arg(m_page1, m_page2).toUtf8());
        ShownWindow::SetUp();
    }
    ProjectCommands &projects() const { return TestFrame::part<ProjectCommands>(*m_window); }
    QTreeWidget &tree() const { return projects().tree(); }
    // The tree as "depth:text" lines joined by "|".
    QString dump() const
    {
        QStringList parts;
        for (const FilePanel::ProjectLine &line : projects().lines())
            parts << QString::number(line.depth) + u':' + line.text;
        return parts.join(u'|');
    }
    void selectLine(int project, int line = -1)
    {
        QTreeWidgetItem *item = tree().topLevelItem(project);
        if (line >= 0)
            item = item->child(line);
        tree().setCurrentItem(item);
    }
    QStringList openPages() const
    {
        QStringList names;
        for (Editor::TEditor *page : m_window->shell().pages())
            names << page->FileName;
        return names;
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
    QString m_page1;
    QString m_page2;
};

TEST_F(ProjectsTest, NewProjectIsWrittenAtOnce)
{
    answerInput(QStringLiteral("Moja strona"));
    projects().BtnPrjNowyClick();
    ASSERT_EQ(tree().topLevelItemCount(), 1);
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(0));
    const QString created = tree().topLevelItem(0)->child(0)->text(0);
    EXPECT_TRUE(created.startsWith(u"Utworzony:")) << created.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(" \\d\\d:\\d\\d:\\d\\d$")).match(created).hasMatch())
        << created.toStdString();
    EXPECT_EQ(contents(projectsPath()), ("Moja strona\r\n\t" + created + "\r\n").toLatin1());

    // A cancelled prompt and an empty name make nothing.
    TestSupport::whenModal<Platform::TInputDialog>([](Platform::TInputDialog *d) { d->reject(); });
    projects().BtnPrjNowyClick();
    answerInput(QStringLiteral("  "));
    projects().BtnPrjNowyClick();
    EXPECT_EQ(tree().topLevelItemCount(), 1);
}

class ProjectsWithFile : public ProjectsTest
{
protected:
    QByteArray initialFile() const override
    {
        return "Witryna\r\n\tUtworzony:2024-01-02 03:04:05\r\n\t%1\r\n\t%2\r\n"
               "Pusty\r\n\tUtworzony:2024-01-02 03:04:06\r\n";
    }
};

TEST_F(ProjectsWithFile, OpenAllOpensTheDocumentsInOrder)
{
    selectLine(1);
    projects().BtnPrjOtwClick(); // only its "Utworzony:" line: nothing opens
    EXPECT_EQ(openPages(), QStringList{QString()});
    selectLine(0);
    projects().BtnPrjOtwClick();
    EXPECT_TRUE(tree().topLevelItem(0)->isExpanded());
    EXPECT_EQ(openPages(), (QStringList{m_page1, m_page2}));
}

TEST_F(ProjectsWithFile, HelpOfBothMenusOpensTheProjectsTopic)
{
    for (const char *name : {"Pomoc2", "Pomoc3"}) {
        auto *item = m_window->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
        item->trigger();
        const Setup::HelpWindow *help = TestFrame::part<Setup::HelpCommands>(*m_window).window();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->page().fileName(), QStringLiteral("3.html")) << name;
        TestFrame::part<Setup::HelpCommands>(*m_window).window()->close();
    }
}

TEST_F(ProjectsWithFile, DoubleClickOpensOnlyDocumentLines)
{
    projects().DrzewoProjektowDblClick(tree().topLevelItem(0));
    projects().DrzewoProjektowDblClick(tree().topLevelItem(0)->child(0));
    EXPECT_EQ(openPages(), QStringList{QString()});
    projects().DrzewoProjektowDblClick(tree().topLevelItem(0)->child(2));
    EXPECT_EQ(openPages(), QStringList{m_page2});
}

TEST_F(ProjectsWithFile, AddingPagesKeepsTheirPathsAndRefusesUntitledOnes)
{
    selectLine(1, 0);
    projects().BtnPrjDodajClick(); // the untitled page
    EXPECT_EQ(takeMessages(),
              QStringList{"Dodawanie do projektu: informacja|Aby dodać otwarty dokument do "
                          "projektu musisz go najpierw zapisać."});
    m_window->shell().openDocument(m_page1);
    m_window->shell().newPage();
    projects().dodwszotwdocClick();
    EXPECT_EQ(takeMessages().size(), 1); // once for the one untitled page
    EXPECT_EQ(dump(), "0:Witryna|1:Utworzony:2024-01-02 03:04:05|1:" + m_page1 + "|1:" + m_page2
                          + "|0:Pusty|1:Utworzony:2024-01-02 03:04:06|1:" + m_page1);
    EXPECT_TRUE(contents(projectsPath()).endsWith(("\t" + m_page1 + "\r\n").toUtf8()));
}

TEST_F(ProjectsWithFile, AddDocumentThroughItsOpenDialog)
{
    QString title;
    QStringList filters;
    const QString chosen = m_page1;
    TestSupport::whenModal<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->objectName() + u'|' + dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    selectLine(1, 0);
    projects().Dodaj1Click();
    EXPECT_EQ(title, "PrjDialogOtworz|Dodaj dokument do projektu");
    EXPECT_EQ(filters, (QStringList{"Dokumenty HTML (*.htm *.html *.sht*)",
                                    "Pliki tekstowe (*.txt)", "Wszystkie pliki (*)"}));
    EXPECT_EQ(tree().topLevelItem(1)->child(1)->text(0), m_page1); // its case kept
}

TEST_F(ProjectsWithFile, DeleteAsksWithTheProjectsName)
{
    QMessageBox::StandardButton answer = QMessageBox::No;
    QString asked;
    Platform::setMessageInterceptor([&](const Platform::ShownMessage &message) {
        asked = message.caption + u'|' + message.text;
        EXPECT_EQ(message.icon, QMessageBox::Warning);
        return answer;
    });
    selectLine(0, 1);
    projects().BtnPrjSkasujClick();
    EXPECT_EQ(asked, "Skasuj projekt|Czy życzysz sobie skasować projekt o nazwie \"Witryna\"?"
                     "\r\n(Oczywiście dokumenty zostaną na dysku.)");
    EXPECT_EQ(tree().topLevelItemCount(), 2);
    answer = QMessageBox::Yes;
    projects().BtnPrjSkasujClick();
    EXPECT_EQ(dump(), "0:Pusty|1:Utworzony:2024-01-02 03:04:06");
    EXPECT_TRUE(QFile::exists(m_page1));
    EXPECT_EQ(contents(projectsPath()), "Pusty\r\n\tUtworzony:2024-01-02 03:04:06\r\n");
}

TEST_F(ProjectsWithFile, RenameOffersTheOldName)
{
    QString offered;
    TestSupport::whenModal<Platform::TInputDialog>([&](Platform::TInputDialog *dialog) {
        offered = dialog->windowTitle() + u'|' + dialog->edit()->text();
        dialog->edit()->setText(QStringLiteral("Nowa nazwa"));
        dialog->accept();
    });
    selectLine(1);
    projects().Zmienazw2Click();
    EXPECT_EQ(offered, "Zmień nazwę projektu|Pusty");
    EXPECT_EQ(tree().topLevelItem(1)->text(0), "Nowa nazwa");
}

TEST_F(ProjectsWithFile, RemovingLinesFromTheProjectAndFromTheDisk)
{
    selectLine(0, 1);
    projects().BtnPrjUsunClick();
    EXPECT_TRUE(QFile::exists(m_page1));
    EXPECT_EQ(tree().topLevelItem(0)->childCount(), 2);

    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList asked;
    Platform::setMessageInterceptor([&](const Platform::ShownMessage &message) {
        asked << message.caption + u'|' + message.text;
        return answer;
    });
    selectLine(0, 1);
    projects().Usuzdysku1Click();
    EXPECT_EQ(asked, QStringList{"Kasacja pliku|Skasować plik " + m_page2 + " z dysku?"});
    EXPECT_TRUE(QFile::exists(m_page2));
    answer = QMessageBox::Yes;
    projects().Usuzdysku1Click();
    EXPECT_FALSE(QFile::exists(m_page2));
    EXPECT_EQ(dump(), "0:Witryna|1:Utworzony:2024-01-02 03:04:05|0:Pusty|1:Utworzony:2024-01-02 "
                      "03:04:06");
}

struct RuleCase
{
    const char *name;
    int project;  // -1: nothing selected
    int line;     // -1: the project line
    bool page;    // a page is open
    const char *enabled; // of Skasuj, Otw, Dodaj, Usun, DocOtw: "1" or "0" each
    const char *popup;   // the tree's pop-up, empty for none
};

const RuleCase kRuleCases[] = {
    {"nothing_selected", -1, -1, true, "00000", ""},
    {"project_line", 0, -1, true, "11100", "ProjektyPrjPopup"},
    {"created_line", 0, 0, true, "11100", "ProjektyPrjPopup"},
    {"document_line", 0, 1, true, "11111", "ProjektyDocPopup"},
    {"document_line_without_page", 0, 1, false, "11011", "ProjektyDocPopup"},
};

class ProjectsRule : public ProjectsWithFile, public testing::WithParamInterface<RuleCase>
{};

TEST_P(ProjectsRule, ButtonsAndPopupFollowTheSelection)
{
    const RuleCase &row = GetParam();
    if (!row.page)
        m_window->shell().closePage(m_window->shell().currentPage());
    if (row.project >= 0)
        selectLine(row.project, row.line);
    else
        tree().clearSelection();
    Q_EMIT m_window->shell().idle();
    QString enabled;
    for (const char *name : {"BtnPrjSkasuj", "BtnPrjOtw", "BtnPrjDodaj", "BtnPrjUsun",
                             "BtnPrjDocOtw"})
        enabled += child<QToolButton>(name)->isEnabled() ? u'1' : u'0';
    EXPECT_EQ(enabled, QString::fromLatin1(row.enabled));
    EXPECT_EQ(projects().activePopup() ? projects().activePopup()->objectName() : QString(),
              QString::fromLatin1(row.popup));
    EXPECT_TRUE(child<QToolButton>("BtnPrjNowy")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(All, ProjectsRule, testing::ValuesIn(kRuleCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectsWithFile, MissingDocumentIsGreyed)
{
    ASSERT_TRUE(QFile::remove(m_page2));
    // The tree was read with the file there: a new start shows it greyed.
    m_window.reset();
    ShownWindow::SetUp();
    const QTreeWidgetItem *line = tree().topLevelItem(0)->child(2);
    EXPECT_EQ(line->statusTip(0), "Nie ma takiego pliku");
    EXPECT_TRUE(tree().topLevelItem(0)->child(1)->statusTip(0).isEmpty());
}

class ProjectsWithFault : public ProjectsTest
{
protected:
    QByteArray initialFile() const override
    {
        return "Witryna\r\n\t%1\r\n\t\t\t%2\r\nInny\r\n";
    }
};

TEST_F(ProjectsWithFault, FaultIsToldOnceAndTheFileKeptBeforeTheFirstWrite)
{
    const QByteArray original = contents(projectsPath());
    QTest::qWait(20); // the report waits for the window to be up
    EXPECT_EQ(takeMessages(),
              QStringList{"Projekty: ostrzeżenie|Błąd w pliku projekty.kavo, linia 3."});
    EXPECT_EQ(dump(), "0:Witryna|1:" + m_page1);
    projects().reportLoadFault();
    EXPECT_TRUE(takeMessages().isEmpty());

    answerInput(QStringLiteral("B"));
    projects().BtnPrjNowyClick();
    EXPECT_EQ(contents(projectsPath() + QStringLiteral(".bak")), original);
    EXPECT_TRUE(contents(projectsPath()).startsWith(("Witryna\r\n\t" + m_page1 + "\r\nB\r\n").toUtf8()));
}

} // namespace
