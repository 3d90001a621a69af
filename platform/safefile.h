#pragma once

#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <optional>

namespace Platform {

// Writes a file of ours (a temporary page, a recovery file) so that nothing planted under its
// name can redirect the write: the bytes go to a fresh name made with O_CREAT | O_EXCL in the
// target's folder, which is then renamed over the name. rename(2) replaces a link or any other
// entry under the name instead of following it. Not for the user's documents: there, writing
// through a link the user made is what they expect. sync: the bytes reach the disk before the
// rename. The error text (nullopt on success) names the failing step and the system's reason;
// on failure the old file is untouched and no temporary file is left behind.
std::optional<QString> replaceFileSafely(const QString &path, QByteArrayView bytes,
                                         bool sync = false);
// The same with the file's bytes given in pieces, written one after the other (no joined copy).
std::optional<QString> replaceFileSafely(const QString &path,
                                         std::initializer_list<QByteArrayView> pieces,
                                         bool sync = false);

// Makes the folder (and its parents) when missing, the folder itself with mode 0700, and
// answers it when it is a real directory of ours that nobody else can enter; empty otherwise
// (a link, another owner, open to others).
QString ensurePrivateFolder(const QString &path);

} // namespace Platform
