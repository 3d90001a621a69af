/*
 * These tests check reading the letter-conversion file and converting text with its tables.
 * parseConversionFile turns each line, a name followed by one code per Polish letter, into an
 * encoding, and it records the numbers of bad lines while keeping the good ones.
 * readConversionFile checks that the file is regular and within a size limit before parsing.
 * MapPolishLetters and convertText replace each character found in one code table by the code at
 * the same position in another, read as Windows-1250. The shipped znaki.txt supplies the real
 * tables used by most checks.
 */
#include "converter/converter.h"

#include "text/charsets.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Converter;

namespace {

using TestSupport::PrintTo;

QByteArray shippedFile()
{
    // If the open fails, the expectation records it and readAll returns empty bytes, so the caller
    // parses empty input instead of stopping.
    QFile file(QStringLiteral(TAGORA_SOURCE_DATA_DIR "/konfiguracja/znaki.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the shipped znaki.txt";
    return file.readAll();
}

const TConvData &encoding(const ConversionFile &file, const char *name)
{
    const TConvData *found = findEncoding(file.encodings, QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    // A static empty encoding gives a valid reference when the name is missing, so a failed lookup
    // reports and carries on instead of dereferencing null.
    static const TConvData none;
    // The reference points into file, so file must outlive its use. A temporary file lives to the
    // end of the full expression that passed it.
    return found ? *found : none;
}

// What the letters look like when their bytes are read as Windows-1250.
QString lettersAsWindows1250(const LetterCodes &codes)
{
    QString text;
    // Each code becomes one character through Windows-1250, so code tables compare as readable
    // strings.
    for (std::uint8_t code : codes)
        text += Text::Charsets::fromWindows1250Code(code);
    return text;
}

TEST(ConversionFileTest, ReadsNamesHexAndDecimalCodesAndSkipsCommentsAndBlankLines)
{
    // The input mixes CRLF, LF and lone CR endings, a blank and a whitespace-only line, "$" hex in
    // both cases, a quoted code, and a surplus token after the last code.
    const ConversionFile file = parseConversionFile(
        "; comment\r\n"
        "\"Dec\" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\r\n"
        "\n"
        "   \r"
        "\"Hex\" $A1 $c6 \"$CA\" 163 209 211 166 172 175 177 230 234 179 241 243 182 188 191 ignored\n"
        "Bare\"  65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82");
    ASSERT_TRUE(file.errorLines.isEmpty());
    ASSERT_EQ(file.encodings.size(), 3);
    EXPECT_EQ(file.encodings[0].Name, QStringLiteral("Dec"));
    EXPECT_EQ(file.encodings[0].Codes[17], 18);
    EXPECT_EQ(file.encodings[1].Name, QStringLiteral("Hex"));
    // The hex line is compared with the shipped ISO 8859-2 table, which checks hex parsing and the
    // shipped file together.
    EXPECT_EQ(lettersAsWindows1250(file.encodings[1].Codes),
              lettersAsWindows1250(encoding(parseConversionFile(shippedFile()), "ISO 8859-2").Codes));
    // Without an opening quote the name runs from the first character to the quote.
    EXPECT_EQ(file.encodings[2].Name, QStringLiteral("Bare"));
    EXPECT_EQ(file.encodings[2].Codes[0], 'A');
}

TEST(ConversionFileTest, BadCodesNameTheirLineCountingCommentLines)
{
    struct Case
    {
        const char *name;
        const char *line;
    };
    const Case cases[] = {
        {"word", "\"X\" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 abc"},
        {"too_few_codes", "\"X\" 1 2 3"},
        {"above_a_byte", "\"X\" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 256"},
        {"negative", "\"X\" -1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
        {"hex_without_digits", "\"X\" $ 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
        {"hex_with_sign", "\"X\" $-1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
    };
    const QByteArray good = "\"Good\" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n";
    for (const Case &c : cases) {
        const ConversionFile file =
            parseConversionFile(QByteArray("; one\n; two\n" + good + QByteArray(c.line) + "\n" + good));
        EXPECT_EQ(file.errorLines, QList<int>{4}) << c.name;
        // The bad line's encoding is not offered; the file is read on.
        ASSERT_EQ(file.encodings.size(), 2) << c.name;
        EXPECT_EQ(file.encodings[1].Name, QStringLiteral("Good")) << c.name;
    }
}

TEST(ConversionFileTest, ShippedFileDefinesTheTargetsWithThePublishedCodePages)
{
    const ConversionFile file = parseConversionFile(shippedFile());
    EXPECT_TRUE(file.errorLines.isEmpty());
    const QString letters = QString::fromUtf16(PolishLetters);
    struct Case
    {
        const char *name;
        const char *bytes; // the 18 letters as the code page writes them
    };
    const Case cases[] = {
        {"ISO 8859-2", "\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF"},
        {"Windows 1250", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
        {"MacIntosh", "\x84\x8C\xA2\xFC\xC1\xEE\xE5\x8F\xFB\x88\x8D\xAB\xB8\xC4\x97\xE6\x90\xFD"},
        {"Mazovia", "\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7"},
        {"CP852 (Latin 2 DOS)", "\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE"},
    };
    for (const Case &c : cases) {
        const TConvData &data = encoding(file, c.name);
        // Each of the PolishLetterCount codes is compared with the byte at the same index of the
        // case's string.
        for (int i = 0; i < PolishLetterCount; ++i)
            EXPECT_EQ(data.Codes[i], std::uint8_t(c.bytes[i])) << c.name << " letter " << i;
    }
    // Windows 1250 is the table of the letters themselves.
    EXPECT_EQ(lettersAsWindows1250(encoding(file, "Windows 1250").Codes), letters);
}

// The file is read as Windows-1250 (a name with Polish letters), only when it is a regular
// file within the limit; a FIFO under its name is refused without waiting for a writer.
TEST(ConversionFileTest, ReadsARegularFileWithinTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("znaki.txt"));
    const QByteArray content
        = "\"Polskie \xB9\xE6\xEA\" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }
    // A limit equal to the file size is accepted, while one byte less gives TooLarge, so the limit
    // is inclusive.
    const auto read = readConversionFile(path, content.size());
    ASSERT_TRUE(std::holds_alternative<ConversionFile>(read));
    ASSERT_EQ(std::get<ConversionFile>(read).encodings.size(), 1);
    EXPECT_EQ(std::get<ConversionFile>(read).encodings[0].Name, QStringLiteral("Polskie ąćę"));

    const auto tooLarge = readConversionFile(path, content.size() - 1);
    ASSERT_TRUE(std::holds_alternative<Platform::FileReadError>(tooLarge));
    EXPECT_EQ(std::get<Platform::FileReadError>(tooLarge).code,
              Platform::FileReadErrorCode::TooLarge);

    const QString fifo = dir.filePath(QStringLiteral("potok.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The read runs on another thread so that an open blocked on the FIFO cannot hang the test
    // itself.
    auto refused = std::async(std::launch::async, [&] { return readConversionFile(fifo); });
    const bool ready = refused.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ready) { // set a reader stuck in opening the FIFO free
        // Opening the write end without blocking releases a reader stuck in open. With no reader
        // waiting, that open fails and there is nothing to close.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_TRUE(ready) << "the reader waited on the FIFO";
    // get() waits for the reader in either case, so the thread ends before the test does.
    const auto fifoRead = refused.get();
    ASSERT_TRUE(std::holds_alternative<Platform::FileReadError>(fifoRead));
    EXPECT_EQ(std::get<Platform::FileReadError>(fifoRead).code,
              Platform::FileReadErrorCode::NotRegular);

    // The default limit must admit the shipped file, which must parse to as many encodings as the
    // direct parse.
    const auto shipped
        = readConversionFile(QStringLiteral(TAGORA_SOURCE_DATA_DIR "/konfiguracja/znaki.txt"));
    ASSERT_TRUE(std::holds_alternative<ConversionFile>(shipped));
    EXPECT_EQ(std::get<ConversionFile>(shipped).encodings.size(),
              parseConversionFile(shippedFile()).encodings.size());
}

TEST(MapPolishLettersTest, MapsByWindows1250CodeAndLeavesOtherCharactersAlone)
{
    const ConversionFile file = parseConversionFile(shippedFile());
    const LetterCodes &iso = encoding(file, "ISO 8859-2").Codes;
    const LetterCodes &windows = encoding(file, "Windows 1250").Codes;
    // "Ą" as ISO bytes read as Windows-1250 is "ˇ" (0xA1); mapped it becomes "Ą" again.
    EXPECT_EQ(MapPolishLetters(iso, windows, QChar(0x02C7)), QChar(u'Ą'));
    EXPECT_EQ(MapPolishLetters(iso, windows, QChar(u'x')), QChar(u'x'));
    EXPECT_EQ(MapPolishLetters(iso, windows, QChar(0x0416)), QChar(0x0416)) << "no 1250 code";

    // A later position overrides an earlier one.
    LetterCodes from{};
    LetterCodes to{};
    // The filler 'q' maps to itself, and 'a' appears at positions 2 and 9 with different targets.
    from.fill('q');
    to.fill('q');
    from[2] = 'a';
    to[2] = 'b';
    from[9] = 'a';
    to[9] = 'c';
    EXPECT_EQ(MapPolishLetters(from, to, QChar(u'a')), QChar(u'c'));
    // The 'a' maps to 'c' because the later position wins, while 'b' and 'n' appear in neither
    // table and stay: "banana" becomes "bcncnc".
    EXPECT_EQ(convertText(u"banana", from, to), QStringLiteral("bcncnc"));
}

TEST(ConvertTextTest, RoundTripsAndPlainLetters)
{
    const ConversionFile file = parseConversionFile(shippedFile());
    const LetterCodes &iso = encoding(file, "ISO 8859-2").Codes;
    const LetterCodes &windows = encoding(file, "Windows 1250").Codes;
    const QString letters = QString::fromUtf16(PolishLetters);
    // The en dash and © are not among the letters, so every conversion below must leave them and
    // the markup unchanged.
    const QString text = QStringLiteral("<p>") + letters + QStringLiteral(" – ok ©</p>\r\n");

    const QString asIso = convertText(text, windows, iso);
    EXPECT_EQ(asIso, QStringLiteral("<p>") + lettersAsWindows1250(iso)
                         + QStringLiteral(" – ok ©</p>\r\n"));
    // Converting back restores the text, and converting again restores the ISO form, so the two
    // tables round-trip both ways.
    EXPECT_EQ(convertText(asIso, iso, windows), text);
    EXPECT_EQ(convertText(convertText(asIso, iso, windows), windows, iso), asIso);

    // The plain table replaces each Polish letter with an ASCII letter, as both expectations show.
    EXPECT_EQ(convertText(u"Źdźbło", windows, plainLetters().Codes), QStringLiteral("Zdzblo"));
    EXPECT_EQ(convertText(letters, windows, plainLetters().Codes),
              QStringLiteral("ACELNOSZZacelnoszz"));
    // The Mac codes of "ą" and "ź" are the C1 controls 0x88 and 0x90 in Windows-1250.
    EXPECT_EQ(convertText(u"ąź", windows, encoding(file, "MacIntosh").Codes),
              QString(QChar(0x88)) + QChar(0x90));
}

} // namespace
