#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Temporary pages: the files that the editor writes beside a document so that a browser can
// show it with its relative links and pictures ("~KAVO$HTML.HTML" of the preview, the tag
// list's sample page, a style sample). A document folder may be shared with other users, so a
// temporary page is never written through whatever lies under its name.
namespace Preview {

struct TemporaryPage
{
    QString path;                 // where the page is (also when writing it failed)
    std::optional<QString> error; // the failing step and the system's reason; nullopt when written
};

// The folder a page's temporary pages go into, with a trailing "/": the folder of the page's
// file; for an untitled page the folder selected in the folder tree, else temporaryFolder (the
// editor's private folder). Empty when there is none.
QString temporaryPageFolder(const QString &pageFileName, const QString &treeSelection,
                            const QString &temporaryFolder);

// Writes bytes as folder + name: to a fresh name made in that folder, then renamed over the
// name, so a link or any other entry planted under the name is replaced, never followed, and a
// failure leaves the earlier page whole. folder ends with "/"; an empty folder is an error.
TemporaryPage writeTemporaryPage(const QString &folder, const QString &name, QByteArrayView bytes);

} // namespace Preview
