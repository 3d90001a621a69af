#include "pagecoloring.h"

#include "editor/htmlcolorrules.h"
#include "platform/setupoptions.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>

namespace Editor {

std::variant<QString, PageReadError> readWindows1250Page(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PageReadError{path + QStringLiteral(": ") + file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return PageReadError{path + QStringLiteral(": ") + file.errorString()};

    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        return PageReadError{QStringLiteral("this Qt build has no Windows-1250 codec")};
    const QString decoded = decoder.decode(bytes);
    QString text = withCrLfBreaks(decoded);
    if (text.size() > std::numeric_limits<qint32>::max() - 1)
        return PageReadError{path + QStringLiteral(": the page is too large")};
    return text;
}

QString withCrLfBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 32);
    const qsizetype size = text.size();
    qsizetype done = 0; // text before it is in out
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out += text.sliced(done, i - done);
        out += u"\r\n";
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        done = i + 1;
    }
    out += text.sliced(done);
    return out;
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
