#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <unistd.h>

// Servers in these tests live on the test's thread; a client must run elsewhere while the test
// spins the event loop.
namespace TestServing {

// Spins the event loop until done() holds; false when a generous guard expires (a hang).
inline bool spinUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer guard(60'000);
    while (!done()) {
        if (guard.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ::usleep(500);
    }
    return true;
}

// Runs call on another thread while this one serves; the thread is detached so that a hung
// client fails the test instead of hanging it.
template<typename T>
std::optional<T> callWhileServing(std::function<T()> call)
{
    struct State
    {
        std::mutex mutex;
        std::optional<T> result;
    };
    const auto state = std::make_shared<State>();
    std::thread([state, call = std::move(call)] {
        T result = call();
        const std::lock_guard lock(state->mutex);
        state->result = std::move(result);
    }).detach();
    const auto done = [&] {
        const std::lock_guard lock(state->mutex);
        return state->result.has_value();
    };
    EXPECT_TRUE(spinUntil(done)) << "the request was not answered";
    const std::lock_guard lock(state->mutex);
    return state->result;
}

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs tagora-msg with arguments while this thread goes on serving.
inline ToolRun runTagoraMsg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TAGORA_BIN_DIR "/tagora-msg"), arguments);
    EXPECT_TRUE(process.waitForStarted());
    EXPECT_TRUE(spinUntil([&] { return process.state() == QProcess::NotRunning; }))
        << "tagora-msg did not end";
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace TestServing
