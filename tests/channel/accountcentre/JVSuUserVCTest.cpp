/*
 * Exercises the first page of the account centre: the profile it loads and displays, the screens
 * and dialogs it opens, its two switches, the copy action and the ways it closes. The fixture
 * opens the centre, which already sends one profile request; answerProfile() answers with a
 * standard profile in which a test replaces single uinfo values. Phone, password and real-name
 * dialogs sit on one shared cover, and dialogOnCover() finds them there. The page keeps its
 * binding and real-name states as flags that both profile replies and dialog blocks change, and
 * those flags choose what opens next. Loading the profile again must come before answering it
 * again.
 */
#include "channel/accountcentre/JVSuUserVC.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "channel/accountcentre/JVSuBangView.h"
#include "channel/accountcentre/JVSuBillVC.h"
#include "channel/accountcentre/JVSuCouponVC.h"
#include "channel/accountcentre/JVSuJieView.h"
#include "channel/accountcentre/JVSuMyOrderVC.h"
#include "channel/accountcentre/JVSuSubNameVC.h"
#include "channel/accountcentre/JVUserMsgVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/JVImage.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVLoginWebView.h"
#include "channel/login/JVSuForgetView.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/UiTest.h"

namespace {

class JVSuUserVCTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        // Opening the centre shows this page and so sends the first profile request, which stays
        // unanswered until a test replies.
        openCentre();
        page = mine();
    }
    size_t profileRequests() { return requestsTo(ChannelPaths::kSdkhomexiaoIndex).size(); }
    size_t stackDepth() const { return page->navigationController()->viewControllers().size(); }
    // The dialog shown on the page's cover, if any.
    template <typename T>
    std::shared_ptr<T> dialogOnCover() const {
        auto cover = page->coverView();
        // A cover that is not on the page means that no dialog is open, whatever the cover still
        // holds. The cast also accepts classes derived from T.
        if (!cover->superview()) return nullptr;
        for (const auto& view : cover->subviews()) {
            if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
        }
        return nullptr;
    }
    static bool toastShows(const std::string& text) { return testsupport::findByText(text) != nullptr; }

    std::shared_ptr<JVSuUserVC> page;
};

TEST_F(JVSuUserVCTest, TheFirstAppearanceAsksForTheProfileOnceWithTheLoginState) {
    ASSERT_EQ(profileRequests(), 1u);
    const base::Value params = requestsTo(ChannelPaths::kSdkhomexiaoIndex).front();
    // The whole object is compared, so a key too many fails as well.
    EXPECT_EQ(params, base::Value({{"username", "demo01"},
                                   {"appid", "app1"},
                                   {"gid", "game1"},
                                   {"xiaohao_id", "7"},
                                   {"cpsId", "cps1"}}));
    EXPECT_EQ(page->versionL->text(), "4");
}

TEST_F(JVSuUserVCTest, TheProfileReplyFillsThePage) {
    // Replaces weidu alone; the other values checked here come from the standard profile.
    answerProfile({{"weidu", 3}});
    // Some labels put fixed words before the server's value and others show it bare, which matters
    // below, where unusable values leave the fixed words standing.
    EXPECT_EQ(page->nickL->text(), "玩家demo01");
    EXPECT_EQ(page->nameL->text(), "账号：demo01");
    EXPECT_EQ(page->xiaohao_nickL->text(), "小号名：小号1");
    EXPECT_EQ(page->ptbL->text(), "1000");
    EXPECT_EQ(page->djqL->text(), "50.00");
    EXPECT_EQ(page->xinL->text(), "30.00");
    EXPECT_EQ(page->couponMoneyL->text(), "￥25");
    EXPECT_EQ(page->couponNumL->text(), "共2张");
    EXPECT_EQ(page->mobileTitleL->text(), "更换手机号");
    EXPECT_EQ(page->mobileL->text(), "138****0001");
    EXPECT_EQ(page->rzL->text(), "已认证");
    EXPECT_TRUE(page->isBang());
    EXPECT_TRUE(page->isRz());
    EXPECT_FALSE(page->msgNumL->isHidden());
    EXPECT_EQ(page->msgNumL->text(), "3");
    // The page keeps the reply's payload as well, so values without a label of their own can be
    // read from it later.
    EXPECT_EQ(page->dic()["uinfo"]["user_login"], "demo01");
}

