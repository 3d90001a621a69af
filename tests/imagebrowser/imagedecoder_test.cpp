// The decoders on tiny pictures made by the encoders of the same libraries: sizes from the
// header, colours, scales, damaged and hostile files.
#include "imagebrowser/imagedecoder.h"
#include "pictures.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cstdlib>
#include <functional>
#include <random>

using namespace ImageBrowser;
using TestPictures::JpegKind;
using TestSupport::PrintTo;

namespace {

// True when red, green and blue are each within tolerance of the expected colour; alpha is
// ignored, so callers check it separately where it matters.
bool near(QRgb pixel, QColor expected, int tolerance = 10)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance
           && std::abs(qGreen(pixel) - expected.green()) <= tolerance
           && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Formats a pixel, alpha included, for failure messages.
std::string describe(QRgb pixel)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(qRed(pixel))
        .arg(qGreen(pixel))
        .arg(qBlue(pixel))
        .arg(qAlpha(pixel))
        .toStdString();
}

// Shown is a complete decode, Damaged a decode with data missing, TooLarge a header read with no
// image made, and Fails a DecodeError.
enum class Expect { Shown, Damaged, TooLarge, Fails };

struct DecodeCase
{
    const char *name;
    // Called when the case runs, so each picture is built then and not while the table is
    // initialised.
    std::function<QByteArray()> bytes;
    ImageKind kind;
    QSize area;          // stretching to this area; empty: natural size
    Expect expect;
    QSize headerSize;    // reported whatever the scale
    QSize imageSize;     // of the decoded image (Shown, Damaged)
    QColor centre;       // the decoded image's centre pixel (Shown only); invalid: not checked
};

// Keeps the leading fraction keep of the bytes, rounding the length down; for example, 0.6 of 1000
// bytes leaves 600.
QByteArray cut(QByteArray bytes, double keep)
{
    bytes.truncate(qsizetype(bytes.size() * keep));
    return bytes;
}

// The centre colour expected from TestPictures::jpeg when no colour is passed to it.
const QColor kRed(200, 30, 60);

