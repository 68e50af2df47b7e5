/*
 * Runs a paged list from request to table. A first or next page goes out through send, its reply
 * is turned into a PageReply by the request's reader, and the matching arrival method changes the
 * rows and counters before queueing finishNow, which reloads the table and settles header and
 * footer. Two pieces of state tie the steps together: generation_, which each reply compares with
 * the value it was sent under, and pageBeforeNextPage_, which marks a next page in flight and
 * remembers the page to return to. The table is built on first use and needs the screen to be
 * owned by a shared_ptr already.
 */
#include "channel/accountcentre/JVRefreshViewController.h"

#include <algorithm>
#include <limits>

#include "channel/base/HVJDizNetTool.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVImage.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ReplyEnvelope.h"
#include "platform/base/Dispatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

namespace {

// Narrows a server number to the counters' type by clamping, so 3000000000 becomes 2147483647
// instead of wrapping to a negative page.
int32_t toPage(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Keeps "not given" apart from 0: a missing dictionary, a missing key and a null all give nullopt.
// nextPageArrived depends on the difference to reject a reply without a page number.
std::optional<int64_t> integerAt(const base::Value* dict, const char* key) {
    const base::Value* value = dict ? base::find(*dict, key) : nullptr;
    if (!value || value->is_null()) return std::nullopt;
    return base::integerValue(*value);
}

// The list and the counters of a page object.
void readPageObject(const base::Value* page, JVRefreshViewController::PageReply& out) {
    const base::Value* lists = page ? base::find(*page, "lists") : nullptr;
    // Anything but an array leaves out.rows as the empty array it starts as, so the callers can
    // append it without a check.
    if (lists && lists->is_array()) out.rows = *lists;
    out.nowPage = integerAt(page, "now_page");
    out.totalPage = integerAt(page, "total_page");
}

}  // namespace

JVRefreshViewController::PageReply JVRefreshViewController::readStatusPage(const base::Value& reply) {
    PageReply out;
    const base::Value* status = base::find(reply, "a");
    out.accepted = status && base::integerValue(*status) == 1;
    out.message = ReplyEnvelope::text(&reply, "b");
    // The page is read whatever the status: a next page does not look at it.
    readPageObject(base::find(reply, "c"), out);
    return out;
}

JVRefreshViewController::PageReply JVRefreshViewController::readListsPage(const base::Value& reply) {
    PageReply out;
    // A reply that is not an object, such as a bare array, stays unaccepted and has no message, so
    // a first page takes the refusal path.
    out.accepted = reply.is_object();
    if (out.accepted) readPageObject(&reply, out);
    return out;
}

void JVRefreshViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    navTitleL = std::make_shared<ui::Label>();
    navTitleL->setFont(ui::Font::systemFont(18, ui::FontWeight::Medium));
    navTitleL->setTextColor(ui::Color::black());
    navTitleL->sizeToFit();
    navigationItem()->setTitleView(navTitleL);
    // Counters and flags start over here without touching the table, so a screen switches its
    // header or footer on after calling this method; a flag set earlier would no longer match what
    // is attached.
    page = 0;
    showRefreshHeader_ = false;
    showRefreshFooter_ = false;
    view()->setBackgroundColor(ui::Color::white());
    view()->addSubview(tableView());
}

// Needs an owning shared_ptr, so neither this nor tableView(), which calls it, can be used from a
// constructor.
std::shared_ptr<JVRefreshViewController> JVRefreshViewController::self() {
    return std::static_pointer_cast<JVRefreshViewController>(shared_from_this());
}

const std::shared_ptr<ui::TableView>& JVRefreshViewController::tableView() {
    if (tableView_) return tableView_;
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableView::Style::Plain);
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setTableFooterView(defaultFooterView());
    tableView_->registerClass<ui::TableViewCell>(kDefaultCellIdentifier);
    auto me = self();
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    return tableView_;
}

const std::shared_ptr<ui::View>& JVRefreshViewController::defaultFooterView() {
    if (!defaultFooterView_) defaultFooterView_ = std::make_shared<ui::View>();
    return defaultFooterView_;
}

