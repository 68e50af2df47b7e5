#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHNoSetPopView.h"
#include "props/screens/PropsOfferPopUp.h"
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
        if (landscape()) return;
        base::DeviceInfo device = base::Device::current();
        device.screenWidth = 375;
        device.screenHeight = 667;
        base::Device::install(device);
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        window_->setHidden(true);
        window_ = makeKeyWindow();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
};

TEST_P(PropsPopUpsGuiTest, NoActivityPopUpSitsAtItsDesignPlaceAndClosesWithItsButton) {
    auto popUp = std::make_shared<VZJHNoSetPopView>();
    popUp->show();
    ASSERT_EQ(popUp->superview(), window_);
    EXPECT_EQ(popUp->coverView()->frame(), window_->bounds());
    const double x = landscape() ? ui::DesignScale::L(333 - 177) : ui::DesignScale::P(375 * 0.5 - 177);
    EXPECT_NEAR(popUp->frame().x(), x, 1e-9);
    ASSERT_TRUE(popUp->backBg()->image()) << "the background comes from the bundle";
    testsupport::screenshot(name("props_no_activity"));

    ASSERT_EQ(testsupport::tap(popUp->closeBtn()), popUp->closeBtn());
    EXPECT_TRUE(popUp->superview()) << "removed on the main queue";
    drain();
    EXPECT_FALSE(popUp->superview());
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
    EXPECT_EQ(claims, 1);
    drain();
    EXPECT_FALSE(gift->superview());
}

TEST_P(PropsPopUpsGuiTest, TheInvitationTakesItsOwnEntriesAsItCloses) {
    VZJHTool::storePopQueue({"7", "2", "21-1", "21-2", "7", "21-1"});
    auto popUp = std::make_shared<PropsOfferPopUp>("1");
    int closes = 0;
    popUp->setCloseBlock([&closes] { ++closes; });
    popUp->show();
    testsupport::screenshot(name("props_offer_invitation"));
    ASSERT_EQ(testsupport::tap(popUp->closeBtn()), popUp->closeBtn());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popUp->superview());
    EXPECT_EQ(VZJHTool::popQueue(), (std::vector<std::string>{"7", "2", "21-2", "7"}));
}

INSTANTIATE_TEST_SUITE_P(Orientations, PropsPopUpsGuiTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
