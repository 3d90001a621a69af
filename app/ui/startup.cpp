#include "startup.h"

#include "app/commandline.h"
#include "app/ui/introdial.h"
#include "app/ui/mainwindow.h"
#include "editor/ui/notebook.h"
#include "plugins/ui/pagerequests.h"
#include "platform/setupoptions.h"
#include "platform/settingsstore.h"
#include "platform/ui/inputdialog.h"
#include "plugins/commwin.h"
#include "plugins/pluginmessages.h"
#include "plugins/ui/pluginrequestbox.h"
#include "platform/messagetransport.h"
#include "platform/qttranslations.h"
#include "app/ui/resources.h"
#include "automation/registration.h"
#include "automation/ui/automationserver.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QThread>
#include <QSessionManager>

#include <cstdio>
#include <optional>

namespace App {

namespace {

constexpr int kHandOffExitCode = 255;
constexpr int kNoEditorExitCode = 1;
// How long a second start waits for the first one to listen (its window may still be in the
// making).
constexpr int kHandOffWaitMs = 20000;

// A second start: raise the running editor and pass it every existing file of the command line.
int handOff(const QStringList &arguments)
{
    const QString caption = QString::fromLatin1(Plugins::CommWindowCaption);
    Plugins::SendPluginRequest(Plugins::WM_TAGORA_RAISE, 0, 0, QByteArray(), caption);
    for (const QString &path : CommandLine::documentPaths(arguments)) {
        // The answer, the new document's number, is not needed here.
        Plugins::sendPluginRequestWithBox(nullptr, Plugins::WM_PLUGIN_OPEN_FILE, 0, 0,
                                          path.toUtf8());
    }
    return kHandOffExitCode;
}

// -REGSERVER and -UNREGSERVER (or with "/", in any case) write or remove the automation
// server's activation file and end before any window: 0, or 1 with the reason on stderr. Every
// other start rewrites the file when it says something else. Needs no display.
std::optional<int> handleRegistration(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using Automation::Registration::Switch;
    const Switch given = Automation::Registration::serverSwitch(app.arguments().mid(1));
    if (given == Switch::UnregServer) {
        const auto failure = Automation::Registration::removeServiceFile();
        if (failure)
            std::fprintf(stderr, "tagora: %s\n", qPrintable(*failure));
        return failure ? 1 : 0;
    }
    const auto failure
        = Automation::Registration::writeServiceFile(QCoreApplication::applicationFilePath());
    if (given == Switch::RegServer) {
        if (failure)
            std::fprintf(stderr, "tagora: %s\n", qPrintable(*failure));
        return failure ? 1 : 0;
    }
    if (failure)
        std::fprintf(stderr, "tagora: the automation server is not registered: %s\n",
                     qPrintable(*failure));
    return std::nullopt;
}

} // namespace

int runEditor(int argc, char **argv)
{
    if (const std::optional<int> ended = handleRegistration(argc, argv))
        return *ended;
    // Qt WebEngine, the full preview engine, shares the windows' OpenGL contexts, which must be
    // asked for before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Platform::installQtTranslations(app);
    initAppResources();
    const QStringList arguments = app.arguments().mid(1);

    // One editor per user: the first start holds a lock beside the communication socket for
    // its whole run, taken before anything else, so two quick starts cannot both become the
    // editor. A start that finds the lock taken waits for the holder's socket, then hands off.
    const QString caption = QString::fromLatin1(Plugins::CommWindowCaption);
    const QString socket = Platform::MessageTransport::socketPath(caption);
    QLockFile instanceLock(socket + QStringLiteral(".lock"));
    // Only the lock of a process that has ended is taken over, however old a live one is.
    instanceLock.setStaleLockTime(0);
    if (socket.isEmpty() || !instanceLock.tryLock(0)) {
        QDeadlineTimer deadline(kHandOffWaitMs);
        while (!Platform::isListening(caption) && !deadline.hasExpired())
            QThread::msleep(50);
        if (!Platform::isListening(caption)) {
            qCritical("tagora: another editor holds the start lock but does not answer");
            return kNoEditorExitCode;
        }
        return handOff(arguments);
    }

    auto *splash = new TIntroDial;
    splash->show();
    splash->repaint();

    QApplication::setApplicationName(QStringLiteral("Tagora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tagora/tagora.svg")));

    // The options exist before any window: the main window's construction already reads them.
    Platform::SetupOptions options;
    options.load(Platform::SettingsStore(QStringLiteral("Tagora")));

    TOknoGl mainWindow(arguments, options, splash);
    Platform::TInputDialog inputDialog(&mainWindow);
    // Created last, so that no request arrives before the main window exists.
    Plugins::TCommWin commWin;
    commWin.setHandler(Plugins::WM_TAGORA_RAISE, [&mainWindow](const Platform::MessageRequest &) {
        if (mainWindow.isMinimized())
            mainWindow.showNormal();
        mainWindow.raise();
        mainWindow.activateWindow();
        return 1;
    });
    Plugins::PageRequests pageRequests(mainWindow.shell());
    pageRequests.install(commWin);
    if (!commWin.start()) {
        // Plug-ins and later starts cannot reach this editor; it still edits.
        qWarning("tagora: the communication window cannot listen on %s", qPrintable(socket));
    }
    // Automation joins once the communication window listens; without a session bus, or with
    // its name taken, the editor runs without it.
    Automation::AutomationServer automation(mainWindow.shell(), QDBusConnection::sessionBus());
    if (const auto failure = automation.start())
        std::fprintf(stderr, "tagora: no automation: %s\n", qPrintable(*failure));

    splash->setStatus(QStringLiteral("Inicjalizacja zakończona. Uruchamiamy..."));

    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainWindow,
                     [&mainWindow](QSessionManager &manager) {
                         if (!manager.allowsInteraction())
                             return;
                         const bool mayEnd = mainWindow.endSessionRequested();
                         manager.release();
                         if (!mayEnd) {
                             manager.cancel();
                             return;
                         }
                         // Start again at the next login, as the editor was running now.
                         manager.setRestartHint(QSessionManager::RestartIfRunning);
                     });

    mainWindow.show();
    return app.exec();
}

} // namespace App