// The header size is reported even for damaged and refused pictures: a truncated file keeps its
// full size with damaged set, while a cut or garbled header fails. The bombs state huge sizes for
// tiny data: 20000x20000 with a 100x100 area decodes at 1/8 to 2500x2500, whereas 65000x65000 is
// over the limit even at an eighth. A grey JPEG made from (128,0,0) comes back as grey 128 in all
// three channels, and the Adobe CMYK one keeps its colour.
const DecodeCase kDecodeCases[] = {
    {"jpeg_odd_size", [] { return TestPictures::jpeg({17, 5}); }, ImageKind::Jpeg, {},
     Expect::Shown, {17, 5}, {17, 5}, kRed},
    {"jpeg_one_pixel", [] { return TestPictures::jpeg({1, 1}); }, ImageKind::Jpeg, {},
     Expect::Shown, {1, 1}, {1, 1}, kRed},
    {"jpeg_progressive", [] { return TestPictures::jpeg({33, 21}, JpegKind::Progressive); },
     ImageKind::Jpeg, {}, Expect::Shown, {33, 21}, {33, 21}, kRed},
    {"jpeg_grey", [] { return TestPictures::jpeg({9, 13}, JpegKind::Grey, QColor(128, 0, 0)); },
     ImageKind::Jpeg, {}, Expect::Shown, {9, 13}, {9, 13}, QColor(128, 128, 128)},
    {"jpeg_adobe_cmyk",
     [] { return TestPictures::jpeg({12, 10}, JpegKind::AdobeCmyk, QColor(250, 20, 20)); },
     ImageKind::Jpeg, {}, Expect::Shown, {12, 10}, {12, 10}, QColor(250, 20, 20)},
    // The smallest scale not below the area: 2/8 of 160x120 is 40x30, 1/8 would be 20x15.
    {"jpeg_scaled_to_area", [] { return TestPictures::jpeg({160, 120}); }, ImageKind::Jpeg,
     {35, 25}, Expect::Shown, {160, 120}, {40, 30}, kRed},
    {"jpeg_area_larger_than_picture", [] { return TestPictures::jpeg({16, 16}); },
     ImageKind::Jpeg, {800, 600}, Expect::Shown, {16, 16}, {16, 16}, kRed},
    {"jpeg_truncated", [] { return cut(TestPictures::noisyJpeg({64, 64}), 0.6); }, ImageKind::Jpeg, {},
     Expect::Damaged, {64, 64}, {64, 64}, {}},
    {"jpeg_corrupt_header", [] { return QByteArray("\xFF\xD8\xFF\xE0garbage-garbage", 19); },
     ImageKind::Jpeg, {}, Expect::Fails, {}, {}, {}},
    {"jpeg_cut_in_header", [] { return TestPictures::jpeg({8, 8}).left(40); }, ImageKind::Jpeg,
     {}, Expect::Fails, {}, {}, {}},
    // 20000x20000 is over the limit but a scale is not: decoded small, the rest of the rows
    // missing from the data (the scale at natural size is in the table below).
    {"jpeg_bomb_scaled_down",
     [] { return TestPictures::withJpegSize(TestPictures::jpeg({16, 16}), {20000, 20000}); },
     ImageKind::Jpeg, {100, 100}, Expect::Damaged, {20000, 20000}, {2500, 2500}, {}},
    {"jpeg_bomb_refused",
     [] { return TestPictures::withJpegSize(TestPictures::jpeg({16, 16}), {65000, 65000}); },
     ImageKind::Jpeg, {}, Expect::TooLarge, {65000, 65000}, {}, {}},
    {"jpeg_progressive_bomb_refused",
     [] {
         // jpegScaleEighths gives 3/8 for 20000x20000 with no area, yet this progressive file is
         // expected to be refused as too large rather than scaled.
         return TestPictures::withJpegSize(TestPictures::jpeg({16, 16}, JpegKind::Progressive),
                                           {20000, 20000});
     },
     ImageKind::Jpeg, {}, Expect::TooLarge, {20000, 20000}, {}, {}},
    {"gif_global_map", [] { return TestPictures::gif({}); }, ImageKind::Gif, {}, Expect::Shown,
     {16, 16}, {16, 16}, {}},
    {"gif_truncated", [] { return cut(TestPictures::gif({{64, 64}, {0, 0, 64, 64}}), 0.5); },
     ImageKind::Gif, {}, Expect::Damaged, {64, 64}, {64, 64}, {}},
    {"gif_corrupt_header", [] { return QByteArray("GIF89a\x10"); }, ImageKind::Gif, {},
     Expect::Fails, {}, {}, {}},
    {"gif_without_image",
     [] { return QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00\x3B", 14); }, ImageKind::Gif,
     {}, Expect::Fails, {}, {}, {}},
    {"gif_bomb_screen",
     [] {
         // Only the screen size changes; the image data still describes the small picture, so the
         // stated size alone must trigger the refusal.
         QByteArray bytes = TestPictures::gif({});
         bytes[6] = bytes[7] = bytes[8] = bytes[9] = char(0xFF); // a 65535x65535 screen
         return bytes;
     },
     ImageKind::Gif, {}, Expect::TooLarge, {65535, 65535}, {}, {}},
    {"png", [] { return TestPictures::png({7, 3}); }, ImageKind::Png, {}, Expect::Shown, {7, 3},
     {7, 3}, QColor(10, 120, 230)},
    {"png_bomb_header",
     [] { return TestPictures::withPngSize(TestPictures::png({4, 4}), {30000, 30000}); },
     ImageKind::Png, {}, Expect::TooLarge, {30000, 30000}, {}, {}},
    {"png_corrupt_header",
     [] {
         // The header chunk then fails its CRC, and this must give a Corrupt error rather than a
         // picture.
         QByteArray bytes = TestPictures::png({4, 4});
         bytes[20] = char(0x55); // the height, now with a wrong checksum
         return bytes;
     },
     ImageKind::Png, {}, Expect::Fails, {}, {}, {}},
};

class Decoder : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(Decoder, GivesTheHeadersSizeAndThePicture)
{
    const DecodeCase &c = GetParam();
    DecodeRequest request;
    request.area = c.area;
    // The request's other fields keep their defaults; only area varies between cases.
    const DecodeResult result = decodePicture(c.kind, c.bytes(), request);
    // Every failing case must be Corrupt and carry a message; Cancelled has its own test.
    if (c.expect == Expect::Fails) {
        ASSERT_TRUE(std::holds_alternative<DecodeError>(result));
        EXPECT_EQ(int(std::get<DecodeError>(result).code), int(DecodeErrorCode::Corrupt));
        EXPECT_FALSE(std::get<DecodeError>(result).message.isEmpty());
        return;
    }
    // The message is streamed only when the assertion fails, that is when the result holds a
    // DecodeError, so std::get cannot throw here.
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(result))
        << qPrintable(std::get<DecodeError>(result).message);
    const DecodedPicture &picture = std::get<DecodedPicture>(result);
    // Checked for TooLarge as well, where the size comes from the header and no image exists.
    EXPECT_EQ(picture.size, c.headerSize);
    EXPECT_EQ(picture.tooLarge, c.expect == Expect::TooLarge);
    if (c.expect == Expect::TooLarge) {
        EXPECT_TRUE(picture.image.isNull());
        return;
    }
    EXPECT_EQ(picture.damaged, c.expect == Expect::Damaged);
    EXPECT_EQ(picture.image.size(), c.imageSize);
    // A default-constructed QColor is invalid, which skips the check for damaged pictures and for
    // GIFs whose centre is not pinned.
    if (c.centre.isValid()) {
        // Integer halves pick the centre: (8,2) for the 17x5 case, (0,0) for 1x1.
        const QRgb pixel = picture.image.pixel(picture.image.width() / 2,
                                               picture.image.height() / 2);
        EXPECT_TRUE(near(pixel, c.centre)) << describe(pixel);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Decoder, testing::ValuesIn(kDecodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The first image only, de-interlaced, its own colour map, transparency, at its offset on the
// logical screen; the second frame that covers everything is not drawn.
struct GifCase
{
    const char *name;
    bool interlaced;
    bool localMap;
    // Index of the transparent colour, or -1 for none; with 0, colour index 0 becomes see-through.
    int transparent;
};

constexpr GifCase kGifCases[] = {
    {"plain_global_map", false, false, -1},
    {"interlaced_local_map_transparent", true, true, 0},
    {"interlaced_global_map", true, false, -1},
    {"local_map_transparent", false, true, 0},
};

class GifFirstImage : public testing::TestWithParam<GifCase>
{
};

TEST_P(GifFirstImage, DrawnOnTheScreen)
{
    // Screen and rectangle keep the helper's defaults; only the flags below vary.
    TestPictures::GifImage layout;
    layout.interlaced = GetParam().interlaced;
    layout.localMap = GetParam().localMap;
    layout.transparent = GetParam().transparent;
    // A second frame covering the whole screen lets the test show that only the first image is
    // drawn.
    layout.secondFrame = true;
    const DecodeResult result = decodeGif(TestPictures::gif(layout), {});
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(result))
        << qPrintable(std::get<DecodeError>(result).message);
    const QImage &image = std::get<DecodedPicture>(result).image;
    // The result has the logical screen's size, not the size of the first image's rectangle.
    ASSERT_EQ(image.size(), layout.screen);
    // Outside the image's rectangle the screen stays transparent.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << describe(image.pixel(0, 0));
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0) << describe(image.pixel(15, 15));
    // Column 3 of row y must be exactly gifColour's index 1+y and opaque, so interlaced rows left
    // in stored order would get the wrong colours.
    for (int y = 0; y < layout.rect.height(); ++y) {
        const QPoint at = layout.rect.topLeft() + QPoint(3, y);
        const QRgb pixel = image.pixel(at);
        EXPECT_TRUE(near(pixel, TestPictures::gifColour(layout, 1 + y), 0) && qAlpha(pixel) == 255)
            << "row " << y << ": " << describe(pixel);
        // Column 0 holds colour index 0: fully transparent when that index is the transparent one,
        // otherwise exactly its colour.
        const QRgb first = image.pixel(layout.rect.topLeft() + QPoint(0, y));
        if (layout.transparent == 0)
            EXPECT_EQ(qAlpha(first), 0) << "row " << y;
        else
            EXPECT_TRUE(near(first, TestPictures::gifColour(layout, 0), 0)) << describe(first);
    }
}

INSTANTIATE_TEST_SUITE_P(All, GifFirstImage, testing::ValuesIn(kGifCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ScaleCase
{
    const char *name;
    QSize size;
    QSize area;
    // The scale's numerator over 8, with 0 meaning no scale fits within the limit.
    int eighths;
};

// Traces: 6000x4000 at 1/8 is exactly 750x500, which is not below that area, so 1; for 800x600 it
// falls short and 2/8 gives 1500x1000. With no area, 20000x20000 drops to 3/8 (7500x7500), and
// 65000x65000 is over the limit even at 1/8 (8125x8125), so 0.
constexpr ScaleCase kScaleCases[] = {
    {"natural", {6000, 4000}, {}, 8},
    {"area_fits_an_eighth", {6000, 4000}, {750, 500}, 1},
    {"area_needs_more", {6000, 4000}, {800, 600}, 2},
    {"rounds_up", {17, 17}, {4, 4}, 2}, // 1/8 gives 3x3, 2/8 gives 5x5
    {"area_larger", {100, 100}, {800, 600}, 8},
    {"bomb_natural_scaled_down", {20000, 20000}, {}, 3},
    {"bomb_beyond_an_eighth", {65000, 65000}, {}, 0},
};

class JpegScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(JpegScale, SmallestNotBelowTheAreaWithinTheLimit)
{
    EXPECT_EQ(jpegScaleEighths(GetParam().size, GetParam().area), GetParam().eighths);
}

INSTANTIATE_TEST_SUITE_P(All, JpegScale, testing::ValuesIn(kScaleCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The fast setting gives the same size and nearly the same flat colours; detail differs.
TEST(JpegQuality, BothSettingsDecodeAndDiffer)
{
    const QByteArray bytes = TestPictures::twoToneJpeg({64, 64}, Qt::white, Qt::black);
    DecodeRequest fast;
    fast.highQuality = false;
    // An empty request is the high-quality setting; fast differs only in highQuality being false.
    const DecodeResult high = decodeJpeg(bytes, {});
    const DecodeResult low = decodeJpeg(bytes, fast);
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(high));
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(low));
    const QImage &a = std::get<DecodedPicture>(high).image;
    const QImage &b = std::get<DecodedPicture>(low).image;
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(near(a.pixel(5, 5), Qt::white) && near(b.pixel(5, 5), Qt::white));
    EXPECT_TRUE(near(a.pixel(5, 60), Qt::black) && near(b.pixel(5, 60), Qt::black));
    const QByteArray noisy = TestPictures::noisyJpeg({32, 32});
    const DecodeResult noisyHigh = decodeJpeg(noisy, {});
    const DecodeResult noisyLow = decodeJpeg(noisy, fast);
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(noisyHigh));
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(noisyLow));
    // Flat areas agree within the tolerance of 10, but on random pixels the two images must
    // differ, showing the fast setting really changes the decode.
    EXPECT_NE(std::get<DecodedPicture>(noisyHigh).image, std::get<DecodedPicture>(noisyLow).image);
}

// A PNG of the given pixel format whose every pixel differs from its neighbours.
QByteArray patternPng(QSize size, QImage::Format format)
{
    // Built in ARGB32 and converted below; columns where x%3 is 0 get alpha 90, so the thumbnail
    // comparison also checks alpha.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 5 % 256, (x + 3 * y) % 256,
                                       x % 3 ? 255 : 90));
    // The indexed image is built on its own with a 16-entry table whose entry 3 is fully
    // transparent; the index changes every 7 columns and every 5 rows.
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 16; ++i)
            table.append(i == 3 ? qRgba(0, 0, 0, 0) : qRgb(i * 15, 255 - i * 9, i * 4));
        image = QImage(size, QImage::Format_Indexed8);
        image.setColorTable(table);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, uint((x / 7 + y / 5) % 16));
    } else {
        image = image.convertToFormat(format);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

struct ThumbnailCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    ImageKind kind;
    QSize area;
    // The rows and columns 0, step, 2·step and so on that fit, which is size divided by step
    // rounded up; for example, 301 columns at step 7 keep 43 and 121 rows keep 18.
    QSize kept;   // the decoded image's size
    int step;
};