// An avatar address of any length from the server is taken as an address.
TEST_F(JVSuUserVCTest, ALongAvatarAddressIsLoaded) {
    // Thirty thousand characters in one path make sure that no length limit turns the address
    // down.
    const std::string avatar = "http://channel.test/" + std::string(30000, 'a') + ".png";
    answerProfile({{"avatar", avatar}});
    EXPECT_EQ(page->iconView->imageURL(), avatar);
    EXPECT_EQ(page->nameL->text(), "账号：demo01");
}

// An avatar that is no address the page can load (empty, missing, a relative path,
// "null", no text) shows the default picture in place of the picture shown before.
TEST_F(JVSuUserVCTest, AnAvatarThatIsNoAddressShowsTheDefaultPicture) {
    constexpr char kAvatar[] = "http://img.test/avatar.png";
    // The default picture is recognised by its name, so the checks below compare names and not
    // pixels.
    const std::string placeholder = JVImage::sdkImageNamed("jv_noPic.png")->name();
    answerProfile({{"avatar", kAvatar}});
    const auto& sent = loader().requests();
    // respond() takes a position in the loader's list of requests, so the avatar's request is
    // looked up by its address among all that were sent.
    const auto image =
        std::find_if(sent.begin(), sent.end(), [&](const net::Request& r) { return r.url == kAvatar; });
    // Has to stop the test here: without a match, the difference below would be a position past
    // the last request.
    ASSERT_NE(image, sent.end());
    loader().respond(static_cast<size_t>(image - sent.begin()),
                     testsupport::replyWith(testsupport::pngOf(ui::Color::red())));
    drain();
    const auto avatarPicture = page->iconView->image();
    ASSERT_TRUE(avatarPicture);
    ASSERT_NE(avatarPicture->name(), placeholder) << "the player's own picture";

    const base::Value avatars[] = {"", "/uploads/a.png", "null", {{"url", kAvatar}}, nullptr};
    for (const base::Value& avatar : avatars) {
        // Each round puts the player's picture back first. Otherwise the default left by the
        // previous round would satisfy the check without the page having done anything.
        page->loadData();
        answerProfile({{"avatar", kAvatar}});
        ASSERT_TRUE(page->iconView->image());
        // No image answer is given in this round, so the picture has to come from the one loaded
        // earlier.
        ASSERT_NE(page->iconView->image()->name(), placeholder) << "the player's picture shows again";
        page->loadData();
        answerProfile({{"avatar", avatar}});
        ASSERT_TRUE(page->iconView->image()) << avatar.dump();
        EXPECT_EQ(page->iconView->image()->name(), placeholder) << avatar.dump();
        // An empty address shows that the view has also let go of the old one and does not merely
        // cover it with the default.
        EXPECT_EQ(page->iconView->imageURL(), "") << avatar.dump();
    }
}

