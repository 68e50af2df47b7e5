/*
 * Checks the screen that lists the vouchers a player can claim, singly by row or all at once. The
 * list comes in one piece, and claimed vouchers stay in it as rows of height 0, so row numbers
 * keep their meaning after a claim. A successful claim is applied to the local list without
 * loading it again, while a lost one loads it again because its result is unknown. The tests open
 * the screen from its scene, answer or fail its requests, and then read the coupons, row heights
 * and messages.
 */
#include "channel/accountcentre/JVSuCouponVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuCouponCell.h"
#include "channel/accountcentre/JVSuMyCouponVC.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVSuCouponVCTest : public testsupport::ChannelWalletTest {
protected:
    // Opens the screen from its scene and answers its list with reply (none: left
    // pending).
    std::shared_ptr<JVSuCouponVC> open(const base::Value& reply = vouchers({"0", "1", "0"})) {
        auto screen = ui::SceneFactory::instantiate<JVSuCouponVC>("JVSuTabBarVC", "JVSuCouponVC");
        show(screen);
        if (!reply.is_null()) replyTo(ChannelPaths::kSdkdetailxiaoCouponlists, reply);
        // Lays the window out after the reply, so that row heights and cells are read from the new
        // list.
        gameWindow->layoutIfNeeded();
        return screen;
    }
    // A claim list of vouchers 601, 602, ... with these claimed states.
    static base::Value vouchers(std::initializer_list<const char*> claimed) {
        base::Value data = base::Value::array();
        // Ids count up from 601 and the amount is the id minus 595, so voucher 601 is worth "6"
        // and 602 "7". The id is a number here, while the claims send it as text.
        int cid = 601;
        for (const char* isGet : claimed) {
            data.push_back({{"gamename", "演示游戏"},
                            {"time", "2026-12-01至2026-12-31"},
                            {"cid", cid},
                            {"coupon_money", std::to_string(cid - 595)},
                            {"pay_money", "30"},
                            {"is_get", isGet},
                            {"end_time", "2026-12-31"}});
            ++cid;
        }
        return {{"a", 1}, {"b", "获取成功"}, {"c", {{"data", data}}}};
    }
    void claimRow(JVSuCouponVC& screen, long row) {
        // Calls the selection handler directly instead of tapping a cell, so the claim does not
        // depend on a cell being on screen.
        screen.didSelectRowAtIndexPath(*screen.tableView(), {0, row});
        drain();
    }
    // The height is how a test sees whether a row is folded: 110 for a voucher to claim, 0 for a
    // claimed one.
    double rowHeight(JVSuCouponVC& screen, long row) {
        return screen.tableView()->rectForRowAtIndexPath({0, row}).height();
    }
};

TEST_F(JVSuCouponVCTest, TheWholeListLoadsOnceWithoutAPageNumber) {
    auto screen = open();
    EXPECT_EQ(screen->navTitleL->text(), "抵扣券领取");
    const auto sent = requestsTo(ChannelPaths::kSdkdetailxiaoCouponlists);
    ASSERT_EQ(sent.size(), 1u);
    // An exact comparison, so a page number among the fields would fail it.
    EXPECT_EQ(sent[0], (base::Value{{"username", "demo01"}, {"type", "ios"}, {"cpsId", "agent7"}, {"gid", "g100"},
                                    {"xiaohao_id", "88"}}));
    ASSERT_EQ(screen->coupons.size(), 3u);
    // The list counts as page 1 of 1. That is what puts the footer at its end and keeps loadMore()
    // from sending a second request.
    EXPECT_EQ(screen->page, 1);
    EXPECT_EQ(screen->totalPage, 1);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoCouponlists).size(), 1u);
}

