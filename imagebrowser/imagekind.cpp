/*
 * Builds the status bar's size text and the status line shown for a previewed picture file.
 */
#include "imagekind.h"

namespace ImageBrowser {

QString sizeText(qint64 bytes)
{
    return QString::number(bytes / 1024 + 1) + QStringLiteral("kB");
}

QString statusLine(const QString &fileName, qint64 bytes, const QString &info)
{
    return fileName.toLower() + QStringLiteral(", ") + sizeText(bytes) + info;
}

} // namespace ImageBrowser