TEST_F(JVSuUserVCTest, ReplyValuesThatChangeTheLook) {
    struct Case {
        const char* name;
        base::Value uinfo;
        std::function<void(const JVSuUserVC&)> check;
    };
    const ui::Color grey = ui::Color::fromHex("#999999");
    // Each row replaces a few values of the standard profile and checks what changes. The unread
    // count shows the two readings of a fraction: the number 3.7 counts as 3, while the text "3.7"
    // is no count and hides the badge, just as 0 and null do.
    const Case cases[] = {
        {"no unread messages", {{"weidu", 0}}, [](const JVSuUserVC& p) { EXPECT_TRUE(p.msgNumL->isHidden()); }},
        {"unread count missing", {{"weidu", nullptr}}, [](const JVSuUserVC& p) { EXPECT_TRUE(p.msgNumL->isHidden()); }},
        {"unread count with a fraction", {{"weidu", 3.7}},
         [](const JVSuUserVC& p) {
             EXPECT_FALSE(p.msgNumL->isHidden());
             EXPECT_EQ(p.msgNumL->text(), "3") << "the count's whole part";
         }},
        {"unread count written with a fraction", {{"weidu", "3.7"}},
         [](const JVSuUserVC& p) { EXPECT_TRUE(p.msgNumL->isHidden()) << "no count"; }},
        {"no VIP badge", {{"vippic", ""}},
         [](const JVSuUserVC& p) {
             EXPECT_TRUE(p.vipPic->isHidden());
             // Without a badge, payPic moves up to the left edge at 5.
             EXPECT_EQ(p.payPicLeft(), 5);
         }},
        {"a VIP badge", {{"vippic", "http://channel.test/vip.png"}},
         [](const JVSuUserVC& p) {
             EXPECT_FALSE(p.vipPic->isHidden());
             EXPECT_EQ(p.payPicLeft(), 60);
             // With a badge, payPic starts at 60, so a distance of 55 puts the badge itself at 5,
             // the place payPic takes when there is none.
             EXPECT_EQ(p.payPic->x() - p.vipPic->x(), 55);
         }},
        {"no nickname", {{"nicename", ""}}, [](const JVSuUserVC& p) { EXPECT_EQ(p.nickL->text(), "昵称"); }},
        {"no phone", {{"ismobile", false}},
         [grey](const JVSuUserVC& p) {
             EXPECT_EQ(p.mobileTitleL->text(), "手机绑定");
             EXPECT_EQ(p.mobileL->text(), "去绑定");
             EXPECT_EQ(p.mobileL->textColor(), grey);
         }},
        {"not real-named", {{"id_card", "0"}},
         [grey](const JVSuUserVC& p) {
             EXPECT_EQ(p.rzL->text(), "未认证");
             EXPECT_EQ(p.rzL->textColor(), grey);
         }},
        {"missing balances read empty", {{"money", nullptr}, {"djq", nullptr}},
         [](const JVSuUserVC& p) {
             EXPECT_EQ(p.ptbL->text(), "");
             EXPECT_EQ(p.djqL->text(), "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new request, and since the answer is the standard profile plus
        // the case's own values, nothing carries over from the case before.
        page->loadData();
        answerProfile(c.uinfo);
        c.check(*page);
    }
}

// A profile value that is no text (an object, a list, true) shows nothing in its
// place, never its description; a count that is no number counts 0.
TEST_F(JVSuUserVCTest, AProfileValueThatIsNoTextShowsNothing) {
    base::Value reply = profileReply({{"user_login", {{"a", 1}}},
                                      {"nicename", base::Value::array({"x"})},
                                      {"money", {{"n", 1}}},
                                      {"djq", base::Value::array({1})},
                                      {"starcoin", true},
                                      {"weidu", {{"n", 3}}}});
    // The coupon figures lie beside uinfo in the payload, so they are replaced by hand and not
    // through profileReply's argument.
    reply["c"]["coupon"] = {{"money", base::Value::array()}, {"count", {{"n", 2}}}};
    replyTo(ChannelPaths::kSdkhomexiaoIndex, reply);
    EXPECT_EQ(page->nameL->text(), "账号：");
    EXPECT_EQ(page->nickL->text(), "昵称");
    EXPECT_EQ(page->ptbL->text(), "");
    EXPECT_EQ(page->djqL->text(), "");
    EXPECT_EQ(page->xinL->text(), "");
    EXPECT_EQ(page->couponMoneyL->text(), "￥");
    EXPECT_EQ(page->couponNumL->text(), "共0张");
    EXPECT_TRUE(page->msgNumL->isHidden());
}

TEST_F(JVSuUserVCTest, ARefusalOrAFailureShowsAToastAndKeepsThePage) {
    answerProfile();
    page->loadData();
    replyTo(ChannelPaths::kSdkhomexiaoIndex, {{"a", 0}, {"b", "登录已过期"}});
    // Here the server's own words are shown, unlike on the sub-account screen, where a refused
    // list is silent.
    EXPECT_TRUE(toastShows("登录已过期"));
    EXPECT_EQ(page->nameL->text(), "账号：demo01");
    page->loadData();
    failRequest(ChannelPaths::kSdkhomexiaoIndex);
    EXPECT_TRUE(toastShows("服务器错误"));
    EXPECT_EQ(page->ptbL->text(), "1000");
    // The toast of the failure above has the same text as the one expected next and must be gone
    // before it is looked for.
    advance(5);
    page->loadData();
    answer(Answer::Undecodable);
    EXPECT_TRUE(toastShows("服务器错误")) << "an answer that did not decode says so too";
    page->loadData();
    // a arrives as the text "1" and still counts as accepted, so the page is filled again, this
    // time from an empty payload: the account label loses its name. A refusal would have kept it.
    replyTo(ChannelPaths::kSdkhomexiaoIndex, {{"a", "1"}, {"b", "ok"}, {"c", "not a dictionary"}});
    EXPECT_EQ(page->nameL->text(), "账号：") << "a payload that is no dictionary reads as empty";
}

TEST_F(JVSuUserVCTest, OnlyTheLatestProfileFillsThePage) {
    answerProfile();
    // Back to the tab twice in quick succession: the profile read first (the phone not
    // yet bound) answers last.
    page->loadData();
    page->loadData();
    // Two requests are waiting; this answers the newer one, and answerOldestWaiting below then
    // reaches the older one. If the older reply were taken, the phone would read as unbound and
    // the balance would fall back to 1000.
    answerProfile({{"ismobile", true}, {"money", "2000"}});
    EXPECT_TRUE(answerOldestWaiting(ChannelPaths::kSdkhomexiaoIndex, profileReply({{"ismobile", false}, {"money", "1000"}})));
    EXPECT_TRUE(page->isBang());
    EXPECT_EQ(page->ptbL->text(), "2000");

    // An older one lost after the newer one answered says nothing of it.
    page->loadData();
    page->loadData();
    answerProfile({{"money", "3000"}});
    // nullopt leaves the older request without an answer. Its failure must stay silent, because
    // the page already shows newer data.
    EXPECT_TRUE(answerOldestWaiting(ChannelPaths::kSdkhomexiaoIndex, std::nullopt));
    EXPECT_FALSE(toastShows("服务器错误"));
    EXPECT_EQ(page->ptbL->text(), "3000");
}

TEST_F(JVSuUserVCTest, ComingBackToTheTabAsksAgain) {
    answerProfile();
    EXPECT_EQ(profileRequests(), 1u);
    // Leaving for another tab and coming back makes the page appear again, and each appearance
    // sends a request.
    centre->setSelectedIndex(2);
    centre->setSelectedIndex(0);
    drain();
    EXPECT_EQ(profileRequests(), 2u);
}

TEST_F(JVSuUserVCTest, TheWalletRowsOpenTheLedgerOfTheirKindAndTheVoucherScreen) {
    // Holds the page's method together with the two flags its ledger must carry. They exclude each
    // other, and with both off the ledger is the one goToBillVc opens.
    struct Case {
        void (JVSuUserVC::*action)();
        bool isPtb;
        bool isStars;
    };
    for (const Case& c : {Case{&JVSuUserVC::goToPtbVc, true, false}, Case{&JVSuUserVC::goToBillVc, false, false},
                          Case{&JVSuUserVC::goToStarsVc, false, true}}) {
        ((*page).*c.action)();
        drain();
        auto ledger = std::dynamic_pointer_cast<JVSuBillVC>(page->navigationController()->topViewController());
        ASSERT_TRUE(ledger);
        EXPECT_EQ(ledger->isPtb, c.isPtb);
        EXPECT_EQ(ledger->isStars, c.isStars);
        // Goes back to the page before the next action, so the top screen checked in the next
        // round is the one that action pushed.
        page->navigationController()->popViewControllerAnimated(false);
        drain();
    }
    page->goToCouponVc();
    drain();
    EXPECT_TRUE(std::dynamic_pointer_cast<JVSuCouponVC>(page->navigationController()->topViewController()));
}

TEST_F(JVSuUserVCTest, TheFourButtonsStandTheirImageCentredAboveTheirTitle) {
    answerProfile();
    advance(1);
    for (int tag = 10; tag <= 13; ++tag) {
        auto button = std::dynamic_pointer_cast<ui::Button>(page->btnsView->viewWithTag(tag));
        ASSERT_TRUE(button) << tag;
        ASSERT_TRUE(button->currentImage()) << tag;
        // The frames below are the result of the insets, so the button has to be laid out before
        // they are read.
        button->layoutIfNeeded();
        const ui::Rect image = button->imageView()->frame();
        const ui::Rect title = button->titleLabel()->frame();
        const ui::Size titleSize = button->titleLabel()->sizeThatFits({0, 0});
        // Style 0 with a space of 4: 2 points beyond the other part on each inset,
        // which leaves the centred image and title 2 points apart.
        EXPECT_EQ(button->imageEdgeInsets(), ui::EdgeInsets({-titleSize.height - 2, 0, 0, -titleSize.width})) << tag;
        EXPECT_EQ(button->titleEdgeInsets(), ui::EdgeInsets({0, -image.width(), -image.height() - 2, 0})) << tag;
        // The positions come out of divisions and sums of doubles, hence a small tolerance instead
        // of equality.
        EXPECT_NEAR(title.y() - image.maxY(), 2, 1e-9) << tag;
        EXPECT_NEAR(image.midX(), button->bounds().midX(), 1e-9) << tag;
        EXPECT_NEAR(title.midX(), button->bounds().midX(), 1e-9) << tag;
    }
    testsupport::screenshotOf(*page->btnsView, "channel_account_centre_mine_buttons");
}

TEST_F(JVSuUserVCTest, TheFourthButtonOpensTheReservations) {
    // goToOtherVC goes by the tag of the button it is handed, so a loose button with the tag 13
    // does as well as the one on the page.
    ui::Button button;
    button.setTag(13);
    page->goToOtherVC(button);
    drain();
    auto reservations = std::dynamic_pointer_cast<JVSuOrderVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(reservations);
    // The cast above would also succeed for a class derived from JVSuOrderVC, so this line makes
    // sure that it is not the other order screen.
    EXPECT_FALSE(std::dynamic_pointer_cast<JVSuMyOrderVC>(reservations));
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeBookinglist).size(), 1u);
}

TEST_F(JVSuUserVCTest, TheSubAccountScreenGetsTheAvatarAndLogsOutThroughThePage) {
    answerProfile({{"avatar", "http://channel.test/avatar.png"}});
    testsupport::tap(testsupport::findByText("小号管理"));
    advance(1);
    auto screen = std::dynamic_pointer_cast<JVSuSubNameVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(screen);
    // The avatar comes from the profile reply, so the profile has to be answered before the screen
    // is opened.
    EXPECT_EQ(screen->iconUrl, "http://channel.test/avatar.png");
    // The sub-account screen passes its logout back to this page, so the fixture's logout block
    // runs once and the whole centre closes, not merely the pushed screen.
    screen->doLogout();
    advance(1);
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(shownCentre()) << "the logout road closes the centre";
}

TEST_F(JVSuUserVCTest, ReadingAMessageLowersTheUnreadBadgeAtOnce) {
    answerProfile({{"weidu", 2}});
    testsupport::tap(testsupport::findByText("消息中心"));
    advance(1);
    auto messages = std::dynamic_pointer_cast<JVUserMsgVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(messages);
    ASSERT_TRUE(messages->refreshBlock);
    // Calls the block directly, as the message screen would after a message was read. The page
    // counts down by itself, from 2 to 1 and then to 0, without a new profile.
    messages->refreshBlock();
    EXPECT_EQ(page->msgNumL->text(), "1");
    EXPECT_FALSE(page->msgNumL->isHidden());
    messages->refreshBlock();
    EXPECT_TRUE(page->msgNumL->isHidden()) << "the last unread message hides the badge";
    // Coming back makes the page appear again and ask for the profile, and the count in that reply
    // replaces the one kept locally.
    page->navigationController()->popViewControllerAnimated(false);
    advance(1);
    answerProfile({{"weidu", 2}});
    EXPECT_EQ(page->msgNumL->text(), "2") << "the next profile reply shows the server's count";
}

TEST_F(JVSuUserVCTest, WebPagesArePushedWithTheirAddresses) {
    page->goToWebVc();
    advance(1);
    auto titles = std::dynamic_pointer_cast<JVSuWebVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->name, "用户头衔等级说明");
    EXPECT_EQ(titles->url, std::string(kBaseUrl) + "Agreement/tx");
    // Pushed pages have a screen beneath them to return to, which this flag tells them; the web
    // tabs of the centre leave it off.
    EXPECT_TRUE(titles->isShowSuperVc);
    page->navigationController()->popViewControllerAnimated(false);
    drain();

    testsupport::tap(testsupport::findByText("智能客服"));
    advance(1);
    auto service = std::dynamic_pointer_cast<JVSuWebVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(service);
    EXPECT_EQ(service->name, "智能客服");
    // The values are percent-encoded: the space becomes %20 and the ampersand %26. A bare
    // ampersand would end sourceId early and start another parameter.
    EXPECT_EQ(service->url, "http://chat.test/webchatbot/h5chat.html?sysNum=100%201&sourceId=sdk%26ios&lang=zh_CN");
}

