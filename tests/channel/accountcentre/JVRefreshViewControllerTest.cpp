/*
 * Checks the paging rules that list screens inherit, through a minimal list put in a real
 * navigation controller and window. A header trigger asks for page 1 and a footer trigger for the
 * page after the current one; the request's reader turns the reply into rows and counters, which
 * update dataSource, page, totalPage and the footer. The fake loader holds every request until the
 * test answers it, so replies can be late, out of order or broken. Part of the work after a reply
 * runs on a later turn of the main queue, so tests call drain() or advance() before they look at
 * the result.
 */
#include "channel/accountcentre/JVRefreshViewController.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "channel/accountcentre/JVUserMsgVC.h"
#include "channel/accountcentre/JVWalletAPI.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/JVNavigationController.h"
#include "platform/base/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

using ui::RefreshComponent;

namespace {

// Marks the label of a row, so that a reused cell's label is found and refilled and a second one
// is not laid over it.
constexpr int kRowTag = 7;

// A list screen as the account centre's lists are made: the first and the next
// page of one request through the paging rules of the base, one label per row.
class PagedList : public JVRefreshViewController {
public:
    // Kept public and used for both kinds of page, so a test can change its fields, reader or
    // transport and the next request follows. The fields hold no pagecode here; the base adds it
    // when it sends.
    PageRequest request{ChannelPaths::kSdkhomeGetdjqlog, ChannelPaths::Transport::Plain,
                        base::Value{{"username", "demo01"}, {"screen", 0}}, readStatusPage};

    // The base runs first because the title label and the table used below are its to prepare.
    void viewDidLoad() override {
        JVRefreshViewController::viewDidLoad();
        navTitleL->setText("代金券明细");
        navTitleL->sizeToFit();
        tableView()->setRowHeight(45);
    }
    // The table follows the view at every layout, so its visible height is right before a test
    // scrolls.
    void viewDidLayoutSubviews() override { tableView()->setFrame(view()->bounds()); }
    void tableViewDidTriggerHeaderRefresh() override { requestFirstPage(request); }
    void tableViewDidTriggerFooterRefresh() override { requestNextPage(request); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& indexPath) override {
        auto cell = JVRefreshViewController::cellForRowAtIndexPath(table, indexPath);
        // A fresh cell has no view with the tag, so the cast gives null and the label is made once
        // per cell.
        auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kRowTag));
        if (!label) {
            label = std::make_shared<ui::Label>(ui::Rect{16, 0, 400, 45});
            label->setTag(kRowTag);
            label->setFont(ui::Font::systemFont(14));
            cell->contentView()->addSubview(label);
        }
        // The text is set on every call, because a reused cell still carries that of its previous
        // row.
        label->setText(base::describeKey(dataSource[size_t(indexPath.row)], "remark"));
        return cell;
    }
};

}  // namespace

class JVRefreshViewControllerTest : public testsupport::ChannelUiTest {
protected:
    // Puts the list on screen and lets its view load, so tests start with a table that has a size.
    // Loading sends nothing by itself, so request 0 is the first one a test triggers.
    void SetUp() override {
        ChannelUiTest::SetUp();
        list = std::make_shared<PagedList>();
        auto navigation = std::make_shared<JVNavigationController>();
        navigation->initWithRootViewController(list);
        gameWindow->setRootViewController(navigation);
        drain();
        gameWindow->layoutIfNeeded();
    }

