// A stand-in plug-in for the launching tests. It appends to the file named by TAGORA_STUB_LOG:
//   argv <count> then one line per argument
//   fds <descriptors above 2 open at start>
//   cwd <current folder>
//   pid <process id>
//   listening | not-listening
//   activate            (each WM_PLUGIN_ACTIVATE, once the file TAGORA_STUB_GO exists or
//                        ten seconds have passed; the answer follows the line)
// and serves activation on the caption TAGORA_STUB_CAPTION until it is terminated.
#include "plugins/activationserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

void append(const QByteArray &line)
{
    const QByteArray path = qgetenv("TAGORA_STUB_LOG");
    if (std::FILE *log = std::fopen(path.constData(), "a")) {
        std::fwrite(line.constData(), 1, size_t(line.size()), log);
        std::fputc('\n', log);
        std::fclose(log);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything of ours opens a descriptor.
    QByteArray open;
    for (int fd = 3; fd < 1024; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            open += ' ' + QByteArray::number(fd);
    }
    append("argv " + QByteArray::number(argc));
    for (int i = 0; i < argc; ++i)
        append(argv[i]);
    append("fds" + open);

    QCoreApplication app(argc, argv);
    append("cwd " + QDir::currentPath().toUtf8());
    append("pid " + QByteArray::number(qint64(::getpid())));
    const QString go = qEnvironmentVariable("TAGORA_STUB_GO");
    Plugins::ActivationServer server(qEnvironmentVariable("TAGORA_STUB_CAPTION"), [go] {
        // Holds the answer back as the validator does while it calls back into the editor.
        for (int i = 0; i < 1000 && !QFile::exists(go); ++i)
            QThread::msleep(10);
        append("activate");
        return 1;
    });
    append(server.start() ? "listening" : "not-listening");
    return app.exec();
}
