/*
 * Writes the money and countdown lines of a total-charge page and runs the countdowns behind them.
 * startCountdowns may start several at once, all sharing one label; show records the key of the
 * activity on display, and a tick writes only if its own key matches. The callbacks hold weak
 * references, so they do not keep the label or the page alive.
 */
#include "props/rewards/TotalChargeLines.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/core/VZJHCountdown.h"
#include "props/rewards/RewardLooks.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsPageCell.h"

namespace {

constexpr const char* kLineFont = RewardLooks::kLineFont;

// A zero part vanishes together with its unit, so 1 day and 5 minutes read "1天5分".
std::string part(long value, const char* unit) { return value == 0 ? "" : std::to_string(value) + unit; }

}  // namespace

TotalChargeLines::TotalChargeLines(const Look& look, ui::View& parent, const std::shared_ptr<PropsPageCell>& page)
    : look_(look), page_(page) {
    auto scaled = [this](ui::Rect r) { return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r); };
    moneyLabel_ = RewardLooks::addLine(parent, scaled(look.moneyBg), scaled(look.label), s(look.moneyFontSize), moneyBg_);
    countLabel_ = RewardLooks::addLine(parent, scaled(look.countBg), scaled(look.label), s(look.moneyFontSize), countBg_);
}

double TotalChargeLines::s(double v) const {
    return look_.landscape ? ui::DesignScale::L(v) : ui::DesignScale::P(v);
}

// For menu 6, id 12 and title A the key is "6-12A" in landscape and "6-A12" in portrait, so the
// orientations count separately. show and startCountdowns must both build keys here, or ticks
// would never match.
std::string TotalChargeLines::countdownKey(const std::string& menuId, const TCList& activity, bool landscape) {
    const std::string id = activity.ID.value_or("(null)"), title = activity.title.value_or("(null)");
    return menuId + "-" + (landscape ? id + title : title + id);
}

ui::AttributedString TotalChargeLines::countdownText(double seconds, double scale) {
    const long s = VZJHCountdown::wholeSeconds(seconds);
    // Example: 93784 seconds give 1 day, 2 hours and 3 minutes, and the remaining 4 seconds are
    // dropped; 45 seconds give "45秒".
    const long days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60;
    const std::string parts = days || hours || minutes
                                  ? part(days, "天") + part(hours, "时") + part(minutes, "分")
                                  : part(s % 60, "秒");
    const ui::TextAttributes base = ui::TextAttributes().withFont(ui::Font::namedOrSystem(kLineFont, 12 * scale));
    ui::AttributedString text(kCountPrefix, base.withForegroundColor(PropsGiftLooks::moneyText()));
    text.append(ui::AttributedString(parts, base.withForegroundColor(PropsGiftLooks::moneyAmount())));
    return text;
}

// Hiding the backgrounds is enough, as the labels are their children.
void TotalChargeLines::setHidden(bool hidden) {
    moneyBg_->setHidden(hidden);
    countBg_->setHidden(hidden);
}

void TotalChargeLines::show(const std::string& menuId, const TCList& activity) {
    moneyLabel_->setAttributedText(
        PropsGiftLooks::moneyLine(kMoneyPrefix, activity.total_money.value_or(""),
                                  ui::Font::namedOrSystem(kLineFont, s(look_.moneyFontSize))));
    *shownKey_ = countdownKey(menuId, activity, look_.landscape);
    countBg_->setHidden(activity.refresh_time <= 0);
}

void TotalChargeLines::startCountdowns(const std::string& menuId, const std::shared_ptr<VZTotalChargeModel>& model,
                                       size_t count) {
    // Models are compared by pointer, so a new object with equal content starts the countdowns
    // again.
    if (!model || model == counted_) return;
    counted_ = model;
    const auto& activities = model->menu_info ? model->menu_info->list : std::nullopt;
    if (!activities) return;
    for (size_t i = 0; i < activities->size() && i < count; ++i) {
        const TCList& activity = (*activities)[i];
        if (activity.refresh_time <= 0) continue;
        const std::string key = countdownKey(menuId, activity, look_.landscape);
        const std::string id = activity.ID.value_or("");
        // The scale is copied because a tick may come after this object is gone. The key string is
        // shared and changed in place by show, which is how running ticks learn of a switch;
        // giving shownKey_ a new string would cut them off.
        VZJHCountdown::shareInstance().time(
            static_cast<double>(activity.refresh_time),
            [key, scale = s(1), weakShown = std::weak_ptr<std::string>(shownKey_),
             weakLabel = std::weak_ptr<ui::Label>(countLabel_)](double left) {
                auto shown = weakLabel.lock();
                auto shownKey = weakShown.lock();
                if (!shown || !shownKey || key != *shownKey) return;
                shown->setAttributedText(countdownText(left, scale));
                shown->setHidden(false);
            },
            [page = page_, id](const std::string&) {
                auto owner = page.lock();
                if (owner && owner->eventHandlerBlock()) owner->eventHandlerBlock()(PropsEventReload, id);
            },
            key);
    }
}
