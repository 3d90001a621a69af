// What Ctrl+B (bold around the selection) costs on a word in the middle of a 50 MB page, beside
// what the program-undo snapshot it takes costs alone, with the automatic take-up of the
// inserted tag off (ChkAuto up) and on (down). After the table comes each command's ratio to
// the snapshot.
//
// The page comes from the corpus, which is generated, never committed:
//     python3 ../shared/corpus/make-corpus.py --out /tmp/corpus --only single --sizes 50m
// and the benchmark is run as
//     build/bin/insertion_bench [--corpus DIR]        (DIR defaults to /tmp/corpus)
#include "bench/benchcorpus.h"
#include "bench/privatefolders.h"
#include "bench/benchpage.h"
#include "colormemo/ui/memotext.h"
#include "editor/documentfile.h"
#include "editor/ui/documentpages.h"
#include "editor/ui/shell.h"
#include "insertion/ui/insertioncommands.h"
#include "platform/settingsstore.h"
#include "platform/setupoptions.h"
#include "platform/ui/inputdialog.h"
#include "tags/inifile.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

QString g_corpusDir = QStringLiteral("/tmp/corpus");
std::map<std::string, std::pair<double, int>> g_seconds;

// The one page the commands work on.
class BenchShell : public Editor::Shell
{
public:
    // BenchShell stands in for the program's shell around one page; the constructor only names the
    // settings store and gives the tag definitions an empty path.
    BenchShell() : m_settings(QStringLiteral("TagoraBench")), m_tags(QString()) {}

    // Set by fixture() once the page is loaded; until then currentPage() is null and pages() is
    // empty.
    Editor::TEditor *page = nullptr;

    Editor::TEditor *currentPage() const override { return page; }
    QList<Editor::TEditor *> pages() const override
    {
        return page ? QList<Editor::TEditor *>{page} : QList<Editor::TEditor *>{};
    }
    // Every other shell request here does nothing or answers null, zero, false or empty, so
    // commands that would show, open or close pages have no effect in the benchmark.
    void showPage(Editor::TEditor *) override {}
    Editor::TEditor *newPage() override { return nullptr; }
    void setPageTitle(Editor::TEditor *, const QString &) override {}
    qint32 openDocument(const QString &, Editor::DocumentFile::EncodingChoice) override
    {
        return 0;
    }
    bool closePage(Editor::TEditor *) override { return false; }
    Tags::IniFile &tagDefinitions() override { return m_tags; }
    Platform::SettingsStore &settings() override { return m_settings; }
    Platform::SetupOptions &options() override { return m_options; }
    QString temporaryFolder() override { return QString(); }
    void addTempFile(const QString &) override {}
    QStringList tempFiles() const override { return {}; }
    QWidget *dialogParent() override { return nullptr; }
    Platform::TInputDialog &inputDialog() override { return m_input; }
    void setDocumentCaption(const QString &) override {}

private:
    Platform::SettingsStore m_settings;
    Platform::SetupOptions m_options;
    Tags::IniFile m_tags;
    Platform::TInputDialog m_input;
};

// Takes up the tag the way the attribute grid finds one: back from the caret to the nearest
// "<" (never below lowest), forward to its ">", and selects it.
class BenchTagEditing : public Editor::TagEditing
{
public:
    explicit BenchTagEditing(BenchShell &shell) : m_shell(shell) {}
    // The bool is ignored. Example: lowest 100, caret 110 and text "ab<b>word" from 100: before is
    // 10 chars, '<' is at 2, so the tag is read from 102, '>' is at 2 in it, and 102 is selected
    // with length 3, which is "<b>". A '>' more than 255 chars after the '<' is not found.
    Editor::TagTakeUp takeUpTagAtCaret(bool, qint64 lowest) override
    {
        ColorMemo::MemoText &text = m_shell.page->memoText();
        const ColorMemo::MemoPos caret = text.caretPosition();
        const QString before = text.textRange(ColorMemo::MemoPos(lowest), caret.value - lowest);
        const qsizetype open = before.lastIndexOf(u'<');
        if (open < 0)
            return Editor::TagTakeUp::NotFound;
        const QString tag = text.textRange(ColorMemo::MemoPos(lowest + open), 256);
        const qsizetype close = tag.indexOf(u'>');
        if (close < 0)
            return Editor::TagTakeUp::NotFound;
        text.setSelection(ColorMemo::MemoPos(lowest + open), close + 1);
        return Editor::TagTakeUp::Loaded;
    }
    void clearTagGrid() override {}

private:
    BenchShell &m_shell;
};

