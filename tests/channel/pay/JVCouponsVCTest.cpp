/*
 * Tests the voucher picker that the pay centre presents, from its request to the voucher handed
 * back. openPicker() opens a centre for 30, lets it present the picker and answers the list
 * request; the tests then compare dataSource with what the cells show. Picking runs couponsBlock
 * while the picker is still presented and closes it afterwards, whereas cancelling leaves the
 * centre without a voucher. The clock has to advance after each presenting, answering or closing
 * step before its effect is checked.
 */
#include "channel/pay/JVCouponsVC.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "channel/base/ChannelPaths.h"
#include "channel/pay/JVCouponsCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelPayTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVCouponsVCTest : public testsupport::ChannelPayTest {
protected:
    // A null reply leaves the list request waiting, so that the caller can answer it in its own
    // way. The returned picker is null if the centre presented none.
    std::shared_ptr<JVCouponsVC> openPicker(const base::Value& reply) {
        auto centre = open("30");
        centre->goToCoupons();
        advance(1);
        auto picker = std::dynamic_pointer_cast<JVCouponsVC>(centre->presentedViewController());
        if (picker && !reply.is_null()) replyTo(ChannelPaths::kPayxiaoGetcoupons, reply);
        advance(1);
        // Lays the table out so that the tests can ask it for its cells.
        gameWindow->layoutIfNeeded();
        return picker;
    }
    // One row gives its ids and amounts as numbers and the other as strings (501 and "502", 30 and
    // "100"), and both must be read alike. Only the first is usable, by its "av" of "1".
    static base::Value vouchers() {
        return {{"code", 1},
                {"data", base::Value::array({{{"cid", 501}, {"coupon_name", "通用满减券"}, {"pay_money", 30},
                                              {"coupon_money", 5}, {"av_time", "2026-12-31"}, {"av", "1"}, {"gid", 0}},
                                             {{"cid", "502"}, {"coupon_name", "专属券"}, {"pay_money", "100"},
                                              {"coupon_money", "20"}, {"av_time", "2026-12-31"}, {"av", "0"},
                                              {"gid", 100}}})}};
    }
};

TEST_F(JVCouponsVCTest, AsksForTheOrdersVouchersWithTheLoginState) {
    // Must be set before the picker opens, because opening it sends the request.
    state().setXiaohao_id(std::string("88"));
    auto picker = openPicker(vouchers());
    ASSERT_TRUE(picker);
    const auto asked = requestsTo(ChannelPaths::kPayxiaoGetcoupons);
    ASSERT_EQ(asked.size(), 1u);
    // Compares the whole body, so an extra key fails as well as a missing one.
    EXPECT_EQ(asked[0], (base::Value{{"z", "demo01"}, {"b", "a200"}, {"e", "g100"}, {"f", "agent7"}, {"mm", "30"},
                                     {"xiaohao_id", "88"}}));
}

