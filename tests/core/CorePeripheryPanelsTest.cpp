/*
 * Places the age badge on a test window, drags and taps it, and checks what reaches the fake
 * loader and the window. A tap disables the badge and sends one notice request; the answer becomes
 * either a notice panel or a message on the core's overlay, and the badge is enabled again. The
 * tests drain the queue after each answer, before they look for the panel or the message. The last
 * test hands the panels to the core, where a login start places the badge and a role report
 * removes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreOverlay.h"
#include "core/CorePeripheryPanels.h"
#include "core/VZJHEnterGameView.h"
#include "core/VZJHFloatBallAge.h"
#include "core/VZJHInitNoticeView.h"
#include "core/VZJHNoticeView.h"
#include "core/ZOVCoreEntity.h"
#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "tests/core/support/PanelTest.h"

using base::Value;

namespace {

const char kNoticeUrl[] = "https://gameservice.test/notice/index?game_id=1001&platform_id=256";

}  // namespace

class CorePeripheryPanelsTest : public testsupport::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        root_ = std::make_shared<ui::ViewController>();
        window_->setRootViewController(root_);
        // setAgeButton takes the badge's place from the configuration at the time of the call, so
        // a test that needs another position writes it again before placing the badge.
        writeConfiguration({{"age", "12"}, {"position", "1,100"}});
    }
    // Searches the window afresh at each call and gives a null pointer when no such panel is
    // there, so it also serves the checks that nothing was shown.
    template <typename Panel>
    std::shared_ptr<Panel> shown() {
        return testsupport::findView<Panel>(window_);
    }

    std::shared_ptr<CorePeripheryPanels> panels_ = std::make_shared<CorePeripheryPanels>();
    std::shared_ptr<ui::ViewController> root_;
};

// A second placing keeps both the badge and the place it was dragged to. After a removal the next
// placing makes a new badge, which starts from the configured place again and not from where the
// old one was left.
TEST_F(CorePeripheryPanelsTest, TheBadgeLivesFromItsPlacingUntilItsRemoval) {
    panels_->setAgeButton("256");
    const auto badge = panels_->ageBtn();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->superview(), root_->view());
    EXPECT_EQ(root_->view()->subviews().back(), badge);
    // With position "1,100" in a window 667 wide, x is 667 - 35 - 2 = 630, which leaves 2 points
    // to the right edge, and y is the 100 from the configuration.
    EXPECT_EQ(badge->frame(), ui::Rect(667 - 35 - 2, 100, 35, 55));
    EXPECT_EQ(badge->delegate(), panels_);

    testsupport::pan(badge->center(), {300, 200});
    panels_->setAgeButton("256");
    EXPECT_EQ(panels_->ageBtn(), badge) << "a badge on screen stays where it is";
    EXPECT_EQ(badge->center(), ui::Point(300, 200));

    panels_->removeAgeButton();
    EXPECT_FALSE(panels_->ageBtn());
    // The old badge must have left the view tree as well: forgetting it in the panels alone would
    // leave it on the screen with nothing to remove it.
    EXPECT_FALSE(badge->superview());
    panels_->setAgeButton("256");
    ASSERT_TRUE(panels_->ageBtn());
    EXPECT_NE(panels_->ageBtn(), badge);
    EXPECT_EQ(panels_->ageBtn()->frame(), ui::Rect(667 - 35 - 2, 100, 35, 55));
}

// A position of one number, of three, or of none leaves ageBtn() empty, where the two numbers of
// "1,100" from SetUp place a badge.
TEST_F(CorePeripheryPanelsTest, NoPlaceNoBadge) {
    for (const char* position : {"100", "1,2,3", ""}) {
        writeConfiguration({{"age", "12"}, {"position", position}});
        panels_->setAgeButton("256");
        EXPECT_FALSE(panels_->ageBtn()) << position;
    }
}

TEST_F(CorePeripheryPanelsTest, WithoutARootControllerTheBadgeLiesOnTheWindow) {
    // Replaces the window from SetUp by one that was given no root controller, so the badge has no
    // controller's view to go to and the window itself takes it.
    window_ = makeKeyWindow();
    panels_->setAgeButton("256");
    ASSERT_TRUE(panels_->ageBtn());
    EXPECT_EQ(panels_->ageBtn()->superview(), window_);
}

TEST_F(CorePeripheryPanelsTest, ATapShowsTheGamesNotice) {
    panels_->setAgeButton("256");
    const auto badge = panels_->ageBtn();
    // The tap disables the badge before a reply has come, and this is what keeps the second tap
    // from sending another request.
    testsupport::tap(badge);
    EXPECT_FALSE(badge->isEnabled());
    testsupport::tap(badge);
    ASSERT_EQ(loader().requests().size(), 1u) << "a second tap while loading sends nothing";
    EXPECT_EQ(loader().lastRequest().method, "GET");
    EXPECT_EQ(loader().lastRequest().url, kNoticeUrl);

    ASSERT_TRUE(loader().respondJson({{"code", 200}, {"data", {{"title", "健康游戏公告"}, {"content", "适度游戏益脑"}}}}));
    drain();
    EXPECT_TRUE(badge->isEnabled());
    const auto notice = shown<VZJHNoticeView>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->titleLabel()->text(), "健康游戏公告");
    EXPECT_EQ(notice->textView()->text(), "适度游戏益脑");
    EXPECT_EQ(window_->subviews().back(), notice);
}

TEST_F(CorePeripheryPanelsTest, AFailedNoticeSaysSoAndFreesTheBadge) {
    panels_->setAgeButton("256");
    const auto badge = panels_->ageBtn();
    struct Case {
        std::function<bool(net::FakeLoader&)> answer;
        const char* message;
    };
    // The reply's own msg is shown when there is one. A reply without it and an HTML page with
    // status 502 both fall back to the general server text, and a timeout has a text of its own.
    const Case cases[] = {
        {[](net::FakeLoader& loader) { return loader.respondJson({{"code", 500}, {"msg", "busy"}}); }, "busy"},
        {[](net::FakeLoader& loader) { return loader.respondJson({{"code", 500}}); }, "服务器错误"},
        {[](net::FakeLoader& loader) {
             net::Response gatewayPage;
             gatewayPage.status = 502;
             gatewayPage.body = "<html><body><h1>502 Bad Gateway</h1></body></html>";
             return loader.respond(gatewayPage);
         },
         "服务器错误"},
        {[](net::FakeLoader& loader) { return loader.timeOut(); }, "网络请求超时，请稍后重试！"},
    };
    for (const Case& c : cases) {
        watch(coreMessageOverlay());
        // The same badge serves all the cases, so one left disabled by a failure would send no
        // request in the next case and leave nothing to answer.
        testsupport::tap(badge);
        ASSERT_TRUE(c.answer(loader()));
        drain();
        EXPECT_TRUE(badge->isEnabled());
        EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{c.message});
        EXPECT_FALSE(shown<VZJHNoticeView>());
    }
}

// A "200" reply without a notice is no notice: it says so instead of showing a
// panel titled "(null)"; a notice without one of its texts shows that text empty.
TEST_F(CorePeripheryPanelsTest, ANoticeWithoutItsTextsShowsNoNull) {
    panels_->setAgeButton("256");
    const auto badge = panels_->ageBtn();
    struct Case {
        const char* reply;
        bool panel;
        const char* title;
        const char* content;
    };
    // One text is enough for a panel. With code 200 but no data, data that is no object, or both
    // texts null, the reply is treated as a failure and gives the general server text.
    const Case cases[] = {
        {R"({"code":200})", false, "", ""},
        {R"({"code":200,"data":null})", false, "", ""},
        {R"({"code":200,"data":{}})", false, "", ""},
        {R"({"code":200,"data":"公告"})", false, "", ""},
        {R"({"code":200,"data":{"title":null,"content":null}})", false, "", ""},
        {R"({"code":200,"data":{"title":"健康游戏公告"}})", true, "健康游戏公告", ""},
        {R"({"code":200,"data":{"content":"适度游戏益脑","title":null}})", true, "", "适度游戏益脑"},
    };
    for (const Case& c : cases) {
        watch(coreMessageOverlay());
        testsupport::tap(badge);
        ASSERT_TRUE(loader().respondJson(base::Json::parse(c.reply).value()));
        drain();
        const auto notice = shown<VZJHNoticeView>();
        EXPECT_EQ(bool(notice), c.panel) << c.reply;
        if (notice) {
            EXPECT_EQ(notice->titleLabel()->text(), c.title) << c.reply;
            EXPECT_EQ(notice->textView()->text(), c.content) << c.reply;
            EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty()) << c.reply;
            // Takes the panel off the window, so that the next case cannot find this one in place
            // of its own.
            notice->dissmiss();
            drain();
        } else {
            EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"服务器错误"}) << c.reply;
        }
    }
}

TEST_F(CorePeripheryPanelsTest, ASlowNoticeKeepsTheBadgeUntilItAnswers) {
    panels_->setAgeButton("256");
    const auto badge = panels_->ageBtn();
    testsupport::tap(badge);
    // No timer may free the badge: after 2.5 seconds without an answer it is still disabled, and
    // the reply is what enables it.
    advance(2.5);
    EXPECT_FALSE(badge->isEnabled());
    testsupport::tap(badge);
    EXPECT_EQ(loader().requests().size(), 1u) << "a second tap while the notice loads sends nothing";
    ASSERT_TRUE(loader().respondJson({{"code", 200}, {"data", {{"title", "公告"}, {"content", "内容"}}}}));
    drain();
    EXPECT_TRUE(badge->isEnabled());
    EXPECT_EQ(window_->subviewsOfType<VZJHNoticeView>().size(), 1u);
}

TEST_F(CorePeripheryPanelsTest, StartUpNoticeChooserAndImages) {
    const Value notice = {{"notice_title", "开服公告"}, {"notice_type", "1"}};
    panels_->showInitNotice({{"code", 200}, {"data", {{"notice_data", notice}}}});
    ASSERT_TRUE(shown<VZJHInitNoticeView>());
    EXPECT_EQ(shown<VZJHInitNoticeView>()->titleLabel()->text(), "开服公告");

    std::vector<std::string> handedBack;
    panels_->openEnterView("256", [&](const std::string& token, const std::string& userId) {
        handedBack = {token, userId};
    });
    const auto chooser = shown<VZJHEnterGameView>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->platform_id(), "256");
    // The platform id given to openEnterView travels as plat_id. The check reads the last request,
    // so it has to come before updateSourceImages sends the next one.
    EXPECT_EQ(loader().lastRequest().url, "https://gameservice.test/usertrumpet/index?game_id=1001&plat_id=256");

    panels_->updateSourceImages();
    EXPECT_EQ(loader().lastRequest().url, "https://gameservice.test/api/v1/menu/imgUrl/findMenuImg/1001/1");
}

// Runs the real panels inside the core. Launching places no badge; the login start does, and the
// role report takes it off.
TEST_F(CorePeripheryPanelsTest, InTheCoreTheBadgeShowsFromTheLoginStartUntilTheFirstRoleReport) {
    core().setPeriphery(panels_);
    core().didFinishLaunching(Value::object());
    EXPECT_FALSE(panels_->ageBtn());
    core().vzjh_lightLoginStart();
    const auto badge = panels_->ageBtn();
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->superview());
    testsupport::screenshot("age_badge_in_game_landscape");

    core().vzjh_superRoleUpdate(R"({"role_id":"7","role_name":"r","service_id":"1","service_name":"s"})");
    EXPECT_FALSE(panels_->ageBtn());
    EXPECT_FALSE(badge->superview());
    // A report with no badge on screen must neither fail nor bring one back.
    core().vzjh_superRoleUpdate("{}");
    EXPECT_FALSE(panels_->ageBtn());

    // Lets the login guard run out first, since a login start inside that time could be dropped
    // and would then place no badge.
    advance(CoreLogin::kLoginGuardSeconds);
    core().vzjh_lightLoginStart();
    ASSERT_TRUE(panels_->ageBtn());
    EXPECT_NE(panels_->ageBtn(), badge);
}
