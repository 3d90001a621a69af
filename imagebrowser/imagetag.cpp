/*
 * Builds the IMG tag that goes into a document. The reference is percent-escaped first so that it
 * stays inside the SRC quotes.
 */
#include "imagetag.h"

namespace ImageBrowser {

QString escapeReference(const QString &reference)
{
    QString escaped;
    escaped.reserve(reference.size());
    for (const QChar c : reference) {
        if (c == u'"')
            escaped += QStringLiteral("%22");
        else if (c == u'<')
            escaped += QStringLiteral("%3C");
        else if (c == u'>')
            escaped += QStringLiteral("%3E");
        else
            escaped += c;
    }
    return escaped;
}

QString imageTag(const QString &reference, std::optional<QSize> shownSize)
{
    QString tag = QStringLiteral("<IMG SRC=\"") + escapeReference(reference) + u'"';
    // HEIGHT and WIDTH are added only when a size is given; for example, 640x480 gives HEIGHT=480
    // WIDTH=640.
    if (shownSize)
        tag += QStringLiteral(" HEIGHT=") + QString::number(shownSize->height())
               + QStringLiteral(" WIDTH=") + QString::number(shownSize->width());
    return tag + u'>';
}

} // namespace ImageBrowser
