/*
 * Tests the picture size readers for JPEG, PNG and GIF headers, reading from memory through
 * MemorySource and from a file through pictureFileSize. It also covers choosing the kind from a
 * file name and refusing paths that are not regular files. Each fixture row is read both ways and
 * must give the same size, with an empty PictureSize meaning no size. A second test cuts every row
 * at each length and flips each bit, to bound what the readers return and how far they read. When
 * TAGORA_WRITE_PICTURE_SEEDS names a folder, each row is also written there as one kind byte
 * followed by the data.
 */
#include "insertion/picturesize.h"

#include "tests/insertion/picturefixtures.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace Insertion {
// Declared in Insertion so that gtest finds it by argument-dependent lookup when it prints a
// PictureSize in a failed comparison.
void PrintTo(const PictureSize &size, std::ostream *os)
{
    *os << size.width << " x " << size.height;
}
} // namespace Insertion

namespace {

using TestSupport::PrintTo;
using Insertion::MemorySource;
using Insertion::PictureKind;
using Insertion::PictureSize;
using PictureFixtures::bytes;

struct SizeCase
{
    const char *name;
    PictureKind kind;
    QByteArray data;
    PictureSize expected;
};

// jpeg_fill_bytes traced: after the start marker, extra 0xFF fill bytes precede 0xC0. The frame
// length is 17 and the precision 8, then the height 0x0002 comes before the width 0x0003, giving
// {3, 2}. In jpeg_restart_markers, the markers 0x01 and 0xD0 to 0xD7 carry no length and are
// stepped over. In gif_global_table_256, flags 0xF7 set the table bit and size 7, so the fixture
// adds 3 × (2 << 7) = 768 table bytes, which the 400-byte cut in gif_cut_table ends inside.
std::vector<SizeCase> sizeCases()
{
    using namespace PictureFixtures;
    const QByteArray baseline = jpeg(0xC0, 640, 480);
    return {
        {"jpeg_baseline", PictureKind::Jpeg, baseline, {640, 480}},
        {"jpeg_extended", PictureKind::Jpeg, jpeg(0xC1, 65535, 1), {65535, 1}},
        // Progressive frames are not read: no size rather than a guess.
        {"jpeg_progressive", PictureKind::Jpeg, jpeg(0xC2, 640, 480), {}},
        {"jpeg_fill_bytes", PictureKind::Jpeg,
         bytes({0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xC0, 0, 17, 8, 0, 2, 0, 3}), {3, 2}},
        {"jpeg_restart_markers", PictureKind::Jpeg,
         bytes({0xFF, 0xD8, 0xFF, 0xD0, 0xFF, 0x01, 0xFF, 0xD7, 0xFF, 0xC0, 0, 17, 8, 0, 9, 0, 7}),
         {7, 9}},
        // A segment length below 2 would step back: read as it stands it loops for ever.
        {"jpeg_length_0", PictureKind::Jpeg, bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0xFF, 0xE0, 0, 0}),
         {}},
        {"jpeg_length_1", PictureKind::Jpeg, bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0xFF, 0xC0}), {}},
        {"jpeg_cut_in_segment", PictureKind::Jpeg, baseline.left(12), {}},
        {"jpeg_segment_past_end", PictureKind::Jpeg,
         bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00, 0xFF, 0xC0, 0, 17, 8, 0, 2, 0, 3}), {}},
        {"jpeg_no_marker_where_expected", PictureKind::Jpeg,
         bytes({0xFF, 0xD8, 0x00, 0xFF, 0xC0, 0, 17, 8, 0, 2, 0, 3}), {}},
        {"jpeg_bad_start", PictureKind::Jpeg, baseline.mid(1), {}},
        {"png_640x480", PictureKind::Png, png(640, 480), {640, 480}},
        // Above 65535 the low halves would give 4464 × 3.
        {"png_70000_wide", PictureKind::Png, png(70000, 3), {70000, 3}},
        {"png_short", PictureKind::Png, png(640, 480).left(20), {}},
        {"png_bad_signature", PictureKind::Png, QByteArray(png(640, 480)).replace(1, 1, "p"), {}},
        {"png_first_chunk_not_header", PictureKind::Png,
         QByteArray(png(640, 480)).replace(12, 4, "IDAT"), {}},
        {"gif_global_table_256", PictureKind::Gif, gif(0xF7, gifImage(100, 50)), {100, 50}},
        {"gif_no_table", PictureKind::Gif, gif(0x00, gifImage(300, 2)), {300, 2}},
        // A delay of 44 puts a 0x2C inside the graphic control extension, before the image.
        {"gif_delay_44", PictureKind::Gif,
         gif(0x00, join({bytes({0x21, 0xF9, 4, 0, 0x2C, 0, 0, 0}), gifImage(10, 20)})), {10, 20}},
        {"gif_application_extension", PictureKind::Gif,
         gif(0x80, join({bytes({0x21, 0xFF, 11}), QByteArray("NETSCAPE2.0"),
                        bytes({3, 1, 0x2C, 0x2C, 0}), gifImage(16, 17)})),
         {16, 17}},
        {"gif_no_image", PictureKind::Gif, gif(0x00, bytes({0x3B})), {}},
        {"gif_cut_descriptor", PictureKind::Gif, gif(0x00, bytes({0x2C, 0, 0, 0, 0, 10})), {}},
        {"gif_cut_table", PictureKind::Gif, gif(0xF7, gifImage(4, 4)).left(400), {}},
        {"gif_unknown_block", PictureKind::Gif, gif(0x00, join({bytes({0x00}), gifImage(4, 4)})), {}},
        {"gif_bad_signature", PictureKind::Gif, gif(0x00, gifImage(4, 4)).replace(0, 1, "J"), {}},
        {"empty_file", PictureKind::Jpeg, QByteArray(), {}},
    };
}

