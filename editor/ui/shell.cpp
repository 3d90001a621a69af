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

qint32 Shell::openDocumentReporting(const QString &path, QString *failure)
{
    if (failure)
        failure->clear();
    return openDocument(path);
}

std::optional<QString> Shell::saveDocumentTo(TEditor *, const QString &path)
{
    return QStringLiteral("Nie można zapisać pliku ") + path;
}

PageAppearance Shell::pageAppearance() const
{
    return {};
}

void Shell::setPageAppearance(const PageAppearance &appearance)
{
    Q_UNUSED(appearance);
}

QString Shell::versionText()
{
    return QStringLiteral("Tagora, wersja %1").arg(QStringLiteral(TAGORA_VERSION));
}

QString Shell::folderTreeSelection() const
{
    return m_folderTreeSelection ? m_folderTreeSelection() : QString();
}

} // namespace Editor
