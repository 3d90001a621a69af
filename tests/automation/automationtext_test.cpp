/*
 * Checks the automation layer's text rules against the exact messages they return. untransferable
 * refuses text that holds a zero character or whose UTF-8 size exceeds a limit. notAbsolute
 * refuses relative paths, and cutTo255 shortens long text. The size cases sit on both sides of a
 * 12-byte limit, so the byte count is checked apart from the character count.
 */
#include "automation/automationtext.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Automation;

namespace {

using TestSupport::PrintTo;

// The tests compare whole strings, so any change to either message's wording must be repeated in
// these constants.
const QString kZero = QStringLiteral("Tekst zawiera znak o kodzie 0, którego D-Bus nie przenosi.");
const QString kTooBig = QStringLiteral("Tekst jest za duży do przesłania przez D-Bus.");

// Ordinary text and the empty string both pass. A zero character is refused whether it is the
// whole text or sits in the middle.
TEST(Untransferable, ZeroCharacterAnywhereIsRefused)
{
    EXPECT_EQ(untransferable(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(untransferable(QString()), std::nullopt);
    EXPECT_EQ(untransferable(QString(QChar(0))), kZero);
    EXPECT_EQ(untransferable(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), kZero);
}

// The limit is on UTF-8 bytes, not characters: counted without making the UTF-8 copy.
struct SizeCase
{
    const char *name;
    QString text;
    // Whether the row's text should pass under the 12-byte limit. The first assertion of the test
    // checks this flag against the row's own UTF-8 size.
    bool fits;   // within a limit of 12 bytes
};

// Each pair sits on the 12-byte edge. Twelve ASCII letters, six two-byte letters, four three-byte
// signs and three four-byte characters each make 12 bytes. One added ASCII letter makes 13, 13, 13
// and 13.
const SizeCase kSizeCases[] = {
    {"ascii_at_the_limit", QStringLiteral("abcdefghijkl"), true},
    {"ascii_over", QStringLiteral("abcdefghijklm"), false},
    {"two_byte_letters_at_the_limit", QStringLiteral("ąęśćżź"), true},
    {"two_byte_letters_over", QStringLiteral("ąęśćżźa"), false},
    {"three_byte_at_the_limit", QStringLiteral("€€€€"), true},
    {"three_byte_over", QStringLiteral("€€€€a"), false},
    // Beyond U+FFFF: two UTF-16 units, four bytes.
    {"astral_at_the_limit", QStringLiteral("\U0001F600\U0001F600\U0001F600"), true},
    {"astral_over", QStringLiteral("\U0001F600\U0001F600\U0001F600a"), false},
};

class TextSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(TextSize, IsCountedInUtf8Bytes)
{
    const SizeCase &c = GetParam();
    // ASSERT stops a row whose flag disagrees with its real UTF-8 size. A wrong row then shows up
    // as a fault in the table, not in untransferable.
    ASSERT_EQ(c.text.toUtf8().size() <= 12, c.fits) << "the row's own arithmetic";
    EXPECT_EQ(untransferable(c.text, 12), c.fits ? std::nullopt : std::optional(kTooBig));
}

INSTANTIATE_TEST_SUITE_P(All, TextSize, testing::ValuesIn(kSizeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Untransferable, TheRealLimitIs128MiBOfUtf8)
{
    // Three bytes each: one character over the limit's worth.
    EXPECT_EQ(untransferable(QString(MaxTextBytes / 3 + 1, QChar(u'€'))), kTooBig);
}

TEST(PathRules, RelativePathsAreRefusedAndTextsCutTo255)
{
    // An absolute path gives no message. Any other path, the empty one included, gives the fixed
    // prefix followed by the path as given.
    EXPECT_EQ(notAbsolute(QStringLiteral("/tmp/a.html")), std::nullopt);
    EXPECT_EQ(notAbsolute(QStringLiteral("a.html")),
              QStringLiteral("Podana ścieżka nie jest bezwzględna: a.html"));
    EXPECT_EQ(notAbsolute(QString()), QStringLiteral("Podana ścieżka nie jest bezwzględna: "));
    // cutTo255 leaves shorter text unchanged and keeps the first 255 UTF-16 units of longer text.
    EXPECT_EQ(cutTo255(QString(300, u'x')).size(), 255);
    EXPECT_EQ(cutTo255(QStringLiteral("short")), QStringLiteral("short"));
}

} // namespace
