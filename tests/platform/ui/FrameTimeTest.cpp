#include "platform/ui/FrameTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Dispatch.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/View.h"
#include "tests/support/UiTest.h"

using ui::FrameTime;
using ui::Point;
using ui::Presentation;

class FrameTimeTest : public testsupport::UiTest {};

// While a frame is made, its marks, its painting and the check of its painting see
// one moment, however long the painting takes: a moving view shows at one place
// throughout, also inside a frame begun within the frame. Once the frame is done,
// the time is the clock's again.
TEST_F(FrameTimeTest, AFrameShowsOneMomentWhileTheClockMovesOn) {
    auto window = makeKeyWindow();
    auto view = std::make_shared<ui::View>(ui::Rect(0, 100, 40, 40));
    window->addSubview(view);
    ui::View::animate(1.0, 0, ui::View::kAnimationCurveLinear, [&] { view->setCenter({620, 120}); });
    advance(0.2);
    const double moment = FrameTime::now();
    {
        const FrameTime::Frame frame;
        const Point shown = Presentation::of(*view).center;
        EXPECT_NEAR(shown.x, 140, 1e-6);  // a fifth of the way
        base::Dispatch::sleep(0.3);  // a slow painting
        EXPECT_EQ(FrameTime::now(), moment);
        EXPECT_EQ(Presentation::of(*view).center, shown);
        {
            const FrameTime::Frame inner;
            base::Dispatch::sleep(0.1);
            EXPECT_EQ(FrameTime::now(), moment) << "a frame inside the frame";
            EXPECT_EQ(Presentation::of(*view).center, shown) << "a frame inside the frame";
        }
        EXPECT_EQ(FrameTime::now(), moment) << "after the inner frame";
    }
    EXPECT_DOUBLE_EQ(FrameTime::now(), moment + 0.4);
    EXPECT_NEAR(Presentation::of(*view).center.x, 380, 1e-6);
}
