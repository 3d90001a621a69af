#pragma once

#include "plugins/pluginmessages.h"

class QWidget;

// The protocol's client routine for callers with a window, and the editor's own block errors:
// failures are shown in the standard error box (caption "Error", critical icon, OK button).
namespace Plugins {

// Shows text in the standard error box; parent may be null.
void showPluginErrorBox(QWidget *parent, const QString &text);

// SendPluginRequest, showing errorText in the standard error box when the request was not
// delivered (the answer is then 0).
PluginReply sendPluginRequestWithBox(QWidget *parent, quint32 message, quint16 wParam,
                                     qint32 lParam, const QByteArray &text,
                                     const QString &caption =
                                         QString::fromLatin1(CommWindowCaption));

// The editor side: a request's input block could not be read (Input), or its answer block could
// not be written (Answer).
enum class BlockUse : quint8 { Input, Answer };
void showMissingBlockBox(QWidget *parent, BlockUse use = BlockUse::Input);

} // namespace Plugins
