#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "props/core/VZJHLuckFlopModel.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZRightViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui
class VZJHPropsButton;

// The lucky-card page, the gift page of menu 19: the platinum and supreme token
// counts with the shop behind them, the two token cards to choose a kind, the
// start button that opens the card-flip game (VZJHThumbCardView), a strip of the
// kinds' prizes, and the chosen kind's streak bar with its grand prize. While one
// kind's streak runs the other cannot be chosen. The server decides every outcome:
// the page shows the model it is bound to, turns a shop choice into one purchase
// event and asks for a reload after every flop reply and shop claim. One logic
// over the landscape (VZRightViewCell) and portrait (VZPorContentGiftCell) base.
// Main queue only.
template <class Base>
class LuckyCard : public Base {
public:
    static constexpr bool kLandscape = std::is_same_v<Base, VZRightViewCell>;
    static constexpr char kMenuId[] = "19";
    static constexpr char kPlatinumTitle[] = "白金令牌";
    static constexpr char kSupremeTitle[] = "至尊令牌";

    using Base::Base;

    void binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data,
                          long subViewIndex) override;

    // A tap on a token card: a start on the chosen kind, else a choice (refused
    // while the other kind's streak runs).
    void cardButtonClick(const ui::Button& card);
    // Chooses the kind of the card (anything but baijinButton is supreme).
    void setSelectButtons(const ui::Button* card);
    // The shop when the chosen kind has neither tokens nor streak, else the game.
    void startButtonClick();
    void buyButtonClick();
    // Raises the purchase event of the pack.
    void buyWithListModel(const LFList& pack);
    void rulebuttonClick();

    const std::shared_ptr<VZJHLuckFlopModel>& model() const { return model_; }
    int64_t isChoosebj() const { return isChoosebj_; }
    int64_t isChoosezz() const { return isChoosezz_; }
    const std::shared_ptr<ui::ImageView>& luckyImageView() const { return luckyImageView_; }
    const std::shared_ptr<ui::ImageView>& countsBgView() const { return countsBgView_; }
    const std::shared_ptr<ui::Label>& baijinLabel() const { return baijinLabel_; }
    const std::shared_ptr<ui::Label>& zhizunLabel() const { return zhizunLabel_; }
    const std::shared_ptr<ui::Button>& buyButton() const { return buyButton_; }
    const std::shared_ptr<ui::Button>& baijinButton() const { return baijinButton_; }
    const std::shared_ptr<ui::Button>& zhizunButton() const { return zhizunButton_; }
    const std::shared_ptr<ui::ImageView>& baijinChooseImage() const { return baijinChooseImage_; }
    const std::shared_ptr<ui::ImageView>& zhizunChooseImage() const { return zhizunChooseImage_; }
    const std::shared_ptr<ui::ImageView>& baijinpointImage() const { return baijinpointImage_; }
    const std::shared_ptr<ui::ImageView>& zhizunpointImage() const { return zhizunpointImage_; }
    const std::shared_ptr<ui::Button>& startBtn() const { return startBtn_; }
    const std::shared_ptr<ui::ImageView>& giftItemBg() const { return giftItemBg_; }
    const std::shared_ptr<ui::ImageView>& progressBg() const { return progressBg_; }
    const std::shared_ptr<ui::ImageView>& progressImg() const { return progressImg_; }
    const std::shared_ptr<VZJHPropsButton>& fixBtn() const { return fixBtn_; }
    const std::shared_ptr<ui::Button>& ruleBtn() const { return ruleBtn_; }

protected:
    void drawIt() override;

private:
    static double s(double v);
    static ui::Rect s(const ui::Rect& r);

    // The count strip's label of a kind: its token picture, then " x count".
    static void showCount(ui::Label& label, const char* picture, ui::Rect bounds, const std::string& text);
    // The pointer's endless nudge towards the lower right of its card.
    void animatePointer(ui::ImageView& pointer, const ui::Button& card);
    void bindItems();
    // Opens the shop (VZJHBuyLuckFlopView) or the game (VZJHThumbCardView).
    void openShop();
    void openGame();

    // The model's configuration; nullptr while it has none.
    const LFConfig* config() const;
    int64_t platinumStreak() const;
    int64_t supremeStreak() const;
    int64_t coins(bool platinum) const;

    std::shared_ptr<VZJHLuckFlopModel> model_;
    int64_t isChoosebj_ = 1;
    int64_t isChoosezz_ = 0;
    std::shared_ptr<ui::ImageView> luckyImageView_;
    std::shared_ptr<ui::ImageView> countsBgView_;
    std::shared_ptr<ui::Label> baijinLabel_;
    std::shared_ptr<ui::Label> zhizunLabel_;
    std::shared_ptr<ui::ImageView> addimge_;
    std::shared_ptr<ui::Button> buyButton_;
    std::shared_ptr<ui::Button> baijinButton_;
    std::shared_ptr<ui::Button> zhizunButton_;
    std::shared_ptr<ui::ImageView> baijinChooseImage_;
    std::shared_ptr<ui::ImageView> zhizunChooseImage_;
    std::shared_ptr<ui::ImageView> baijinpointImage_;
    std::shared_ptr<ui::ImageView> zhizunpointImage_;
    std::shared_ptr<ui::Button> startBtn_;
    std::shared_ptr<ui::Label> starttips_;
    std::shared_ptr<ui::ImageView> giftItemBg_;
    std::shared_ptr<ui::Label> progresstips_;
    std::shared_ptr<ui::ImageView> progressBg_;
    std::shared_ptr<ui::ImageView> progressImg_;
    std::shared_ptr<VZJHPropsButton> fixBtn_;
    std::shared_ptr<ui::Button> ruleBtn_;
};

using VZJHLuckyCardCell = LuckyCard<VZRightViewCell>;
using VZJHPorLuckyCardCell = LuckyCard<VZPorContentGiftCell>;
