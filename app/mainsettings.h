#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace Platform {
class SettingsStore;
}

namespace App {

// The main window's own settings with their defaults, as read at start and written at close.
// The window applies them in its own order; this type only knows the store's names and types.
struct MainSettings
{
    // Section "Kontrolki"
    bool wordWrap = true;         // Zawijanie
    bool toolbarArea = true;      // Pasek przyc
    bool filePanel = true;        // Panel plikow
    bool statusBar = true;        // Status
    int splitter1 = 160;          // width of the side panel
    int splitter2 = 144;          // height of the folder tree
    int splitter3 = 85;           // height of the tag preview
    int fileFilter = 0;           // Pliki: selected entry of the file filter
    QString defaultTemplate;      // DefTemplate
    bool previewMsie = true;      // PodglądMSIE: meaningful only when both engines exist
    // Section "Pasek uzytkownika", values "1" … "6"
    std::array<QString, 6> userButtonNames;
    // Section "Edytor"; colours are 0x00BBGGRR references, top byte 0x80 for system colours
    int editorColor = int(0x80000005u);   // the system window colour
    int fontColor = 0;
    QString fontFace = QStringLiteral("Courier New CE");
    int fontSize = 9;
    int fontCharset = 1;

    // Reads every value; PodglądMSIE only when both preview engines are available.
    static MainSettings read(const Platform::SettingsStore &store, bool bothEnginesAvailable);
    // Writes in the close order; tries every value and returns false when any write failed.
    bool write(Platform::SettingsStore &store) const;
};

using Viewer = std::pair<QString, QString>;   // display name, program path

// External browsers of section "Viewers" in stored order.
QList<Viewer> readViewers(const Platform::SettingsStore &store);
// Erases section "Viewers" and writes the list again.
bool writeViewers(Platform::SettingsStore &store, const QList<Viewer> &viewers);

} // namespace App
