/*
 * Checks the conversion between seconds since 1970 and calendar dates, the adding of years, months
 * and days, and the text form of dates. The fixture sets TZ and calls tzset, which changes state
 * shared by the whole process. A test that needs another zone therefore has to call useZone before
 * it builds or reads a local time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "tests/support/PlatformTest.h"

using base::CivilDate;

namespace {

constexpr const char* kUtc = "UTC0";
// The sign in a POSIX zone runs the other way round: -8 means eight hours ahead of UTC, so
// midnight UTC is 08:00 here.
constexpr const char* kShanghai = "CST-8";
// Five hours behind UTC, with summer time from the second Sunday in March to the first Sunday in
// November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// Each test runs in a zone it names; the process's zone is restored afterwards.
class DatesTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Copied into a string because the setenv in useZone may invalidate the pointer from
        // getenv. An empty optional means TZ was not set, which TearDown restores with unsetenv
        // rather than with an empty TZ.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        useZone(kUtc);
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        PlatformTest::TearDown();
    }
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        // Needed after each change of TZ, since localtime_r is not bound to notice a new value by
        // itself.
        tzset();
    }
    static double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return base::timeFromLocalDate({y, mo, d, h, mi, s});
    }

private:
    std::optional<std::string> saved_;
};

}  // namespace

TEST_F(DatesTest, LocalDateFollowsTheZone) {
    EXPECT_EQ(base::localDate(0), (CivilDate{1970, 1, 1, 0, 0, 0}));
    useZone(kShanghai);
    EXPECT_EQ(base::localDate(0), (CivilDate{1970, 1, 1, 8, 0, 0}));
    useZone(kNewYork);
    EXPECT_EQ(base::localDate(0), (CivilDate{1969, 12, 31, 19, 0, 0}));
    EXPECT_EQ(base::localDate(-0.5), (CivilDate{1969, 12, 31, 18, 59, 59}));  // whole seconds round down
    EXPECT_DOUBLE_EQ(base::timeFromLocalDate({1969, 12, 31, 19, 0, 0}), 0);
}

// Years and months are applied first, then the day is clamped, then days are added. For 2026-03-31
// less 19 years, 2 months and a day this gives 2007-01-31 and then 2007-01-30. A month after
// 2024-01-31 there is no day 31, so the 29th is taken.
TEST_F(DatesTest, AddComponentsClampsTheDayAfterYearsAndMonths) {
    struct Case {
        CivilDate from;
        int years, months, days;
        CivilDate to;
    };
    const Case cases[] = {
        {{2024, 2, 29, 10, 30, 5}, -19, 0, 0, {2005, 2, 28, 10, 30, 5}},
        {{2026, 3, 31}, -19, -2, 0, {2007, 1, 31}},
        {{2026, 3, 31}, -19, -2, -1, {2007, 1, 30}},  // the birthday rule
        {{2026, 3, 1}, -19, -2, -1, {2006, 12, 31}},
        {{2024, 1, 31}, 0, 1, 0, {2024, 2, 29}},
        {{2023, 1, 31}, 0, 1, 0, {2023, 2, 28}},
        {{2024, 1, 31}, 0, 1, 1, {2024, 3, 1}},      // clamped first, then the day added
        {{2024, 5, 31}, 0, -1, 0, {2024, 4, 30}},
        {{2024, 3, 1}, 0, 0, -1, {2024, 2, 29}},
        {{2023, 3, 1}, 0, 0, -1, {2023, 2, 28}},
        {{2000, 2, 29}, 100, 0, 0, {2100, 2, 28}},   // 2100 is not a leap year
        {{2000, 2, 29}, 400, 0, 0, {2400, 2, 29}},   // 2400 is
        {{2024, 12, 31}, 0, 0, 1, {2025, 1, 1}},
        {{2024, 1, 15}, 0, -13, 0, {2022, 12, 15}},
        {{2024, 1, 15}, 0, 25, 0, {2026, 2, 15}},
        {{2024, 1, 1}, 0, 0, 366, {2025, 1, 1}},
        {{2024, 6, 15}, 0, 0, 0, {2024, 6, 15}},
    };
    for (const char* zone : {kUtc, kShanghai, kNewYork}) {
        useZone(zone);
        for (const auto& c : cases) {
            const CivilDate& f = c.from;
            // Has to be computed inside the zone loop: the same wall time is a different number of
            // seconds in each zone, while the resulting date must be the same.
            const double result = base::addComponents(at(f.year, f.month, f.day, f.hour, f.minute, f.second),
                                                      c.years, c.months, c.days);
            EXPECT_EQ(base::localDate(result), c.to)
                << zone << " " << base::formatLocalDate(at(f.year, f.month, f.day), "yyyy-MM-dd") << " + "
                << c.years << "y " << c.months << "m " << c.days << "d gave "
                << base::formatLocalDate(result, "yyyy-MM-dd HH:mm:ss");
        }
    }
}

TEST_F(DatesTest, AddComponentsKeepsTheWallClockAcrossClockChanges) {
    useZone(kNewYork);
    // The quarter second must survive the addition. Both ends carry it, so their difference is
    // exactly 23 hours, whereas localDate shows whole seconds only.
    const double start = at(2024, 3, 9, 12, 0, 0) + 0.25;
    const double next = base::addComponents(start, 0, 0, 1);
    EXPECT_EQ(base::localDate(next), (CivilDate{2024, 3, 10, 12, 0, 0}));
    EXPECT_DOUBLE_EQ(next - start, 23 * 3600.0);  // the day the clocks go forward
}

TEST_F(DatesTest, BirthdayNineteenYearsTwoMonthsAndADayAgo) {
    // The test clock starts at 2026-05-28 20:26:40 UTC.
    const double now = base::Dispatch::now();
    EXPECT_EQ(base::formatLocalDate(now, "yyyy-MM-dd HH:mm:ss"), "2026-05-28 20:26:40");
    // 19 years and 2 months back is 2007-03-28, and one day less gives the 27th.
    EXPECT_EQ(base::formatLocalDate(base::addComponents(now, -19, -2, -1), "yyyy-MM-dd"), "2007-03-27");
    useZone(kShanghai);  // already the 29th there
    EXPECT_EQ(base::formatLocalDate(base::addComponents(now, -19, -2, -1), "yyyy-MM-dd"), "2007-03-28");
}

// Single pattern letters give numbers without padding, as in 24/1/1 8:0:0, and the Chinese
// characters between the letters are copied through.
TEST_F(DatesTest, FormatsInTheLocalZone) {
    const double t = 1704067200;  // 2024-01-01 00:00:00 UTC
    struct Case {
        const char* zone;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {kUtc, "yyyy-MM-dd", "2024-01-01"},
        {kUtc, "yyyy-MM-dd HH:mm:ss", "2024-01-01 00:00:00"},
        {kShanghai, "yyyy-MM-dd HH:mm:ss", "2024-01-01 08:00:00"},
        {kNewYork, "yyyy-MM-dd HH:mm:ss", "2023-12-31 19:00:00"},
        {kNewYork, "Z", "-0500"},
        {kShanghai, "Z", "+0800"},
        {kShanghai, "yy/M/d H:m:s", "24/1/1 8:0:0"},
        {kShanghai, "yyyy年MM月dd日", "2024年01月01日"},
    };
    for (const auto& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(base::formatLocalDate(t, c.pattern), c.text) << c.zone << " " << c.pattern;
    }
}

TEST_F(DatesTest, YearIsTheCalendarYearNotTheWeekYear) {
    // 2024-12-30 lies in the first week of 2025, 2021-01-01 in the last week of 2020.
    EXPECT_EQ(base::formatLocalDate(at(2024, 12, 30, 12), "yyyy-MM-dd"), "2024-12-30");
    EXPECT_EQ(base::formatLocalDate(at(2021, 1, 1, 12), "yyyy-MM-dd"), "2021-01-01");
}

TEST_F(DatesTest, DefaultDescriptionIsUtc) {
    // A zone ahead of UTC, so a description in local time would read 08:00:00 and fail.
    useZone(kShanghai);
    EXPECT_EQ(base::describeDate(0), "1970-01-01 00:00:00 +0000");
    EXPECT_EQ(base::describeDate(1704067199.9), "2023-12-31 23:59:59 +0000");
}

// Infinite and huge values stop at the ends of the years 1 to 9999, while NaN, which is nearer to
// neither end, gives the epoch.
TEST_F(DatesTest, TimesOutsideTheYearRangeAreClamped) {
    EXPECT_EQ(base::describeDate(std::numeric_limits<double>::quiet_NaN()), "1970-01-01 00:00:00 +0000");
    EXPECT_EQ(base::describeDate(1e300), "9999-12-31 23:59:59 +0000");
    EXPECT_EQ(base::describeDate(-std::numeric_limits<double>::infinity()), "0001-01-01 00:00:00 +0000");
    EXPECT_EQ(base::localDate(base::addComponents(0, 1'000'000'000, 0, 0)).year, 9999);
    EXPECT_EQ(base::localDate(base::addComponents(0, -1'000'000'000, 0, 0)).year, 1);
    EXPECT_TRUE(std::isfinite(base::addComponents(0, 0, 0, std::numeric_limits<int>::max())));
}
