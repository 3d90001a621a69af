/*
 * Exercises SettingsStore, a store of named values in bracketed sections kept in one text file.
 * Most tests write with one store object and read back through another opened by atPath on the
 * same path, so only what reached the file counts. Tables pin down how stored text becomes
 * integers and booleans; fixture tests cover caseless names, written order, awkward characters,
 * backslash-nested sections, hand-edited files and stale writers. The failure tests require that a
 * write the store cannot complete returns false and leaves the file as it was with no .lock
 * behind, and separate settings_writer processes check simultaneous writers.
 */
#include "platform/settingsstore.h"
#include "tests/support/printers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <climits>
#include <gtest/gtest.h>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using Platform::SettingsStore;

namespace {

using TestSupport::PrintTo;

using Pairs = QList<std::pair<QString, QString>>;

// A store file in a fresh temporary folder; reopen() gives a second store object on the same
// file, which must see only what reached the file.
class SettingsStoreTest : public testing::Test
{
protected:
    // Without a valid temporary folder every path would point nowhere, so each test stops here
    // first.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("Test.ini")); }
    // Each call builds a new object from the same path; reading through it instead of m_store
    // shows a value was saved to the file and not merely held by the writer.
    SettingsStore reopen() const { return SettingsStore::atPath(path()); }

