/*
 * Shows plug-in protocol failures in a critical box titled "Error" with only an OK button, both
 * for failed SendPluginRequest calls and for the editor's own unreadable input or unwritable
 * answer block.
 */
#include "pluginrequestbox.h"

#include <QMessageBox>

namespace Plugins {

void showPluginErrorBox(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QStringLiteral("Error"), text, QMessageBox::Ok);
}

PluginReply sendPluginRequestWithBox(QWidget *parent, quint32 message, quint16 wParam,
                                     qint32 lParam, const QByteArray &text,
                                     const QString &caption)
{
    PluginReply reply = SendPluginRequest(message, wParam, lParam, text, caption);
    // An empty errorText means the request was delivered, so no box appears.
    if (!reply.errorText.isEmpty())
        showPluginErrorBox(parent, reply.errorText);
    return reply;
}

void showMissingBlockBox(QWidget *parent, BlockUse use)
{
    showPluginErrorBox(parent, use == BlockUse::Input ? missingBlockText()
                                                      : cannotCreateBlockText());
}

} // namespace Plugins
