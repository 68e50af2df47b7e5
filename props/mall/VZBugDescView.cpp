/*
 * Shows one rule as a line of text with a button, and turns a tap into a claim for that rule.
 * setRule derives the text and the whole look of the button from the rule and keeps a copy, which
 * the tap reads for its id. The role from setUserInfo goes out with the request, so it has to be
 * set before a tap. The result goes back to the page through the event block, not into the view
 * itself.
 */
#include "props/mall/VZBugDescView.h"

#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "props/core/VZEventHandleViewModel.h"
#include "props/screens/PropsEventType.h"

namespace {

using ui::DesignScale;

constexpr char kNormalImage[] = "VADUVIVO.bundle/mall/btn_buggift_normal";
constexpr char kDisabledImage[] = "VADUVIVO.bundle/mall/btn_buggift_disable";

}  // namespace

VZBugDescView::VZBugDescView() {
    const bool landscape = DesignScale::statusBarIsLandscape();
    const auto s = [](ui::Rect r) { return DesignScale::ofStatusBar(r); };
    desc_ = std::make_shared<ui::Label>(s(landscape ? ui::Rect{8, 0, 122, 25} : ui::Rect{8, 0, 142, 25}));
    desc_->setFont(ui::Font::namedOrSystem("Helvetica", DesignScale::ofStatusBar(9)));
    desc_->setTextColor(ui::Color::rgb(164, 70, 56));
    desc_->setTextAlignment(ui::TextAlignment::Left);
    addSubview(desc_);
    getBtn_ = std::make_shared<ui::Button>(s(landscape ? ui::Rect{130, 3, 45, 18} : ui::Rect{150, 3, 45, 18}));
    getBtn_->titleLabel()->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::ofStatusBar(9)));
    getBtn_->setTitle("领取");
    getBtn_->setTitleColor(ui::Color::rgb(143, 62, 13));
    getBtn_->setBackgroundImage(ui::Image::named(kNormalImage));
    // Lifting the finger outside the button counts as well, so a tap that slides off still claims.
    getBtn_->addTarget([this](ui::Control&) { getBtnClick(); },
                       ui::kControlEventTouchUpInside | ui::kControlEventTouchUpOutside);
    addSubview(getBtn_);
}

// Made at the first claim and then kept, so a row that is never tapped creates none.
const std::shared_ptr<VZEventHandleViewModel>& VZBugDescView::handleModel() {
    if (!handleModel_) handleModel_ = std::make_shared<VZEventHandleViewModel>();
    return handleModel_;
}

void VZBugDescView::setRule(const BTRules& rule) {
    rule_ = rule;
    // The cast makes the argument match %ld whatever integer type the field has.
    const long draws = static_cast<long>(rule.get_nums);
    desc_->setText(rule.online_times ? base::format("在线%@分钟：抽奖%ld次", *rule.online_times, draws)
                                     : base::format("立即获得：抽奖%ld次", draws));
    const bool open = rule.is_open == 1;
    const bool claimable = open && rule.is_get != 1;
    getBtn_->setEnabled(claimable);
    // The claimed title needs an open rule: is_open 1 with is_get 1 reads "已领取", while is_open 0
    // with is_get 1 is disabled but still reads "领取".
    getBtn_->setTitle(open && rule.is_get == 1 ? "已领取" : "领取");
    getBtn_->setTitleColor(claimable ? ui::Color::rgb(143, 62, 13) : ui::Color::rgb(89, 89, 89));
    getBtn_->setBackgroundImage(ui::Image::named(claimable ? kNormalImage : kDisabledImage));
}

void VZBugDescView::getBtnClick() {
    // Before the first setRule there is nothing to claim.
    if (!rule_) return;
    auto weak = std::weak_ptr<VZBugDescView>(std::static_pointer_cast<VZBugDescView>(shared_from_this()));
    const std::string id = rule_->ID.value_or("");
    claim_.send(
        [this, id](const MallClaim::Answered& answered, const MallClaim::Failed& failed) {
            handleModel()->getpropBugsnumWithID(
                id, userInfo_, [answered](const base::Value&) { answered(); }, failed);
        },
        [weak] {
            auto self = weak.lock();
            // The id is wrapped in a std::string because std::any would store a bare literal as
            // const char*, and a cast to std::string would then fail.
            if (self && self->eventHandlerBlock_) self->eventHandlerBlock_(PropsEventReload, std::string("15"));
        });
}