    // Bypasses the store so a test can plant bytes the store itself would never write; Truncate
    // drops whatever earlier writes left.
    void writeRawFile(const QByteArray &content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QTemporaryDir m_dir;
    // Members are initialised in declaration order, so m_dir already exists here and this path is
    // the same as path().
    SettingsStore m_store = SettingsStore::atPath(m_dir.filePath(QStringLiteral("Test.ini")));
};

// ---- reading rules --------------------------------------------------------------------------

struct IntegerCase
{
    const char *name;
    const char *stored; // nullptr: no such value
    int expected;       // the default is 77
};

// No row parses to 77, so getting it back always means the text was rejected or absent.
constexpr int kDefault = 77;

// Accepted: an optional sign with decimal digits inside int range, or 0x/0X with hex digits taken
// as a 32-bit pattern, so 0x80000005 is 2147483653 - 4294967296 = -2147483643 and 0xFFFFFFFF is
// -1. Leading zeros do not count toward the 32 bits (0x000000010 is 16). A sign before 0x,
// surrounding spaces, an empty text or any stray character falls back to the default.
constexpr IntegerCase kIntegerCases[] = {
    {"decimal", "42", 42},
    {"negative", "-17", -17},
    {"plus_sign", "+5", 5},
    {"leading_zeros", "007", 7},
    {"int_max", "2147483647", INT_MAX},
    {"int_min", "-2147483648", INT_MIN},
    {"above_int_max", "2147483648", kDefault},
    {"below_int_min", "-2147483649", kDefault},
    {"huge_decimal", "123456789012345678901234567890", kDefault},
    {"hex_lower_prefix", "0x1F", 31},
    {"hex_upper_prefix_mixed_digits", "0X1f", 31},
    {"hex_zero", "0x0", 0},
    {"hex_high_bit_is_negative", "0x80000005", -2147483643},
    {"hex_all_ones", "0xFFFFFFFF", -1},
    {"hex_leading_zeros", "0x000000010", 16},
    {"hex_over_32_bits", "0x100000000", kDefault},
    {"hex_prefix_only", "0x", kDefault},
    {"hex_bad_digit", "0x1G", kDefault},
    {"hex_with_sign", "-0x10", kDefault},
    {"trailing_garbage", "12a", kDefault},
    {"empty", "", kDefault},
    {"leading_space", " 12", kDefault},
    {"trailing_space", "12 ", kDefault},
    {"sign_only", "-", kDefault},
    {"not_a_number", "abc", kDefault},
    {"arabic_indic_digits", "\xD9\xA1\xD9\xA2", kDefault},
    {"missing", nullptr, kDefault},
};

// Lets gtest name a failing parameter by its row name instead of dumping the struct's bytes.
void PrintTo(const IntegerCase &c, std::ostream *os)
{
    *os << c.name;
}

class StoredInteger : public SettingsStoreTest, public testing::WithParamInterface<IntegerCase>
{
};

TEST_P(StoredInteger, ReadsThroughTheFile)
{
    const IntegerCase &c = GetParam();
    // A second value keeps the section present even for the missing row, so that row checks an
    // absent value rather than an absent section.
    ASSERT_TRUE(
        m_store.writeText(QStringLiteral("Liczby"), QStringLiteral("inna"), QStringLiteral("1")));
    if (c.stored) {
        ASSERT_TRUE(m_store.writeText(QStringLiteral("Liczby"), QStringLiteral("x"),
                                      QString::fromUtf8(c.stored)));
    }
    // The same text goes through the file via readInteger on a reopened store and straight into
    // parseStoredInteger, and both routes must agree row by row.
    EXPECT_EQ(reopen().readInteger(QStringLiteral("Liczby"), QStringLiteral("x"), kDefault),
              c.expected);
    if (c.stored) {
        // parseStoredInteger gives nullopt where readInteger falls back to its default; value_or
        // maps one onto the other, e.g. "0x" gives nullopt and so 77.
        const std::optional<int> parsed = Platform::parseStoredInteger(QString::fromUtf8(c.stored));
        EXPECT_EQ(parsed.value_or(kDefault), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(All, StoredInteger, testing::ValuesIn(kIntegerCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct BoolCase
{
    const char *name;
    const char *stored; // nullptr: no such value
    bool defaultValue;
    bool expected;
};

// Text that parses as an integer decides by zero against non-zero (2 and -1 are true, 0x0 is
// false); text that does not parse, empty included, keeps the caller's default just as a missing
// value does.
constexpr BoolCase kBoolCases[] = {
    {"one", "1", false, true},
    {"zero", "0", true, false},
    {"two_is_true", "2", false, true},
    {"minus_one_is_true", "-1", false, true},
    {"hex_zero_is_false", "0x0", true, false},
    {"garbage_keeps_default_true", "abc", true, true},
    {"garbage_keeps_default_false", "abc", false, false},
    {"empty_keeps_default", "", true, true},
    {"missing_default_true", nullptr, true, true},
    {"missing_default_false", nullptr, false, false},
};

void PrintTo(const BoolCase &c, std::ostream *os)
{
    *os << c.name;
}

class StoredBool : public SettingsStoreTest, public testing::WithParamInterface<BoolCase>
{
};

TEST_P(StoredBool, ReadsThroughTheFile)
{
    const BoolCase &c = GetParam();
    if (c.stored) {
        ASSERT_TRUE(m_store.writeText(QStringLiteral("Setup"), QStringLiteral("_OgOtwEdyt"),
                                      QString::fromUtf8(c.stored)));
    }
    // Written as Setup/_OgOtwEdyt and read as setup/_ogotwedyt, so boolean reads also find section
    // and value names whatever their letter case.
    EXPECT_EQ(
        reopen().readBool(QStringLiteral("setup"), QStringLiteral("_ogotwedyt"), c.defaultValue),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(All, StoredBool, testing::ValuesIn(kBoolCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, WritesIntegersAndBooleansAsDecimalText)
{
    // One above INT_MIN must come back as plain decimal text; the booleans are stored as 1 and 0,
    // and valuePairs returns all four in written order.
    ASSERT_TRUE(m_store.writeInteger(QStringLiteral("S"), QStringLiteral("minus"), -2147483647));
    ASSERT_TRUE(m_store.writeInteger(QStringLiteral("S"), QStringLiteral("plus"), 120));
    ASSERT_TRUE(m_store.writeBool(QStringLiteral("S"), QStringLiteral("yes"), true));
    ASSERT_TRUE(m_store.writeBool(QStringLiteral("S"), QStringLiteral("no"), false));
    const Pairs expected{{QStringLiteral("minus"), QStringLiteral("-2147483647")},
                         {QStringLiteral("plus"), QStringLiteral("120")},
                         {QStringLiteral("yes"), QStringLiteral("1")},
                         {QStringLiteral("no"), QStringLiteral("0")}};
    EXPECT_EQ(reopen().valuePairs(QStringLiteral("S")), expected);
}

// ---- names, order, awkward characters ---------------------------------------------------------

TEST_F(SettingsStoreTest, NamesCompareWithoutCaseAndKeepTheFirstWrittenCase)
{
    ASSERT_TRUE(
        m_store.writeText(QStringLiteral("Okna"), QStringLiteral("Ścieżka"), QStringLiteral("1")));
    // Differs from the first write only in case, Polish capitals included, so it overwrites the
    // same value: the lists keep Okna and Ścieżka from the first write while the value becomes 2.
    ASSERT_TRUE(
        m_store.writeText(QStringLiteral("OKNA"), QStringLiteral("ŚCIEŻKA"), QStringLiteral("2")));
    ASSERT_TRUE(
        m_store.writeText(QStringLiteral("okna"), QStringLiteral("Lewy"), QStringLiteral("3")));

    const SettingsStore other = reopen();
    EXPECT_EQ(other.subkeys(QString()), QStringList{QStringLiteral("Okna")});
    EXPECT_EQ(other.valueNames(QStringLiteral("oKnA")),
              (QStringList{QStringLiteral("Ścieżka"), QStringLiteral("Lewy")}));
    EXPECT_EQ(other.readText(QStringLiteral("okna"), QStringLiteral("ścieżka")),
              QStringLiteral("2"));
    EXPECT_TRUE(other.valueExists(QStringLiteral("OKNA"), QStringLiteral("LEWY")));
    EXPECT_FALSE(other.valueExists(QStringLiteral("Okna"), QStringLiteral("Prawy")));
}

TEST_F(SettingsStoreTest, ValuesKeepWrittenOrderAndOverwriteKeepsPosition)
{
    // The editor reopens "StartupFiles" 0..10 in stored order; "10" must not sort before "2".
    for (int i = 0; i <= 10; ++i) {
        ASSERT_TRUE(m_store.writeText(QStringLiteral("StartupFiles"), QString::number(i),
                                      QStringLiteral("/strona%1.html").arg(i)));
    }
    // Overwriting 3 once 0..10 exist must keep it at index 3 instead of moving it to the end.
    ASSERT_TRUE(m_store.writeText(QStringLiteral("StartupFiles"), QStringLiteral("3"),
                                  QStringLiteral("/nowa.html")));
    // Sections too are listed in the order first written, so Zeta stays ahead of Alfa.
    ASSERT_TRUE(m_store.writeText(QStringLiteral("Zeta"), QStringLiteral("z"), QString()));
    ASSERT_TRUE(m_store.writeText(QStringLiteral("Alfa"), QStringLiteral("a"), QString()));

    const SettingsStore other = reopen();
    QStringList expectedNames;
    for (int i = 0; i <= 10; ++i)
        expectedNames.append(QString::number(i));
    EXPECT_EQ(other.valueNames(QStringLiteral("StartupFiles")), expectedNames);
    const Pairs pairs = other.valuePairs(QStringLiteral("StartupFiles"));
    ASSERT_EQ(pairs.size(), 11);
    EXPECT_EQ(pairs.at(3).second, QStringLiteral("/nowa.html"));
    EXPECT_EQ(pairs.at(10).second, QStringLiteral("/strona10.html"));
    EXPECT_EQ(other.subkeys(QString()),
              (QStringList{QStringLiteral("StartupFiles"), QStringLiteral("Zeta"),
                           QStringLiteral("Alfa")}));
}

// Texts that collide with the file's own syntax or with line handling.
const QString kAwkwardTexts[] = {
    QStringLiteral("linia pierwsza\r\nlinia druga"),
    QStringLiteral("\r"),
    QStringLiteral("\n"),
    QStringLiteral("a=b=c"),
    QStringLiteral("="),
    QStringLiteral("[Sekcja]"),
    QStringLiteral("["),
    QStringLiteral("a]"),
    QStringLiteral(";komentarz"),
    QStringLiteral("#hash"),
    QStringLiteral("  blanks around  "),
    QStringLiteral(" "),
    QStringLiteral("\ttab\t"),
    QStringLiteral("C:\\Program Files\\Tagora\\"),
    QStringLiteral("\\\\serwer\\udział"),
    QStringLiteral("Zażółć gęślą jaźń ŻÓŁW"),
    QStringLiteral("100%"),
    QStringLiteral("%41 must stay as written"),
    QStringLiteral("%%2"),
    QStringLiteral("controls \x01 and \x7f"),
    QString::fromUtf8("emoji \xF0\x9F\x99\x82"),
    QStringLiteral("\xFEFF starts with a byte order mark"),
    QString(),
};

// Each awkward text serves as both name and value in one section, the null QString last as well;
// valuePairs must return them unchanged and in order, so no escaping may show in what is read.
TEST_F(SettingsStoreTest, AwkwardNamesAndValuesRoundTripThroughTheFile)
{
    Pairs expected;
    for (const QString &text : kAwkwardTexts) {
        ASSERT_TRUE(m_store.writeText(QStringLiteral("Komunikaty"), text, text));
        expected.append({text, text});
    }
    EXPECT_EQ(reopen().valuePairs(QStringLiteral("Komunikaty")), expected);
}

TEST_F(SettingsStoreTest, AwkwardSectionNamesRoundTripThroughTheFile)
{
    QStringList written;
    for (const QString &text : kAwkwardTexts) {
        if (text.contains(u'\\')) // the subkey separator
            continue;
        ASSERT_TRUE(m_store.writeText(text, QStringLiteral("v"), text));
        written.append(text);
    }
    const SettingsStore other = reopen();
    for (const QString &text : std::as_const(written))
        EXPECT_EQ(other.readText(text, QStringLiteral("v")), text);
    // "" holds the root key's own values and is no subkey.
    written.removeAll(QString());
    EXPECT_EQ(other.subkeys(QString()), written);
}

TEST_F(SettingsStoreTest, NestedSectionsListAndEraseLikeRegistrySubkeys)
{
    // Section names are backslash-separated paths like registry keys; a parent need not hold
    // values of its own to be listed.
    const auto write = [&](const char *section, const char *name) {
        return m_store.writeText(QString::fromUtf8(section), QString::fromUtf8(name),
                                 QStringLiteral("1"));
    };
    ASSERT_TRUE(write("Okna\\Szablony", "a"));
    ASSERT_TRUE(write("Okna\\Date", "b"));
    ASSERT_TRUE(write("Okna", "c"));
    ASSERT_TRUE(write("Okna\\Szablony\\Głębiej", "d"));
    ASSERT_TRUE(write("Oknaxyz", "e"));     // shares a prefix but is no child of Okna
    ASSERT_TRUE(write("Inne\\Tylko", "f")); // its parent exists without a section of its own

    // subkeys gives only the direct children of a key in first-written order and matches the
    // parent without case; Inne is listed although only Inne\Tylko was written.
    EXPECT_EQ(
        m_store.subkeys(QString()),
        (QStringList{QStringLiteral("Okna"), QStringLiteral("Oknaxyz"), QStringLiteral("Inne")}));
    EXPECT_EQ(m_store.subkeys(QStringLiteral("OKNA")),
              (QStringList{QStringLiteral("Szablony"), QStringLiteral("Date")}));
    EXPECT_EQ(m_store.subkeys(QStringLiteral("okna\\szablony")),
              QStringList{QStringLiteral("Głębiej")});
    EXPECT_TRUE(m_store.sectionExists(QStringLiteral("inne")));
    // Ok is only a prefix of Okna, so it names no section.
    EXPECT_FALSE(m_store.sectionExists(QStringLiteral("Ok")));

    // Erasing takes the section and everything nested under it but leaves Oknaxyz; the loop checks
    // both the writing object and a reopened one, so what it holds and the file agree.
    ASSERT_TRUE(m_store.eraseSection(QStringLiteral("oKNA")));
    for (const SettingsStore &store : {m_store, reopen()}) {
        EXPECT_FALSE(store.sectionExists(QStringLiteral("Okna")));
        EXPECT_FALSE(store.sectionExists(QStringLiteral("Okna\\Szablony\\Głębiej")));
        EXPECT_FALSE(store.valueExists(QStringLiteral("Okna\\Date"), QStringLiteral("b")));
        EXPECT_EQ(store.readText(QStringLiteral("Oknaxyz"), QStringLiteral("e")),
                  QStringLiteral("1"));
        EXPECT_EQ(store.subkeys(QString()),
                  (QStringList{QStringLiteral("Oknaxyz"), QStringLiteral("Inne")}));
    }
}

TEST_F(SettingsStoreTest, MovingASectionTakesItsNestedSectionsAndReplacesTheTarget)
{
    const auto write = [&](const char *section, const char *name, const char *value) {
        return m_store.writeText(QString::fromUtf8(section), QString::fromUtf8(name),
                                 QString::fromUtf8(value));
    };
    ASSERT_TRUE(write("W\\Stary", "Beg", "<B>"));
    ASSERT_TRUE(write("W\\Stary\\Pod", "x", "1"));
    ASSERT_TRUE(write("W\\Staryxyz", "Beg", "obok")); // shares a prefix only
    ASSERT_TRUE(write("W\\Nowy", "Beg", "zastąpiony"));
    ASSERT_TRUE(write("W\\Nowy\\Inny", "y", "2"));

    // The from name is matched without case. The move drops what lay under the target, so
    // W\Nowy\Inny goes, then carries Stary's values and its nested Pod across.
    ASSERT_TRUE(m_store.moveSection(QStringLiteral("w\\STARY"), QStringLiteral("W\\Nowy")));
    for (const SettingsStore &store : {m_store, reopen()}) {
        EXPECT_FALSE(store.sectionExists(QStringLiteral("W\\Stary")));
        EXPECT_EQ(store.readText(QStringLiteral("W\\Nowy"), QStringLiteral("Beg")),
                  QStringLiteral("<B>"));
        EXPECT_EQ(store.readText(QStringLiteral("W\\Nowy\\Pod"), QStringLiteral("x")),
                  QStringLiteral("1"));
        EXPECT_FALSE(store.sectionExists(QStringLiteral("W\\Nowy\\Inny")));
        EXPECT_EQ(store.readText(QStringLiteral("W\\Staryxyz"), QStringLiteral("Beg")),
                  QStringLiteral("obok"));
        // Nowy is listed before Staryxyz, in the place W\Stary held, since W\Stary was written
        // first.
        EXPECT_EQ(store.subkeys(QStringLiteral("W")),
                  (QStringList{QStringLiteral("Nowy"), QStringLiteral("Staryxyz")}));
    }

    // A move that changes only the letter case keeps the values and takes the new case.
    ASSERT_TRUE(m_store.moveSection(QStringLiteral("W\\Nowy"), QStringLiteral("W\\NOWY")));
    // A case-only move must not be treated as a move onto itself that deletes the target: the
    // nested value survives under the new case.
    EXPECT_EQ(reopen().subkeys(QStringLiteral("W")),
              (QStringList{QStringLiteral("NOWY"), QStringLiteral("Staryxyz")}));
    EXPECT_EQ(reopen().readText(QStringLiteral("W\\NOWY\\Pod"), QStringLiteral("x")),
              QStringLiteral("1"));

    // Nothing under from changes nothing; a move below itself is refused.
    const QByteArray before = [&] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A missing source counts as success and a target inside the source is refused; comparing the
    // raw bytes with those read just before shows neither call rewrote the file.
    EXPECT_TRUE(m_store.moveSection(QStringLiteral("W\\Brak"), QStringLiteral("W\\NOWY")));
    EXPECT_FALSE(m_store.moveSection(QStringLiteral("W"), QStringLiteral("W\\NOWY\\W")));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SettingsStoreTest, DeletingTheLastValueKeepsTheSection)
{
    ASSERT_TRUE(
        m_store.writeText(QStringLiteral("Okna"), QStringLiteral("Lewy"), QStringLiteral("1")));
    ASSERT_TRUE(
        m_store.writeText(QStringLiteral("Okna"), QStringLiteral("Prawy"), QStringLiteral("2")));
    // Deletes match names without case too; once the last value is gone the empty section header
    // stays in the file.
    ASSERT_TRUE(m_store.deleteValue(QStringLiteral("OKNA"), QStringLiteral("LEWY")));
    ASSERT_TRUE(m_store.deleteValue(QStringLiteral("Okna"), QStringLiteral("Prawy")));
    const SettingsStore other = reopen();
    EXPECT_TRUE(other.sectionExists(QStringLiteral("Okna")));
    EXPECT_TRUE(other.valueNames(QStringLiteral("Okna")).isEmpty());
}

// ---- the file -------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, HandEditedFileReadsAndBadLinesAreSkipped)
{
    // The raw file mixes CRLF and LF endings and holds a value before any header, comments
    // starting with ; and #, a line without =, a header missing its closing bracket, and a second
    // header that differs only in case and so continues Okna.
    writeRawFile("\xEF\xBB\xBF"
                 "orphan=before any header\n"
                 "; a comment\r\n"
                 "[Okna]\r\n"
                 "Lewy = 120\r\n"
                 "no equals sign here\n"
                 "  Górny=  7%20\n"
                 "[unterminated\n"
                 "# another comment\n"
                 "[OKNA]\n"
                 "lewy=130\n"
                 "Dolny=\n"
                 "[Puste]\n");
    // Spaces around names and after = are trimmed, lewy=130 overwrites Lewy=120 in place under the
    // first case, %20 reads as a space at the end of "7 ", and Dolny= gives an empty value.
    const Pairs expected{{QStringLiteral("Lewy"), QStringLiteral("130")},
                         {QStringLiteral("Górny"), QStringLiteral("7 ")},
                         {QStringLiteral("Dolny"), QString()}};
    EXPECT_EQ(m_store.valuePairs(QStringLiteral("Okna")), expected);
    EXPECT_EQ(m_store.subkeys(QString()),
              (QStringList{QStringLiteral("Okna"), QStringLiteral("Puste")}));

    // Writing keeps what could be read and drops the bad lines.
    ASSERT_TRUE(
        m_store.writeText(QStringLiteral("Puste"), QStringLiteral("x"), QStringLiteral("y")));
    // The write saves the whole file from what was parsed; the reopened store sees the same three
    // values, so the skipped lines were dropped without harming the rest.
    EXPECT_EQ(reopen().valuePairs(QStringLiteral("Okna")), expected);
}

// Each read goes back to the file, so either object sees the other's write at once.
TEST_F(SettingsStoreTest, ReadsSeeWritesOfAnotherStoreObject)
{
    SettingsStore other = reopen();
    ASSERT_TRUE(m_store.writeText(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(other.readText(QStringLiteral("S"), QStringLiteral("x")), QStringLiteral("1"));
    ASSERT_TRUE(other.writeText(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_EQ(m_store.readText(QStringLiteral("S"), QStringLiteral("x")), QStringLiteral("2"));
}

TEST_F(SettingsStoreTest, WriteFromStaleObjectKeepsOtherWriters)
{
    SettingsStore other = reopen();
    ASSERT_TRUE(m_store.writeText(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")));
    ASSERT_TRUE(other.writeText(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("2")));
    // m_store last saw the file before "b" existed; its write must not drop "b".
    ASSERT_TRUE(m_store.writeText(QStringLiteral("S"), QStringLiteral("c"), QStringLiteral("3")));
    // Erasing a section that never existed still returns true.
    ASSERT_TRUE(other.eraseSection(QStringLiteral("Gone")));
    const Pairs expected{{QStringLiteral("a"), QStringLiteral("1")},
                         {QStringLiteral("b"), QStringLiteral("2")},
                         {QStringLiteral("c"), QStringLiteral("3")}};
    EXPECT_EQ(reopen().valuePairs(QStringLiteral("S")), expected);
    // The lock file beside the store, <path>.lock, must not outlive the writes.
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".lock")));
}

TEST(SettingsStoreLocation, RootLivesInTheUsersConfigFolder)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Zorvik's products");
    // A store built from a name alone keeps <name>.ini in a fixed folder under the generic config
    // location; that folder lies outside any temporary folder, so the test removes it itself.
    SettingsStore store(QStringLiteral("Doklejki"));
    EXPECT_EQ(store.filePath(), folder + QStringLiteral("/Doklejki.ini"));
    ASSERT_TRUE(store.writeText(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Doklejki.ini")));
    QDir(folder).removeRecursively();
}

// ---- failures -------------------------------------------------------------------------------

// The tests run as root, so permissions stop nothing: the failures come from paths that
// cannot hold the file.
TEST_F(SettingsStoreTest, WriteWhereTheFileIsAFolderFails)
{
    // A folder at the file's path: reads find nothing, writes fail, and readInteger gives the
    // default 9.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_FALSE(m_store.writeText(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(m_store.writeInteger(QStringLiteral("S"), QStringLiteral("n"), 5));
    EXPECT_FALSE(m_store.valueExists(QStringLiteral("S"), QStringLiteral("x")));
    EXPECT_FALSE(m_store.sectionExists(QStringLiteral("S")));
    EXPECT_EQ(m_store.readInteger(QStringLiteral("S"), QStringLiteral("n"), 9), 9);
}

TEST(SettingsStoreLocation, WriteWhereTheFolderIsAFileFails)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Zorvik's products");
    // A plain file takes the place of the store's folder, so the folder cannot be made and the
    // write fails.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SettingsStore store(QStringLiteral("Tagora"));
    EXPECT_FALSE(store.writeText(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(store.valueExists(QStringLiteral("S"), QStringLiteral("x")));
    QFile::remove(folder);
}

TEST(SettingsStoreFailure, FailedWriteLeavesThePreviousValues)
{
    // A name of 250 bytes leaves room for "<name>.lock" but not for the "<name>.XXXXXX"
    // temporary file the store writes before renaming it over the file (NAME_MAX is 255), so
    // the file can be read while every write fails.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 246 n plus .ini is 250 bytes; .lock adds 5 to reach 255, while .XXXXXX adds 7 to reach 257.
    const QString path = dir.filePath(QString(246, u'n') + QStringLiteral(".ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[S]\nx=old\n");
    }
    SettingsStore store = SettingsStore::atPath(path);
    ASSERT_EQ(store.readText(QStringLiteral("S"), QStringLiteral("x")), QStringLiteral("old"));

    // Every kind of write fails: the old value stays readable and the new section T never appears.
    EXPECT_FALSE(store.writeText(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("new")));
    EXPECT_FALSE(store.writeText(QStringLiteral("T"), QStringLiteral("y"), QStringLiteral("1")));
    EXPECT_FALSE(store.eraseSection(QStringLiteral("S")));
    EXPECT_EQ(store.readText(QStringLiteral("S"), QStringLiteral("x")), QStringLiteral("old"));
    EXPECT_FALSE(store.sectionExists(QStringLiteral("T")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

// A writer that cannot read the file must not take it for empty: it would replace every value
// in the file with its own one change.
struct UnreadableCase
{
    const char *name;
    void (*plant)(const QString &path);
};

// Each row makes the path unreadable in its own way: a file whose start is valid but whose size is
// over the limit, a FIFO, and a link to itself.
const UnreadableCase kUnreadableCases[] = {
    {"over_the_size_limit",
     [](const QString &path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("[Okna]\nLewy=120\n");
         // Valid text followed by MaxSettingsFileBytes semicolons passes the limit, so a store
         // that kept the first lines would see Lewy=120 and report it.
         file.write(QByteArray(Platform::MaxSettingsFileBytes, ';'));
     }},
    {"fifo",
     [](const QString &path) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
     }},
    {"link_loop",
     [](const QString &path) {
         const QByteArray name = QFile::encodeName(path);
         ASSERT_EQ(::symlink(name.constData(), name.constData()), 0);
     }},
};

// What lies at a path: its kind and, for a regular file, its bytes.
QByteArray describe(const QString &path)
{
    // lstat does not follow links, so a link loop or FIFO is described by its own mode instead of
    // failing or blocking on a target; a regular file adds a SHA-1 of its bytes, so any change of
    // kind or content changes the text.
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "nothing";
    QByteArray what = "mode " + QByteArray::number(info.st_mode, 8);
    QFile file(path);
    if (S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly))
        what += " bytes "
                + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
    return what;
}

class UnreadableSettingsFile : public SettingsStoreTest,
                               public testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(UnreadableSettingsFile, WritesFailAndLeaveItAsItWas)
{
    GetParam().plant(path());
    // Taken right after planting, so the final comparison shows that each failed write, delete and
    // erase left the entry untouched.
    const QByteArray before = describe(path());

    EXPECT_FALSE(
        m_store.writeText(QStringLiteral("Okna"), QStringLiteral("Górny"), QStringLiteral("7")));
    // A freshly opened object must fail as well, not only the one that already tried.
    EXPECT_FALSE(reopen().writeInteger(QStringLiteral("Nowa"), QStringLiteral("n"), 1));
    EXPECT_FALSE(m_store.deleteValue(QStringLiteral("Okna"), QStringLiteral("Lewy")));
    EXPECT_FALSE(m_store.eraseSection(QStringLiteral("Okna")));

    EXPECT_EQ(describe(path()), before);
    // Reads of the unreadable file give the supplied default, nothing salvaged from it.
    EXPECT_EQ(m_store.readText(QStringLiteral("Okna"), QStringLiteral("Lewy"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_FALSE(m_store.sectionExists(QStringLiteral("Okna")));
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".lock")));
}

INSTANTIATE_TEST_SUITE_P(All, UnreadableSettingsFile, testing::ValuesIn(kUnreadableCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The plain case of the fault: a file its writer may not read. Root reads any file, so as root
// the writer process runs as nobody, in a folder open to it.
TEST(SettingsStoreFailure, WriterThatCannotReadTheFileLeavesItWhole)
{
    constexpr uid_t Nobody = 65534;
    // An exit code the child uses only when it cannot drop root, so a skipped setup is told apart
    // from the writer's own 1.
    constexpr int NoPrivileges = 10;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is opened to everyone so the lowered writer can create files in it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("Test.ini"));
    const QByteArray content = "[Okna]\nLewy=120\n\n[Wspólne]\nstary=1\n\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Writable but not readable, so that nothing but the failed read stops the write.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    }
    // Only write permission for the owner, who is nobody when the test runs as root.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);

    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child between fork and exec, dropping supplementary groups, then group, then
    // user in that order, since after setuid succeeds the process can no longer change its groups.
    writer.setChildProcessModifier([] {
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(NoPrivileges);
    });
    writer.start(QStringLiteral(TAGORA_BIN_DIR "/settings_writer"),
                 {path, QStringLiteral("nowy"), QStringLiteral("1")});
    ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
    // settings_writer waits for a line on standard input before writing; closing the channel then
    // gives it end of input.
    writer.write("go\n");
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(60'000));
    ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
    if (writer.exitCode() == NoPrivileges)
        GTEST_SKIP() << "cannot switch to uid " << Nobody;
    // Exit code 1 is the writer reporting its write failed, while the concurrency test below
    // expects 0 from a write that worked.
    EXPECT_EQ(writer.exitCode(), 1) << "the write was reported as done";

    // Read permission is restored only so the test can compare the bytes with those written at the
    // start.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

// ---- two processes ----------------------------------------------------------------------------

TEST(SettingsStoreConcurrency, ThreeProcessesWritingAtOnceLoseNothing)
{
    // On a memory file system no write waits for the disk, so the writers meet far more often.
    QTemporaryDir memoryDir(QStringLiteral("/dev/shm/tagora-settings-XXXXXX"));
    QTemporaryDir diskDir;
    // Falls back to an ordinary temporary folder when one cannot be made under /dev/shm.
    const QString path = (memoryDir.isValid() ? memoryDir.path() : diskDir.path())
                         + QStringLiteral("/Wspólne.ini");
    // Each of the three writers adds kCount names under its own prefix, so 3 × 300 = 900 distinct
    // values must end up in the section.
    constexpr int kCount = 300;
    const QStringList prefixes{QStringLiteral("pierwszy"), QStringLiteral("drugi")};
    QList<QProcess *> writers;
    for (const QString &prefix : prefixes) {
        auto *writer = new QProcess;
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer->start(QStringLiteral(TAGORA_BIN_DIR "/settings_writer"),
                      {path, prefix, QString::number(kCount)});
        writers.append(writer);
    }
    for (QProcess *writer : std::as_const(writers))
        ASSERT_TRUE(writer->waitForStarted()) << writer->errorString().toStdString();
    // Both children wait for this line, so all three processes write at the same time.
    // QProcess sends written data only from an event loop or a wait; without the wait, each
    // child would get its line only when the test waits for it to finish, one after the other.
    for (QProcess *writer : std::as_const(writers)) {
        writer->write("go\n");
        ASSERT_TRUE(writer->waitForBytesWritten());
        writer->closeWriteChannel();
    }
    // The test process is the third writer, with names test0 to test299.
    SettingsStore store = SettingsStore::atPath(path);
    for (int i = 0; i < kCount; ++i) {
        // Written as wspólne and read below as Wspólne, relying on caseless section names.
        ASSERT_TRUE(store.writeText(QStringLiteral("wspólne"),
                                    QStringLiteral("test") + QString::number(i),
                                    QStringLiteral("wartość ") + QString::number(i)));
        QThread::usleep(500); // as the children do, so that the writes interleave
    }
    for (QProcess *writer : std::as_const(writers)) {
        EXPECT_TRUE(writer->waitForFinished(60'000));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
        delete writer;
    }

    const SettingsStore result = SettingsStore::atPath(path);
    // Every name is distinct, so 900 names means no writer's additions were dropped.
    EXPECT_EQ(result.valueNames(QStringLiteral("Wspólne")).size(), 3 * kCount);
    QStringList lost;
    // Every writer stores wartość i under its name i, so any name whose text differs was lost.
    for (const QString &prefix : prefixes + QStringList{QStringLiteral("test")}) {
        for (int i = 0; i < kCount; ++i) {
            const QString name = prefix + QString::number(i);
            if (result.readText(QStringLiteral("Wspólne"), name)
                != QStringLiteral("wartość ") + QString::number(i))
                lost.append(name);
        }
    }
    EXPECT_EQ(lost, QStringList());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line must be empty, the section header in whatever case it was first written, or
    // contain =.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        EXPECT_TRUE(line.isEmpty() || line.toLower() == "[wspólne]" || line.contains('='))
            << line.data();
    }
    // No writer may leave the lock file behind after finishing.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

} // namespace
