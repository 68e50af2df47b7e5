/*
 * Prepares a logged-in player and a game window, and supplies the replies and checks that wallet
 * screen tests share. A test passes its screen to show, answers the request with a page built
 * here, and pages on with loadMore, which leaves the footer handling to the shared list helpers.
 */
#include "tests/channel/support/ChannelWalletTest.h"

#include "channel/accountcentre/JVRefreshViewController.h"
#include "channel/accountcentre/JVWalletNibs.h"
#include "channel/base/JVNavigationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ListPaging.h"
#include "tests/support/UiTest.h"

namespace testsupport {

void ChannelWalletTest::SetUp() {
    ChannelLoginTest::SetUp();
    JVWalletNibs::install();
    gameWindow->setFrame(ui::Screen::bounds());
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    // The player is set after the base SetUp, which starts from a fresh login state.
    state().setUserName(std::string("demo01"));
    state().setXiaohao_id(std::string("88"));
}

void ChannelWalletTest::show(const std::shared_ptr<JVRefreshViewController>& screen) {
    auto navigation = std::make_shared<JVNavigationController>();
    navigation->initWithRootViewController(screen);
    gameWindow->setRootViewController(navigation);
    // Runs the due work first, so that the layout covers what loading has changed.
    drain();
    gameWindow->layoutIfNeeded();
}

void ChannelWalletTest::loadMore(JVRefreshViewController& screen) {
    scrollToEnd(screen);
    drain();
}

ui::RefreshComponent::State ChannelWalletTest::footerState(JVRefreshViewController& screen) {
    return footerStateOf(screen);
}

base::Value ChannelWalletTest::statusPage(const base::Value& rows, int nowPage, int totalPage) {
    return {{"a", 1}, {"b", "获取成功"}, {"c", {{"lists", rows}, {"now_page", nowPage}, {"total_page", totalPage}}}};
}

bool ChannelWalletTest::toastShows(const std::string& text) {
    // A view of another type with the same text does not count, and finding no view gives false as
    // well.
    return std::dynamic_pointer_cast<ui::Label>(findByText(text)) != nullptr;
}

base::Value ChannelWalletTest::subAccountRows() {
    // The ids are numbers here, while the login state holds the first one as the text "88".
    return {{"a", 1},
            {"b", "获取成功"},
            {"c", base::Value::array({{{"id", 88}, {"nickname", "小号1"}, {"status", "未领"}},
                                      {{"id", 89}, {"nickname", "打金号"}, {"status", "已领"}}})}};
}

}  // namespace testsupport
