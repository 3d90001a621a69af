#pragma once

#include <QString>

#include <optional>

// The rules every text and path that crosses the automation interface follows. No widgets.
namespace Automation {

inline constexpr char BusName[] = "Tagora.Simple";
inline constexpr char SimplePath[] = "/Simple";
inline constexpr char UserIntfPath[] = "/UserIntf";
inline constexpr char CommandsPath[] = "/Commands";
inline constexpr char SimpleInterface[] = "Tagora.ISimple";
inline constexpr char UserIntfInterface[] = "Tagora.IUserIntf";
inline constexpr char CommandsInterface[] = "Tagora.ICommands";
// The name of every failure reply that carries the editor's message.
inline constexpr char ErrorName[] = "Tagora.Error";

// The most a text sent over the bus may take as UTF-8: well inside the bus's own message limit,
// and the same as the most the message protocol's block gives a page.
inline constexpr qint64 MaxTextBytes = qint64(128) * 1024 * 1024;

// Why a text cannot be sent as a D-Bus string, or nothing when it can: D-Bus strings hold no
// U+0000 (a document read from a file with a zero byte keeps it), and a text is never cut.
// maxBytes: the limit, MaxTextBytes but in tests.
std::optional<QString> untransferable(const QString &text, qint64 maxBytes = MaxTextBytes);

// Paths and dialog texts are cut to 255 characters, as file names were.
QString cutTo255(const QString &text);

// The failure for a path that is not absolute; nothing for an absolute one.
std::optional<QString> notAbsolute(const QString &path);

} // namespace Automation
