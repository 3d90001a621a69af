#include "startup.h"

#include "validator/commandline.h"
#include "validator/validationrun.h"

#include <QFileInfo>

namespace Validator {

QString withTrailingSeparator(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

StartPlan planStart(const QStringList &arguments)
{
    const CommandLine::Options options = CommandLine::parse(arguments);
    StartPlan plan;
    if (options.mode == CommandLine::Mode::PluginMode) {
        plan.action = StartAction::PluginMode;
        plan.source = EditorSourceName;
        return plan;
    }
    if (arguments.size() < 2)
        return plan;
    const QString &first = arguments.at(1);
    const QFileInfo info(first);
    if (info.isDir()) {
        plan.action = StartAction::ValidateFolder;
        plan.folder = withTrailingSeparator(first);
    } else if (info.exists()) {
        // Whatever exists and is no folder is taken for a file; a run reports it unreadable
        // when it is no regular file.
        plan.action = StartAction::ValidateFile;
        plan.source = first;
        plan.folder = withTrailingSeparator(info.path());
    } else {
        plan.action = StartAction::NoSuchDocument;
    }
    return plan;
}

} // namespace Validator