    // A status reply with rows numbered from first, count of them.
    static base::Value page(int first, int count, const base::Value& now, const base::Value& total) {
        base::Value rows = base::Value::array();
        for (int i = 0; i < count; ++i) rows.push_back({{"remark", "第" + std::to_string(first + i) + "条"}});
        base::Value c{{"lists", rows}};
        if (!now.is_null()) c["now_page"] = now;
        if (!total.is_null()) c["total_page"] = total;
        return {{"a", 1}, {"b", "ok"}, {"c", c}};
    }
    // The pagecode of every request the list sent, in order.
    std::vector<std::string> pageCodes() const {
        std::vector<std::string> codes;
        for (const net::Request& request : const_cast<JVRefreshViewControllerTest*>(this)->loader().requests()) {
            for (const auto& [key, value] : net::FakeLoader::formFields(request))
                if (key == "pagecode") codes.push_back(value);
        }
        return codes;
    }
    // Answers request number index (not the oldest) and runs what is due.
    void replyTo(size_t index, const base::Value& json) {
        net::Response response;
        response.status = 200;
        response.headers = {{"Content-Type", "application/json"}};
        response.body = base::Json::writeCompact(json);
        ASSERT_TRUE(loader().respond(index, response));
        drain();
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const auto& row : list->dataSource) out.push_back(base::describeKey(row, "remark"));
        return out;
    }
    std::shared_ptr<ui::RefreshFooter> footer() const { return list->tableView()->refreshFooter(); }
    // A list without a footer also reads as Idle, so a test that depends on the footer being there
    // has to check showRefreshFooter() or footer() too.
    RefreshComponent::State footerState() const { return footer() ? footer()->state() : RefreshComponent::State::Idle; }
    // The first page of a list of total pages, three rows each.
    void loadFirstPage(int total) {
        list->tableViewDidTriggerHeaderRefresh();
        answer(Answer::PlainJson, page(1, 3, 1, total));
    }
    // A finger drags the list up past its end and lifts.
    void scrollToEnd() {
        auto table = list->tableView();
        table->layoutIfNeeded();
        table->swipe(0, -(table->contentSize().height + 500));
        drain();
    }

    std::shared_ptr<PagedList> list;
};

TEST_F(JVRefreshViewControllerTest, AfterLoadingTheScreenHasATitleAnEmptyTableAndNoHeaderOrFooter) {
    EXPECT_EQ(list->navigationItem()->titleView(), list->navTitleL);
    EXPECT_EQ(list->navTitleL->font().weight(), ui::FontWeight::Medium);
    EXPECT_EQ(list->navTitleL->font().pointSize(), 18);
    // Both counters are 0 until a first page arrives, and the header and footer do not exist until
    // they are asked for.
    EXPECT_EQ(list->page, 0);
    EXPECT_EQ(list->totalPage, 0);
    EXPECT_FALSE(list->showRefreshHeader());
    EXPECT_FALSE(list->showRefreshFooter());
    EXPECT_FALSE(list->isHeaderRefreshing());
    EXPECT_FALSE(list->isFooterRefreshing());
    auto table = list->tableView();
    EXPECT_EQ(table->superview(), list->view());
    EXPECT_EQ(table->tableFooterView(), list->defaultFooterView());
    EXPECT_EQ(table->separatorStyle(), ui::TableView::SeparatorStyle::None);
    EXPECT_FALSE(table->showsVerticalScrollIndicator());
    EXPECT_FALSE(table->refreshHeader());
    EXPECT_FALSE(table->refreshFooter());
}

TEST_F(JVRefreshViewControllerTest, FirstPageReplacesRowsAndCountersAndSetsTheFooter) {
    struct Case {
        const char* name;
        base::Value now, total;
        int32_t page, totalPage;
        RefreshComponent::State footer;
    };
    // The footer is Idle while page is below totalPage. The huge total does not fit in 32 bits and
    // is held at the largest int32_t, so there is still more to load. Missing counters read as 0
    // and 0, which counts as the end of the list.
    const Case cases[] = {
        {"more pages", 1, 3, 1, 3, RefreshComponent::State::Idle},
        {"huge counters", 1, "99999999999999999999", 1, std::numeric_limits<int32_t>::max(),
         RefreshComponent::State::Idle},
        {"one page", 1, 1, 1, 1, RefreshComponent::State::NoMoreData},
        {"counters as text", "1", "2", 1, 2, RefreshComponent::State::Idle},
        {"no counters", nullptr, nullptr, 0, 0, RefreshComponent::State::NoMoreData},
    };
    for (const Case& c : cases) {
        // An old row is put in before each load, so a first page that appended instead of
        // replacing would show four rows.
        list->dataSource = {base::Value{{"remark", "旧的"}}};
        list->tableViewDidTriggerHeaderRefresh();
        answer(Answer::PlainJson, page(1, 3, c.now, c.total));
        EXPECT_EQ(rows(), (std::vector<std::string>{"第1条", "第2条", "第3条"})) << c.name;
        EXPECT_EQ(list->page, c.page) << c.name;
        EXPECT_EQ(list->totalPage, c.totalPage) << c.name;
        EXPECT_TRUE(list->showRefreshFooter()) << c.name;
        EXPECT_EQ(footerState(), c.footer) << c.name;
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3) << c.name;
    }
    // The text can be checked here because the last case ends at NoMoreData; a case added after it
    // has to end the same way.
    EXPECT_EQ(footer()->stateLabel()->text(), JVRefreshViewController::kNoMoreDataTitle);
    EXPECT_EQ(footer()->accessibilityIdentifier(), "refresh_footer");
    // The pairs are compared in order: a pagecode that the fields do not hold is sent after them.
    const auto fields = net::FakeLoader::formFields(loader().requests().front());
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                          {"username", "demo01"}, {"screen", "0"}, {"pagecode", "1"}}));
}

