/*
 * Picks the folder for a page's temporary pages and writes such a page through
 * Platform::replaceFileSafely, returning its path and any error.
 */
#include "temporarypage.h"

#include "platform/safefile.h"
#include "text/filereferences.h"

#include <QCoreApplication>

namespace Preview {

namespace {
// Gives tr() the translation context "Preview" inside this unnamed namespace.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Preview)
};
} // namespace

QString temporaryPageFolder(const QString &pageFileName, const QString &treeSelection,
                            const QString &temporaryFolder)
{
    return Text::FileReferences::withTrailingSlash(
        Text::FileReferences::DocumentFolder(pageFileName, treeSelection, temporaryFolder));
}

TemporaryPage writeTemporaryPage(const QString &folder, const QString &name, QByteArrayView bytes)
{
    TemporaryPage page;
    if (folder.isEmpty()) {
        // The bare name is still returned as the path alongside the error.
        page.path = name;
        page.error = Tr::tr("no folder for the temporary page");
        return page;
    }
    page.path = folder + name;
    // replaceFileSafely's result is stored unchanged: nullopt after a successful write.
    page.error = Platform::replaceFileSafely(page.path, bytes);
    return page;
}

} // namespace Preview
