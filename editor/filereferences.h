#pragma once

#include <QString>
#include <QStringView>

namespace Editor {

// A reference from a page to a file, as a command writes it into an attribute.
struct FileReference
{
    QString text;
    // Nothing relates the page to the file (an untitled page with no folder selected in the
    // folder tree): text is the file's full path, and the user is told it cannot be relative.
    bool fullPath = false;
    // The page is untitled: text leads from the folder tree's selection, which the user should
    // know, since saving the page elsewhere breaks it.
    bool fromTreeSelection = false;
};

// The reference to the file at filePath (absolute) written by the insertion commands, the
// link and picture dialogs and the frame wizard. Base folder: that of the page's file, else
// the folder selected in the folder tree, else none and the reference is the full path (a path
// relative to our private temporary folder would name nothing once that folder is gone).
// lowerCase (the option "Nazwy plików wstawiaj małymi literami") lower-cases the reference only
// when the lower-cased one still names the same file: on a case-sensitive file system
// "Ramki/Menu.HTML" lower-cased names nothing. The parts taken from file names are
// percent-encoded where they would end the attribute or change what the URL names. The path
// is never cut: a cut path names another file.
FileReference fileReference(const QString &filePath, const QString &pageFileName,
                            const QString &treeSelection, bool lowerCase);

// Percent-encodes "%", '"', "#", "?", "<", ">" and "&" in a part of a reference; "/" is kept.
QString encodeReferencePart(QStringView part);

} // namespace Editor
