/*
 * Drives the account centre's server list with scripted replies and checks what it asks for, what
 * it shows and when it may ask again. The fixture opens the welfare screen on segment 3, so the
 * request for page 1 is already waiting when a test body starts. A test then answers or fails that
 * request and reads the screen's rows, footer, header and cells. Pull-to-refresh is expected only
 * while no first page has come, and the footer only after one has.
 */
#include "channel/accountcentre/JVServerVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVServerCell.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWelfareTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVServerVCTest : public testsupport::ChannelWelfareTest {
protected:
    // The assertion is fatal, so when the page is missing gtest skips the test body and no test
    // reaches a null screen.
    void SetUp() override {
        ChannelWelfareTest::SetUp();
        openWelfare();
        showSegment(3);
        screen = page<JVServerVC>(3);
        ASSERT_TRUE(screen);
    }
    // Names run from first to first + count - 1, so servers(11, 5) gives S11 to S15 and can follow
    // servers(1, 10) without a repeat. The same status goes into each row.
    static base::Value servers(int first, int count, const base::Value& status = 1) {
        base::Value rows = base::Value::array();
        for (int i = first; i < first + count; ++i)
            rows.push_back({{"servername", "S" + std::to_string(i)}, {"day", "12-01"}, {"hour", "10:00"}, {"status", status}});
        return rows;
    }
    // Layout runs straight after the reply, so a test can read cells and the table header in its
    // next statement.
    void answer(base::Value reply) {
        replyTo(ChannelPaths::kServerLists2, reply);
        gameWindow->layoutIfNeeded();
    }
    std::vector<base::Value> sent() { return requestsTo(ChannelPaths::kServerLists2); }
    // Gives null when the row's cell is of another type, so a caller has to check it before
    // reading its labels.
    std::shared_ptr<JVServerCell> cell(long row) {
        return std::dynamic_pointer_cast<JVServerCell>(screen->cellForRowAtIndexPath(*screen->tableView(), {0, row}));
    }

    std::shared_ptr<JVServerVC> screen;
};

TEST_F(JVServerVCTest, PagesAskWithTheGameIdAlone) {
    ASSERT_EQ(sent().size(), 1u);
    // The whole request is compared, so one extra field would fail the test. Both page codes are
    // text, not numbers.
    EXPECT_EQ(sent()[0], (base::Value{{"gid", "game1"}, {"pagecode", "1"}}));
    answer(listsPage(servers(1, 10), 1, 2));
    EXPECT_EQ(screen->dataSource.size(), 10u);
    EXPECT_EQ(footerState(*screen), State::Idle);
    loadMore(*screen);
    EXPECT_EQ(sent().back(), (base::Value{{"gid", "game1"}, {"pagecode", "2"}}));
    answer(listsPage(servers(11, 5), 2, 2));
    EXPECT_EQ(screen->dataSource.size(), 15u);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
    loadMore(*screen);
    EXPECT_EQ(sent().size(), 2u) << "no more pages";
}

TEST_F(JVServerVCTest, OnePageShowsNoMoreDataAtOnce) {
    answer(listsPage(servers(1, 3), 1, 1));
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
    EXPECT_EQ(screen->tableView()->refreshFooter()->stateLabel()->text(), "已全部加载完毕");
}

TEST_F(JVServerVCTest, DynamicOpeningShowsTheExplanationAboveTheRows) {
    // The two values that show the header come first. The false and the missing flag therefore
    // also prove that a header set by an earlier reply is taken off again.
    for (const base::Value& flag : {base::Value(true), base::Value("1"), base::Value(false), base::Value()}) {
        // The refresh is triggered by a direct call because a list that has loaded leaves no
        // refresh header to pull.
        screen->tableViewDidTriggerHeaderRefresh();
        base::Value reply = listsPage(servers(1, 2), 1, 1);
        if (!flag.is_null()) reply["auto"] = flag;
        answer(reply);
        const bool shown = flag.is_null() ? false : (flag.is_boolean() ? flag.get<bool>() : true);
        EXPECT_EQ(screen->tableView()->tableHeaderView() == screen->headView(), shown) << base::describe(flag);
        EXPECT_EQ(screen->tableView()->tableHeaderView() != nullptr, shown) << base::describe(flag);
    }
    // The last round had no flag, so the head view is off the table by now and has to be searched
    // directly.
    EXPECT_TRUE(testsupport::findByText(JVServerVC::kHeadTitle, screen->headView()));
    EXPECT_DOUBLE_EQ(screen->headView()->height(), 80);
}

TEST_F(JVServerVCTest, AFailedFirstPageSaysSoAndAPullAsksForItAgain) {
    // The page lives as long as the account centre: a first page that never came
    // must not leave it empty for good.
    failRequest(ChannelPaths::kServerLists2);
    EXPECT_TRUE(screen->dataSource.empty());
    EXPECT_TRUE(testsupport::findByText("服务器错误"));
    EXPECT_FALSE(screen->tableView()->refreshFooter()) << "no footer until a first page came";
    ASSERT_TRUE(screen->tableView()->refreshHeader()) << "a pull can ask again";
    advance(3);
    screen->tableView()->swipe(0, 200);
    advance(1);
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent().back()["pagecode"], "1");
    answer(listsPage(servers(1, 3), 1, 1));
    EXPECT_EQ(screen->dataSource.size(), 3u);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
}

TEST_F(JVServerVCTest, AFailedNextPageIsAskedForAgain) {
    answer(listsPage(servers(1, 10), 1, 3));
    loadMore(*screen);
    failRequest(ChannelPaths::kServerLists2);
    // The page number moves on only when a page arrives. It is still 1 after page 2 failed, so the
    // next load asks for 1 + 1 = 2 and does not skip to 3.
    EXPECT_EQ(screen->page, 1);
    EXPECT_FALSE(screen->tableView()->refreshHeader()) << "the list came: no pull-to-refresh";
    loadMore(*screen);
    EXPECT_EQ(sent().back()["pagecode"], "2");
}

TEST_F(JVServerVCTest, RowsShowWhetherTheServerHasOpened) {
    base::Value rows = servers(1, 4);
    // The status may come as a number or as text: 1 and "1" mean opened, 0 and "0" not yet. Rows 0
    // and 1 are therefore the opened ones below.
    const base::Value states[] = {1, "1", 0, "0"};
    for (size_t i = 0; i < 4; ++i) rows[i]["status"] = states[i];
    answer(listsPage(rows, 1, 1));
    for (long i = 0; i < 4; ++i) {
        auto row = cell(i);
        ASSERT_TRUE(row);
        const bool opened = i < 2;
        EXPECT_EQ(row->statusL->text(), opened ? "已开服" : "未开服") << i;
        EXPECT_EQ(row->statusL->backgroundColor(), opened ? ui::Color::lightGray() : ui::Color::fromHex("#6137E7")) << i;
    }
    EXPECT_EQ(cell(0)->serverL->text(), "S1");
    EXPECT_EQ(cell(0)->timeL->text(), "12-01 10:00");
}

TEST_F(JVServerVCTest, PullingDownDoesNotReload) {
    answer(listsPage(servers(1, 3), 1, 1));
    EXPECT_FALSE(screen->tableView()->refreshHeader());
    // The same 200 point swipe asks again after a failed first page; here it must leave the count
    // of requests at one.
    screen->tableView()->swipe(0, 200);
    advance(1);
    EXPECT_EQ(sent().size(), 1u);
}

}  // namespace