void JVRefreshViewController::setShowRefreshHeader(bool show) {
    // Asking for the current state does nothing, which keeps the attached header instead of
    // replacing it in the middle of a refresh.
    if (show == showRefreshHeader_) return;
    showRefreshHeader_ = show;
    if (!show) {
        tableView()->setRefreshHeader(nullptr);
        return;
    }
    // The screen holds the table and the table holds the header, so a strong pointer in the
    // callback would close a cycle and keep the screen alive.
    std::weak_ptr<JVRefreshViewController> weak = self();
    auto header = std::make_shared<ui::RefreshHeader>([weak] {
        if (auto screen = weak.lock()) screen->tableViewDidTriggerHeaderRefresh();
    });
    tableView()->setRefreshHeader(header);
    header->stateLabel()->setHidden(true);
    header->setNeedsLayout();
    header->setAccessibilityIdentifier(kHeaderAccessibilityId);
}

void JVRefreshViewController::setShowRefreshFooter(bool show) {
    // firstPageArrived switches the footer on after every accepted first page; this return keeps
    // the existing one, and finishNow then resets its state.
    if (show == showRefreshFooter_) return;
    showRefreshFooter_ = show;
    if (!show) {
        tableView()->setRefreshFooter(nullptr);
        return;
    }
    std::weak_ptr<JVRefreshViewController> weak = self();
    auto footer = std::make_shared<ui::RefreshFooter>([weak] {
        if (auto screen = weak.lock()) screen->tableViewDidTriggerFooterRefresh();
    });
    footer->setTitle(kNoMoreDataTitle, ui::RefreshComponent::State::NoMoreData);
    tableView()->setRefreshFooter(footer);
    footer->setAccessibilityIdentifier(kFooterAccessibilityId);
}

bool JVRefreshViewController::isHeaderRefreshing() const {
    // Reads tableView_ directly, so that asking does not build the table.
    return tableView_ && tableView_->refreshHeader() && tableView_->refreshHeader()->isRefreshing();
}

bool JVRefreshViewController::isFooterRefreshing() const {
    return tableView_ && tableView_->refreshFooter() && tableView_->refreshFooter()->isRefreshing();
}

void JVRefreshViewController::autoTriggerHeaderRefresh() {
    if (showRefreshHeader_) tableViewDidTriggerHeaderRefresh();
}

void JVRefreshViewController::startNewList() {
    // The replies of the list before are dropped by the first page's generation;
    // what it showed goes now, not when (or if) the new list answers.
    abandonNextPage();
    // Comes after the next page is given up: with page 3 raised to 4, that step puts 3 back, and
    // only then can the zero below stand. In the other order the old list's page would return.
    removeAllRows();
    page = 0;
    totalPage = 0;
    setShowRefreshFooter(false);
    tableView()->reloadData();
    tableViewDidTriggerHeaderRefresh();
}

void JVRefreshViewController::tableViewDidFinishTriggerHeader(bool header, bool reload) {
    // finishNow reads page and totalPage when the block runs, not when it is queued, so it sees
    // the counters as they are by then.
    auto keep = self();
    base::Dispatch::main().async([keep, header, reload] { keep->finishNow(header, reload); });
}

void JVRefreshViewController::finishNow(bool header, bool reload) {
    const auto& table = tableView();
    if (reload) table->reloadData();
    const auto& footer = table->refreshFooter();
    // Page 1 of 3 leaves more to load; 3 of 3, or 0 of 0 when the reply had no counters, does not.
    const bool more = page < totalPage;
    if (header) {
        if (const auto& refreshHeader = table->refreshHeader()) refreshHeader->endRefreshing();
        if (showRefreshFooter_ && footer) {
            if (more) footer->resetNoMoreData();
            else footer->endRefreshingWithNoMoreData();
        }
        // A first page that replaced the rows is a new list: it shows from its top,
        // not where the player had scrolled the old one to.
        if (reload) table->setContentOffset({table->contentOffset().x, -table->contentInset().top});
        return;
    }
    // The footer may be gone by now: startNewList gives up a next page, which queues this call,
    // and removes the footer in the same turn.
    if (!footer) return;
    if (more) footer->endRefreshing();
    else footer->endRefreshingWithNoMoreData();
}

