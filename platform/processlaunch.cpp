#include "processlaunch.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace Platform {

namespace {

// Owns the spawn attributes and file actions for one call.
class SpawnSetup
{
public:
    SpawnSetup()
    {
        m_ok = ::posix_spawn_file_actions_init(&m_actions) == 0;
        m_ok = ::posix_spawnattr_init(&m_attributes) == 0 && m_ok;
    }
    ~SpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&m_actions);
        ::posix_spawnattr_destroy(&m_attributes);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    // 0 or the errno of the step that failed.
    int prepare()
    {
        if (!m_ok)
            return ENOMEM;
        // Nothing of ours (sockets, the settings' lock files, pages' files) is handed on.
        if (const int rc = ::posix_spawn_file_actions_addclosefrom_np(&m_actions, 3))
            return rc;
        // What the editor ignores or blocks (SIGPIPE for its sockets) is not the plug-in's
        // business: every signal back to its default and none blocked.
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        if (const int rc = ::posix_spawnattr_setsigdefault(&m_attributes, &all))
            return rc;
        if (const int rc = ::posix_spawnattr_setsigmask(&m_attributes, &none))
            return rc;
        return ::posix_spawnattr_setflags(&m_attributes,
                                          POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }

    posix_spawn_file_actions_t *actions() { return &m_actions; }
    posix_spawnattr_t *attributes() { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
    bool m_ok = false;
};

void reapWhenEnded(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

int launchDetached(const QString &program, const QStringList &arguments)
{
    const QByteArray path = QFile::encodeName(program);
    if (path.isEmpty())
        return ENOENT;
    std::vector<QByteArray> storage;
    storage.reserve(size_t(arguments.size()));
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(storage.size() + 1);
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (const int rc = setup.prepare())
        return rc;
    pid_t pid = -1;
    // glibc runs the child with CLONE_VFORK and reports a failed exec here, so a missing or
    // non-executable file is an error of this call and not a child that ends at once.
    const int rc = ::posix_spawn(&pid, path.constData(), setup.actions(), setup.attributes(),
                                 argv.data(), environ);
    if (rc != 0)
        return rc;
    reapWhenEnded(pid);
    return 0;
}

} // namespace Platform
