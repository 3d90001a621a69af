#include "editor/templatefields.h"

#include <QLocale>

namespace Editor {

ExpandedTemplate ExpandTemplateFields(QStringView text, QStringList &names, QStringList &values,
                                      const AskTemplateField &ask)
{
    ExpandedTemplate result;
    result.text.reserve(text.size());
    qsizetype done = 0; // text before it is in the result
    while (true) {
        // The leftmost match of "%([^%]*)%": a "%" and the next "%" after it.
        const qsizetype open = text.indexOf(u'%', done);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
        if (close < 0)
            break;
        const QString name = text.sliced(open + 1, close - open - 1).toString();
        QString value;
        if (name.isEmpty()) {
            value = QStringLiteral("%");
        } else {
            qsizetype known = 0;
            while (known < names.size() && names.at(known).compare(name, Qt::CaseInsensitive) != 0)
                ++known;
            if (known < names.size()) {
                value = values.value(known);
            } else {
                const std::optional<QString> answer = ask ? ask(name) : std::nullopt;
                if (!answer)
                    return ExpandedTemplate{QString(), true};
                value = *answer;
                names.append(name);
                values.append(value);
            }
        }
        result.text += text.sliced(done, open - done);
        result.text += value;
        done = close + 1;
    }
    result.text += text.sliced(done);
    return result;
}

void builtInTemplateFields(const QDateTime &now, QStringList &names, QStringList &values)
{
    const QLocale locale = QLocale::system();
    names.append(QStringLiteral("DATE"));
    values.append(locale.toString(now.date(), QLocale::ShortFormat));
    names.append(QStringLiteral("TIME"));
    values.append(locale.toString(now.time(), QLocale::ShortFormat));
}

} // namespace Editor
