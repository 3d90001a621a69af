/*
 * A blocking D-Bus client for the editor's automation service. The constructor builds three
 * generated proxies, for /Simple, /UserIntf and /Commands on the given service, each with no
 * timeout. Method calls go through these proxies and wait for the reply. The Text, SelText,
 * SelStart, SelLength and FilePath properties of the Simple interface go through hand-built
 * org.freedesktop.DBus.Properties Get and Set messages. Each method returns a CallStatus with the
 * error name and text of a failed reply, or a CallReply<T> that also carries a value.
 */
#include "client.h"

#include "automation/automationtext.h"
#include "commandsinterface.h"
#include "simpleinterface.h"
#include "userintfinterface.h"

#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <limits>

namespace Automation {

namespace {

// The bus's own ceiling for a call's wait: libdbus takes INT_MAX as "no limit".
constexpr int kNoTimeout = std::numeric_limits<int>::max();

template<typename Interface>
std::unique_ptr<Interface> makeInterface(const QString &service, const char *path,
                                         const QDBusConnection &bus)
{
    auto interface = std::make_unique<Interface>(service, QString::fromLatin1(path), bus);
    // With no timeout, a call returns only when the service answers or the bus reports an error.
    interface->setTimeout(kNoTimeout);
    return interface;
}

void takeError(CallStatus &status, const QDBusError &error)
{
    status.errorName = error.name();
    status.errorText = error.message();
}

// Waits for the reply; the status stays without error fields unless the reply failed.
template<typename Reply>
CallStatus statusOf(Reply reply)
{
    reply.waitForFinished();
    CallStatus status;
    if (reply.isError())
        takeError(status, reply.error());
    return status;
}

// The value is taken only from a successful reply; on failure it stays default-constructed.
template<typename T, typename Reply>
CallReply<T> valueOf(Reply reply)
{
    reply.waitForFinished();
    CallReply<T> result;
    if (reply.isError())
        takeError(result, reply.error());
    else
        result.value = reply.value();
    return result;
}

} // namespace

Client::Client(const QDBusConnection &bus, const QString &service)
    : m_bus(bus)
    , m_service(service)
    , m_simple(makeInterface<TagoraISimpleInterface>(service, SimplePath, bus))
    , m_userIntf(makeInterface<TagoraIUserIntfInterface>(service, UserIntfPath, bus))
    , m_commands(makeInterface<TagoraICommandsInterface>(service, CommandsPath, bus))
{
    registerCommandListType();
}

Client::~Client() = default;

// Get takes the interface name and the property name, and its answer carries one variant, which is
// unwrapped from QDBusVariant. An answer with any other number of arguments is reported as an
// InvalidSignature error made here.
CallReply<QVariant> Client::property(const QString &name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_service, QString::fromLatin1(SimplePath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QString::fromLatin1(SimpleInterface) << name;
    // QDBus::Block waits for the answer without running the event loop.
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, kNoTimeout);
    CallReply<QVariant> result;
    if (answer.type() == QDBusMessage::ErrorMessage) {
        result.errorName = answer.errorName();
        result.errorText = answer.errorMessage();
    } else if (answer.arguments().size() == 1) {
        result.value = answer.arguments().constFirst().value<QDBusVariant>().variant();
    } else {
        result.errorName = QStringLiteral("org.freedesktop.DBus.Error.InvalidSignature");
        result.errorText = QStringLiteral("the answer to Get carries no value");
    }
    return result;
}

// The value is wrapped in QDBusVariant so that it is marshalled as a D-Bus variant, the type Set
// expects for its third argument.
CallStatus Client::setProperty(const QString &name, const QVariant &value)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_service, QString::fromLatin1(SimplePath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    call << QString::fromLatin1(SimpleInterface) << name
         << QVariant::fromValue(QDBusVariant(value));
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, kNoTimeout);
    CallStatus status;
    if (answer.type() == QDBusMessage::ErrorMessage) {
        status.errorName = answer.errorName();
        status.errorText = answer.errorMessage();
    }
    return status;
}

namespace {

// Copies the error part of the reply, then converts the value only when there is no error. A
// QVariant that cannot become T yields a default T, for example 0 for qint32.
template<typename T>
CallReply<T> typed(CallReply<QVariant> reply)
{
    CallReply<T> result;
    static_cast<CallStatus &>(result) = reply;
    if (result.ok())
        result.value = reply.value.value<T>();
    return result;
}

} // namespace

CallReply<QString> Client::versionString()
{
    return valueOf<QString>(m_simple->VersionString());
}

CallReply<QString> Client::text()
{
    return typed<QString>(property(QStringLiteral("Text")));
}

CallStatus Client::setText(const QString &text)
{
    return setProperty(QStringLiteral("Text"), text);
}

CallReply<QString> Client::selText()
{
    return typed<QString>(property(QStringLiteral("SelText")));
}

CallStatus Client::setSelText(const QString &text)
{
    return setProperty(QStringLiteral("SelText"), text);
}

CallReply<qint32> Client::selStart()
{
    return typed<qint32>(property(QStringLiteral("SelStart")));
}

CallStatus Client::setSelStart(qint32 position)
{
    return setProperty(QStringLiteral("SelStart"), position);
}

CallReply<qint32> Client::selLength()
{
    return typed<qint32>(property(QStringLiteral("SelLength")));
}

CallStatus Client::setSelLength(qint32 length)
{
    return setProperty(QStringLiteral("SelLength"), length);
}

CallStatus Client::tag(const QString &bTag, const QString &eTag)
{
    return statusOf(m_simple->Tag(bTag, eTag));
}

CallReply<QString> Client::filePath()
{
    return typed<QString>(property(QStringLiteral("FilePath")));
}

CallStatus Client::fileOpen(const QString &path)
{
    return statusOf(m_simple->FileOpen(path));
}

CallStatus Client::fileSaveAs(const QString &path)
{
    return statusOf(m_simple->FileSaveAs(path));
}

CallReply<QString> Client::fileRelativePath(const QString &path)
{
    return valueOf<QString>(m_simple->FileRelativePath(path));
}

CallStatus Client::alert(const QString &text)
{
    return statusOf(m_userIntf->Alert(text));
}

CallReply<bool> Client::confirm(const QString &text)
{
    return valueOf<bool>(m_userIntf->Confirm(text));
}

// Prompt returns two out arguments: argument 0 is whether the prompt was accepted, argument 1 the
// content. On error both stay default.
CallReply<PromptReply> Client::prompt(const QString &text, const QString &content)
{
    QDBusPendingReply<bool, QString> reply = m_userIntf->Prompt(text, content);
    reply.waitForFinished();
    CallReply<PromptReply> result;
    if (reply.isError()) {
        takeError(result, reply.error());
        return result;
    }
    result.value.accepted = reply.argumentAt<0>();
    result.value.content = reply.argumentAt<1>();
    return result;
}

CallReply<CommandList> Client::commands()
{
    return valueOf<CommandList>(m_commands->List());
}

CallStatus Client::trigger(const QString &name)
{
    return statusOf(m_commands->Trigger(name));
}

} // namespace Automation
