#include "props/games/InfiniteCoinRain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <set>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

// A rain over a page of 400 x 300 points on the key window, on virtual time.
class InfiniteCoinRainTest : public testsupport::PropsWidgetTest {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        page = std::make_shared<ui::View>(ui::Rect{10, 20, 400, 300});
        window_->addSubview(page);
        rain = std::make_unique<InfiniteCoinRain>(page);
    }
    void TearDown() override {
        rain.reset();
        page->removeFromSuperview();
        PropsWidgetTest::TearDown();
    }
    std::vector<std::shared_ptr<ui::ImageView>> coins() const { return page->subviewsOfType<ui::ImageView>(); }

    std::shared_ptr<ui::View> page;
    std::unique_ptr<InfiniteCoinRain> rain;
};

// A rain lets 50 coins fall in about a second, one each 0.02 s, from above the
// page's top to its bottom, the first for 0.99 s and the 50th for 0.5 s; it stops
// at its 51st tick; a second start while it runs adds nothing; every coin is gone
// once its fall ends, and a later rain starts afresh.
TEST_F(InfiniteCoinRainTest, FiftyCoinsFallToTheBottomAndGo) {
    rain->configJinbiView();
    EXPECT_FALSE(rain->isStop());
    advance(0.021);
    ASSERT_EQ(coins().size(), 1u);
    auto first = coins()[0];
    EXPECT_EQ(first->tag(), 1);
    ASSERT_TRUE(first->image());
    EXPECT_EQ(first->image()->name(), "VADUVIVO.bundle/gifts/jinbi_rain_1.png");
    const ui::LayerAnimation* fall = first->layer().animationForKey("fallAnimation");
    ASSERT_TRUE(fall);
    EXPECT_DOUBLE_EQ(fall->duration, 0.99);
    EXPECT_DOUBLE_EQ(fall->fromValue[1].get<double>(), -InfiniteCoinRain::kCoinSize / 2);
    EXPECT_DOUBLE_EQ(fall->toValue[1].get<double>(), 300 + InfiniteCoinRain::kCoinSize / 2);
    EXPECT_DOUBLE_EQ(first->frame().minY(), 300) << "it rests at the page's bottom";
    EXPECT_LE(first->frame().maxX(), 400);
    const ui::LayerAnimation* rock = first->layer().animationForKey("rotationAnimation");
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->repeatCount, 4);
    EXPECT_TRUE(rock->autoreverses);

    rain->configJinbiView();  // a tap while it rains
    advance(0.98);
    EXPECT_EQ(rain->number(), 50);
    EXPECT_EQ(rain->imageNumber(), 50);
    EXPECT_DOUBLE_EQ(coins().back()->layer().animationForKey("fallAnimation")->duration, 0.5);
    std::set<int> tags;
    for (const auto& coin : coins()) tags.insert(coin->tag());
    EXPECT_EQ(tags.size(), 50u);
    advance(0.02);
    EXPECT_TRUE(rain->isStop());
    EXPECT_TRUE(rain->usedImageArray().empty());
    advance(1);
    EXPECT_TRUE(coins().empty()) << "every fallen coin leaves the page";

    rain->configJinbiView();
    advance(0.021);
    ASSERT_EQ(coins().size(), 1u);
    EXPECT_EQ(coins()[0]->tag(), 1) << "tags start again with each rain";
}

// A coin that ends its fall while a rain runs is taken off the page and falls
// again for that rain's next tick, keeping its tag and picture, so a rain that
// starts while the last one's coins still fall makes no new coin.
TEST_F(InfiniteCoinRainTest, ALandedCoinFallsAgainForARunningRain) {
    rain->configJinbiView();
    advance(1.021);  // 50 coins launched, the first landed, the rain stopped
    ASSERT_TRUE(rain->isStop());
    const auto falling = coins();
    rain->configJinbiView();
    advance(0.021);
    EXPECT_EQ(rain->imageNumber(), 0) << "no new coin";
    ASSERT_EQ(rain->usedImageArray().size(), 1u);
    const auto reused = rain->usedImageArray()[0];
    EXPECT_NE(std::find(falling.begin(), falling.end(), reused), falling.end());
    EXPECT_EQ(reused->image()->name(),
              "VADUVIVO.bundle/gifts/jinbi_rain_" + std::to_string(reused->tag() % 7) + ".png");
    EXPECT_TRUE(reused->superview());
    advance(2);
    EXPECT_TRUE(coins().empty());
}

// A page that leaves the screen stops its rain and its timer on the next tick and
// takes its coins off; a page that goes away stops it as well.
TEST_F(InfiniteCoinRainTest, LeavingTheScreenStopsTheRain) {
    rain->configJinbiView();
    advance(0.101);
    ASSERT_EQ(coins().size(), 5u);
    page->removeFromSuperview();
    advance(0.021);
    EXPECT_TRUE(rain->isStop());
    EXPECT_TRUE(coins().empty());
    const double ticks = rain->number();
    advance(1);
    EXPECT_EQ(rain->number(), ticks) << "the timer is gone";

    window_->addSubview(page);
    rain->configJinbiView();
    advance(0.1);
    rain.reset();
    EXPECT_TRUE(coins().empty());
    advance(1);
}

}  // namespace
