/*
 * Builds the state that the account centre reads and gives the game window a root controller to
 * present it on, without running a login. A test calls openCentre first, then answers the profile
 * request with answerProfile, and reaches the first tab's page through mine. The centre member
 * keeps the last centre opened, while shownCentre asks the window what is presented now, so the
 * two can differ once a centre is closed.
 */
#include "tests/channel/support/ChannelCentreTest.h"

#include "channel/base/ChannelPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/support/UiTest.h"

namespace testsupport {

void ChannelCentreTest::SetUp() {
    ChannelLoginTest::SetUp();
    setPortrait(true);
    // Read after setPortrait, so that the window gets the portrait size.
    gameWindow->setFrame(ui::Screen::bounds());
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    state().setUserName("demo01");
    state().setAppID("app1");
    state().setGameID("game1");
    state().setChanelid("cps1");
    state().setXiaohao_id("7");
    state().setXiaohao_nickName("小号1");
}

std::shared_ptr<JVSuTabBarVC> ChannelCentreTest::openCentre() {
    centre = std::make_shared<JVSuTabBarVC>();
    centre->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    // The block holds the fixture itself, and the count adds up over all centres that one test
    // opens.
    centre->logoutBlock = [this] { ++logouts; };
    gameWindow->rootViewController()->presentViewController(centre, false);
    drain();
    return centre;
}

std::shared_ptr<JVSuTabBarVC> ChannelCentreTest::shownCentre() const {
    return std::dynamic_pointer_cast<JVSuTabBarVC>(gameWindow->rootViewController()->presentedViewController());
}

// Takes the bottom page of the first tab's navigation stack, so pages pushed over it don't change
// the result.
std::shared_ptr<JVSuUserVC> ChannelCentreTest::mine() const {
    if (!centre || centre->viewControllers().empty()) return nullptr;
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers().front());
    return navigation ? std::dynamic_pointer_cast<JVSuUserVC>(navigation->viewControllers().front()) : nullptr;
}

base::Value ChannelCentreTest::profileReply(const base::Value& uinfo) {
    base::Value info = {{"avatar", ""},
                        {"vippic", ""},
                        {"paypic", ""},
                        {"nicename", "玩家demo01"},
                        {"user_login", "demo01"},
                        {"money", "1000"},
                        {"djq", "50.00"},
                        {"starcoin", "30.00"},
                        {"ismobile", true},
                        {"mobile", "138****0001"},
                        {"id_card", true},
                        {"weidu", 0}};
    // Values passed in replace the samples and new keys are added: {"money": "5"} turns "1000"
    // into "5" and leaves the rest. The coupon block lies outside uinfo and stays as it is.
    for (const auto& [key, value] : uinfo.items()) info[key] = value;
    return {{"a", 1},
            {"b", "获取成功"},
            {"c", {{"uinfo", info}, {"coupon", {{"money", "25"}, {"count", 2}}}}}};
}

void ChannelCentreTest::answerProfile(const base::Value& uinfo) {
    replyTo(ChannelPaths::kSdkhomexiaoIndex, profileReply(uinfo));
}

}  // namespace testsupport
