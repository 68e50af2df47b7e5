/*
 * Draws the page once with a fixed set of hidden tabs, then reuses them for later binds. A bind
 * looks up the page's model, updates the badge and header, hands an activity to each shown tab and
 * then calls tapTCPropsView, the same path a user's tap takes, which fills the rule text, tier
 * table and lines. The selection lives in the tabs' selected state alone, so there is no separate
 * index to keep in step.
 */
#include "props/rewards/VZTotalChargeCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/rewards/TotalChargeLines.h"
#include "props/rewards/TotalChargeTiers.h"
#include "props/rewards/VZTCChildCell.h"
#include "props/rewards/VZTCMenuBtn.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"

using ui::DesignScale;

void VZTotalChargeCell::drawIt() {
    VZRightViewCell::drawIt();
    // shared_from_this needs the cell to be owned by a shared_ptr already, so drawIt must not run
    // from a constructor.
    auto self = std::static_pointer_cast<PropsPageCell>(shared_from_this());
    ruleLabel()->setFrame(DesignScale::L({28, 93, 452, 25}));
    scrollView_ = std::make_shared<ui::ScrollView>(DesignScale::L({40, 120, 479, 23}));
    scrollView_->setShowsHorizontalScrollIndicator(false);
    contentView()->addSubview(scrollView_);
    // The tabs start hidden and without a model. The first is marked selected so that the first
    // bind opens on it.
    for (size_t i = 0; i < kTabs; ++i) {
        auto tab = std::make_shared<VZTCMenuBtn>(DesignScale::L({kTabWidth * double(i), 0, kTabWidth, 23}));
        tab->setHidden(true);
        tab->setSelected(i == 0);
        tab->addTarget([this](ui::Control& sender) { tapTCPropsView(static_cast<const VZTCMenuBtn&>(sender)); },
                       ui::kControlEventTouchUpInside);
        scrollView_->addSubview(tab);
        menuArray_.push_back(tab);
    }
    lines_ = std::make_shared<TotalChargeLines>(
        TotalChargeLines::Look{true, {321, 76, 159, 20}, {321, 98, 159, 20}, {0, 0, 149, 20}, 12}, *contentView(),
        self);
    tiers_ = TotalChargeTiers::make(*contentView(), DesignScale::L({20, 143, 460, 224}),
                                    DesignScale::L(VZTCChildCell::kRowHeight), self);
}

void VZTotalChargeCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    // The id of another menu returns before anything changes, so the page keeps its last model and
    // texts.
    if (menuId != kMenuId) return;
    tcmodel_ = modelFor<VZTotalChargeModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), tcmodel_ ? tcmodel_->day_gift_get : 0, true);
    PropsGiftLooks::showHeader(*this, tcmodel_.get());
    // Points into the list inside tcmodel_, so it is valid only while that model is kept. A
    // missing model, menu_info or list counts as no activities.
    const auto* activities =
        tcmodel_ && tcmodel_->menu_info && tcmodel_->menu_info->list ? &*tcmodel_->menu_info->list : nullptr;
    const bool empty = !activities || activities->empty();
    nosetLabel()->setHidden(!empty);
    scrollView_->setHidden(empty);
    lines_->setHidden(empty);
    tiers_->tableView()->setHidden(empty);
    if (empty) {
        ruleLabel()->setText("");
        // Returns before the tabs are touched, so the selected place outlasts an empty bind.
        return;
    }
    const size_t count = activities->size();
    scrollView_->setContentSize({DesignScale::L(kTabWidth) * double(count), DesignScale::L(28)});
    // The selected place, or the first tab when the activities no longer reach it.
    auto selected = std::find_if(menuArray_.begin(), menuArray_.end(), [](const auto& tab) { return tab->isSelected(); });
    // With the fifth tab selected (place 4), a bind of five activities keeps it, while a bind of
    // three falls back to place 0.
    size_t chosen = selected == menuArray_.end() ? 0 : size_t(selected - menuArray_.begin());
    if (chosen >= count) chosen = 0;
    for (size_t i = 0; i < kTabs; ++i) {
        menuArray_[i]->setHidden(i >= count);
        if (i < count) menuArray_[i]->setModel((*activities)[i]);
    }
    // Must follow the setModel calls, because it shows the activity stored in the tab.
    tapTCPropsView(*menuArray_[chosen]);
    lines_->startCountdowns(kMenuId, tcmodel_, kTabs);
}

void VZTotalChargeCell::tapTCPropsView(const VZTCMenuBtn& button) {
    for (const auto& tab : menuArray_) tab->setSelected(tab.get() == &button);
    // A tab that was never bound becomes selected but leaves the texts and the table alone.
    if (!button.model()) return;
    const TCList& activity = *button.model();
    ruleLabel()->setText(activity.content.value_or(""));
    tiers_->show(tcmodel_, &activity);
    lines_->show(kMenuId, activity);
}

void VZTotalChargeCell::dayGiftImageClick() {
    if (!tcmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               tcmodel_->menu_id.value_or(""), true);
}