// The count comes from dataSource alone, so a screen that keeps records of its own must still add
// one dataSource entry per row.
long JVRefreshViewController::numberOfRowsInSection(ui::TableView&, long) { return long(dataSource.size()); }

std::shared_ptr<ui::TableViewCell> JVRefreshViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& indexPath) {
    return table.dequeueReusableCell(kDefaultCellIdentifier, indexPath);
}

const std::shared_ptr<ui::View>& JVRefreshViewController::tempView() {
    if (tempView_) return tempView_;
    tempView_ = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 120});
    tempView_->setBackgroundColor(ui::Color::clear());
    auto picture = std::make_shared<ui::ImageView>(ui::Rect{40, 0, 120, 95});
    picture->setImage(JVImage::sdkImageNamed("jv_tab_noPic.png"));
    tempView_->addSubview(picture);
    auto text = std::make_shared<ui::Label>(ui::Rect{0, 100, 200, 20});
    // The text and colour are read once, when the view is built; a later setEmptyNotice does not
    // alter the label.
    text->setText(emptyNoticeText_.value_or(""));
    text->setTextColor(emptyNoticeColor_);
    text->setTextAlignment(ui::TextAlignment::Center);
    text->setFont(ui::Font::systemFont(14));
    tempView_->addSubview(text);
    return tempView_;
}

void JVRefreshViewController::setEmptyNotice(std::string text, ui::Color textColor) {
    emptyNoticeText_ = std::move(text);
    emptyNoticeColor_ = textColor;
}

void JVRefreshViewController::placeEmptyNotice() {
    if (!emptyNoticeText_) return;
    if (!dataSource.empty()) {
        tempView()->removeFromSuperview();
        return;
    }
    view()->addSubview(tempView());
    // Both views are children of view(), so the table's centre can be used without converting
    // coordinates.
    tempView()->setCenter(tableView()->center());
}

// Leaves the table untouched; the caller reloads it. An override that keeps parallel records has
// to pair with appendRows, or the two lists drift apart.
void JVRefreshViewController::removeAllRows() { dataSource.clear(); }

void JVRefreshViewController::pageFailed(bool) {
    HVJMessage::showMessage(std::string(ReplyEnvelope::kServerError), view());
}

void JVRefreshViewController::appendRows(const base::Value& rows) {
    if (!rows.is_array()) return;
    for (const base::Value& row : rows) dataSource.push_back(row);
}

void JVRefreshViewController::send(const PageRequest& request, int32_t pageCode, Success success,
                                   std::function<void()> failure) {
    // Works on a copy, so the page number never enters the caller's request. Fields {"id": 7} sent
    // for page 2 become {"id": 7, "pagecode": 2}; fields that are not an object are replaced by an
    // empty one.
    base::Value fields = request.fields.is_object() ? request.fields : base::Value::object();
    if (request.sendsPageCode) fields[kPageCodeKey] = pageCode;
    auto failed = [failure = std::move(failure)](const ChannelError&) { failure(); };
    if (request.transport == ChannelPaths::Transport::Scrambled)
        NetWorkManager::sharedInstance().PostCouponURL(request.path, fields, std::move(success), std::move(failed));
    else
        HVJDizNetTool::sharedTool().PostWithURLString(request.path, fields, std::move(success), std::move(failed));
}

void JVRefreshViewController::requestFirstPage(const PageRequest& request) {
    // Raised before anything is sent. A next page sent under generation 4 finds 5 when it answers
    // and is dropped. Its callback then never clears pageBeforeNextPage_, so it has to be given up
    // here, or requestNextPage would keep returning early.
    const uint64_t generation = ++generation_;
    abandonNextPage();
    std::weak_ptr<JVRefreshViewController> weak = self();
    send(
        request, 1,
        [weak, generation, request](const std::optional<base::Value>& reply) {
            auto screen = weak.lock();
            if (screen && generation == screen->generation_) screen->firstPageArrived(request, reply);
        },
        [weak, generation] {
            auto screen = weak.lock();
            if (!screen || generation != screen->generation_) return;
            screen->pageFailed(true);
            screen->tableViewDidFinishTriggerHeader(true, false);
        });
}

