#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "props/core/Items.h"
#include "props/core/VZBugTurnTableModel.h"
#include "props/mall/MallHighlightRun.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ItemScrollView;
}  // namespace ui
class VZPieceTurnView;
class VZTurnTableGiftView;

// The online-time turntable, the mall page of menu 15, on the landscape or portrait
// mall base: a wheel of eight prizes around a centre prize, the draws left, the
// rule rows whose claims earn draws (VZBugDescView), one draw button
// ("/getprop/bug"), a quick highlight run (0.01 s a step, 32 steps, ending on
// sector 0), the prize pop-up (a prize once per piece, or once with its count
// when it has more than ten) whose "再抽一次" draws again a second after the last
// tap, and the mail bar that fills three times after the pop-up closes. One draw
// at a time: the tap switches the button off at once; a tap during a draw, or
// while a "再抽一次" waits for its second, sends nothing. A draw that fails says why
// and reloads the page (the server may have drawn). The daily-gift badge always
// shows the claimed gift. Main queue only.
template <class Base>
class BugTurnTable : public Base {
public:
    static constexpr bool kLandscape = Base::kLandscapeMall;
    static constexpr char kMenuId[] = "15";
    static constexpr double kStepSeconds = 0.01;
    static constexpr int kStopStep = 31;
    static constexpr double kMailSweepSeconds = 0.5;
    static constexpr int kMailSweeps = 3;

    using Base::Base;

    void binDataWithEvent(const std::string& menuId, const PropsPageCell::MenuModels& data) override;
    void lotteryBtnClick();
    void loadlotteryActionData();
    void animationMail(int sweeps);
    void tapCenterImg();

    const std::shared_ptr<VZBugTurnTableModel>& model() const { return model_; }
    bool isDrawing() const { return drawing_; }
    const MallHighlightRun& run() const { return run_; }
    const std::vector<Items>& tempGiftArray() const { return tempGiftArray_; }
    const std::vector<std::shared_ptr<VZPieceTurnView>>& welfarecellArray() const { return run_.sectors(); }
    const std::shared_ptr<VZTurnTableGiftView>& popView() const { return popView_; }
    const std::shared_ptr<ui::ImageView>& turnableBg() const { return turnableBg_; }
    const std::shared_ptr<ui::ImageView>& welfare_numsBg() const { return welfare_numsBg_; }
    const std::shared_ptr<ui::Label>& welfare_nums() const { return welfare_nums_; }
    const std::shared_ptr<ui::ImageView>& buggiftBg() const { return buggiftBg_; }
    const std::shared_ptr<ui::Label>& bugGiftTitle() const { return bugGiftTitle_; }
    const std::shared_ptr<ui::ItemScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Label>& bugGiftTips() const { return bugGiftTips_; }
    const std::shared_ptr<ui::ImageView>& mailBg() const { return mailBg_; }
    const std::shared_ptr<ui::ImageView>& progressBg() const { return progressBg_; }
    const std::shared_ptr<ui::Label>& mailTips() const { return mailTips_; }
    const std::shared_ptr<ui::Button>& lotteryBtn() const { return lotteryBtn_; }
    const std::shared_ptr<ui::ImageView>& centerImg() const { return centerImg_; }
    // Landscape only; nullptr in portrait.
    const std::shared_ptr<ui::Label>& topTipRuleLabel() const { return topTipRuleLabel_; }

protected:
    void drawIt() override;

private:
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;
    void setContentHidden(bool hidden);
    void drawAnswered(const std::vector<Items>& prizes);
    void stopped();
    void mailClosed();
    std::weak_ptr<BugTurnTable> weakSelf();

    std::shared_ptr<VZBugTurnTableModel> model_;
    MallHighlightRun run_{kStepSeconds};
    bool drawing_ = false;
    std::vector<Items> tempGiftArray_;
    std::shared_ptr<VZTurnTableGiftView> popView_;
    std::shared_ptr<ui::ImageView> turnableBg_;
    std::shared_ptr<ui::ImageView> centerMasking_;
    std::shared_ptr<ui::ImageView> centerPropsBg_;
    std::shared_ptr<ui::ImageView> centerImg_;
    std::shared_ptr<ui::ImageView> welfare_numsBg_;
    std::shared_ptr<ui::Label> welfare_nums_;
    std::shared_ptr<ui::ImageView> buggiftBg_;
    std::shared_ptr<ui::Label> bugGiftTitle_;
    std::shared_ptr<ui::ItemScrollView> scrollView_;
    std::shared_ptr<ui::Label> bugGiftTips_;
    std::shared_ptr<ui::ImageView> mailBg_;
    std::shared_ptr<ui::ImageView> progressBg_;
    std::shared_ptr<ui::Label> mailTips_;
    std::shared_ptr<ui::Button> lotteryBtn_;
    std::shared_ptr<ui::Label> topTipRuleLabel_;
};

using VZBugTurnTableCell = BugTurnTable<VZPropsRightBaseCell>;
using VZPorBugTurnTableCell = BugTurnTable<VZPorContentMallCell>;
