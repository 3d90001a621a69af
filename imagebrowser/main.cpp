// obrazak, the image browser plug-in of Tagora. Without arguments (or with the editor's
// "-tagora", which it ignores) it opens its window; "--info PATH..." prints the status text
// that the preview would show for each file and opens nothing.
#include "imagebrowser/infomode.h"
#include "imagebrowser/ui/obrazakwindow.h"
#include "platform/qttranslations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>

#include <cstring>

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--info") == 0) {
        QCoreApplication app(argc, argv);
        return ImageBrowser::runInfo(QCoreApplication::arguments().mid(2));
    }
    QApplication app(argc, argv);
    Platform::installQtTranslations(app);
    QApplication::setApplicationName(QStringLiteral("Obrazak"));
    ImageBrowser::TObrazakGl window(QDBusConnection::sessionBus(),
                                    QCoreApplication::applicationFilePath());
    window.show();
    return app.exec();
}
