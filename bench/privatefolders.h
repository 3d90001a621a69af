#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The folders of a benchmark run: settings, recovery files, program data and sockets go to a
// folder of this run, removed at its end, never the user's (a page left from another run would
// ask about itself at start, and a benchmark's settings would become the user's). Made before
// the application object, kept until the end of main.
namespace BenchFolders {

class PrivateFolders
{
public:
    PrivateFolders()
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = m_home.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            // The runtime folder must be the owner's alone, or Qt refuses it.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
            qputenv(name, QFile::encodeName(folder));
        }
    }

private:
    QTemporaryDir m_home;
};

} // namespace BenchFolders
