/*
 * Tests formatDateTime against one fixed moment and locale: each row is a pattern and the exact
 * text it must give. The rows show the pattern rules. "/" and ":" become the locale's date and
 * time separators, and runs of d, m, y and h pick number or name forms. m after an hour is
 * minutes, ddddd and t are the locale's short date and time, and other characters such as "-" or
 * "[" are copied.
 */
#include "insertion/dateformat.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::PrintTo;

struct DateCase
{
    const char *name;
    // The pattern passed to formatDateTime; expected is its whole output.
    const char16_t *pattern;
    const char16_t *expected;
};

// Friday 5 March 2021, 09:07:04, in a locale whose date separator is "." and whose time
// separator is ":".
const DateCase kDateCases[] = {
    {"day_month_year", u"dd/mm/yy", u"05.03.21"},
    {"short_forms", u"d/m/yyyy", u"5.3.2021"},
    {"iso_like", u"yyyy/mm/dd", u"2021.03.05"},
    {"month_name", u"dd-mmm-yyyy", u"05-mar-2021"},
    {"long_names", u"dddd, d mmmm yyyy", u"piątek, 5 marca 2021"},
    {"short_day_name", u"ddd", u"pt."},
    // m and mm after an hour, separators between, are minutes; otherwise months.
    {"minutes_after_hour", u"dd/mm/yyyy hh:mm", u"05.03.2021 09:07"},
    {"single_hour", u"h:mm", u"9:07"},
    {"minute_after_blank", u"hh m", u"09 7"},
    {"month_after_minutes", u"hh:mm mm", u"09:07 03"},
    {"month_name_after_hour", u"h mmm", u"9 mar"},
    {"system_short", u"ddddd t", u"5.03.2021 09:07"},
    {"copied_characters", u"[dd]", u"[05]"},
    {"default_custom", u"ddd dd/mmm/yy hh:mm ", u"pt. 05.mar.21 09:07 "},
};

class FormatDateTime : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTime, FixedLocaleAndMoment)
{
    // The Polish locale supplies the separators and the day and month names in the rows, such as
    // "pt." and the genitive "marca".
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    // Day 5, month 3, hour 9 and minute 7 are all single digits, so each row shows whether a
    // leading zero is added. No pattern asks for the seconds.
    const QDateTime moment(QDate(2021, 3, 5), QTime(9, 7, 4));
    EXPECT_EQ(Insertion::formatDateTime(QString::fromUtf16(GetParam().pattern), moment, locale),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(All, FormatDateTime, testing::ValuesIn(kDateCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
