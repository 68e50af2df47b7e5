/*
 * Shows three pop-ups of the props SDK on a real window, each test once in landscape and once in
 * portrait, and checks their layout, images and buttons. The invitation tests also follow the
 * stored pop-up queue. A tap runs its callbacks and queue changes at once, while the view leaves
 * the window through the main queue. The tests therefore check the effects of a tap first, then
 * drain, and then look for the removal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHNoSetPopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"
#include "tests/props/support/PropsBootTest.h"

namespace {

// The props SDK's own pop-ups, in both orientations,
// painted for a look.
class PropsPopUpsGuiTest : public testsupport::PropsBootTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        // The shipped images of the props bundle.
        std::filesystem::copy(std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "VADUVIVO.bundle",
                              tempDir() / "GameHost.app" / "VADUVIVO.bundle",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // The window made by the base set-up already serves the landscape runs; the rest turns the
        // device to portrait.
        if (landscape()) return;
        base::DeviceInfo device = base::Device::current();
        device.screenWidth = 375;
        device.screenHeight = 667;
        // The screen size and the orientation are installed before the new key window is made, so
        // that it is created under the portrait settings. The old window is hidden, and window_
        // then points at the new one, which the tests compare against.
        base::Device::install(device);
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        window_->setHidden(true);
        window_ = makeKeyWindow();
    }
    static bool landscape() { return GetParam(); }
    // The suffix keeps the two runs of a test from writing to the same screenshot.
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
};

TEST_P(PropsPopUpsGuiTest, NoActivityPopUpSitsAtItsDesignPlaceAndClosesWithItsButton) {
    auto popUp = std::make_shared<VZJHNoSetPopView>();
    popUp->show();
    ASSERT_EQ(popUp->superview(), window_);
    EXPECT_EQ(popUp->coverView()->frame(), window_->bounds());
    // In design points the left edge is 333 - 177 = 156 in landscape and 187.5 - 177 = 10.5 in
    // portrait, each then scaled for its orientation.
    const double x = landscape() ? ui::DesignScale::L(333 - 177) : ui::DesignScale::P(375 * 0.5 - 177);
    EXPECT_NEAR(popUp->frame().x(), x, 1e-9);
    ASSERT_TRUE(popUp->backBg()->image()) << "the background comes from the bundle";
    testsupport::screenshot(name("props_no_activity"));

    // The tap gives back the view that received it, so this also proves that nothing lies over the
    // button.
    ASSERT_EQ(testsupport::tap(popUp->closeBtn()), popUp->closeBtn());
    EXPECT_TRUE(popUp->superview()) << "removed on the main queue";
    drain();
    EXPECT_FALSE(popUp->superview());
    // The cover is a separate view beside the pop-up, so its removal has to be checked on its own.
    EXPECT_FALSE(popUp->coverView()->superview());
}

TEST_P(PropsPopUpsGuiTest, LuckyGiftIsCentredAndItsOnlyButtonClaimsAndCloses) {
    auto gift = std::make_shared<VZJHLuckyGiftView>();
    int claims = 0;
    gift->setCloseBlock([&claims] { ++claims; });
    gift->show();
    const ui::Rect bounds = window_->bounds();
    EXPECT_EQ(gift->center(), ui::Point(bounds.midX(), bounds.midY()));
    ASSERT_TRUE(gift->backBg()->image());
    ASSERT_TRUE(gift->getBtn()->backgroundImage(ui::kControlStateNormal)) << "the fallback button image";
    testsupport::screenshot(name("props_lucky_gift"));

    testsupport::tap(gift->coverView());
    EXPECT_EQ(claims, 0) << "the cover does nothing";
    ASSERT_EQ(testsupport::tap(gift->getBtn()), gift->getBtn());
    // Counted before the drain: the claim is made during the tap and does not wait for the view to
    // go.
    EXPECT_EQ(claims, 1);
    drain();
    EXPECT_FALSE(gift->superview());
}

TEST_P(PropsPopUpsGuiTest, TheInvitationTakesItsOwnEntryAsItIsLeft) {
    using Queue = std::vector<std::string>;
    struct Case {
        std::optional<Queue> stored;  // none: no stored queue
        bool forward;                 // "前往", else close
        std::optional<Queue> after;
    };
    // Leaving by either button takes out "21-1" wherever it stands and keeps the others in order,
    // so the six entries of the third case shrink to four. "21-2" is a different entry and stays.
    // A queue without the entry is unchanged, and where none was stored, none may be created.
    const Case cases[] = {
        {Queue{"21-1", "21-2"}, true, Queue{"21-2"}},
        {Queue{"21-1", "7", "21-1"}, false, Queue{"7"}},
        {Queue{"7", "2", "21-1", "21-2", "7", "21-1"}, false, Queue{"7", "2", "21-2", "7"}},
        {Queue{"2"}, true, Queue{"2"}},
        {std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The defaults outlive one round of the loop, so the queue of the previous case has to go
        // first.
        base::UserDefaults::standard().remove(VZJHTool::kPopViewMenu);
        if (c.stored) VZJHTool::storePopQueue(*c.stored);
        auto popUp = std::make_shared<VZJHQuestionPopView>();
        popUp->binData3();
        int closes = 0;
        int pops = 0;
        popUp->setCloseBlock([&closes] { ++closes; });
        popUp->setPopBlock([&pops] { ++pops; });
        popUp->show();
        ASSERT_EQ(popUp->superview(), window_);
        // A tap on the cover must neither close the invitation nor count as an answer; the exact
        // counts at the end would show it.
        testsupport::tap(popUp->coverView());
        auto button = c.forward ? popUp->toQuestionView() : popUp->closeBtn();
        ASSERT_EQ(testsupport::tap(button), button);
        // The view is still on the window until the drain, so a second tap can come in. It must
        // not call a block again, which is why the counts below are exactly 1 and 0.
        testsupport::tap(button);
        // Whether a queue is stored is compared apart from its contents, so an empty queue written
        // where there was none would be noticed.
        EXPECT_EQ(base::UserDefaults::standard().object(VZJHTool::kPopViewMenu).has_value(), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(VZJHTool::popQueue(), *c.after);
        }
        EXPECT_TRUE(popUp->superview()) << "taken off on the main queue";
        drain();
        EXPECT_FALSE(popUp->superview());
        EXPECT_FALSE(popUp->coverView()->superview());
        EXPECT_EQ(pops, c.forward ? 1 : 0);
        EXPECT_EQ(closes, c.forward ? 0 : 1);
    }
}

TEST_P(PropsPopUpsGuiTest, TheInvitationShowsItsThemeAndGifts) {
    struct Case {
        const char* theme;
        size_t gifts;
        const char* title;
        const char* content;
        ui::Rect contentFrame;  // design points
    };
    // The content plate is the same for the first two themes. Theme 3 differs in landscape alone,
    // where its plate is 104 high instead of 70.
    const ui::Rect plate = landscape() ? ui::Rect{87, 46, 395, 70} : ui::Rect{60, 60, 280, 49};
    const Case cases[] = {
        {"1", 2, "pop_questiontitle_bg1", "pop_questioncontent_bg", plate},
        {"2", 7, "pop_questiontitle_bg2", "pop_questioncontent_bg", plate},
        {"3", 0, "pop_questiontitle_bg3", "pop_questioncontent_bg3",
         landscape() ? ui::Rect{87, 46, 395, 104} : plate},
    };
    const auto s = [](const ui::Rect& r) { return ui::DesignScale::ofStatusBar(r); };
    for (const Case& c : cases) {
        auto popUp = std::make_shared<VZJHQuestionPopView>();
        // Theme 3 is bound without a model and so has no gifts, while the other two go through the
        // JSON mapper with as many gifts as the case asks for.
        if (std::string(c.theme) == "3") {
            popUp->binData3();
        } else {
            base::Value data = {{"theme_id", c.theme}, {"list", base::Value::array()}};
            for (size_t i = 0; i < c.gifts; ++i) {
                data["list"].push_back({{"name", "礼盒" + std::to_string(i)}, {"amount", i + 1}, {"icon", ""}});
            }
            popUp->binData(VZJHQuestionGiftModel::fromJson(data));
        }
        popUp->show();
        const std::string folder = "VADUVIVO.bundle/gifts/";
        EXPECT_EQ(popUp->titleBg()->image()->name(), folder + c.title) << c.theme;
        EXPECT_EQ(popUp->contentBg()->image()->name(), folder + c.content) << c.theme;
        EXPECT_EQ(popUp->contentBg()->frame(), s(c.contentFrame)) << c.theme;
        // With no gifts the strip is hidden and also holds no subviews; otherwise there is one
        // subview per gift.
        EXPECT_EQ(popUp->scrollView()->isHidden(), c.gifts == 0) << c.theme;
        EXPECT_EQ(popUp->scrollView()->subviews().size(), c.gifts) << c.theme;
        if (c.gifts > 0) {
            // Each gift takes 60 design points of width, so 2 gifts make 120 and 7 make 420 before
            // scaling.
            EXPECT_NEAR(popUp->scrollView()->contentSize().width, s(ui::Rect{0, 0, 60.0 * c.gifts, 0}).width(), 1e-9);
            // The strip begins 20 design points below the plate: 46 + 70 + 20 = 136 in landscape
            // and 60 + 49 + 20 = 129 in portrait.
            EXPECT_EQ(popUp->scrollView()->frame().y(), popUp->contentBg()->frame().maxY() + s({0, 20, 0, 0}).y());
            EXPECT_FALSE(popUp->scrollView()->subviews()[0]->isUserInteractionEnabled()) << "no item tips here";
        }
        testsupport::screenshot(name(std::string("props_question_invitation_") + c.theme));
        // The invitation is closed and drained before the next round, so that it does not show up
        // in the next theme's screenshot.
        testsupport::tap(popUp->closeBtn());
        drain();
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, PropsPopUpsGuiTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The word becomes part of the test's name, so a failing run tells
                             // its orientation.
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
