/*
 * Serves a plug-in's activation: a message server listens on the plug-in's caption, and its
 * handler answers WM_PLUGIN_ACTIVATE with the callback's number and every other request with 0.
 * Nothing is answered before start succeeds.
 */
#include "activationserver.h"

#include "plugins/pluginmessages.h"

namespace Plugins {

ActivationServer::ActivationServer(const QString &caption, Callback onActivate, QObject *parent)
    : QObject(parent)
    , m_server(caption)
    , m_onActivate(std::move(onActivate))
{
    m_server.setHandler([this](const Platform::MessageRequest &request) -> qint32 {
        // A missing callback answers 0, as an unknown request does.
        if (request.message != WM_PLUGIN_ACTIVATE || !m_onActivate)
            return 0;
        return m_onActivate();
    });
}

bool ActivationServer::start()
{
    return m_server.listen();
}

} // namespace Plugins