// tagEditing is built from shell, so shell must be declared before it. frame is the parent of the
// menus, tool bar, button and tab widget made in fixture(), and they go with it.
struct Fixture
{
    std::unique_ptr<Editor::TEditor> page;
    BenchShell shell;
    BenchTagEditing tagEditing{shell};
    QWidget frame;
    QMenu *wstaw = nullptr;
    QToolButton *chkAuto = nullptr;
    std::unique_ptr<Insertion::InsertionCommands> commands;
    QAction *bold = nullptr;
    ColorMemo::MemoPos word;   // a word in the middle of the page
    // Non-empty means the page could not be read; each benchmark then skips with this text.
    std::string error;
};

// Made at the first benchmark, ended before the application.
std::unique_ptr<Fixture> g_fixture;

// Builds the fixture on the first call and returns it on every later call. A fixture that failed
// keeps its error and is returned again without another try.
Fixture &fixture()
{
    if (g_fixture)
        return *g_fixture;
    g_fixture = std::make_unique<Fixture>();
    Fixture &f = *g_fixture;
    const QString path = g_corpusDir + QStringLiteral("/page-50m.html");
    if (!QFileInfo(path).isFile()) {
        f.error = BenchCorpus::missingPageMessage(path);
        return f;
    }
    // The variant holds either the decoded QString or a PageReadError.
    auto read = Editor::readWindows1250Page(path);
    if (const auto *failure = std::get_if<Editor::PageReadError>(&read)) {
        f.error = failure->detail.toStdString();
        return f;
    }
    f.page = BenchPage::shownPage();
    f.page->loadText(std::move(std::get<QString>(read)));
    // Runs the events pending after the load, so they are handled before any run is timed.
    QCoreApplication::processEvents();
    f.shell.page = f.page.get();
    // The tag editing must be in place before the commands are built, since their tag take-up goes
    // through it.
    f.shell.setTagEditing(&f.tagEditing);

    Editor::MenuSlots menuSlots;
    menuSlots.html = new QMenu(&f.frame);
    menuSlots.ogonki = new QMenu(&f.frame);
    menuSlots.tbarRozne = new QToolBar(&f.frame);
    f.chkAuto = new QToolButton(&f.frame);
    f.chkAuto->setCheckable(true);
    // Registered under "ChkAuto" so the commands find this button; BM_CtrlB checks or unchecks it
    // before its runs.
    menuSlots.sideSwitches.insert(QStringLiteral("ChkAuto"), f.chkAuto);
    f.wstaw = new QMenu(&f.frame);
    f.commands = std::make_unique<Insertion::InsertionCommands>(
        f.shell, menuSlots, f.wstaw, new QTabWidget(&f.frame), nullptr);
    f.bold = f.commands->findChild<QAction *>(QStringLiteral("HTMLWytu1"));

    // A word in the middle: the first letter after the middle that follows a blank.
    ColorMemo::MemoText &text = f.page->memoText();
    // Example: a length of 50,000,000 gives at 25,000,000. If the blank is at index 7 and letters
    // follow at 8 to 12, then end is 13, the word starts at at+8 and its length is 13−7−1 = 5.
    // With no blank in the 4096 chars, indexOf gives −1 and the word starts at the middle itself.
    qint64 at = text.length() / 2;
    const QString around = text.textRange(ColorMemo::MemoPos(at), 4096);
    const qsizetype blank = around.indexOf(u' ');
    qsizetype end = blank + 1;
    while (end < around.size() && around.at(end).isLetter())
        ++end;
    f.word = ColorMemo::MemoPos(at + blank + 1);
    text.setSelection(f.word, end - blank - 1);
    return f;
}