// Reads the size from the bytes of data. When used is given, it receives the source's position
// after the read, which is how far the reader got; the truncation test compares cuts against that
// figure.
PictureSize readMemory(PictureKind kind, const QByteArray &data, std::size_t *used = nullptr)
{
    MemorySource source(reinterpret_cast<const std::uint8_t *>(data.constData()),
                        std::size_t(data.size()));
    const PictureSize size = Insertion::readPictureSize(kind, source);
    if (used)
        *used = source.position();
    return size;
}

// The file copy needs an extension matching its kind, since pictureKindOfName decides the kind
// from the name. Other falls back to ".bmp", which that function maps back to Other.
const char *extensionOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Jpeg: return ".jpg";
    case PictureKind::Gif: return ".gif";
    case PictureKind::Png: return ".png";
    case PictureKind::Other: break;
    }
    return ".bmp";
}

class PictureSizeRead : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeRead, FromMemoryAndFromFile)
{
    const SizeCase &c = GetParam();
    EXPECT_EQ(readMemory(c.kind, c.data), c.expected);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(c.name) + extensionOf(c.kind));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.data);
    file.close();
    // The path is handed over in the local 8-bit file name encoding as a std::string.
    EXPECT_EQ(Insertion::pictureFileSize(QFile::encodeName(path).toStdString()), c.expected);
    // The seed corpus of the fuzz target is written from this table.
    if (const QByteArray seeds = qgetenv("TAGORA_WRITE_PICTURE_SEEDS"); !seeds.isEmpty()) {
        // One seed file per row, named after the row; its first byte is the PictureKind value,
        // followed by the picture bytes.
        QFile seed(QDir(QString::fromLocal8Bit(seeds)).filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(QByteArray(1, char(c.kind)));
        seed.write(c.data);
    }
}

// Every cut before the last byte the reader needs gives no size, every longer one the whole
// file's answer. Every single-bit flip gives an answer a 16-bit field can hold (JPEG, GIF) and
// the reader never reads past the end.
TEST_P(PictureSizeRead, EveryTruncationAndBitFlipIsBounded)
{
    const SizeCase &c = GetParam();
    std::size_t used = 0;
    // used is the number of bytes the full read consumed. A cut shorter than that must give no
    // size, and any cut at least that long must give the whole file's answer.
    const PictureSize whole = readMemory(c.kind, c.data, &used);
    for (qsizetype length = 0; length < c.data.size(); ++length) {
        const PictureSize cut = readMemory(c.kind, c.data.left(length));
        EXPECT_EQ(cut, qsizetype(used) > length ? PictureSize{} : whole) << "cut at " << length;
    }
    // PNG stores its sizes in 32 bits; JPEG and GIF store them in 16, so a flipped bit can never
    // push a JPEG or GIF size past 0xFFFF.
    const std::uint32_t limit = c.kind == PictureKind::Png ? UINT32_MAX : 0xFFFF;
    for (qsizetype at = 0; at < c.data.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray flipped = c.data;
            flipped[at] = char(flipped[at] ^ (1 << bit));
            std::size_t flippedUsed = 0;
            const PictureSize size = readMemory(c.kind, flipped, &flippedUsed);
            EXPECT_LE(size.width, limit);
            EXPECT_LE(size.height, limit);
            // The position after the read must not pass the end of the data, whatever the bit
            // flip.
            EXPECT_LE(flippedUsed, std::size_t(flipped.size()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PictureSizeRead, testing::ValuesIn(sizeCases()),
                         [](const auto &info) { return std::string(info.param.name); });

struct KindCase
{
    const char *name;
    const char *fileName;
    PictureKind kind;
};

// The extension is matched without regard to case, only the last dot counts ("x.y.png"), ".jpeg"
// counts as JPEG, and a dot in a folder name ("a.gif/b") does not count.
const KindCase kKindCases[] = {
    {"jpg", "a.jpg", PictureKind::Jpeg},      {"jpeg_counts_as_jpg", "a.JPEG", PictureKind::Jpeg},
    {"upper_gif", "dir/A.GIF", PictureKind::Gif}, {"png", "x.y.png", PictureKind::Png},
    {"bmp", "a.bmp", PictureKind::Other},     {"no_dot", "jpg", PictureKind::Other},
    {"folder_dot", "a.gif/b", PictureKind::Other},
};

class PictureKindOfName : public testing::TestWithParam<KindCase> {};

TEST_P(PictureKindOfName, ByExtension)
{
    EXPECT_EQ(Insertion::pictureKindOfName(GetParam().fileName), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(All, PictureKindOfName, testing::ValuesIn(kKindCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A named pipe with a picture's name is refused at once: opening it for reading would wait for
// a writer that never comes.
TEST(PictureFileSize, RefusesWhatIsNoRegularFile)
{
    // Three refusals: a named pipe, a file that does not exist, and the directory itself. mkfifo
    // is POSIX, so this test needs a POSIX system.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe.gif")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    EXPECT_EQ(Insertion::pictureFileSize(fifo.toStdString()), PictureSize{});
    EXPECT_EQ(Insertion::pictureFileSize(QFile::encodeName(dir.path()).toStdString() + "/x.gif"),
              PictureSize{});
    EXPECT_EQ(Insertion::pictureFileSize(QFile::encodeName(dir.path()).toStdString()),
              PictureSize{});
}

} // namespace
