/*
 * Shows the shared pop-ups of the props pages on a window, taps them and checks what stays behind.
 * A pop-up comes with a cover: both must be on the window while it shows and off it after it
 * closes. Presses put work on the main queue or behind a delay, so a test taps, looks at the
 * state, then calls drain or advance and looks again. The blocks count their runs in locals
 * captured by reference, which must therefore live until that work has run. The reward strip and
 * the prize grid are also checked for layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "props/screens/VZCommonGiftView.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/screens/VZJHTurnTableGiftCell.h"
#include "props/screens/VZJHVoucherRuleView.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

using ui::DesignScale;

// The shared pop-ups of the props pages: showing, closing, their blocks.
class PropsSharedPopUpsTest : public testsupport::PropsWidgetTest {
protected:
    // Names and numbers count from 1 while the vector counts from 0, so the last of prizes(6) sits
    // at index 5 and is called 奖品6.
    static std::vector<Items> prizes(int n) {
        std::vector<Items> out;
        for (int i = 0; i < n; ++i) out.push_back(item("奖品" + std::to_string(i + 1), i + 1));
        return out;
    }
    // The pop-up and its cover must both be direct children of the window. The null check lets a
    // pop-up that has no cover yet answer false instead of crashing.
    bool onWindow(const std::shared_ptr<PropsPopUp>& popUp) const {
        return popUp->superview() == window_ && popUp->coverView() && popUp->coverView()->superview() == window_;
    }
    // Reads the cover without a null check, so the pop-up must still hold its cover object after
    // both have left the window.
    bool gone(const std::shared_ptr<PropsPopUp>& popUp) const {
        return !popUp->superview() && !popUp->coverView()->superview();
    }
};

// A press may run one block at most. The close button must leave the confirm count at 0 and the
// other way round, and both ways must end with the pop-up and its cover off the window.
TEST_F(PropsSharedPopUpsTest, TipsButtonsRunOnlyTheirOwnBlockThenTakeThePopUpOff) {
    struct Case {
        bool confirm;
        int closes;
        int sures;
    };
    for (const Case& c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
        auto tips = std::make_shared<VZJHPopTipsView>();
        tips->setContentString("确定开始游戏吗？");
        int closes = 0;
        int sures = 0;
        tips->setCloseBlock([&] {
            EXPECT_TRUE(tips->superview()) << "the block runs before the pop-up leaves";
            ++closes;
        });
        tips->setSureBlock([&] { ++sures; });
        tips->show();
        ASSERT_TRUE(onWindow(tips));
        const auto button = c.confirm ? tips->sureBtn() : tips->closeBtn();
        // tap returns the view that took the touch; comparing it with the button shows that the
        // pop-up's own cover does not lie over it.
        ASSERT_EQ(testsupport::tap(button), button);
        testsupport::tap(button);  // a second press before the removal changes nothing
        EXPECT_EQ(closes + sures, 0) << "queued on the main queue";
        drain();
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(sures, c.sures);
        EXPECT_TRUE(gone(tips));
    }
}

// No block is set here, so a press has nothing to call and must still take the pop-up off.
TEST_F(PropsSharedPopUpsTest, APopUpWithoutBlocksClosesOnEitherButton) {
    for (bool confirm : {false, true}) {
        auto tips = std::make_shared<VZJHPopTipsView>();
        tips->show();
        testsupport::tap(confirm ? tips->sureBtn() : tips->closeBtn());
        drain();
        EXPECT_TRUE(gone(tips)) << confirm;
    }
}

TEST_F(PropsSharedPopUpsTest, TheCoverSwallowsTapsAndThePopUpStays) {
    auto rules = std::make_shared<VZJHVoucherRuleView>();
    rules->show();
    EXPECT_EQ(rules->coverView()->frame(), window_->bounds());
    // The point lies in the window's corner, outside the centred pop-up, so whatever takes the tap
    // belongs to the cover.
    const auto hit = testsupport::tapAt({5, 5});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->isDescendantOf(rules->coverView().get())) << "the cover or its blur takes the tap";
    // A removal would only be queued by the tap; without running the queue first, the last check
    // would pass even if the cover closed the pop-up.
    drain();
    EXPECT_TRUE(onWindow(rules));
}

TEST_F(PropsSharedPopUpsTest, ServerTextsAreShownAsTheyStand) {
    // Tags, an entity and a format placeholder stand in one string, so reading it as markup or as
    // a format would change at least one part and break the comparison.
    const std::string text = "<b>规则</b> &amp; <font color=red>1.</font> 每日 %@ 次";
    auto rules = std::make_shared<VZJHVoucherRuleView>();
    rules->setContentString(text);
    EXPECT_EQ(rules->content()->text(), text);
    EXPECT_FALSE(rules->content()->attributedText()) << "no markup read";
    EXPECT_FALSE(rules->content()->isEditable());
    auto tips = std::make_shared<VZJHPopTipsView>();
    tips->setContentString(text);
    EXPECT_EQ(tips->content()->text(), text);
    EXPECT_FALSE(tips->content()->attributedText());
}

TEST_F(PropsSharedPopUpsTest, ALongRuleTextScrollsInsideItsBox) {
    auto rules = std::make_shared<VZJHVoucherRuleView>();
    std::string text;
    // Thirty lines are far more than the box holds, so the content height must outgrow the fixed
    // height of the text view.
    for (int i = 1; i <= 30; ++i) text += std::to_string(i) + ". 活动期间每日登录即可领取奖励，奖励通过邮件发放。\n";
    rules->setContentString(text);
    rules->show();
    EXPECT_DOUBLE_EQ(rules->content()->height(), DesignScale::L(165));
    EXPECT_GT(rules->content()->contentSize().height, rules->content()->height());
    // The buttons of the first pop-up only select which button to press. The press goes to a fresh
    // pop-up stacked above it, because one pop-up can close only once and both buttons need a try.
    for (const auto& button : {rules->closeBtn(), rules->sureBtn()}) {
        auto again = std::make_shared<VZJHVoucherRuleView>();
        again->show();
        testsupport::tap(button == rules->closeBtn() ? again->closeBtn() : again->sureBtn());
        drain();
        EXPECT_TRUE(gone(again));
    }
}

TEST_F(PropsSharedPopUpsTest, ASecondPopUpStacksAboveTheFirstAndEachClosesByItself) {
    auto first = std::make_shared<VZJHPopTipsView>();
    first->show();
    auto second = std::make_shared<VZJHVoucherRuleView>();
    second->show();
    const auto& views = window_->subviews();
    // Two pop-ups with a cover each make at least four views, and the last subview is the topmost
    // one.
    ASSERT_GE(views.size(), 4u);
    EXPECT_EQ(views.back(), second);
    // The upper pop-up has to close first, since its cover would take a tap meant for the lower
    // one. When the later tap returns the first pop-up's own button, the second cover is really
    // gone.
    EXPECT_EQ(testsupport::tap(second->closeBtn()), second->closeBtn());
    drain();
    EXPECT_TRUE(gone(second));
    EXPECT_TRUE(onWindow(first));
    EXPECT_EQ(testsupport::tap(first->closeBtn()), first->closeBtn());
    drain();
    EXPECT_TRUE(gone(first));
}

TEST_F(PropsSharedPopUpsTest, PopUpsTakeTheScaleOfTheOrientationAndSitCentred) {
    // The turn comes before the pop-up is made, so that its sizes are taken at the portrait scale
    // P and not at the landscape scale L.
    turnToPortrait();
    auto rules = std::make_shared<VZJHVoucherRuleView>();
    rules->show();
    const ui::Rect bounds = window_->bounds();
    // Centring puts the origin half a size away from the window's middle: 360 / 2 = 180 across and
    // 286 / 2 = 143 down.
    EXPECT_TRUE(near(rules->frame(), {bounds.midX() - DesignScale::P(180), bounds.midY() - DesignScale::P(143),
                                      DesignScale::P(360), DesignScale::P(286)}));
    EXPECT_TRUE(near(rules->content()->frame(), DesignScale::P({36, 70, 292, 165})));
}

TEST_F(PropsSharedPopUpsTest, RewardStripStartsAtItsLeftEdgeAndScrollsPastFiveItems) {
    auto gift = std::make_shared<VZCommonGiftView>();
    gift->binData(prizes(1));
    auto buttons = gift->scrollView()->subviewsOfType<VZJHPropsButton>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_DOUBLE_EQ(buttons[0]->x(), 0);
    EXPECT_EQ(gift->content()->text(), VZCommonGiftView::kMessage);

    // Binding the same view again must replace the strip; if the first button stayed, seven would
    // be found instead of six.
    gift->binData(prizes(6));
    buttons = gift->scrollView()->subviewsOfType<VZJHPropsButton>();
    ASSERT_EQ(buttons.size(), 6u) << "the old strip is replaced";
    // Items stand 60 apart without a leading gap: the sixth starts at 5 * 60 = 300 and the content
    // ends at 6 * 60 = 360, which is wider than the strip and makes it scroll.
    EXPECT_DOUBLE_EQ(buttons[5]->x(), DesignScale::L(300));
    EXPECT_DOUBLE_EQ(gift->scrollView()->contentSize().width, DesignScale::L(360));
    EXPECT_GT(gift->scrollView()->contentSize().width, gift->scrollView()->width());
    for (const auto& button : buttons) EXPECT_FALSE(button->isUserInteractionEnabled());
    EXPECT_EQ(buttons[5]->model()->name, "奖品6");
}

// Unlike the tips pop-up, this one runs its close block for the confirm button and not for the
// close button, and it does so during the tap, while the removal waits in the queue.
TEST_F(PropsSharedPopUpsTest, RewardButtonsCloseAndOnlyConfirmRunsTheCloseBlock) {
    for (bool confirm : {false, true}) {
        auto gift = std::make_shared<VZCommonGiftView>();
        int closes = 0;
        gift->setCloseBlock([&] { ++closes; });
        gift->binData(prizes(2));
        gift->show();
        gift->show();  // a second show changes nothing
        EXPECT_EQ(window_->subviewsOfType<VZCommonGiftView>().size(), 1u);
        testsupport::tap(confirm ? gift->sureBtn() : gift->closeBtn());
        EXPECT_EQ(closes, confirm ? 1 : 0) << "after the removal was queued";
        EXPECT_TRUE(gift->superview()) << "still in place on return";
        drain();
        EXPECT_TRUE(gone(gift)) << confirm;
        // Counted again after the queue has run, so a second run of the block along with the
        // removal would show.
        EXPECT_EQ(closes, confirm ? 1 : 0);
    }
}

TEST_F(PropsSharedPopUpsTest, PrizeActionTitlesAndPanelsFollowTheType) {
    struct Case {
        int64_t type;
        const char* title;
        const char* panel;
    };
    // Type 15 alone changes both title and panel, and 19 changes the title only. Type 7 stands for
    // one without a case of its own and gets the same title and panel as 12 and 13.
    const std::vector<Case> cases = {
        {12, "确定", "VADUVIVO.bundle/portrait/frame_tablegift"},
        {13, "确定", "VADUVIVO.bundle/portrait/frame_tablegift"},
        {15, "再抽一次", "VADUVIVO.bundle/portrait/frame_tablebuggift"},
        {19, "一键领取", "VADUVIVO.bundle/portrait/frame_tablegift"},
        {7, "确定", "VADUVIVO.bundle/portrait/frame_tablegift"},
    };
    for (const Case& c : cases) {
        auto prize = std::make_shared<VZTurnTableGiftView>();
        prize->binData(prizes(3), c.type);
        ASSERT_TRUE(prize->sureBtn()->attributedTitle(ui::kControlStateNormal)) << c.type;
        EXPECT_EQ(prize->sureBtn()->attributedTitle(ui::kControlStateNormal)->string(), c.title) << c.type;
        ASSERT_TRUE(prize->backBg()->image()) << c.type;
        EXPECT_EQ(prize->backBg()->image()->name(), c.panel) << c.type;
    }
}

TEST_F(PropsSharedPopUpsTest, ElevenPrizesFillTwoRowsAndStartAThirdBelowTheFold) {
    auto prize = std::make_shared<VZTurnTableGiftView>();
    prize->binData(prizes(11), 12);
    prize->show();
    auto grid = prize->collectionView();
    // The item frames are asked for after a layout pass, so that they belong to the eleven prizes
    // just bound.
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->numberOfItemsInSection(0), 11);
    const auto layout = grid->collectionViewLayout();
    // Five to a row puts indexes 0 to 4 in the first row and 5 to 9 in the second, so index 10
    // opens the third at two row steps of 65, which is 130.
    const auto last = layout->frameForItemAtIndexPath(ui::IndexPath::forItem(10));
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->y(), DesignScale::L(130)) << "the eleventh starts the third row";
    EXPECT_GT(last->maxY(), grid->height()) << "half of it below the grid's bottom";
    const auto fifth = layout->frameForItemAtIndexPath(ui::IndexPath::forItem(4));
    ASSERT_TRUE(fifth);
    EXPECT_DOUBLE_EQ(fifth->y(), 0) << "five to a row";
}

// The data source is asked directly, past the grid's own item count. With two prizes, 2 is the
// first index beyond the end and -1 lies before the start; both must give a usable cell whose
// button has no model.
TEST_F(PropsSharedPopUpsTest, AGridCellAskedForOutsideThePrizesStaysEmpty) {
    auto prize = std::make_shared<VZTurnTableGiftView>();
    prize->binData(prizes(2), 12);
    auto grid = prize->collectionView();
    auto source = grid->dataSource();
    ASSERT_TRUE(source);
    for (long index : {2L, -1L, 99L}) {
        auto cell = std::dynamic_pointer_cast<VZJHTurnTableGiftCell>(
            source->cellForItemAtIndexPath(*grid, ui::IndexPath::forItem(index)));
        ASSERT_TRUE(cell) << index;
        EXPECT_FALSE(cell->cellBtn()->model()) << index;
    }
    // An index inside the range still gets its prize, so the empty cells above come from the range
    // and not from a source that never fills any.
    auto cell = std::dynamic_pointer_cast<VZJHTurnTableGiftCell>(
        source->cellForItemAtIndexPath(*grid, ui::IndexPath::forItem(1)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->cellBtn()->model()->name, "奖品2");
}

// Draining the queue is enough here, with no time to wait. The close block is set just to show
// that the action button leaves it alone.
TEST_F(PropsSharedPopUpsTest, OtherTypesActAtOnceAndNeverRunTheCloseBlock) {
    for (int64_t type : {12, 13, 19}) {
        auto prize = std::make_shared<VZTurnTableGiftView>();
        prize->binData(prizes(1), type);
        int more = 0;
        int closes = 0;
        prize->setMoreBlock([&] { ++more; });
        prize->setCloseBlock([&] { ++closes; });
        prize->show();
        testsupport::tap(prize->sureBtn());
        drain();
        EXPECT_EQ(more, 1) << type;
        EXPECT_EQ(closes, 0) << type;
        EXPECT_TRUE(gone(prize)) << type;
    }
}

TEST_F(PropsSharedPopUpsTest, OnlineTimeDrawAgainRunsOnceASecondAfterTheLastTap) {
    auto prize = std::make_shared<VZTurnTableGiftView>();
    prize->binData(prizes(1), VZTurnTableGiftView::kOnlineTimeType);
    int more = 0;
    prize->setMoreBlock([&] { ++more; });
    prize->show();
    // Taps fall at 0, 0.4 and 0.8 seconds and the loop ends at 1.2. That is over a second after
    // the first tap but only 0.4 after the last, so a tap must restart the wait. The action is due
    // at 1.8, which the next advance reaches.
    for (int i = 0; i < 3; ++i) {
        testsupport::tap(prize->sureBtn());
        advance(0.4);
    }
    EXPECT_EQ(more, 0);
    EXPECT_TRUE(onWindow(prize)) << "the pop-up stays until the action runs";
    advance(0.6);
    EXPECT_EQ(more, 1);
    EXPECT_TRUE(gone(prize));
    // Two more seconds would bring out an action left over from one of the earlier taps.
    advance(2);
    EXPECT_EQ(more, 1);
}

TEST_F(PropsSharedPopUpsTest, ClosingWhileDrawAgainWaitsClosesAtOnceAndTheActionStillRuns) {
    auto prize = std::make_shared<VZTurnTableGiftView>();
    prize->binData(prizes(1), VZTurnTableGiftView::kOnlineTimeType);
    int more = 0;
    int closes = 0;
    prize->setMoreBlock([&] { ++more; });
    prize->setCloseBlock([&] { ++closes; });
    prize->show();
    // Watches the pop-up's lifetime without prolonging it.
    std::weak_ptr<VZTurnTableGiftView> weak = prize;
    testsupport::tap(prize->sureBtn());
    advance(0.3);
    testsupport::tap(prize->closeBtn());
    drain();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(gone(prize));
    // Once the window and this pointer have let go, the waiting action is the last owner. It must
    // run at one second and then release the pop-up, or the object would leak.
    prize.reset();
    EXPECT_FALSE(weak.expired()) << "the waiting action keeps the pop-up";
    advance(1);
    EXPECT_EQ(more, 1);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
