#pragma once

#include "editor/ui/shell.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace Insertion {

class InsertionCommands;
class TFarLinkDialog;

// Links and pictures: the local link and the image input from a file dialog, the far link
// dialog, the picture dialog, and pictures inserted with their sizes for files chosen
// elsewhere (the file list, through the shell).
class LinkCommands : public QObject
{
    Q_OBJECT
public:
    LinkCommands(Editor::Shell &shell, InsertionCommands &insertion, QObject *parent);
    ~LinkCommands() override;

    void BtnLocLinkClick();
    void BtnFarLinkClick();
    void BtnIMGClick();
    void BtnFrmImageClick();
    // One IMG tag per file in order, with WIDTH and HEIGHT where the file tells them.
    void insertPictures(const QStringList &paths);

private:
    Editor::Shell &m_shell;
    QPointer<Editor::Shell> m_shellAlive;
    InsertionCommands &m_insertion;
    TFarLinkDialog *m_farLink = nullptr;   // made at first use, kept for the run
};

} // namespace Insertion
