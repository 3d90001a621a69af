/*
 * Decodes JPEG, GIF and PNG bytes into a DecodedPicture or a DecodeError, checking each picture's
 * pixel count against kMaxPreviewPixels before allocating. JPEG runs through libjpeg with its
 * error handler and progress monitor redirected by longjmp back into runJpeg, which picks a DCT
 * scale with jpegScaleEighths and turns CMYK into RGB row by row. GIF reads records through giflib
 * until the first image, paints it onto the logical screen and may subsample it for thumbnails.
 * PNG thumbnails are read row by row through libpng, keeping every subsampleStep-th row and
 * column; interlaced files and non-thumbnails go through Qt's reader. Each decoder polls the
 * request's cancellation flag between rows.
 */
#include "imagedecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QSysInfo>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace Pictures {

namespace {

qint64 pixelsOf(qint64 width, qint64 height)
{
    return width * height;
}

// Rounds up, as libjpeg's scaled output does: a side of 1001 at 1/8 gives (1001 + 7) / 8 = 126.
qint64 scaledSide(qint64 side, int eighths)
{
    return (side * eighths + 7) / 8;
}

bool isCancelled(const DecodeRequest &request)
{
    // A request without a flag is never cancelled; relaxed loading is enough because only the
    // flag's own value is read.
    return request.cancelled && request.cancelled->load(std::memory_order_relaxed);
}

DecodeError outOfMemory()
{
    return DecodeError{DecodeErrorCode::OutOfMemory, QStringLiteral("Out of memory")};
}

// ---- JPEG ---------------------------------------------------------------------------------

// libjpeg's default error handler ends the process; ours jumps back to the decoder, which
// frees the decompressor and reports the library's text.
struct JpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    int warnings = 0;
};

struct JpegProgress
{
    jpeg_progress_mgr pub;
    const DecodeRequest *request = nullptr;
    bool cancelled = false;
    bool tooManyScans = false;
};