TEST_F(JVRefreshViewControllerTest, ARefusedOrFailedFirstPageKeepsWhatWasShown) {
    loadFirstPage(3);
    list->setShowRefreshHeader(true);
    auto header = list->tableView()->refreshHeader();
    struct Case {
        Answer kind;
        base::Value reply;
        const char* toast;
    };
    const Case cases[] = {
        {Answer::PlainJson, {{"a", 0}, {"b", "请先登录"}}, "请先登录"},
        {Answer::PlainJson, {{"a", 0}}, "服务器错误"},
        {Answer::TransportFailure, base::Value(), "服务器错误"},
        {Answer::Undecodable, base::Value(), "服务器错误"},
    };
    for (const Case& c : cases) {
        // Starts from the header itself, so that the spinner is running and the test can see that
        // every kind of failure ends it.
        header->beginRefreshing();
        drain();
        ASSERT_TRUE(list->isHeaderRefreshing());
        answer(c.kind, c.reply);
        // The spinner is stopped on a later turn, so a moment has to pass before it is checked.
        advance(0.1);
        EXPECT_FALSE(list->isHeaderRefreshing()) << "the spinner ends";
        // Rows and both counters still describe the page loaded at the start, so the next scroll
        // would ask for page 2 as if the refresh had not happened.
        EXPECT_EQ(rows().size(), 3u);
        EXPECT_EQ(list->page, 1);
        EXPECT_EQ(list->totalPage, 3);
        EXPECT_EQ(footerState(), RefreshComponent::State::Idle);
        EXPECT_TRUE(testsupport::findByText(c.toast, list->view())) << c.toast << ": a page that did not come says why";
        // Gives the toast time to go. Three of the cases expect the same text, and one left over
        // would satisfy the next check.
        advance(5);
    }
}

// A list refused with a message that says nothing (empty, blank, an object, a
// list, null) says 服务器错误, never an empty toast or a description, whichever
// list's reply shape it is: the wallet ledgers, the voucher claim list, the
// message centre.
TEST_F(JVRefreshViewControllerTest, ARefusalWithoutWordsSaysServerErrorInEveryList) {
    struct List {
        const char* name;
        JVRefreshViewController::PageReader reader;
    };
    const List lists[] = {{"ledger", JVRefreshViewController::readStatusPage},
                          {"voucher claim list", JVWalletAPI::readCouponList},
                          {"message centre", JVUserMsgVC::readMessagePage}};
    const base::Value messages[] = {"", " \n ", {{"reason", "login"}}, base::Value::array({"x"}), nullptr};
    for (const List& l : lists) {
        // Only the reader is exchanged: how a reply is read belongs to the request, while the base
        // decides what to show for a refusal.
        list->request.reader = l.reader;
        for (const base::Value& message : messages) {
            const std::string name = std::string(l.name) + " " + message.dump();
            list->tableViewDidTriggerHeaderRefresh();
            answer(Answer::PlainJson, {{"a", 0}, {"b", message}});
            advance(0.1);
            EXPECT_TRUE(testsupport::findByText("服务器错误", list->view())) << name;
            // Looks for a second toast, recognised as a visible label on a black background with
            // any other text. Finding 服务器错误 alone would not rule out an empty toast beside it.
            auto blank = testsupport::findView<ui::Label>(list->view(), [](const ui::Label& label) {
                return !label.isHidden() && label.text() != "服务器错误" && label.superview() &&
                       label.superview()->backgroundColor() == ui::Color::black();
            });
            EXPECT_FALSE(blank) << name << ": a toast reads \"" << (blank ? blank->text() : "") << "\"";
            advance(5);
        }
    }
}

