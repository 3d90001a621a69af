#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// The date and time texts of the date dialog, from patterns in the elements of the old
// date-format strings: d dd ddd dddd ddddd dddddd, m mm mmm mmmm, yy yyyy, h hh, t tt, "/" and
// ":"; an m or mm after an hour element (other characters between) is minutes; every other
// character is copied. Names, the short and long formats and the separators are the locale's.
namespace Insertion {

QString formatDateTime(const QString &pattern, const QDateTime &moment, const QLocale &locale);

// The eight patterns of the date dialog's list, in order.
const QStringList &datePatterns();
// The pattern the custom field starts with.
QString defaultCustomDatePattern();

} // namespace Insertion
