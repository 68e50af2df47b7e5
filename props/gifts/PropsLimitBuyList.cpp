/*
 * Fills a page's content view with a table of packs and runs countdowns for them in the shared
 * VZJHCountdown. A bind copies the model's packs, settles each pack's countdown and then reloads
 * the table. Ticks write their text into countTexts_, and rows read it from there when they are
 * bound. Events from rows and from a finished countdown leave through the page's event block.
 */
#include "props/gifts/PropsLimitBuyList.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHCountdown.h"
#include "props/gifts/PropsLimitBuyRow.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPlainTable.h"

std::shared_ptr<PropsLimitBuyList> PropsLimitBuyList::make(const Look& look, const std::shared_ptr<PropsPageCell>& page) {
    std::shared_ptr<PropsLimitBuyList> list(new PropsLimitBuyList(look, page));
    // Drawing waits until a shared_ptr owns the list, because drawIt hands weak_from_this() to the
    // table; inside the constructor that pointer would still be empty.
    list->drawIt(*page->contentView());
    return list;
}

PropsLimitBuyList::PropsLimitBuyList(const Look& look, const std::shared_ptr<PropsPageCell>& page)
    : look_(look), page_(page) {}

void PropsLimitBuyList::drawIt(ui::View& content) {
    const auto s = [this](const ui::Rect& r) { return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r); };
    const double k = look_.landscape ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale();
    tableView_ = PropsPlainTable::addList(content, s(look_.table), look_.rowHeight * k, look_.row.factory,
                                          look_.row.name, weak_from_this());
    bottomTipBg_ = std::make_shared<ui::ImageView>(s(look_.bottomTipBg));
    bottomTipBg_->setImage(ui::Image::named(look_.bottomImage));
    content.addSubview(bottomTipBg_);
    nolistLabel_ = PropsPageCell::makeNotice(s(look_.nolistLabel), k, kEmptyText);
    content.addSubview(nolistLabel_);
}

void PropsLimitBuyList::bind(const std::shared_ptr<VZJHPropsModel>& model) {
    listArray_.clear();
    const bool hasPacks = model && model->menu_info && model->menu_info->list && !model->menu_info->list->empty();
    nolistLabel_->setHidden(hasPacks);
    if (hasPacks) listArray_ = *model->menu_info->list;
    for (const List& pack : listArray_) runCountdown(pack);
    tableView_->reloadData();
}

long PropsLimitBuyList::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(listArray_.size());
}

std::shared_ptr<ui::TableViewCell> PropsLimitBuyList::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
    auto row = std::dynamic_pointer_cast<PropsLimitBuyRow>(tableView.dequeueReusableCell(look_.row.name, indexPath));
    if (!row || indexPath.row < 0 || indexPath.row >= static_cast<long>(listArray_.size())) return row;
    const List& pack = listArray_[static_cast<size_t>(indexPath.row)];
    row->binData(pack);
    auto text = countTexts_.find(PropsLimitBuyRow::countdownKey(pack));
    // Set even when no text is stored, since a reused row may still carry another pack's time.
    row->setCountText(text == countTexts_.end() ? "" : text->second);
    row->setEventHandlerBlock([weak = weak_from_this()](long code, const std::any& datum) {
        if (auto self = weak.lock()) self->sendEvent(code, datum);
    });
    return row;
}

void PropsLimitBuyList::runCountdown(const List& pack) {
    const std::string key = PropsLimitBuyRow::countdownKey(pack);
    VZJHCountdown& countdown = VZJHCountdown::shareInstance();
    // lost_time 0 with is_buy 0 ends here, and so does lost_time 500 with is_buy 1.
    if (pack.lost_time < 1 || pack.is_buy != 0) {
        countdown.cancelTimer(key);
        countTexts_.erase(key);
        return;
    }
    // A running timer keeps its own remaining time, so a new lost_time takes effect only once the
    // key has been cancelled.
    if (countdown.timerDictionary().count(key) != 0) return;
    // Drops the text of an earlier run, so a row does not show it before this countdown's first
    // tick.
    countTexts_.erase(key);
    auto weak = weak_from_this();
    // Both callbacks hold the list weakly, so a running countdown does not keep it alive. The key
    // and name are copied because listArray_ may be replaced before the end.
    countdown.time(
        static_cast<double>(pack.lost_time),
        [weak, key](double remaining) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before it is shown, so a row that scrolls in between two ticks finds the text
            // when it is bound.
            self->countTexts_[key] = VZJHCountdown::createTimeStingWithTime(remaining);
            self->showCount(key);
        },
        [weak, name = pack.good_name.value_or("(null)")](const std::string&) {
            if (auto self = weak.lock()) self->sendEvent(PropsEventReload, name);
        },
        key);
}

void PropsLimitBuyList::showCount(const std::string& key) {
    // Rows are matched by the pack they are bound to, not by position.
    for (const auto& cell : tableView_->visibleCells()) {
        auto row = std::dynamic_pointer_cast<PropsLimitBuyRow>(cell);
        if (row && row->listmodel() && PropsLimitBuyRow::countdownKey(*row->listmodel()) == key) {
            row->setCountText(countTexts_[key]);
        }
    }
}

void PropsLimitBuyList::sendEvent(long code, const std::any& datum) const {
    auto page = page_.lock();
    if (page && page->eventHandlerBlock()) page->eventHandlerBlock()(code, datum);
}
