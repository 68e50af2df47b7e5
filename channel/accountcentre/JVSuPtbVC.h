#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/base/JVBaseVC.h"
#include "platform/base/Value.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace ui

// "平台币充值": buys platform coins. The player picks one of six preset amounts or
// types one, picks Alipay (the preset way; paid in the Alipay app) or WeChat (paid in
// a web page), and pays; the balance is asked for when the screen loads, after an
// Alipay payment reported as "充值成功" and whenever the WeChat page reports back.
// The opener sets dataDic ("avatar", "money") and, to hear of new balances,
// doRefreshBlock, before the view loads. Storyboard "JVSuTabBarVC", identifier
// "JVSuPtbVC". Main queue.
class JVSuPtbVC : public JVBaseVC {
public:
    static constexpr char kTitle[] = "平台币充值";
    static constexpr char kBadAmount[] = "请输入有效金额";
    static constexpr char kPaid[] = "充值成功";
    static constexpr char kSelectedMark[] = "qel_pay_btnSelectedBg.png";
    static constexpr char kNormalMark[] = "qel_pay_btnNormalBg.png";
    static constexpr int kFirstPriceTag = 10;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // Actions of the scene: an amount button (tags 10 to 15), a pay-way button, the
    // pay button.
    void doSelectedPriceBtn(ui::Button& sender);
    void payTypeBtnClick(ui::Button& sender);
    void doPay();
    // Asks for the balance on a later turn of the main queue.
    void paySuccess();
    // The balance request ("Ttbpay/getTTB"); a reply with "z" 1 shows "b".
    void doCheckPtb();

    // Typing an amount drops the preset one.
    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    // The amount to pay for a typed text: a plain positive decimal ("12", "0.5",
    // "12.") rounded half up to one decimal ("12.345" 12.3, "12.35" 12.4); none for
    // anything else, also for an amount that rounds to 0.0.
    static std::optional<std::string> typedAmount(const std::string& text);

    base::Value dataDic = base::Value::object();
    std::function<void(const std::string& balance)> doRefreshBlock;

    // Outlets.
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> ptbL;
    std::shared_ptr<ui::View> priceView;
    std::shared_ptr<ui::TextField> priceF;
    std::shared_ptr<ui::Button> alipayBtn;
    std::shared_ptr<ui::Button> wxBtn;
    std::shared_ptr<ui::ImageView> alipayIcon;
    std::shared_ptr<ui::ImageView> wxIcon;
    std::shared_ptr<ui::View> moneyView;
    std::shared_ptr<ui::View> aliView;
    std::shared_ptr<ui::View> wxView;
    std::shared_ptr<ui::Button> payBtn;

    std::weak_ptr<ui::Button> priceBtn;  // the preset chosen; none while an amount is typed
    std::weak_ptr<ui::Button> nowBtn;    // the pay way chosen
    std::vector<std::string> pricesArr;
    std::string money;

private:
    void _initUI();
    void payByAlipay();
    void payByWeChat();
    void toast(const std::optional<std::string>& message);
    bool isLayout = false;
};
