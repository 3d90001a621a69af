#include "startup.h"

#include "editor/commandline.h"
#include "editor/ui/introdial.h"
#include "editor/ui/mainwindow.h"
#include "editor/ui/notebook.h"
#include "editor/ui/pagerequests.h"
#include "platform/setupoptions.h"
#include "platform/settingsstore.h"
#include "platform/ui/inputdialog.h"
#include "plugins/commwin.h"
#include "plugins/pluginmessages.h"
#include "plugins/ui/pluginrequestbox.h"
#include "editor/ui/resources.h"

#include <QApplication>
#include <QSessionManager>

namespace Editor {

namespace {

constexpr int kHandOffExitCode = 255;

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

} // namespace

int runEditor(int argc, char **argv)
{
    QApplication app(argc, argv);
    initEditorResources();
    const QStringList arguments = app.arguments().mid(1);

    if (Platform::isListening(QString::fromLatin1(Plugins::CommWindowCaption)))
        return handOff(arguments);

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
    PageRequests pageRequests(*mainWindow.notebook(),
                              [&mainWindow](int index) { mainWindow.selectTab(index); },
                              &mainWindow);
    pageRequests.setOpenDocument(
        [&mainWindow](const QString &path) { return mainWindow.OpenDocument(path, 0); });
    pageRequests.install(commWin);
    commWin.start();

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

} // namespace Editor
