/*
 * Runs the account centre's wallet requests, voucher claims and voucher screens against an
 * in-process channel server. The first fixture sends the requests itself and looks at the raw
 * replies; the second opens the real screens and follows their voucher lists. In both, the server
 * keeps the claims, so what one request or screen has claimed is seen by the next. Replies are
 * awaited by running the test clock's queue up to a time limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/accountcentre/JVSuCouponClaim.h"
#include "channel/accountcentre/JVSuCouponVC.h"
#include "channel/accountcentre/JVSuMyCouponVC.h"
#include "channel/accountcentre/JVWalletAPI.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "devserver/ChannelServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelTest.h"
#include "tests/channel/support/ChannelWalletTest.h"

using base::Value;

// The account centre's wallet lists and voucher claims through the real loader and
// both channel transports against the devserver's channel server.
class ChannelWalletIntegrationTest : public testsupport::ChannelTest {
protected:
    // No login request is made: putting demo01 into the state is enough for the wallet requests.
    // The server is started before its address is written to the settings.
    void SetUp() override {
        ChannelTest::SetUp();
        server_ = std::make_unique<ChannelServer>(keyTable(), "/sdkapicoupon2/");
        ASSERT_TRUE(server_->start());
        writeSettings(server_->baseUrl());
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        state().setUserName(std::string("demo01"));
    }
    // The earlier loader is shared again before the server is destroyed, so the curl loader is no
    // longer the shared one by then.
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.reset();
        ChannelTest::TearDown();
    }
    // The reply to page pageCode of a list as the paging list base sends it; null
    // when the request failed.
    Value reply(const JVRefreshViewController::PageRequest& request, int pageCode = 1) {
        // Works on a copy of the fields, as the request is const and the page number is added only
        // for lists that send one.
        Value fields = request.fields;
        if (request.sendsPageCode) fields["pagecode"] = pageCode;
        // Three results are kept apart: no callback yet leaves this unset, a failure stores a null
        // Value, and a success without a body stores the text "empty", so it can't be mistaken for
        // a failure.
        std::optional<Value> got;
        HVJDizNetTool::sharedTool().PostWithURLString(
            request.path, fields, [&](const std::optional<Value>& r) { got = r.value_or(Value("empty")); },
            [&](const ChannelError&) { got = Value(); });
        EXPECT_TRUE(clock().runUntil([&] { return got.has_value(); }, 10.0));
        return got.value_or(Value());
    }
    // One voucher, or all of them without a cid.
    JVSuCouponClaim::Outcome claim(const std::optional<std::string>& cid) {
        std::optional<JVSuCouponClaim::Outcome> got;
        // The claimer is local, so the function waits for the outcome before it returns and
        // destroys it.
        JVSuCouponClaim claimer;
        // The second callback argument is taken as a generic reference because its content plays
        // no part here.
        auto note = [&](JVSuCouponClaim::Outcome o, const auto&) { got = o; };
        if (cid) claimer.claimOne(*cid, std::nullopt, note);
        else claimer.claimAll(std::nullopt, note);
        EXPECT_TRUE(clock().runUntil([&] { return got.has_value(); }, 10.0));
        // A timeout counts as Failed, which differs from both outcomes the tests expect.
        return got.value_or(JVSuCouponClaim::Outcome::Failed);
    }

    std::unique_ptr<ChannelServer> server_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

TEST_F(ChannelWalletIntegrationTest, LedgerPagesComeOverThePlainTransport) {
    for (int page : {1, 2}) {
        // A filter of 0 asks for all rows: 15 of them, split into 10 and 5.
        const Value got = reply(JVWalletAPI::ledger(ChannelPaths::kSdkhomeGetdjqlog, 0), page);
        EXPECT_EQ(got["a"], 1);
        EXPECT_EQ(got["c"]["now_page"], page);
        EXPECT_EQ(got["c"]["lists"].size(), page == 1 ? 10u : 5u);
    }
    // The player's own vouchers carry total_page at the top level of the reply, where the ledgers
    // keep their paging fields under "c".
    const Value mine = reply(JVWalletAPI::myCoupons("1"));
    EXPECT_EQ(mine["total_page"], 2);
}

TEST_F(ChannelWalletIntegrationTest, AClaimedVoucherIsMarkedInTheListAndCannotBeClaimedAgain) {
    EXPECT_EQ(claim(std::string("602")), JVSuCouponClaim::Outcome::Claimed);
    EXPECT_EQ(claim(std::string("602")), JVSuCouponClaim::Outcome::Refused);
    const Value list = reply(JVWalletAPI::couponList());
    ASSERT_EQ(list["c"]["data"].size(), 6u);
    // 602 is the second voucher in the list, so index 1 is marked and index 0 is not.
    EXPECT_EQ(list["c"]["data"][1]["is_get"], "1");
    EXPECT_EQ(list["c"]["data"][0]["is_get"], "0");
    // Five of the six vouchers are still open, so claiming all succeeds once; afterwards nothing
    // is left and the same call is refused.
    EXPECT_EQ(claim(std::nullopt), JVSuCouponClaim::Outcome::Claimed);
    EXPECT_EQ(claim(std::nullopt), JVSuCouponClaim::Outcome::Refused);
}

// The voucher screens against the devserver: what one screen claims, the next one
// shows claimed, and the player's vouchers page through what was claimed.
class ChannelWalletScreensIntegrationTest : public testsupport::ChannelWalletTest {
protected:
    // Prepares the server and loader as the fixture above does, and in addition selects the
    // sub-account that the screens claim vouchers for.
    void SetUp() override {
        ChannelWalletTest::SetUp();
        server_ = std::make_unique<ChannelServer>(keyTable(), "/sdkapicoupon2/");
        ASSERT_TRUE(server_->start());
        writeSettings(server_->baseUrl());
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        state().setXiaohao_id(std::string("100001"));  // demo01's own sub-account
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.reset();
        ChannelWalletTest::TearDown();
    }
    // Returns the result, so callers can choose between ASSERT and EXPECT; openClaimList needs
    // EXPECT because it returns a value.
    bool waitFor(const std::function<bool()>& done) { return clock().runUntil(done, 10.0); }
    // Creates the screen from its scene, shows it and waits until the server's vouchers have
    // arrived, so callers can use the rows at once. After a timeout the list is still empty, and
    // the callers' size assertion stops the test.
    std::shared_ptr<JVSuCouponVC> openClaimList() {
        auto screen = ui::SceneFactory::instantiate<JVSuCouponVC>("JVSuTabBarVC", "JVSuCouponVC");
        show(screen);
        EXPECT_TRUE(waitFor([&] { return !screen->coupons.empty(); }));
        return screen;
    }

    std::unique_ptr<ChannelServer> server_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

TEST_F(ChannelWalletScreensIntegrationTest, ClaimedVouchersStayClaimedAndReachMyVouchers) {
    auto first = openClaimList();
    ASSERT_EQ(first->coupons.size(), 6u);
    // Taps the first voucher twice without running the queue in between, so the second tap comes
    // while the first claim is still unanswered.
    first->didSelectRowAtIndexPath(*first->tableView(), {0, 0});
    first->didSelectRowAtIndexPath(*first->tableView(), {0, 0});
    ASSERT_TRUE(waitFor([&] { return first->coupons[0]->isGet(); }));

    // A new screen loads its list from the server, so the mark on the first voucher comes from the
    // stored claim and not from the first screen's memory.
    auto second = openClaimList();
    ASSERT_EQ(second->coupons.size(), 6u);
    EXPECT_TRUE(second->coupons[0]->isGet());
    EXPECT_FALSE(second->coupons[1]->isGet());
    second->getAllCoupons();
    // After a successful claim of the rest, this screen's list ends up empty.
    ASSERT_TRUE(waitFor([&] { return second->coupons.empty(); }));

    auto mine = std::make_shared<JVSuMyCouponVC>();
    show(mine);
    // 12 vouchers held from the start and 6 claimed make 18: ten on the first page and eight on
    // the second, which loadMore appends to the list.
    ASSERT_TRUE(waitFor([&] { return mine->coupons.size() == 10; }));
    EXPECT_EQ(mine->totalPage, 2);
    loadMore(*mine);
    ASSERT_TRUE(waitFor([&] { return mine->coupons.size() == 18; })) << "12 held and the 6 claimed";
    EXPECT_EQ(mine->page, 2);
    // Counts the single-claim requests the server received. Claiming all uses another path and is
    // not counted, so a request sent by the second tap would make this 2.
    const auto recorded = server_->requests();
    const auto claims = std::count_if(recorded.begin(), recorded.end(), [](const auto& r) {
        return r.path == ChannelPaths::kSdkdetailxiaoGetcoupon;
    });
    EXPECT_EQ(claims, 1) << "the second tap waited for the first claim's reply";
}
