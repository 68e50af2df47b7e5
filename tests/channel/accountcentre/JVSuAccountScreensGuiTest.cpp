/*
 * Brings up three account centre screens with sample data and saves pictures of them for people to
 * look at. The assertions are few and mainly make sure that the expected screen is on top before
 * it is used. Each test opens its screen first and replies afterwards, because the reply answers a
 * request made by that screen. The clock then moves on a second before a picture is taken.
 */
#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuPtbVC.h"
#include "channel/accountcentre/JVSuSubNameVC.h"
#include "channel/accountcentre/JVSuSuNameCell.h"
#include "channel/accountcentre/JVUserMsgVC.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the sub-account screen, the message centre and the platform-coin
// recharge screen, pushed on the Mine page and filled with sample replies.
class JVSuAccountScreensGuiTest : public testsupport::ChannelCentreTest {
protected:
    // The profile is answered here, so the Mine page already has its data when a test pushes
    // another screen over it.
    void SetUp() override {
        ChannelCentreTest::SetUp();
        openCentre();
        answerProfile({{"weidu", 3}});
    }
    // Looks up the top screen afresh on each call, so it has to be called after the push. The
    // callers' casts give null when another screen is there.
    std::shared_ptr<ui::ViewController> top() { return mine()->navigationController()->topViewController(); }
};

TEST_F(JVSuAccountScreensGuiTest, SubAccounts) {
    mine()->goToSubNameVC();
    advance(1);
    auto screen = std::dynamic_pointer_cast<JVSuSubNameVC>(top());
    ASSERT_TRUE(screen);
    // The rows differ on purpose: one has a full role, one has the last time "0", and one has no
    // role, zone or level at all. Numbers inside the rows come as text.
    replyTo(ChannelPaths::kSdkhomeMyxiaohao,
            {{"a", 1},
             {"c", base::Value::array({{{"rolename", "剑影"}, {"zonename", "双线1服"}, {"rolelevel", "56"},
                                        {"lasttime", "1765700000"}, {"nickname", "小号1"}, {"username", "demo01_1"}},
                                       {{"rolename", "青衣"}, {"zonename", "双线3服"}, {"rolelevel", "32"},
                                        {"lasttime", "0"}, {"nickname", "打金号"}, {"username", "demo01_2"}},
                                       {{"lasttime", "0"}, {"nickname", "仓库号"}, {"username", "demo01_3"}}})}});
    // Layout runs before the cell is fetched, so the table already has the rows of the reply.
    screen->view()->layoutIfNeeded();
    auto second = std::dynamic_pointer_cast<JVSuSuNameCell>(screen->tableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(second);
    testsupport::tap(second->btn);
    advance(1);
    testsupport::screenshot("channel_account_sub_accounts");
    // The add view opens over the same list, so the second picture still has the state left by the
    // tap above.
    screen->addSubName();
    advance(1);
    testsupport::screenshot("channel_account_sub_account_add");
}

TEST_F(JVSuAccountScreensGuiTest, Messages) {
    // This button is not part of any view. Its tag of 11 is enough to make goToOtherVC choose the
    // message centre.
    ui::Button button;
    button.setTag(11);
    mine()->goToOtherVC(button);
    advance(1);
    auto screen = std::dynamic_pointer_cast<JVUserMsgVC>(top());
    ASSERT_TRUE(screen);
    const char* const titles[] = {"充值返利到账通知", "新服开启预告", "账号安全提醒", "版本更新公告", "周末双倍活动"};
    const char* const contents[] = {"您的充值返利已发放到平台币账户，请注意查收。", "新服将于本周五10:00开启，敬请期待。",
                                    "您的账号在新设备登录，如非本人操作请及时修改密码。", "新版本已上线，更新后可体验全新玩法。",
                                    "周末登录游戏即可领取双倍经验加成。"};
    base::Value rows = base::Value::array();
    // Five texts are used twice to fill ten rows. Ids fall from 1015 to 1006 and days from 28 to
    // 19, so the newest is first and the day always has two digits. The first three rows have
    // status "0", the others "1", so both looks are in the picture.
    for (int i = 0; i < 10; ++i) {
        rows.push_back({{"id", 1015 - i},
                        {"status", i < 3 ? "0" : "1"},
                        {"title", titles[i % 5]},
                        {"content", contents[i % 5]},
                        {"addtime", "2026-12-" + std::to_string(28 - i) + " 10:00"},
                        {"url", "http://channel.test/msg"}});
    }
    replyTo(ChannelPaths::kMynewsListnews, {{"a", 1}, {"c", rows}, {"nowpage", 1}, {"allnum", 2}});
    advance(1);
    testsupport::screenshot("channel_account_messages");
}

TEST_F(JVSuAccountScreensGuiTest, Recharge) {
    auto screen = ui::SceneFactory::instantiate<JVSuPtbVC>("JVSuTabBarVC", "JVSuPtbVC");
    // The data is set before the push, so the screen has it by the time its view is shown.
    screen->dataDic = {{"avatar", ""}, {"money", "1000"}};
    mine()->navigationController()->pushViewController(screen, false);
    advance(1);
    replyTo(ChannelPaths::kTtbpayGetTTB, {{"z", 1}, {"b", "1000"}});
    // Prices are found by tag, counted up from the first one, so + 3 is the fourth. The cast is
    // unchecked: the view with that tag has to be a button.
    testsupport::tap(std::static_pointer_cast<ui::Button>(screen->priceView->viewWithTag(JVSuPtbVC::kFirstPriceTag + 3)));
    advance(1);
    testsupport::screenshot("channel_account_recharge");
    // The second picture builds on the first: a price is already chosen when the payment button
    // and the amount field are tapped and 88 is put in.
    testsupport::tap(screen->wxBtn);
    testsupport::tap(screen->priceF);
    screen->priceF->setText("88");
    advance(1);
    testsupport::screenshot("channel_account_recharge_wechat_typed");
}
