#include "shell.h"

#include "colormemo/ui/memotext.h"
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

QString Shell::versionText()
{
    return QStringLiteral("Tagora, wersja %1").arg(QStringLiteral(TAGORA_VERSION));
}

QString Shell::folderTreeSelection() const
{
    return m_folderTreeSelection ? m_folderTreeSelection() : QString();
}

namespace {

// A position between the CR and the LF of a line break moves past the LF.
qint64 outsideLineBreak(const ColorMemo::MemoText &text, qint64 position)
{
    if (position <= 0 || position >= text.length())
        return position;
    return text.textRange(ColorMemo::MemoPos(position - 1), 2) == QLatin1String("\r\n")
               ? position + 1
               : position;
}

} // namespace

void selectCharacters(TEditor &page, qint64 start, qint64 length)
{
    ColorMemo::MemoText &text = page.memoText();
    const qint64 total = text.length();
    const qint64 first = qBound<qint64>(0, start, total);
    const qint64 last = first + qBound<qint64>(0, length, total - first);
    const qint64 from = outsideLineBreak(text, first);
    const qint64 to = qMax(from, outsideLineBreak(text, last));
    text.setSelection(ColorMemo::MemoPos(from), to - from);
}

} // namespace Editor