// Installed as error_exit: formats the library's message into the manager, then jumps back to the
// setjmp in runJpeg instead of returning, since libjpeg must not continue after an error.
[[noreturn]] void jpegError(j_common_ptr cinfo)
{
    auto *errors = reinterpret_cast<JpegErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (corrupt data, a premature end of file) are counted, never printed.
void jpegMessage(j_common_ptr cinfo, int level)
{
    // Negative levels are libjpeg's warnings; the count later sets DecodedPicture::damaged.
    // Positive levels are trace messages and are dropped.
    if (level < 0)
        ++reinterpret_cast<JpegErrorManager *>(cinfo->err)->warnings;
}

// Called by libjpeg during decoding; both jumps here land in runJpeg's setjmp, and decodeJpeg
// reads the flags this sets to choose between Cancelled and Corrupt.
void jpegProgress(j_common_ptr cinfo)
{
    auto *progress = reinterpret_cast<JpegProgress *>(cinfo->progress);
    auto *errors = reinterpret_cast<JpegErrorManager *>(cinfo->err);
    if (cinfo->is_decompressor
        && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        progress->tooManyScans = true;
        std::snprintf(errors->message, sizeof errors->message,
                      "More than %d scans in a progressive JPEG file", kMaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
    if (isCancelled(*progress->request)) {
        progress->cancelled = true;
        std::longjmp(errors->jump, 1);
    }
    if (progress->request->progressStep)
        progress->request->progressStep();
}

// Adobe's CMYK JPEG files store the inks inverted (0 = full ink), others as they are.
void cmykToRgb32(const JSAMPLE *cmyk, QRgb *out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            // Non-inverted data is flipped so that both cases use the same convention, 255 meaning
            // no ink; each channel is then scaled by the black value, e.g. c = 200, k = 128 gives
            // 200 * 128 / 255 = 100.
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// The libjpeg calls, kept apart so that a long jump crosses no C++ object's lifetime: every
// object that outlives a jump is made by the caller before the jump point.
struct JpegJob
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    JpegProgress progress;
    DecodedPicture picture;
    std::vector<JSAMPLE> row;
    bool outOfMemory = false;
    bool cancelled = false;
};

// False when the library failed (errors.message tells) or the job was cancelled.
bool runJpeg(JpegJob &job, QByteArrayView bytes, const DecodeRequest &request)
{
    jpeg_decompress_struct &cinfo = job.cinfo;
    // Every libjpeg error and cancellation from the progress monitor returns here as false; job
    // and its members live in the caller so they survive the jump.
    if (setjmp(job.errors.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    // Caps the memory libjpeg's manager will use for this picture at 1 GiB.
    cinfo.mem->max_memory_to_use = 1024L * 1024 * 1024;
    cinfo.progress = &job.progress.pub;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    job.picture.size = QSize(int(cinfo.image_width), int(cinfo.image_height));

    const int eighths = jpegScaleEighths(job.picture.size, request.area);
    // A progressive file keeps every coefficient of the full picture in memory at any scale.
    if (eighths == 0
        || (cinfo.progressive_mode
            && pixelsOf(cinfo.image_width, cinfo.image_height) > kMaxPreviewPixels)) {
        job.picture.tooLarge = true;
        return true;
    }
    cinfo.scale_num = unsigned(eighths);
    cinfo.scale_denom = 8;
    // JDCT_ISLOW with fancy upsampling and block smoothing is the slower, better pass; the fast
    // DCT skips both.
    cinfo.dct_method = request.highQuality ? JDCT_ISLOW : JDCT_IFAST;
    cinfo.do_fancy_upsampling = request.highQuality ? TRUE : FALSE;
    cinfo.do_block_smoothing = request.highQuality ? TRUE : FALSE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // For non-CMYK output libjpeg writes pixels straight into the QImage row, so the byte order
    // must match Format_RGB32 in memory: B, G, R, X on a little-endian machine, X, R, G, B on a
    // big-endian one. CMYK goes through a separate buffer and cmykToRgb32.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
#else
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(&cinfo);

    const int width = int(cinfo.output_width);
    // The output size is the scaled one, while picture.size keeps the header's size.
    job.picture.image = QImage(width, int(cinfo.output_height), QImage::Format_RGB32);
    if (job.picture.image.isNull()) {
        job.outOfMemory = true;
        return false;
    }
    if (cmyk)
        job.row.resize(size_t(width) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (isCancelled(request)) {
            job.cancelled = true;
            return false;
        }
        auto *line = reinterpret_cast<QRgb *>(
            job.picture.image.scanLine(int(cinfo.output_scanline)));
        JSAMPROW target = cmyk ? job.row.data() : reinterpret_cast<JSAMPROW>(line);
        // A call that yields no row ends the loop, leaving the remaining rows as the QImage
        // constructor left them.
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            break;
        if (cmyk)
            cmykToRgb32(job.row.data(), line, width, cinfo.saw_Adobe_marker);
    }
    // Corrupt data and early ends only produce warnings in libjpeg, so a warned picture is still
    // returned, marked damaged.
    job.picture.damaged = job.errors.warnings > 0;
    return true;
}

// ---- GIF ----------------------------------------------------------------------------------

struct GifSource
{
    QByteArrayView bytes;
    qsizetype position = 0;
};

// giflib's input callback: copies up to length bytes from the view and returns how many it copied,
// 0 once the bytes run out.
int readGifBytes(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *source = static_cast<GifSource *>(gif->UserData);
    const qsizetype count = std::min<qsizetype>(length, source->bytes.size() - source->position);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, source->bytes.data() + source->position, size_t(count));
    source->position += count;
    return int(count);
}

QString gifErrorText(int code)
{
    const char *text = GifErrorString(code);
    // Falls back to the numeric code when giflib has no text for it.
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

struct GifCloser
{
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};

// ---- PNG thumbnails ------------------------------------------------------------------------

// A PNG read row by row through libpng, keeping every step-th row and column: a 3000 × 2000
// picture becomes a thumbnail without its 24 MB of pixels ever being held.
struct PngJob
{
    QByteArrayView source;
    qsizetype position = 0;
    const DecodeRequest *request = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    DecodedPicture picture;
    std::vector<png_byte> row;
    int rowsRead = 0;
    bool interlaced = false;
    bool cancelled = false;
    bool outOfMemory = false;
    char message[200] = {};

    // Destroys whatever png_create_read_struct and png_create_info_struct made; an info pointer
    // that is still null is not passed.
    ~PngJob() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void pngRead(png_structp png, png_bytep out, size_t length)
{
    auto *job = static_cast<PngJob *>(png_get_io_ptr(png));
    // Reading past the end raises a libpng error, which pngError turns into a jump back to
    // runPngThumbnail.
    if (qsizetype(length) > job->source.size() - job->position)
        png_error(png, "Truncated PNG file");
    std::memcpy(out, job->source.data() + job->position, length);
    job->position += qsizetype(length);
}

[[noreturn]] void pngError(png_structp png, png_const_charp text)
{
    auto *job = static_cast<PngJob *>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", text ? text : "PNG error");
    png_longjmp(png, 1);
}

// Warnings are ignored.
void pngWarning(png_structp, png_const_charp) {}

// Only plain locals here: libpng's errors jump back to the setjmp below.
bool runPngThumbnail(PngJob &job)
{
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, pngError, pngWarning);
    if (!job.png) {
        job.outOfMemory = true;
        return false;
    }
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        job.outOfMemory = true;
        return false;
    }
    // Errors from here on, including truncated data, land here; rowsRead then tells decodePng
    // whether any rows made it into the image.
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    png_set_read_fn(job.png, &job, pngRead);
    png_read_info(job.png, job.info);
    const png_uint_32 width = png_get_image_width(job.png, job.info);
    const png_uint_32 height = png_get_image_height(job.png, job.info);
    // Large header values are clamped to INT_MAX for QSize; the pixel check uses the unclamped
    // values.
    job.picture.size = QSize(int(std::min<png_uint_32>(width, INT_MAX)),
                             int(std::min<png_uint_32>(height, INT_MAX)));
    if (pixelsOf(width, height) > kMaxPreviewPixels) {
        job.picture.tooLarge = true;
        return false;
    }
    // Interlaced rows arrive in passes, so subsampling one row at a time does not apply; decodePng
    // reads these whole instead.
    if (png_get_interlace_type(job.png, job.info) != PNG_INTERLACE_NONE) {
        job.interlaced = true;
        return false;
    }
    // Every kind of pixel becomes 8-bit B, G, R, A: QImage's ARGB32 in memory on a
    // little-endian machine.
    png_set_expand(job.png);
    png_set_strip_16(job.png);
    png_set_gray_to_rgb(job.png);
    png_set_add_alpha(job.png, 0xFF, PNG_FILLER_AFTER);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_bgr(job.png);
    else
        png_set_swap_alpha(job.png);
    png_read_update_info(job.png, job.info);
    // The transforms above should give exactly four bytes per pixel, since the copy loop reads
    // each pixel as one 32-bit word.
    if (png_get_rowbytes(job.png, job.info) != size_t(width) * 4)
        png_error(job.png, "Unexpected PNG row layout");
    const int step = subsampleStep(job.picture.size, job.request->area);
    // Rounded up: a 3000-wide row with step 5 keeps 600 columns, 0, 5, … 2995.
    const int keptWidth = int((width + step - 1) / step);
    const int keptHeight = int((height + step - 1) / step);
    job.picture.image = QImage(keptWidth, keptHeight, QImage::Format_ARGB32);
    if (job.picture.image.isNull()) {
        job.outOfMemory = true;
        return false;
    }
    job.picture.image.fill(Qt::transparent);
    job.row.resize(size_t(width) * 4);
    for (png_uint_32 y = 0; y < height; ++y) {
        if (isCancelled(*job.request)) {
            job.cancelled = true;
            return false;
        }
        png_read_row(job.png, job.row.data(), nullptr);
        job.rowsRead = int(y) + 1;
        // Only rows 0, step, 2 × step … are copied, into row y / step: with step 5 row 1995 lands
        // in row 399.
        if (y % png_uint_32(step) != 0)
            continue;
        const auto *in = reinterpret_cast<const quint32 *>(job.row.data());
        auto *out = reinterpret_cast<quint32 *>(job.picture.image.scanLine(int(y) / step));
        for (int x = 0; x < keptWidth; ++x)
            out[x] = in[size_t(x) * size_t(step)];
    }
    return true;
}

} // namespace

int subsampleStep(QSize size, QSize area)
{
    // An empty area or picture means no subsampling.
    if (area.isEmpty() || size.isEmpty())
        return 1;
    // The fitted size is the picture divided by the larger of the two ratios; twice it remains.
    const double ratio = std::max(double(size.width()) / area.width(),
                                  double(size.height()) / area.height());
    // A 3000 × 2000 picture fitted to 300 × 200 has ratio 10, step 5, keeping 600 × 400, twice the
    // fitted size. A ratio below 4 gives step 1.
    return std::max(1, int(ratio / 2));
}

int jpegScaleEighths(QSize size, QSize area)
{
    int eighths = 8;
    if (!area.isEmpty()) {
        // Takes the smallest n whose scaled sides both reach the area: 1600 × 1200 into 400 × 300
        // gives n = 1 at 200 × 150, too small, then n = 2 at 400 × 300.
        for (int n = 1; n <= 8; ++n) {
            if (scaledSide(size.width(), n) >= area.width()
                && scaledSide(size.height(), n) >= area.height()) {
                eighths = n;
                break;
            }
        }
    }
    // Then shrinks while the scaled picture is above kMaxPreviewPixels: a 20000 × 20000 picture
    // drops from 8 to 3, 7500 × 7500 = 56 250 000 pixels; 0 when 1/8 is still too large.
    while (eighths > 0
           && pixelsOf(scaledSide(size.width(), eighths), scaledSide(size.height(), eighths))
                  > kMaxPreviewPixels)
        --eighths;
    return eighths;
}

DecodeResult decodeJpeg(QByteArrayView bytes, const DecodeRequest &request)
{
    JpegJob job;
    // The error and progress hooks are set before runJpeg's setjmp and jpeg_create_decompress,
    // which need the error manager in place.
    job.cinfo.err = jpeg_std_error(&job.errors.pub);
    job.errors.pub.error_exit = jpegError;
    job.errors.pub.emit_message = jpegMessage;
    job.progress.pub.progress_monitor = jpegProgress;
    job.progress.request = &request;
    const bool ok = runJpeg(job, bytes, request);
    // Called on both paths, after an error jump as well as after a full decode, to free libjpeg's
    // memory.
    jpeg_destroy_decompress(&job.cinfo);
    if (ok)
        return std::move(job.picture);
    // Cancellation is seen either between rows in runJpeg or in the progress monitor, hence the
    // two flags.
    if (job.cancelled || job.progress.cancelled)
        return DecodeError{DecodeErrorCode::Cancelled, {}};
    if (job.outOfMemory)
        return outOfMemory();
    return DecodeError{DecodeErrorCode::Corrupt, QString::fromLocal8Bit(job.errors.message)};
}

// The first image of the file, read record by record (a long animation is never read whole),
// drawn on the logical screen at its offset; what the image does not cover stays transparent.
DecodeResult decodeGif(QByteArrayView bytes, const DecodeRequest &request)
{
    GifSource source{bytes, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readGifBytes, &error));
    if (!gif)
        return DecodeError{DecodeErrorCode::Corrupt, gifErrorText(error)};

    // The transparent index comes from a graphics control extension read before the image; it
    // stays NO_TRANSPARENT_COLOR when there is none.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return DecodeError{DecodeErrorCode::Corrupt, gifErrorText(gif->Error)};
        if (record == TERMINATE_RECORD_TYPE)
            return DecodeError{DecodeErrorCode::Corrupt, QStringLiteral("No image in the GIF file")};
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return DecodeError{DecodeErrorCode::Corrupt, gifErrorText(gif->Error)};
            if (code == GRAPHICS_EXT_FUNC_CODE && block) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            // The rest of every extension's sub-blocks is read through to reach the next record.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return DecodeError{DecodeErrorCode::Corrupt, gifErrorText(gif->Error)};
            }
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return DecodeError{DecodeErrorCode::Corrupt, gifErrorText(gif->Error)};

    const GifImageDesc &desc = gif->Image;
    DecodedPicture picture;
    QSize screen(gif->SWidth, gif->SHeight);
    // A screen with a zero side is replaced by the extent of the image itself.
    if (screen.isEmpty())
        screen = QSize(desc.Left + desc.Width, desc.Top + desc.Height);
    picture.size = screen;
    // The image's own rectangle counts too: its rows are decoded even where the screen clips
    // them, and a few kilobytes of LZW codes make millions of pixels.
    if (pixelsOf(screen.width(), screen.height()) > kMaxPreviewPixels
        || pixelsOf(desc.Width, desc.Height) > kMaxPreviewPixels) {
        picture.tooLarge = true;
        return picture;
    }
    const ColorMapObject *colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colours)
        return DecodeError{DecodeErrorCode::Corrupt, QStringLiteral("No colour map in the GIF file")};
    // After the substitution above, an empty screen means the image itself has no width or height.
    if (screen.isEmpty() || desc.Width <= 0 || desc.Height <= 0)
        return DecodeError{DecodeErrorCode::Corrupt, QStringLiteral("Empty GIF picture")};

    // A thumbnail keeps every keep-th row and column of the screen.
    const int keep = request.thumbnail ? subsampleStep(screen, request.area) : 1;
    const QSize kept((screen.width() + keep - 1) / keep, (screen.height() + keep - 1) / keep);
    picture.image = QImage(kept, QImage::Format_ARGB32);
    if (picture.image.isNull())
        return outOfMemory();
    picture.image.fill(Qt::transparent);
    QRgb palette[256];
    for (int i = 0; i < 256; ++i) {
        // Indices outside the colour map become opaque black; the transparent one becomes 0, fully
        // transparent.
        if (i < colours->ColorCount && i != transparent) {
            const GifColorType &c = colours->Colors[i];
            palette[i] = qRgb(c.Red, c.Green, c.Blue);
        } else {
            palette[i] = i == transparent ? 0 : qRgb(0, 0, 0);
        }
    }

    std::vector<GifPixelType> line(size_t(std::max(desc.Width, 1)));
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
    // every 2nd from 1.
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0;
        const int step = desc.Interlace ? kStep[pass] : 1;
        // Non-interlaced images use one pass of start 0, step 1. Every row is read from giflib
        // even when skipped below, since giflib gives lines in file order.
        for (int row = start; row < desc.Height; row += step) {
            if (isCancelled(request))
                return DecodeError{DecodeErrorCode::Cancelled, {}};
            if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) {
                // A truncated or damaged file: what was read stays.
                picture.damaged = true;
                return picture;
            }
            const int y = desc.Top + row;
            // Rows below the screen, and rows that are not kept by the thumbnail step, are read
            // but not drawn.
            if (y >= screen.height() || y % keep != 0)
                continue;
            auto *out = reinterpret_cast<QRgb *>(picture.image.scanLine(y / keep));
            // The image's first column that falls on a kept screen column.
            for (int x = (keep - desc.Left % keep) % keep;
                 x < desc.Width && desc.Left + x < screen.width(); x += keep) {
                const GifPixelType index = line[size_t(x)];
                // Transparent pixels leave what is already in the row, which is transparent after
                // the fill above.
                if (index != transparent)
                    out[(desc.Left + x) / keep] = palette[index];
            }
        }
    }
    return picture;
}