TEST_F(JVSuUserVCTest, ThePhoneRowOpensTheDialogThatFitsTheBinding) {
    answerProfile({{"ismobile", false}});
    page->showBangView();
    auto bind = dialogOnCover<JVSuBangView>();
    ASSERT_TRUE(bind);
    EXPECT_EQ(page->coverView()->superview(), page->view());
    // The block gets the number already masked, and the page shows it as given. Flag, title and
    // number change at once, without waiting for another profile reply.
    bind->backBlock("139****0003");
    EXPECT_TRUE(toastShows("绑定成功"));
    EXPECT_TRUE(page->isBang());
    EXPECT_EQ(page->mobileTitleL->text(), "更换手机号");
    EXPECT_EQ(page->mobileL->text(), "139****0003");
    // The dialog's own close takes the shared cover off the page, which leaves it free for the
    // next dialog.
    bind->doClose();
    EXPECT_FALSE(page->coverView()->superview());

    // The same call as before, but the flag set by the binding now leads to the unbinding dialog.
    page->showBangView();
    auto unbind = dialogOnCover<JVSuJieView>();
    ASSERT_TRUE(unbind);
    unbind->backBlock();
    EXPECT_TRUE(toastShows("解绑成功"));
    EXPECT_FALSE(page->isBang());
    // Unbinding restores the look of a profile without a phone.
    EXPECT_EQ(page->mobileL->text(), "去绑定");
}

