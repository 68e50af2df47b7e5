#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/ui/View.h"
#include "props/core/PropsLogin.h"
#include "props/core/VZJHInfiniteRechargeModel.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZRightViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class InfiniteCoinRain;

// The infinite-recharge page, the gift page of menu 20: the chances left, a wheel
// of amounts (VZJHInfiniteBtn) of which the server's selected one is lit, pointed
// at and tappable, and a timed tapping game on it. A tap asks for confirmation;
// confirmed, the start ("/infinitebrush/start") spends a chance and a count-down of
// six seconds runs, after which every tap on the amount in a five-second window is
// counted (a tip, a growing bar and a coin rain); the count goes to the server
// ("/infinitebrush/end") and the win pop-up shows the amount times the multiplier
// the reply carries (the largest amount when the product is larger); closing it
// resets the page. A refused or failed start, and a refused or failed end, reset
// the page too, say why and reload it (a chance may have been spent all the same);
// a start answered after the screen closed opens no window. A game belongs to the
// login it started under: its end still goes out after a close or a logout, but an
// answer that comes after a logout only resets the page (no win, no text, no reload). The chance pop-up and
// the rules open from their buttons at any time. One logic over the landscape (VZRightViewCell)
// and portrait (VZPorContentGiftCell) base. Main queue only.
template <class Base>
class InfiniteRecharge : public Base {
public:
    static constexpr bool kLandscape = std::is_same_v<Base, VZRightViewCell>;
    static constexpr char kMenuId[] = "20";
    static constexpr char kCountdownKey[] = "InfiniteRecharge";
    static constexpr char kConfirmText[] = "倒计时5秒之后, 点击充值档位5秒, 确认是否开始! ";
    static constexpr double kCountdownSeconds = 6;
    static constexpr double kWindowSeconds = 5;
    static constexpr double kTipSeconds = 0.2;
    // A wheel of this many buttons or more gives its memory back when it goes.
    static constexpr size_t kLargeWheel = 1000;

    using Base::Base;
    ~InfiniteRecharge() override;
    using ui::View::addGestureRecognizer;

    void binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data,
                          long subViewIndex) override;

    // A tap on the selected amount: the landscape button's and the portrait
    // overlay's action.
    void buttonClick();
    void addGestureRecognizer();
    void buyButtonClick();
    void rulebuttonClick();

    const std::shared_ptr<VZJHInfiniteRechargeModel>& model() const { return model_; }
    int64_t step() const { return step_; }
    bool isStart() const { return isStart_; }
    int64_t process() const { return process_; }
    // Whether taps on the amount count now.
    bool isTapWindowOpen() const { return tapWindowOpen_; }
    // The view whose touches the game switches: the selected button (landscape),
    // the light inside it (portrait).
    const std::shared_ptr<ui::View>& selectedBtn() const { return selectedBtn_; }
    // What takes the taps on the selected amount: the button (landscape), the
    // clear overlay above it (portrait).
    const std::shared_ptr<ui::View>& tapTarget() const { return tapTarget_; }
    const InfiniteCoinRain& coinRain() const { return *coinRain_; }
    const std::shared_ptr<ui::ImageView>& countsBgView() const { return countsBgView_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::Button>& buyButton() const { return buyButton_; }
    const std::shared_ptr<ui::ImageView>& progressBg() const { return progressBg_; }
    const std::shared_ptr<ui::ImageView>& progressImg() const { return progressImg_; }
    const std::shared_ptr<ui::Button>& ruleBtn() const { return ruleBtn_; }
    // The wheel's view: each binding puts a new one with the new wheel in its place.
    const std::shared_ptr<ui::View>& propView() const { return propView_; }
    const std::shared_ptr<ui::ImageView>& startImg() const { return startImg_; }
    const std::shared_ptr<ui::ImageView>& tipsImg() const { return tipsImg_; }
    const std::shared_ptr<ui::ImageView>& pointImg() const { return pointImg_; }

protected:
    void drawIt() override;

private:
    static double s(double v);
    static ui::Rect s(const ui::Rect& r);

    const IRConfig* config() const;
    std::shared_ptr<InfiniteRecharge> self();
    // Builds the amount buttons anew from money_list, in a new propView.
    void buildWheel();
    // Adds the buttons of money_list to propView; the cell of the amount in play
    // that carries the pointer, if any.
    std::optional<ui::Point> fillWheel();
    // The column (x) and row (y) of the wheel's entry at index.
    static ui::Point wheelCell(size_t index);
    // Moves the pointer, bouncing, to the button in cell.
    void pointAt(ui::Point cell);
    void delayMethod();
    void startGame();
    void countDown();
    void startPlay();
    void endPlay();
    // A refused or failed start or end: the reset, the reason, and a reload.
    void failed(const base::Value& failure);
    void showWin(const base::Value& reply);
    void reset();
    void setTapTargetEnabled(bool enabled);
    void showProgress();
    void openChances();

    std::shared_ptr<VZJHInfiniteRechargeModel> model_;
    int64_t step_ = 1;
    bool isStart_ = false;
    int64_t process_ = 0;
    bool tapWindowOpen_ = false;
    PropsLogin login_;  // the login the game in play started under
    std::shared_ptr<ui::View> selectedBtn_;
    std::shared_ptr<ui::View> tapTarget_;
    std::shared_ptr<InfiniteCoinRain> coinRain_;  // stops its rain when the page goes
    std::shared_ptr<ui::ImageView> countsBgView_;
    std::shared_ptr<ui::ImageView> countsIcon_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::Button> buyButton_;
    std::shared_ptr<ui::ImageView> progressBg_;
    std::shared_ptr<ui::ImageView> progressImg_;
    std::shared_ptr<ui::Button> ruleBtn_;
    std::shared_ptr<ui::View> propView_;
    size_t wheelEntries_ = 0;  // the buttons of the wheel shown
    std::shared_ptr<ui::ImageView> startImg_;
    std::shared_ptr<ui::ImageView> tipsImg_;
    std::shared_ptr<ui::ImageView> pointImg_;
};

using VZJHInfiniteRechargeCell = InfiniteRecharge<VZRightViewCell>;
using VZJHPorInfiniteRechargeCell = InfiniteRecharge<VZPorContentGiftCell>;
