// obrazak's decoding and listing beside Qt's own readers, on pictures the program makes in a
// temporary folder (never committed):
// - the preview of a 6000x4000 JPEG stretched to 800x600 against QImageReader::read() plus
//   QImage::scaled, and against QImageReader with setScaledSize; the natural-size decode
//   against QImageReader::read();
// - a folder of 2000 pictures (JPEG, GIF, PNG; every 50th 3000x2000): its listing against
//   QDir::entryInfoList with the same filters; every thumbnail on one thread and on two; and
//   the file list making them for all rows while a 10 ms timer ticks on the GUI thread (the
//   longest gap between ticks beside the median time of one thumbnail).
#include "imagebrowser/preview.h"
#include "shellcontrols/folderlisting.h"
#include "shellcontrols/ui/filelist.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <ctime>
#include <functional>
#include <atomic>
#include <vector>

namespace {

const QSize kArea(800, 600);
const QString kMask = QStringLiteral("*.jpg;*.jpeg;*.jpe;*.gif;*.png;");
const QStringList kFilters{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                           QStringLiteral("*.jpe"), QStringLiteral("*.gif"),
                           QStringLiteral("*.png")};
constexpr int kFolderPictures = 2000;
const QSize kThumbnailBox(32, 32);

// A smooth picture with some detail, compressed like a photograph.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 255) / size.width(), (y * 255) / size.height(),
                           ((x ^ y) & 0x3F) + 96);
    }
    return image;
}

bool save(const QImage &image, const QString &path, const char *format)
{
    QImageWriter writer(path, format);
    writer.setQuality(90);
    return writer.write(image);
}

int writeGifBytes(GifFileType *gif, const GifByteType *data, int length)
{
    return int(static_cast<QFile *>(gif->UserData)->write(reinterpret_cast<const char *>(data),
                                                          length));
}

// A grey GIF of the photo's kind (giflib writes it; Qt has no GIF writer).
bool saveGif(QSize size, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    int error = 0;
    GifFileType *gif = EGifOpen(&file, writeGifBytes, &error);
    if (!gif)
        return false;
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    bool ok = EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, size.width(), size.height(), false, nullptr)
                     == GIF_OK;
    std::vector<GifPixelType> line(size_t(size.width()));
    for (int y = 0; ok && y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            line[size_t(x)] = GifPixelType((x * 255 / size.width() + y * 255 / size.height()) / 2
                                           + ((x ^ y) & 7));
        ok = EGifPutLine(gif, line.data(), size.width()) == GIF_OK;
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

struct Pictures
{
    QTemporaryDir dir;
    QString bigJpeg;
    QString folder;
    bool ok = false;

    Pictures()
    {
        bigJpeg = dir.filePath(QStringLiteral("big.jpg"));
        folder = dir.filePath(QStringLiteral("folder"));
        ok = dir.isValid() && save(photo({6000, 4000}), bigJpeg, "jpg") && QDir().mkdir(folder);
        const QImage small = photo({320, 240});
        const QImage large = photo({3000, 2000});
        for (int i = 0; ok && i < kFolderPictures; ++i) {
            const QString base = folder + QStringLiteral("/p%1").arg(i, 4, 10, QChar(u'0'));
            const QImage &image = i % 50 == 0 ? large : small;
            switch (i % 3) {
            case 0:
                ok = save(image, base + QStringLiteral(".jpg"), "jpg");
                break;
            case 1:
                ok = save(image, base + QStringLiteral(".png"), "png");
                break;
            default:
                ok = saveGif(image.size(), base + QStringLiteral(".gif"));
            }
        }
    }
};

Pictures &pictures()
{
    static Pictures made;
    return made;
}

bool ready(benchmark::State &state)
{
    if (!pictures().ok)
        state.SkipWithError("the pictures could not be made");
    return pictures().ok;
}

void BM_PreviewStretched(benchmark::State &state)
{
    if (!ready(state))
        return;
    ImageBrowser::DecodeRequest request;
    request.area = kArea;
    for (auto _ : state) {
        const ImageBrowser::Preview preview = ImageBrowser::preparePreview(pictures().bigJpeg, request);
        benchmark::DoNotOptimize(preview.image.constBits());
    }
}

void BM_QImageReaderReadAndScale(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        QImageReader reader(pictures().bigJpeg);
        const QImage scaled = reader.read().scaled(kArea);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}

void BM_QImageReaderScaledSize(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        QImageReader reader(pictures().bigJpeg);
        reader.setScaledSize(kArea);
        const QImage scaled = reader.read();
        benchmark::DoNotOptimize(scaled.constBits());
    }
}