TEST_F(JVSuUserVCTest, ATapOnThePhoneRowOpensItsDialogAndItsCloseControlTakesItAway) {
    answerProfile();
    testsupport::tap(testsupport::findByText("更换手机号"));
    auto unbind = dialogOnCover<JVSuJieView>();
    ASSERT_TRUE(unbind);
    // Searched within the dialog, so a text of the same name elsewhere on the screen cannot be
    // hit.
    testsupport::tap(testsupport::findByText("关闭", unbind));
    EXPECT_FALSE(page->coverView()->superview());
}

TEST_F(JVSuUserVCTest, PasswordResetNeedsABoundPhone) {
    answerProfile({{"ismobile", false}});
    page->showForgetView();
    EXPECT_TRUE(toastShows("请先绑定手机号"));
    EXPECT_FALSE(dialogOnCover<JVSuForgetView>());
    // Sets the flag without a profile reply, which shows that the flag alone decides whether the
    // form opens.
    page->setIsBang(true);
    page->showForgetView();
    auto form = dialogOnCover<JVSuForgetView>();
    ASSERT_TRUE(form);
    // The form sits on the shared cover and is told so.
    EXPECT_TRUE(form->isShowCover);
}

TEST_F(JVSuUserVCTest, TheRealNameFormOpensOnlyUntilTheCheckIsPassed) {
    // The value true counts as passed here, while the text "0" in the table of looks above counts
    // as not passed.
    answerProfile({{"id_card", true}});
    page->goToRz();
    EXPECT_FALSE(dialogOnCover<JVLoginRzView>());
    page->setIsRz(false);
    page->goToRz();
    auto form = dialogOnCover<JVLoginRzView>();
    ASSERT_TRUE(form);
    // Runs the block as a passed check would; the row changes at once, without a new profile.
    form->rzBlock();
    EXPECT_TRUE(toastShows("认证成功"));
    EXPECT_EQ(page->rzL->text(), "已认证");
    form->goToDetail();
    // The page's web view goes on top of the form and not on the page, where the form's cover
    // would lie over it.
    EXPECT_EQ(page->webView()->superview(), form);
    EXPECT_EQ(page->webView()->url(), std::string(kBaseUrl) + "Agreement/Information2");
}

