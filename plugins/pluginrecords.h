#pragma once

#include <QList>
#include <QString>

namespace Platform {
class SettingsStore;
}

// The plug-in record: what a plug-in writes about itself at every start, in the settings root
// "Doklejki", one section per plug-in named by the record's name, and what the editor turns
// into a button on its plug-in toolbar.
namespace Plugins {

inline constexpr char PluginRecordsRoot[] = "Doklejki";

struct PluginRecord
{
    QString name;            // the section's name; becomes the button's objectName
    QString command;         // full path of the plug-in's program (empty when missing)
    QString windowCaption;   // caption the running plug-in listens on (empty when missing)
    QString hint;            // "short|long", or "Nie ma hinta!" when missing
    QString icon;            // full path of the button's bitmap (empty when missing)
};

// The hint of a record that has none.
QString defaultPluginHint();

// Writes the record name's section of the "Doklejki" root: Command, WindowCaption, Hint and
// Icon in that order, overwriting what is there. False when the store could not be written.
bool RegisterPlugin(const QString &name, const QString &program, const QString &caption,
                    const QString &hint, const QString &icon);
// The same into a store of the caller's (tests).
bool RegisterPlugin(Platform::SettingsStore &store, const QString &name, const QString &program,
                    const QString &caption, const QString &hint, const QString &icon);

// Every record of the store, sorted by name without regard to case (as the registry lists its
// subkeys), missing values given their defaults. No store file: no records.
QList<PluginRecord> readPluginRecords(const Platform::SettingsStore &store);

// Whether a record's name can be a component name: an ASCII letter or "_" first, then ASCII
// letters, digits and "_".
bool isComponentName(const QString &name);

// A hint split at its first "|" into the tooltip and the status-bar hint; a hint without "|"
// serves as both.
struct PluginHint
{
    QString tooltip;
    QString statusHint;
};
PluginHint splitHint(const QString &hint);

} // namespace Plugins
