// What opening and saving a 50 MB Windows-1250 document costs, against the widget the page
// replaced:
//  - BM_OpenPage: read the file, detect and decode it, CR LF line ends, load it into a shown
//    editor page, first paint; BM_PlainTextEditSetPlainText: QPlainTextEdit::setPlainText of the
//    same decoded text with its first paint.
//  - BM_SavePage: the page's text written as the save command writes it (text out of the page,
//    encoded, written to a temporary file beside the target, synced and renamed over it);
//    BM_EncodeOnly: encoding the same text alone.
//  - Peak memory: a child process of this program opens the page as BM_OpenPage does and
//    reports its peak resident size (VmHWM), and one does the same with QPlainTextEdit.
// The ratios the targets name (open <= 0.4 x setPlainText, save <= 2 x encode, peak < 6 x the
// file) are printed after the table.
//
// The page comes from the corpus, which is generated, never committed:
//   python3 ../shared/corpus/make-corpus.py   (makes /tmp/corpus)
//   build/bin/documentfile_bench [--corpus DIR]
#include "bench/benchcorpus.h"
#include "bench/benchpage.h"

#include "editor/documentfile.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "tags/inifile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace {

namespace DF = Editor::DocumentFile;

QString g_corpusDir = QStringLiteral("/tmp/corpus");
const char *const kPageFile = "page-50m.html";
// Seconds and iterations of each benchmark, for the ratios printed at the end.
std::map<std::string, std::pair<double, int>> g_seconds;

QString pagePath()
{
    return g_corpusDir + u'/' + QLatin1String(kPageFile);
}

std::string missingCorpus()
{
    return BenchCorpus::missingPageMessage(pagePath());
}

DF::ReadOptions readOptions()
{
    DF::ReadOptions options; // automatic detection, as every way of opening but the dialog
    options.tabWidth = 8;
    return options;
}

// The decoded text, read once, for the benchmarks that start from it.
const QString &decodedPage()
{
    static const QString text = [] {
        auto read = DF::readDocument(pagePath(), readOptions());
        if (auto *document = std::get_if<DF::DocumentText>(&read))
            return std::move(document->text);
        return QString();
    }();
    return text;
}

// The open command's path: read, decode to UTF-8, load into the page, paint once.
bool openInto(Editor::TEditor &page)
{
    auto read = DF::readDocumentUtf8(pagePath(), readOptions());
    auto *document = std::get_if<DF::DocumentBytes>(&read);
    if (!document)
        return false;
    page.DocumentEncoding = document->encoding;
    page.loadUtf8(std::move(document->utf8));
    page.viewport()->repaint();
    QCoreApplication::processEvents();
    return true;
}

void record(benchmark::State &state, const char *name, double seconds)
{
    state.SetIterationTime(seconds);
    g_seconds[name].first += seconds;
    ++g_seconds[name].second;
}

void BM_OpenPage(benchmark::State &state)
{
    if (!QFileInfo(pagePath()).isFile()) {
        state.SkipWithError(missingCorpus().c_str());
        return;
    }
    const auto page = BenchPage::shownPage();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!openInto(*page)) {
            state.SkipWithError("the page could not be read");
            return;
        }
        record(state, "open", timer.nsecsElapsed() / 1e9);
        page->loadText(QString()); // the next open starts from an empty page again
        QCoreApplication::processEvents();
    }
    state.counters["file_bytes"] = double(QFileInfo(pagePath()).size());
}

// The part of BM_OpenPage before the page: reading and decoding.
void BM_ReadOnly(benchmark::State &state)
{
    if (!QFileInfo(pagePath()).isFile()) {
        state.SkipWithError(missingCorpus().c_str());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto read = DF::readDocumentUtf8(pagePath(), readOptions());
        benchmark::DoNotOptimize(read);
        record(state, "read", timer.nsecsElapsed() / 1e9);
    }
}

void BM_PlainTextEditSetPlainText(benchmark::State &state)
{
    const QString &text = decodedPage();
    if (text.isEmpty()) {
        state.SkipWithError(missingCorpus().c_str());
        return;
    }
    QPlainTextEdit edit;
    edit.resize(900, 700);
    edit.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        edit.setPlainText(text);
        edit.viewport()->repaint();
        QCoreApplication::processEvents();
        record(state, "plain", timer.nsecsElapsed() / 1e9);
        edit.clear();
        QCoreApplication::processEvents();
    }
}

void BM_SavePage(benchmark::State &state)
{
    if (!QFileInfo(pagePath()).isFile()) {
        state.SkipWithError(missingCorpus().c_str());
        return;
    }
    const auto page = BenchPage::shownPage();
    openInto(*page);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("page.html"));
    const DF::Encoding encoding = page->DocumentEncoding;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto failure = DF::writeDocumentUtf8(target, page->pageUtf8(), encoding);
        record(state, "save", timer.nsecsElapsed() / 1e9);
        if (failure) {
            state.SkipWithError(failure->detail.toStdString().c_str());
            return;
        }
    }
    state.counters["written_bytes"] = double(QFileInfo(target).size());
}

