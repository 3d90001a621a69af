/*
 * Serves the editor's simple automation interface as a virtual D-Bus object, dispatching each
 * message by hand instead of through an adaptor. handleMessage queues every message onto the
 * object's thread, and call routes it to the Properties handler or to the member handler. These
 * read or change the shell's current page and produce an Outcome: either reply arguments or a
 * named error. The editor's own errors carry ErrorName, and protocol errors carry a standard
 * org.freedesktop.DBus.Error name. Introspection data is read once from a resource.
 */
#include "simpleobject.h"

#include "automation/automationtext.h"
#include "colormemo/ui/memotext.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "text/filereferences.h"
#include "text/linebreaks.h"

#include <QDBusVariant>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

// The interfaces' XML lives in automation_core's resources; a static library's resources are
// registered by hand, outside any namespace.
static void initAutomationResources()
{
    Q_INIT_RESOURCE(automation);
}

namespace Automation {

namespace {

using Failure = SimpleObject::Failure;
using Outcome = SimpleObject::Outcome;

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

Failure editorFailure(const QString &text)
{
    return {QString::fromLatin1(ErrorName), text};
}

Failure noPage()
{
    return editorFailure(QStringLiteral("Żaden dokument nie jest otwarty w edytorze!"));
}

Failure busFailure(const char *name, const QString &text)
{
    // name is only the last part: "UnknownProperty" gives
    // org.freedesktop.DBus.Error.UnknownProperty.
    return {QStringLiteral("org.freedesktop.DBus.Error.") + QLatin1String(name), text};
}

// The interface elements of the XML beside this code, for Introspect.
QString interfaceXml()
{
    // A missing resource, or one without interface elements, yields an empty string.
    QFile file(QStringLiteral(":/automation/tagora.isimple.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString xml = QString::fromUtf8(file.readAll());
    const qsizetype begin = xml.indexOf(QStringLiteral("<interface"));
    const qsizetype end = xml.lastIndexOf(QStringLiteral("</interface>"));
    if (begin < 0 || end < begin)
        return QString();
    // "</interface>" is 12 characters long, so the slice runs from the first opening tag to the
    // end of the last closing one and drops the enclosing node.
    return xml.mid(begin, end + 12 - begin) + u'\n';
}

qint32 clippedToInt(qint64 value)
{
    // Negative values become 0, and values above the 32-bit range become the largest qint32:
    // 3000000000 gives 2147483647.
    return qint32(std::clamp<qint64>(value, 0, std::numeric_limits<qint32>::max()));
}

std::variant<QVariant, Failure> transferable(const QString &text)
{
    // A reason from untransferable becomes an editor error; without one, the text is sent as a
    // string.
    if (const auto failure = untransferable(text))
        return editorFailure(*failure);
    return QVariant(text);
}

} // namespace

SimpleObject::SimpleObject(Editor::Shell &shell, QObject *parent)
    : QDBusVirtualObject(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("AutomationSimple"));
    // Registers the resource before introspect can read the XML.
    initAutomationResources();
}

QString SimpleObject::introspect(const QString &) const
{
    // The XML is read once, on first use, and returned for every path asked. An empty result is
    // kept too.
    static const QString xml = interfaceXml();
    return xml;
}

bool SimpleObject::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    // Introspection is answered by the bus connection from introspect().
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable"))
        return false;
    // Carried out on the window's thread once control is back in its event loop, so that calls
    // are served in their order and between the window's own events, whichever thread the
    // connection hands the message over in.
    QPointer<SimpleObject> self(this);
    // The message and connection are captured by value. The QPointer makes a call that is still
    // queued when the object is destroyed do nothing.
    QMetaObject::invokeMethod(
        this,
        [self, message, connection]() mutable {
            if (!self)
                return;
            const Outcome outcome = self->call(message);
            // A call whose sender expects no reply still runs; only the answer is skipped.
            if (!message.isReplyRequired())
                return;
            if (const auto *failure = std::get_if<Failure>(&outcome))
                connection.send(message.createErrorReply(failure->name, failure->text));
            else
                connection.send(message.createReply(std::get<QVariantList>(outcome)));
        },
        Qt::QueuedConnection);
    // Returning true tells the connection that the message is handled, so it sends no reply of its
    // own. The answer follows later from the queued call.
    return true;
}

SimpleObject::Outcome SimpleObject::call(const QDBusMessage &message)
{
    if (message.interface() == kProperties)
        return callProperties(message);
    // A message without an interface field is taken as one for the object's own interface.
    if (message.interface().isEmpty() || message.interface() == QLatin1String(SimpleInterface))
        return callMember(message);
    return busFailure("UnknownInterface",
                      QStringLiteral("No such interface: ") + message.interface());
}

SimpleObject::Outcome SimpleObject::callProperties(const QDBusMessage &message)
{
    const QVariantList args = message.arguments();
    const QString member = message.member();
    const QString signature = message.signature();
    const auto ownInterface = [&] {
        // An empty interface name is accepted as this object's own.
        const QString name = args.value(0).toString();
        return name.isEmpty() || name == QLatin1String(SimpleInterface);
    };
    // The signature is checked before any argument is read, so args.at cannot run past the list.
    if (member == QLatin1String("Get") && signature == QLatin1String("ss")) {
        if (!ownInterface())
            return busFailure("UnknownInterface", QStringLiteral("No such interface"));
        auto value = get(args.at(1).toString());
        if (auto *failure = std::get_if<Failure>(&value))
            return *failure;
        // The value is wrapped in QDBusVariant so that it goes out as the variant that Get
        // returns.
        return QVariantList{QVariant::fromValue(QDBusVariant(std::get<QVariant>(value)))};
    }
    if (member == QLatin1String("Set") && signature == QLatin1String("ssv")) {
        if (!ownInterface())
            return busFailure("UnknownInterface", QStringLiteral("No such interface"));
        // The inner value keeps the type the caller sent, and set checks that type exactly.
        const QVariant value = args.at(2).value<QDBusVariant>().variant();
        if (auto failure = set(args.at(1).toString(), value))
            return *failure;
        return QVariantList{};
    }
    if (member == QLatin1String("GetAll") && signature == QLatin1String("s")) {
        if (!ownInterface())
            return busFailure("UnknownInterface", QStringLiteral("No such interface"));
        QVariantMap all;
        // The five properties are read in turn. The first failure, such as no open page, fails the
        // whole call instead of returning a partial map.
        for (const char *name : {"Text", "SelText", "SelStart", "SelLength", "FilePath"}) {
            auto value = get(QString::fromLatin1(name));
            if (auto *failure = std::get_if<Failure>(&value))
                return *failure;
            all.insert(QString::fromLatin1(name), std::get<QVariant>(value));
        }
        return QVariantList{QVariant::fromValue(all)};
    }
    // A known Properties member with the wrong signature gets InvalidArgs; any other member gets
    // UnknownMethod.
    if (member == QLatin1String("Get") || member == QLatin1String("Set")
        || member == QLatin1String("GetAll"))
        return busFailure("InvalidArgs", QStringLiteral("Wrong arguments for ") + member);
    return busFailure("UnknownMethod", QStringLiteral("No such method: ") + member);
}

std::variant<QVariant, Failure> SimpleObject::get(const QString &name)
{
    static const QStringList known = {QStringLiteral("Text"), QStringLiteral("SelText"),
                                      QStringLiteral("SelStart"), QStringLiteral("SelLength"),
                                      QStringLiteral("FilePath")};
    // Unknown names are rejected before the page is looked up, so they get UnknownProperty even
    // when no document is open.
    if (!known.contains(name))
        return busFailure("UnknownProperty", QStringLiteral("No such property: ") + name);
    Editor::TEditor *page = m_shell.currentPage();
    if (!page)
        return noPage();
    const ColorMemo::MemoText &text = page->memoText();
    if (name == QLatin1String("Text"))
        return transferable(text.text());
    if (name == QLatin1String("SelText"))
        return transferable(text.selectedText());
    // Clipped to the range of the int32 that the interface carries.
    if (name == QLatin1String("SelStart"))
        return QVariant(clippedToInt(text.selectionStart().value));
    if (name == QLatin1String("SelLength"))
        return QVariant(clippedToInt(text.selectionLength()));
    // Only FilePath is left at this point, and it is answered from the page's FileName.
    return transferable(page->FileName);
}

std::optional<Failure> SimpleObject::set(const QString &name, const QVariant &value)
{
    const bool textProperty = name == QLatin1String("Text") || name == QLatin1String("SelText");
    const bool numberProperty
        = name == QLatin1String("SelStart") || name == QLatin1String("SelLength");
    // The checks run in this order: read-only, unknown name, argument type, open page. So a wrong
    // type is reported even when no document is open.
    if (name == QLatin1String("FilePath"))
        return busFailure("PropertyReadOnly", QStringLiteral("FilePath is read-only"));
    if (!textProperty && !numberProperty)
        return busFailure("UnknownProperty", QStringLiteral("No such property: ") + name);
    const QMetaType wanted = textProperty ? QMetaType::fromType<QString>()
                                          : QMetaType::fromType<qint32>();
    // The type must match exactly: SelStart sent as an unsigned "u" arrives as uint and fails with
    // InvalidArgs.
    if (value.metaType() != wanted)
        return busFailure("InvalidArgs", name + QStringLiteral(" takes ")
                                             + QLatin1String(textProperty ? "s" : "i"));
    Editor::TEditor *page = m_shell.currentPage();
    if (!page)
        return noPage();
    ColorMemo::MemoText &text = page->memoText();
    // Neither put takes an undo snapshot.
    if (name == QLatin1String("Text")) {
        // The page stores every break as CR LF and puts the caret at the start.
        page->setPageText(value.toString());
    } else if (name == QLatin1String("SelText")) {
        // The new text goes through withCrLfBreaks before it replaces the selection.
        text.replaceSelection(Text::withCrLfBreaks(value.toString()));
    } else if (name == QLatin1String("SelStart")) {
        // Setting SelStart collapses the selection to length 0 at that position, and setting
        // SelLength keeps the current start. To select 3 characters from position 5, set SelStart
        // to 5 and then SelLength to 3; the reverse order loses the length.
        text.setSelection(ColorMemo::MemoPos(value.toInt()), 0);
    } else {
        text.setSelection(text.selectionStart(), value.toInt());
    }
    return std::nullopt;
}

SimpleObject::Outcome SimpleObject::callMember(const QDBusMessage &message)
{
    const QString member = message.member();
    const QString signature = message.signature();
    const QVariantList args = message.arguments();
    struct Signature
    {
        const char *member;
        const char *signature;
    };
    // Each member is matched first by name and then by its exact signature, so Tag sent with one
    // string gets "Tag takes (ss)".
    static constexpr Signature kMembers[] = {
        {"VersionString", ""}, {"Tag", "ss"},           {"FileOpen", "s"},
        {"FileSaveAs", "s"},   {"FileRelativePath", "s"},
    };
    const auto found
        = std::find_if(std::begin(kMembers), std::end(kMembers),
                       [&](const Signature &s) { return member == QLatin1String(s.member); });
    if (found == std::end(kMembers))
        return busFailure("UnknownMethod", QStringLiteral("No such method: ") + member);
    if (signature != QLatin1String(found->signature))
        return busFailure("InvalidArgs", member + QStringLiteral(" takes (")
                                             + QLatin1String(found->signature) + u')');
    if (member == QLatin1String("VersionString"))
        return QVariantList{Editor::Shell::versionText()};
    if (member == QLatin1String("Tag"))
        return tag(args.at(0).toString(), args.at(1).toString());
    if (member == QLatin1String("FileOpen"))
        return fileOpen(args.at(0).toString());
    if (member == QLatin1String("FileSaveAs"))
        return fileSaveAs(args.at(0).toString());
    // FileRelativePath is the only table entry left once the others are handled.
    return fileRelativePath(args.at(0).toString());
}

SimpleObject::Outcome SimpleObject::tag(const QString &bTag, const QString &eTag)
{
    if (!m_shell.currentPage())
        return noPage();
    // A page is needed first, then the insertion support. Both tags go through withCrLfBreaks
    // before wrap.
    Editor::Insertion *insertion = m_shell.insertion();
    if (!insertion)
        return editorFailure(QStringLiteral("Wstawianie znaczników nie jest dostępne."));
    insertion->wrap(Text::withCrLfBreaks(bTag), Text::withCrLfBreaks(eTag));
    return QVariantList{};
}

SimpleObject::Outcome SimpleObject::fileOpen(const QString &path)
{
    // The path is taken as cutTo255 returns it and checked by notAbsolute before the shell is
    // asked. FileSaveAs and FileRelativePath begin with the same two steps, so a bad path is
    // reported even when no page is open.
    const QString file = cutTo255(path);
    if (const auto failure = notAbsolute(file))
        return editorFailure(*failure);
    // Its questions and messages are the editor's; a declined reload is no failure.
    QString failure;
    // Only a zero result that comes with a reported text is an error. A zero result with an empty
    // text replies success.
    if (m_shell.openDocumentReporting(file, &failure) == 0 && !failure.isEmpty())
        return editorFailure(failure);
    return QVariantList{};
}

SimpleObject::Outcome SimpleObject::fileSaveAs(const QString &path)
{
    const QString file = cutTo255(path);
    if (const auto failure = notAbsolute(file))
        return editorFailure(*failure);
    Editor::TEditor *page = m_shell.currentPage();
    if (!page)
        return noPage();
    // A reason from saveDocumentTo becomes the editor's error text.
    if (const auto failure = m_shell.saveDocumentTo(page, file))
        return editorFailure(*failure);
    return QVariantList{};
}

SimpleObject::Outcome SimpleObject::fileRelativePath(const QString &path)
{
    const QString file = cutTo255(path);
    if (const auto failure = notAbsolute(file))
        return editorFailure(*failure);
    Editor::TEditor *page = m_shell.currentPage();
    if (!page)
        return noPage();
    // The reference depends on the given file, the page's own file and the folder tree's
    // selection. The result is checked by untransferable before it is sent.
    const QString reference = Text::FileReferences::RelativeFileReference(
        file, page->FileName, m_shell.folderTreeSelection());
    if (const auto failure = untransferable(reference))
        return editorFailure(*failure);
    return QVariantList{reference};
}

} // namespace Automation
