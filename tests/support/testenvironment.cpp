/*
 * Gives the test process one private temporary root holding five owner-only folders and points the
 * XDG config, data, cache, runtime and state variables at them. isolateUserFolders must run first;
 * privateRoot then reports the root's path, and removePrivateRoot deletes it. The three functions
 * share the single g_root pointer.
 */
#include "testenvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace TestSupport {

namespace {
// Null before the first isolateUserFolders() call and after removePrivateRoot().
QTemporaryDir *g_root = nullptr;
}

void isolateUserFolders()
{
    // A second call keeps the first root, so the environment variables never move during a run.
    if (g_root)
        return;
    // QTemporaryDir replaces the XXXXXX with unique characters, so parallel test processes get
    // separate roots.
    g_root = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tagora-test-XXXXXX"));
    const QString root = g_root->path();
    for (const char *name : {"config", "data", "cache", "runtime", "state"}) {
        QDir(root).mkpath(QString::fromLatin1(name));
        // Owner-only access (0700) is what the XDG base directory rules require of the runtime
        // folder.
        QFile::setPermissions(root + u'/' + QString::fromLatin1(name),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
    }
    // The overwrite flag 1 replaces any value inherited from the user's session.
    setenv("XDG_CONFIG_HOME", qPrintable(root + QStringLiteral("/config")), 1);
    setenv("XDG_DATA_HOME", qPrintable(root + QStringLiteral("/data")), 1);
    setenv("XDG_CACHE_HOME", qPrintable(root + QStringLiteral("/cache")), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(root + QStringLiteral("/runtime")), 1);
    setenv("XDG_STATE_HOME", qPrintable(root + QStringLiteral("/state")), 1);
}

void removePrivateRoot()
{
    // Deleting the QTemporaryDir removes the whole folder tree with it.
    delete g_root;
    g_root = nullptr;
}

QString privateRoot()
{
    // An empty string before isolation or after removal.
    return g_root ? g_root->path() : QString();
}

} // namespace TestSupport
