#include "filereference.h"

#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "text/filereferences.h"

#include <QDir>
#include <QFileInfo>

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
    const QString fileName = page ? page->FileName : QString();
    if (fileName.isEmpty() && m_withNotices && !m_untitledShown) {
        m_untitledShown = true;
        Platform::showDontShowAgain(
            m_shell.dialogParent(), m_shell.settings(), m_title,
            tr("Ponieważ dokument nie został jeszcze zapisany, ścieżka podana będzie względem "
               "folderu wybranego w okienku katalogów.\r\nJeśli będziesz zapisywał dokument "
               "gdzie indziej, pamiętaj o uaktualnieniu ścieżek."),
            QMessageBox::Information);
    }
    const QFileInfo file(path);
    const QString folder = Text::FileReferences::DocumentFolder(
        fileName, m_shell.folderTreeSelection(), m_shell.temporaryFolder());
    QString reference = Text::FileReferences::RelativePath(
                            folder, Text::FileReferences::withTrailingSlash(file.absolutePath()))
                        + file.fileName();
    if (reference == file.absoluteFilePath() && m_withNotices && !m_otherDriveShown) {
        m_otherDriveShown = true;
        Platform::showDontShowAgain(m_shell.dialogParent(), m_shell.settings(), m_title,
                                    tr("Wybrałeś plik znajdujący się na innym dysku niż "
                                       "dokument.\r\nNie da się wygenerować ścieżki względnej."),
                                    QMessageBox::Information);
    }
    // Names are case-sensitive here: the reference is lower-cased only when the lower-cased
    // one still names the same file.
    if (m_shell.options().isChecked(QStringLiteral("_OgPlikiMale"))) {
        const QString lowered = reference.toLower();
        const QString same = QFileInfo(QDir(folder), lowered).canonicalFilePath();
        if (lowered != reference && !same.isEmpty() && same == file.canonicalFilePath())
            reference = lowered;
    }
    return reference;
}

} // namespace Insertion