TEST_F(JVRefreshViewControllerTest, ScrollingToTheEndLoadsTheNextPagesUntilThereAreNoMore) {
    loadFirstPage(3);
    scrollToEnd();
    EXPECT_TRUE(list->isFooterRefreshing());
    // page goes from 1 to 2 while the reply is still waiting; the failure tests below check that
    // it is put back.
    EXPECT_EQ(list->page, 2) << "raised before the request is sent";
    answer(Answer::PlainJson, page(4, 3, 2, 3));
    EXPECT_EQ(list->page, 2);
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(footerState(), RefreshComponent::State::Idle);
    scrollToEnd();
    // The reply claims 99 pages. If that were believed, the footer would stay Idle after page 3
    // and ask for a page 4 that the first reply did not announce.
    answer(Answer::PlainJson, page(7, 3, 3, 99));
    EXPECT_EQ(list->totalPage, 3) << "only the first page sets the total";
    EXPECT_EQ(rows().back(), "第9条");
    EXPECT_EQ(footerState(), RefreshComponent::State::NoMoreData);
    // The footer is at NoMoreData, so this drag must send nothing, which the list of page codes
    // confirms.
    scrollToEnd();
    EXPECT_EQ(pageCodes(), (std::vector<std::string>{"1", "2", "3"})) << "nothing more is asked for";
}

TEST_F(JVRefreshViewControllerTest, AFailedOrNumberlessNextPageAppendsNothingAndIsAskedForAgain) {
    // The player scrolled for more: a page that did not come says why.
    struct Case {
        const char* name;
        Answer kind;
        base::Value reply;
        const char* toast;
    };
    // The reply without a page number does carry three rows. They are refused all the same, since
    // the list cannot tell which page they belong to.
    const Case cases[] = {
        {"transport failure", Answer::TransportFailure, nullptr, "服务器错误"},
        {"refused without a page", Answer::PlainJson, {{"a", 0}, {"b", "系统繁忙"}}, "系统繁忙"},
        {"refused with an empty message", Answer::PlainJson, {{"a", 0}, {"b", ""}}, "服务器错误"},
        {"refused with a blank message", Answer::PlainJson, {{"a", 0}, {"b", " \n "}}, "服务器错误"},
        {"no page number", Answer::PlainJson, page(4, 3, nullptr, 3), "服务器错误"},
        {"does not decode", Answer::Undecodable, nullptr, "服务器错误"},
    };
    loadFirstPage(3);
    for (const Case& c : cases) {
        scrollToEnd();
        ASSERT_TRUE(list->isFooterRefreshing()) << c.name;
        answer(c.kind, c.reply);
        // The request had raised page to 2; putting it back to 1 is what makes the next scroll ask
        // for page 2 again.
        EXPECT_EQ(list->page, 1) << c.name;
        EXPECT_EQ(rows().size(), 3u) << c.name;
        EXPECT_EQ(footerState(), RefreshComponent::State::Idle) << c.name << ": it can load again";
        EXPECT_TRUE(testsupport::findByText(c.toast, list->view())) << c.name;
        advance(5);
        // Returns to the top so that the next case really drags through the list and reaches the
        // end anew.
        list->tableView()->setContentOffset({0, 0});
    }
    scrollToEnd();
    // One first page, then page 2 once for each of the six cases and once for the last scroll,
    // which makes seven.
    EXPECT_EQ(pageCodes(), (std::vector<std::string>{"1", "2", "2", "2", "2", "2", "2", "2"}));
}

TEST_F(JVRefreshViewControllerTest, ANextPageIsReadWithoutItsStatus) {
    loadFirstPage(3);
    scrollToEnd();
    // The same refusal without c fails in the test above. A next page is accepted for its page
    // number whatever a says, and its message is not shown; a first page with a equal to 0 is
    // refused.
    answer(Answer::PlainJson, {{"a", 0}, {"b", "系统繁忙"}, {"c", page(4, 3, 2, 3)["c"]}});
    EXPECT_FALSE(testsupport::findByText("系统繁忙", list->view()));
    EXPECT_EQ(list->page, 2);
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(rows().back(), "第6条");
}

