/*
 * Drives a paged table of server openings. Loading the view prepares the table and then calls the
 * header-refresh handler directly, so the first load and a later pull take the same path; the
 * footer handler asks for further pages with the same kind of request. Rows are read from the
 * inherited dataSource as cells are dequeued. Only the first-page request gets the extra reader
 * that shows or removes the explanation above the rows.
 */
#include "channel/accountcentre/JVServerVC.h"

#include "channel/accountcentre/JVServerCell.h"
#include "channel/accountcentre/JVWelfareAPI.h"
#include "channel/base/ReplyEnvelope.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TableView.h"

void JVServerVC::viewDidLoad() {
    JVRefreshViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());
    const auto& table = tableView();
    // The factory ignores the style and identifier it is given, because the nib decides both. It
    // must be registered before the first dequeue, which casts its result straight to
    // JVServerCell.
    table->registerClass(
        [](ui::TableViewCell::Style, const std::string&) {
            return ui::SceneFactory::load<JVServerCell>(JVServerCell::kReuseIdentifier);
        },
        JVServerCell::kReuseIdentifier);
    table->setBackgroundColor(ui::Color::clear());
    table->setRowHeight(kRowHeight);
    tableViewDidTriggerHeaderRefresh();
}

void JVServerVC::viewWillLayoutSubviews() {
    JVRefreshViewController::viewWillLayoutSubviews();
    tableView()->setFrame(view()->bounds());
}

const std::shared_ptr<ui::View>& JVServerVC::headView() {
    // Later calls return the same view, so its width stays that of the first use.
    if (headView_) return headView_;
    const double width = view()->width();
    headView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, 80});
    auto title = std::make_shared<ui::Label>(ui::Rect{0, 10, width, 16});
    title->setText(kHeadTitle);
    title->setTextColor(ui::Color::black());
    title->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    title->setTextAlignment(ui::TextAlignment::Center);
    headView_->addSubview(title);
    auto text = std::make_shared<ui::Label>(ui::Rect{0, 36, width, 40});
    text->setText(kHeadText);
    text->setFont(ui::Font::systemFont(14));
    text->setNumberOfLines(0);
    text->setTextColor(ui::Color::gray());
    text->setTextAlignment(ui::TextAlignment::Center);
    headView_->addSubview(text);
    return headView_;
}

void JVServerVC::tableViewDidTriggerHeaderRefresh() {
    PageRequest request = JVWelfareAPI::servers();
    // The first page alone says whether servers open dynamically. Its reader runs
    // only for the reply of the newest first page.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request.reader = [weak](const base::Value& reply) {
        // The weak pointer keeps a pending request from holding the page alive. A reply that is no
        // object leaves the header alone but still goes to readListsPage.
        if (auto self = std::static_pointer_cast<JVServerVC>(weak.lock()); self && reply.is_object()) {
            // Passing nullptr takes away a header set by an earlier first page.
            self->tableView()->setTableHeaderView(ReplyEnvelope::flag(reply, "auto") ? self->headView() : nullptr);
        }
        return readListsPage(reply);
    };
    requestFirstPage(request);
}

void JVServerVC::pageFailed(bool firstPage) {
    JVRefreshViewController::pageFailed(firstPage);
    // A lost later page does not turn the pull on, since the rows already shown remain usable.
    if (firstPage) setShowRefreshHeader(true);
}

void JVServerVC::tableViewDidTriggerFooterRefresh() { requestNextPage(JVWelfareAPI::servers()); }

std::shared_ptr<ui::TableViewCell> JVServerVC::cellForRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
    auto cell =
        std::static_pointer_cast<JVServerCell>(table.dequeueReusableCell(JVServerCell::kReuseIdentifier, indexPath));
    cell->setDic(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}
