#pragma once

#include "automation/commandlist.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

class TagoraISimpleInterface;
class TagoraIUserIntfInterface;
class TagoraICommandsInterface;

namespace Automation {

// The outcome of one call: the error's name and text when it failed.
struct CallStatus
{
    QString errorName;   // "Tagora.Error" for the editor's own failures
    QString errorText;
    bool ok() const { return errorName.isEmpty(); }
};

template<typename T>
struct CallReply : CallStatus
{
    T value{};
};

struct PromptReply
{
    bool accepted = false;
    QString content;
};

// The client side of the editor's automation interface, for the plug-ins, tools and tests.
// Calls wait for the answer without a time limit (a member may wait for the user in a dialog).
// Properties are read and written by explicit Properties calls, so that the editor's error
// texts arrive instead of an empty value.
class Client
{
public:
    // service: the bus name of the editor (Tagora.Simple unless a test runs its own).
    explicit Client(const QDBusConnection &bus,
                    const QString &service = QStringLiteral("Tagora.Simple"));
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    CallReply<QString> versionString();
    CallReply<QString> text();
    CallStatus setText(const QString &text);
    CallReply<QString> selText();
    CallStatus setSelText(const QString &text);
    CallReply<qint32> selStart();
    CallStatus setSelStart(qint32 position);
    CallReply<qint32> selLength();
    CallStatus setSelLength(qint32 length);
    CallStatus tag(const QString &bTag, const QString &eTag);
    CallReply<QString> filePath();
    CallStatus fileOpen(const QString &path);
    CallStatus fileSaveAs(const QString &path);
    CallReply<QString> fileRelativePath(const QString &path);

    CallStatus alert(const QString &text);
    CallReply<bool> confirm(const QString &text);
    CallReply<PromptReply> prompt(const QString &text, const QString &content);

    CallReply<CommandList> commands();
    CallStatus trigger(const QString &name);

    // Any property of /Simple, as the bus answers it (tests of the standard errors).
    CallReply<QVariant> property(const QString &name);
    CallStatus setProperty(const QString &name, const QVariant &value);

private:
    QDBusConnection m_bus;
    QString m_service;
    std::unique_ptr<TagoraISimpleInterface> m_simple;
    std::unique_ptr<TagoraIUserIntfInterface> m_userIntf;
    std::unique_ptr<TagoraICommandsInterface> m_commands;
};

} // namespace Automation
