#include "app/ui/resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerAppResources()
{
    Q_INIT_RESOURCE(app);
}

void App::initAppResources()
{
    static const bool registered = [] {
        registerAppResources();
        return true;
    }();
    Q_UNUSED(registered);
}