TEST_F(JVSuUserVCTest, TheFloatingButtonSwitchAsksBeforeItHidesTheButton) {
    auto button = HVJHelperBtn::shared();
    HVJHelperBtn::hide();
    // Selected means that the floating button is wanted, which is the opposite sense of the stored
    // isHideSuspend.
    ASSERT_TRUE(page->suspendStatusBtn->isSelected());
    // The switch does not change at the tap. It waits for the alert's answer, so cancelling leaves
    // both the switch and the stored flag as they were.
    page->doShowOrHideSuspenBtn(*page->suspendStatusBtn);
    drain();
    ASSERT_TRUE(ui::AlertController::topAlert());
    EXPECT_TRUE(ui::AlertController::topAlert()->tapActionWithTitle("取消"));
    advance(1);
    EXPECT_TRUE(page->suspendStatusBtn->isSelected());
    EXPECT_FALSE(state().isHideSuspend());
    EXPECT_EQ(shownCentre(), centre) << "closing the alert leaves the centre open";

    page->doShowOrHideSuspenBtn(*page->suspendStatusBtn);
    drain();
    EXPECT_TRUE(ui::AlertController::topAlert()->tapActionWithTitle("确定"));
    advance(1);
    EXPECT_FALSE(page->suspendStatusBtn->isSelected());
    EXPECT_TRUE(state().isHideSuspend());
    // Switching on asks nothing, so there is no alert to answer here.
    page->doShowOrHideSuspenBtn(*page->suspendStatusBtn);
    EXPECT_TRUE(page->suspendStatusBtn->isSelected());
    EXPECT_TRUE(state().isHideSuspend()) << "switching on again changes only the switch";

    // The switch is on again but isHideSuspend is still set. Closing goes by the stored flag,
    // which is why the floating button stays hidden.
    page->goBack();
    advance(1);
    EXPECT_FALSE(shownCentre());
    EXPECT_TRUE(button->isHidden());
}

