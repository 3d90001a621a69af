#include "shell.h"

#include "editor/ui/editorpage.h"
#include "platform/ui/messagebox.h"

namespace Editor {

TEditor *Shell::requireCurrentPage()
{
    TEditor *page = currentPage();
    if (!page) {
        Platform::showMessage(dialogParent(), QStringLiteral("Edytor"),
                              Platform::MessageKind::Error,
                              QStringLiteral("Żaden dokument nie jest otwarty w edytorze!"));
    }
    return page;
}

TEditor *Shell::pageById(qint32 documentId) const
{
    for (TEditor *page : pages()) {
        if (page->DocumentId() == documentId)
            return page;
    }
    return nullptr;
}

} // namespace Editor
