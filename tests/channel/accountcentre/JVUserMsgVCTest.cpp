/*
 * Checks the message list of the account centre, from its paged loading to the marking of messages
 * as read. The fixture reaches the screen through the centre's own page, which leaves the first
 * list request waiting for an answer. Tests then answer or fail the requests by hand and look at
 * the rows, the footer state and the unread badge on the page behind. Opening a row shows a web
 * page at once, but the unread mark and the badge change only when the server confirms the read.
 */
#include "channel/accountcentre/JVUserMsgVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVUserMsgCell.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;
using State = ui::RefreshComponent::State;

class JVUserMsgVCTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        openCentre();
        // The unread count of 3 in the profile is the starting value of the badge, which later
        // tests expect to drop to 2 or stay at 3.
        answerProfile({{"weidu", 3}});
        ui::Button button;
        // The tag of the button decides which screen goToOtherVC opens; 11 leads to the message
        // list.
        button.setTag(11);
        mine()->goToOtherVC(button);
        advance(1);
        screen = std::dynamic_pointer_cast<JVUserMsgVC>(mine()->navigationController()->topViewController());
        ASSERT_TRUE(screen);
    }
    // Messages id .. id - count + 1; the first `unread` of them unread.
    static Value messages(int id, int count, int unread = 0) {
        // Ids run downwards: messages(1015, 10, 3) gives 1015 to 1006, with 1015, 1014 and 1013
        // unread. A following page made with messages(1005, 5) continues without a gap down to
        // 1001.
        Value rows = Value::array();
        for (int i = 0; i < count; ++i) {
            rows.push_back({{"id", id - i},
                            {"status", i < unread ? "0" : "1"},
                            {"title", "消息" + std::to_string(id - i)},
                            {"content", "内容"},
                            {"addtime", "2026-12-28 10:00"},
                            {"url", "http://channel.test/msg?id=" + std::to_string(id - i)}});
        }
        return rows;
    }
    // A reply with "a" equal to 1 is a success, and 0 is a refusal whose text is in "b". allNum is
    // the number of pages, not of messages: the value 2 goes with ten rows on the first page.
    static Value page(const Value& rows, int nowPage, int allNum) {
        return {{"a", 1}, {"b", "获取成功"}, {"c", rows}, {"nowpage", nowPage}, {"allnum", allNum}};
    }
    void answerList(const Value& reply) {
        replyTo(ChannelPaths::kMynewsListnews, reply);
        advance(1);
        // Lays the table out before the test asks it for cells of the new rows.
        screen->view()->layoutIfNeeded();
    }
    void loadMore() {
        const auto& footer = screen->tableView()->refreshFooter();
        // The footer is started only from Idle, so after the last page this sends nothing. The
        // request it does send stays open until the test answers or fails it.
        if (footer && footer->state() == State::Idle) footer->beginRefreshing();
        drain();
    }
    State footerState() {
        const auto& footer = screen->tableView()->refreshFooter();
        // A missing footer also reads as Idle, so a test that must tell the two apart checks
        // showRefreshFooter as well.
        return footer ? footer->state() : State::Idle;
    }
    std::vector<Value> listRequests() { return requestsTo(ChannelPaths::kMynewsListnews); }
    std::shared_ptr<JVUserMsgCell> cell(long row) {
        return std::dynamic_pointer_cast<JVUserMsgCell>(screen->tableView()->cellForRowAtIndexPath({0, row}));
    }
    void open(long row) {
        // Calls the table's delegate method directly, so the row need not be on screen to be
        // opened.
        screen->didSelectRowAtIndexPath(*screen->tableView(), {0, row});
        advance(1);
    }
    // Null when the top controller is not a web page, for example after back().
    std::shared_ptr<JVSuWebVC> shownPage() {
        return std::dynamic_pointer_cast<JVSuWebVC>(screen->navigationController()->topViewController());
    }
    void back() {
        screen->navigationController()->popViewControllerAnimated(false);
        advance(1);
    }

    std::shared_ptr<JVUserMsgVC> screen;
};

TEST_F(JVUserMsgVCTest, TheFirstAndNextPagesFillTheList) {
    // The request goes out on opening, before any answer, and the footer stays hidden until the
    // first page has arrived.
    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests().front(), Value({{"username", "demo01"}, {"channel", "cps1"}, {"pagecode", "1"}}));
    EXPECT_FALSE(screen->showRefreshFooter());
    answerList(page(messages(1015, 10, 3), 1, 2));
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(screen->page, 1);
    EXPECT_EQ(screen->totalPage, 2);
    EXPECT_TRUE(screen->showRefreshFooter());
    EXPECT_EQ(footerState(), State::Idle);
    EXPECT_EQ(cell(0)->nameL->text(), "消息1015");
    EXPECT_EQ(cell(0)->showL->text(), "内容");
    EXPECT_EQ(cell(0)->timeL->text(), "2026-12-28 10:00");

    loadMore();
    EXPECT_EQ(listRequests().back()["pagecode"], "2");
    answerList(page(messages(1005, 5), 2, 2));
    EXPECT_EQ(screen->messages.size(), 15u);
    EXPECT_EQ(screen->messages.back()->title, "消息1001");
    // Page 2 of 2 has been loaded, so the footer offers no further page.
    EXPECT_EQ(footerState(), State::NoMoreData);
}

