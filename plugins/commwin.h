#pragma once

#include <QHash>
#include <QObject>

#include <functional>

#include "platform/messagetransport.h"

namespace Plugins {

// The editor's communication window "Tagora communication window": never shown, its only job is
// to dispatch the protocol's requests to the handlers of the Parts that own them. Created last
// at start-up so that no request arrives before the main window exists. A message without a
// handler answers 0.
class TCommWin : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<qint32(const Platform::MessageRequest &)>;

    explicit TCommWin(QObject *parent = nullptr);

    // Starts listening; false when the socket cannot be made or another editor already listens.
    bool start();
    void setHandler(quint32 message, Handler handler);

private:
    qint32 dispatch(const Platform::MessageRequest &request);

    Platform::MessageServer m_server;
    QHash<quint32, Handler> m_handlers;
};

} // namespace Plugins
