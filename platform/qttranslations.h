#pragma once

class QCoreApplication;

namespace Platform {

// Makes Qt's own texts (the file, colour, font and print dialogs, the buttons of message boxes)
// speak Polish like the rest of the programs: loads Qt's Polish catalogue from Qt's
// translations folder into the application. False when the catalogue is not installed (Debian's
// qt6-translations-l10n); Qt then stays in English and nothing else changes.
bool installQtTranslations(QCoreApplication &application);

} // namespace Platform
