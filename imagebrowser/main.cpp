// The image browser plug-in. Its window carries the caption by which the editor finds it; the
// browsing itself joins with its own step.
#include "plugins/activationserver.h"
#include "plugins/pluginrecords.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Obrazak"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("ObrazakMain"));
    // The plug-in record comes first, so that the editor's next start shows the button.
    const QString caption = QStringLiteral("Obrazak");
    const QString program = QCoreApplication::applicationFilePath();
    if (!Plugins::RegisterPlugin(
            caption, program, caption,
            QStringLiteral("Obrazak - przeglądarka obrazków|Obrazak - wstawianie obrazków do "
                           "dokumentu"),
            QFileInfo(program).absolutePath() + QStringLiteral("/icon_obraz.bmp")))
        std::fprintf(stderr, "obrazak: the plug-in record could not be written\n");
    window.setWindowTitle(caption);
    // Listening tells the editor that the browser runs; the activation itself is left to the
    // window's default handling, so it answers 0 and does nothing.
    Plugins::ActivationServer activation(caption, [] { return 0; });
    activation.start();
    window.resize(640, 480);
    window.show();
    return app.exec();
}
