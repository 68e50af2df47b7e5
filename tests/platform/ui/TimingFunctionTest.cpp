#include "platform/ui/TimingFunction.h"

#include <gtest/gtest.h>

#include <algorithm>

using ui::TimingFunction;

// The four curves at quarter points: the standard Béziers (ease in 0.42, 0, 1, 1;
// ease out 0, 0, 0.58, 1; ease in-out 0.42, 0, 0.58, 1), clamped outside 0 to 1.
TEST(TimingFunctionTest, CurvesGiveTheirValuesAlongTheWay) {
    struct Case {
        const char* name;
        TimingFunction curve;
        double at[7];  // at -0.5, 0, 0.25, 0.5, 0.75, 1, 1.5
    };
    const Case cases[] = {
        {"linear", TimingFunction::linear(), {0, 0, 0.25, 0.5, 0.75, 1, 1}},
        {"ease in", TimingFunction::easeIn(), {0, 0, 0.0935, 0.3154, 0.6219, 1, 1}},
        {"ease out", TimingFunction::easeOut(), {0, 0, 0.3781, 0.6846, 0.9065, 1, 1}},
        {"ease in-out", TimingFunction::easeInEaseOut(), {0, 0, 0.1292, 0.5, 0.8708, 1, 1}},
    };
    const double progress[7] = {-0.5, 0, 0.25, 0.5, 0.75, 1, 1.5};
    for (const Case& c : cases) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_NEAR(c.curve.valueAt(progress[i]), c.at[i], 5e-4) << c.name << " at " << progress[i];
        }
    }
}

// A spring below critical damping swings past its end and comes back; a critically
// damped one does not; both start at 0 and have settled at the end.
TEST(TimingFunctionTest, SpringsSwingPastTheEndOnlyBelowCriticalDamping) {
    struct Case {
        double damping;
        bool swingsPast;
    };
    for (const Case c : {Case{0.6, true}, Case{0.75, true}, Case{1.0, false}}) {
        const TimingFunction spring = TimingFunction::spring(c.damping, 0.8, 0.5);
        double highest = 0;
        for (int i = 0; i <= 1000; ++i) highest = std::max(highest, spring.valueAt(i / 1000.0));
        EXPECT_EQ(highest > 1.01, c.swingsPast) << c.damping << ": " << highest;
        EXPECT_EQ(spring.valueAt(0), 0);
        EXPECT_NEAR(spring.valueAt(0.999), 1, 0.01) << c.damping;
        EXPECT_EQ(spring.valueAt(1), 1);
    }
}
