// What the window check's grabs for one screenshot come to: a still picture passes
// once the window shows it, however late; a moving one fails only on a difference
// the window keeps showing in one place.
#include "platform/host/GrabSeries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Box = gfx::ImageDifference::Box;
using Verdict = host::GrabSeries::Verdict;
using Grabs = std::vector<std::optional<Box>>;  // one a grab; none: it shows the picture

constexpr double kInterval = 1.0 / 16;  // seconds between two grabs, exact in binary

// count grabs in a row, each showing box or none.
Grabs repeat(int count, std::optional<Box> box) { return Grabs(static_cast<size_t>(count), box); }

Grabs operator+(Grabs a, const Grabs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const char* name(Verdict verdict) {
    switch (verdict) {
        case Verdict::LookAgain: return "look again";
        case Verdict::Shown: return "shown";
        case Verdict::Differs: return "differs";
        case Verdict::StillChanging: return "still changing";
    }
    return "";
}

}  // namespace

TEST(GrabSeriesTest, EachPictureComesToItsVerdictAtItsGrab) {
    const Box patch{400, 200, 480, 260};
    const Box overlapping{450, 230, 520, 300};
    const Box elsewhere{40, 20, 80, 60};
    const Box beside{480, 200, 540, 260};  // touches patch's right edge: no pixel in common
    const Box below{400, 260, 480, 320};   // touches its bottom edge
    const std::optional<Box> none;
    struct Case {
        const char* what;
        bool moving;
        Grabs grabs;  // 16 a second from the start
        Verdict verdict;
        int at;        // the grab (counted from 1) that brings the verdict
        int heldFrom;  // for a difference: the grab that first showed it
    };
    const Case cases[] = {
        {"still: shown at once", false, repeat(1, none), Verdict::Shown, 1, 0},
        {"still: a page's frame that comes 2.9 s late", false, repeat(47, patch) + repeat(1, none), Verdict::Shown,
         48, 0},
        {"still: a patch that stays", false, repeat(200, patch), Verdict::Differs, 161, 1},
        {"still: patches that come and go elsewhere", false, repeat(80, patch) + repeat(81, elsewhere),
         Verdict::Differs, 161, 81},
        {"moving: a picture that keeps showing", true, repeat(40, none), Verdict::Shown, 33, 0},
        {"moving: a patch that stays", true, repeat(40, patch), Verdict::Differs, 17, 1},
        {"moving: a patch shown 0.2 s, gone, shown again 0.9 s later for 0.2 s", true,
         repeat(3, patch) + repeat(15, none) + repeat(3, patch) + repeat(20, none), Verdict::Shown, 33, 0},
        {"moving: a patch gone for one grab", true, repeat(10, patch) + repeat(1, none) + repeat(20, patch),
         Verdict::Differs, 28, 12},
        {"moving: a patch that grows where it was", true, repeat(8, patch) + repeat(16, overlapping),
         Verdict::Differs, 17, 1},
        {"moving: a patch that moves elsewhere and stays there", true, repeat(8, patch) + repeat(20, elsewhere),
         Verdict::Differs, 25, 9},
        {"moving: a patch that moves to a place beside it and stays there", true,
         repeat(8, patch) + repeat(20, beside), Verdict::Differs, 25, 9},
        {"moving: a patch that moves to a place below it and stays there", true,
         repeat(8, patch) + repeat(20, below), Verdict::Differs, 25, 9},
        {"moving: patches that come and go until the time is up", true,
         repeat(12, patch) + repeat(12, elsewhere) + repeat(12, patch) + repeat(13, elsewhere), Verdict::StillChanging,
         49, 37},
    };
    for (const Case& c : cases) {
        host::GrabSeries series(c.moving, 0);
        Verdict verdict = Verdict::LookAgain;
        int at = 0;
        for (size_t i = 0; i < c.grabs.size() && verdict == Verdict::LookAgain; ++i) {
            std::optional<host::GrabSeries::Found> found;
            if (c.grabs[i]) found = host::GrabSeries::Found{*c.grabs[i], "a patch"};
            verdict = series.add(found, kInterval * static_cast<double>(i));
            at = static_cast<int>(i) + 1;
        }
        EXPECT_STREQ(name(verdict), name(c.verdict)) << c.what;
        EXPECT_EQ(at, c.at) << c.what;
        if (verdict == Verdict::Differs || verdict == Verdict::StillChanging) {
            ASSERT_TRUE(series.current()) << c.what;
            EXPECT_EQ(series.heldFrom(), c.heldFrom) << c.what;
        }
    }
}
