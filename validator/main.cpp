// The validator plug-in. Runs that need no window (--check, --help, a file or folder given as
// the first argument) use a core application only, so they work without a display; the window
// with its findings list, plug-in mode and the editor's document come with their own steps.
#include "plugins/activationserver.h"
#include "plugins/pluginrecords.h"
#include "validator/commandline.h"
#include "validator/messagestore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const Validator::CommandLine::Options options = Validator::CommandLine::parse(arguments);

    if (!Validator::CommandLine::needsWindow(options.mode)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Walidek 3000"));
        return Validator::CommandLine::run(options, stdout, stderr);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Walidek 3000"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("WalidekMain"));
    // The plug-in record comes first, so that the editor's next start shows the button.
    const QString caption = QStringLiteral("Walidek3000");
    const QString program = QCoreApplication::applicationFilePath();
    if (!Plugins::RegisterPlugin(caption, program, caption,
                                 Validator::MessageStore::text(Validator::MessageStore::PluginHint),
                                 QFileInfo(program).absolutePath() + QStringLiteral("/icon.bmp")))
        std::fprintf(stderr, "walidek: the plug-in record could not be written\n");
    window.setWindowTitle(caption);
    // The editor's button wakes a running validator instead of starting a second one.
    Plugins::ActivationServer activation(caption, [&window] {
        if (window.isMinimized())
            window.showNormal();
        window.raise();
        window.activateWindow();
        return 1;
    });
    activation.start();
    window.resize(640, 480);
    window.show();
    return app.exec();
}
