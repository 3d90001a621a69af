/*
 * Tests SnippetStore against a settings file in a fresh temporary folder, where each snippet is a
 * section "Wstawki\folder\name" holding values such as Beg and Idx. The fixture's tests write
 * through m_store or put(), then read back through a newly opened SettingsStore, so only what
 * reached the file counts. They cover load order and kinds, saves that rename or replace entries,
 * script snippets, renaming and removing whole subtrees, a failed save that must leave the file
 * byte for byte unchanged, and the checks on names.
 */
#include "snippets/snippetstore.h"

#include "platform/settingsstore.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::SettingsStore;
using namespace Snippets;

namespace {

using TestSupport::PrintTo;

// Snippets in a settings file of a fresh temporary folder; reopen() reads what reached the file.
class SnippetStoreTest : public testing::Test
{
protected:
    // Every path below is built inside m_dir, so a folder that could not be made stops the test
    // here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("Tagora.ini")); }
    SettingsStore reopen() const { return SettingsStore::atPath(path()); }
    QByteArray fileBytes() const
    {
        QFile file(path());
        // A missing or unreadable file gives empty bytes rather than failing, so before/after
        // comparisons still run.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void put(const char *section, const char *name, const char *value)
    {
        // ASSERT_TRUE in a void helper only returns from put(); the calling test records the
        // failure and goes on.
        ASSERT_TRUE(m_settings.writeText(QString::fromUtf8(section), QString::fromUtf8(name),
                                         QString::fromUtf8(value)));
    }
    QStringList names(const QString &folder) const
    {
        // Read from a fresh reopen so the list shows the file rather than m_settings in memory,
        // and sorted ignoring case so checks do not depend on the order in the file.
        QStringList names = reopen().subkeys(QStringLiteral("Wstawki\\") + folder);
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    QTemporaryDir m_dir;
    // m_dir is declared first, so the folder exists before this path is taken from it; m_store is
    // then built on m_settings.
    SettingsStore m_settings = SettingsStore::atPath(m_dir.filePath(QStringLiteral("Tagora.ini")));
    SnippetStore m_store{m_settings};
};

TEST_F(SnippetStoreTest, LoadListsFoldersAndSnippetsIgnoringLetterCaseWithTheirKinds)
{
    put("Wstawki\\tabele\\Wiersz", "Beg", "<TR>");
    put("Wstawki\\Akapity\\zwykły", "Beg", "<P>");
    put("Wstawki\\Akapity\\Cytat", "Idx", "1");
    put("Wstawki\\Akapity\\Skrypt daty", "Idx", "2");
    // An Idx that is not a number still loads, and the test expects TextSnippet for it.
    put("Wstawki\\Akapity\\bez rodzaju", "Idx", "zły");
    // A section outside "Wstawki" is no folder, hence two folders below.
    put("Inne", "x", "1");

    const QList<SnippetFolder> folders = SnippetStore(m_settings).load();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0].name, QStringLiteral("Akapity"));
    EXPECT_EQ(folders[1].name, QStringLiteral("tabele"));
    QStringList order;
    QList<int> kinds;
    for (const SnippetEntry &entry : folders[0].snippets) {
        order.append(entry.name);
        kinds.append(entry.kind);
    }
    // Case-insensitive order puts "bez rodzaju" before "Cytat" although 'C' precedes 'b' in plain
    // code order.
    EXPECT_EQ(order, (QStringList{QStringLiteral("bez rodzaju"), QStringLiteral("Cytat"),
                                  QStringLiteral("Skrypt daty"), QStringLiteral("zwykły")}));
    EXPECT_EQ(kinds, (QList<int>{TextSnippet, TextSnippet, ScriptSnippet, TextSnippet}));

