// What taking up a tag costs near the end of a big page against the same on a small one:
//  - BM_TakeUp: "&Edytuj znacznik" (F3) with the caret in a TD tag: the search around the
//    caret, the selection, the parse, the grid filled and the composition (equal to the tag,
//    so nothing is written);
//  - BM_ComposeKeystroke: one changed value in the grid, which rewrites the tag in the page;
//  - BM_PageReplace, for reference: the same rewrite of the selected tag made straight through
//    the page's text interface, without the grid: what the page itself costs for it.
// Each is the command alone, without the paint that follows (bench/editorpage_bench measures
// what a page costs to paint).
// The big page is the corpus's 50 MB page; the small one is its last 50 KB (from a line start),
// so both take up the very same tag with the very same text around it. The tag definitions are
// the shipped tags.ini. After the table come the two ratios, big page / small page.
//
// The page comes from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 50m
// and the benchmark is run as
//     build/bin/tagedit_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "bench/benchcorpus.h"
#include "bench/privatefolders.h"

#include "colormemo/ui/memotext.h"
#include "editor/documentfile.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "tags/ui/tagcommands.h"
#include "tags/ui/taggrid.h"
#include "tests/support/fakeshell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");
std::map<std::string, std::pair<double, int>> g_seconds;

constexpr qsizetype kSmallPage = 50 * 1024;
// The tag taken up: the last one of its kind on the corpus page, the caret in its attribute.
const QString kTag = QStringLiteral("<TD BGCOLOR=\"#CCCCCC\">");
constexpr qsizetype kCaretInTag = 8;

// A shell over its own notebook, with the shipped tag definitions, shown as the user has it:
// tags written back as they were typed, no sample page.
struct BenchShell : TestSupport::FakeShell
{
    BenchShell()
        : FakeShell(QStringLiteral(TAGORA_SOURCE_DATA_DIR "/konfiguracja/tags.ini"),
                    QStringLiteral("TagoraBench"))
    {
        options().setChecked(QStringLiteral("_OgEdytMale"), false);
        temporary = m_temporary.path() + u'/';
        dialogParent()->resize(900, 700);
        dialogParent()->show();
    }
    QTemporaryDir m_temporary;
};

// The places of the window the tag commands fill, each of its own.
struct TagPanel
{
    QWidget side;
    QTabWidget *sidePages = new QTabWidget(&side);
    QWidget *listHolder = new QWidget;
    QWidget *descriptionHolder = new QWidget;
    QMenu popup;
    QMenu html;

    TagPanel()
    {
        sidePages->addTab(new QWidget, QStringLiteral("Pliki"));
        sidePages->addTab(new QWidget, QStringLiteral("Projekty"));
        auto *tagi = new QWidget;
        listHolder->setParent(tagi);
        descriptionHolder->setParent(tagi);
        sidePages->addTab(tagi, QStringLiteral("Tagi"));
        side.resize(250, 700);
        side.show();
    }
    Editor::MenuSlots menuSlots()
    {
        Editor::MenuSlots places;
        places.html = &html;
        places.editorPopup = &popup;
        places.sidePages = sidePages;
        places.tagListHolder = listHolder;
        places.tagDescriptionHolder = descriptionHolder;
        return places;
    }
};

// A corpus page with the tag in it, shown in a page of its own, with the tag commands.
struct Setup
{
    std::unique_ptr<BenchShell> shell = std::make_unique<BenchShell>();
    std::unique_ptr<TagPanel> panel = std::make_unique<TagPanel>();
    std::unique_ptr<Tags::TagCommands> tags;
    Editor::TEditor *page = nullptr;
    qint64 caret = 0;
    std::string error;
};

const QString &bigText(std::string *error)
{
    static QString text;
    static std::string failure;
    static bool read = false;
    if (!read) {
        read = true;
        const QString path = g_corpusDir + QStringLiteral("/page-50m.html");
        if (!QFileInfo(path).isFile()) {
            failure = BenchCorpus::missingPageMessage(path);
        } else {
            auto result = Editor::readWindows1250Page(path);
            if (const auto *bad = std::get_if<Editor::PageReadError>(&result))
                failure = bad->detail.toStdString();
            else
                text = std::move(std::get<QString>(result));
        }
    }
    *error = failure;
    return text;
}

// The pages and tag commands of both sizes, made on first use and freed before the application.
std::map<bool, std::unique_ptr<Setup>> g_setups;

Setup &setup(bool big)
{
    auto &made = g_setups[big];
    if (made)
        return *made;
    made = std::make_unique<Setup>();
    Setup &s = *made;
    const QString &text = bigText(&s.error);
    if (!s.error.empty())
        return s;
    s.tags = std::make_unique<Tags::TagCommands>(*s.shell, s.panel->menuSlots(), nullptr);
    s.page = s.shell->newPage();
    QString pageText;
    if (big) {
        pageText = text;
    } else {
        // The last 50 KB, from the start of a line.
        qsizetype from = text.size() - kSmallPage;
        from = text.indexOf(QStringLiteral("\r\n"), from) + 2;
        pageText = text.mid(from);
    }
    const qsizetype tag = pageText.lastIndexOf(kTag);
    if (tag < 0) {
        s.error = "the corpus page holds no " + kTag.toStdString();
        return s;
    }
    // Character positions: the corpus page is Windows-1250 text, no character beyond 16 bits.
    s.caret = tag + kCaretInTag;
    s.page->loadText(std::move(pageText));
    s.page->memoText().setSelection(ColorMemo::MemoPos(s.caret), 0);
    s.page->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    s.page->viewport()->repaint();
    QCoreApplication::processEvents();
    return s;
}

