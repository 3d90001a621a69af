#pragma once

// A D-Bus daemon of the test's own, so that tests that take the editor's bus name never meet
// another test process's editor on the shared session bus. Optionally with a folder of
// activation files, for tests of activation.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace TestSupport {

class PrivateBus
{
public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;
    ~PrivateBus() { stop(); }

    // Starts the daemon; services are looked for in serviceDir (when given). False when it
    // could not start; error() tells why.
    bool start(const QString &serviceDir = QString())
    {
        if (!m_folder.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write ") + config);
        QByteArray text = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus "
                          "Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n  <type>session</type>\n"
                          "  <listen>unix:path="
                          + QFile::encodeName(socketPath()) + "</listen>\n";
        if (!serviceDir.isEmpty())
            text += "  <servicedir>" + QFile::encodeName(serviceDir) + "</servicedir>\n";
        // The session bus's own limits: whole pages travel in one message.
        text += "  <limit name=\"max_incoming_bytes\">1000000000</limit>\n"
                "  <limit name=\"max_outgoing_bytes\">1000000000</limit>\n"
                "  <limit name=\"max_message_size\">1000000000</limit>\n";
        text += "  <policy context=\"default\">\n"
                "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                "    <allow eavesdrop=\"true\"/>\n"
                "    <allow own=\"*\"/>\n"
                "  </policy>\n</busconfig>\n";
        file.write(text);
        file.close();
        m_daemon = std::make_unique<QProcess>();
        m_daemon->setProcessChannelMode(QProcess::SeparateChannels);
        // Programs the daemon starts for a client find it as their session bus.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + socketPath());
        m_daemon->setProcessEnvironment(environment);
        m_daemon->start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                         QStringLiteral("--print-address")});
        if (!m_daemon->waitForStarted(10000))
            return fail(QStringLiteral("dbus-daemon did not start"));
        QByteArray line;
        while (!line.contains('\n')) {
            if (!m_daemon->waitForReadyRead(10000))
                return fail(QStringLiteral("dbus-daemon printed no address: ")
                            + QString::fromLocal8Bit(m_daemon->readAllStandardError()));
            line += m_daemon->readAllStandardOutput();
        }
        m_address = QString::fromUtf8(line.left(line.indexOf('\n')).trimmed());
        return true;
    }

    void stop()
    {
        if (!m_daemon)
            return;
        m_daemon->terminate();
        if (!m_daemon->waitForFinished(5000)) {
            m_daemon->kill();
            m_daemon->waitForFinished(5000);
        }
        m_daemon.reset();
    }

    QString address() const { return m_address; }
    QString error() const { return m_error; }

private:
    QString socketPath() const { return m_folder.filePath(QStringLiteral("bus")); }
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace TestSupport
