/*
 * Client side of the plug-in protocol. Each Send function lays out a block of bytes, and send
 * hands it with the message and its parameters to Platform::sendMessage. send then turns the
 * transport's status into either an answer and a block or one of the three error texts. blockText
 * and wrapBlockTexts read zero-terminated texts back out of a block without reading past its end.
 */
#include "pluginmessages.h"

namespace Plugins {

QString cannotCreateBlockText()
{
    return QStringLiteral("Błąd komunikacji:nie można stworzyć pliku pamięciowego.");
}

QString windowNotFoundText()
{
    return QStringLiteral("Błąd komunikacji:nie można znależć Tagoraa.");
}

QString missingBlockText()
{
    return QStringLiteral("Błąd komunikacji:brak pliku pamięciowego.");
}

namespace {

// The block is sent exactly as laid out by the caller: its size is the layout's size.
PluginReply send(quint32 message, quint32 wParam, qint32 lParam, const QByteArray &layout,
                 const QString &caption)
{
    // The size passed is layout.size(), so every terminator the caller appended is part of the
    // block.
    const Platform::MessageReply reply =
        Platform::sendMessage(caption, message, wParam, lParam, layout, layout.size());
    PluginReply result;
    switch (reply.status) {
    case Platform::MessageReply::Status::Answered:
        result.answer = reply.answer;
        result.block = reply.block;
        break;
    case Platform::MessageReply::Status::CannotCreateBlock:
        result.errorText = cannotCreateBlockText();
        break;
    case Platform::MessageReply::Status::WindowNotFound:
    case Platform::MessageReply::Status::NotDelivered:
        // A window that vanished while serving us is, for the user, a window not found.
        result.errorText = windowNotFoundText();
        break;
    }
    return result;
}

} // namespace

PluginReply SendPluginRequest(quint32 message, quint16 wParam, qint32 lParam,
                              const QByteArray &text, const QString &caption)
{
    // Example: the text "abc" is sent as the four bytes 'a', 'b', 'c', 0.
    return send(message, wParam, lParam, text + '\0', caption);
}

PluginReply SendPluginAnswerRequest(quint32 message, quint16 wParam, qint32 capacity,
                                    const QString &caption)
{
    // A capacity below 1 is raised to 1 so that the block holds at least its terminator. Capacity
    // 10 gives nine blanks, one zero byte and lParam 10.
    const qint32 size = qMax(capacity, 1);
    return send(message, wParam, size, QByteArray(size - 1, ' ') + '\0', caption);
}

PluginReply SendPluginWrapRequest(quint16 wParam, const QByteArray &before, const QByteArray &after,
                                  const QString &caption)
{
    // lParam is 0. With before "<b>" and after "</b>", the block is "<b>", zero, "</b>", zero.
    return send(WM_PLUGIN_WRAP_SELECTION, wParam, 0, before + '\0' + after + '\0', caption);
}

QByteArray blockText(const QByteArray &block)
{
    const qsizetype zero = block.indexOf('\0');
    // Without a zero byte the whole block is the text.
    return zero < 0 ? block : block.left(zero);
}

WrapTexts wrapBlockTexts(QByteArrayView block)
{
    const qsizetype firstEnd = block.indexOf('\0');
    if (firstEnd < 0)
        return {block.toByteArray(), QByteArray()};
    // When the first zero is the block's last byte, rest is empty and the second text comes out
    // empty.
    const QByteArrayView rest = block.sliced(firstEnd + 1);
    const qsizetype secondEnd = rest.indexOf('\0');
    return {block.first(firstEnd).toByteArray(),
            (secondEnd < 0 ? rest : rest.first(secondEnd)).toByteArray()};
}

} // namespace Plugins
