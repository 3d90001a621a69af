#include "filepanel/linkreferences.h"

#include "text/filereferences.h"

#include <QFileInfo>

namespace FilePanel {

QList<LinkInsertion> planLinks(const QStringList &files, const QString &base, bool lowerCase)
{
    using namespace Text::FileReferences;
    QList<LinkInsertion> plan;
    for (const QString &file : files) {
        const QFileInfo info(file);
        QString reference =
            RelativePath(withTrailingSlash(base), withTrailingSlash(info.absolutePath()))
            + info.fileName();
        LinkInsertion step;
        step.otherDrive = reference == info.absoluteFilePath();
        if (lowerCase)
            reference = reference.toLower();
        const QString quoted = u'"' + reference + u'"';
        if (info.suffix().toLower() == u"css") {
            step.before = QStringLiteral("<LINK REL=\"Stylesheet\" HREF=") + quoted
                          + QStringLiteral(" TYPE=\"text/css\">");
        } else if (files.size() == 1) {
            step.before = QStringLiteral("<A HREF=") + quoted + u'>';
            step.after = QStringLiteral("</A>");
            step.wrapsSelection = true;
        } else {
            step.before = QStringLiteral("<A HREF=") + quoted + QStringLiteral("></A>");
        }
        plan.append(step);
    }
    return plan;
}

} // namespace FilePanel
