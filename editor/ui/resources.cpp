#include "editor/ui/resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

void Editor::initEditorResources()
{
    static const bool registered = [] {
        registerEditorResources();
        return true;
    }();
    Q_UNUSED(registered);
}
