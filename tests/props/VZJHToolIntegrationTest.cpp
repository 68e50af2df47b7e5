#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "devserver/BootSamples.h"
#include "devserver/GameServiceServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/privilege/VZJHQuestionPopView.h"
#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"
#include "tests/props/support/PropsBootTest.h"
#include "tests/props/support/PropsSignedForms.h"

// The props scheduler through the real loader against the devserver's game-service
// server: the samples' lucky gift (5 s), the time-limited offer (30 s), then the
// screen and the invitation that the online report asks for, one after the other.
class VZJHToolIntegrationTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        setUpEntry();
        ASSERT_TRUE(server_.start());
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.stop();
        PropsBootTest::TearDown();
    }
    void waitUntil(const std::function<bool()>& pred) { ASSERT_TRUE(clock().runUntil(pred, 10.0)); }
    size_t served(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server_.requests()) count += request.path == path;
        return count;
    }

    GameServiceServer server_{kCipherKey, kCipherIV, testsupport::kPropsSignKey};
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

TEST_F(VZJHToolIntegrationTest, TheOnlineReportQueuesAScreenAndAnInvitationShownAfterTheLuckyGift) {
    VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role());
    waitUntil([this] { return served("/report/boot") == 1 && VZJHTool::sharedInstance().isopen() == "0"; });
    advance(BootSamples::kLuckSeconds);
    ASSERT_EQ(onWindow<VZJHLuckyGiftView>().size(), 1u);

    // The offer and the signed online report's items wait behind the open gift.
    advance(60 - BootSamples::kLuckSeconds);
    waitUntil([this] { return served("/report/boot") == 2; });
    waitUntil([] { return VZJHTool::popQueue().size() == 3; });
    EXPECT_EQ(VZJHTool::popQueue(), (std::vector<std::string>{"2", "20", "21-1"}));

    testsupport::tap(onWindow<VZJHLuckyGiftView>()[0]->getBtn());
    // The queue runs 1 s after the claim's reply has arrived (the server has
    // counted the request before).
    waitUntil([this] { return !messagesOf(propsMessageOverlay()).empty(); });
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{VZJHTool::kLuckyGiftClaimed});
    advance(1);
    waitUntil([this] { return !containers().empty(); });
    EXPECT_EQ(containers()[0]->menus()[containers()[0]->index()]->menu_id, "20");

    testsupport::tap(containers()[0]->closeBtn());
    drain();
    advance(1);
    ASSERT_EQ(onWindow<VZJHLimitTimePopView>().size(), 1u);
    testsupport::tap(onWindow<VZJHLimitTimePopView>()[0]->closeBtn());
    drain();
    advance(1);
    waitUntil([this] { return !onWindow<VZJHQuestionPopView>().empty(); });
    EXPECT_FALSE(onWindow<VZJHQuestionPopView>()[0]->scrollView()->isHidden()) << "theme 1 shows its gifts";
    EXPECT_EQ(served("/question/index"), 1u);
}
