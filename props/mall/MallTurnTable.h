#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "props/core/Items.h"
#include "props/core/PropsPageModel.h"
#include "props/mall/MallHighlightRun.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui
class VZPieceTurnView;
class VZTurnTableGiftView;

// What the welfare (menu 12) and super (13) turntables share, on the landscape
// (VZPropsRightBaseCell) or portrait (VZPorContentMallCell) mall base: the landscape
// panel picture, the wheel of eight sectors around a centre prize and its binding
// from the page model, the draws-left counter, the title and rules panel, the
// single and five-draw buttons, the highlight run (0.06 s a step, 16
// steps for one draw, 24 for five, always ending on sector 0), the prize pop-up,
// the centre prize's tip and the daily gift. One draw at a time: a tap switches
// both draw buttons off at once, and a tap while a draw is in flight sends nothing;
// a draw that fails says why and reloads the page (the server may have drawn).
// Main queue only.
template <class Base>
class MallTurnTable : public Base {
public:
    static constexpr bool kLandscape = Base::kLandscapeMall;
    static constexpr double kStepSeconds = 0.06;
    static constexpr int kOneDrawStop = 15;
    static constexpr int kFiveDrawStop = 23;

    using Base::Base;

    void dayGiftImageClick() override;
    void lotteryOneBtnClick();
    void lotteryFiveBtnClick();
    void tapCenterImg();

    bool isDrawing() const { return drawing_; }
    const MallHighlightRun& run() const { return run_; }
    const std::vector<Items>& tempGiftArray() const { return tempGiftArray_; }
    const std::vector<std::shared_ptr<VZPieceTurnView>>& welfarecellArray() const { return run_.sectors(); }
    const std::shared_ptr<ui::ImageView>& turnableBg() const { return turnableBg_; }
    const std::shared_ptr<ui::ImageView>& floatImg() const { return floatImg_; }
    const std::shared_ptr<ui::ImageView>& welfare_numsBg() const { return welfare_numsBg_; }
    const std::shared_ptr<ui::Label>& welfare_nums() const { return welfare_nums_; }
    const std::shared_ptr<ui::ImageView>& welfareBg() const { return welfareBg_; }
    const std::shared_ptr<ui::Label>& giftTitle() const { return giftTitle_; }
    const std::shared_ptr<ui::TextView>& giftContent() const { return giftContent_; }
    const std::shared_ptr<ui::Button>& lotteryBtnOne() const { return lotteryBtnOne_; }
    const std::shared_ptr<ui::Button>& lotteryBtnfive() const { return lotteryBtnfive_; }
    const std::shared_ptr<ui::ImageView>& centerMasking() const { return centerMasking_; }
    const std::shared_ptr<ui::ImageView>& centerImg() const { return centerImg_; }
    // The prize pop-up of the last draw that won something.
    const std::shared_ptr<VZTurnTableGiftView>& popView() const { return popView_; }

protected:
    // The differences between the two wheels.
    struct Look {
        const char* wheelImage;
        const char* centrePropsImage;
        ui::Point centreOrigin;         // of centerMasking in the wheel
        double panelRightInset;         // welfareBg's left edge: right of the wheel minus this (landscape)
        ui::Size contentBuilt;          // giftContent before and after binding (landscape)
        ui::Size contentBound;
        const char* drawPath;
        long popUpType;
    };
    // What a binding shows, read from the page's own model.
    struct Wheel {
        std::string menuId;
        int64_t day_gift_get = 0;
        std::string tip;  // rule_1 in landscape, rule_2 in portrait
        long drawsLeft = 0;
        std::optional<std::vector<Items>> items;
        std::string centreIcon;
        std::optional<Items> centrePrize;
        std::string title;
        std::string rules;
    };

    virtual const Look& look() const = 0;
    // What a binding of model shows: its header and, from its content, the prizes,
    // title and rules, the draws left and the centre prize the page names (nothing
    // without a model).
    template <class Info, class Centre>
    static Wheel wheelOf(const PropsPageModel<Info>* model, int64_t Info::*drawsLeft,
                         std::optional<Centre> Info::*centre);
    void drawIt() override;
    // Shows the wheel, or the ended notice when it has no prizes; false then.
    bool bindWheel(const Wheel& wheel);
    // The views that follow the wheel's empty state beside the common ones.
    virtual void setContentHidden(bool hidden);
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;

private:
    // Draws turns ("1" or "5") on the wheel, stopping the run at stopStep.
    void drawPrizes(const std::string& turns, int stopStep);
    void setDrawButtonsEnabled(bool enabled);
    void drawEnded(const std::vector<Items>& prizes, int stopStep);
    void stopped();
    std::weak_ptr<MallTurnTable> weakSelf();

    MallHighlightRun run_{kStepSeconds};
    bool drawing_ = false;
    std::string menuId_;
    std::optional<Items> centrePrize_;
    std::vector<Items> tempGiftArray_;
    std::shared_ptr<VZTurnTableGiftView> popView_;
    std::shared_ptr<ui::ImageView> turnableBg_;
    std::shared_ptr<ui::ImageView> floatImg_;
    std::shared_ptr<ui::ImageView> welfare_numsBg_;
    std::shared_ptr<ui::Label> welfare_nums_;
    std::shared_ptr<ui::ImageView> welfareBg_;
    std::shared_ptr<ui::Label> giftTitle_;
    std::shared_ptr<ui::TextView> giftContent_;
    std::shared_ptr<ui::Button> lotteryBtnOne_;
    std::shared_ptr<ui::Button> lotteryBtnfive_;
    std::shared_ptr<ui::ImageView> centerMasking_;
    std::shared_ptr<ui::ImageView> centerPropsBg_;
    std::shared_ptr<ui::ImageView> centerImg_;
};

template <class Base>
template <class Info, class Centre>
typename MallTurnTable<Base>::Wheel MallTurnTable<Base>::wheelOf(const PropsPageModel<Info>* model,
                                                                 int64_t Info::*drawsLeft,
                                                                 std::optional<Centre> Info::*centre) {
    Wheel wheel;
    if (!model) return wheel;
    wheel.menuId = model->menu_id.value_or("");
    wheel.day_gift_get = model->day_gift_get;
    wheel.tip = (kLandscape ? model->rule_1 : model->rule_2).value_or("");
    if (const auto& info = model->menu_info) {
        wheel.drawsLeft = static_cast<long>((*info).*drawsLeft);
        wheel.items = info->items;
        const std::optional<Centre>& prize = (*info).*centre;
        wheel.centrePrize = prize;
        wheel.centreIcon = prize ? prize->icon.value_or("") : "";
        wheel.title = info->title.value_or("");
        wheel.rules = info->rule_content.value_or("");
    }
    return wheel;
}
