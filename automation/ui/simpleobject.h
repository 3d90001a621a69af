#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariantList>

#include <variant>

namespace Editor {
class Shell;
class TEditor;
}

namespace Automation {

// /Simple, interface Tagora.ISimple: the current page's text, selection and file. Served as a
// virtual object, not an adaptor, because property access must be able to fail with the
// editor's message (an adaptor's getter cannot reply an error, and a failed setter is reported
// as success). Every call is carried out on the window's thread, one at a time in the order
// they came, and answered when it is done; each member resolves the current page when it runs.
class SimpleObject : public QDBusVirtualObject
{
    Q_OBJECT
public:
    explicit SimpleObject(Editor::Shell &shell, QObject *parent = nullptr);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    // A failure reply: the error's name and its text.
    struct Failure
    {
        QString name;
        QString text;
    };
    using Outcome = std::variant<QVariantList, Failure>;

    // Carries out one call (Properties or Tagora.ISimple) and gives the reply's arguments.
    Outcome call(const QDBusMessage &message);

private:
    Outcome callProperties(const QDBusMessage &message);
    Outcome callMember(const QDBusMessage &message);
    std::variant<QVariant, Failure> get(const QString &name);
    std::optional<Failure> set(const QString &name, const QVariant &value);

    Outcome tag(const QString &bTag, const QString &eTag);
    Outcome fileOpen(const QString &path);
    Outcome fileSaveAs(const QString &path);
    Outcome fileRelativePath(const QString &path);

    Editor::Shell &m_shell;
};

} // namespace Automation
