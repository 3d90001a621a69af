// The validator plug-in. Runs that need no window (--check, --help, a file or folder given as
// the first argument) use a core application only, so they work without a display; the window
// with its findings list, plug-in mode and the editor's document come with their own steps.
#include "validator/commandline.h"

#include <QApplication>
#include <QCoreApplication>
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
    window.setWindowTitle(QStringLiteral("Walidek3000"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