void JVRefreshViewController::firstPageArrived(const PageRequest& request, const std::optional<base::Value>& reply) {
    if (!reply) {  // a body that does not decode says nothing: as a failure
        pageFailed(true);
        tableViewDidFinishTriggerHeader(true, false);
        return;
    }
    const PageReply read = request.reader(*reply);
    if (!read.accepted) {
        HVJMessage::showMessage(ReplyEnvelope::refusalText(read.message), view());
        tableViewDidFinishTriggerHeader(true, false);
        return;
    }
    removeAllRows();
    appendRows(read.rows);
    placeEmptyNotice();
    // `page` keeps its old value until this point, so a refused or lost refresh leaves paging
    // where it was. A missing number counts as 0, and the next request then asks for page 1.
    page = toPage(read.nowPage.value_or(0));
    totalPage = toPage(read.totalPage.value_or(0));
    setShowRefreshFooter(true);
    tableViewDidFinishTriggerHeader(true, true);
}

void JVRefreshViewController::requestNextPage(const PageRequest& request) {
    // A set pageBeforeNextPage_ doubles as the in-flight mark, so a second trigger neither sends a
    // request nor raises the page again.
    if (pageBeforeNextPage_) return;
    pageBeforeNextPage_ = page;
    // Stops at the largest int32_t, since adding one there would be signed overflow.
    page = page == std::numeric_limits<int32_t>::max() ? page : page + 1;
    // Read but not raised: asking for a next page does not make a first page under way stale.
    const uint64_t generation = generation_;
    std::weak_ptr<JVRefreshViewController> weak = self();
    send(
        request, page,
        [weak, generation, request](const std::optional<base::Value>& reply) {
            auto screen = weak.lock();
            if (screen && generation == screen->generation_) screen->nextPageArrived(request, reply);
        },
        [weak, generation] {
            auto screen = weak.lock();
            // Whoever raised the generation has already given this page up. Going on would give up
            // a newer next page that may be in flight.
            if (!screen || generation != screen->generation_) return;
            screen->pageFailed(false);
            screen->abandonNextPage();
        });
}

void JVRefreshViewController::nextPageArrived(const PageRequest& request, const std::optional<base::Value>& reply) {
    // A next page is taken by its page number, whatever status the reply gives; one
    // without says why it did not come.
    const PageReply read = reply ? request.reader(*reply) : PageReply{};
    // An undecodable reply arrives here as an empty PageReply and ends in pageFailed, as does an
    // accepted reply without a page number.
    if (!read.nowPage) {
        if (read.message && !read.accepted) HVJMessage::showMessage(ReplyEnvelope::refusalText(read.message), view());
        else pageFailed(false);
        abandonNextPage();
        return;
    }
    // Cleared without restoring, because the server's number replaces the raised one: after asking
    // for 3, a reply that says 2 leaves page at 2. totalPage stays as the first page set it.
    pageBeforeNextPage_.reset();
    appendRows(read.rows);
    page = toPage(*read.nowPage);
    tableViewDidFinishTriggerHeader(false, true);
}

void JVRefreshViewController::dropPagesUnderWay() {
    ++generation_;
    abandonNextPage();
    // Replies of the old generation return before they reach the code that ends a refresh, so the
    // header has to be stopped here.
    if (isHeaderRefreshing()) tableView()->refreshHeader()->endRefreshing();
}

void JVRefreshViewController::abandonNextPage() {
    if (!pageBeforeNextPage_) return;
    page = *pageBeforeNextPage_;
    pageBeforeNextPage_.reset();
    // Queued without a reload, as the rows have not changed; it only takes the footer out of its
    // loading state.
    tableViewDidFinishTriggerHeader(false, false);
}