TEST_F(JVSuCouponVCTest, ClaimedVouchersFoldAwayAndOthersShowTheirCard) {
    auto screen = open();
    EXPECT_EQ(rowHeight(*screen, 0), 110);
    // Row 1 is the voucher with is_get "1". It has no height but is still among the three coupons.
    EXPECT_EQ(rowHeight(*screen, 1), 0);
    auto card = std::dynamic_pointer_cast<JVSuCouponCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->isHidden());
    EXPECT_EQ(card->moneyL->text(), "6");
    // The card builds its texts around the raw fields: pay_money "30" becomes the condition, and
    // the game's name is set into the line below.
    EXPECT_EQ(card->manL->text(), "满30元可用");
    EXPECT_EQ(card->showL->text(), "适用于《演示游戏》");
    EXPECT_EQ(card->timeL->text(), "2026-12-01至2026-12-31");
}

TEST_F(JVSuCouponVCTest, AClaimTakesNoSecondTapUntilItsReply) {
    auto screen = open();
    claimRow(*screen, 0);
    // Three more tries while the first claim is pending: the same row, another row and all
    // vouchers. None may send anything, as the claims share one lock.
    claimRow(*screen, 0);
    claimRow(*screen, 2);
    screen->getAllCoupons();
    drain();
    const auto sent = requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (base::Value{{"cid", "601"}, {"username", "demo01"}, {"xiaohao_id", "88"}}));
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkdetailxiaoGetcouponall).empty());

    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 1}, {"b", "ok"}});
    // The message is the screen's own text and not the "ok" the server sent in "b".
    EXPECT_TRUE(toastShows("领取成功"));
    EXPECT_EQ(screen->coupons[0]->is_get, "1");
    // The row folds because is_get was changed to "1" in the list at hand; no new list was loaded
    // for it.
    EXPECT_EQ(rowHeight(*screen, 0), 0) << "the claimed voucher folds away";
    // The folded row keeps its place, so the third voucher is still row 2.
    claimRow(*screen, 2);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon).size(), 2u) << "after the reply the next tap claims";
}

TEST_F(JVSuCouponVCTest, ARefusedClaimSaysWhyAndKeepsTheRow) {
    auto screen = open();
    claimRow(*screen, 0);
    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 0}, {"b", "该抵扣券已领取"}});
    EXPECT_TRUE(toastShows("该抵扣券已领取"));
    EXPECT_FALSE(screen->coupons[0]->isGet());
    EXPECT_EQ(rowHeight(*screen, 0), 110);
    // A refusal changes nothing in the list and does not load it again, unlike a lost claim.
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoCouponlists).size(), 1u);
}

TEST_F(JVSuCouponVCTest, ALostClaimSaysSoAndAsksForTheListAgain) {
    // The server may have taken a claim whose answer was lost: the list shows what
    // it holds now.
    struct Case {
        bool all;
        const char* path;
    };
    for (const Case c : {Case{false, ChannelPaths::kSdkdetailxiaoGetcoupon},
                         Case{true, ChannelPaths::kSdkdetailxiaoGetcouponall}}) {
        auto screen = open();
        // The second case runs with the requests of the first still recorded, so the reload is
        // checked as one more than before.
        const size_t lists = requestsTo(ChannelPaths::kSdkdetailxiaoCouponlists).size();
        if (c.all) {
            screen->getAllCoupons();
            drain();
        } else {
            claimRow(*screen, 0);
        }
        failRequest(c.path);
        EXPECT_TRUE(toastShows("服务器错误")) << c.path;
        ASSERT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoCouponlists).size(), lists + 1) << c.path;
        // Plays a server that did take voucher 601: the new list has it claimed, so row 0 folds
        // although the claim itself reported a failure. Row 2 is still unclaimed and keeps its
        // card.
        replyTo(ChannelPaths::kSdkdetailxiaoCouponlists, vouchers({"1", "1", "0"}));
        EXPECT_EQ(rowHeight(*screen, 0), 0) << c.path << ": the voucher the server took folds away";
        EXPECT_EQ(rowHeight(*screen, 2), 110) << c.path;
        advance(3);
    }
}

