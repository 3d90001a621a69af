/*
 * Tests the recovery file format and the recovery folder. Serializing any sample record and
 * parsing it back must give an equal record, and each damaged byte sequence must be refused with
 * one specific parse error. A fixture points XDG_STATE_HOME at a temporary directory, so the
 * folder helpers work inside it. The checks are that the folder has no group or other permissions,
 * that leftOvers lists other processes' files oldest first while skipping the given pid's files
 * and reporting damaged ones, and that a symlink in place of the folder makes recoveryFolder
 * return empty.
 */
#include "recovery/recoveryfile.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Recovery;

namespace {

// Caret, owner pid and write time are fixed, so that equality compares every field while each case
// varies only text, path and encoding.
Record sample(QByteArray utf8, QString path, Text::Encoding encoding = {})
{
    Record record;
    record.utf8 = std::move(utf8);
    record.path = std::move(path);
    record.encoding = encoding;
    record.caret = 3;
    record.ownerPid = 4242;
    record.written = QDateTime::fromMSecsSinceEpoch(1765000000000, Qt::UTC);
    return record;
}

struct RoundTripCase
{
    const char *name;
    Record record;
};

class RecoveryRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

// The variant holds either a Record or a ParseError; a round trip must yield the Record
// alternative and an equal value.
TEST_P(RecoveryRoundTrip, ParsesBackExactly)
{
    const Record &record = GetParam().record;
    const auto parsed = parse(serialize(record));
    ASSERT_TRUE(std::holds_alternative<Record>(parsed));
    EXPECT_EQ(std::get<Record>(parsed), record);
}

// The cases cover an empty path, empty text, a path with a line break, a percent sign and an
// equals sign, non-ASCII text and paths with an encoding, and text with a NUL byte. The NUL case
// passes its length of 9 explicitly, since the literal alone would end at the zero. Each case's
// name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    All, RecoveryRoundTrip,
    testing::Values(
        RoundTripCase{"untitled_page", sample("<P>ala\r\n", QString())},
        RoundTripCase{"empty_text", sample(QByteArray(), QStringLiteral("/tmp/a.html"))},
        RoundTripCase{"path_with_breaks_and_percent",
                      sample("x", QStringLiteral("/tmp/dziwna nazwa %41\n=.html"))},
        RoundTripCase{"utf8_with_mark_and_polish_letters",
                      sample("żółw\r\n", QStringLiteral("/home/ś/ż.html"),
                             {Text::Charset::Utf8, true})},
        RoundTripCase{"text_with_zero_and_blank_lines",
                      sample(QByteArray("a\0\n\nb\r\n\r\n", 9), QStringLiteral("/x"),
                             {Text::Charset::Iso8859_2, false})}),
    [](const auto &info) { return std::string(info.param.name); });

struct DamageCase
{
    const char *name;
    QByteArray bytes;
    ParseError error;
};

class RecoveryDamage : public testing::TestWithParam<DamageCase>
{
};

// A damaged input must give exactly the listed error and no partial record.
TEST_P(RecoveryDamage, IsRefusedWhole)
{
    const auto parsed = parse(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed));
    EXPECT_EQ(std::get<ParseError>(parsed), GetParam().error);
}

// Prepends the first header line and appends one more line break; the resulting empty line ends
// the header. For example, header("path=\nlength=5\n") + "abc" leaves a 3-byte body where 5 were
// declared.
QByteArray header(const char *lines)
{
    return QByteArray("TagoraRecovery 1\n") + lines + "\n";
}

// The first case lacks the first header line (NotRecoveryFile). Missing end of header, charset out
// of range, negative caret, a length above the limit, an unknown key or a missing length each give
// BadHeader. A body shorter or longer than the declared length gives WrongLength.
INSTANTIATE_TEST_SUITE_P(
    All, RecoveryDamage,
    testing::Values(
        DamageCase{"other_file", "<html>", ParseError::NotRecoveryFile},
        DamageCase{"no_end_of_header", "TagoraRecovery 1\nlength=0\n", ParseError::BadHeader},
        DamageCase{"text_shorter_than_said", header("path=\nlength=5\n") + "abc",
                   ParseError::WrongLength},
        DamageCase{"text_longer_than_said", header("path=\nlength=1\n") + "abc",
                   ParseError::WrongLength},
        DamageCase{"charset_out_of_range", header("path=\ncharset=3\nlength=0\n"),
                   ParseError::BadHeader},
        DamageCase{"negative_caret", header("path=\ncaret=-1\nlength=0\n"), ParseError::BadHeader},
        DamageCase{"length_past_the_page_limit", header("path=\nlength=99999999999999\n"),
                   ParseError::BadHeader},
        DamageCase{"unknown_value", header("path=\nlength=0\ncolour=red\n"),
                   ParseError::BadHeader},
        DamageCase{"no_length", header("path=/a\n"), ParseError::BadHeader}),
    [](const auto &info) { return std::string(info.param.name); });

class RecoveryFolder : public testing::Test
{
protected:
    // Each test gets a fresh state directory, so recoveryFolder() builds its folder inside the
    // temporary directory, never in the real home.
    void SetUp() override
    {
        ASSERT_TRUE(m_state.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
    }
    // Writes raw bytes under m_folder; the test must set m_folder first, or the file lands at the
    // root.
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_state;
    // Empty until a test assigns it from recoveryFolder().
    QString m_folder;
};

TEST_F(RecoveryFolder, IsPrivateAndLeftOversSkipOursAndDamagedOnes)
{
    m_folder = recoveryFolder();
    ASSERT_FALSE(m_folder.isEmpty());
    EXPECT_EQ(m_folder, m_state.path() + QStringLiteral("/tagora/recovery"));
    // The mask 0x0077 covers the group and other permission flags of QFileDevice, so the folder
    // must be accessible to its owner only.
    EXPECT_EQ(QFileInfo(m_folder).permissions() & 0x0077, 0);

    Record older = sample("older", QStringLiteral("/a.html"));
    older.written = older.written.addSecs(-60);
    Record newer = sample("newer", QString());
    // Two files come from other pids; the written times differ by 60 s, and the older record goes
    // into the second file.
    ASSERT_EQ(write(m_folder + u'/' + fileName(100, 2), newer), std::nullopt);
    ASSERT_EQ(write(m_folder + u'/' + fileName(101, 1), older), std::nullopt);
    ASSERT_EQ(write(m_folder + u'/' + fileName(7, 1), newer), std::nullopt);   // ours
    put(QStringLiteral("100-9.recovery"), "damaged");
    put(QStringLiteral("notes.txt"), "not ours");

    QStringList damaged;
    // The pid 7 file is skipped as this process's own. "100-9.recovery" fails to parse and is
    // reported by full path, and notes.txt, not being a *.recovery name, appears in neither list.
    // The two records come back sorted by written time, not by file name.
    const QList<LeftOver> found = leftOvers(m_folder, 7, &damaged);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].record, older) << "oldest first";
    EXPECT_EQ(found[1].record, newer);
    EXPECT_EQ(damaged, QStringList{m_folder + QStringLiteral("/100-9.recovery")});
}

TEST_F(RecoveryFolder, LinkInPlaceOfTheFolderIsRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkpath(m_state.path() + QStringLiteral("/tagora")));
    // A symlink stands where the folder would be; recoveryFolder must give an empty path rather
    // than use the link's target.
    ASSERT_TRUE(QFile::link(elsewhere.path(), m_state.path() + QStringLiteral("/tagora/recovery")));
    EXPECT_TRUE(recoveryFolder().isEmpty());
}

} // namespace
