#include "automation/automationtext.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Automation;

namespace {

using TestSupport::PrintTo;

const QString kZero = QStringLiteral("Tekst zawiera znak o kodzie 0, którego D-Bus nie przenosi.");
const QString kTooBig = QStringLiteral("Tekst jest za duży do przesłania przez D-Bus.");

TEST(Untransferable, ZeroCharacterAnywhereIsRefused)
{
    EXPECT_EQ(untransferable(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(untransferable(QString()), std::nullopt);
    EXPECT_EQ(untransferable(QString(QChar(0))), kZero);
    EXPECT_EQ(untransferable(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), kZero);
}

// The limit is on UTF-8 bytes, not characters: counted without making the UTF-8 copy.
TEST(Untransferable, SizeIsCountedInUtf8Bytes)
{
    const qint64 limit = MaxTextBytes;
    // Three bytes each: one character over the limit's worth.
    const QString threeByte(limit / 3 + 1, QChar(u'€'));
    EXPECT_EQ(untransferable(threeByte), kTooBig);
    // Two bytes each, as many characters: within the limit.
    const QString twoByte(limit / 3 + 1, QChar(u'ą'));
    EXPECT_EQ(untransferable(twoByte), std::nullopt);
    // A character beyond U+FFFF is two UTF-16 units and four bytes: exactly at the limit.
    QString astral;
    astral.reserve(limit / 2);
    for (qint64 i = 0; i < limit / 4; ++i)
        astral += QStringLiteral("\U0001F600");
    EXPECT_EQ(untransferable(astral), std::nullopt);
    astral += u'a';
    EXPECT_EQ(untransferable(astral), kTooBig);
}

TEST(PathRules, RelativePathsAreRefusedAndTextsCutTo255)
{
    EXPECT_EQ(notAbsolute(QStringLiteral("/tmp/a.html")), std::nullopt);
    EXPECT_EQ(notAbsolute(QStringLiteral("a.html")),
              QStringLiteral("Podana ścieżka nie jest bezwzględna: a.html"));
    EXPECT_EQ(notAbsolute(QString()), QStringLiteral("Podana ścieżka nie jest bezwzględna: "));
    EXPECT_EQ(cutTo255(QString(300, u'x')).size(), 255);
    EXPECT_EQ(cutTo255(QStringLiteral("short")), QStringLiteral("short"));
}

} // namespace