// The save's own encoder alone: the page's UTF-8 bytes to Windows-1250, into one buffer.
void BM_EncodePageOnly(benchmark::State &state)
{
    if (!QFileInfo(pagePath()).isFile()) {
        state.SkipWithError(missingCorpus().c_str());
        return;
    }
    const auto page = BenchPage::shownPage();
    openInto(*page);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes
            = DF::encodeDocumentUtf8(page->pageUtf8(), {DF::Charset::Windows1250, false});
        benchmark::DoNotOptimize(bytes.constData());
        record(state, "encode_page", timer.nsecsElapsed() / 1e9);
    }
}

// Encoding the decoded text (UTF-16) alone.
void BM_EncodeOnly(benchmark::State &state)
{
    const QString &text = decodedPage();
    if (text.isEmpty()) {
        state.SkipWithError(missingCorpus().c_str());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = DF::encodeDocument(text, {DF::Charset::Windows1250, false});
        benchmark::DoNotOptimize(bytes.constData());
        record(state, "encode", timer.nsecsElapsed() / 1e9);
    }
}

// --- Peak memory, in child processes ---

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The child's work: "page" opens as BM_OpenPage does, "plain" fills a QPlainTextEdit. Prints
// the resident size before and the peak after, in KiB.
int childPeak(const char *what)
{
    const bool plain = std::strcmp(what, "plain") == 0;
    std::unique_ptr<Editor::TEditor> page;
    std::unique_ptr<QPlainTextEdit> edit;
    if (plain) {
        edit = std::make_unique<QPlainTextEdit>();
        edit->resize(900, 700);
        edit->show();
    } else {
        page = BenchPage::shownPage();
    }
    QCoreApplication::processEvents();
    const qint64 before = statusKiB("VmRSS");
    if (plain) {
        auto read = DF::readDocument(pagePath(), readOptions());
        auto *document = std::get_if<DF::DocumentText>(&read);
        if (!document)
            return 1;
        edit->setPlainText(document->text);
        document->text = QString();
        edit->viewport()->repaint();
        QCoreApplication::processEvents();
    } else if (!openInto(*page)) {
        return 1;
    }
    std::printf("%lld %lld\n", static_cast<long long>(before),
                static_cast<long long>(statusKiB("VmHWM")));
    return 0;
}

void reportPeaks()
{
    const qint64 fileBytes = QFileInfo(pagePath()).size();
    if (fileBytes <= 0)
        return;
    for (const char *what : {"page", "plain"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--peak-child=") + QLatin1String(what),
                     QStringLiteral("--corpus=") + g_corpusDir});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::printf("peak memory (%s): the child failed\n", what);
            continue;
        }
        const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
        const double before = numbers.value(0).toDouble() * 1024;
        const double peak = numbers.value(1).toDouble() * 1024;
        std::printf("peak memory (%s): %.0f MB in all, %.0f MB above the shown empty widget; "
                    "%.2f x the file (%.2f x above the empty widget)\n",
                    what, peak / 1e6, (peak - before) / 1e6, peak / double(fileBytes),
                    (peak - before) / double(fileBytes));
    }
}

void reportRatios()
{
    const auto mean = [](const char *name) {
        const auto found = g_seconds.find(name);
        return found == g_seconds.end() || found->second.second == 0
                   ? -1.0
                   : found->second.first / found->second.second;
    };
    const auto ratio = [&mean](const char *a, const char *b) {
        return mean(a) < 0 || mean(b) <= 0 ? -1.0 : mean(a) / mean(b);
    };
    std::printf("open / setPlainText: %.2f (target <= 0.40)\n", ratio("open", "plain"));
    std::printf("save / encode of the text: %.2f (target <= 2.00)\n", ratio("save", "encode"));
    std::printf("save / encode of the page's bytes: %.2f\n", ratio("save", "encode_page"));
}

} // namespace

int main(int argc, char **argv)
{
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const char *peakChild = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak-child=", 13) == 0)
            peakChild = argv[i] + 13;
    }
    QApplication app(argc, argv);
    if (peakChild)
        return childPeak(peakChild);

    benchmark::RegisterBenchmark("BM_OpenPage/50m", BM_OpenPage)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_ReadOnly/50m", BM_ReadOnly)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_PlainTextEditSetPlainText/50m", BM_PlainTextEditSetPlainText)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(2);
    benchmark::RegisterBenchmark("BM_SavePage/50m", BM_SavePage)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_EncodePageOnly/50m", BM_EncodePageOnly)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_EncodeOnly/50m", BM_EncodeOnly)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    if (const int failed = BenchCorpus::runBenchmarks(argc, argv))
        return failed;
    reportRatios();
    reportPeaks();
    return 0;
}
