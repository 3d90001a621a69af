/*
 * Builds small pictures in memory for the tests: JPEGs through libjpeg's compressor writing to a
 * memory buffer, GIFs through giflib's encoder appending to a QByteArray, and PNGs through QImage.
 * withJpegSize and withPngSize patch the stored dimensions of finished files, and the PNG helper
 * makes the header checksum match again. makeMap and gifColour share one colour formula, so tests
 * can predict the colour of each GIF index. writeFile puts the bytes on disk for the window tests.
 */
#include "pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <zlib.h>

namespace TestPictures {

namespace {

// Compresses rows given as components per pixel (1 grey, 3 RGB, 4 CMYK).
QByteArray compress(QSize size, J_COLOR_SPACE space, int components, bool progressive,
                    const std::vector<unsigned char> &pixels)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    // libjpeg grows the buffer itself with malloc, which is why it is released with std::free once
    // copied.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = JDIMENSION(size.width());
    cinfo.image_height = JDIMENSION(size.height());
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // Must follow in_color_space, because the defaults are chosen from that colour space.
    jpeg_set_defaults(&cinfo);
    if (space == JCS_CMYK)
        jpeg_set_colorspace(&cinfo, JCS_CMYK); // writes Adobe's marker: inks stored inverted
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Bytes per row; 64 RGB pixels give 64 * 3 = 192.
    const size_t stride = size_t(size.width()) * size_t(components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes a non-const row but only reads it.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(length));
    std::free(buffer);
    return bytes;
}

// giflib's output callback: UserData is the QByteArray given to EGifOpen, and returning length
// reports every byte written.
int writeGifBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// Sixteen entries from the same formula as gifColour. Global index 1 is (16, 239, 100); local
// index 1 is (247, 10, 200).
ColorMapObject *makeMap(bool local)
{
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) {
        const QColor c = local ? QColor(255 - i * 8, i * 10, 200) : QColor(i * 16, 255 - i * 16, 100);
        colours[i] = GifColorType{GifByteType(c.red()), GifByteType(c.green()),
                                  GifByteType(c.blue())};
    }
    return GifMakeMapObject(16, colours);
}

} // namespace

QByteArray jpeg(QSize size, JpegKind kind, QColor colour)
{
    // Pixel count; 64x48 gives 3072, or 9216 RGB bytes.
    const size_t count = size_t(size.width()) * size_t(size.height());
    std::vector<unsigned char> pixels;
    switch (kind) {
    case JpegKind::Baseline:
    case JpegKind::Progressive:
        for (size_t i = 0; i < count; ++i)
            pixels.insert(pixels.end(), {uchar(colour.red()), uchar(colour.green()),
                                         uchar(colour.blue())});
        return compress(size, JCS_RGB, 3, kind == JpegKind::Progressive, pixels);
    case JpegKind::Grey:
        // A grey JPEG takes its level from the colour's red part only.
        pixels.assign(count, uchar(colour.red()));
        return compress(size, JCS_GRAYSCALE, 1, false, pixels);
    case JpegKind::AdobeCmyk: {
        // Inverted inks as Adobe stores them: 255 is no ink, so with no black (K = 255) the
        // stored C, M, Y are the red, green and blue that the decoder should give.
        for (size_t i = 0; i < count; ++i)
            pixels.insert(pixels.end(), {uchar(colour.red()), uchar(colour.green()),
                                         uchar(colour.blue()), uchar(255)});
        return compress(size, JCS_CMYK, 4, false, pixels);
    }
    }
    // Reached only for a value outside the four kinds.
    return {};
}

QByteArray twoToneJpeg(QSize size, QColor top, QColor bottom)
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < size.height(); ++y) {
        // Rows below height / 2 take the top colour: a height of 5 gives rows 0 and 1 top, and
        // rows 2 to 4 bottom.
        const QColor c = y < size.height() / 2 ? top : bottom;
        for (int x = 0; x < size.width(); ++x)
            pixels.insert(pixels.end(), {uchar(c.red()), uchar(c.green()), uchar(c.blue())});
    }
    return compress(size, JCS_RGB, 3, false, pixels);
}