    // Missing values read as empty texts of kind 1.
    EXPECT_EQ(m_store.read(QStringLiteral("tabele"), QStringLiteral("Wiersz")),
              (SnippetContent{QStringLiteral("<TR>"), QString(), TextSnippet, QString()}));
}

TEST_F(SnippetStoreTest, SavingUnderANewNameLeavesOneEntryWithTheNewContent)
{
    const SnippetContent first{QStringLiteral("<B>"), QStringLiteral("</B>"), TextSnippet, {}};
    ASSERT_TRUE(m_store.save(QStringLiteral("F"), QString(), QStringLiteral("Gruby"), first));
    // A sibling written straight to the file, which the rename below must keep.
    ASSERT_TRUE(m_settings.writeText(QStringLiteral("Wstawki\\F\\Inna"), QStringLiteral("Beg"),
                                     QStringLiteral("x")));

    const SnippetContent second{QStringLiteral("<STRONG>"), QStringLiteral("</STRONG>"),
                                TextSnippet, QStringLiteral("// notatka")};
    ASSERT_TRUE(
        m_store.save(QStringLiteral("F"), QStringLiteral("Gruby"), QStringLiteral("Mocny"), second));
    EXPECT_EQ(names(QStringLiteral("F")),
              (QStringList{QStringLiteral("Inna"), QStringLiteral("Mocny")}));
    SettingsStore other = reopen();
    EXPECT_EQ(SnippetStore(other).read(QStringLiteral("F"), QStringLiteral("Mocny")), second);

    // A rename onto another snippet's name (the user agreed) replaces it; a change of letter
    // case alone renames the entry too.
    ASSERT_TRUE(
        m_store.save(QStringLiteral("F"), QStringLiteral("Mocny"), QStringLiteral("inna"), first));
    // "inna" replaced "Inna", so a single entry is left.
    EXPECT_EQ(names(QStringLiteral("F")), QStringList{QStringLiteral("inna")});
    // An empty old name with a name that differs only in case still lands on the existing entry.
    ASSERT_TRUE(m_store.save(QStringLiteral("F"), QString(), QStringLiteral("INNA"), second));
    EXPECT_EQ(names(QStringLiteral("F")), QStringList{QStringLiteral("INNA")});
    // Lookup ignores case: "Inna" finds the entry saved as "INNA".
    EXPECT_EQ(m_store.read(QStringLiteral("F"), QStringLiteral("Inna")), second);
}

TEST_F(SnippetStoreTest, ScriptSnippetsKeepTheirScriptAndKind)
{
    const SnippetContent script{{}, {}, ScriptSnippet, QStringLiteral("document.write(1);\r\n")};
    ASSERT_TRUE(m_store.save(QStringLiteral("Skrypty"), QString(), QStringLiteral("Data"), script));
    SettingsStore other = reopen();
    EXPECT_EQ(SnippetStore(other).read(QStringLiteral("Skrypty"), QStringLiteral("Data")), script);
    // value(0) yields a default rather than failing when load() returns nothing.
    EXPECT_EQ(SnippetStore(other).load().value(0).snippets.value(0).kind, ScriptSnippet);
}

TEST_F(SnippetStoreTest, RemovingAndRenamingReachEverySectionBelow)
{
    put("Wstawki\\Stary\\a", "Beg", "1");
    put("Wstawki\\Stary\\b", "Beg", "2");
    // A section nested below a snippet, which renaming and removing the folder must carry along.
    put("Wstawki\\Stary\\b\\zagnieżdżony", "Beg", "3");
    put("Wstawki\\Inny\\c", "Beg", "4");

    ASSERT_TRUE(m_store.renameFolder(QStringLiteral("Stary"), QStringLiteral("Nowy")));
    EXPECT_EQ(names(QStringLiteral("Nowy")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(reopen().sectionExists(QStringLiteral("Wstawki\\Stary")));

    ASSERT_TRUE(m_store.renameSnippet(QStringLiteral("Nowy"), QStringLiteral("a"),
                                      QStringLiteral("a2")));
    EXPECT_EQ(names(QStringLiteral("Nowy")),
              (QStringList{QStringLiteral("a2"), QStringLiteral("b")}));

    ASSERT_TRUE(m_store.removeSnippet(QStringLiteral("Nowy"), QStringLiteral("a2")));
    // Lower-case "nowy" removes folder "Nowy": folder names match ignoring case.
    ASSERT_TRUE(m_store.removeFolder(QStringLiteral("nowy")));
    const SettingsStore other = reopen();
    EXPECT_EQ(other.subkeys(QStringLiteral("Wstawki")), QStringList{QStringLiteral("Inny")});
    // The nested section went with its folder, not just the snippets listed under it.
    EXPECT_FALSE(other.sectionExists(QStringLiteral("Wstawki\\Nowy\\b\\zagnieżdżony")));

    // A folder whose last snippet goes is gone from the next load.
    ASSERT_TRUE(m_store.removeSnippet(QStringLiteral("Inny"), QStringLiteral("c")));
    // A folder with no snippets left does not appear in load().
    EXPECT_TRUE(SnippetStore(m_settings).load().isEmpty());
}

TEST_F(SnippetStoreTest, ASaveThatCannotWriteFailsAndChangesNothing)
{
    const SnippetContent stored{QStringLiteral("<I>"), QStringLiteral("</I>"), TextSnippet, {}};
    ASSERT_TRUE(m_store.save(QStringLiteral("F"), QString(), QStringLiteral("Kursywa"), stored));
    const QByteArray before = fileBytes();

    // A settings file that cannot be read whole is never written.
    ASSERT_TRUE(QFile::rename(path(), path() + QStringLiteral(".bak")));
    // A folder where the file was makes reading the settings fail, so save() must return false.
    ASSERT_TRUE(QDir().mkdir(path()));
    const SnippetContent changed{QStringLiteral("<EM>"), QStringLiteral("</EM>"), TextSnippet, {}};
    EXPECT_FALSE(m_store.save(QStringLiteral("F"), QStringLiteral("Kursywa"),
                              QStringLiteral("Nacisk"), changed));
    ASSERT_TRUE(QDir().rmdir(path()));
    // With the file put back, its bytes must equal those from before the failed save.
    ASSERT_TRUE(QFile::rename(path() + QStringLiteral(".bak"), path()));
    EXPECT_EQ(fileBytes(), before);
}

TEST(SnippetNames, EmptyNamesAndBackslashesAreRefused)
{
    struct Row
    {
        const char16_t *name;
        NameFault fault;
    };
    // Only empty names and names with a backslash are refused; spaces, brackets and '=' pass.
    for (const Row &row : {Row{u"", NameFault::Empty}, Row{u"a\\b", NameFault::Backslash},
                           Row{u"\\", NameFault::Backslash}, Row{u" ", NameFault::None},
                           Row{u"Nowy folder (2)", NameFault::None}, Row{u"[a]=b", NameFault::None}}) {
        const QString name = QString::fromUtf16(row.name);
        EXPECT_EQ(nameFault(name), row.fault) << name.toStdString();
        // nameFaultText() gives text exactly for a real fault and an empty string for None.
        EXPECT_EQ(nameFaultText(row.fault).isEmpty(), row.fault == NameFault::None);
    }
}

} // namespace
