#include "commwin.h"

#include "plugins/pluginmessages.h"

namespace Plugins {

TCommWin::TCommWin(QObject *parent)
    : QObject(parent)
    , m_server(QString::fromLatin1(CommWindowCaption))
{
    setObjectName(QStringLiteral("CommWin"));
    m_server.setHandler([this](const Platform::MessageRequest &request) {
        return dispatch(request);
    });
}

bool TCommWin::start()
{
    return m_server.listen();
}

void TCommWin::setHandler(quint32 message, Handler handler)
{
    m_handlers.insert(message, std::move(handler));
}

qint32 TCommWin::dispatch(const Platform::MessageRequest &request)
{
    // A copy: the handler may open a dialog, and the table may change while it is open.
    const Handler handler = m_handlers.value(request.message);
    return handler ? handler(request) : 0;
}

} // namespace Plugins
