#pragma once

#include <QCoreApplication>
#include <QString>

namespace Editor {
class Shell;
}

namespace Insertion {

// The references one command writes to files chosen for the current page (the editor's file
// reference), after the two notices (the page has no file yet; the file cannot be reached by a
// relative path), each shown at most once per command, under the command's title.
class FileReferenceMaker
{
    Q_DECLARE_TR_FUNCTIONS(Insertion::FileReferenceMaker)
public:
    // title: the notices' caption; withNotices false: none is shown (the head's style file).
    FileReferenceMaker(Editor::Shell &shell, const QString &title, bool withNotices = true);

    QString reference(const QString &path);

private:
    Editor::Shell &m_shell;
    QString m_title;
    bool m_withNotices;
    bool m_untitledShown = false;
    bool m_otherDriveShown = false;
};

} // namespace Insertion
