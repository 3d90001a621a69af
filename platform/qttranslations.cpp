#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Platform {

bool installQtTranslations(QCoreApplication &application)
{
    // The programs speak Polish whatever the desktop's language, so the catalogue is chosen by
    // name, not by the locale. "qt_pl" gathers the catalogues of the Qt modules.
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qt_pl"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace Platform
