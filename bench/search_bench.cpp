// Find all and replace all through the dialog's commands on pages opened beforehand, the results
// view attached and shown, against grep run as a process in the same run (LC_ALL=C). Also the
// longest stall of the window's event loop while a 50 MB find all runs and while the list
// scrolls to its end. Pages come from --corpus DIR (make-corpus.py; never committed).
#include "bench/benchcorpus.h"
#include "bench/privatefolders.h"
#include "colormemo/ui/memotext.h"
#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "search/ui/findresults.h"
#include "search/ui/searchdial.h"
#include "search/ui/searchsteps.h"
#include "tests/support/fakeshell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace {

QString g_corpus;
TestSupport::FakeShell *g_shell = nullptr;
Search::FindResultsSheet *g_sheet = nullptr;
Search::SearchSteps *g_steps = nullptr;
QList<Editor::TEditor *> g_bigPages;     // page-50m
QList<Editor::TEditor *> g_folderPages;  // the 2000 pages of folder/
QString g_bigText;

struct Query
{
    const char *pattern;
    bool caseSensitive;
    bool regex;
};

// The dialog made for one command, on the pages given (shown one after the other in the
// shell's notebook, the big page first).
std::unique_ptr<::Search::TSearchDial> dialogFor(const Query &search, bool allPages)
{
    auto dialog = std::make_unique<::Search::TSearchDial>(g_shell->settings(), *g_steps, nullptr);
    const auto set = [&](const char *name, bool on) {
        auto *box = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (box->isChecked() != on)
            box->click();
    };
    set("WyszCase", search.caseSensitive);
    set("UzReg", search.regex);
    set("WyszSel", false);
    set("UzPodglad", false);
    set(allPages ? "ZakresWsz" : "ZakresAkt", true);
    dialog->findChild<QComboBox *>(QStringLiteral("FindCombo"))
        ->setEditText(QString::fromLatin1(search.pattern));
    dialog->findChild<QComboBox *>(QStringLiteral("ReplCombo"))->setEditText(QStringLiteral("<TH"));
    return dialog;
}

void showOnly(const QList<Editor::TEditor *> &pages)
{
    // The scope "Wszystkie otwarte" takes every page of the shell: keep only these there.
    // A page taken out of the shell is destroyed: the big page goes when the folder comes, so
    // the benchmarks of the big page are registered first.
    for (Editor::TEditor *page : g_shell->pages()) {
        if (!pages.contains(page)) {
            g_bigPages.removeAll(page);
            g_shell->documentPages().removePage(page);
        }
    }
    for (Editor::TEditor *page : pages) {
        if (!g_shell->pages().contains(page))
            g_shell->documentPages().addPage(page, QStringLiteral("p"));
    }
    g_shell->showPage(pages.first());
}