TEST_F(JVSuUserVCTest, ClosingShowsTheFloatingButtonAgain) {
    auto button = HVJHelperBtn::shared();
    // Hidden first, so its being visible at the end comes from the closing.
    HVJHelperBtn::hide();
    testsupport::tap(page->backBtn);
    advance(1);
    EXPECT_FALSE(shownCentre());
    EXPECT_FALSE(button->isHidden());
}

TEST_F(JVSuUserVCTest, TheAutomaticLoginSwitchIsStoredAtOnce) {
    ASSERT_TRUE(page->autoLoginBtn->isSelected());
    page->doAutoLoginBtnClick(*page->autoLoginBtn);
    EXPECT_FALSE(page->autoLoginBtn->isSelected());
    // The stored flag is the reverse of the switch: turning the switch off sets isNotAutoLogin,
    // turning it on clears it.
    EXPECT_TRUE(state().isNotAutoLogin());
    page->doAutoLoginBtnClick(*page->autoLoginBtn);
    EXPECT_FALSE(state().isNotAutoLogin());
}

TEST_F(JVSuUserVCTest, CopyPutsTheAccountOnThePasteboardAndSaysSoALittleLater) {
    answerProfile();
    page->doCopy();
    // The first line is the account label's text with its fixed words, the second the
    // sub-account's nickname without any.
    EXPECT_EQ(ui::Pasteboard::general().string(), "账号：demo01\n小号1");
    // The text is copied at once but the toast comes with a delay, so it must be absent here and
    // present after the clock has moved by 0.1.
    EXPECT_FALSE(toastShows("账号复制成功"));
    advance(0.1);
    EXPECT_TRUE(toastShows("账号复制成功"));
}

}  // namespace
