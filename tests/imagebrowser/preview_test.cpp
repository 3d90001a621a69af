// A preview from file to status text: the kind by content whatever the extension, the files
// that are refused before any decoding, and the lines of `obrazak --info`.
#include "imagebrowser/infomode.h"
#include "imagebrowser/preview.h"
#include "pictures.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

using namespace ImageBrowser;
using TestSupport::PrintTo;

namespace {

// One row of the content table: the name the bytes are written under, a factory for those bytes,
// and the outcome and status line that preparePreview must give back.
struct NamedCase
{
    const char *name;
    const char *fileName;
    std::function<QByteArray()> bytes;
    PreviewOutcome outcome;
    // Expected statusText(): the lower-cased file name, a kB count, then the header's width x
    // height, a refusal note or "nierozpoznany format"; the DecodeFailed row expects it empty. The
    // counts show the rounding: the empty file reads 1kB and the 1024-byte text 2kB.
    const char *status;
};

// Several rows give an extension that does not match the content ("gif_as_jpg", "jpeg_as_gif"),
// yet the status still shows the content's size, so the kind is chosen from the bytes.
const NamedCase kNamedCases[] = {
    {"jpeg_as_jpg", "Kot.JPG", [] { return TestPictures::jpeg({64, 48}); },
     PreviewOutcome::Shown, "kot.jpg, 1kB, 64x48"},
    {"jpeg_as_jpeg", "kot.jpeg", [] { return TestPictures::jpeg({64, 48}); },
     PreviewOutcome::Shown, "kot.jpeg, 1kB, 64x48"},
    {"jpeg_as_jpe", "kot.jpe", [] { return TestPictures::jpeg({64, 48}); },
     PreviewOutcome::Shown, "kot.jpe, 1kB, 64x48"},
    {"gif_as_jpg", "ruch.jpg", [] { return TestPictures::gif({}); }, PreviewOutcome::Shown,
     "ruch.jpg, 1kB, 16x16"},
    {"jpeg_as_gif", "zdjecie.gif", [] { return TestPictures::jpeg({5, 7}); },
     PreviewOutcome::Shown, "zdjecie.gif, 1kB, 5x7"},
    {"png", "rys.png", [] { return TestPictures::png({30, 20}); }, PreviewOutcome::Shown,
     "rys.png, 1kB, 30x20"},
    {"text_as_gif", "tekst.gif", [] { return QByteArray(1024, 'a'); },
     PreviewOutcome::Unrecognised, "tekst.gif, 2kB, nierozpoznany format"},
    {"empty_jpg", "pusty.jpg", [] { return QByteArray(); }, PreviewOutcome::Unrecognised,
     "pusty.jpg, 1kB, nierozpoznany format"},
    {"bitmap_as_png", "stary.png", [] { return QByteArray("BM\x36\x00\x00\x00", 6); },
     PreviewOutcome::Unrecognised, "stary.png, 1kB, nierozpoznany format"},
    {"gif_bomb", "duzy.gif",
     [] {
         QByteArray bytes = TestPictures::gif({});
         // Four header bytes are overwritten with 0xFF; the row expects 65535x65535 with TooLarge
         // and the kB figure still shown, so the refusal follows from the header's size without
         // decoding the pixels.
         bytes[6] = bytes[7] = bytes[8] = bytes[9] = char(0xFF);
         return bytes;
     },
     PreviewOutcome::TooLarge, "duzy.gif, 1kB, 65535x65535, za duży do podglądu"},
    {"corrupt_jpeg", "zly.jpg", [] { return QByteArray("\xFF\xD8\xFF\xE0zz", 6); },
     PreviewOutcome::DecodeFailed, ""},
};

class PreviewByName : public testing::TestWithParam<NamedCase>
{
protected:
    // Each parameterised run gets a fresh temporary directory, removed with the fixture.
    QTemporaryDir dir;
};

TEST_P(PreviewByName, KindByContent)
{
    const NamedCase &c = GetParam();
    const QString path
        = TestPictures::writeFile(dir.path(), QString::fromUtf8(c.fileName), c.bytes());
    // A default DecodeRequest, so no target area or quality is set.
    const Preview preview = preparePreview(path, {});
    // Outcomes are compared as ints so a mismatch prints numbers, and the preview's error text is
    // added to the failure message.
    EXPECT_EQ(int(preview.outcome), int(c.outcome)) << qPrintable(preview.error);
    EXPECT_EQ(preview.statusText(), QString::fromUtf8(c.status));
    // An image is produced only for Shown: TooLarge knows the size but yields no image.
    EXPECT_EQ(preview.image.isNull(), c.outcome != PreviewOutcome::Shown);
    if (c.outcome == PreviewOutcome::DecodeFailed) {
        EXPECT_FALSE(preview.error.isEmpty());
    }
}

// The row's name becomes the test name suffix, so names must stay unique and be made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, PreviewByName, testing::ValuesIn(kNamedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Refused without being opened for reading: a FIFO would block the reader for good.
TEST(PreviewFiles, SpecialFilesAndMissingOnes)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("a.jpg"));
    // The FIFO and the folder carry image extensions, so only their file type can cause the
    // refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("b.gif"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Both special files give the same outcome and message, and an empty status.
    for (const QString &path : {fifo, folder}) {
        const Preview preview = preparePreview(path, {});
        EXPECT_EQ(int(preview.outcome), int(PreviewOutcome::FileFailed));
        EXPECT_EQ(preview.error, QStringLiteral("To nie jest zwykły plik."));
        EXPECT_TRUE(preview.statusText().isEmpty());
    }
    const Preview missing = preparePreview(dir.filePath(QStringLiteral("gone.png")), {});
    EXPECT_EQ(int(missing.outcome), int(PreviewOutcome::FileFailed));
    // A missing file reports the system's text for a nonexistent path rather than the
    // not-a-regular-file message.
    EXPECT_EQ(missing.error, QStringLiteral("No such file or directory"));
}

