/*
 * Turns the stored plug-in records into buttons on the plug-in toolbar, and starts or wakes a
 * plug-in when its button is clicked. BuildPluginButtons opens the settings store under
 * PluginRecordsRoot and hands each record to buildButton, reporting each record that fails and
 * going on with the next. buildButton drops a record whose name is no component name or clashes
 * with a name already in the main window. Otherwise it fills a TDoklButton from the record and
 * wires its click to LaunchPlugin. LaunchPlugin posts WM_PLUGIN_ACTIVATE to a listening plug-in,
 * or else starts the record's command detached.
 */
#include "plugincommands.h"

#include "editor/ui/shell.h"
#include "platform/boundedfile.h"
#include "platform/messagetransport.h"
#include "platform/processlaunch.h"
#include "platform/settingsstore.h"
#include "platform/ui/messagebox.h"
#include "plugins/pluginmessages.h"
#include "plugins/pluginrecords.h"
#include "plugins/ui/doklbutton.h"

#include <QPixmap>
#include <QToolBar>

namespace Plugins {

namespace {

// A button's bitmap is small; anything larger is no glyph of ours.
constexpr qint64 kGlyphFileLimit = qint64(4) * 1024 * 1024;

// A null pixmap results from an empty path, from a file that cannot be read within
// kGlyphFileLimit, or from bytes that do not decode; buildButton counts any of these as failure.
QPixmap loadGlyph(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();
    const auto read = Platform::readBoundedFile(path, kGlyphFileLimit);
    const auto *bytes = std::get_if<QByteArray>(&read);
    QPixmap glyph;
    if (bytes)
        glyph.loadFromData(*bytes);
    return glyph;
}

} // namespace

PluginCommands::PluginCommands(Editor::Shell &shell, QToolBar &bar, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_bar(bar)
{
    setObjectName(QStringLiteral("PluginCommands"));
}

void PluginCommands::BuildPluginButtons()
{
    const Platform::SettingsStore store(QString::fromLatin1(PluginRecordsRoot));
    for (const PluginRecord &record : readPluginRecords(store)) {
        if (buildButton(record))
            continue;
        // The message names the failing record so the user can tell which entry to fix.
        Platform::showMessage(m_shell.dialogParent(), QStringLiteral("Przyciski doklejek"),
                              Platform::MessageKind::Error,
                              QStringLiteral("Problem przy odczycie danych doklejki z rejestru (")
                                  + record.name + QStringLiteral(")."));
    }
}

bool PluginCommands::nameIsTaken(const QString &name) const
{
    const QWidget *window = m_bar.window();
    // findChildren does not return the window itself, so its own name is compared separately.
    if (window->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return true;
    // The search covers every descendant, including buttons built for earlier records, so a second
    // record with the same name (in any letter case) is refused.
    const QList<QObject *> components = window->findChildren<QObject *>();
    return std::any_of(components.cbegin(), components.cend(), [&](const QObject *component) {
        return component->objectName().compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool PluginCommands::buildButton(const PluginRecord &record)
{
    if (!isComponentName(record.name) || nameIsTaken(record.name))
        return false;
    // The button is on the bar and named before the glyph is loaded, so after a glyph failure it
    // stays there with its hints but without icon or click action, and its name still blocks later
    // records.
    auto *button = new TDoklButton(&m_bar);
    button->setObjectName(record.name);
    m_bar.addWidget(button);
    button->Command = record.command;
    button->WindowCaption = record.windowCaption;
    const PluginHint hint = splitHint(record.hint);
    button->setToolTip(hint.tooltip);
    button->setStatusTip(hint.statusHint);
    const QPixmap glyph = loadGlyph(record.icon);
    if (glyph.isNull())
        return false;
    button->setIcon(glyph);
    // The click hands over the button itself, so LaunchPlugin reads that button's own Command and
    // WindowCaption.
    connect(button, &QToolButton::clicked, this, [this, button] { LaunchPlugin(button); });
    return true;
}

void PluginCommands::LaunchPlugin(TDoklButton *button)
{
    // An empty caption names no window: such a plug-in is taken as never running.
    if (!button->WindowCaption.isEmpty() && Platform::isListening(button->WindowCaption)) {
        // Not waited for: the validator reads the document back from the editor while it
        // handles the activation, and the answer means nothing to us.
        Platform::postMessage(button->WindowCaption, WM_PLUGIN_ACTIVATE, 0, 0);
        return;
    }
    // Zero means the detached start succeeded; any other value is the system's error number.
    const int error = Platform::launchDetached(button->Command, {QStringLiteral("-tagora")});
    if (error == 0)
        return;
    // The error number goes into the box's title and the command into its text.
    Platform::showMessage(m_shell.dialogParent(),
                          QStringLiteral("Uruchamianie: błąd (") + QString::number(error)
                              + QStringLiteral(")"),
                          QStringLiteral("Wystąpił błąd przy uruchamianiu doklejki ")
                              + button->Command + QStringLiteral("."),
                          QMessageBox::Warning);
}

} // namespace Plugins
