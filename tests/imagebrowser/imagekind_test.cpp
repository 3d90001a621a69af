// The kind of a file by its content, the size text and status line, and the inserted tag.
#include "imagebrowser/imagekind.h"
#include "imagebrowser/imagetag.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace ImageBrowser;
using TestSupport::PrintTo;

namespace {

// One head to classify and the kind imageKindOf must give it; the name becomes the test's suffix,
// so it holds only letters, digits and underscores.
struct KindCase
{
    const char *name;
    // Heads that hold a zero byte carry an explicit length, because a bare literal would end at
    // that zero.
    QByteArrayView head;
    ImageKind kind;
};

// The cases mark the edge of each rule: a JPEG needs more than its two-byte start, and a GIF is
// matched on its first three letters in any case ("GiF" passes, "GI" does not). A PNG needs its
// whole eight-byte signature with the "\r\n" exact, and an empty or other head is Unknown.
const KindCase kKindCases[] = {
    {"jfif", QByteArrayView("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), ImageKind::Jpeg},
    {"exif", QByteArrayView("\xFF\xD8\xFF\xE1", 4), ImageKind::Jpeg},
    {"jpeg_start_only", QByteArrayView("\xFF\xD8", 2), ImageKind::Unknown},
    {"jpeg_without_marker", QByteArrayView("\xFF\xD8\x00\xE0", 4), ImageKind::Unknown},
    {"gif89a", QByteArrayView("GIF89a"), ImageKind::Gif},
    {"gif87a", QByteArrayView("GIF87a"), ImageKind::Gif},
    {"gif_lower_case", QByteArrayView("gif89a"), ImageKind::Gif},
    {"gif_three_letters", QByteArrayView("GiF"), ImageKind::Gif},
    {"gif_two_letters", QByteArrayView("GI"), ImageKind::Unknown},
    {"png", QByteArrayView("\x89PNG\r\n\x1A\n", 8), ImageKind::Png},
    {"png_cut", QByteArrayView("\x89PNG\r\n\x1A", 7), ImageKind::Unknown},
    {"png_with_unix_breaks", QByteArrayView("\x89PNG\n\n\x1A\n", 8), ImageKind::Unknown},
    {"bitmap", QByteArrayView("BM6\x00\x00\x00", 6), ImageKind::Unknown},
    {"text", QByteArrayView("<html>"), ImageKind::Unknown},
    {"empty", QByteArrayView(), ImageKind::Unknown},
};

class ImageKindOf : public testing::TestWithParam<KindCase>
{
};

TEST_P(ImageKindOf, ByContent)
{
    EXPECT_EQ(int(imageKindOf(GetParam().head)), int(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(All, ImageKindOf, testing::ValuesIn(kKindCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct SizeCase
{
    const char *name;
    qint64 bytes;
    const char *text;
};

// The expected texts give bytes / 1024 + 1. So 0 and 1023 give 1kB, and 1024 gives 2kB. 13311
// gives 12 + 1 = 13kB, and 4 GiB gives 4194304 + 1, a count that needs the 64-bit qint64.
constexpr SizeCase kSizeCases[] = {
    {"empty", 0, "1kB"},
    {"one_byte_short_of_a_kilobyte", 1023, "1kB"},
    {"a_kilobyte", 1024, "2kB"},
    {"thirteen_kilobytes_less_one", 13 * 1024 - 1, "13kB"},
    {"four_gigabytes", qint64(4) << 30, "4194305kB"},
};

class SizeText : public testing::TestWithParam<SizeCase>
{
};

TEST_P(SizeText, DivThenPlusOne)
{
    EXPECT_EQ(sizeText(GetParam().bytes), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(All, SizeText, testing::ValuesIn(kSizeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StatusLine, LowerCasedNameSizeAndInfo)
{
    // 12 * 1024 + 5 = 12293 bytes gives 12 + 1 = 13kB. The name is lower-cased, and the info is
    // appended as given, leading comma included.
    EXPECT_EQ(statusLine(QStringLiteral("KOT.JPG"), 12 * 1024 + 5, QStringLiteral(", 640x480")),
              QStringLiteral("kot.jpg, 13kB, 640x480"));
    // Lower-casing reaches non-ASCII letters too, and 1500 bytes gives 1 + 1 = 2kB.
    EXPECT_EQ(statusLine(QStringLiteral("Żółw.PNG"), 1500, QStringLiteral(", nierozpoznany format")),
              QStringLiteral("żółw.png, 2kB, nierozpoznany format"));
}

struct TagCase
{
    const char *name;
    const char *reference;
    int width;  // -1: no picture shown
    // Read only when width is at least 0.
    int height;
    const char *tag;
};

// The tag writes HEIGHT before WIDTH. In the reference only the double quote and the angle
// brackets become %22, %3C and %3E; spaces, non-ASCII letters, "&" and an existing "%20" are kept.
constexpr TagCase kTagCases[] = {
    {"same_folder_shown", "kot.jpg", 640, 480, "<IMG SRC=\"kot.jpg\" HEIGHT=480 WIDTH=640>"},
    {"sub_folder_shown", "obrazki/kot.jpg", 64, 48,
     "<IMG SRC=\"obrazki/kot.jpg\" HEIGHT=48 WIDTH=64>"},
    {"hidden", "obrazki/kot.jpg", -1, -1, "<IMG SRC=\"obrazki/kot.jpg\">"},
    {"quote_and_brackets_escaped", "a\"b<c>d.gif", 1, 2,
     "<IMG SRC=\"a%22b%3Cc%3Ed.gif\" HEIGHT=2 WIDTH=1>"},
    {"quote_breaking_out_escaped", "x\" onload=\"y.png", -1, -1,
     "<IMG SRC=\"x%22 onload=%22y.png\">"},
    {"other_characters_kept", "../a b/ł%20&.png", -1, -1, "<IMG SRC=\"../a b/ł%20&.png\">"},
};

class ImageTag : public testing::TestWithParam<TagCase>
{
};

TEST_P(ImageTag, Composed)
{
    const TagCase &c = GetParam();
    // Left empty for the hidden cases, so imageTag gets no size and writes the tag without HEIGHT
    // and WIDTH.
    std::optional<QSize> size;
    if (c.width >= 0)
        size = QSize(c.width, c.height);
    EXPECT_EQ(imageTag(QString::fromUtf8(c.reference), size), QString::fromUtf8(c.tag));
}

INSTANTIATE_TEST_SUITE_P(All, ImageTag, testing::ValuesIn(kTagCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
