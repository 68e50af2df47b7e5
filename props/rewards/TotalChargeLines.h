#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "props/core/TCList.h"
#include "props/core/VZTotalChargeModel.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui
class PropsPageCell;

// The money and countdown lines of both total-charge pages (menu 6) and the
// countdowns of their activities. Each activity with time left (refresh_time above
// 0) counts down under its key in VZJHCountdown and writes "活动结束：..." into the
// countdown line while it is the activity shown; at its end the page sends the
// reload event (1) with the activity's id. A bind with a new model starts every
// countdown afresh; a bind again with the same model keeps them running. The
// countdown line is hidden for an activity without time left. Main queue only.
class TotalChargeLines {
public:
    static constexpr char kMoneyPrefix[] = "累计充值：";
    static constexpr char kCountPrefix[] = "活动结束：";

    // Frames in design points of the orientation.
    struct Look {
        bool landscape;
        ui::Rect moneyBg;
        ui::Rect countBg;
        ui::Rect label;
        double moneyFontSize;
    };

    TotalChargeLines(const Look& look, ui::View& parent, const std::shared_ptr<PropsPageCell>& page);

    // "<menu_id>-<id><title>" in landscape, "<menu_id>-<title><id>" in portrait.
    static std::string countdownKey(const std::string& menuId, const TCList& activity, bool landscape);
    // "活动结束：" and the days, hours and minutes that are not 0 ("%d天", "%d时",
    // "%d分"), or the seconds ("%d秒") when all three are 0; from the sixth
    // character on in red.
    static ui::AttributedString countdownText(double seconds, double scale);

    void setHidden(bool hidden);
    // Shows the activity's money line and its countdown line (hidden without time
    // left). menuId: the page's own menu id, as the pane bound it, which every key
    // begins with (the model's may be missing, and a key that does not begin with
    // the menu's id outlives the menu).
    void show(const std::string& menuId, const TCList& activity);
    // Starts the countdowns of the model's first count activities.
    void startCountdowns(const std::string& menuId, const std::shared_ptr<VZTotalChargeModel>& model, size_t count);

    const std::shared_ptr<ui::ImageView>& moneyBg() const { return moneyBg_; }
    const std::shared_ptr<ui::ImageView>& countBg() const { return countBg_; }
    const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

private:
    double s(double v) const;

    Look look_;
    std::weak_ptr<PropsPageCell> page_;
    std::shared_ptr<VZTotalChargeModel> counted_;  // the model whose countdowns run
    // The key of the activity shown, read by the countdowns' ticks.
    std::shared_ptr<std::string> shownKey_ = std::make_shared<std::string>();
    std::shared_ptr<ui::ImageView> moneyBg_;
    std::shared_ptr<ui::ImageView> countBg_;
    std::shared_ptr<ui::Label> moneyLabel_;
    std::shared_ptr<ui::Label> countLabel_;
};