// The longest gap between two turns of the event loop while it runs, in milliseconds.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double stopMs()
    {
        m_timer.stop();
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        return double(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

Editor::TEditor *openPage(const QString &path);

// The folder's pages are opened by the first benchmark that needs them (a run filtered to the
// big page does without).
void openFolderPages()
{
    static bool opened = false;
    if (opened)
        return;
    opened = true;
    const QString folder = g_corpus + QStringLiteral("/folder");
    QElapsedTimer clock;
    clock.start();
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        if (Editor::TEditor *page = openPage(folder + u'/' + name))
            g_folderPages.append(page);
    }
    const double added = clock.nsecsElapsed() / 1e9;
    // Then a second of the work the pages left for later (hidden pages wrapping their text
    // made the window deaf for as long as they all took): the longest stall in it.
    StallMeter stall;
    stall.start();
    QEventLoop after;
    QTimer::singleShot(1000, &after, &QEventLoop::quit);
    after.exec();
    std::fprintf(stderr, "opened %lld folder pages in %.1f s; longest stall after: %.1f ms\n",
                 qlonglong(g_folderPages.size()), added, stall.stopMs());
}

void BM_FindAll(benchmark::State &state, Query search, bool folder)
{
    if (folder)
        openFolderPages();
    const QList<Editor::TEditor *> &pages = folder ? g_folderPages : g_bigPages;
    if (pages.isEmpty()) {
        state.SkipWithError("no corpus pages; make them with make-corpus.py");
        return;
    }
    showOnly(pages);
    g_sheet->setClearBefore(true);
    StallMeter stall;
    double longestStall = 0;
    for (auto _ : state) {
        auto dialog = dialogFor(search, folder);
        // Queued first: the meter runs from the first turn of the loop inside the command.
        QTimer::singleShot(0, [&stall] { stall.start(); });
        QElapsedTimer clock;
        clock.start();
        dialog->FindAllBtnClick();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        longestStall = std::max(longestStall, stall.stopMs());
    }
    state.counters["hits"] = g_sheet->model().size() - 1;
    if (!folder)
        state.counters["stall_ms"] = longestStall;
}

void BM_ScrollResultsToEnd(benchmark::State &state)
{
    if (g_bigPages.isEmpty()) {
        state.SkipWithError("no corpus page");
        return;
    }
    showOnly(g_bigPages);
    g_sheet->setClearBefore(true);
    dialogFor({"<TD", true, false}, false)->FindAllBtnClick();
    QTreeView *view = g_sheet->view();
    for (auto _ : state) {
        view->scrollToTop();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        view->scrollToBottom();
        view->viewport()->repaint();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = g_sheet->model().size();
}

void BM_ReplaceAllLiteral(benchmark::State &state)
{
    if (g_bigPages.isEmpty()) {
        state.SkipWithError("no corpus page");
        return;
    }
    showOnly(g_bigPages);
    g_sheet->setClearBefore(true);
    for (auto _ : state) {
        g_bigPages.first()->loadText(g_bigText);
        auto dialog = dialogFor({"<TD", true, false}, false);
        QElapsedTimer clock;
        clock.start();
        dialog->ReplAllBtnClick();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["replaced"] = g_sheet->model().size() - 1;
    g_bigPages.first()->loadText(g_bigText);
}

// grep as a process; its count of matching lines summed over the files.
void BM_Grep(benchmark::State &state, QStringList arguments)
{
    qint64 lines = 0;
    for (auto _ : state) {
        QProcess grep;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        grep.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        grep.start(QStringLiteral("grep"), arguments);
        grep.waitForFinished(-1);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        lines = 0;
        for (const QByteArray &line : grep.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                lines += line.mid(line.lastIndexOf(':') + 1).toLongLong();
        }
    }
    state.counters["lines"] = double(lines);
}

Editor::TEditor *openPage(const QString &path)
{
    auto read = Editor::readWindows1250Page(path);
    auto *text = std::get_if<QString>(&read);
    if (!text)
        return nullptr;
    Editor::TEditor *page = g_shell->newPage();
    page->FileName = path;
    page->loadText(std::move(*text));
    return page;
}

} // namespace

int main(int argc, char **argv)
{
    g_corpus = BenchCorpus::takeCorpusOption(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The dialog keeps its settings: a folder of our own, not the user's.
    const BenchFolders::PrivateFolders folders;
    QApplication app(argc, argv);

    TestSupport::FakeShell shell;
    g_shell = &shell;
    QMainWindow window;
    auto *dock = new QDockWidget(QStringLiteral("Wyniki"), &window);
    dock->setWidget(new QWidget(dock));
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.setCentralWidget(shell.dialogParent());
    // The sheet goes into the dock's page control, which owns it.
    auto *sheet = new ::Search::FindResultsSheet(shell, dock);
    ::Search::SearchSteps steps(shell, *sheet);
    g_sheet = sheet;
    g_steps = &steps;
    window.resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();

    const QString big = g_corpus + QStringLiteral("/page-50m.html");
    if (Editor::TEditor *page = QFileInfo(big).isFile() ? openPage(big) : nullptr) {
        g_bigPages = {page};
        g_bigText = page->pageText();
    }
    const QString folder = g_corpus + QStringLiteral("/folder");
    // A page just loaded goes on laying itself out in the background for a while; a user who
    // opens the search dialog has seen it settle. The searches are measured after that work.
    {
        QEventLoop settle;
        QTimer::singleShot(3000, &settle, &QEventLoop::quit);
        settle.exec();
    }

    const auto add = [](const std::string &name, auto &&function) {
        benchmark::RegisterBenchmark(name.c_str(), function)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    };
    const Query literal{"<TD", true, false};
    const Query folded{"<TD", false, false};
    const Query regex{"<T[DR][ >]", true, true};
    add("BM_FindAll/literal_case/page-50m",
        [=](benchmark::State &s) { BM_FindAll(s, literal, false); });
    add("BM_Grep/-cF/page-50m", [=](benchmark::State &s) {
        BM_Grep(s, {QStringLiteral("-cF"), QStringLiteral("<TD"), big});
    });
    add("BM_FindAll/literal_nocase/page-50m",
        [=](benchmark::State &s) { BM_FindAll(s, folded, false); });
    add("BM_Grep/-ciF/page-50m", [=](benchmark::State &s) {
        BM_Grep(s, {QStringLiteral("-ciF"), QStringLiteral("<TD"), big});
    });
    add("BM_FindAll/regex/page-50m", [=](benchmark::State &s) { BM_FindAll(s, regex, false); });
    add("BM_Grep/-cE/page-50m", [=](benchmark::State &s) {
        BM_Grep(s, {QStringLiteral("-cE"), QStringLiteral("<T[DR][ >]"), big});
    });
    add("BM_ScrollResultsToEnd/page-50m", BM_ScrollResultsToEnd);
    add("BM_ReplaceAll/literal_case/page-50m", BM_ReplaceAllLiteral);
    add("BM_FindAll/literal_case/folder",
        [=](benchmark::State &s) { BM_FindAll(s, literal, true); });
    add("BM_Grep/-rcF/folder", [=](benchmark::State &s) {
        BM_Grep(s, {QStringLiteral("-rcF"), QStringLiteral("<TD"), folder});
    });
    add("BM_FindAll/regex/folder", [=](benchmark::State &s) { BM_FindAll(s, regex, true); });
    add("BM_Grep/-rcE/folder", [=](benchmark::State &s) {
        BM_Grep(s, {QStringLiteral("-rcE"), QStringLiteral("<T[DR][ >]"), folder});
    });
    const int status = BenchCorpus::runBenchmarks(argc, argv);
    // The shell's page area belongs to the shell, not to the window that showed it.
    window.takeCentralWidget();
    return status;
}