// The status and the tag's size are the header's at any scale or quality.
TEST(PreviewFiles, SizeIsTheHeadersAtAnyScale)
{
    QTemporaryDir dir;
    const QString path
        = TestPictures::writeFile(dir.path(), QStringLiteral("duze.jpg"), TestPictures::jpeg({400, 320}));
    // Area 50x40 with highQuality off: the decoded image takes the area while size keeps the
    // header's 400x320.
    DecodeRequest stretched;
    stretched.area = QSize(50, 40);
    stretched.highQuality = false;
    const Preview preview = preparePreview(path, stretched);
    ASSERT_EQ(int(preview.outcome), int(PreviewOutcome::Shown));
    EXPECT_EQ(preview.image.size(), QSize(50, 40));
    EXPECT_EQ(preview.size, QSize(400, 320));
    EXPECT_TRUE(preview.statusText().endsWith(QStringLiteral(", 400x320")));
}

TEST(PreviewFiles, ThumbnailFitsTheBoxWithItsAspect)
{
    QTemporaryDir dir;
    const QString wide
        = TestPictures::writeFile(dir.path(), QStringLiteral("w.jpg"), TestPictures::jpeg({300, 100}));
    const QString text
        = TestPictures::writeFile(dir.path(), QStringLiteral("t.png"), QByteArray("text"));
    // 300x100 into a 32x32 box keeps the aspect: width 32, height 32*100/300 = 10.67, accepted as
    // 10 or 11 whichever way the scaler rounds.
    const QSize thumbnail = makeThumbnail(wide, QSize(32, 32)).size();
    EXPECT_EQ(thumbnail.width(), 32);
    EXPECT_TRUE(thumbnail.height() == 10 || thumbnail.height() == 11) << thumbnail.height();
    // A file that is not an image gives a null thumbnail.
    EXPECT_TRUE(makeThumbnail(text, QSize(32, 32)).isNull());
}

// Reads a stream from its start. Reading to the end leaves the position at the end, so what
// runInfo writes later follows the earlier output.
QString readAll(std::FILE *file)
{
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    // fread returns 0 at end of file or on error, which ends the loop.
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, qsizetype(n));
    return QString::fromUtf8(bytes);
}

TEST(InfoMode, StatusLinesOnOutErrorsOnErrAndTheExitStatus)
{
    QTemporaryDir dir;
    const QString good
        = TestPictures::writeFile(dir.path(), QStringLiteral("A.gif"), TestPictures::gif({}));
    const QString text = TestPictures::writeFile(dir.path(), QStringLiteral("b.jpg"), "hello");
    const QString bad
        = TestPictures::writeFile(dir.path(), QStringLiteral("c.gif"), QByteArray("GIF89a"));
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    ASSERT_TRUE(out && err);
    // An unrecognised file is not a failure: the exit status stays 0, its line goes to out and
    // nothing goes to err.
    EXPECT_EQ(runInfo({good, text}, out, err), 0);
    // Names are lower-cased in the lines ("A.gif" prints as "a.gif"), one line per file in
    // argument order.
    EXPECT_EQ(readAll(out), QStringLiteral("a.gif, 1kB, 16x16\nb.jpg, 1kB, nierozpoznany format\n"));
    EXPECT_EQ(readAll(err), QString());
    // The same streams are reused, so err still holds nothing from the first run while out holds
    // both runs. Any failed file makes the status 1, and the files after it are still reported.
    EXPECT_EQ(runInfo({bad, dir.filePath(QStringLiteral("none.png")), good}, out, err), 1);
    // SkipEmptyParts drops the empty piece after the final newline.
    const QStringList errors = readAll(err).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), 2);
    // Only the "name: " prefix of the truncated GIF's message is fixed, not its text.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("c.gif: "))) << qPrintable(errors[0]);
    EXPECT_EQ(errors[1], QStringLiteral("none.png: No such file or directory"));
    // endsWith, because out still holds the first run's two lines.
    EXPECT_TRUE(readAll(out).endsWith(QStringLiteral("a.gif, 1kB, 16x16\n")));
    std::fclose(out);
    std::fclose(err);
}

} // namespace
