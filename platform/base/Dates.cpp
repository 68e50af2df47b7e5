/*
 * Converts between seconds since 1970 and calendar fields, does calendar arithmetic and writes
 * dates as text. Times are clamped before the C library splits them into fields, and both text
 * functions share one formatter that differs only in the zone it is given. Arithmetic goes through
 * local fields: month overflow is carried here, while overflow of days and smaller fields is left
 * to mktime.
 */
#include "platform/base/Dates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace base {

namespace {

constexpr double kMinTime = -62135596800.0;  // 0001-01-01 00:00:00 UTC
constexpr double kMaxTime = 253402300799.0;  // 9999-12-31 23:59:59 UTC
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
constexpr int kMaxDays = 3'660'000;  // more than the whole year range

double clampTime(double time) {
    // Tested first because std::clamp would let not-a-number through, and converting that to an
    // integer is undefined.
    if (std::isnan(time)) return 0;
    return std::clamp(time, kMinTime, kMaxTime);
}

int64_t floorDiv(int64_t a, int64_t b) {
    // C++ division truncates toward zero, so a remainder with operands of unlike sign needs one
    // less: -1 / 12 is 0, but the floor is -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1-12, since it indexes the table.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Carries a month count (possibly outside 1-12) into the year; the year is clamped
// to the supported range.
void normalizeMonth(int64_t year, int64_t month, CivilDate& date) {
    // Months are counted from year 0. Month 0 of 2024 gives 24287, which is year 2023 with 11 left
    // over, so December 2023.
    const int64_t index = year * 12 + (month - 1);
    date.year = static_cast<int>(std::clamp<int64_t>(floorDiv(index, 12), kMinYear, kMaxYear));
    date.month = static_cast<int>(index - floorDiv(index, 12) * 12) + 1;
}

struct ZonedDate {
    CivilDate date;
    long offsetSeconds = 0;  // east of UTC
};

ZonedDate zonedDate(double time, bool local) {
    // Rounds down, so -0.5 falls in the last second of 1969 and not in the first of 1970.
    const auto seconds = static_cast<std::time_t>(std::floor(clampTime(time)));
    std::tm tm{};
    if (!(local ? localtime_r(&seconds, &tm) : gmtime_r(&seconds, &tm))) gmtime_r(&seconds, &tm);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec},
            local ? tm.tm_gmtoff : 0};
}

std::string padded(long value, size_t width) {
    char buffer[32];
    // The width limit of 20 keeps the text within the buffer. A number longer than the width is
    // written whole, not cut.
    std::snprintf(buffer, sizeof buffer, "%0*ld", static_cast<int>(std::min<size_t>(width, 20)), value);
    return buffer;
}

std::string formatZoned(const ZonedDate& zoned, std::string_view pattern) {
    const CivilDate& d = zoned.date;
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char letter = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
        switch (letter) {
            case 'y': out += run == 2 ? padded(d.year % 100, 2) : padded(d.year, run); break;
            case 'M': out += padded(d.month, run); break;
            case 'd': out += padded(d.day, run); break;
            case 'H': out += padded(d.hour, run); break;
            case 'm': out += padded(d.minute, run); break;
            case 's': out += padded(d.second, run); break;
            case 'Z': {
                // The sign is written separately, so the division works on the magnitude: -12600
                // seconds are 210 minutes, written "-0330". The run length has no effect here.
                const long minutes = std::labs(zoned.offsetSeconds) / 60;
                out += zoned.offsetSeconds < 0 ? '-' : '+';
                out += padded(minutes / 60, 2) + padded(minutes % 60, 2);
                break;
            }
            default: out.append(run, letter); break;
        }
        i += run;
    }
    return out;
}

}  // namespace

CivilDate localDate(double time) {
    return zonedDate(time, true).date;
}

double timeFromLocalDate(const CivilDate& date) {
    CivilDate normalized = date;
    normalizeMonth(date.year, date.month, normalized);
    std::tm tm{};
    tm.tm_year = normalized.year - 1900;
    tm.tm_mon = normalized.month - 1;
    tm.tm_mday = std::clamp(date.day, -kMaxDays, kMaxDays);
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_sec = date.second;
    // A negative value makes mktime work out for itself whether daylight saving time applies.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

double addComponents(double time, int years, int months, int days) {
    const double clamped = clampTime(time);
    // The calendar fields hold whole seconds, so the fraction is set aside here and added back at
    // the end.
    const double whole = std::floor(clamped);
    CivilDate date = localDate(whole);
    // The sums are made in 64 bits because extreme arguments would overflow an int.
    normalizeMonth(static_cast<int64_t>(date.year) + years, static_cast<int64_t>(date.month) + months, date);
    // The day is limited before days are added: 31 January 2024 plus one month and one day becomes
    // 29 + 1 = 30 February, which mktime carries to 1 March.
    date.day = std::min(date.day, daysInMonth(date.year, date.month)) + std::clamp(days, -kMaxDays, kMaxDays);
    return timeFromLocalDate(date) + (clamped - whole);
}

std::string formatLocalDate(double time, std::string_view pattern) {
    return formatZoned(zonedDate(time, true), pattern);
}

std::string describeDate(double time) {
    return formatZoned(zonedDate(time, false), "yyyy-MM-dd HH:mm:ss Z");
}

}  // namespace base
