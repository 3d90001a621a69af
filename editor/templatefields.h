#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// Filling the %NAME% fields of templates: a field is a "%", any characters other than "%" and a
// closing "%" (the pattern "%([^%]*)%"); "%%" stands for one "%".
namespace Editor {

// Asks the user for the value of a field that names and values do not hold; nullopt cancels
// the whole expansion. The ui passes the input dialog "Wypełnianie szablonu".
using AskTemplateField = std::function<std::optional<QString>(const QString &name)>;

struct ExpandedTemplate
{
    QString text;
    bool cancelled = false; // the text is then empty: the page keeps no template text
};

// Replaces every field of text: "%%" by "%", a name found in names (letter case ignored) by the
// value at the same index of values, any other name by ask's answer, which is appended to names
// and values, so each unknown field is asked once per expansion. A "%" without a closing one is
// copied unchanged.
ExpandedTemplate ExpandTemplateFields(QStringView text, QStringList &names, QStringList &values,
                                      const AskTemplateField &ask);

// The built-in fields: "DATE" and "TIME", the moment in the locale's short formats.
void builtInTemplateFields(const QDateTime &now, QStringList &names, QStringList &values);

} // namespace Editor
