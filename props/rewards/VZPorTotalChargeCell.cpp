/*
 * Ties the portrait total-charge page's parts to one chosen activity. drawIt builds the sub-menu,
 * the right pane and the text lines, and has to run before a bind. binDataWithEvent stores the
 * model, settles on an index and passes it to all parts; a tap in the sub-menu comes back through
 * selectRow, which changes the activity within the same model. tcmodel_, currentindex_ and
 * listModel_ hold the current choice, and both paths set them before anything is redrawn from
 * them.
 */
#include "props/rewards/VZPorTotalChargeCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHDataFormat.h"
#include "props/rewards/TotalChargeLines.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZPorPrivilegeMenuController.h"
#include "props/screens/VZPorPrivilegeRightVc.h"

using ui::DesignScale;

namespace {

// One constant for the sub-menu and the right pane, so both are told the same type.
constexpr long kType = 6;

}  // namespace

void VZPorTotalChargeCell::drawIt() {
    VZPorContentGiftCell::drawIt();
    auto self = std::static_pointer_cast<PropsPageCell>(shared_from_this());
    // The page owns the controllers that receive the blocks below, so a strong capture there would
    // form a cycle and keep the page alive.
    std::weak_ptr<VZPorTotalChargeCell> weak = std::static_pointer_cast<VZPorTotalChargeCell>(self);
    contentBg_ = std::make_shared<ui::ImageView>(DesignScale::P({25, 95, 320, 378}));
    contentBg_->setImage(ui::Image::named("VADUVIVO.bundle/portrait/bg_privilegift"));
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);

    // The sub-menu's holder shows 372 of its 378 points, its left corners rounded.
    auto holder = std::make_shared<ui::View>(DesignScale::P({3, 3, 43, 372}));
    holder->layer().maskedCorners = ui::kCornerTopLeft | ui::kCornerBottomLeft;
    holder->layer().maskCornerRadii = {DesignScale::P(22), DesignScale::P(22)};
    contentBg_->addSubview(holder);
    propsMenuVC_ = std::make_shared<VZPorPrivilegeMenuController>();
    propsMenuVC_->setSelectBlock([weak](long row) {
        if (auto page = weak.lock()) page->selectRow(row);
    });
    propsMenuVC_->tableView()->setFrame(DesignScale::P({0, 0, 43, 378}));
    holder->addSubview(propsMenuVC_->tableView());

    rightDataVC_ = std::make_shared<VZPorPrivilegeRightVc>();
    rightDataVC_->setEventHandlerBlock([weak](long code, const std::any& datum) {
        // The page's handler is looked up when the event arrives, so one set or replaced after
        // drawIt is still the one called.
        auto page = weak.lock();
        if (page && page->eventHandlerBlock()) page->eventHandlerBlock()(code, datum);
    });
    rightDataVC_->tableView()->setFrame(DesignScale::P({45, 0, 275, 378}));
    contentBg_->addSubview(rightDataVC_->tableView());

    lines_ = std::make_shared<TotalChargeLines>(
        TotalChargeLines::Look{false, {185, 34, 159, 16}, {185, 52, 159, 16}, {0, 0, 157, 16}, 11}, *contentView(),
        self);
}

void VZPorTotalChargeCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long subViewIndex) {
    if (menuId != kMenuId) return;
    tcmodel_ = modelFor<VZTotalChargeModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), tcmodel_ ? tcmodel_->day_gift_get : 0, false);
    PropsGiftLooks::showHeader(*this, tcmodel_.get(), PropsGiftLooks::BottomTip::Base);
    ruleLabel()->setFrame(DesignScale::P({30, 57, 200, 40}));
    // Points into the list held by tcmodel_, so it must not be used once tcmodel_ is replaced.
    const auto* activities =
        tcmodel_ && tcmodel_->menu_info && tcmodel_->menu_info->list ? &*tcmodel_->menu_info->list : nullptr;
    const bool empty = !activities || activities->empty();
    nosetLabel()->setHidden(!empty);
    contentBg_->setHidden(empty);
    lines_->setHidden(empty);
    // The sub-menu and pane are not rebound here: they sit inside contentBg_, which is now hidden.
    // currentindex_ keeps its last value, so listModel_ is what tells that no activity is shown.
    if (empty) {
        listModel_.reset();
        ruleLabel()->setText("");
        return;
    }
    // A remembered row past the list shows the first activity everywhere.
    const bool inside = subViewIndex >= 0 && static_cast<size_t>(subViewIndex) < activities->size();
    // With three activities, 2 stays 2, while 3 or -1 becomes 0.
    const long index = inside ? subViewIndex : 0;
    currentindex_ = index;
    // A copy, so listModel_ stays valid apart from the model's list.
    listModel_ = (*activities)[static_cast<size_t>(index)];
    switchingData(*listModel_);
    lines_->startCountdowns(kMenuId, tcmodel_, activities->size());
    propsMenuVC_->setDataType(kType);
    // The corrected index goes to the sub-menu and the pane, not subViewIndex; otherwise they
    // could point at a row the page does not show.
    propsMenuVC_->setTotalChargeModel(tcmodel_, index);
    rightDataVC_->setUserInfo(userInfo());
    rightDataVC_->bindViewWithPropsModel(tcmodel_, kType, index);
}

// Shared by a bind and a row choice. It leaves listModel_ and currentindex_ alone; both callers
// set those first.
void VZPorTotalChargeCell::switchingData(const TCList& activity) {
    ruleLabel()->setAttributedText(VZJHDataFormat::attContentText(activity.content.value_or("")));
    lines_->show(kMenuId, activity);
}

void VZPorTotalChargeCell::selectRow(long row) {
    const auto* activities =
        tcmodel_ && tcmodel_->menu_info && tcmodel_->menu_info->list ? &*tcmodel_->menu_info->list : nullptr;
    // Unlike a bind, which falls back to the first activity, a row outside the list is ignored and
    // the current choice stays.
    if (!activities || row < 0 || static_cast<size_t>(row) >= activities->size()) return;
    currentindex_ = row;
    listModel_ = (*activities)[static_cast<size_t>(row)];
    switchingData(*listModel_);
    rightDataVC_->bindViewWithPropsModel(tcmodel_, kType, row);
    // Reported last, so a block that reads currentindex or listModel sees the new row. A bind does
    // not report its index.
    if (selectBlock()) selectBlock()(row);
}

void VZPorTotalChargeCell::dayGiftImageClick() {
    if (!tcmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               tcmodel_->menu_id.value_or(""), false);
}
