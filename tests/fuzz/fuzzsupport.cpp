/*
 * Helpers shared by the fuzz targets: a check failure that aborts, Qt log output silenced once per
 * process, and scratch files written to one private temporary folder.
 */
#include "fuzzsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

namespace {

void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Every other message type is dropped unprinted.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void fail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    // The abort is what libFuzzer and the replay runner count as a crash.
    std::abort();
}

void quietLogs()
{
    // A static local is initialised once, so the handler is installed on the first call only.
    static const bool installed = [] {
        qInstallMessageHandler(dropMessage);
        return true;
    }();
    Q_UNUSED(installed);
}

QString writeScratchFile(const QString &name, QByteArrayView bytes)
{
    // Made on the first call and removed when statics are destroyed at exit. Truncate lets one
    // name be rewritten for every input.
    static const QTemporaryDir folder;
    if (!folder.isValid())
        fail("a scratch folder can be made", __FILE__, __LINE__);
    const QString path = folder.filePath(name);
    QFile file(path);
    // A short write counts as failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size())
        fail("the scratch file can be written", __FILE__, __LINE__);
    return path;
}

} // namespace FuzzSupport
