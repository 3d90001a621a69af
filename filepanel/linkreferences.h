#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What "Wstaw jako link" of the file list writes into the page for the selected files: a style
// sheet link for a ".css" file, an anchor around the selection for a single other file, an
// empty anchor for each of several.
namespace FilePanel {

struct LinkInsertion
{
    QString before;          // the markup put before the selection, which stays
    QString after;           // "</A>" when the selection is wrapped, else empty
    bool wrapsSelection = false;
    bool otherDrive = false; // no relative path leads there: the reference is the full path
    bool operator==(const LinkInsertion &) const = default;
};

// One insertion per file, in the order given. base: the folder the references start from
// (DocumentFolder of the page); lowerCase: the setup option that lower-cases file names.
QList<LinkInsertion> planLinks(const QStringList &files, const QString &base, bool lowerCase);

} // namespace FilePanel
