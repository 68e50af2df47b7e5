#pragma once

#include <string>
#include <string_view>

namespace base {

// Calendar dates in the Gregorian calendar. Times are seconds since 1970-01-01
// 00:00 UTC, as Dispatch::now() gives them. "Local" means the process's time zone
// (TZ); after changing TZ call tzset() for the change to take effect. Times are
// kept within the years 1 to 9999 (UTC): one outside is taken as the nearest end of
// that range, and not-a-number as 1970.

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CivilDate&) const = default;
};

CivilDate localDate(double time);
// The time of a local date (whole seconds). Fields beyond their ranges carry over
// into the next larger field; a local time that a clock change skips or repeats is
// resolved as the C library's mktime does.
double timeFromLocalDate(const CivilDate& date);

// Adds years and months to the local date, then clamps the day to the length of
// the month reached (31 March minus one month is 28 or 29 February), then adds
// days; the time of day stays. Negative values subtract.
double addComponents(double time, int years, int months, int days);

// The time as local date text. Pattern letters (a run of one letter is one field):
// yyyy the calendar year (yy its last two digits), MM month, dd day, HH hour 0-23,
// mm minute, ss second, each zero-padded to the run's length; Z the zone offset as
// +hhmm. Every other character is copied.
std::string formatLocalDate(double time, std::string_view pattern);

// The platform's default description of a date: "yyyy-MM-dd HH:mm:ss +0000" in UTC.
std::string describeDate(double time);

}  // namespace base
