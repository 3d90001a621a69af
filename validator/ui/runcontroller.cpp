/*
 * Starts each validation on a worker thread of its own and carries the run's status texts,
 * unreadable sources, editor failures and findings back to the controller's thread as queued
 * calls. A Run record shared by the controller and the worker holds an id and an atomic cancel
 * flag. start cancels the previous run before making a new one current. Every posted call checks
 * on arrival that its run is still current and uncancelled, so news from a superseded run is
 * dropped. Threads stay in m_threads until they finish, and the destructor waits for those still
 * listed.
 */
#include "runcontroller.h"

#include "validator/automationdocument.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <exception>
#include <functional>

namespace Validator {

namespace {

// Passes what a run tells on to the controller's thread.
class PostingObserver : public RunObserver
{
public:
    using Post = std::function<void(int, const QString &)>;
    // Tags which of the three observer calls a posted text came from; the relay in start maps each
    // tag back to its signal.
    enum : int { Status, Unreadable, Editor };
    explicit PostingObserver(Post post) : m_post(std::move(post)) {}
    void statusChanged(const QString &text) override { m_post(Status, text); }
    void sourceUnreadable(const QString &path) override { m_post(Unreadable, path); }
    void editorUnavailable(const QString &error) override { m_post(Editor, error); }

private:
    Post m_post;
};

} // namespace

RunController::RunController(QObject *parent) : QObject(parent) {}

RunController::~RunController()
{
    cancel();
    for (QThread *thread : m_threads) {
        thread->wait();
        delete thread;
    }
}

bool RunController::isCurrent(const Run &run) const
{
    // A run is current only while m_current holds a record with the same id and its flag is unset;
    // cancel resets m_current, so afterwards no run is current.
    return m_current && m_current->id == run.id && !run.cancelled.load();
}

template<typename Function>
void RunController::post(const std::shared_ptr<Run> &run, Function what)
{
    // The controller outlives every worker (its destructor waits for them), so posting to it
    // is safe; events still queued when it goes are dropped with it.
    QMetaObject::invokeMethod(
        this,
        [this, run, what = std::move(what)]() mutable {
            // Checked when the call is delivered on the controller's thread, not when it is
            // posted, so a run cancelled or replaced in between loses its queued news.
            if (isCurrent(*run))
                what();
        },
        Qt::QueuedConnection);
}

void RunController::cancel()
{
    if (m_current)
        m_current->cancelled.store(true);
    m_current.reset();
    // isRunning turns false at once, before the worker stops; the worker ends later, when the
    // runner next checks the flag.
    m_running = false;
}

void RunController::start(Request request)
{
    cancel();
    auto run = std::make_shared<Run>();
    // Ids start at 1 and only grow, so a stale worker's Run can never match a later current run by
    // id.
    run->id = m_nextId++;
    m_current = run;
    m_running = true;

    QThread *thread = QThread::create([this, run, request = std::move(request)]() mutable {
        // Dropping the window's previous result and rows here moves their freeing onto the worker
        // thread; swapping with an empty vector also releases the rows' storage, which clear alone
        // would keep.
        request.releasedRun.reset();
        std::vector<FindingRow>().swap(request.releasedRows);
        PostingObserver observer([this, run](int what, const QString &text) {
            post(run, [this, what, text] {
                if (what == PostingObserver::Status)
                    Q_EMIT statusChanged(text);
                else if (what == PostingObserver::Unreadable)
                    Q_EMIT sourceUnreadable(text);
                else
                    Q_EMIT editorUnavailable(text);
            });
        });
        // If anything below throws, result is replaced by an empty Finished, so finished is still
        // emitted, just with no findings.
        auto result = std::make_shared<Finished>();
        try {
            ValidationRunner runner(request.definitions, request.switches);
            AutomationDocument editor(request.editorService);
            runner.setObserver(&observer);
            runner.setEditorDocument(&editor);
            runner.setCancelFlag(&run->cancelled);
            result->result = request.source.isEmpty() ? runner.validateFolder(request.folder)
                                                       : runner.validateOne(request.source);
            result->rows = FindingsModel::rowsOf(result->result);
        } catch (const std::exception &) {
            // No memory for the findings: the run ends with what the status says so far.
            result = std::make_shared<Finished>();
        }
        post(run, [this, result] {
            // m_running is cleared only inside the posted call, so a superseded run's completion
            // is filtered out and never clears the flag of the run that replaced it.
            m_running = false;
            Q_EMIT finished(result);
        });
    });
    m_threads.push_back(thread);
    // The thread removes itself from m_threads when it ends and is deleted later on the
    // controller's thread, so the destructor waits only for threads still running.
    connect(thread, &QThread::finished, this, [this, thread] {
        const auto it = std::find(m_threads.begin(), m_threads.end(), thread);
        if (it != m_threads.end())
            m_threads.erase(it);
        thread->deleteLater();
    });
    thread->start();
}

} // namespace Validator