const ThumbnailCase kThumbnailCases[] = {
    {"png_rgb", [] { return patternPng({300, 200}, QImage::Format_RGB32); }, ImageKind::Png,
     {32, 32}, {75, 50}, 4},
    {"png_rgba", [] { return patternPng({300, 200}, QImage::Format_ARGB32); }, ImageKind::Png,
     {32, 32}, {75, 50}, 4},
    {"png_16bit", [] { return patternPng({300, 200}, QImage::Format_RGBA64); }, ImageKind::Png,
     {32, 32}, {75, 50}, 4},
    {"png_grey", [] { return patternPng({301, 121}, QImage::Format_Grayscale8); },
     ImageKind::Png, {20, 40}, {43, 18}, 7},
    {"png_palette_transparent", [] { return patternPng({250, 90}, QImage::Format_Indexed8); },
     ImageKind::Png, {16, 16}, {36, 13}, 7},
    {"png_small_whole", [] { return patternPng({60, 50}, QImage::Format_ARGB32); },
     ImageKind::Png, {32, 32}, {60, 50}, 1},
    {"gif_offset_transparent_local",
     [] {
         // The first image sits at (5,7) on a 400x300 screen; the thumbnail covers the whole
         // screen, 40x30 at step 10.
         return TestPictures::gif(
             {.screen = {400, 300}, .rect = {5, 7, 380, 280}, .localMap = true, .transparent = 3});
     },
     ImageKind::Gif, {20, 20}, {40, 30}, 10},
    {"gif_interlaced",
     [] {
         return TestPictures::gif(
             {.screen = {130, 97}, .rect = {1, 2, 120, 90}, .interlaced = true});
     },
     ImageKind::Gif, {10, 10}, {22, 17}, 6},
};

