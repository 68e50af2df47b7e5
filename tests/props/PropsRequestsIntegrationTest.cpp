#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "devserver/GameServiceServer.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "tests/props/support/PropsTest.h"
#include "tests/props/support/PropsSignedForms.h"

// Signed props requests through the real loader against the devserver's
// game-service server, started in-process on an ephemeral port.
class PropsRequestsIntegrationTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        ASSERT_TRUE(server_.start());
        writeSettings({{"gameServiceBaseURL", server_.baseUrl()}, {"gameServiceSignKey", testsupport::kPropsSignKey}});
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.stop();
        PropsTest::TearDown();
    }
    // Runs the queues until outcome is filled (the loader's thread posts there).
    void waitFor(const std::string& outcome) {
        ASSERT_TRUE(clock().runUntil([&] { return !outcome.empty(); }, 10.0));
    }

    GameServiceServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previousLoader_;
    std::shared_ptr<VZJHPropsGiftsViewModel> gifts_ = std::make_shared<VZJHPropsGiftsViewModel>();
    VZJSuperRoleModel role_ = testsupport::signedRequestRole();
};

TEST_F(PropsRequestsIntegrationTest, ASignedClaimIsAcceptedAndAForgedOneRefused) {
    std::string outcome;
    gifts_->getpropWithMenuID(
        "8", "801", "801", role_, "/getprop/online",
        [&](const base::Value& data) { outcome = "claimed " + data.dump(); },
        [&](const std::optional<std::string>& text) { outcome = "failed " + text.value_or(""); });
    waitFor(outcome);
    EXPECT_EQ(outcome, "claimed {}");

    // A form changed after signing is refused.
    base::Value forged = PropsSignedRequest::longForm(role_, "8", "801", "801");
    forged["good_id"] = "802";
    std::string refusal;
    PropsSignedRequest::send(
        "/getprop/online", forged, nullptr,
        [&](const base::Value& reply) { refusal = base::describeKey(reply, "msg"); }, nullptr);
    waitFor(refusal);
    EXPECT_EQ(refusal, "签名错误");
}

TEST_F(PropsRequestsIntegrationTest, AnOrderReturnsItsOrderIdAndRemark) {
    std::string outcome;
    gifts_->commonChargeWithMenuID(
        "7", "701", "701", role_, [&](const base::Value& data) { outcome = base::Json::writeCompact(data); },
        [&](const std::optional<std::string>& text) { outcome = "failed " + text.value_or(""); });
    waitFor(outcome);
    EXPECT_EQ(outcome, R"({"order_id":"P20001","remark":"701"})");
    const std::vector<ApiServer::Recorded> requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/neworder/index");
    EXPECT_EQ(requests[0].params["role_name"], "张三 & Co");
    EXPECT_EQ(requests[0].params["sign"], testsupport::expectedPropsSign(requests[0].params));
}

TEST_F(PropsRequestsIntegrationTest, AMenuLoadsIntoItsPageModel) {
    std::string outcome;
    gifts_->loadMenuDataWithDic(
        {{"game_id", "1001"}, {"server_id", "s1"}, {"role_id", "R77"}, {"menu_id", "13"}, {"super_user_id", "9001"}},
        [&](const std::optional<VZJHPropsGiftsViewModel::MenuModels>& models) {
            outcome = models && models->count("13") ? "loaded" : "missing";
        },
        [&](const std::optional<std::string>& text) { outcome = "failed " + text.value_or(""); });
    waitFor(outcome);
    EXPECT_EQ(outcome, "loaded");
}
