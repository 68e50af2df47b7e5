/*
 * Checks the account centre's tab controller: which screens its five tabs hold, when it agrees to
 * be dismissed, and how the addresses of its two web tabs are put together. Tests that need the
 * centre on screen call openCentre() first, while the address tests call static functions that
 * read the login state and need no screen. Dismissal is guarded by isShouldDismiss: without it, a
 * dismissal sent to the centre reaches just what the centre presents. Logging out sets that flag,
 * and the web tabs leave through their own goBack.
 */
#include "channel/accountcentre/JVSuTabBarVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuPlaceholderVC.h"
#include "channel/accountcentre/JVSuStrategyVC.h"
#include "channel/accountcentre/JVSuWelfareVC.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/JVNavigationController.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "tests/channel/support/ChannelCentreTest.h"

namespace {

class JVSuTabBarVCTest : public testsupport::ChannelCentreTest {
protected:
    // at() throws for an index past the last tab, and the result is null if the tab does not hold
    // a navigation controller.
    std::shared_ptr<ui::ViewController> root(size_t tab) const {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers().at(tab));
        return navigation ? navigation->viewControllers().front() : nullptr;
    }
    // The value of key in the query of url, as it stands there.
    static std::string query(const std::string& url, const std::string& key) {
        // A plain text search for the first match, so key must not be the tail of an earlier
        // parameter's name: "name" would already match inside "username=".
        const size_t at = url.find(key + "=");
        if (at == std::string::npos) return "";
        const size_t start = at + key.size() + 1;
        // For "?a=1&sign=ab" and the key sign, the match is at 5 and the value starts at 5 + 4 + 1
        // = 10. After the last parameter find gives npos, the count becomes huge and substr stops
        // at the end of the text.
        return url.substr(start, url.find('&', start) - start);
    }
};