DecodeResult decodePng(QByteArrayView bytes, const DecodeRequest &request)
{
    // Only a thumbnail with a target area uses the libpng row reader; every other PNG goes to Qt's
    // reader below.
    if (request.thumbnail && !request.area.isEmpty()) {
        PngJob job;
        job.source = bytes;
        job.request = &request;
        if (runPngThumbnail(job))
            return std::move(job.picture);
        if (job.cancelled)
            return DecodeError{DecodeErrorCode::Cancelled, {}};
        if (job.outOfMemory)
            return outOfMemory();
        if (!job.interlaced) {
            // What was read of a damaged file stays, as for the other kinds.
            if (job.rowsRead > 0) {
                job.picture.damaged = true;
                return std::move(job.picture);
            }
            if (job.picture.tooLarge)
                return std::move(job.picture);
            return DecodeError{DecodeErrorCode::Corrupt, QString::fromLocal8Bit(job.message)};
        }
        // Interlaced rows come in passes over the whole picture: read it whole below.
    }
    // fromRawData wraps the bytes without copying them, so bytes must outlive the reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The picture is read as stored, without turning it by its orientation data.
    reader.setAutoTransform(false);
    DecodedPicture picture;
    picture.size = reader.size();
    if (!picture.size.isValid())
        return DecodeError{DecodeErrorCode::Corrupt, reader.errorString()};
    // The size comes from the header alone, so an oversized picture is refused before any pixels
    // are allocated.
    if (pixelsOf(picture.size.width(), picture.size.height()) > kMaxPreviewPixels) {
        picture.tooLarge = true;
        return picture;
    }
    if (!reader.read(&picture.image))
        return DecodeError{DecodeErrorCode::Corrupt, reader.errorString()};
    return picture;
}

DecodeResult decodePicture(ImageKind kind, QByteArrayView bytes, const DecodeRequest &request)
{
    switch (kind) {
    case ImageKind::Jpeg:
        return decodeJpeg(bytes, request);
    case ImageKind::Gif:
        return decodeGif(bytes, request);
    case ImageKind::Png:
        return decodePng(bytes, request);
    case ImageKind::Unknown:
        break;
    }
    // Asserts in debug builds; other builds report the unknown kind as a corrupt picture.
    Q_ASSERT(false);
    return DecodeError{DecodeErrorCode::Corrupt, QStringLiteral("Unknown picture kind")};
}

} // namespace Pictures
