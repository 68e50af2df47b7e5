/*
 * Checks the voucher screen's three status lists, their paging and how a voucher is drawn. Opening
 * the screen sends the first request, and a test then answers it with a generated page and reads
 * the rows through the table. The counters in each reply settle whether the footer offers another
 * page. A tap on a status button empties the list and starts again at page one for that status, so
 * request, reply and check follow in that order.
 */
#include "channel/accountcentre/JVSuMyCouponVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuMyCouponCell.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVSuMyCouponVCTest : public testsupport::ChannelWalletTest {
protected:
    // Showing the screen is enough to send the first request, so a test can reply straight after
    // this call.
    std::shared_ptr<JVSuMyCouponVC> open() {
        auto screen = std::make_shared<JVSuMyCouponVC>();
        show(screen);
        return screen;
    }
    // A page of vouchers numbered from first.
    static base::Value page(int first, int count, int now, int total) {
        base::Value lists = base::Value::array();
        for (int i = first; i < first + count; ++i) {
            // The amounts follow from the number, so a row can be traced to its voucher: number 2
            // gives coupon_money "2" and pay_money "20", which the cell shows as 满20减2.
            lists.push_back({{"gamename", "演示游戏"},
                             {"cid", 700 + i},
                             {"coupon_money", std::to_string(i)},
                             {"pay_money", std::to_string(i * 10)},
                             {"end_time", "2027-01-01"}});
        }
        return {{"lists", lists}, {"now_page", now}, {"total_page", total}};
    }
    // Index counts the buttons from the left as titled in the opening test: 0 is 可用, 1 is 已使用, 2
    // is 不可用. The statuses they send are "1", "2" and "0", so index and status must not be mixed
    // up.
    std::shared_ptr<ui::Button> statusButton(JVSuMyCouponVC& screen, int index) {
        return std::dynamic_pointer_cast<ui::Button>(screen.topView()->viewWithTag(JVSuMyCouponVC::kFirstStatusTag + index));
    }
    // Gives null when the row is missing or is of another cell class.
    std::shared_ptr<JVSuMyCouponCell> cell(JVSuMyCouponVC& screen, long row) {
        return std::dynamic_pointer_cast<JVSuMyCouponCell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(JVSuMyCouponVCTest, OpensOnTheUsableVouchersFirstPage) {
    auto screen = open();
    EXPECT_EQ(screen->navTitleL->text(), "我的抵扣券");
    const auto sent = requestsTo(ChannelPaths::kSdkhomexiaoMycoupon);
    ASSERT_EQ(sent.size(), 1u);
    // The whole object is compared, so an added field fails this test as much as a missing one.
    EXPECT_EQ(sent[0], (base::Value{{"username", "demo01"},
                                    {"gid", "g100"},
                                    {"cpsId", "agent7"},
                                    {"appid", "a200"},
                                    {"status", "1"},
                                    {"xiaohao_id", "88"},
                                    {"pagecode", "1"}}));
    const char* const titles[] = {"可用", "已使用", "不可用"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(statusButton(*screen, i)->title(ui::kControlStateNormal), titles[i]);
    // The selected button is the disabled one, which is what keeps a second tap on it from asking
    // again.
    EXPECT_FALSE(statusButton(*screen, 0)->isEnabled());
    EXPECT_DOUBLE_EQ(screen->indicator.lock()->centerX(), statusButton(*screen, 0)->centerX());
    EXPECT_DOUBLE_EQ(screen->tableView()->y(), JVSuMyCouponVC::kBarHeight);
}

TEST_F(JVSuMyCouponVCTest, FirstAndNextPagesOfHeldVouchers) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, page(1, 10, 1, 2));
    ASSERT_EQ(screen->coupons.size(), 10u);
    EXPECT_EQ(footerState(*screen), State::Idle);
    // Rows count from 0 and vouchers from 1, so row 1 holds voucher 2.
    auto first = cell(*screen, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->moneyL->attributedText()->string(), "¥2");
    EXPECT_EQ(first->manL->text(), "满20可用");
    EXPECT_EQ(first->showL->text(), "满20减2");
    EXPECT_EQ(first->nameL->text(), "演示游戏可用");
    EXPECT_EQ(first->timeL->text(), "2027-01-01到期");
    EXPECT_EQ(first->bgPic->image(), first->secondBackground) << "usable vouchers show the coloured card";

    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomexiaoMycoupon).back()["pagecode"], "2");
    // Page 2 is still unanswered here, so this pull must add no request.
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomexiaoMycoupon).size(), 2u) << "one next page at a time";
    // Two vouchers join the ten already held, and page 2 of 2 ends the list.
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, page(11, 2, 2, 2));
    EXPECT_EQ(screen->coupons.size(), 12u);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
}

