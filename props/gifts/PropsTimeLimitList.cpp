/*
 * Shows a menu's time-limited packs in a table, with a single countdown for the whole list in the
 * shared VZJHCountdown. The packs are not copied: model_ is shared with the caller, and a row's
 * slot choice is written into its pack there before the table reloads. A bind swaps the model,
 * shows either the notice or the table, and then starts or cancels the countdown.
 */
#include "props/gifts/PropsTimeLimitList.h"

#include "platform/base/Value.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHCountdown.h"
#include "props/gifts/VZTimeLimitChildCell.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPlainTable.h"

namespace {

constexpr char kRowClass[] = "VZTimeLimitChildCell";

}  // namespace

std::shared_ptr<PropsTimeLimitList> PropsTimeLimitList::make(bool landscape, ui::Rect table, ui::Rect countLabel,
                                                             const std::shared_ptr<PropsPageCell>& page,
                                                             std::shared_ptr<ui::Label> notice) {
    std::shared_ptr<PropsTimeLimitList> list(new PropsTimeLimitList(page, std::move(notice)));
    // The list must already be owned by a shared_ptr here, as drawIt gives the table a weak
    // pointer to it.
    list->drawIt(*page->contentView(), landscape, table, countLabel);
    return list;
}

PropsTimeLimitList::PropsTimeLimitList(const std::shared_ptr<PropsPageCell>& page, std::shared_ptr<ui::Label> notice)
    : page_(page), notice_(std::move(notice)) {}

std::string PropsTimeLimitList::countdownKey(const std::string& menuId) {
    return menuId + "-timeLimit";
}

void PropsTimeLimitList::drawIt(ui::View& content, bool landscape, ui::Rect table, ui::Rect countLabel) {
    const double k = landscape ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale();
    countLabel_ = std::make_shared<ui::Label>(landscape ? ui::DesignScale::L(countLabel) : ui::DesignScale::P(countLabel));
    countLabel_->setTextColor(ui::Color::rgb(242, 66, 66));
    countLabel_->setTextAlignment(ui::TextAlignment::Right);
    countLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", 12 * k));
    content.addSubview(countLabel_);
    // The table frame is used as given while the row height is scaled: at a scale of 0.5, rows are
    // 50 points high.
    tableView_ = PropsPlainTable::addList(
        content, table, kRowHeight * k,
        [](ui::TableViewCell::Style style, const std::string& id) {
            return std::make_shared<VZTimeLimitChildCell>(style, id);
        },
        kRowClass, weak_from_this());
}

// Null when the model, its menu_info or the list is missing. The pointer leads into model_, so it
// must not be kept across a bind; callers fetch it anew.
std::vector<TLList>* PropsTimeLimitList::packs() const {
    if (!model_ || !model_->menu_info || !model_->menu_info->list) return nullptr;
    return &*model_->menu_info->list;
}

void PropsTimeLimitList::bind(const std::string& menuId, const std::shared_ptr<VZTimeLimitGiftModel>& model) {
    model_ = model;
    const std::string key = countdownKey(menuId);
    const bool hasPacks = packs() && !packs()->empty();
    notice_->setHidden(hasPacks);
    tableView_->setHidden(!hasPacks);
    tableView_->reloadData();
    // Without packs this stays 0, so the branch below also ends a countdown left by an earlier
    // bind.
    const double seconds = hasPacks ? base::doubleValue(model_->menu_info->refresh_time.value_or("")) : 0;
    // A refresh_time of "1" cancels, while "90" starts a countdown.
    if (seconds <= 1) {
        VZJHCountdown::shareInstance().cancelTimer(key);
        countLabel_->setText("");
        return;
    }
    auto weak = weak_from_this();
    // The callbacks hold the list weakly and copy the menu id, because the reference given to bind
    // may be gone when the countdown ends.
    VZJHCountdown::shareInstance().time(
        seconds,
        [weak](double remaining) {
            if (auto self = weak.lock()) self->countLabel_->setText(PropsGiftLooks::countdownText(remaining));
        },
        [weak, menuId](const std::string&) {
            if (auto self = weak.lock()) self->sendEvent(PropsEventReload, menuId);
        },
        key);
}

long PropsTimeLimitList::numberOfRowsInSection(ui::TableView&, long) {
    // Before the first bind model_ is null, which also gives zero rows.
    return packs() ? static_cast<long>(packs()->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> PropsTimeLimitList::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
    auto row = std::dynamic_pointer_cast<VZTimeLimitChildCell>(tableView.dequeueReusableCell(kRowClass, indexPath));
    if (!row || !packs() || indexPath.row < 0 || indexPath.row >= static_cast<long>(packs()->size())) return row;
    auto weak = weak_from_this();
    const size_t index = static_cast<size_t>(indexPath.row);
    // The block remembers which model the row was bound to. If another model has been bound since,
    // the index could mean a different pack, so the choice is dropped. Weak pointers keep the row
    // from holding the list or an old model alive.
    row->setSelectBlock([weak, index, model = std::weak_ptr<VZTimeLimitGiftModel>(model_)](
                            const VZTimeLimitChildCell::SlotMap& slots) {
        auto self = weak.lock();
        if (!self || self->model_ != model.lock() || !self->packs() || index >= self->packs()->size()) return;
        (*self->packs())[index].temporaryDic = slots;
        // Binds the rows again from the packs, one of which now carries the new slots.
        self->tableView_->reloadData();
    });
    row->binData((*packs())[index]);
    row->setEventHandlerBlock([weak](long code, const std::any& datum) {
        if (auto self = weak.lock()) self->sendEvent(code, datum);
    });
    return row;
}

void PropsTimeLimitList::sendEvent(long code, const std::any& datum) const {
    auto page = page_.lock();
    if (page && page->eventHandlerBlock()) page->eventHandlerBlock()(code, datum);
}
