// What colouring costs an editor page: the memo colours only the lines it is about to paint,
// so recolouring the visible window of a 50 MB page must cost what it costs for a 50 KB page,
// and one typed character at the end of a 50 MB page recolours only the caret's line. The rules
// are the editor's HTML set with one rule per tag of bench/data/tags-bench.ini.
//
// The pages come from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 50m
// and the benchmark is run as
//     build/bin/colormemo_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
// The small page is the first 50 KB of page-50m.html, cut at a line end.
#include "bench/benchcorpus.h"
#include "colormemo/ui/colormemo.h"
#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "tags/inifile.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");

struct Page
{
    const char *file;
    qsizetype cutAt;   // characters to keep, 0 for the whole page
};

// Both pages start with the same text, and both memos show the same lines: only the size of the
// text around the window differs.
const std::map<std::string, Page> kPages = {{"50k", {"page-50m.html", 50 * 1024}},
                                             {"50m", {"page-50m.html", 0}}};
constexpr int kFirstShownLine = 400;

// One memo per page, loaded once and shown, scrolled to the middle of its text.
ColorMemo::TColorMemo *memoFor(const std::string &size, std::string *error)
{
    static std::map<std::string, std::unique_ptr<ColorMemo::TColorMemo>> memos;
    if (const auto it = memos.find(size); it != memos.end())
        return it->second.get();
    const Page &page = kPages.at(size);
    const QString path = g_corpusDir + u'/' + QLatin1String(page.file);
    if (!QFileInfo(path).isFile()) {
        *error = BenchCorpus::missingPageMessage(path);
        return nullptr;
    }
    const auto read = Editor::readWindows1250Page(path);
    if (const auto *failure = std::get_if<Editor::PageReadError>(&read)) {
        *error = failure->detail.toStdString();
        return nullptr;
    }
    QString text = std::get<QString>(read);
    if (page.cutAt > 0)
        text.truncate(text.lastIndexOf(QStringLiteral("\r\n"), page.cutAt));

    auto memo = std::make_unique<ColorMemo::TColorMemo>();
    const Tags::IniFile tags(QStringLiteral(BENCH_DATA_DIR "/tags-bench.ini"));
    memo->setColorRules(Editor::htmlRulesAllOn(&tags));
    memo->resize(900, 700);
    // Room beyond the text, as a page reserves when it loads, so that no keystroke moves the
    // whole buffer.
    memo->SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                        (unsigned long)(text.size() * 2 + (1 << 20)));
    memo->setText(text);
    memo->show();
    memo->setFirstVisibleLine(kFirstShownLine);
    memo->viewport()->repaint();
    return memos.emplace(size, std::move(memo)).first->second.get();
}

void BM_RecolourVisibleWindow(benchmark::State &state, const std::string &size)
{
    std::string error;
    ColorMemo::TColorMemo *memo = memoFor(size, &error);
    if (!memo) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        memo->RedrawColors(false);
    state.counters["scanned_chars"] = double(memo->lastScanEnd() - memo->lastScanStart());
    state.counters["runs"] = double(memo->lastRuns().size());
}

void BM_KeystrokeAtEnd(benchmark::State &state, const std::string &size)
{
    std::string error;
    ColorMemo::TColorMemo *memo = memoFor(size, &error);
    if (!memo) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int lastLine = memo->lines() - 1;
    memo->setCursorPosition(lastLine, memo->text(lastLine).size());
    memo->ensureCursorVisible();
    memo->viewport()->repaint();
    int typed = 0;
    for (auto _ : state) {
        if (++typed % 60 == 0) {
            // Keep the typed line of ordinary length.
            state.PauseTiming();
            memo->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 2UL, "\r\n");
            memo->viewport()->repaint();
            state.ResumeTiming();
        }
        // Typing one character, then the paint that asks for its styles.
        memo->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
        QCoreApplication::processEvents();
        memo->viewport()->repaint();
    }
    state.counters["scanned_chars"] = double(memo->lastScanEnd() - memo->lastScanStart());
}

} // namespace

int main(int argc, char **argv)
{
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const char *size : {"50k", "50m"}) {
        benchmark::RegisterBenchmark((std::string("BM_RecolourVisibleWindow/") + size).c_str(),
                                     BM_RecolourVisibleWindow, std::string(size))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_KeystrokeAtEnd/") + size).c_str(),
                                     BM_KeystrokeAtEnd, std::string(size))
            ->Unit(benchmark::kMicrosecond);
    }
    return BenchCorpus::runBenchmarks(argc, argv);
}
