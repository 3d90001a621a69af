/*
 * Runs a piece of work on a thread of its own while a local event loop keeps the GUI thread
 * serving events. Meanwhile an application-wide event filter swallows user input. The filter, the
 * global flag and the tick timer are set up before the loop starts. They are undone only after the
 * thread has been joined, so bulkCommandRunning reports true for exactly that span. Escape is the
 * one key that acts: it raises the progress's cancel flag.
 */
#include "bulkrun.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

Q_LOGGING_CATEGORY(lcSearch, "tagora.search")

namespace Search {

namespace {

// Read by bulkCommandRunning; only runOffThread sets it, around its event loop.
bool g_running = false;

// Swallows user input while a bulk command runs; Escape cancels it.
class InputSwallower : public QObject
{
public:
    explicit InputSwallower(BulkProgress &progress) : m_progress(progress) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken by no shortcut: the key then arrives as a key press, swallowed below.
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                m_progress.cancel = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::Close:
            // Ignored and filtered out alike. An ignored Close keeps every window open while the
            // work runs.
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    BulkProgress &m_progress;
};

} // namespace

bool bulkCommandRunning()
{
    return g_running;
}

bool runOffThread(const std::function<void()> &work, BulkProgress &progress,
                  const std::function<void()> &tick)
{
    // Written by the worker thread and read here only after wait(), which orders the two.
    bool failed = false;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failed] {
        try {
            work();
        } catch (const std::exception &e) {
            qCWarning(lcSearch) << "bulk command failed:" << e.what();
            failed = true;
        } catch (...) {
            failed = true;
        }
    }));
    InputSwallower swallower(progress);
    QCoreApplication::instance()->installEventFilter(&swallower);
    g_running = true;
    QEventLoop loop;
    // Connected before start(), so a thread that finishes at once still ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, &loop, tick);
    timer.start();
    thread->start();
    // Blocks here, still painting and ticking, until the worker's finished signal quits the loop.
    loop.exec();
    thread->wait();
    g_running = false;
    QCoreApplication::instance()->removeEventFilter(&swallower);
    // One last tick after the work ends, so the status shows the final count rather than the last
    // 100 ms sample.
    tick();
    return !failed;
}

} // namespace Search
