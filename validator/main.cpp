// The validator plug-in. --check and --help run with a core application only, so they work
// without a display; everything else opens the window: empty, for a file or folder given as the
// first argument, or, started by the editor, for the editor's document.
#include "platform/qttranslations.h"
#include "validator/commandline.h"
#include "validator/messagestore.h"
#include "validator/startup.h"
#include "validator/ui/mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const Validator::CommandLine::Options options = Validator::CommandLine::parse(arguments);
    const QString title = QStringLiteral("Walidek 3000");

    if (!Validator::CommandLine::needsWindow(options.mode)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(title);
        return Validator::CommandLine::run(options, stdout, stderr);
    }
    // A name that is neither a file nor a folder ends the program; where no window can show
    // the message (a script, a build), it goes to standard error instead.
    if (Validator::planStart(arguments).action == Validator::StartAction::NoSuchDocument
        && !hasDisplay()) {
        const QString text = arguments.value(1) + QStringLiteral(": ")
                             + Validator::MessageStore::text(
                                 Validator::MessageStore::NoSuchDocument)
                             + u'\n';
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return Validator::CommandLine::ExitFailure;
    }

    QApplication app(argc, argv);
    Platform::installQtTranslations(app);
    QApplication::setApplicationName(title);
    Validator::MainWindow window;
    const int status = window.FormCreate(arguments);
    if (status >= 0)
        return status;
    window.show();
    return app.exec();
}