TEST_F(JVRefreshViewControllerTest, OnlyOneNextPageAtATime) {
    loadFirstPage(5);
    list->tableViewDidTriggerFooterRefresh();
    // The second trigger comes while page 2 is under way. Without the guard page would rise to 3
    // and rows could be skipped or arrive out of order.
    list->tableViewDidTriggerFooterRefresh();
    EXPECT_EQ(pageCodes(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(list->page, 2);
}

TEST_F(JVRefreshViewControllerTest, ANewerFirstPageDropsTheRepliesOfEarlierRequests) {
    // A first page, then a change of tab asks for the first page again: the reply
    // that arrives last is the older one and must not replace the newer rows.
    list->tableViewDidTriggerHeaderRefresh();
    list->request.fields["screen"] = 1;
    list->tableViewDidTriggerHeaderRefresh();
    // The newer request, number 1, is answered before number 0. Its two rows, its total of 1 and
    // its footer must all survive the late reply, which speaks of four pages.
    replyTo(1, page(100, 2, 1, 1));
    replyTo(0, page(1, 3, 1, 4));
    advance(0.1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"第100条", "第101条"}));
    EXPECT_EQ(list->totalPage, 1);
    EXPECT_EQ(footerState(), RefreshComponent::State::NoMoreData);

    // A next page under way when the first page is asked for again is given up, and
    // its reply is dropped whenever it comes.
    list->request.fields["screen"] = 2;
    loadFirstPage(3);
    scrollToEnd();
    ASSERT_EQ(list->page, 2);
    list->tableViewDidTriggerHeaderRefresh();
    // The counter is put back at once, before any reply, so a failed refresh would leave page
    // matching the three rows still shown.
    EXPECT_EQ(list->page, 1) << "the next page under way is given up";
    advance(0.1);
    EXPECT_FALSE(list->isFooterRefreshing());
    // Five requests have been sent by now, so this is number 3, the next page that was given up,
    // and number 4 is the newer first page.
    const size_t nextPage = loader().requests().size() - 2;
    replyTo(nextPage + 1, page(50, 1, 1, 2));
    // The late reply is well formed and numbered 2, so only its age can tell the list to drop it.
    // Were it taken, rows 4 to 6 would follow row 50.
    replyTo(nextPage, page(4, 3, 2, 3));
    advance(0.1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"第50条"}));
    EXPECT_EQ(list->page, 1);
    EXPECT_EQ(list->totalPage, 2);
    EXPECT_EQ(footerState(), RefreshComponent::State::Idle);
}

TEST_F(JVRefreshViewControllerTest, TheHeaderIsMadeOnceWithItsStateTextHiddenAndAPullAsksForPageOne) {
    list->setShowRefreshHeader(true);
    auto header = list->tableView()->refreshHeader();
    ASSERT_TRUE(header);
    list->setShowRefreshHeader(true);
    EXPECT_EQ(list->tableView()->refreshHeader(), header) << "no second header";
    EXPECT_TRUE(header->stateLabel()->isHidden());
    EXPECT_EQ(header->accessibilityIdentifier(), "refresh_header");
    // The drag is twice the header's height plus a margin, so that letting go starts a refresh.
    list->tableView()->swipe(0, 2 * (ui::RefreshHeader::kHeight + 10));
    drain();
    EXPECT_TRUE(list->isHeaderRefreshing());
    EXPECT_EQ(pageCodes(), std::vector<std::string>{"1"});
    // A first page may be asked for while another is under way, unlike a next page; the newer
    // request replaces the older.
    list->autoTriggerHeaderRefresh();
    EXPECT_EQ(pageCodes(), (std::vector<std::string>{"1", "1"}));
    list->setShowRefreshHeader(false);
    EXPECT_FALSE(list->tableView()->refreshHeader());
    list->autoTriggerHeaderRefresh();
    EXPECT_EQ(pageCodes().size(), 2u) << "no header, no refresh";
}

