/*
 * Runs the Welfare tab's real pages through the curl loader against a ChannelServer living in the
 * test process. The fixture starts the server before it writes the server's base URL to the
 * settings, swaps the shared loader, and opens the tab last, so the first page's requests find
 * everything in place. The test then walks the segments and runs the clock until each page's
 * dataSource has its expected size, as replies arrive asynchronously. It ends with a claim,
 * checked both in the redrawn row and in the requests the server recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "channel/accountcentre/JVActivityVC.h"
#include "channel/accountcentre/JVGiftCell.h"
#include "channel/accountcentre/JVGiftVC.h"
#include "channel/accountcentre/JVServerVC.h"
#include "channel/accountcentre/JVWelfareVC.h"
#include "channel/base/ChannelPaths.h"
#include "devserver/ChannelServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWelfareTest.h"

// The Welfare tab against the devserver's channel server through the real loader:
// each page fills from its endpoint, and a claimed pack comes back with its code.
class ChannelWelfareIntegrationTest : public testsupport::ChannelWelfareTest {
protected:
    void SetUp() override {
        ChannelWelfareTest::SetUp();
        server_ = std::make_unique<ChannelServer>(keyTable(), "/sdkapicoupon2/");
        ASSERT_TRUE(server_->start());
        writeSettings(server_->baseUrl());
        // The shared loader outlives this test, so the one it replaces is kept for TearDown to put
        // back.
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        state().setXiaohao_id(std::string("100001"));  // demo01's own sub-account
        openWelfare();
    }
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.reset();
        ChannelWelfareTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return clock().runUntil(done, 10.0); }

    std::unique_ptr<ChannelServer> server_;
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

TEST_F(ChannelWelfareIntegrationTest, EveryPageFillsAndAClaimedPackShowsItsCode) {
    auto welfarePage = page<JVWelfareVC>(0);
    ASSERT_TRUE(waitFor([&] { return welfarePage->dataSource.size() == 7; }));
    EXPECT_FALSE(welfarePage->fuliBtn->isHidden()) << "the sample text folds";

    showSegment(1);
    auto activities = page<JVActivityVC>(1);
    ASSERT_TRUE(waitFor([&] { return activities->dataSource.size() == 10; }));
    // The first load brings 10 entries and this one appends the remaining 3, which makes 13.
    loadMore(*activities);
    ASSERT_TRUE(waitFor([&] { return activities->dataSource.size() == 13; }));

    showSegment(3);
    auto servers = page<JVServerVC>(3);
    ASSERT_TRUE(waitFor([&] { return servers->dataSource.size() == 10; }));
    EXPECT_TRUE(servers->tableView()->tableHeaderView());

    showSegment(2);
    auto gifts = page<JVGiftVC>(2);
    ASSERT_TRUE(waitFor([&] { return gifts->dataSource.size() == 4; }));
    auto row = std::static_pointer_cast<JVGiftCell>(gifts->cellForRowAtIndexPath(*gifts->tableView, {0, 1}));
    row->doBtnClick();
    // The clock has not run since the first tap, so its reply cannot have been handled yet.
    row->doBtnClick();
    // The size is tested first so that entry 1 is not read while the list is short.
    ASSERT_TRUE(waitFor([&] { return gifts->dataSource.size() == 4 && base::safeBool(gifts->dataSource[1]["status"]); }));
    // The cell is asked for again, since the earlier one was filled from the entry before the
    // claim.
    auto claimed = std::static_pointer_cast<JVGiftCell>(gifts->cellForRowAtIndexPath(*gifts->tableView, {0, 1}));
    EXPECT_EQ(claimed->showL->text(), "礼包码：LB802100001");
    const auto recorded = server_->requests();
    EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(),
                            [](const auto& r) { return r.path == ChannelPaths::kCard1Receive; }),
              1)
        << "the second tap waited for the first claim's reply";
}