void record(benchmark::State &state, const std::string &name, double seconds)
{
    state.SetIterationTime(seconds);
    auto &entry = g_seconds[name];
    entry.first += seconds;
    ++entry.second;
}

void BM_TakeUp(benchmark::State &state, const std::string &name, bool big)
{
    Setup &s = setup(big);
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    for (auto _ : state) {
        s.page->memoText().setSelection(ColorMemo::MemoPos(s.caret), 0);
        QElapsedTimer clock;
        clock.start();
        const Editor::TagTakeUp result = s.tags->takeUpTagAtCaret(false, 0);
        record(state, name, clock.nsecsElapsed() / 1e9);
        if (result != Editor::TagTakeUp::Loaded) {
            state.SkipWithError("the tag was not loaded into the grid");
            return;
        }
    }
}

void BM_ComposeKeystroke(benchmark::State &state, const std::string &name, bool big)
{
    Setup &s = setup(big);
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    s.page->memoText().setSelection(ColorMemo::MemoPos(s.caret), 0);
    if (s.tags->takeUpTagAtCaret(false, 0) != Editor::TagTakeUp::Loaded) {
        state.SkipWithError("the tag was not loaded into the grid");
        return;
    }
    Tags::TagGrid *grid = s.tags->tagGrid();
    int row = 0;
    while (row < grid->rowCount()
           && grid->item(row, 0)->text().compare(u"bgcolor", Qt::CaseInsensitive) != 0)
        ++row;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        QElapsedTimer clock;
        clock.start();
        grid->setValue(row, odd ? QStringLiteral("#CCCCCD") : QStringLiteral("#CCCCCC"));
        record(state, name, clock.nsecsElapsed() / 1e9);
    }
    if (s.page->memoText().selectedText().size() != kTag.size())
        state.SkipWithError("the grid did not rewrite the tag");
}

void BM_PageReplace(benchmark::State &state, const std::string &name, bool big)
{
    Setup &s = setup(big);
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    s.tags->clearTagGrid();
    const qint64 start = s.caret - kCaretInTag;
    ColorMemo::MemoText &text = s.page->memoText();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        text.setSelection(ColorMemo::MemoPos(start), kTag.size());
        QString tag = kTag;
        if (odd)
            tag.replace(QStringLiteral("CCCCCC"), QStringLiteral("CCCCCD"));
        QElapsedTimer clock;
        clock.start();
        text.replaceSelection(tag);
        record(state, name, clock.nsecsElapsed() / 1e9);
    }
}

double mean(const std::string &name)
{
    const auto found = g_seconds.find(name);
    return found == g_seconds.end() || found->second.second == 0
               ? -1.0
               : found->second.first / found->second.second;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchFolders::PrivateFolders folders;
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const bool big : {false, true}) {
        const std::string size = big ? "/50m" : "/50k";
        const std::string takeUp = "BM_TakeUp" + size;
        const std::string compose = "BM_ComposeKeystroke" + size;
        benchmark::RegisterBenchmark(takeUp.c_str(), BM_TakeUp, takeUp, big)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(200);
        benchmark::RegisterBenchmark(compose.c_str(), BM_ComposeKeystroke, compose, big)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(200);
        const std::string replace = "BM_PageReplace" + size;
        benchmark::RegisterBenchmark(replace.c_str(), BM_PageReplace, replace, big)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(200);
    }
    const int status = BenchCorpus::runBenchmarks(argc, argv);
    g_setups.clear();
    if (status != 0)
        return status;
    std::printf("\n50 MB page / 50 KB page (mean time per iteration; target <= 1.50):\n");
    for (const char *name : {"BM_TakeUp", "BM_ComposeKeystroke", "BM_PageReplace"}) {
        const double bigMean = mean(std::string(name) + "/50m");
        const double smallMean = mean(std::string(name) + "/50k");
        std::printf("  %-22s %10.1f us %10.1f us  x %.2f\n", name, bigMean * 1e6, smallMean * 1e6,
                    smallMean > 0 ? bigMean / smallMean : -1.0);
    }
    // What the grid adds to the page's own cost of the rewrite.
    const double gridBig = mean("BM_ComposeKeystroke/50m") - mean("BM_PageReplace/50m");
    const double gridSmall = mean("BM_ComposeKeystroke/50k") - mean("BM_PageReplace/50k");
    std::printf("  %-22s %10.1f us %10.1f us  x %.2f\n", "compose less replace", gridBig * 1e6,
                gridSmall * 1e6, gridSmall > 0 ? gridBig / gridSmall : -1.0);
    std::fflush(stdout);
    return 0;
}
