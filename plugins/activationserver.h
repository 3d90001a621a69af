#pragma once

#include "platform/messagetransport.h"

#include <QObject>

#include <functional>

namespace Plugins {

// A plug-in's end of the editor's activation: listens on the caption of the plug-in's main
// window (the record's WindowCaption), so that the editor finds the plug-in running, and passes
// WM_PLUGIN_ACTIVATE to a callback whose number is the answer. Every other request answers 0.
// The editor does not wait for the answer, so the callback may call back into the editor.
class ActivationServer : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<qint32()>;

    ActivationServer(const QString &caption, Callback onActivate, QObject *parent = nullptr);

    // Starts listening; false when the socket cannot be made or another instance listens.
    bool start();

private:
    Platform::MessageServer m_server;
    Callback m_onActivate;
};

} // namespace Plugins
