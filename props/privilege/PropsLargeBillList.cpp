/*
 * Fills a page's content view with a table of packs and a notice, and serves as that table's data
 * source. make builds the list and draws it, bind swaps the packs and reloads, and the table then
 * asks back for the row count and the cells. Events from a row travel to the page's event block
 * through a weak pointer.
 */
#include "props/privilege/PropsLargeBillList.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/privilege/PropsLargeBillRow.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsPlainTable.h"

std::shared_ptr<PropsLargeBillList> PropsLargeBillList::make(const Look& look,
                                                             const std::shared_ptr<PropsPageCell>& page) {
    std::shared_ptr<PropsLargeBillList> list(new PropsLargeBillList(look, page));
    // Drawing waits until a shared_ptr owns the list, because drawIt calls weak_from_this, which
    // is still empty inside the constructor.
    list->drawIt(*page->contentView());
    return list;
}

PropsLargeBillList::PropsLargeBillList(const Look& look, const std::shared_ptr<PropsPageCell>& page)
    : look_(look), page_(page) {}

void PropsLargeBillList::drawIt(ui::View& content) {
    const auto s = [this](const ui::Rect& r) { return look_.landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r); };
    const double k = look_.landscape ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale();
    tableView_ = PropsPlainTable::addList(content, s(look_.table), look_.rowHeight * k, look_.row.factory,
                                          look_.row.name, weak_from_this());
    nolistLabel_ = PropsPageCell::makeNotice(s(look_.nolistLabel), k, kEmptyText);
    content.addSubview(nolistLabel_);
}

void PropsLargeBillList::bind(const std::shared_ptr<VZJHPropsModel>& model) {
    listArray_.clear();
    // A missing model, menu_info or list counts as no packs, just like an empty list. The old
    // packs are cleared before this test, so none survive a bind without data.
    const bool hasPacks = model && model->menu_info && model->menu_info->list && !model->menu_info->list->empty();
    nolistLabel_->setHidden(hasPacks);
    if (hasPacks) listArray_ = *model->menu_info->list;
    // The reload comes last because the row count and the cells are read from listArray_.
    tableView_->reloadData();
}

long PropsLargeBillList::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(listArray_.size());
}

std::shared_ptr<ui::TableViewCell> PropsLargeBillList::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
    auto row = std::dynamic_pointer_cast<PropsLargeBillRow>(tableView.dequeueReusableCell(look_.row.name, indexPath));
    // With 3 packs, row 3 comes back unbound instead of reading past the end. If the cast failed,
    // the result is null.
    if (!row || indexPath.row < 0 || indexPath.row >= static_cast<long>(listArray_.size())) return row;
    row->binData(listArray_[static_cast<size_t>(indexPath.row)]);
    // The block holds the page weakly, so a row does not keep its page alive, and an event that
    // arrives after the page is gone is dropped.
    row->setEventHandlerBlock([weak = page_](long code, const std::any& datum) {
        auto page = weak.lock();
        if (page && page->eventHandlerBlock()) page->eventHandlerBlock()(code, datum);
    });
    return row;
}
