/*
 * Builds a prize wheel of eight sectors inside a page cell and checks its geometry, its highlight
 * and the tip a tapped sector shows. buildPage has to run before a test touches sectors_, since it
 * creates the view chain, lets makeWheel add the sectors and then binds a prize to each. Geometry
 * is judged by converting points into the wheel's coordinates, so each turn is measured by where
 * it puts a point. Tips are looked for among the subviews of the view expected to hold them: the
 * page cell in landscape, the mall in portrait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZPieceTurnView.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

using ui::DesignScale;

// A turntable page's wheel as the pages build it: page cell, its content view, the
// wheel image holding the eight sectors.
class VZPieceTurnViewTest : public testsupport::PropsWidgetTest {
protected:
    static constexpr double kWheelSide = 280;

    // The two numbers use different units. sectorWidth is a design width that makeWheel scales, so
    // 93 gives bounds L(93) wide, while offset is already scaled and raises the pivot by exactly
    // that amount.
    void buildPage(double sectorWidth, double offset) {
        cell_ = std::make_shared<ui::View>(ui::Rect{0, 0, DesignScale::ofStatusBar(445), DesignScale::ofStatusBar(330)});
        content_ = std::make_shared<ui::View>(cell_->bounds());
        wheel_ = std::make_shared<ui::ImageView>();
        wheel_->setFrame({20, 20, kWheelSide, kWheelSide});
        cell_->addSubview(content_);
        content_->addSubview(wheel_);
        window_->addSubview(cell_);
        sectors_ = VZPieceTurnView::makeWheel(wheel_, sectorWidth, offset, "VADUVIVO.bundle/mall/arrow_welfare");
        for (size_t i = 0; i < sectors_.size(); ++i) sectors_[i]->setItem(item("奖品" + std::to_string(i), 10));
    }
    // Where a point of a sector lies in the wheel's coordinates.
    ui::Point inWheel(const VZPieceTurnView& sector, ui::Point p) const {
        return sector.convertPointToView(p, wheel_.get());
    }

    std::shared_ptr<ui::View> cell_;
    std::shared_ptr<ui::View> content_;
    std::shared_ptr<ui::ImageView> wheel_;
    std::vector<std::shared_ptr<VZPieceTurnView>> sectors_;
};

TEST_F(VZPieceTurnViewTest, EightSectorsTurnInStepsOfFortyFiveDegreesAboutOnePointAboveTheCentre) {
    const double offset = DesignScale::L(16);
    buildPage(93, offset);
    ASSERT_EQ(sectors_.size(), 8u);
    // y grows downwards, so subtracting the offset puts the pivot above the wheel's centre.
    const ui::Point pivot{kWheelSide / 2, kWheelSide / 2 - offset};
    const double w = DesignScale::L(93);
    const double h = DesignScale::L(VZPieceTurnView::kSectorHeight);
    for (size_t i = 0; i < sectors_.size(); ++i) {
        const auto& sector = *sectors_[i];
        // Bounds are compared because a turn leaves them alone, whereas the frame of a turned view
        // is the box around it.
        EXPECT_TRUE(near(sector.bounds(), {0, 0, w, h})) << i;
        EXPECT_TRUE(near(inWheel(sector, {w / 2, h}), pivot)) << "sector " << i << " turns about the pivot";
        // The outer end (the rim) lies h from the pivot, i x 45 degrees clockwise from straight up.
        const double angle = static_cast<double>(i) * std::numbers::pi / 4;
        // For sector 2 the angle is 90 degrees, so sin is 1 and cos is 0, and the rim point lies h
        // to the right of the pivot at the same height.
        EXPECT_TRUE(near(inWheel(sector, {w / 2, 0}), {pivot.x + h * std::sin(angle), pivot.y - h * std::cos(angle)}))
            << "sector " << i;
        EXPECT_EQ(sector.superview(), wheel_);
        EXPECT_TRUE(sector.isUserInteractionEnabled());
    }
    // buildPage never sets this flag itself. With interaction off on the wheel, touches would not
    // reach the sectors inside it.
    EXPECT_TRUE(wheel_->isUserInteractionEnabled());
}

TEST_F(VZPieceTurnViewTest, IconSlotsStayUprightAndTheBottomSectorReadsItsNameUpright) {
    buildPage(93, DesignScale::L(16));
    for (size_t i = 0; i < sectors_.size(); ++i) {
        const auto& slot = *sectors_[i]->iconBg();
        // The slot's top edge runs left to right in the wheel, as if unturned.
        const ui::Point left = slot.convertPointToView({0, 0}, wheel_.get());
        const ui::Point right = slot.convertPointToView({slot.bounds().width(), 0}, wheel_.get());
        // Equal heights alone would also pass for a slot turned by 180 degrees, so the next check
        // on x rules that out. The tolerance absorbs rounding from the sines and cosines.
        EXPECT_NEAR(left.y, right.y, 1e-9) << i;
        EXPECT_GT(right.x, left.x) << i;
    }
    // Sector 4 is turned by 4 x 45 = 180 degrees, so its name needs a half turn of its own to read
    // left to right again.
    const auto& name = *sectors_[4]->name();
    const ui::Point left = name.convertPointToView({0, 0}, wheel_.get());
    const ui::Point right = name.convertPointToView({name.bounds().width(), 0}, wheel_.get());
    EXPECT_GT(right.x, left.x) << "turned a half turn on the sector pointing down";
    EXPECT_TRUE(sectors_[0]->name()->transform().isIdentity());
}

TEST_F(VZPieceTurnViewTest, TheFirstSectorStartsHighlightedAndAStepMovesTheHighlight) {
    buildPage(95, 5);
    // The highlighted state must carry the same image as the normal one, so that pressing a chosen
    // sector does not change its look. The image is tested for null before its name is read.
    const auto chosen = [](const VZPieceTurnView& s) {
        const auto image = s.selectBtn()->backgroundImage(ui::kControlStateNormal);
        return s.selectBtn()->isSelected() && !s.arrow()->isHidden() && image &&
               image->name() == VZPieceTurnView::kChosenImage &&
               s.selectBtn()->backgroundImage(ui::kControlStateHighlighted) == image;
    };
    const auto plain = [](const VZPieceTurnView& s) {
        return !s.selectBtn()->isSelected() && s.arrow()->isHidden() &&
               !s.selectBtn()->backgroundImage(ui::kControlStateNormal);
    };
    EXPECT_TRUE(chosen(*sectors_[0]));
    // The highlighted slot's frame is the bundle's frame_specialitem, and the bundle holds it.
    ASSERT_TRUE(sectors_[0]->iconBg()->image()) << VZPieceTurnView::kSpecialSlotImage;
    EXPECT_EQ(sectors_[0]->iconBg()->image()->name(), "VADUVIVO.bundle/mall/frame_specialitem");
    for (size_t i = 1; i < sectors_.size(); ++i) EXPECT_TRUE(plain(*sectors_[i])) << i;
    // Sector 3 is not highlighted, yet its arrow already has the image passed to makeWheel; the
    // highlight only hides or shows it.
    EXPECT_EQ(sectors_[3]->arrow()->image()->name(), "VADUVIVO.bundle/mall/arrow_welfare");

    VZPieceTurnView::moveHighlight(*sectors_[0], *sectors_[1]);
    EXPECT_TRUE(plain(*sectors_[0]));
    EXPECT_TRUE(chosen(*sectors_[1]));
}

TEST_F(VZPieceTurnViewTest, ASectorShowsItsPrizeNameAndIcon) {
    buildPage(93, DesignScale::L(16));
    EXPECT_EQ(sectors_[2]->name()->text(), "奖品2");
    EXPECT_EQ(sectors_[2]->icon()->imageURL(), "https://cdn.test/icons/10.png");
    EXPECT_EQ(sectors_[2]->item()->name, "奖品2");
}

TEST_F(VZPieceTurnViewTest, LandscapeTapsShowTheTipOnThePageCellBesideTheSectorForThreeSeconds) {
    buildPage(95, 5);
    // With this type the title is the bare name. Sector 0 below keeps its default type and gets
    // the count appended.
    sectors_[4]->setType(VZFloatTipView::kNameOnlyType);
    sectors_[4]->tapTurnView();
    auto tips = cell_->subviewsOfType<VZFloatTipView>();
    ASSERT_EQ(tips.size(), 1u) << "four levels above the tip button";
    EXPECT_EQ(tips[0]->titleLabel()->text(), "奖品4");
    const ui::Rect r = sectors_[4]->tipsBtn()->convertRectToView(sectors_[4]->tipsBtn()->bounds(), cell_.get());
    // The tip's top lines up with the button's top until its bottom would pass L(367), and then it
    // moves up. In design units, a button at 300 with a tip 100 high gives a bottom of 367 and a
    // top of 267.
    const double bottom = std::min(r.y() + tips[0]->height(), DesignScale::L(367));
    EXPECT_TRUE(near(tips[0]->frame(), {r.x() + DesignScale::L(55), bottom - tips[0]->height(), tips[0]->width(),
                                        tips[0]->height()}));

    // The first tip is one second old when the second replaces it. At the 2.5 second check the
    // first one's three seconds have already run out, so the second tip must survive that and go
    // only at its own three seconds.
    advance(1);
    ASSERT_EQ(testsupport::tap(sectors_[0]->tipsBtn()), sectors_[0]->tipsBtn());
    tips = cell_->subviewsOfType<VZFloatTipView>();
    ASSERT_EQ(tips.size(), 1u) << "the second tap replaces the first tip";
    EXPECT_EQ(tips[0]->titleLabel()->text(), "奖品0 * 10");
    advance(2.5);
    EXPECT_EQ(cell_->subviewsOfType<VZFloatTipView>().size(), 1u);
    advance(0.5);
    EXPECT_TRUE(cell_->subviewsOfType<VZFloatTipView>().empty());
}

// A sector that no prize was bound to has nothing to tell: no tip (never " * 0").
TEST_F(VZPieceTurnViewTest, ASectorWithoutAPrizeShowsNoTip) {
    buildPage(95, 5);
    // These sectors sit on the same wheel under the same page cell but never get setItem, so the
    // missing prize is what keeps the tip away, not a missing place to show it.
    auto bare = VZPieceTurnView::makeWheel(wheel_, 95, 5, "");
    bare[3]->tapTurnView();
    EXPECT_TRUE(cell_->subviewsOfType<VZFloatTipView>().empty());
}

TEST_F(VZPieceTurnViewTest, PortraitTapsShowTheTipOverThePortraitMallInsideTheScreen) {
    turnToPortrait();
    buildPage(93, DesignScale::P(16));
    sectors_[0]->tapTurnView();
    EXPECT_TRUE(cell_->subviewsOfType<VZFloatTipView>().empty()) << "no portrait mall: no tip";

    auto mall = PropsScreenContainer::make("2", false);
    mall->setFrame(window_->bounds());
    window_->addSubview(mall);
    mall->addSubview(cell_);
    // Puts the page towards the lower right of the 375 x 667 design, where a tip beside the
    // right-pointing sector 2 comes closest to the screen edges.
    cell_->setFrame({DesignScale::P(200), DesignScale::P(500), cell_->width(), cell_->height()});
    sectors_[2]->tapTurnView();
    auto tips = mall->subviewsOfType<VZFloatTipView>();
    ASSERT_EQ(tips.size(), 1u);
    const ui::Rect tip = tips[0]->frame();
    // The tip has to stay 20 design units inside the right and bottom edges, so its limits are 355
    // and 647. The small tolerance covers rounding in the scaling.
    EXPECT_LE(tip.maxX(), DesignScale::P(375 - 20) + 1e-9);
    EXPECT_LE(tip.maxY(), DesignScale::P(667 - 20) + 1e-9);
    const ui::Rect r = sectors_[2]->tipsBtn()->convertRectToView(sectors_[2]->tipsBtn()->bounds(), mall.get());
    // The expected origin comes from the presenter's own function, so this checks that the tap
    // passes it the button's rectangle in mall coordinates and the right distance. The two limits
    // above do not depend on that function.
    EXPECT_TRUE(near(tip.origin, PropsTipPresenter::overContainerOrigin(r, tip.size, VZPieceTurnView::kTipDistance)));
}

}  // namespace