TEST_F(JVRefreshViewControllerTest, TheFinishWorkRunsOnALaterTurnAndKeepsTheScreenAlive) {
    loadFirstPage(1);
    list->setShowRefreshFooter(false);
    // The first load left the footer at NoMoreData. Hiding and showing it makes another one, which
    // does not remember that state.
    list->setShowRefreshFooter(true);
    EXPECT_EQ(footerState(), RefreshComponent::State::Idle) << "a new footer";
    // The row goes into dataSource without a reload, so the table reports 3 rows until the finish
    // work has run.
    list->dataSource.push_back({{"remark", "新的"}});
    std::weak_ptr<PagedList> weak = list;
    list->tableViewDidFinishTriggerHeader(true, true);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3) << "not yet";
    // The window and the fixture both let go of the list. The weak pointer is still valid only
    // because the queued work holds the screen, which it needs while it touches the table.
    gameWindow->setRootViewController(nullptr);
    list.reset();
    ASSERT_FALSE(weak.expired());
    drain();
    EXPECT_TRUE(weak.expired()) << "let go once the work has run";
}

TEST_F(JVRefreshViewControllerTest, TheFinishCalledFromAnotherThreadRunsOnTheMainQueue) {
    loadFirstPage(1);
    list->dataSource.push_back({{"remark", "新的"}});
    // join() proves that the call has returned, not that the table is reloaded: the work is handed
    // to the main queue. The lambda holds its own pointer to the list while the thread runs.
    std::thread([screen = list] { screen->tableViewDidFinishTriggerHeader(true, true); }).join();
    // Runs the main queue until the count goes from 3 to 4, for at most 5 seconds, so a lost
    // reload fails the check below and does not hang the test.
    clock().runUntil([&] { return list->tableView()->numberOfRowsInSection(0) == 4; }, 5);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 4);
}

TEST_F(JVRefreshViewControllerTest, ScreenshotsMidRefreshAndWithNoMoreData) {
    list->setShowRefreshHeader(true);
    loadFirstPage(2);
    list->tableView()->refreshHeader()->beginRefreshing();
    drain();
    gameWindow->layoutIfNeeded();
    testsupport::screenshot("JVRefreshViewController_refreshing");
    // Six rows replace the three, then page 2 of 2 adds three more, so the last picture shows nine
    // rows with the footer at its end.
    answer(Answer::PlainJson, page(1, 6, 1, 2));
    advance(1);
    scrollToEnd();
    answer(Answer::PlainJson, page(7, 3, 2, 2));
    advance(1);
    scrollToEnd();
    gameWindow->layoutIfNeeded();
    EXPECT_EQ(footerState(), RefreshComponent::State::NoMoreData);
    testsupport::screenshot("JVRefreshViewController_noMoreData");
}

TEST_F(JVRefreshViewControllerTest, ListsWithoutStatusAndListsOverTheScrambledTransportPageTheSameWay) {
    // A page object at the top level with no status field, over the coded transport.
    list->request.transport = ChannelPaths::Transport::Scrambled;
    list->request.reader = JVRefreshViewController::readListsPage;
    // These fields already contain a pagecode of 0. The base overwrites it with 1 and keeps it a
    // number, where the plain request above had none and got it added.
    list->request.fields = base::Value{{"username", "demo01"}, {"pagecode", 0}, {"status", "1"}};
    list->tableViewDidTriggerHeaderRefresh();
    EXPECT_EQ(decodedParams(loader().lastRequest()),
              (base::Value{{"username", "demo01"}, {"pagecode", 1}, {"status", "1"}}))
        << "the page number takes the place the fields give it";
    // Taking c out of the usual reply leaves a bare object with lists and the two counters, which
    // is the shape readListsPage takes.
    base::Value first = page(1, 3, 1, 2)["c"];
    respondCoded(first);
    drain();
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(list->totalPage, 2);
    list->tableViewDidTriggerFooterRefresh();
    EXPECT_EQ(decodedParams(loader().lastRequest())["pagecode"], 2);
    // An array has neither rows nor a page number, so page 2 is given back and the next trigger
    // asks for it again.
    respondCoded(base::Value::array());
    drain();
    EXPECT_EQ(list->page, 1) << "a reply that is no page object is refused";
    list->tableViewDidTriggerFooterRefresh();
    respondCoded(page(4, 2, 2, 2)["c"]);
    drain();
    // Two rows join the three from page 1, and page 2 of 2 ends the list, just as with the plain
    // transport.
    EXPECT_EQ(rows().size(), 5u);
    EXPECT_EQ(footerState(), RefreshComponent::State::NoMoreData);
}
