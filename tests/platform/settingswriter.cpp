// Second process of the settings store's concurrent-writer test:
//   settings_writer FILE PREFIX COUNT
// waits for one line on standard input (so the test can start every writer at the same moment),
// then writes COUNT values "PREFIX<i>" = "wartość <i>" into section "Wspólne" of the store kept
// in FILE, each as its own write, with a short pause after each. Exit code 0 when every write
// succeeded, 1 when one failed, 2 on wrong arguments.
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool countOk = false;
    const int count = args.size() == 4 ? args.at(3).toInt(&countOk) : 0;
    if (!countOk || count < 0) {
        std::fprintf(stderr, "usage: settings_writer FILE PREFIX COUNT\n");
        return 2;
    }

    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 2;

    Platform::SettingsStore store = Platform::SettingsStore::atPath(args.at(1));
    const QString section = QStringLiteral("Wspólne");
    for (int i = 0; i < count; ++i) {
        if (!store.writeText(section, args.at(2) + QString::number(i),
                             QStringLiteral("wartość ") + QString::number(i))) {
            std::fprintf(stderr, "settings_writer: write %d failed\n", i);
            return 1;
        }
        // A writer that retakes the lock at once starves the others, which poll for it; a short
        // pause lets the three processes' writes interleave as they do in real use.
        QThread::usleep(500);
    }
    return 0;
}