TEST_F(JVCouponsVCTest, RowsShowEachVoucherAndOnlyUsableOnesCanBePicked) {
    auto picker = openPicker(vouchers());
    ASSERT_EQ(picker->dataSource.size(), 2u);
    EXPECT_EQ(picker->dataSource[0].cid, "501");
    EXPECT_EQ(picker->dataSource[0].coupon_money, "5");
    auto usable = std::dynamic_pointer_cast<JVCouponsCell>(picker->tableView->cellForRowAtIndexPath({0, 0}));
    auto unusable = std::dynamic_pointer_cast<JVCouponsCell>(picker->tableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(usable && unusable);
    EXPECT_TRUE(usable->btn->isEnabled());
    EXPECT_FALSE(unusable->btn->isEnabled());
    // The label follows gid: 0 gives the general voucher, 100 the one tied to a game. The button
    // follows "av" and not gid.
    EXPECT_EQ(usable->showL->text(), "通用券");
    EXPECT_EQ(unusable->showL->text(), "专用券");
    EXPECT_EQ(usable->couponsL->text(), "5元");
    EXPECT_EQ(usable->moneyL->text(), "满30元可用");
    EXPECT_EQ(usable->timeL->text(), "有效期:2026-12-31");
}

// The card shows a value or a minimum that is no amount as nothing, not its unit
// alone ("元") or its unit twice ("5元元"); such a voucher cannot be picked.
TEST_F(JVCouponsVCTest, AValueThatIsNoAmountShowsNothingOnTheCard) {
    struct Case {
        std::optional<base::Value> value;
        const char* shown;
    };
    // The 5.5 row is the control that proves a proper amount is shown and can be picked; the other
    // four must leave both labels empty.
    const Case cases[] = {{base::Value(5.5), "5.5元"}, {base::Value("5元"), ""}, {base::Value(nullptr), ""},
                          {std::nullopt, ""},           {base::Value::array(), ""}};
    base::Value data = base::Value::array();
    for (const Case& c : cases) {
        // Every voucher is marked usable, so a disabled button can come only from its amount.
        base::Value voucher = {{"cid", "c1"}, {"coupon_name", "满减券"}, {"av", "1"}, {"gid", 0}};
        // The same value goes into both amounts, and nullopt leaves both keys out.
        if (c.value) voucher["coupon_money"] = voucher["pay_money"] = *c.value;
        data.push_back(voucher);
    }
    auto picker = openPicker({{"code", 1}, {"data", data}});
    ASSERT_TRUE(picker);
    for (long row = 0; row < long(std::size(cases)); ++row) {
        const Case& c = cases[row];
        const std::string name = c.value ? c.value->dump() : "missing";
        // Asks the controller itself rather than the table, so the check does not depend on which
        // rows are on screen.
        auto card =
            std::dynamic_pointer_cast<JVCouponsCell>(picker->cellForRowAtIndexPath(*picker->tableView, {0, row}));
        ASSERT_TRUE(card) << name;
        EXPECT_EQ(card->couponsL->text(), c.shown) << name;
        // The first character of an empty string is zero, so only the 5.5 row expects a text here
        // and an enabled button below.
        EXPECT_EQ(card->moneyL->text(), *c.shown ? "满5.5元可用" : "") << name;
        EXPECT_EQ(card->btn->isEnabled(), *c.shown != '\0') << name;
    }
}

TEST_F(JVCouponsVCTest, PickingHandsTheVoucherToTheCentreBeforeClosing) {
    auto picker = openPicker(vouchers());
    std::vector<std::string> seen;
    // The block is stored in the picker itself, so a strong pointer in it would keep the picker
    // alive for good.
    std::weak_ptr<JVCouponsVC> weakPicker = picker;
    picker->couponsBlock = [&seen, weakPicker](const JVCouponsModel& model) {
        // Looks at the picker from inside the block: it still has a presenting controller only
        // before it closes, so "501 open" proves the order of the two steps.
        auto shown = weakPicker.lock();
        seen.push_back(model.cid + (shown && shown->presentingViewController() ? " open" : " closed"));
    };
    std::dynamic_pointer_cast<JVCouponsCell>(picker->tableView->cellForRowAtIndexPath({0, 0}))->btnClick();
    advance(1);
    EXPECT_EQ(seen, std::vector<std::string>{"501 open"});
    EXPECT_FALSE(picker->presentingViewController());
}

TEST_F(JVCouponsVCTest, AListThatDidNotComeSaysWhyLeavesAnEmptyListAndCancelReportsNothing) {
    // The player opened the picker: an empty list says why it is empty.
    struct Case {
        const char* name;
        Answer answer;
        base::Value reply;
        const char* toast;
    };
    const Case cases[] = {
        {"refused", Answer::Coded, {{"code", 0}, {"msg", "无可用抵扣券"}}, "无可用抵扣券"},
        {"refused without a message", Answer::Coded, {{"code", 0}}, "服务器错误"},
        {"data not a list", Answer::Coded, {{"code", 1}, {"data", 3}}, "数据格式错误"},
        {"does not decode", Answer::Undecodable, base::Value(), "服务器错误"},
        {"transport failure", Answer::TransportFailure, base::Value(), "服务器错误"},
    };
    for (const Case& c : cases) {
        // The null reply leaves the request pending for the answer of this case.
        auto picker = openPicker(base::Value());
        ASSERT_TRUE(picker) << c.name;
        answer(c.answer, c.reply);
        advance(0.5);
        EXPECT_TRUE(testsupport::findByText(c.toast, picker->view())) << c.name;
        EXPECT_TRUE(picker->dataSource.empty()) << c.name;
        // Fetched before the cancel, so that the same centre can be checked once the picker is
        // gone.
        auto centre = shownCentre();
        picker->doCancel();
        advance(1);
        EXPECT_FALSE(centre->presentedViewController());
        EXPECT_FALSE(centre->payValues.voucherId);
        // Closes the centre too, so the next case starts with a new one.
        centre->popAction();
        advance(3);
    }
}

}  // namespace
