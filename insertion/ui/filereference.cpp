/*
 * Turns a chosen file's path into the text one command writes into the current page.
 * Editor::fileReference works from the page's file name, the folder tree selection and the
 * lower-case option. When notices are on, reference() may show up to two information boxes, each
 * guarded by its own flag, so repeated calls on the same maker show each box at most once.
 */
#include "filereference.h"

#include "editor/filereferences.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"

namespace Insertion {

FileReferenceMaker::FileReferenceMaker(Editor::Shell &shell, const QString &title,
                                       bool withNotices)
    : m_shell(shell)
    , m_title(title)
    , m_withNotices(withNotices)
{
}

QString FileReferenceMaker::reference(const QString &path)
{
    const Editor::TEditor *page = m_shell.currentPage();
    // With no open page the file name is empty, so the page is treated like an unsaved one and the
    // untitled notice applies.
    const QString fileName = page ? page->FileName : QString();
    const Editor::FileReference reference
        = Editor::fileReference(path, fileName, m_shell.folderTreeSelection(),
                                m_shell.options().isChecked(QStringLiteral("_OgPlikiMale")));
    if (!m_withNotices)
        return reference.text;
    if (fileName.isEmpty() && !m_untitledShown) {
        m_untitledShown = true;
        Platform::showDontShowAgain(
            m_shell.dialogParent(), m_shell.settings(), m_title,
            tr("Ponieważ dokument nie został jeszcze zapisany, ścieżka podana będzie względem "
               "folderu wybranego w okienku katalogów.\r\nJeśli będziesz zapisywał dokument "
               "gdzie indziej, pamiętaj o uaktualnieniu ścieżek."),
            QMessageBox::Information);
    }
    // A reference that came back as a full path is the case the other-drive notice describes.
    if (reference.fullPath && !m_otherDriveShown) {
        m_otherDriveShown = true;
        Platform::showDontShowAgain(m_shell.dialogParent(), m_shell.settings(), m_title,
                                    tr("Wybrałeś plik znajdujący się na innym dysku niż "
                                       "dokument.\r\nNie da się wygenerować ścieżki względnej."),
                                    QMessageBox::Information);
    }
    return reference.text;
}

} // namespace Insertion