QByteArray noisyJpeg(QSize size)
{
    std::vector<unsigned char> pixels(size_t(size.width()) * size_t(size.height()) * 3);
    // A fixed seed and a linear congruential step, using its top byte, give the same pixels every
    // run.
    quint32 state = 12345;
    for (unsigned char &value : pixels) {
        state = state * 1103515245u + 12345u;
        value = uchar(state >> 24);
    }
    return compress(size, JCS_RGB, 3, false, pixels);
}

QByteArray withJpegSize(QByteArray jpeg, QSize size)
{
    // Scans after the two-byte start for the first FF C0 or FF C2 frame header. The bound keeps
    // the width bytes at i + 7 and i + 8 inside the data.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const uchar marker = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // After the marker come a two-byte length and a one-byte precision, so height is at i
            // + 5 and width at i + 7, each cut to 16 bits. With no frame header the bytes are
            // returned unchanged.
            qToBigEndian<quint16>(quint16(size.height()), jpeg.data() + i + 5);
            qToBigEndian<quint16>(quint16(size.width()), jpeg.data() + i + 7);
            return jpeg;
        }
    }
    return jpeg;
}

QColor gifColour(const GifImage &layout, int index)
{
    return layout.localMap ? QColor(255 - index * 8, index * 10, 200)
                         : QColor(index * 16, 255 - index * 16, 100);
}

QByteArray gif(const GifImage &layout)
{
    QByteArray bytes;
    int error = 0;
    GifFileType *file = EGifOpen(&bytes, writeGifBytes, &error);
    // Marks the file as GIF89a.
    EGifSetGifVersion(file, true);
    ColorMapObject *global = makeMap(false);
    // Colour resolution 8, background index 0, and the global map.
    EGifPutScreenDesc(file, layout.screen.width(), layout.screen.height(), 8, 0, global);
    // The control extension must come before the image it applies to.
    if (layout.transparent >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = layout.transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
    }
    ColorMapObject *local = layout.localMap ? makeMap(true) : nullptr;
    const QRect r = layout.rect;
    EGifPutImageDesc(file, r.x(), r.y(), r.width(), r.height(), layout.interlaced, local);
    std::vector<GifPixelType> line(size_t(r.width()));
    const auto putRow = [&](int y) {
        for (int x = 0; x < r.width(); ++x)
            line[size_t(x)] = GifPixelType(x == 0 ? 0 : (1 + y) % 16);
        EGifPutLine(file, line.data(), r.width());
    };
    // EGifPutLine takes rows in file order, so interlaced rows go pass by pass. For the default 9
    // rows that is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7.
    if (layout.interlaced) {
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < r.height(); y += kStep[pass])
                putRow(y);
    } else {
        for (int y = 0; y < r.height(); ++y)
            putRow(y);
    }
    if (layout.secondFrame) {
        // Covers the whole screen and has no local map, so it uses the global map.
        EGifPutImageDesc(file, 0, 0, layout.screen.width(), layout.screen.height(), false, nullptr);
        std::vector<GifPixelType> full(size_t(layout.screen.width()), 15);
        for (int y = 0; y < layout.screen.height(); ++y)
            EGifPutLine(file, full.data(), layout.screen.width());
    }
    // The maps are freed only after the file is closed.
    EGifCloseFile(file, &error);
    GifFreeMapObject(global);
    if (local)
        GifFreeMapObject(local);
    return bytes;
}

QByteArray png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray withPngSize(QByteArray png, QSize size)
{
    // Signature (8), then IHDR: length (4), "IHDR", width, height, 5 more bytes, CRC.
    qToBigEndian<quint32>(quint32(size.width()), png.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), png.data() + 20);
    // The checksum runs over 17 bytes from offset 12, "IHDR" and its 13 data bytes, and is stored
    // right after them at 12 + 4 + 13 = 29.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(png.constData() + 12), 17);
    qToBigEndian<quint32>(quint32(crc), png.data() + 29);
    return png;
}

QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir + u'/' + name;
    QFile file(path);
    // When the file cannot be opened nothing is written, yet the path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace TestPictures
