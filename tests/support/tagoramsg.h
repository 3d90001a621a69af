#pragma once

// Drives a real editor from a test as plug-in scripts do: one tagora-msg call per request.

#include "platform/messagetransport.h"
#include "plugins/pluginmessages.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <utility>

namespace TestSupport {

// Waits until the editor serves its communication window; false when it ended or the time ran
// out first.
inline bool waitUntilListening(const QProcess &process, int milliseconds)
{
    const QString caption = QString::fromLatin1(Plugins::CommWindowCaption);
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (Platform::isListening(caption))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    return false;
}

// One tagora-msg call. The answer is the first line of the output, the answer text (if any)
// the rest.
inline std::pair<QString, QString> tagoraMsg(const QStringList &arguments)
{
    QProcess client;
    client.start(QStringLiteral(TAGORA_BIN_DIR "/tagora-msg"), arguments);
    EXPECT_TRUE(client.waitForFinished(15000));
    const QString output = QString::fromUtf8(client.readAllStandardOutput());
    const qsizetype lineEnd = output.indexOf(u'\n');
    if (lineEnd < 0)
        return {output.trimmed(), QString()};
    return {output.left(lineEnd), output.mid(lineEnd + 1)};
}

} // namespace TestSupport
