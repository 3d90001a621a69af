#pragma once

#include <limits>

#include <QByteArray>
#include <QString>

#include "platform/messagetransport.h"

// Message numbers and the client routine of the plug-in message protocol, shared by the editor
// and both plug-ins.
namespace Plugins {

constexpr quint32 WM_USER = 0x0400;
constexpr quint32 WM_PLUGIN_OPEN_FILE = WM_USER + 1;
constexpr quint32 WM_PLUGIN_SELECT_LINE = WM_USER + 2;
constexpr quint32 WM_PLUGIN_INSERT_TEXT = WM_USER + 3;
constexpr quint32 WM_PLUGIN_WRAP_SELECTION = WM_USER + 4;
constexpr quint32 WM_PLUGIN_GET_SELECTION = WM_USER + 5;
constexpr quint32 WM_PLUGIN_SET_TEXT = WM_USER + 6;
constexpr quint32 WM_PLUGIN_GET_TEXT = WM_USER + 7;
constexpr quint32 WM_PLUGIN_SELECT_RANGE = WM_USER + 8;
constexpr quint32 WM_PLUGIN_ACTIVATE = WM_USER + 9;
// Private request outside the protocol's range: raise the running editor's main window
// (the hand-off of a second start).
constexpr quint32 WM_TAGORA_RAISE = 0x8001;

inline constexpr char CommWindowCaption[] = "Tagora communication window";

// Error texts of the protocol, shown exactly as written.
QString cannotCreateBlockText();   // "Błąd komunikacji:nie można stworzyć pliku pamięciowego."
QString windowNotFoundText();      // "Błąd komunikacji:nie można znależć Tagoraa."
QString missingBlockText();        // "Błąd komunikacji:brak pliku pamięciowego."

struct PluginReply
{
    qint32 answer = 0;        // 0 when the request was not delivered
    QString errorText;        // one of the texts above when it was not delivered; else empty
    QByteArray block;         // the block after the answer (GET_SELECTION / GET_TEXT)
};

// The client routine: the block carries text and a zero byte (size = bytes + 1); wParam is sent
// as its low 16 bits. Shows nothing: callers with a window show errorText in the standard error
// box (plugins/ui/pluginrequestbox.h), command-line callers print it.
PluginReply SendPluginRequest(quint32 message, quint16 wParam, qint32 lParam,
                              const QByteArray &text, const QString &caption =
                                  QString::fromLatin1(CommWindowCaption));

// For WM_PLUGIN_GET_SELECTION / WM_PLUGIN_GET_TEXT: a block of capacity bytes (C - 1 blanks and
// the terminator), lParam = capacity; the answer text is read from the block before release.
PluginReply SendPluginAnswerRequest(quint32 message, quint16 wParam, qint32 capacity,
                                    const QString &caption = QString::fromLatin1(CommWindowCaption));

// For WM_PLUGIN_WRAP_SELECTION: the two-text layout (first, zero, second, zero).
PluginReply SendPluginWrapRequest(quint16 wParam, const QByteArray &before, const QByteArray &after,
                                  const QString &caption = QString::fromLatin1(CommWindowCaption));

// The zero-terminated text at the start of an answer block.
QByteArray blockText(const QByteArray &block);

// The two texts of a WM_PLUGIN_WRAP_SELECTION block: the first up to its zero byte, the second
// from the byte after it up to the next zero byte. Nothing is read past the block: a first
// text without its zero ends at the block's end, and a missing second text is empty.
struct WrapTexts
{
    QByteArray before;
    QByteArray after;
};
WrapTexts wrapBlockTexts(QByteArrayView block);

// The answer of a request that reports a character position: the position + 1 (0 stays the
// answer of failure), clipped to the largest answer an i32 can carry rather than wrapped.
constexpr qint32 positionAnswer(qint64 position)
{
    return position < 0 ? 0
           : position >= std::numeric_limits<qint32>::max()
               ? std::numeric_limits<qint32>::max()
               : qint32(position + 1);
}

} // namespace Plugins