void BM_PreviewNatural(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        const ImageBrowser::Preview preview = ImageBrowser::preparePreview(pictures().bigJpeg, {});
        benchmark::DoNotOptimize(preview.image.constBits());
    }
}

void BM_QImageReaderRead(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        QImageReader reader(pictures().bigJpeg);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ListFolder(benchmark::State &state)
{
    if (!ready(state))
        return;
    const ShellControls::FileMask mask(kMask);
    for (auto _ : state) {
        const auto listing = ShellControls::listFolder(pictures().folder, mask);
        benchmark::DoNotOptimize(&listing);
    }
}

void BM_QDirEntryInfoList(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        const QFileInfoList files = QDir(pictures().folder)
                                        .entryInfoList(kFilters, QDir::Files, QDir::Name
                                                                                  | QDir::IgnoreCase);
        // The list shows size and date: ask for them as the list does.
        qint64 total = 0;
        for (const QFileInfo &file : files)
            total += file.size() + file.lastModified().toSecsSinceEpoch();
        benchmark::DoNotOptimize(total);
    }
}

QStringList folderPaths()
{
    QStringList paths;
    for (const QFileInfo &file : QDir(pictures().folder).entryInfoList(kFilters, QDir::Files))
        paths.append(file.filePath());
    return paths;
}

// Every thumbnail of the folder; the argument is the number of threads.
void BM_AllThumbnails(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QStringList paths = folderPaths();
    QThreadPool pool;
    pool.setMaxThreadCount(int(state.range(0)));
    for (auto _ : state) {
        std::atomic<int> made = 0;
        for (const QString &path : paths)
            pool.start([&made, path] {
                if (!ImageBrowser::makeThumbnail(path, kThumbnailBox).isNull())
                    ++made;
            });
        pool.waitForDone();
        if (made.load() != paths.size())
            state.SkipWithError("a thumbnail failed");
    }
    state.counters["pictures"] = double(paths.size());
}

// A 10 ms precise timer on the GUI thread, run in a local event loop until tick() says stop:
// the longest gap between ticks beyond the 10 ms, and the most processor time the GUI thread
// used between two ticks (its own work, whatever the rest of the system did meanwhile).
struct TickFigures
{
    double longestGapMs = 0;
    double busiestTickMs = 0;
    double elapsedMs = 0;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

TickFigures tickWhile(const std::function<bool()> &tick)
{
    TickFigures figures;
    QEventLoop loop;
    QElapsedTimer total;
    QElapsedTimer sinceTick;
    double cpuAtTick = threadCpuMs();
    QTimer ticks;
    // A coarse timer may fire up to 5 % late by design: that would count as a gap.
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double cpu = threadCpuMs();
        figures.longestGapMs =
            std::max(figures.longestGapMs, double(sinceTick.nsecsElapsed()) / 1e6 - 10.0);
        figures.busiestTickMs = std::max(figures.busiestTickMs, cpu - cpuAtTick);
        sinceTick.restart();
        if (!tick())
            loop.quit();
        cpuAtTick = threadCpuMs();
    });
    total.start();
    sinceTick.start();
    ticks.start();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    figures.elapsedMs = double(total.nsecsElapsed()) / 1e6;
    return figures;
}

