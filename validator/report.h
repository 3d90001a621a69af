#pragma once

#include "validator/validationrun.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// The saved report of a findings list: a header with the date, "-----", one line per row in
// list order (message, tab, position, tab, "W pliku"), "-----", the status text; CR LF after
// every line, in the locale's charset (UTF-8).
namespace Validator::Report {

// The date and time of the header: the locale's short date and long time (without a time zone
// name, as the desktop's long time format has none).
QString dateTimeText(const QDateTime &when, const QLocale &locale = QLocale::system());

// One finding line: message TAB position TAB source name.
QString findingLine(const Finding &finding, const QString &sourceName);

QByteArray reportText(const QList<SourceResult> &sources, const QString &status,
                      const QString &dateTime);

// Writes the report through a temporary file renamed over path, so a failed write leaves an
// older report whole; the error text when it could not be written.
std::optional<QString> writeReport(const QString &path, const QByteArray &report);

} // namespace Validator::Report
