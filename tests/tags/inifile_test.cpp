/*
 * Tests Tags::IniFile against Windows-style INI rules. Most tests write raw bytes into a fresh
 * temporary folder, open an IniFile on that path and check lookups. The tables cover string values
 * (case, blanks, quotes, comments, repeats, cuts, encodings) and integers. Further tests cover
 * readValue's missing-versus-empty answer, section and key listings from a data file, files over
 * the size limit or not regular, and reloading when the file changes.
 */
#include "tags/inifile.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Tags::IniFile;

namespace {

using TestSupport::PrintTo;

// The tables hold UTF-8 literals; they are converted here before being passed or compared.
QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// True only when every byte landed; Truncate keeps no tail of a longer earlier content when a test
// rewrites the file.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

// ---- reading rules --------------------------------------------------------------------------

struct ReadCase
{
    // Also becomes the test's name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so it
    // holds only letters, digits and underscores.
    const char *name;
    const char *content;  // the file's bytes (Windows-1250 unless it has a UTF-8 BOM)
    const char *section;  // UTF-8
    const char *key;      // UTF-8
    const char *expected; // UTF-8; the default is "<def>"
    // -1 asks for no cut; any other value is passed as readString's length limit.
    qsizetype maxLength = -1;
};

// Several rows show the limit at work. "cut_to_max_length" reads "abcdef" with limit 3 and gets
// "abc". "default_cut_too" cuts the default "<def>" to 2, giving "<d". "repeated_section_ignored"
// finds no j because the later [a] block is skipped.
constexpr ReadCase kReadCases[] = {
    {"plain", "[A]\nk=v\n", "A", "k", "v"},
    {"section_any_case", "[Tagi]\nk=v\n", "tAGI", "k", "v"},
    {"key_any_case", "[A]\nColor=v\n", "A", "COLOR", "v"},
    {"blanks_around_names_and_value", "[ A ]\n \t k \t=  v w \t\n", "A", "k", "v w"},
    {"caller_blanks_trimmed", "[A]\nk=v\n", " A\t", " k ", "v"},
    {"missing_key", "[A]\nk=v\n", "A", "j", "<def>"},
    {"missing_section", "[A]\nk=v\n", "B", "k", "<def>"},
    {"empty_file", "", "A", "k", "<def>"},
    {"empty_value_is_present", "[A]\nk=\n", "A", "k", ""},
    {"line_without_equals_gives_default", "[A]\nk\n", "A", "k", "<def>"},
    {"value_keeps_later_equals", "[A]\nk=a=b\n", "A", "k", "a=b"},
    {"crlf_line_ends", "[A]\r\nk=v\r\nj=w\r\n", "A", "k", "v"},
    {"no_final_line_end", "[A]\nk=v", "A", "k", "v"},
    // One pair of matching quotes around the value goes, as GetPrivateProfileString does.
    {"double_quotes_stripped", "[A]\nk=\"a b\"\n", "A", "k", "a b"},
    {"single_quotes_stripped", "[A]\nk='a b'\n", "A", "k", "a b"},
    {"blanks_inside_quotes_kept", "[A]\nk = \" a \" \n", "A", "k", " a "},
    {"only_one_pair_stripped", "[A]\nk=\"\"a\"\"\n", "A", "k", "\"a\""},
    {"empty_quotes", "[A]\nk=\"\"\n", "A", "k", ""},
    {"mismatched_quotes_kept", "[A]\nk=\"a'\n", "A", "k", "\"a'"},
    {"lone_quote_kept", "[A]\nk=\"\n", "A", "k", "\""},
    {"opening_quote_only_kept", "[A]\nk=\"abc\n", "A", "k", "\"abc"},
    {"attribute_definition_kept", "[A]\nhref=file;\";*.htm,*.html\n", "A", "href",
     "file;\";*.htm,*.html"},
    {"comment_line_skipped", "[A]\n;k=1\nk=2\n", "A", "k", "2"},
    {"indented_comment_skipped", "[A]\n  ;k=1\n", "A", ";k", "<def>"},
    {"semicolon_inside_value_kept", "[A]\nk=a ; b\n", "A", "k", "a ; b"},
    {"text_after_header_ignored", "[A] ; groups\nk=v\n", "A", "k", "v"},
    {"header_without_bracket_is_a_key_line", "[A]\n[B\nk=v\n", "A", "k", "v"},
    {"key_before_first_header_unreachable", "k=v\n[A]\n", "A", "k", "<def>"},
    {"first_of_repeated_keys_wins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
    {"repeated_section_ignored", "[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", "A", "j", "<def>"},
    {"first_of_repeated_sections_wins", "[A]\nk=1\n[a]\nk=2\n", "a", "k", "1"},
    {"cut_to_max_length", "[A]\nk=abcdef\n", "A", "k", "abc", 3},
    {"short_value_not_padded", "[A]\nk=ab\n", "A", "k", "ab", 3},
    {"default_cut_too", "[A]\n", "A", "k", "<d", 2},
    {"max_length_zero", "[A]\nk=abc\n", "A", "k", "", 0},
    {"cut_after_quotes_stripped", "[A]\nk=\"abcdef\"\n", "A", "k", "abc", 3},
    {"polish_letters_cp1250",
     "[_Odsy\xB3"
     "acze]\ncolor=\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\n",
     "_ODSYŁACZE", "COLOR", "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"},
    {"undefined_bytes_are_c1_controls", "[A]\nk=\x81\x83\x88\x90\x98\n", "A", "k",
     "\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98"},
    {"utf8_bom_reads_utf8", "\xEF\xBB\xBF[A]\nk=\xC5\x82\n", "A", "k", "ł"},
    // Letters only Windows-1250 has at these bytes (Latin-1 would give C1 controls).
    {"windows_1250_letters_below_a0", "[A]\nk=\x80\x8A\x8C\x8D\x8E\x8F\x9A\x9C\x9D\x9E\x9F\n", "A",
     "k", "€ŠŚŤŽŹšśťžź"},
};

// Empty fixture; it only gives TEST_P the row through GetParam().
class IniFileRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(IniFileRead, ReadString)
{
    const ReadCase &row = GetParam();
    // Each row gets its own folder, removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    ASSERT_TRUE(writeFile(path, QByteArray(row.content)));

    // Built after the file is written, so its first lookup sees this row's content.
    const IniFile ini(path);
    // The default "<def>" is the value the table's expected column uses for "not found".
    EXPECT_EQ(ini.readString(fromUtf8(row.section), fromUtf8(row.key), QStringLiteral("<def>"),
                             row.maxLength),
              fromUtf8(row.expected));
}

INSTANTIATE_TEST_SUITE_P(All, IniFileRead, testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Integers as GetPrivateProfileInt reads them: leading digits with an optional sign.
struct IntegerCase
{
    const char *name;
    const char *content;
    int expected; // the default is -7
};

// "wraps_beyond_32_bits": 4294967297 is 2^32 + 1, so it wraps to 1. A value that is present but
// not a number gives 0, while an empty value or a line without "=" gives the default -7.
constexpr IntegerCase kIntegerCases[] = {
    {"plain", "[A]\nk=2\n", 2},
    {"negative", "[A]\nk=-3\n", -3},
    {"plus_sign", "[A]\nk=+4\n", 4},
    {"leading_digits", "[A]\nk=3 IE\n", 3},
    {"not_a_number_is_0", "[A]\nk=abc\n", 0},
    {"sign_only_is_0", "[A]\nk=-\n", 0},
    {"hex_prefix_is_0", "[A]\nk=0x10\n", 0},
    {"blanks_inside_quotes_skipped", "[A]\nk=\" 5\"\n", 5},
    {"leading_zeros", "[A]\nk=007\n", 7},
    {"wraps_beyond_32_bits", "[A]\nk=4294967297\n", 1},
    {"empty_value_default", "[A]\nk=\n", -7},
    {"no_equals_default", "[A]\nk\n", -7},
    {"missing_key_default", "[A]\nj=1\n", -7},
    {"missing_section_default", "[B]\nk=1\n", -7},
};

class IniFileInteger : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(IniFileInteger, ReadInteger)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    ASSERT_TRUE(writeFile(path, QByteArray(GetParam().content)));
    const IniFile ini(path);
    // The file writes "A" and "k"; asking for "a" and "K" makes every row also check that lookup
    // ignores case.
    EXPECT_EQ(ini.readInteger(u"a", u"K", -7), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, IniFileInteger, testing::ValuesIn(kIntegerCases),
                         [](const auto &info) { return std::string(info.param.name); });

// readValue tells a missing value from an empty one; a line without "=" has none.
TEST(IniFileValue, MissingEmptyAndCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    // Three kinds of line: an empty value, a bare key without "=", and a value long enough to cut.
    ASSERT_TRUE(writeFile(path, "[A]\nempty=\nbare\nfull=abcdef\n"));
    const IniFile ini(path);
    // An empty value is present, so the optional is engaged and holds an empty string.
    EXPECT_EQ(ini.readValue(u"A", u"empty"), std::optional<QString>(QString()));
    EXPECT_FALSE(ini.readValue(u"A", u"bare").has_value());
    EXPECT_FALSE(ini.readValue(u"A", u"none").has_value());
    EXPECT_FALSE(ini.readValue(u"B", u"full").has_value());
    // Section and key differ in case from the file, and the value "abcdef" is cut to 3.
    EXPECT_EQ(ini.readValue(u"a", u"FULL", 3), std::optional<QString>(QStringLiteral("abc")));
}

// Attribute lists are read with a 255-character limit; a longer list keeps exactly 255.
TEST(IniFileReadLong, CutsAt255)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    // "ID," is 3 characters, so 100 repeats give 300.
    const QByteArray args = QByteArray("ID,").repeated(100); // 300 characters
    ASSERT_TRUE(writeFile(path, "[A]\nargs=" + args + "\n"));

    const IniFile ini(path);
    EXPECT_EQ(ini.readString(u"A", u"args", QString(), 255), QString::fromLatin1(args.left(255)));
    // Without a limit the whole 300 characters come back.
    EXPECT_EQ(ini.readString(u"A", u"args").size(), 300);
}

// ---- names and order ------------------------------------------------------------------------

class IniFileNames : public testing::Test
{
protected:
    // The expectations below rest on order.ini's content: a repeated Kolejnosc section, a key
    // without "=", and names with Polish letters.
    IniFile m_ini{QStringLiteral(TEST_DATA_DIR "/order.ini")};
};

TEST_F(IniFileNames, SectionsInFileOrderRepeatsOnce)
{
    EXPECT_TRUE(m_ini.exists());
    // A repeated section appears once, under its first spelling.
    EXPECT_EQ(m_ini.sections(), (QStringList{QStringLiteral("Kolejnosc"), fromUtf8("_Odsyłacze"),
                                             QStringLiteral("%core"), QStringLiteral("B")}));
}

TEST_F(IniFileNames, KeysInFileOrderAsWritten)
{
    // Keys keep the case they were written in, and come in file order.
    EXPECT_EQ(m_ini.keys(u"KOLEJNOSC"), (QStringList{QStringLiteral("Zeta"), QStringLiteral("alfa"),
                                                     QStringLiteral("Beta")}));
    // The repeated [kolejnosc] is ignored, its key too.
    EXPECT_FALSE(m_ini.keyExists(u"Kolejnosc", u"Ukryty"));
    EXPECT_EQ(m_ini.keys(u"b"), QStringList{QStringLiteral("x")});
    EXPECT_EQ(m_ini.readString(u"B", u"X"), QStringLiteral("1"));
    EXPECT_EQ(m_ini.keys(u"_odsyłacze"),
              (QStringList{QStringLiteral("color"), QStringLiteral("Pusty")}));
    EXPECT_TRUE(m_ini.keys(u"Brak").isEmpty());
}

TEST_F(IniFileNames, ExistenceOfSectionsAndKeys)
{
    EXPECT_TRUE(m_ini.sectionExists(u"%CORE"));
    EXPECT_TRUE(m_ini.sectionExists(u"_ODSYŁACZE"));
    // "%core" and "core" are different names: the "%" is part of the section name.
    EXPECT_FALSE(m_ini.sectionExists(u"core"));
    EXPECT_TRUE(m_ini.keyExists(u"kolejnosc", u"beta"));   // empty value: present
    EXPECT_TRUE(m_ini.keyExists(u"_Odsyłacze", u"pusty")); // no "=": present, no value
    // A key without "=" exists, yet readString falls back to the default.
    EXPECT_EQ(m_ini.readString(u"_Odsyłacze", u"Pusty", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(m_ini.keyExists(u"kolejnosc", u"gamma"));
}

TEST(IniFileMissing, ReadsAsEmpty)
{
    const IniFile ini(QStringLiteral(TEST_DATA_DIR "/no-such-file.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(ini.sectionExists(u"A"));
    EXPECT_EQ(ini.readString(u"A", u"k", QStringLiteral("d")), QStringLiteral("d"));

    // Constructed without a path, it behaves like a missing file.
    const IniFile unnamed;
    EXPECT_FALSE(unnamed.exists());
    EXPECT_TRUE(unnamed.sections().isEmpty());
}

// ---- what is read at all ----------------------------------------------------------------------

// The limit counts the file's bytes: at the limit the file is read, one byte more and it reads
// as missing.
TEST(IniFileLimit, LargerFileReadsAsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tags.ini"));
    // "[A]\n" is 4 bytes and "k=value\n" 8, so 12 in all.
    const QByteArray content = "[A]\nk=value\n"; // 12 bytes
    ASSERT_TRUE(writeFile(path, content));

    IniFile ini(path);
    // A limit equal to the size still reads the file.
    ini.setSizeLimit(content.size());
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString(u"A", u"k"), QStringLiteral("value"));

    IniFile small(path);
    // Limit 11, one byte below the size, so the file reads as missing.
    small.setSizeLimit(content.size() - 1);
    EXPECT_FALSE(small.exists());
    EXPECT_TRUE(small.sections().isEmpty());
    EXPECT_EQ(small.readString(u"A", u"k", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(small.reloadIfChanged()); // the same file is not tried again

    // The new content is 8 bytes, under the limit of 11, so this reload reads it.
    ASSERT_TRUE(writeFile(path, "[B]\nk=v\n"));
    EXPECT_TRUE(small.reloadIfChanged()); // a changed file is
    EXPECT_EQ(small.sections(), QStringList{QStringLiteral("B")});
    // Back to 12 bytes, over the limit, so the file reads as missing again.
    ASSERT_TRUE(writeFile(path, content));
    small.reloadIfChanged();
    EXPECT_FALSE(small.exists());
    // Raising the limit to 12 counts as a change for the next reload.
    small.setSizeLimit(content.size()); // and so is a file under a new limit
    EXPECT_TRUE(small.reloadIfChanged());
    EXPECT_EQ(small.readString(u"A", u"k"), QStringLiteral("value"));
}

// A FIFO or a device under the file's name reads as missing, without waiting for a writer.
TEST(IniFileLimit, FifoAndDeviceReadAsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("tags.ini"));
    // Opening a FIFO for reading blocks until a writer appears, which is the hang this test guards
    // against.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("device.ini"));
    // A link to /dev/zero, whose reads never end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString &path : {fifo, device}) {
        // Run on another thread so a blocked read fails the test instead of hanging it; path is
        // captured by reference, which holds because get() returns before the loop moves on.
        auto sections = std::async(std::launch::async, [&] { return IniFile(path).sections(); });
        const bool ready = sections.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // Opening the write end without blocking lets a reader stuck in open() go on, so the later
        // get() can return.
        if (!ready) { // set a reader stuck in opening the FIFO free
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_TRUE(ready) << "waited on " << path.toStdString();
        // get() waits for the task to end; the content must read as empty.
        EXPECT_TRUE(sections.get().isEmpty()) << path.toStdString();
    }
}

// ---- reloading ------------------------------------------------------------------------------

// One INI file in a fresh folder, read once before each test changes it.
class IniFileReload : public testing::Test
{
protected:
    // Each test starts from "k=old", already read once.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(writeFile(path(), "[A]\nk=old\n"));
        // This first lookup loads the index that later change checks compare against.
        ASSERT_EQ(m_ini.readString(u"A", u"k"), QStringLiteral("old"));
    }

    QString path() const { return m_dir.filePath(QStringLiteral("tags.ini")); }

    // Writes a new file beside and renames it over the old one, as editors save.
    void replaceFile(const QByteArray &content)
    {
        // Written in the same folder so the rename stays on one filesystem and swaps the file
        // under the path in one step, giving it a new inode.
        const QString temporary = m_dir.filePath(QStringLiteral("tags.ini.new"));
        ASSERT_TRUE(writeFile(temporary, content));
        ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(),
                              QFile::encodeName(path()).constData()),
                  0);
    }

    QTemporaryDir m_dir;
    // Declared after m_dir, so m_dir is built first; this initializer calls m_dir.filePath.
    IniFile m_ini{m_dir.filePath(QStringLiteral("tags.ini"))};
};

TEST_F(IniFileReload, ExplicitCheckSeesRewrittenFile)
{
    // Rewritten in place with a longer value.
    ASSERT_TRUE(writeFile(path(), "[A]\nk=new value\n"));
    EXPECT_TRUE(m_ini.reloadIfChanged());
    EXPECT_EQ(m_ini.readString(u"A", u"k"), QStringLiteral("new value"));
    EXPECT_FALSE(m_ini.reloadIfChanged()); // unchanged since
}

// A file replaced by one of the same size is told apart by its inode.
TEST_F(IniFileReload, ExplicitCheckSeesReplacedFileOfSameSize)
{
    // "[A]\nk=new\n" has exactly the size of "[A]\nk=old\n", so only the inode can show the
    // change.
    replaceFile("[A]\nk=new\n");
    EXPECT_TRUE(m_ini.reloadIfChanged());
    EXPECT_EQ(m_ini.readString(u"A", u"k"), QStringLiteral("new"));
}

TEST_F(IniFileReload, LookupsWithinIntervalKeepIndex)
{
    // One hour: no lookup in this test reaches the next automatic check.
    m_ini.setCheckIntervalMs(3'600'000);
    replaceFile("[A]\nk=new\n");
    EXPECT_EQ(m_ini.readString(u"A", u"k"), QStringLiteral("old"));
    // The explicit check ignores the interval and reads the replacement.
    m_ini.reloadIfChanged();
    EXPECT_EQ(m_ini.readString(u"A", u"k"), QStringLiteral("new"));
}

TEST_F(IniFileReload, LookupAfterIntervalSeesChange)
{
    // Interval zero: every lookup checks the file first.
    m_ini.setCheckIntervalMs(0);
    replaceFile("[B]\nk=new\n");
    EXPECT_EQ(m_ini.readString(u"A", u"k", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(m_ini.sections(), QStringList{QStringLiteral("B")});
}

TEST_F(IniFileReload, RemovedFileReadsEmptyAndComesBack)
{
    // A file that disappears counts as changed.
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_TRUE(m_ini.reloadIfChanged());
    EXPECT_FALSE(m_ini.exists());
    EXPECT_TRUE(m_ini.sections().isEmpty());

    ASSERT_TRUE(writeFile(path(), "[C]\nk=back\n"));
    EXPECT_TRUE(m_ini.reloadIfChanged());
    EXPECT_TRUE(m_ini.exists());
    // Section and key are looked up in a different case from the file.
    EXPECT_EQ(m_ini.readString(u"c", u"K"), QStringLiteral("back"));
}

} // namespace
