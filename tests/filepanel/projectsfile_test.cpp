/*
 * Tests the projects-file reader, writer and on-disk wrapper. parseProjects turns bytes into
 * depth/text lines and reports the first fault with its line number. serializeProjects writes
 * lines back with tabs and CR LF. ProjectsFile loads from its first path, saves to its second and
 * keeps a byte-for-byte backup of a faulty file. Table rows cover indentation, line breaks,
 * charsets, depth jumps and line length, and each disk test runs in a fresh temporary folder.
 */
#include "filepanel/projectsfile.h"

#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using FilePanel::ProjectLines;
using FilePanel::ProjectsFaultCode;
using TestSupport::PrintTo;

// The tree as "depth:text" lines joined by "|", so a table row states it in one string.
QString dump(const ProjectLines &lines)
{
    QStringList parts;
    for (const FilePanel::ProjectLine &line : lines)
        parts << QString::number(line.depth) + u':' + line.text;
    // For example, lines {0,"A"},{1,"b"} give "0:A|1:b", and no lines give "", which is what the
    // empty_file row expects.
    return parts.join(u'|');
}

struct ReadCase
{
    const char *name;
    QByteArray bytes;
    const char *tree;  // dump() of the lines read, UTF-8
    int faultLine = 0; // 0: no fault
    // Compared only when faultLine is non-zero, so rows that fault without naming a code expect
    // DepthJump.
    ProjectsFaultCode fault = ProjectsFaultCode::DepthJump;
};

// The long_line row faults on this line with LineTooLong. longest_line_taken drops its last byte,
// leaving 4096 bytes with the tab, and both of that row's lines are still read.
const QByteArray kLongLine = QByteArray("\t/") + QByteArray(4095, 'a'); // 4097 bytes

const ReadCase kReadCases[] = {
    {"empty_file", "", ""},
    {"tabs_crlf", "Strona\r\n\tUtworzony:2001-07-25 14:03:12\r\n\t/www/a.html\r\n",
     "0:Strona|1:Utworzony:2001-07-25 14:03:12|1:/www/a.html"},
    // Indented with spaces, as an editor that turns tabs into spaces leaves it.
    {"spaces", "Strona\r\n Utworzony:x\r\n /www/a.html\r\nInny\r\n /b.htm",
     "0:Strona|1:Utworzony:x|1:/www/a.html|0:Inny|1:/b.htm"},
    {"lone_lf_and_lone_cr", "A\n\tb\rB\r\n\tc", "0:A|1:b|0:B|1:c"},
    {"blank_lines_skipped", "A\r\n\r\n\t\r\n\tb\r\n", "0:A|1:b"},
    {"path_case_kept", "P\r\n\t/Www/Index.HTML\r\n", "0:P|1:/Www/Index.HTML"},
    {"depth_jump_keeps_lines_before", "A\r\n\tb\r\n\t\t\tc\r\n\td\r\n", "0:A|1:b", 3},
    {"first_line_indented", "\tb\r\n", "", 1},
    {"long_line", QByteArray("A\r\n\tb\r\n") + kLongLine + "\r\nB\r\n", "0:A|1:b", 3,
     ProjectsFaultCode::LineTooLong},
    {"longest_line_taken", QByteArray("A\r\n") + kLongLine.chopped(1), nullptr},
    {"byte_26_ends_the_file", QByteArray("A\r\n\tb\r\n\x1A\t\t\tbroken\r\n"), "0:A|1:b"},
    {"windows1250", "Projekt \xB9\xE6\r\n\t/dom/\xBF\xF3\xB3w.html\r\n",
     "0:Projekt ąć|1:/dom/żółw.html"},
    {"utf8_without_mark", "Projekt \xC4\x85\r\n", "0:Projekt ą"},
    {"utf8_with_mark", "\xEF\xBB\xBFP\r\n\t/\xE2\x82\xAC\xE6\x97\xA5.html\r\n",
     "0:P|1:/€日.html"},
};

class ProjectsRead : public testing::TestWithParam<ReadCase>
{};

TEST_P(ProjectsRead, TreeAndFault)
{
    const ReadCase &row = GetParam();
    const FilePanel::ProjectsRead read = FilePanel::parseProjects(row.bytes);
    // A null tree means only the count of lines is checked.
    if (row.tree)
        EXPECT_EQ(dump(read.lines), QString::fromUtf8(row.tree));
    else
        EXPECT_EQ(read.lines.size(), 2);
    if (row.faultLine == 0) {
        EXPECT_FALSE(read.fault);
        return;
    }
    // ASSERT stops the test here, so the fault is never dereferenced when it is missing.
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(read.fault->line, row.faultLine);
    EXPECT_EQ(read.fault->code, row.fault);
}

// Each row's name becomes the test's suffix, so names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(All, ProjectsRead, testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct RoundTripCase
{
    const char *name;
    const char *text; // UTF-8 of the document line
    bool utf8;        // whether the file is written as UTF-8 with a mark
};

// In the last row, writing Windows-1250 would give bytes that read back as UTF-8 "ó", so the
// writer must choose UTF-8 with a mark.
const RoundTripCase kRoundTripCases[] = {
    {"ascii", "/www/Index.html", false},
    {"polish_letters", "/dom/Żółw.html", false},
    {"outside_windows1250", "/dom/日本.html", true},
    // In Windows-1250 these two letters are the bytes C3 B3, the UTF-8 of "ó".
    {"windows1250_bytes_that_look_like_utf8", "/dom/Ăł.html", true},
};

class ProjectsRoundTrip : public testing::TestWithParam<RoundTripCase>
{};