TEST_F(JVSuTabBarVCTest, FiveTabsInOrderEachInItsOwnNavigationControllerMineSelected) {
    openCentre();
    ASSERT_EQ(centre->viewControllers().size(), 5u);
    const char* titles[] = {"我的", "福利", "任务", "攻略", "客服"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(std::dynamic_pointer_cast<JVNavigationController>(centre->viewControllers()[i])) << i;
        EXPECT_EQ(centre->viewControllers()[i]->tabBarItem()->title(), titles[i]);
        EXPECT_TRUE(centre->viewControllers()[i]->tabBarItem()->image()) << "bundle image of tab " << i;
    }
    EXPECT_EQ(centre->selectedIndex(), 0u);
    EXPECT_TRUE(std::dynamic_pointer_cast<JVSuUserVC>(root(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<JVSuWelfareVC>(root(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<JVSuStrategyVC>(root(3)));
    auto task = std::dynamic_pointer_cast<JVSuWebVC>(root(2));
    auto service = std::dynamic_pointer_cast<JVSuWebVC>(root(4));
    ASSERT_TRUE(task && service);
    EXPECT_EQ(task->name, "任务");
    EXPECT_EQ(service->name, "客服");
    // As tabs, these pages are roots with nothing beneath them to return to, and both flags stay
    // off; pages pushed from the first tab set isShowSuperVc.
    EXPECT_FALSE(task->isShowSuperVc || task->isShowMore || service->isShowSuperVc || service->isShowMore);
    EXPECT_FALSE(centre->shouldAutorotate());
    EXPECT_EQ(centre->preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::Portrait);
    const auto& look = centre->tabBar()->standardAppearance();
    ASSERT_TRUE(look && look->selectedTitleColor);
    EXPECT_EQ(*look->selectedTitleColor, ui::Color::fromHex("#4988FD"));
}

TEST_F(JVSuTabBarVCTest, ADismissalSentToTheCentreItselfIsIgnoredUnlessItPresentsSomethingOrLogsOut) {
    openCentre();
    bool completed = false;
    centre->dismissViewControllerAnimated(false, [&completed] { completed = true; });
    advance(1);
    EXPECT_EQ(shownCentre(), centre);
    // The ignored dismissal does not run its completion either, so a caller must not rely on being
    // called back.
    EXPECT_FALSE(completed);

    auto alert = ui::AlertController::alertControllerWithTitle("温馨提示", "text");
    alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertAction::Style::Cancel));
    // With an alert presented, the same call has something to close: it takes the alert away, runs
    // the completion and leaves the centre standing.
    centre->presentViewController(alert, false);
    drain();
    centre->dismissViewControllerAnimated(false, [&completed] { completed = true; });
    advance(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(centre->presentedViewController()) << "the alert closed";
    EXPECT_EQ(shownCentre(), centre) << "the centre stays";

    // This flag is what lets the centre itself go; the logout path sets it.
    centre->isShouldDismiss = true;
    centre->dismissViewControllerAnimated(false);
    advance(1);
    EXPECT_FALSE(shownCentre());
}

TEST_F(JVSuTabBarVCTest, LogoutRunsTheLogoutBlockOnceAndClosesTheCentre) {
    openCentre();
    mine()->doLogout();
    mine()->doLogout();  // a second tap while the centre closes
    advance(1);
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(centre->isShouldDismiss);
    EXPECT_FALSE(shownCentre());
}

TEST_F(JVSuTabBarVCTest, LogoutWithoutALogoutBlockStillCloses) {
    openCentre();
    // The block is optional: an empty one is skipped, and the closing must not depend on it.
    centre->logoutBlock = nullptr;
    mine()->doLogout();
    advance(1);
    EXPECT_FALSE(shownCentre());
}

TEST_F(JVSuTabBarVCTest, TheWebTabsCloseTheCentreAndShowTheButtonUnlessThePlayerHidIt) {
    auto button = HVJHelperBtn::shared();
    for (bool hidden : {false, true}) {
        HVJHelperBtn::hide();
        state().setIsHideSuspend(hidden);
        for (size_t tab : {2u, 4u}) {
            // goBack closes the centre, so the next tab needs a newly opened one.
            openCentre();
            centre->setSelectedIndex(tab);
            drain();
            std::dynamic_pointer_cast<JVSuWebVC>(root(tab))->goBack();
            advance(1);
            EXPECT_FALSE(shownCentre()) << tab;
            EXPECT_EQ(button->isHidden(), hidden) << tab;
        }
    }
}

TEST_F(JVSuTabBarVCTest, TheTaskPageIsSignedOverTheRawValuesAndCarriesThemEncoded) {
    // The name holds a space and an ampersand, so the raw and the encoded form differ and a mix-up
    // between the two shows.
    state().setUserName("张 三&x");
    const std::string url = JVSuTabBarVC::taskPageUrl("1700000000");
    // rfind with position 0 can match at the very start alone, which makes this a test for the
    // prefix.
    EXPECT_EQ(url.rfind(std::string(kBaseUrl) + "Agreement/rw?username=", 0), 0u) << url;
    EXPECT_EQ(query(url, "username"), "%E5%BC%A0%20%E4%B8%89%26x");
    EXPECT_EQ(query(url, "device"), "ios");
    EXPECT_EQ(query(url, "imel"), kAdvertisingId);
    EXPECT_EQ(query(url, "gameid"), "game1");
    EXPECT_EQ(query(url, "logintime"), "1700000000");
    // The signature covers the name as it is, with its space and ampersand. Signing the encoded
    // name would give another hash.
    EXPECT_EQ(query(url, "sign"),
              ChannelStrings::md5String("username=张 三&x&appkey=task.page-ky&logintime=1700000000"));
}

TEST_F(JVSuTabBarVCTest, EachOpeningSignsItsOwnTime) {
    openCentre();
    const std::string first = std::dynamic_pointer_cast<JVSuWebVC>(root(2))->url;
    mine()->goBack();
    // Moves the clock on, so that the second opening gets a different logintime.
    advance(5);
    ASSERT_FALSE(shownCentre());
    openCentre();
    const std::string second = std::dynamic_pointer_cast<JVSuWebVC>(root(2))->url;
    EXPECT_NE(query(first, "logintime"), query(second, "logintime"));
    EXPECT_NE(query(first, "sign"), query(second, "sign"));
    // Recomputes the signature from the time each address carries, which shows that time and
    // signature belong to the same opening.
    for (const std::string& url : {first, second}) {
        EXPECT_EQ(query(url, "sign"), ChannelStrings::md5String("username=demo01&appkey=task.page-ky&logintime=" +
                                                                query(url, "logintime")));
    }
}

TEST_F(JVSuTabBarVCTest, TheServicePageCarriesTheAccountEncoded) {
    // The space must come out as %20 in the address.
    state().setChanelid("c p");
    EXPECT_EQ(JVSuTabBarVC::servicePageUrl(),
              std::string(kBaseUrl) + "sdkservicesdk/sdk_kefu_index?username=demo01&type=ios&cpsId=c%20p&appid=app1");
}

}  // namespace
