/*
 * Drives the wallet screens with sample replies and takes a screenshot of each state worth looking
 * at. A test shows its screen, answers the request that this sends, advances the virtual clock so
 * the rows settle, then takes the picture; after a further tap or click it drains first, so that
 * the new request exists before it is answered. There are no assertions on content here, so the
 * pictures themselves are the result.
 */
#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuBillVC.h"
#include "channel/accountcentre/JVSuCouponSubView.h"
#include "channel/accountcentre/JVSuCouponVC.h"
#include "channel/accountcentre/JVSuMyCouponVC.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DropdownMenu.h"
#include "platform/ui/SceneFactory.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the wallet ledgers, the voucher claim list, the player's vouchers
// and the sub-account chooser, filled with sample rows.
class JVWalletScreensGuiTest : public testsupport::ChannelWalletTest {
protected:
    // Row i is dated 28 - i and cycles through the kinds and five amounts: row 0 is the 28th with
    // 10.00, row 4 the 24th with 50.00, and row 5 is back at 10.00. The kinds must not be empty,
    // because their count is the divisor, and beyond 19 rows the day loses its second digit.
    static base::Value ledgerRows(const std::vector<const char*>& kinds, int count) {
        base::Value rows = base::Value::array();
        for (int i = 0; i < count; ++i) {
            rows.push_back({{"time", "2026-12-" + std::to_string(28 - i) + " 10:30"},
                            {"remark", kinds[static_cast<size_t>(i) % kinds.size()]},
                            {"money", std::to_string((i % 5 + 1) * 10) + ".00"}});
        }
        return rows;
    }
    static base::Value vouchers(bool held) {
        const std::pair<const char*, const char*> values[] = {{"5", "30"},   {"10", "68"},  {"20", "128"},
                                                              {"30", "198"}, {"50", "328"}, {"100", "648"}};
        base::Value rows = base::Value::array();
        int cid = 601;
        for (const auto& [money, minimum] : values) {
            // Braced initialisers run left to right, so cid has already moved on when is_get reads
            // it. With held false it is therefore the second voucher, sent as cid 602, that gets
            // is_get "1"; with held true every row gets "0".
            rows.push_back({{"gamename", "演示游戏"},
                            {"time", "2026-12-01至2026-12-31"},
                            {"cid", cid++},
                            {"coupon_money", money},
                            {"pay_money", minimum},
                            {"is_get", held || cid != 603 ? "0" : "1"},
                            {"end_time", "2027-01-31"}});
        }
        return rows;
    }
};

TEST_F(JVWalletScreensGuiTest, Ledgers) {
    auto vouchers = ui::SceneFactory::instantiate<JVSuBillVC>("JVSuTabBarVC", "JVSuBillVC");
    show(vouchers);
    // Page 1 of 2, so the list is shown with more still to load.
    replyTo(ChannelPaths::kSdkhomeGetdjqlog, statusPage(ledgerRows({"后台代充", "金币兑换", "渠道代充"}, 10), 1, 2));
    advance(1);
    testsupport::screenshot("channel_wallet_ledger_vouchers");
    vouchers->menu()->showDropDown();
    advance(1);
    testsupport::screenshot("channel_wallet_ledger_filter_menu");
    // The menu is closed again before the second ledger is put on screen.
    vouchers->menu()->hideDropDown();

    auto stars = ui::SceneFactory::instantiate<JVSuBillVC>("JVSuTabBarVC", "JVSuBillVC");
    // Set before show(), so the screen already knows its kind when it loads.
    stars->isStars = true;
    show(stars);
    // The second button switches the star ledger to the list answered below, which has its own
    // address; drain() lets that request out first.
    testsupport::tap(stars->twoBtn);
    drain();
    replyTo(ChannelPaths::kSdkhomePaystarcoinlog, statusPage(ledgerRows({"游戏消费"}, 3), 1, 1));
    advance(1);
    testsupport::screenshot("channel_wallet_ledger_stars_outgoing");
}

TEST_F(JVWalletScreensGuiTest, VoucherClaimList) {
    auto screen = ui::SceneFactory::instantiate<JVSuCouponVC>("JVSuTabBarVC", "JVSuCouponVC");
    show(screen);
    // This list comes wrapped in a status and "c.data" with no page numbers, unlike the player's
    // own vouchers, which arrive as "lists" with now_page and total_page.
    replyTo(ChannelPaths::kSdkdetailxiaoCouponlists, {{"a", 1}, {"b", "获取成功"}, {"c", {{"data", vouchers(false)}}}});
    advance(3);
    testsupport::screenshot("channel_wallet_voucher_claim");
    // Calls the table's row handler directly instead of tapping. Row 0 is voucher 601, whose
    // is_get is "0", and choosing it sends the claim request answered two lines later.
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
    drain();
    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 1}, {"b", "领取成功"}});
    testsupport::screenshot("channel_wallet_voucher_claimed");
}

TEST_F(JVWalletScreensGuiTest, MyVouchers) {
    auto screen = std::make_shared<JVSuMyCouponVC>();
    show(screen);
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, {{"lists", vouchers(true)}, {"now_page", 1}, {"total_page", 2}});
    advance(1);
    testsupport::screenshot("channel_wallet_my_vouchers_usable");
    // The status buttons are found by consecutive tags, so +1 is the second one. The cast is
    // unchecked: the view with that tag has to be a Button.
    screen->btnClick(*std::static_pointer_cast<ui::Button>(screen->topView()->viewWithTag(JVSuMyCouponVC::kFirstStatusTag + 1)));
    drain();
    replyTo(ChannelPaths::kSdkhomexiaoMycoupon, {{"lists", vouchers(true)}, {"now_page", 1}, {"total_page", 1}});
    advance(1);
    testsupport::screenshot("channel_wallet_my_vouchers_used");
}

TEST_F(JVWalletScreensGuiTest, SubAccountChooser) {
    // The chooser is a view without a screen of its own, so the test puts it centred on a dimmed
    // cover in the game window.
    auto cover = std::make_shared<ui::View>(gameWindow->bounds());
    cover->setBackgroundColor(ui::Color::black(0.2));
    gameWindow->addSubview(cover);
    auto panel = ui::SceneFactory::load<JVSuCouponSubView>("JVSuCouponSubView");
    panel->setCenter({cover->width() / 2, cover->height() / 2});
    cover->addSubview(panel);
    // The voucher has to be set before loadData(), as it goes into the request. A cid of 601 names
    // one voucher, so the answer belongs to the address for single records rather than the one for
    // all.
    panel->cid = "601";
    panel->loadData();
    drain();
    replyTo(ChannelPaths::kSdkdetailxiaoRecord,
            {{"a", 1},
             {"c", base::Value::array({{{"id", 88}, {"nickname", "小号1"}, {"status", "未领"}},
                                       {{"id", 89}, {"nickname", "打金号"}, {"status", "已领"}},
                                       {{"id", 90}, {"nickname", "仓库号"}, {"status", "未领"}}})}});
    // Lays out the new rows first, so that there is a cell at index 0 to tap.
    gameWindow->layoutIfNeeded();
    testsupport::tap(panel->collectionView->cellForItemAtIndexPath({0, 0}));
    advance(1);
    testsupport::screenshot("channel_wallet_sub_account_chooser");
}
