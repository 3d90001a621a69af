#pragma once

#include "validator/findingsmodel.h"
#include "validator/tagdefinitions.h"
#include "validator/validationrun.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

// Runs validations off the window's thread: each run gets a worker thread of its own, and its
// news (status texts, unreadable files, the editor's failure, the findings) are posted back to
// the window's thread. Starting a run cancels the one going on: a cancelled run validates no
// further file, and nothing it finds or tells reaches the signals.
namespace Validator {

class RunController : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        TagDefinitions definitions;
        KindSwitches switches = AllKinds;
        QString source; // a file or "[tagora]"; empty for a folder run
        QString folder; // for a folder run, with a trailing "/"
        QString editorService = QStringLiteral("Tagora.Simple");
        // What the window let go of (the last run, the list's rows): released by the worker.
        std::shared_ptr<const RunResult> releasedRun;
        std::vector<FindingRow> releasedRows;
    };

    // A run's result with the list's rows already made from it.
    struct Finished
    {
        RunResult result;
        std::vector<FindingRow> rows;
    };

    explicit RunController(QObject *parent = nullptr);
    // Cancels the runs and waits for their threads.
    ~RunController() override;

    void start(Request request);
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void statusChanged(const QString &text);
    void sourceUnreadable(const QString &path);
    void editorUnavailable(const QString &error);
    void finished(std::shared_ptr<Validator::RunController::Finished> run);

private:
    struct Run
    {
        quint64 id = 0;
        std::atomic<bool> cancelled{false};
    };
    // Calls what on this object's thread if run is still the current one then.
    template<typename Function>
    void post(const std::shared_ptr<Run> &run, Function what);
    bool isCurrent(const Run &run) const;

    std::shared_ptr<Run> m_current;
    quint64 m_nextId = 1;
    bool m_running = false;
    std::vector<QThread *> m_threads;
};

} // namespace Validator
