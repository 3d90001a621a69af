/*
 * Previews each path with a default request and prints its status text. A failure prints the file
 * name and the error.
 */
#include "infomode.h"

#include "imagebrowser/preview.h"

#include <QFileInfo>

namespace ImageBrowser {

int runInfo(const QStringList &paths, std::FILE *out, std::FILE *err)
{
    int status = 0;
    for (const QString &path : paths) {
        const Preview preview = preparePreview(path, DecodeRequest{});
        const QString text = preview.statusText();
        // An empty status text means the preview failed, so the error goes to err and the exit
        // status becomes 1.
        if (text.isEmpty()) {
            std::fprintf(err, "%s: %s\n", qUtf8Printable(QFileInfo(path).fileName()),
                         qUtf8Printable(preview.error));
            status = 1;
        } else {
            std::fprintf(out, "%s\n", qUtf8Printable(text));
        }
    }
    std::fflush(out);
    return status;
}

} // namespace ImageBrowser
