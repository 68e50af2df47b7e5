#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "channel/base/JVBaseVC.h"
#include "platform/base/Value.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
class JVLoginRzView;
class JVLoginWebView;
class JVSuBangView;
class JVSuForgetView;
class JVSuJieView;

// The account centre's first tab, "我的": the player's profile and balances from
// "sdkhomexiao/index", and the hub of the account: ledgers, vouchers, sub-accounts,
// messages, reservations, the box app, the service chat, phone binding, password
// reset, the real-name check, copying the account, the automatic-login and
// floating-button switches, and logout. Storyboard "JVSuTabBarVC", identifier
// "JVSuUserVC"; the other screens it opens come from the same storyboard (a screen
// not registered there is not opened). Main queue.
class JVSuUserVC : public JVBaseVC {
public:
    static constexpr char kStoryboard[] = "JVSuTabBarVC";
    static constexpr char kRzDetailPath[] = "Agreement/Information2";
    static constexpr char kTitleLevelPath[] = "Agreement/tx";
    static constexpr double kPayPicLeftWithVip = 60;
    static constexpr double kPayPicLeftWithoutVip = 5;
    // The buttons tagged 10 to 13 stand their image above their title, this far apart.
    static constexpr double kButtonImageTitleSpace = 4;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The profile request; a reply with "a" 1 replaces dic and fills the page. Only
    // the latest request's answer is taken: a profile read before a change the
    // player made (a phone bound, a message read) cannot come back last.
    void loadData();
    void setUpUI();
    void setIsBang(bool bound);
    void setIsRz(bool passed);
    bool isBang() const { return isBang_; }
    bool isRz() const { return isRz_; }
    const base::Value& dic() const { return dic_; }
    // The leading distance of payPic from where the VIP badge starts.
    double payPicLeft() const { return payPicLeft_; }

    // Actions of the storyboard's controls.
    // Closes the whole account centre; the floating button shows again unless the
    // player hid it.
    void goBack();
    void doLogout();
    void doCopy();
    void doAutoLoginBtnClick(ui::Button& sender);
    void doShowOrHideSuspenBtn(ui::Button& sender);
    void doShowAlterWarnUser();
    void goToPtbVc();
    void goToBillVc();
    void goToStarsVc();
    void goToCouponVc();
    void goToSubNameVC();
    // Tag 10 opens the box app, 11 the message centre, 12 the service chat, any
    // other the reservations.
    void goToOtherVC(ui::Button& sender);
    void goToWebVc();
    void showBangView();
    void showForgetView();
    void goToRz();
    void goToDetailWebVc();
    void goToReceiveWebVcWithUrl(const std::string& url);

    // The outside service chat page: the setting channelChatBaseURL followed by
    // "webchatbot/h5chat.html" with the settings channelChatSysNum and
    // channelChatSourceId and the language "zh_CN".
    static std::string chatPageUrl();

    // Outlets.
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::ImageView> onePic;
    std::shared_ptr<ui::ImageView> twoPic;
    std::shared_ptr<ui::View> userView;
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::ImageView> vipPic;
    std::shared_ptr<ui::ImageView> payPic;
    std::shared_ptr<ui::Label> nickL;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> xiaohao_nickL;
    std::shared_ptr<ui::Label> ptbL;
    std::shared_ptr<ui::Label> djqL;
    std::shared_ptr<ui::Label> xinL;
    std::shared_ptr<ui::View> couponView;
    std::shared_ptr<ui::Label> couponMoneyL;
    std::shared_ptr<ui::Label> couponNumL;
    std::shared_ptr<ui::View> btnsView;
    std::shared_ptr<ui::Label> msgNumL;
    std::shared_ptr<ui::View> infoView;
    std::shared_ptr<ui::View> setView;
    std::shared_ptr<ui::Label> mobileTitleL;
    std::shared_ptr<ui::Label> mobileL;
    std::shared_ptr<ui::Label> rzL;
    std::shared_ptr<ui::Button> autoLoginBtn;
    std::shared_ptr<ui::Button> suspendStatusBtn;
    std::shared_ptr<ui::Label> versionL;
    std::shared_ptr<ui::Button> backBtn;

    // The Mine page logout block the shell gives.
    std::function<void()> logoutBlock;

    // Made on first use, then kept.
    std::shared_ptr<ui::View> coverView();
    std::shared_ptr<JVSuBangView> bangView();
    std::shared_ptr<JVSuJieView> jieView();
    std::shared_ptr<JVSuForgetView> forgetView();
    std::shared_ptr<JVLoginRzView> rzView();
    std::shared_ptr<JVLoginWebView> webView();

private:
    // Places dialog centred on the cover and the cover over the page.
    void showOnCover(const std::shared_ptr<ui::View>& dialog);
    // Pushes the storyboard screen of that identifier, when there is one.
    std::shared_ptr<ui::ViewController> pushScene(const std::string& identifier);
    // The ledger of platform coins, star coins or (neither) vouchers.
    void pushLedger(bool platformCoins, bool starCoins);
    // The message centre, whose reads lower the unread badge.
    void pushMessageCentre();
    void pushWebPage(const std::string& name, const std::string& url);
    void toast(const std::optional<std::string>& message);

    base::Value dic_;
    bool isBang_ = false;
    bool isRz_ = false;
    bool isFirst = false;
    bool isLayout = false;
    // Raised by every profile request; an answer of an older one is dropped.
    uint64_t profileGeneration_ = 0;
    double payPicLeft_ = kPayPicLeftWithoutVip;
    std::shared_ptr<ui::View> coverView_;
    std::shared_ptr<JVSuBangView> bangView_;
    std::shared_ptr<JVSuJieView> jieView_;
    std::shared_ptr<JVSuForgetView> forgetView_;
    std::shared_ptr<JVLoginRzView> rzView_;
    std::shared_ptr<JVLoginWebView> webView_;
};