TEST_F(JVSuCouponVCTest, ARowWithoutAVoucherIdClaimsThatRowNeverAll) {
    base::Value list = vouchers({"0", "0"});
    // Removes the id from the first voucher only. The row can still be selected, and its claim
    // goes out with an empty cid.
    list["c"]["data"][0].erase("cid");
    auto screen = open(list);
    claimRow(*screen, 0);
    // An empty id must not be read as a claim for all vouchers here, although the sub-account
    // panel reads it that way. A slip would claim vouchers the player did not choose.
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkdetailxiaoGetcouponall).empty());
    const auto sent = requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), base::Value({{"cid", ""}, {"username", "demo01"}, {"xiaohao_id", "88"}}).dump());
    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 0}, {"b", "抵扣券不存在"}});
    EXPECT_TRUE(toastShows("抵扣券不存在"));
    EXPECT_EQ(screen->coupons.size(), 2u) << "the other vouchers stay";
}

TEST_F(JVSuCouponVCTest, ClaimingAllEmptiesTheListWithoutAskingAgain) {
    auto screen = open();
    testsupport::tap(screen->allBtn);
    // The second tap comes before the reply to the first, so a single request may go out.
    testsupport::tap(screen->allBtn);
    drain();
    const auto sent = requestsTo(ChannelPaths::kSdkdetailxiaoGetcouponall);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), base::Value({{"gid", "g100"}, {"username", "demo01"}, {"xiaohao_id", "88"}}).dump())
        << "the fields in their order";
    replyTo(ChannelPaths::kSdkdetailxiaoGetcouponall, {{"a", 1}, {"b", "ok"}});
    EXPECT_TRUE(toastShows("领取成功"));
    // After a claim of all the coupons are removed outright, where a single claim leaves its row
    // in place at height 0.
    EXPECT_TRUE(screen->coupons.empty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoCouponlists).size(), 1u);
}

// The player claims every voucher while the list still loads: the list, asked for
// before the claim, does not bring the claimed vouchers back.
TEST_F(JVSuCouponVCTest, AListOlderThanAClaimOfAllBringsNothingBack) {
    // The null reply leaves the list request pending, so the claim of all starts while the list is
    // still on its way.
    auto screen = open(base::Value());
    testsupport::tap(screen->allBtn);
    drain();
    replyTo(ChannelPaths::kSdkdetailxiaoGetcouponall, {{"a", 1}, {"b", "ok"}});
    // The late list still has three unclaimed vouchers, as it was asked for before the claim.
    // Taking it over would fill the emptied table again.
    replyTo(ChannelPaths::kSdkdetailxiaoCouponlists, vouchers({"0", "0", "0"}));
    gameWindow->layoutIfNeeded();
    EXPECT_TRUE(screen->coupons.empty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(JVSuCouponVCTest, AFailedOrEmptyListLeavesTheTableEmpty) {
    auto failed = open(base::Value());
    failRequest(ChannelPaths::kSdkdetailxiaoCouponlists);
    EXPECT_TRUE(failed->coupons.empty());
    // After a failed request it is not known whether there are vouchers, so no footer is shown.
    // The empty list below did arrive and ends with the footer's "no more data" state.
    EXPECT_FALSE(failed->showRefreshFooter());

    // A successful reply whose "c" has no "data" counts as an empty list and not as an error.
    auto empty = open({{"a", 1}, {"b", "获取成功"}, {"c", base::Value::object()}});
    EXPECT_TRUE(empty->coupons.empty());
    EXPECT_EQ(footerState(*empty), State::NoMoreData);

    auto refused = open({{"a", 0}, {"b", "用户不存在"}});
    EXPECT_TRUE(toastShows("用户不存在"));
    EXPECT_TRUE(refused->coupons.empty());
}

TEST_F(JVSuCouponVCTest, TheBarButtonOpensMyVouchersAndTheBoxLinkTheBoxApp) {
    // Sets the address that goToBox() is expected to open at the end of the test.
    state().setIosWapBoxUrl(std::string("http://channel.test/box"));
    auto screen = open();
    EXPECT_EQ(screen->navBtn()->title(ui::kControlStateNormal), "我的抵扣券");
    testsupport::tap(screen->navBtn());
    // Moves time on after the tap, before the navigation controller is asked for its top screen.
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<JVSuMyCouponVC>(screen->navigationController()->topViewController()));
    screen->goToBox();
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "http://channel.test/box");
}

}  // namespace
