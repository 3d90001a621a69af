#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// Starts program as a process of its own and does not wait for it: the file is executed
// directly (no shell, no search of PATH), with argv exactly arguments, so argv[0] is
// arguments' first item and not the program's name (QProcess always puts the program there).
// The child gets the caller's environment and current folder, default signal dispositions and
// an empty signal mask, and no descriptor above 2. It is reaped by a thread of its own when it
// ends, so it never stays a zombie and the caller keeps nothing of it. Answers 0, or the errno
// of the failure (ENOENT, 2, for a missing file; the exec's own error is reported too).
int launchDetached(const QString &program, const QStringList &arguments);

} // namespace Platform