class Thumbnail : public testing::TestWithParam<ThumbnailCase>
{
};

// Each kept pixel is the whole picture's pixel at n times its place; the size stays the header's.
TEST_P(Thumbnail, KeepsEveryNthRowAndColumnOfTheWholePicture)
{
    const ThumbnailCase &c = GetParam();
    const QByteArray bytes = c.bytes();
    const DecodeResult whole = decodePicture(c.kind, bytes, {});
    DecodeRequest request;
    request.area = c.area;
    request.thumbnail = true;
    const DecodeResult reduced = decodePicture(c.kind, bytes, request);
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(whole));
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(reduced));
    const DecodedPicture &full = std::get<DecodedPicture>(whole);
    const DecodedPicture &thumb = std::get<DecodedPicture>(reduced);
    EXPECT_EQ(thumb.size, full.size);
    EXPECT_FALSE(thumb.damaged);
    // The step is checked on its own, so a wrong step is reported apart from wrong pixels.
    EXPECT_EQ(subsampleStep(full.size, c.area), c.step);
    ASSERT_EQ(thumb.image.size(), c.kept);
    // Counts every mismatch but reports only the first three, so one bad case cannot flood the
    // output.
    int wrong = 0;
    for (int y = 0; y < c.kept.height(); ++y) {
        for (int x = 0; x < c.kept.width(); ++x) {
            const QRgb want = full.image.pixel(x * c.step, y * c.step);
            const QRgb got = thumb.image.pixel(x, y);
            // Allows 1 in each channel for rounding, for example from 16-bit samples, and ignores
            // colour where the expected pixel is fully transparent.
            const bool same = std::abs(qAlpha(want) - qAlpha(got)) <= 1
                              && (qAlpha(want) == 0
                                  || (std::abs(qRed(want) - qRed(got)) <= 1
                                      && std::abs(qGreen(want) - qGreen(got)) <= 1
                                      && std::abs(qBlue(want) - qBlue(got)) <= 1));
            if (!same && wrong++ < 3)
                ADD_FAILURE() << "(" << x << "," << y << "): " << describe(got) << " for "
                              << describe(want);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, Thumbnail, testing::ValuesIn(kThumbnailCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Thumbnail, DamagedPngKeepsTheRowsReadAndBadOneFails)
{
    DecodeRequest request;
    request.area = {16, 16};
    request.thumbnail = true;
    // Random pixels: the file's data is many kilobytes, read in several pieces.
    QImage noise(300, 200, QImage::Format_RGB32);
    // A fixed seed makes the noise, and so the bytes kept by the cut, the same on every run.
    std::mt19937 random(3);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random() | 0xFF000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "png");
    // Half the file keeps the header and some of the compressed rows, so the decoder must return
    // what it read, marked damaged, with the header's size.
    const DecodeResult cut = decodePng(bytes.left(bytes.size() / 2), request);
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(cut))
        << qPrintable(std::get<DecodeError>(cut).message);
    EXPECT_TRUE(std::get<DecodedPicture>(cut).damaged);
    EXPECT_EQ(std::get<DecodedPicture>(cut).size, QSize(300, 200));
    // Twenty bytes end after the width and before the height, so no size can be read and the
    // result is an error with a message.
    const DecodeResult header = decodePng(bytes.left(20), request);
    ASSERT_TRUE(std::holds_alternative<DecodeError>(header));
    EXPECT_FALSE(std::get<DecodeError>(header).message.isEmpty());
    // Only the header's size is rewritten; the thumbnail path must still report tooLarge with a
    // null image rather than an error.
    const DecodeResult bomb
        = decodePng(TestPictures::withPngSize(bytes, {100000, 100000}), request);
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(bomb));
    EXPECT_TRUE(std::get<DecodedPicture>(bomb).tooLarge);
    EXPECT_TRUE(std::get<DecodedPicture>(bomb).image.isNull());
}

TEST(Decoder, CancelledBeforeTheFirstRow)
{
    // The flag is already set, so each decoder must stop before its first row and return Cancelled
    // instead of a partial picture.
    const std::atomic<bool> cancelled = true;
    DecodeRequest request;
    request.cancelled = &cancelled;
    for (const auto &[kind, bytes] :
         {std::pair{ImageKind::Jpeg, TestPictures::jpeg({64, 64})},
          std::pair{ImageKind::Gif, TestPictures::gif({})}}) {
        const DecodeResult result = decodePicture(kind, bytes, request);
        ASSERT_TRUE(std::holds_alternative<DecodeError>(result));
        EXPECT_EQ(int(std::get<DecodeError>(result).code), int(DecodeErrorCode::Cancelled));
    }
}

} // namespace
