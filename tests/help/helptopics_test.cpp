// The help's topic numbers, the page a topic opens, and the shipped pages.
#include "setup/helptopics.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using TestSupport::PrintTo;

// One row of the table: a widget's object name and the context and menu topic numbers it must map
// to, where nullopt means the lookup must find no topic.
struct TopicCase
{
    // Becomes the gtest parameter suffix, so it must be unique in kTopicCases and contain only
    // letters, digits and underscores.
    const char *name;
    const char16_t *objectName;
    std::optional<int> context;
    std::optional<int> menu;
};

// No row has both numbers: the sheets and trees have only context topics and the menu objects only
// menu topics. The last three rows cover a name with neither, lower-case "shpliki" finding nothing
// although "ShPliki" gives 30, and an empty name.
const TopicCase kTopicCases[] = {
    {"file_panel_sheet", u"ShPliki", 30, std::nullopt},
    {"folder_tree", u"FolderyTree", 30, std::nullopt},
    {"file_filter", u"FiltrPlikow", 30, std::nullopt},
    {"file_list", u"ZbioryView", 30, std::nullopt},
    {"projects", u"ShProjekty", 31, std::nullopt},
    {"tags_sheet", u"ShTagi", 32, std::nullopt},
    {"tag_preview", u"TgPodBrowserem", 32, std::nullopt},
    {"snippets_sheet", u"ShWstawki", 33, std::nullopt},
    {"snippet_tree", u"WstawkiTree", 33, std::nullopt},
    {"pliki_menu", u"Pliki1", std::nullopt, 50},
    {"edycja_menu", u"Edycja1", std::nullopt, 51},
    {"wstaw_menu", u"Wstaw1", std::nullopt, 52},
    {"html_menu", u"HTML1", std::nullopt, 53},
    {"ogonki_menu", u"Ogonki1", std::nullopt, 54},
    {"konfiguracja_menu", u"Konfiguracja1", std::nullopt, 55},
    {"pomoc_menu", u"Pomoc1", std::nullopt, 56},
    {"page_has_none", u"NbEdytora", std::nullopt, std::nullopt},
    {"letter_case_counts", u"shpliki", std::nullopt, std::nullopt},
    {"empty_name", u"", std::nullopt, std::nullopt},
};

class HelpTopics : public testing::TestWithParam<TopicCase>
{};

TEST_P(HelpTopics, ContextAndMenuNumbers)
{
    const TopicCase &c = GetParam();
    // Both lookups run for every row, so a context name must also give nullopt from menuTopic, and
    // a menu name nullopt from contextTopic.
    EXPECT_EQ(Setup::contextTopic(QStringView(c.objectName)), c.context);
    EXPECT_EQ(Setup::menuTopic(QStringView(c.objectName)), c.menu);
}

// The lambda turns each row's name into the test's suffix, for example
// HelpTopics.ContextAndMenuNumbers/All.file_list.
INSTANTIATE_TEST_SUITE_P(All, HelpTopics, testing::ValuesIn(kTopicCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A help folder with the index and topic 1; the others are missing or not regular files.
class HelpPages : public testing::Test
{
protected:
    // Gives resolveHelpPage names that exist but are not regular files, alongside two real pages,
    // all in a fresh temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        write(QStringLiteral("index.html"));
        write(QStringLiteral("1.html"));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("2.html")));
        // mkfifo is POSIX, so this fixture needs a Unix-like system; QFile::encodeName gives the
        // path in the local file-system encoding.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("3.html"))).constData(), 0600), 0);
    }
    // An ASSERT here only returns from this helper; SetUp carries on, but the failure is still
    // recorded.
    void write(const QString &name)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<HTML></HTML>");
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(HelpPages, TopicOpensItsPageOrTheIndex)
{
    // Streams the topic, or -1 for none, into every failure message so the failing call can be
    // told apart.
    const auto expectPage = [this](std::optional<int> topic, const char *file) {
        const Setup::HelpPage page = Setup::resolveHelpPage(m_dir.path(), topic);
        EXPECT_TRUE(page.found) << (topic ? *topic : -1);
        EXPECT_EQ(page.path, path(QString::fromLatin1(file))) << (topic ? *topic : -1);
    };
    expectPage(1, "1.html");
    expectPage(std::nullopt, "index.html");
    expectPage(40, "index.html");   // no page of its own
    expectPage(2, "index.html");    // a folder is no page
    // If the resolver opened 3.html to test it, this call would block, since opening a FIFO for
    // reading waits for a writer.
    expectPage(3, "index.html");    // nor a FIFO, which is never opened
}

// With neither the topic's page nor the index present, found is false but path still names the
// index, so a caller can report which file is missing.
TEST_F(HelpPages, MissingIndexIsNotFoundAndNamed)
{
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("index.html"))));
    const Setup::HelpPage page = Setup::resolveHelpPage(m_dir.path(), 40);
    EXPECT_FALSE(page.found);
    EXPECT_EQ(page.path, path(QStringLiteral("index.html")));
    // A topic that has its page still opens.
    EXPECT_TRUE(Setup::resolveHelpPage(m_dir.path(), 1).found);
}

// Every topic some command opens has its own shipped page with a title, and every link between
// the shipped pages leads to a shipped page.
TEST(ShippedHelp, EveryTopicHasAPageAndEveryLinkArrives)
{
    // SHIPPED_HELP_DIR is a compile-time macro naming the folder of shipped pages, unrelated to
    // the temporary fixture folder.
    const QDir folder(QStringLiteral(SHIPPED_HELP_DIR));
    QStringList pages{QStringLiteral("index.html")};
    for (int topic : Setup::knownTopics())
        pages << Setup::topicFileName(topic);
    // Pins the number of topics at 27, so adding or removing a topic forces this count and the
    // shipped pages to be updated together.
    EXPECT_EQ(Setup::knownTopics().size(), 4 + 11 + 4 + 1 + 7);
    // Captures each HREF's target before any #anchor; because the class excludes ':' and needs at
    // least one character, scheme links such as http: and pure #anchor links never match and are
    // not checked.
    const QRegularExpression link(QStringLiteral("HREF=\"([^\"#:]+)(#[^\"]*)?\""),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString &name : std::as_const(pages)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // Each page, the index included, must have a title starting "Pomoc: " and declare UTF-8,
        // the encoding it is read with above.
        EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>Pomoc: "))) << name.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("charset=utf-8"))) << name.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Targets are taken relative to the help folder and must be regular files there, so a
            // link to a folder fails.
            EXPECT_TRUE(QFileInfo(folder.filePath(target)).isFile())
                << name.toStdString() << " -> " << target.toStdString();
        }
    }
    // readme.txt is not in pages, so only its presence is checked, not its title or links.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("readme.txt"))).isFile());
}

} // namespace
