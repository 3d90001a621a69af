/*
 * Checks the Text::Charsets tables for Windows-1250 and ISO-8859-2 against the system iconv, byte
 * by byte. It also checks that decoding and re-encoding all 256 bytes gives them back. Finally, it
 * checks that encode writes any character outside the charset as a decimal numeric reference and
 * counts these in its missing out-parameter.
 */
#include "text/charsets.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace Text::Charsets;

namespace {

using TestSupport::PrintTo;

struct CharsetCase
{
    const char *name;
    Table charset;
    const char *iconvName;
};
constexpr CharsetCase kCharsets[] = {{"windows1250", Table::Windows1250, "CP1250"},
                                     {"iso8859_2", Table::Iso8859_2, "ISO-8859-2"}};

// The character iconv gives for one byte; kUndefined when iconv calls the byte undefined.
constexpr char32_t kUndefined = 0xFFFFFFFE;
// Converts one byte to UTF-32LE with a fresh converter. It returns char32_t(-1) when iconv does
// not know the charset, and builds the code point from the first three little-endian bytes, which
// hold every Unicode value.
char32_t iconvChar(const char *charsetName, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-32LE", charsetName);
    if (cd == iconv_t(-1))
        return char32_t(-1);
    char in[1] = {char(byte)};
    char out[8] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // A size_t(-1) result means iconv rejected the byte as undefined in that charset.
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == size_t(-1))
        return kUndefined;
    return char32_t(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8
                    | static_cast<unsigned char>(out[2]) << 16);
}

class CharsetTable : public testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetTable, AgreesWithIconvOnEveryDefinedByteAndIsReversible)
{
    const CharsetCase &c = GetParam();
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        const char32_t expected = iconvChar(c.iconvName, static_cast<unsigned char>(b));
        ASSERT_NE(expected, char32_t(-1)) << "iconv has no " << c.iconvName;
        const char16_t ours = toUnicode(c.charset, std::uint8_t(b));
        // For bytes that iconv leaves undefined, the table must give the byte's own value. These
        // bytes must also survive the round trip below.
        if (expected == kUndefined) {
            ++undefined;
            EXPECT_EQ(ours, char16_t(b)) << "undefined byte " << b << " is the C1 control";
        } else {
            EXPECT_EQ(char32_t(ours), expected) << "byte " << b;
        }
        EXPECT_EQ(fromUnicode(c.charset, ours), b) << "byte " << b << " round trip";
    }
    // The test expects five undefined bytes in Windows-1250 and none in ISO-8859-2.
    EXPECT_EQ(undefined, c.charset == Table::Windows1250 ? 5 : 0);
}

TEST_P(CharsetTable, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Starting at -1 shows that encode really wrote the count.
    qsizetype missing = -1;
    EXPECT_EQ(encode(GetParam().charset, decode(GetParam().charset, all), &missing), all);
    EXPECT_EQ(missing, 0);
}

INSTANTIATE_TEST_SUITE_P(All, CharsetTable, testing::ValuesIn(kCharsets),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CharsetsTest, PolishLettersLandOnTheirBytes)
{
    const QString letters = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    EXPECT_EQ(encode(Table::Windows1250, letters),
              QByteArray("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"));
    EXPECT_EQ(encode(Table::Iso8859_2, letters),
              QByteArray("\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF"));
}

TEST(CharsetsTest, CharactersOutsideTheCharsetBecomeNumericReferences)
{
    struct Case
    {
        const char *name;
        QString text;
        QByteArray windows1250;
        qsizetype missing;
    };
    // missing counts references, not characters. A surrogate pair becomes one reference to its
    // full code point, while a lone surrogate becomes a reference to its own code unit. "ЖŁЖ"
    // gives two references around Ł's single byte, so missing is 2.
    const Case cases[] = {
        {"plain", QStringLiteral("abc"), "abc", 0},
        {"euro_is_in_1250", QStringLiteral("1€"), "1\x80", 0},
        {"cyrillic", QStringLiteral("aЖb"), "a&#1046;b", 1},
        {"astral_pair_is_one_reference", QStringLiteral("x😀y"), "x&#128512;y", 1},
        {"lone_surrogate", QString(QChar(0xD800)), "&#55296;", 1},
        {"several", QStringLiteral("ЖŁЖ"), "&#1046;\xA3&#1046;", 2},
    };
    for (const Case &c : cases) {
        qsizetype missing = -1;
        EXPECT_EQ(encode(Table::Windows1250, c.text, &missing), c.windows1250) << c.name;
        EXPECT_EQ(missing, c.missing) << c.name;
    }
    // The euro sign is in Windows-1250 only.
    EXPECT_EQ(encode(Table::Iso8859_2, QStringLiteral("€")), QByteArray("&#8364;"));
}

} // namespace
