#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/base/ChannelPaths.h"
#include "platform/base/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Label;
class TableView;
class View;
}  // namespace ui

// The base of the account centre's list screens: a title label in the navigation
// bar, one table, the rows and two page counters, an optional pull-to-refresh
// header and a load-more footer. A screen overrides the two hooks to ask for the
// first page (tableViewDidTriggerHeaderRefresh, also called once for the initial
// load) and the next page (tableViewDidTriggerFooterRefresh), usually through
// requestFirstPage and requestNextPage, which keep the paging rules:
// - a first page that succeeds replaces the rows and both counters, switches the
//   footer on and shows the list from its top; a refused one shows its message
//   (服务器错误 when it has none) and keeps what was shown; one lost in transport
//   or unreadable says so;
// - another list (a tab, filter, status or sort change) starts with startNewList:
//   the list shown before goes at once (rows, counters, footer), so a refused or
//   lost first page leaves an empty list, never the other list's rows;
// - a first page asked for again (a pull, a tab, filter or sort change) makes the
//   replies of every earlier request of the list stale: they are dropped, and a
//   next page still under way is given up; so does dropPagesUnderWay, which asks
//   for nothing;
// - the next page raises `page` before it is sent; a reply with a page number is
//   taken whatever its status; a reply that does not decode or carries no page
//   number appends nothing, and it and a transport failure give the raised page
//   back, so the same page is asked for again next time (a page number of 0 read
//   from nothing would start the list over), and say why (a refusal's message, or
//   服务器错误);
// - one next page at a time.
// A screen that sets an empty notice shows it over the table while its first page
// brings no rows.
// tableViewDidFinishTriggerHeader ends the refresh on a later turn of the main
// queue. Main queue.
class JVRefreshViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    static constexpr char kNoMoreDataTitle[] = "已全部加载完毕";
    static constexpr char kHeaderAccessibilityId[] = "refresh_header";
    static constexpr char kFooterAccessibilityId[] = "refresh_footer";
    static constexpr char kDefaultCellIdentifier[] = "UITableViewCell";
    static constexpr char kPageCodeKey[] = "pagecode";

    // What a list reply says, as a screen's reply shape gives it.
    struct PageReply {
        bool accepted = false;               // a status of 1, or any reply of a shape without status
        // The refusal's message as the reply gave it (ReplyEnvelope::text); the base
        // shows ReplyEnvelope::refusalText of it, so that a blank one says 服务器错误.
        std::optional<std::string> message;
        base::Value rows = base::Value::array();
        std::optional<int64_t> nowPage;
        std::optional<int64_t> totalPage;
    };
    using PageReader = std::function<PageReply(const base::Value& reply)>;
    // {"a", "b", "c": {"lists", "now_page", "total_page"}}: "a" as integer 1 accepts.
    static PageReply readStatusPage(const base::Value& reply);
    // {"lists", "now_page", "total_page"} with no status: every reply is accepted.
    static PageReply readListsPage(const base::Value& reply);

    // One list request of a screen. The page number goes in as "pagecode" (a
    // number; at its place when fields already name it, else last) unless
    // sendsPageCode is off.
    struct PageRequest {
        std::string path;
        ChannelPaths::Transport transport = ChannelPaths::Transport::Plain;
        base::Value fields = base::Value::object();
        PageReader reader = readStatusPage;
        bool sendsPageCode = true;
    };

    void viewDidLoad() override;

    // Made on first use: plain, no separators, no vertical indicator, this screen
    // as data source and delegate, defaultFooterView under the rows. The screen
    // sets its frame, row height and cells.
    const std::shared_ptr<ui::TableView>& tableView();
    // An empty view under the rows, so no empty rows are drawn below the last.
    const std::shared_ptr<ui::View>& defaultFooterView();
    // The empty notice, made on first use: the no-picture image above the text.
    const std::shared_ptr<ui::View>& tempView();

    bool showRefreshHeader() const { return showRefreshHeader_; }
    // Attaches a header (its state text hidden) whose pull runs the header hook, or
    // takes it away.
    void setShowRefreshHeader(bool show);
    bool showRefreshFooter() const { return showRefreshFooter_; }
    // Attaches a new footer in its idle state whose loading runs the footer hook, or
    // takes it away.
    void setShowRefreshFooter(bool show);
    bool isHeaderRefreshing() const;
    bool isFooterRefreshing() const;

    virtual void tableViewDidTriggerHeaderRefresh() {}
    virtual void tableViewDidTriggerFooterRefresh() {}
    // Ends the refresh that a hook started, on a later turn of the main queue (also
    // when called there, and safe to call from another thread); the screen is kept
    // alive until then. reload reloads the table first. A first-page end (header)
    // also sets the footer: loadable while page < totalPage, else no more data, and
    // with reload (the rows were replaced) scrolls the table to its top; a
    // next-page end leaves the footer idle or with no more data by the same test.
    void tableViewDidFinishTriggerHeader(bool header, bool reload);
    // Runs the header hook when the header is attached.
    void autoTriggerHeaderRefresh();
    // Lets the list shown go (rows, both counters, the footer, a next page under
    // way) and runs the header hook for the first page of the list now chosen.
    void startNewList();

    long numberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::Label> navTitleL;
    // The rows as the replies gave them, in display order.
    std::vector<base::Value> dataSource;
    int32_t page = 0;
    int32_t totalPage = 0;

protected:
    // The empty notice's text and its colour, set before the first page arrives.
    void setEmptyNotice(std::string text, ui::Color textColor);
    void requestFirstPage(const PageRequest& request);
    void requestNextPage(const PageRequest& request);
    // The rows shown are the list from now on (the screen changed them itself, as a
    // claim of every row empties them): the replies of every list request made so
    // far are dropped, a next page under way is given back, and nothing is asked for.
    void dropPagesUnderWay();
    // How the rows of an accepted page are kept; by default in dataSource.
    virtual void removeAllRows();
    virtual void appendRows(const base::Value& rows);
    // A page lost in transport or unreadable: says so over the screen.
    virtual void pageFailed(bool firstPage);

private:
    using Success = std::function<void(const std::optional<base::Value>&)>;
    static void send(const PageRequest& request, int32_t pageCode, Success success, std::function<void()> failure);
    void firstPageArrived(const PageRequest& request, const std::optional<base::Value>& reply);
    void nextPageArrived(const PageRequest& request, const std::optional<base::Value>& reply);
    // Gives up the next page under way: its page is given back and the footer stops.
    void abandonNextPage();
    // Over the table while dataSource is empty, taken away once it is not.
    void placeEmptyNotice();
    void finishNow(bool header, bool reload);
    std::shared_ptr<JVRefreshViewController> self();

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> defaultFooterView_;
    std::optional<std::string> emptyNoticeText_;
    ui::Color emptyNoticeColor_ = ui::Color::gray();
    std::shared_ptr<ui::View> tempView_;
    bool showRefreshHeader_ = false;
    bool showRefreshFooter_ = false;
    // Raised by every first page; a reply of an older generation is stale.
    uint64_t generation_ = 0;
    // The page before the next page under way raised it; none when no next page is.
    std::optional<int32_t> pageBeforeNextPage_;
};
