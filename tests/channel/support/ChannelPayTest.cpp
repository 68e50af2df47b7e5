/*
 * Opens the pay centre over a plain root controller and steers it up to a chosen pay way. The path
 * is open, which starts the centre through its entry call and answers the list request, then
 * choose, which picks a row by its code. Results from both callbacks are collected in reports.
 */
#include "tests/channel/support/ChannelPayTest.h"

#include "channel/base/ChannelPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace testsupport {

void ChannelPayTest::SetUp() {
    ChannelLoginTest::SetUp();
    gameWindow->setFrame(ui::Screen::bounds());
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    state().setUserName(std::string("demo01"));
    state().beginLogin();
}

// The flags change only billion and coupon. The 0.8 in b_discount is sent even when billion is
// false, so the flag alone tells the two cases apart.
base::Value ChannelPayTest::wayList(bool billion, bool coupon) {
    return {{"code", 1},
            {"data", base::Value::array({{{"z", 1}, {"b", "平台币"}, {"c", 1}},
                                         {{"z", 4}, {"b", "代金券"}, {"c", 1}},
                                         {{"z", 10}, {"b", "星币"}, {"c", 0}},
                                         {{"z", 5}, {"b", "支付宝"}, {"c", 1}},
                                         {{"z", 6}, {"b", "微信支付"}, {"c", 1}}})},
            {"djq", 50},
            {"ttb", 1200},
            {"starcoin", 30},
            {"discount", 0.9},
            {"b_discount", 0.8},
            {"billion", billion},
            {"coupon", coupon}};
}

std::shared_ptr<JVPayVC> ChannelPayTest::open(const std::string& amount, const base::Value& list) {
    JVPayVC::loadToPayVCWithroleid(
        "r1", "z1", amount, "order-77", "钻石", "60钻石",
        [this](const std::string& message, const std::string& money) { reports.push_back({true, message, "", money}); },
        [this](const std::string& message, const std::string& code, const std::string& money) {
            reports.push_back({false, message, code, money});
        });
    advance(1);
    // A null list leaves the request pending, so that a test can answer or fail it itself.
    if (!list.is_null()) replyTo(ChannelPaths::kPayBillionGetPayWayios, list);
    advance(1);
    return shownCentre();
}

void ChannelPayTest::choose(JVPayVC& centre, long code) {
    for (size_t row = 0; row < centre.dataSource.size(); ++row) {
        // The code is the row's "z" value, not its position: in the sample list code 5 is row 3. A
        // code that isn't listed selects nothing.
        if (base::integerValue(centre.dataSource[row]["z"]) != code) continue;
        centre.tableView->selectRowAtIndexPath({0, static_cast<long>(row)}, false, ui::TableView::ScrollPosition::None);
        // The table call marks the row, and this one hands the choice to the centre directly.
        centre.didSelectRowAtIndexPath(*centre.tableView, {0, static_cast<long>(row)});
    }
}

// Looks at the bottom of the presented navigation stack, so the centre is still found when it has
// pushed another page.
std::shared_ptr<JVPayVC> ChannelPayTest::shownCentre() const {
    const auto root = gameWindow->rootViewController();
    if (!root) return nullptr;
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<JVPayVC>(navigation->viewControllers().front());
}

}  // namespace testsupport
