/*
 * Expands old-style date patterns into text for one moment and one locale. formatDateTime walks
 * the pattern in runs of one letter, with case ignored. It caps each run at the longest form that
 * letter has and writes a number, a locale name or a locale format for it. The flag afterHour is
 * set by an h run and cleared by every other letter run; it is what turns a later m or mm into
 * minutes. The "/" and ":" separators come from the locale's short formats through separatorOf.
 */
#include "dateformat.h"

namespace Insertion {

namespace {

// The first character of a format that is not a letter, a quote or a blank: the separator it
// uses; fallback when it has none.
QChar separatorOf(const QString &format, QChar fallback)
{
    // Quotes enclose literal text in locale formats and blanks only space fields, so neither
    // counts; e.g. "dd.MM.yyyy" gives '.'.
    for (const QChar c : format) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return fallback;
}

QString twoDigits(int value)
{
    // value % 100 keeps the last two digits, so the year 2024 gives "24" and day 5 gives "05".
    return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatDateTime(const QString &pattern, const QDateTime &moment, const QLocale &locale)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Read once per call, so every "/" and ":" in the pattern gets the same character.
    const QChar dateSeparator = separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
    const QChar timeSeparator = separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        // Case is ignored when measuring a run, so "Dd" counts as dd; i then advances by the run,
        // at least 1, so the loop always ends.
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        if (c == u'd') {
            // Capping before i advances leaves the surplus letters for the next turn: "ddddddd"
            // gives the long date followed by the day number.
            run = std::min<qsizetype>(run, 6);
            switch (run) {
            case 1: out += QString::number(date.day()); break;
            case 2: out += twoDigits(date.day()); break;
            case 3: out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
            case 4: out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat); break;
            case 5: out += locale.toString(date, QLocale::ShortFormat); break;
            default: out += locale.toString(date, QLocale::LongFormat); break;
            }
            afterHour = false;
        } else if (c == u'm') {
            run = std::min<qsizetype>(run, 4);
            // Only the numeric forms can be minutes; mmm and mmmm stay month names. In "hh:mm" the
            // ':' is no letter run and leaves afterHour set, so mm is minutes; in "mm/dd hh" it is
            // the month.
            const bool minutes = afterHour && run <= 2;
            const int value = minutes ? time.minute() : date.month();
            switch (run) {
            case 1: out += QString::number(value); break;
            case 2: out += twoDigits(value); break;
            case 3: out += locale.monthName(date.month(), QLocale::ShortFormat); break;
            default: out += locale.monthName(date.month(), QLocale::LongFormat); break;
            }
            afterHour = false;
        } else if (c == u'y') {
            run = std::min<qsizetype>(run, 4);
            // y and yy give two digits, yyy and yyyy the full year; "yyyyy" gives the full year,
            // then two digits.
            out += run <= 2 ? twoDigits(date.year()) : QString::number(date.year());
            afterHour = false;
        } else if (c == u'h') {
            run = std::min<qsizetype>(run, 2);
            out += run == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            afterHour = true;
        } else if (c == u't') {
            run = std::min<qsizetype>(run, 2);
            out += locale.toString(time, run == 1 ? QLocale::ShortFormat : QLocale::LongFormat);
            afterHour = false;
        } else {
            // One character per turn, copied as typed with its case kept, and afterHour is left as
            // it is.
            run = 1;
            out += c == u'/' ? dateSeparator : c == u':' ? timeSeparator : pattern.at(i);
        }
        i += run;
    }
    return out;
}

const QStringList &datePatterns()
{
    static const QStringList patterns{
        QStringLiteral("ddddd t"),          QStringLiteral("dddddd tt"),
        QStringLiteral("dd/mm/yy"),         QStringLiteral("dd/mm/yyyy hh:mm"),
        QStringLiteral("dd-mmm-yyyy"),      QStringLiteral("yyyy/mm/dd"),
        QStringLiteral("dddd, d mmmm yyyy"), QStringLiteral("h:mm"),
    };
    return patterns;
}

QString defaultCustomDatePattern()
{
    return QStringLiteral("ddd dd/mmm/yy hh:mm ");
}

} // namespace Insertion
