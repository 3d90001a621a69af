#pragma once

// A private X display for black-box tests of the real programs: an Xvfb server on a display
// number it picks itself, a program started on it, and keys sent to its windows the way a user
// types them (xdotool). Everything started here is stopped when the session ends.

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace TestSupport {

class XSession
{
public:
    XSession() = default;
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;
    ~XSession() { stop(); }

    // Starts the server; false (with the reason in error()) when it cannot.
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return fail(QStringLiteral("Xvfb is not installed"));
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return fail(QStringLiteral("xdotool is not installed"));
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return fail(QStringLiteral("no pipe"));
        // Xvfb writes the display number it chose to the descriptor given with -displayfd; the
        // write end is handed to the child as descriptor 3.
        const int writeEnd = fds[1];
        m_server.setProgram(xvfb);
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("3"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1280x1024x24")});
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, 3); });
        m_server.start();
        ::close(writeEnd);
        if (!m_server.waitForStarted(10000)) {
            ::close(fds[0]);
            return fail(QStringLiteral("Xvfb did not start"));
        }
        QByteArray number;
        char c = 0;
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        ::close(fds[0]);
        bool ok = false;
        const int display = number.toInt(&ok);
        if (!ok)
            return fail(QStringLiteral("Xvfb gave no display number"));
        m_display = QStringLiteral(":%1").arg(display);
        return true;
    }

    QString display() const { return m_display; }
    QString error() const { return m_error; }

    // The environment of a program shown on this display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // Starts a program on the display; it is ended with the session.
    QProcess &startProgram(const QString &program, const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(program);
        process->setArguments(arguments);
        process->setProcessEnvironment(environment());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start();
        process->waitForStarted(10000);
        m_programs.push_back(std::move(process));
        return *m_programs.back();
    }

    // Waits for a shown window whose title matches the pattern (a regular expression), gives it
    // the keyboard focus and types the keys (xdotool key names: "F3", "ctrl+a", "Escape").
    bool sendKeys(const QString &titlePattern, const QStringList &keys)
    {
        QStringList arguments{QStringLiteral("search"), QStringLiteral("--sync"),
                              QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              titlePattern, QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                              QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")};
        arguments += keys;
        return runTool(arguments);
    }

    // Types a text into the window with the focus.
    bool typeText(const QString &text)
    {
        return runTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                        text});
    }

    void stop()
    {
        for (auto &program : m_programs)
            end(*program);
        m_programs.clear();
        end(m_server);
    }

private:
    bool fail(const QString &reason)
    {
        m_error = reason;
        return false;
    }

    bool runTool(const QStringList &arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        // "search --sync" waits for the window without end: the guard ends it.
        if (!tool.waitForFinished(30000)) {
            tool.kill();
            tool.waitForFinished(5000);
            return fail(QStringLiteral("xdotool did not finish: %1").arg(arguments.join(u' ')));
        }
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return fail(QStringLiteral("xdotool failed: %1: %2")
                            .arg(arguments.join(u' '),
                                 QString::fromLocal8Bit(tool.readAllStandardError())));
        return true;
    }

    static void end(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QProcess m_server;
    std::vector<std::unique_ptr<QProcess>> m_programs;
    QString m_display;
    QString m_error;
};

} // namespace TestSupport