TEST_F(JVUserMsgVCTest, FirstPagesThatChangeTheFooter) {
    struct Case {
        const char* name;
        Value reply;
        bool footer;
        State state;
        size_t rows;
    };
    // In order: each case asks for the first page again.
    const Case cases[] = {
        {"refused", {{"a", 0}, {"b", "登录已过期"}}, false, State::Idle, 0},
        {"empty, no more", {{"a", 1}, {"nowpage", 1}, {"allnum", 1}}, true, State::NoMoreData, 0},
        {"one page", page(messages(1015, 3), 1, 1), true, State::NoMoreData, 3},
        {"empty rows, counters missing", {{"a", 1}, {"c", Value::array()}}, true, State::NoMoreData, 0},
    };
    for (const Case& c : cases) {
        // The first case answers the request sent on opening; later ones need a refresh to have a
        // request to answer. The step from three rows to none in the last two cases shows that a
        // refreshed first page replaces the list instead of adding to it.
        if (&c != cases) screen->tableViewDidTriggerHeaderRefresh();
        answerList(c.reply);
        EXPECT_EQ(screen->showRefreshFooter(), c.footer) << c.name;
        EXPECT_EQ(footerState(), c.state) << c.name;
        EXPECT_EQ(screen->messages.size(), c.rows) << c.name;
        if (!c.footer) {
            EXPECT_TRUE(testsupport::findByText("登录已过期")) << "a refusal shows its message";
        }
    }
}

TEST_F(JVUserMsgVCTest, AFailedNextPageIsAskedForAgain) {
    answerList(page(messages(1015, 10), 1, 2));
    loadMore();
    failRequest(ChannelPaths::kMynewsListnews);
    advance(1);
    // The page number advances only with a successful answer. After a failure it is still 1 and
    // the footer is Idle again, so the next attempt asks for 1 + 1 = 2 once more.
    EXPECT_EQ(screen->page, 1);
    EXPECT_EQ(footerState(), State::Idle);
    loadMore();
    EXPECT_EQ(listRequests().back()["pagecode"], "2");
    replyTo(ChannelPaths::kMynewsListnews, {{"a", 0}, {"b", "系统繁忙"}});
    advance(1);
    EXPECT_EQ(screen->messages.size(), 10u) << "a refused next page appends nothing";
    loadMore();
    EXPECT_EQ(listRequests().back()["pagecode"], "2");
}

TEST_F(JVUserMsgVCTest, OpeningAnUnreadMessageMarksItReadOnce) {
    answerList(page(messages(1015, 10, 3), 1, 2));
    EXPECT_FALSE(cell(0)->pointView->isHidden());
    open(0);
    auto web = shownPage();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->name, "消息1015");
    EXPECT_EQ(web->url, "http://channel.test/msg?id=1015");
    EXPECT_TRUE(web->isShowSuperVc);
    ASSERT_EQ(requestsTo(ChannelPaths::kMynewsNews).size(), 1u);
    EXPECT_EQ(requestsTo(ChannelPaths::kMynewsNews).back(), Value({{"id", "1015"}, {"username", "demo01"}}));
    back();
    // The first read request is still unanswered, so the status is unchanged and opening the row
    // again sends a second one.
    open(0);
    back();
    EXPECT_EQ(requestsTo(ChannelPaths::kMynewsNews).size(), 2u) << "unread until the server says so";
    // One answer for each of the two open requests. The first sets the status to "1" and lowers
    // the badge from 3 to 2; the second finds the message already read and must not lower it to 1.
    replyTo(ChannelPaths::kMynewsNews, {{"a", 1}, {"b", "已读"}});
    replyTo(ChannelPaths::kMynewsNews, {{"a", 1}, {"b", "已读"}});
    EXPECT_EQ(screen->messages[0]->status, "1");
    EXPECT_TRUE(cell(0)->pointView->isHidden());
    EXPECT_EQ(mine()->msgNumL->text(), "2") << "two answers for one message lower the badge once";

    open(0);
    back();
    EXPECT_EQ(requestsTo(ChannelPaths::kMynewsNews).size(), 2u) << "a read message sends nothing";
}

// Covers both ways a read can fail: the server refuses row 1, and the request for row 2 does not
// get through. Rows 1 and 2 are among the three unread ones, so their dots and the badge of 3 have
// to stay.
TEST_F(JVUserMsgVCTest, AReadThatFailsLeavesTheMessageUnread) {
    answerList(page(messages(1015, 10, 3), 1, 2));
    open(1);
    back();
    replyTo(ChannelPaths::kMynewsNews, {{"a", 0}, {"b", "消息不存在"}});
    open(2);
    back();
    failRequest(ChannelPaths::kMynewsNews);
    EXPECT_FALSE(cell(1)->pointView->isHidden());
    EXPECT_FALSE(cell(2)->pointView->isHidden());
    EXPECT_EQ(mine()->msgNumL->text(), "3");
    EXPECT_FALSE(testsupport::findByText("消息不存在")) << "silent";
}

TEST_F(JVUserMsgVCTest, OnlyWebAddressesAreLoaded) {
    Value rows = messages(1015, 3, 3);
    rows[0]["url"] = "";
    rows[1]["url"] = "file:///etc/passwd";
    // The scheme is matched without regard to case, and the address reaches the web page with its
    // spelling unchanged. A file address is not passed on, although the page still opens.
    rows[2]["url"] = "HTTPS://channel.test/page";
    answerList(page(rows, 1, 1));
    const char* const expected[] = {"", "", "HTTPS://channel.test/page"};
    for (long row = 0; row < 3; ++row) {
        open(row);
        ASSERT_TRUE(shownPage()) << row;
        EXPECT_EQ(shownPage()->url, expected[row]) << row;
        back();
    }
    EXPECT_EQ(requestsTo(ChannelPaths::kMynewsNews).size(), 3u) << "each is marked read all the same";
}

}  // namespace
