#include "pagecoloring.h"

#include "editor/documentfile.h"
#include "editor/htmlcolorrules.h"
#include "platform/setupoptions.h"

#include <limits>

namespace Editor {

std::variant<QString, PageReadError> readWindows1250Page(const QString &path)
{
    DocumentFile::ReadOptions options;
    options.choice = DocumentFile::EncodingChoice::Windows1250;
    options.expandTabs = false;
    auto read = DocumentFile::readDocument(path, options);
    if (const auto *failure = std::get_if<DocumentFile::ReadError>(&read))
        return PageReadError{failure->detail};
    QString text = std::move(std::get<DocumentFile::DocumentText>(read).text);
    if (text.size() > std::numeric_limits<qint32>::max() - 1)
        return PageReadError{path + QStringLiteral(": the page is too large")};
    return text;
}

ColorMemo::TDrawRules htmlRulesAllOn(const Tags::IniFile *tagsIni)
{
    Platform::SetupOptions options;
    for (const char16_t *name :
         {u"_KolQuotes", u"_KolEntities", u"_KolStyle", u"_KolJScript", u"_KolDiff"}) {
        options.setChecked(QString::fromUtf16(name), true);
    }
    ColorMemo::TDrawRules rules = BuildColorRules(tagsIni);
    applyColoringSwitches(rules, coloringSwitches(true, options));
    return rules;
}

const std::vector<ColorMemo::Run> &wholePageRuns(ColorMemo::ColorPass &pass,
                                                 ColorMemo::TDrawRules &rules, QStringView text)
{
    ColorMemo::ColorPassInput input;
    input.text = text;
    input.base = 0;
    input.wantTabs = true;
    input.selectionStart = 0;
    input.selectionLength = 0;
    return pass.run(rules, input);
}

} // namespace Editor