TEST_P(ProjectsRoundTrip, WrittenTreeReadsBack)
{
    const RoundTripCase &row = GetParam();
    // "Pusty" has no children, so a childless top-level line at the end of the tree must also
    // survive the round trip.
    const ProjectLines lines{{0, QStringLiteral("Strona")},
                             {1, QStringLiteral("Utworzony:2024-01-02 03:04:05")},
                             {1, QString::fromUtf8(row.text)},
                             {0, QStringLiteral("Pusty")}};
    const QByteArray bytes = FilePanel::serializeProjects(lines);
    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), row.utf8);
    // Children are written with one tab per level, and every line ends in CR LF.
    EXPECT_TRUE(bytes.contains("Strona\r\n\tUtworzony:2024-01-02 03:04:05\r\n\t/"));
    const FilePanel::ProjectsRead read = FilePanel::parseProjects(bytes);
    EXPECT_FALSE(read.fault);
    // Comparing through dump() checks depth and text together.
    EXPECT_EQ(dump(read.lines), dump(lines));
}

INSTANTIATE_TEST_SUITE_P(All, ProjectsRoundTrip, testing::ValuesIn(kRoundTripCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ProjectsCreatedLine, TimeHasSecondsAndNoZone)
{
    const QString line =
        FilePanel::createdLine(QDateTime(QDate(2001, 7, 25), QTime(14, 3, 12)));
    EXPECT_TRUE(line.startsWith(u"Utworzony:")) << line.toStdString();
    // Only the prefix and the time with seconds are fixed. The date's format is left open, and
    // nothing may follow the seconds.
    EXPECT_TRUE(line.endsWith(u" 14:03:12")) << line.toStdString();
}

// m_dir is a new temporary folder for each test and is removed with the fixture.
class ProjectsFileOnDisk : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.filePath(QStringLiteral("projekty.kavo")); }
    void write(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray contents(const QString &name) const
    {
        QFile file(name);
        // "<absent>" makes a missing file differ from any expected contents, the empty one
        // included.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }

    QTemporaryDir m_dir;
};

TEST_F(ProjectsFileOnDisk, MissingFileIsAnEmptyTree)
{
    // The read and write paths are the same file here, which has not been created.
    FilePanel::ProjectsFile file(path(), path());
    const FilePanel::ProjectsRead read = file.load();
    EXPECT_TRUE(read.lines.isEmpty());
    EXPECT_FALSE(read.fault);
}

TEST_F(ProjectsFileOnDisk, UnreadableFileIsNeverWrittenOver)
{
    const QString folder = m_dir.filePath(QStringLiteral("folder.kavo"));
    ASSERT_TRUE(QDir().mkpath(folder));
    FilePanel::ProjectsFile file(folder, path());
    const FilePanel::ProjectsRead read = file.load();
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(read.fault->code, ProjectsFaultCode::Unreadable);
    // save gives nullopt on success. After an Unreadable load it refuses, and nothing is created
    // at the write path.
    EXPECT_NE(file.save({{0, QStringLiteral("B")}}), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(ProjectsFileOnDisk, SpacesComeBackAsTabsWithoutBackup)
{
    write("A\r\n Utworzony:x\r\n /a.html\r\n"); // one space a level, as one tab
    FilePanel::ProjectsFile file(path(), path());
    const FilePanel::ProjectsRead read = file.load();
    ASSERT_FALSE(read.fault);
    // The read had no fault, so no backup is made, and the one-space indents come back as tabs.
    EXPECT_EQ(file.save(read.lines), std::nullopt);
    EXPECT_EQ(contents(path()), QByteArray("A\r\n\tUtworzony:x\r\n\t/a.html\r\n"));
    EXPECT_FALSE(QFileInfo::exists(file.backupPath()));
}

TEST_F(ProjectsFileOnDisk, InvalidFileIsKeptByteForByteBeforeTheFirstWrite)
{
    const QByteArray invalid("A\r\n\tb\r\n\t\t\tc\r\n\xFF\x1A tail");
    write(invalid);
    FilePanel::ProjectsFile file(path(), path());
    const FilePanel::ProjectsRead read = file.load();
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(read.fault->line, 3);
    // The first save after a faulty load copies the old bytes to backupPath() and then writes only
    // the lines read before the fault.
    ASSERT_EQ(file.save(read.lines), std::nullopt);
    EXPECT_EQ(contents(file.backupPath()), invalid);
    EXPECT_EQ(contents(path()), QByteArray("A\r\n\tb\r\n"));

    // Later writes leave the backup of the faulty file alone.
    ASSERT_EQ(file.save({{0, QStringLiteral("B")}}), std::nullopt);
    EXPECT_EQ(contents(file.backupPath()), invalid);
}

TEST_F(ProjectsFileOnDisk, FailingWriteLeavesTheOldFile)
{
    write("A\r\n");
    const QString blocked = m_dir.filePath(QStringLiteral("no-such-folder/projekty.kavo"));
    // The write path lies in a folder that does not exist, so the save must fail while the read
    // path keeps its bytes.
    FilePanel::ProjectsFile file(path(), blocked);
    ASSERT_FALSE(file.load().fault);
    EXPECT_NE(file.save({{0, QStringLiteral("B")}}), std::nullopt);
    EXPECT_EQ(contents(path()), QByteArray("A\r\n"));

    // Something that is not a file under the name: it stays, and so does what it holds.
    const QString folder = m_dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    FilePanel::ProjectsFile overFolder(path(), folder);
    EXPECT_NE(overFolder.save({{0, QStringLiteral("B")}}), std::nullopt);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inner")).isDir());
    // The failed saves leave no other file behind in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"projekty.kavo"});
}

} // namespace