TEST_F(JVSuMyCouponVCTest, ASwitchOfStatusAsksForItsFirstPage) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, page(1, 10, 1, 2));
    testsupport::tap(statusButton(*screen, 1));
    drain();
    // Checked before the new reply arrives: the old vouchers must go at the switch, not when the
    // next page replaces them.
    EXPECT_TRUE(screen->coupons.empty()) << "the usable vouchers went with their list";
    EXPECT_EQ(screen->status, "2");
    EXPECT_FALSE(statusButton(*screen, 1)->isEnabled());
    EXPECT_TRUE(statusButton(*screen, 0)->isEnabled());
    const auto sent = requestsTo(ChannelPaths::kSdkhomexiaoMycoupon).back();
    EXPECT_EQ(sent["status"], "2");
    EXPECT_EQ(sent["pagecode"], "1");
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, page(1, 3, 1, 1));
    EXPECT_EQ(screen->coupons.size(), 3u);
    EXPECT_EQ(cell(*screen, 0)->bgPic->image(), cell(*screen, 0)->firstBackground);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);

    const size_t before = requestsTo(ChannelPaths::kSdkhomexiaoMycoupon).size();
    testsupport::tap(statusButton(*screen, 1));
    drain();
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomexiaoMycoupon).size(), before) << "the selected status takes no tap";
    testsupport::tap(statusButton(*screen, 2));
    drain();
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomexiaoMycoupon).back()["status"], "0");
}

TEST_F(JVSuMyCouponVCTest, OnlyUsableVouchersShowTheColouredCard) {
    struct Case {
        int button;
        const char* status;
        bool coloured;
    };
    // Button 0 comes last because it is already selected on opening and its tap would send
    // nothing. By then another status is selected, so the tap counts.
    const Case cases[] = {{1, "2", false}, {2, "0", false}, {0, "1", true}};
    auto screen = open();
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, page(1, 2, 1, 1));
    for (const Case& c : cases) {
        testsupport::tap(statusButton(*screen, c.button));
        drain();
        ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomexiaoMycoupon).back()["status"], c.status);
        replyTo(ChannelPaths::kSdkhomexiaoMycoupon, page(1, 2, 1, 1));
        // The row is fetched anew after each reply, since the switch of status replaced the
        // vouchers behind it.
        auto row = cell(*screen, 0);
        ASSERT_TRUE(row) << c.status;
        EXPECT_EQ(row->status, c.status);
        EXPECT_EQ(row->bgPic->image(), c.coloured ? row->secondBackground : row->firstBackground) << c.status;
        // Without this, the check on the card would also pass if both pictures were the same.
        EXPECT_NE(row->firstBackground, row->secondBackground);
    }
}

TEST_F(JVSuMyCouponVCTest, AReplyWithoutListsOrCountersShowsNothingMore) {
    auto screen = open();
    // Missing counters are read as 0, and page 0 of 0 counts as the last page, so the footer must
    // not offer more.
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, base::Value::object());
    EXPECT_TRUE(screen->coupons.empty());
    EXPECT_EQ(screen->page, 0);
    EXPECT_EQ(screen->totalPage, 0);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
}

}  // namespace