// Gives the run's time to the benchmark as manual time and adds it to the sum and run count kept
// under name for the table in main.
void record(benchmark::State &state, const std::string &name, double seconds)
{
    state.SetIterationTime(seconds);
    auto &entry = g_seconds[name];
    entry.first += seconds;
    ++entry.second;
}

void BM_Snapshot(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Only the snapshot is timed, with the word still selected.
        f.page->TakeUndoSnapshot();
        record(state, "snapshot", double(timer.nsecsElapsed()) / 1e9);
    }
}

void BM_CtrlB(benchmark::State &state, bool chkAuto)
{
    Fixture &f = fixture();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    // true is the button down and false is up, which matches the names below.
    f.chkAuto->setChecked(chkAuto);
    const std::string name = chkAuto ? "ctrl_b/chkauto_down" : "ctrl_b/chkauto_up";
    ColorMemo::MemoText &text = f.page->memoText();
    // Read once before the loop, because Ctrl+B changes the selection and each run has to start
    // from the same word.
    const qint64 wordLength = text.selectionLength();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        f.bold->trigger();
        record(state, name, double(timer.nsecsElapsed()) / 1e9);
        // Back to the word alone, untimed.
        f.page->UndoPage();
        // Restores the start and length saved above, so every run bolds the same word from the
        // same state.
        text.setSelection(f.word, wordLength);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Lives until main returns, past the fixture's teardown, so settings written during the runs
    // stay in this run's folders.
    const BenchFolders::PrivateFolders folders;
    g_corpusDir = BenchCorpus::takeCorpusOption(argc, argv);
    // A platform already chosen in the environment is kept. Otherwise the run uses offscreen, so
    // no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Manual time with a fixed 20 runs means each row is the mean of exactly the times passed to
    // record().
    benchmark::RegisterBenchmark("BM_Snapshot/50m", BM_Snapshot)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    for (const bool chkAuto : {false, true}) {
        benchmark::RegisterBenchmark(chkAuto ? "BM_CtrlB/50m/chkauto_down"
                                             : "BM_CtrlB/50m/chkauto_up",
                                     BM_CtrlB, chkAuto)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    // If the benchmarks report a failure, its status is returned and the ratio table is not
    // printed.
    if (const int failed = BenchCorpus::runBenchmarks(argc, argv))
        return failed;
    // operator[] inserts a zeroed entry for a name never recorded, so such a mean is 0.
    const auto mean = [](const std::string &name) {
        const auto &entry = g_seconds[name];
        return entry.second ? entry.first / entry.second : 0.0;
    };
    // Example: Ctrl+B at 30 ms and snapshot at 12 ms print x 2.50. A snapshot mean of 0, as when
    // it was skipped, prints −1.
    const double snapshot = mean("snapshot");
    std::printf("\nCtrl+B on a word of a 50 MB page / its undo snapshot alone (mean per run):\n");
    for (const char *name : {"ctrl_b/chkauto_up", "ctrl_b/chkauto_down"}) {
        std::printf("  %-22s %9.3f ms  snapshot %9.3f ms  x %.2f\n", name, mean(name) * 1e3,
                    snapshot * 1e3, snapshot > 0 ? mean(name) / snapshot : -1.0);
    }
    std::fflush(stdout);
    // The commands go before the page they act on and the whole fixture goes before app. The
    // fixture holds widgets, and these must be destroyed while the application object still
    // exists.
    if (g_fixture) {
        g_fixture->commands.reset();
        g_fixture->page.reset();
        g_fixture.reset();
    }
    return 0;
}
