/*
 * Checks readSettingsFile against one table of things planted at a settings path. Each row's plant
 * function creates a file, link, FIFO or folder, or nothing at all, and returns the bytes a
 * successful read must give; one parameterised test then compares status, content and stamp. Rows
 * expecting Read also need a stamp equal to settingsFileStamp of the same path, with a size
 * matching the bytes. The other rows need empty content and a default stamp, and Failed rows a
 * non-empty error text.
 */
#include "platform/settingsfile.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Platform::MaxSettingsFileBytes;
using Platform::readSettingsFile;
using Platform::SettingsFileRead;
using Status = Platform::SettingsFileRead::Status;

namespace {

using TestSupport::PrintTo;

// Returns the content it was given, so a plant lambda can write the file and hand back the
// expected bytes in one expression. A short or failed write is reported with ADD_FAILURE rather
// than ASSERT, because gtest's fatal assertions only work in functions returning void.
QByteArray writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return content;
}

// Calls POSIX symlink directly, so the target need not exist, which the dangling and looping rows
// rely on. A failed ASSERT here returns only from makeLink, not from the test.
void makeLink(const QString &target, const QString &path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0);
}

// Each row puts something at the path and returns the bytes a read must give when it reads.
struct ReadCase
{
    const char *name;
    // Runs with the path the test will read, inside its temporary folder; the returned bytes are
    // compared only when the row's status is Read.
    QByteArray (*plant)(const QString &path);
    Status status;
    bool unprivilegedOnly = false; // root reads any file whatever its mode
};

// The Read rows cover an empty file, a file of exactly MaxSettingsFileBytes and a link to a
// regular file, so the limit is inclusive and such links are followed. One byte more fails, while
// a dangling link counts as Missing rather than Failed.
const ReadCase kReadCases[] = {
    {"regular", [](const QString &path) { return writeFile(path, "[S]\r\nx=1\n"); }, Status::Read},
    {"empty", [](const QString &path) { return writeFile(path, ""); }, Status::Read},
    {"at_the_size_limit",
     [](const QString &path) { return writeFile(path, QByteArray(MaxSettingsFileBytes, ';')); },
     Status::Read},
    {"link_to_a_regular_file",
     [](const QString &path) {
         // The real file sits beside the path under a .real suffix and the path itself becomes the
         // link, so the expected bytes are those of the target.
         const QByteArray content = writeFile(path + QStringLiteral(".real"), "[A]\n");
         makeLink(path + QStringLiteral(".real"), path);
         return content;
     },
     Status::Read},
    {"missing", [](const QString &) { return QByteArray(); }, Status::Missing},
    {"link_to_nowhere",
     [](const QString &path) {
         // Nothing named .gone is ever created, so the link dangles and must read as Missing, the
         // same as no entry at all.
         makeLink(path + QStringLiteral(".gone"), path);
         return QByteArray();
     },
     Status::Missing},
    {"over_the_size_limit",
     [](const QString &path) {
         // One semicolon past the limit must turn the file into Failed, not into a Read of the
         // first MaxSettingsFileBytes bytes.
         writeFile(path, QByteArray(MaxSettingsFileBytes + 1, ';'));
         return QByteArray();
     },
     Status::Failed},
    // Opening a FIFO for reading waits for a writer: the read would never return.
    {"fifo",
     [](const QString &path) {
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return QByteArray();
     },
     Status::Failed},
    {"link_to_a_fifo",
     [](const QString &path) {
         EXPECT_EQ(::mkfifo(QFile::encodeName(path + QStringLiteral(".fifo")).constData(), 0600),
                   0);
         makeLink(path + QStringLiteral(".fifo"), path);
         return QByteArray();
     },
     Status::Failed},
    // A device that never ends.
    {"link_to_a_device",
     [](const QString &path) {
         makeLink(QStringLiteral("/dev/zero"), path);
         return QByteArray();
     },
     Status::Failed},
    {"folder",
     [](const QString &path) {
         EXPECT_TRUE(QDir().mkpath(path));
         return QByteArray();
     },
     Status::Failed},
    {"link_loop",
     [](const QString &path) {
         // The link names itself, so resolving it loops; unlike link_to_nowhere this must be
         // Failed, not Missing.
         makeLink(path, path);
         return QByteArray();
     },
     Status::Failed},
    // A regular file whose size says 0 while it reads as many bytes: the read does not give the
    // size the file had when opened, as when someone rewrites a file in place meanwhile.
    {"size_that_does_not_match_the_bytes",
     [](const QString &path) {
         makeLink(QStringLiteral("/proc/self/status"), path);
         return QByteArray();
     },
     Status::Failed},
    {"no_read_permission",
     [](const QString &path) {
         writeFile(path, "[S]\nx=1\n");
         // Mode 0 removes every permission bit; the row is unprivilegedOnly because a process with
         // euid 0 would still read it.
         EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
         return QByteArray();
     },
     Status::Failed, true},
};

class SettingsFileReading : public testing::TestWithParam<ReadCase>
{
protected:
    QTemporaryDir m_dir;
};

TEST_P(SettingsFileReading, ReadsOnlyAWholeRegularFileOfBoundedSize)
{
    const ReadCase &c = GetParam();
    // Only no_read_permission sets this flag; under root its Failed expectation could not hold.
    if (c.unprivilegedOnly && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its mode";
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("Test.ini"));
    const QByteArray content = c.plant(path);

    const SettingsFileRead read = readSettingsFile(path);
    EXPECT_EQ(read.status, c.status) << read.error.toStdString();
    if (c.status == Status::Read) {
        EXPECT_EQ(read.content.size(), content.size());
        EXPECT_TRUE(read.content == content);
        // A successful read's stamp must equal a fresh settingsFileStamp of the same path, and its
        // size field must equal the bytes read, e.g. 9 for the regular row's "[S]\r\nx=1\n".
        EXPECT_EQ(read.stamp, Platform::settingsFileStamp(path));
        EXPECT_EQ(read.stamp.size, content.size());
    } else {
        EXPECT_TRUE(read.content.isEmpty());
        // Missing and Failed both leave a default-constructed stamp; only Failed must also give a
        // reason in error.
        EXPECT_EQ(read.stamp, Platform::SettingsFileStamp());
        if (c.status == Status::Failed) {
            EXPECT_FALSE(read.error.isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, SettingsFileReading, testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