// The file list making the thumbnails of every row while a user pages through it (a page down
// as soon as the rows in view have theirs), and a 10 ms timer ticks on the GUI thread: the
// longest gap between ticks, beside the median time of one thumbnail. For comparison, the same
// timer as long again while as many background threads make the thumbnails with no list at
// all: the gap the system alone gives a GUI thread that does nothing (other programs and the
// kernel's own threads share the processors).
void BM_FileListThumbnailsGuiGap(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QStringList paths = folderPaths();
    std::vector<double> singles;
    for (const QString &path : paths) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(ImageBrowser::makeThumbnail(path, kThumbnailBox).constBits());
        singles.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(singles.begin(), singles.end());
    const double median = singles[singles.size() / 2];
    TickFigures withList;
    TickFigures withoutList;
    for (auto _ : state) {
        ShellControls::FileList list;
        list.resize(400, 600);
        list.setThumbnailer(&ImageBrowser::makeThumbnail, kThumbnailBox);
        list.show();
        {
            QEventLoop listing;
            QObject::connect(&list, &ShellControls::FileList::listed, &listing,
                             &QEventLoop::quit);
            list.setFolder(pictures().folder);
            listing.exec();
        }
        QCoreApplication::processEvents(); // the first paint of the listing
        withList = tickWhile([&list] {
            if (list.thumbnailCount() >= kFolderPictures)
                return false;
            const QModelIndex bottom = list.indexAt(QPoint(0, list.viewport()->height() - 1));
            const int lastInView = bottom.isValid() ? bottom.row() : kFolderPictures - 1;
            if (list.thumbnailCount() > lastInView && lastInView + 1 < kFolderPictures)
                list.scrollTo(list.model()->index(lastInView + 1, 0),
                              QAbstractItemView::PositionAtTop);
            return true;
        });
        if (list.thumbnailCount() < kFolderPictures) {
            qWarning("made %d, scrolled to %d of %d", list.thumbnailCount(),
                     list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
            state.SkipWithError("the list did not make every thumbnail");
        }
    }
    {
        QThreadPool pool;
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        std::atomic<bool> stop = false;
        for (int worker = 0; worker < pool.maxThreadCount(); ++worker) {
            pool.start([&stop, &paths, worker, workers = pool.maxThreadCount()] {
                // Background threads as the list's own: nice 10.
                ::setpriority(PRIO_PROCESS, ::gettid(), 10);
                for (qsizetype i = worker; !stop.load(); i = (i + workers) % paths.size())
                    benchmark::DoNotOptimize(
                        ImageBrowser::makeThumbnail(paths[i], kThumbnailBox).constBits());
            });
        }
        QElapsedTimer clock;
        clock.start();
        withoutList = tickWhile([&] { return clock.elapsed() < qint64(withList.elapsedMs); });
        stop = true;
        pool.waitForDone();
    }
    state.counters["longest_gap_ms"] = withList.longestGapMs;
    state.counters["busiest_tick_ms"] = withList.busiestTickMs;
    state.counters["no_list_gap_ms"] = withoutList.longestGapMs;
    state.counters["median_thumbnail_ms"] = median;
}

// A full repaint of the list's rows in view, each with its thumbnail: what a page down costs
// the GUI thread.
void BM_FileListRepaintPage(benchmark::State &state)
{
    if (!ready(state))
        return;
    ShellControls::FileList list;
    list.resize(400, 600);
    list.setThumbnailer(&ImageBrowser::makeThumbnail, kThumbnailBox);
    list.show();
    QEventLoop loop;
    QObject::connect(&list, &ShellControls::FileList::listed, &loop, &QEventLoop::quit);
    list.setFolder(pictures().folder);
    loop.exec();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        const QModelIndex bottom = list.indexAt(QPoint(0, list.viewport()->height() - 1));
        if (bottom.isValid() && list.thumbnailCount() > bottom.row())
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QCoreApplication::processEvents();
    for (auto _ : state)
        list.viewport()->repaint();
}

BENCHMARK(BM_PreviewStretched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageReaderReadAndScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageReaderScaledSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewNatural)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageReaderRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDirEntryInfoList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllThumbnails)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FileListRepaintPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileListThumbnailsGuiGap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
