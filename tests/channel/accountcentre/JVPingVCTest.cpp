/*
 * Drives the review list screen from the outside: a test opens it in a window, answers its
 * requests by path, and checks the rows, the toasts and the requests that follow. open() leaves
 * the first page request waiting, so a test replies with reviews() or statusPage() before it reads
 * rows. requestsTo() also lists requests already answered, so sizes count everything sent to a
 * path. When several requests to one path wait, replyTo() takes the newest, which the tests on
 * replaced requests depend on. Likes and posts change the same records and input bar that later
 * steps of a test read.
 */
#include "channel/accountcentre/JVPingVC.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "channel/accountcentre/JVInputView.h"
#include "channel/accountcentre/JVPingCell.h"
#include "channel/accountcentre/JVPingModel.h"
#include "channel/accountcentre/JVPingNibs.h"
#include "channel/accountcentre/JVPingTwoHead.h"
#include "channel/accountcentre/JVPingTwoVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVLoginNibs.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/DropdownMenu.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVPingVCTest : public testsupport::ChannelWalletTest {
protected:
    // The base fixture is set up first, and both nib sets are installed before any test body can
    // make a screen.
    void SetUp() override {
        ChannelWalletTest::SetUp();
        JVLoginNibs::install();
        JVPingNibs::install();
    }
    // When this returns, the request for page 1 has been sent but not answered, so the list has no
    // rows until the test replies.
    std::shared_ptr<JVPingVC> open() {
        auto screen = std::make_shared<JVPingVC>();
        show(screen);
        return screen;
    }
    // Builds one unliked row with 3 likes and level 0. Fields in extra replace the defaults or are
    // added to them, so review(1, {{"isgood", 1}}) is the same row already liked; the default
    // empty object changes nothing.
    static base::Value review(int id, base::Value extra = base::Value::object()) {
        base::Value row = {{"id", id},           {"full_name", "玩家" + std::to_string(id)},
                           {"content", "<b>好玩</b>"}, {"createtime", "2026-12-14"},
                           {"good", 3},          {"isgood", 0},
                           {"level", 0}};
        for (auto& [key, value] : extra.items()) row[key] = value;
        return row;
    }
    // Numbers the rows upward from first: reviews(11, 3, 2, 2) gives ids 11, 12 and 13 as page 2
    // of 2.
    static base::Value reviews(int first, int count, int now, int total) {
        base::Value lists = base::Value::array();
        for (int i = first; i < first + count; ++i) lists.push_back(review(i));
        return statusPage(lists, now, total);
    }
    // Asks the screen itself for the cell instead of searching the visible ones, so a row need not
    // be on screen. The cell is laid out before it is returned, so its geometry can be checked. A
    // later call may return a different cell, so a test that follows one cell keeps the pointer.
    std::shared_ptr<JVPingCell> row(JVPingVC& screen, long index) {
        auto cell = std::dynamic_pointer_cast<JVPingCell>(screen.cellForRowAtIndexPath(*screen.tableView(), {0, index}));
        cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(JVPingVCTest, OpensOnTheFirstPageByHeatUnderTheBannerAndTitleRow) {
    auto screen = open();
    const auto sent = requestsTo(ChannelPaths::kSdkcommentsGet);
    ASSERT_EQ(sent.size(), 1u);
    // The whole object is compared, so a field added to the request fails here as well as a
    // missing one. px "1" is the order by heat, which matches the menu title below.
    EXPECT_EQ(sent[0], (base::Value{{"appid", "a200"},
                                    {"gid", "g100"},
                                    {"username", "demo01"},
                                    {"cpsId", "agent7"},
                                    {"px", "1"},
                                    {"pagecode", "1"}}));
    EXPECT_TRUE(screen->showRefreshHeader());
    EXPECT_EQ(screen->menu()->title(), "按热度");
    EXPECT_EQ(screen->picView()->frame(), (ui::Rect{0, 0, screen->view()->width(), 44}));
    // The title row starts 10 below the 44 high banner, and the table starts 30 below the top of
    // that row.
    EXPECT_DOUBLE_EQ(screen->topView()->top(), 54);
    EXPECT_DOUBLE_EQ(screen->tableView()->top(), 84);
    EXPECT_DOUBLE_EQ(screen->inputView()->height(), 44);
    EXPECT_DOUBLE_EQ(screen->inputView()->bottom(), screen->view()->height());
    EXPECT_DOUBLE_EQ(screen->tableView()->bottom(), screen->inputView()->top());
    EXPECT_EQ(screen->view()->subviews().back(), screen->inputView()) << "the bar lies in front";
}

TEST_F(JVPingVCTest, ChoosingASortOrderLoadsTheFirstPageAgain) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(1, 10, 1, 2));
    const struct {
        long index;
        const char* px;
    } cases[] = {{0, "0"}, {1, "1"}, {1, "1"}};
    // The last case picks the order already in force; the newest request must still ask for page 1
    // of it.
    for (const auto& c : cases) {
        screen->didSelectOptionAtIndex(*screen->menu(), c.index, screen->menuArr[static_cast<size_t>(c.index)]);
        const base::Value sent = requestsTo(ChannelPaths::kSdkcommentsGet).back();
        EXPECT_EQ(sent["px"], c.px);
        EXPECT_EQ(sent["pagecode"], "1");
    }
    // Nothing has been answered since the choices, so these checks show that choosing an order
    // clears the rows and the footer itself, without waiting for a reply.
    EXPECT_TRUE(screen->records.empty()) << "the rows of the other order went at once";
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->showRefreshFooter());
    // This answers the newest of the three waiting requests. The rows are already gone, so a
    // refusal leaves the list empty, while a refused reload of the same list keeps what was shown.
    replyTo(ChannelPaths::kSdkcommentsGet, {{"a", 0}, {"b", "系统繁忙"}});
    EXPECT_TRUE(toastShows("系统繁忙"));
    EXPECT_TRUE(screen->records.empty()) << "a refused first page of the new order shows no rows of the old one";
}

TEST_F(JVPingVCTest, ReviewsPageFollowsThePagingRules) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(1, 10, 1, 2));
    ASSERT_EQ(screen->records.size(), 10u);
    EXPECT_EQ(screen->records[0]->Id, 1);
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsGet).back()["pagecode"], "2");
    // The page counter went up for the request, so the failure has to take it back; otherwise the
    // next attempt would ask for page 3 and skip rows.
    failRequest(ChannelPaths::kSdkcommentsGet);
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsGet).back()["pagecode"], "2") << "a failed page is given back";
    replyTo(ChannelPaths::kSdkcommentsGet, {{"a", 0}, {"b", "忙"}});
    EXPECT_EQ(screen->records.size(), 10u) << "a refused next page appends nothing";
    loadMore(*screen);
    // Page 2 of 2 adds ids 11 to 13 to the ten rows, which makes 13 and ends the list.
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(11, 3, 2, 2));
    EXPECT_EQ(screen->records.size(), 13u);
    // records and dataSource run in parallel, one entry per row in each, so whatever appends to or
    // clears one must do the same to the other.
    EXPECT_EQ(screen->records.size(), screen->dataSource.size());
    EXPECT_EQ(footerState(*screen), State::NoMoreData);

    // A superseded first page is dropped.
    screen->tableViewDidTriggerHeaderRefresh();
    screen->didSelectOptionAtIndex(*screen->menu(), 0, "按时间");
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(50, 2, 1, 1));
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(60, 5, 1, 1));
    ASSERT_EQ(screen->records.size(), 2u);
    EXPECT_EQ(screen->records[0]->Id, 50);
}

TEST_F(JVPingVCTest, ASortChosenDeepInTheListShowsTheNewFirstPageFromItsTop) {
    auto screen = open();
    const auto& table = screen->tableView();
    // The player scrolls to the end of the list, as far as it goes, which loads the
    // next page while there is one.
    const auto scrollToTheEnd = [this, &table] {
        // Layout comes first so that the content height counts the rows just added. The offset is
        // the furthest the table can rest at: with content 1200, a bottom inset of 40 and a
        // visible height of 500 it is 740.
        table->layoutIfNeeded();
        table->setContentOffset(
            {0, table->contentSize().height + table->contentInset().bottom - table->bounds().height()});
        drain();
    };
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(1, 10, 1, 3));
    for (int page = 2; page <= 3; ++page) {
        scrollToTheEnd();
        ASSERT_EQ(requestsTo(ChannelPaths::kSdkcommentsGet).back()["pagecode"], std::to_string(page));
        // The first id follows from the page: page 2 starts at 10 * 2 - 9 = 11 and page 3 at 21,
        // so the ids run on without a gap.
        replyTo(ChannelPaths::kSdkcommentsGet, reviews(10 * page - 9, 10, page, 3));
    }
    // Page 3 was the last, so this scroll only moves the table to the bottom of its 30 rows.
    scrollToTheEnd();
    ASSERT_EQ(screen->records.size(), 30u);
    const double deep = table->contentOffset().y;

    // The choice is made with taps on the menu and its option row, so the whole path from touch to
    // request is covered, not just the delegate method.
    testsupport::tap(screen->menu());
    ASSERT_TRUE(screen->menu()->isOpen());
    testsupport::tap(screen->menu()->optionRows()[1]);  // "按热度"
    const base::Value sent = requestsTo(ChannelPaths::kSdkcommentsGet).back();
    EXPECT_EQ(sent["px"], "1");
    EXPECT_EQ(sent["pagecode"], "1");
    // Six rows take the place of thirty. The old offset would lie past the end of the shorter
    // content and show an empty table, so the screen has to move it back.
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(101, 6, 1, 1));
    ASSERT_EQ(screen->records.size(), 6u);
    gameWindow->layoutIfNeeded();

    const auto shown = table->visibleCells();
    ASSERT_FALSE(shown.empty()) << "offset " << table->contentOffset().y << " (was " << deep << ") in content "
                                << table->contentSize().height;
    EXPECT_EQ(table->indexPathForCell(shown.front().get())->row, 0);
    // An offset of minus the top inset is the resting position at the top; 0 would hide part of
    // the first row if the inset were not zero.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -table->contentInset().top) << "the new list shows from its top";
    EXPECT_TRUE(table->bounds().intersects(shown.front()->frame()));
    // The name proves that the cell was filled from the new reply and is not left over from the
    // old order.
    EXPECT_EQ(std::dynamic_pointer_cast<JVPingCell>(shown.front())->review->nameL->text(), "玩家101");
    testsupport::screenshot("channel_reviews_sorted_again_deep_in_the_list");
}

TEST_F(JVPingVCTest, ARowShowsItsBadgesAndPlainText) {
    auto screen = open();
    // Row 1 is liked and has no reward, row 2 has a reward with both vippic and paypic, and row 3
    // has a reward with paypic alone.
    base::Value lists = base::Value::array(
        {review(1, {{"isgood", 1}, {"level", 0}}), review(2, {{"level", 1}, {"goldcoin", 100}, {"vippic", "http://x.test/v.png"},
                                                             {"paypic", {{"pic", "http://x.test/p.png"}}}}),
         review(3, {{"level", 3}, {"goldcoin", 300}, {"paypic", {{"pic", "http://x.test/p.png"}}}})});
    replyTo(ChannelPaths::kSdkcommentsGet, statusPage(lists, 1, 1));
    auto liked = row(*screen, 0);
    ASSERT_TRUE(liked);
    EXPECT_FALSE(liked->review->goodBtn->isEnabled());
    EXPECT_TRUE(liked->review->goldView->isHidden());
    EXPECT_EQ(liked->review->showL->text(), "<b>好玩</b>") << "shown as plain text";
    EXPECT_EQ(liked->review->nameL->text(), "玩家1");
    auto second = row(*screen, 1);
    EXPECT_FALSE(second->review->goldView->isHidden());
    EXPECT_EQ(second->review->goldL->text(), "奖励100金币");
    EXPECT_EQ(second->review->goldL->textColor(), ui::Color::fromHex("#6137E7"));
    // With a vippic in the row the paypic starts at 60; the third row has none, so its paypic
    // starts at 5.
    EXPECT_DOUBLE_EQ(second->review->payPicLeft, 60);
    auto third = row(*screen, 2);
    EXPECT_EQ(third->review->goldL->textColor(), ui::Color::fromHex("#e6a04d"));
    EXPECT_DOUBLE_EQ(third->review->payPicLeft, 5);
}

TEST_F(JVPingVCTest, ALikeTakesNoSecondTapUntilItsReply) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(7, 2, 1, 1));
    auto cell = row(*screen, 0);
    // Both actions are fired before any reply, so the second one meets a like that is still under
    // way.
    cell->review->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    cell->review->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    const auto sent = requestsTo(ChannelPaths::kSdkcommentsGood);
    ASSERT_EQ(sent.size(), 1u) << "no double like";
    EXPECT_EQ(sent[0], (base::Value{{"username", "demo01"}, {"appid", "a200"}, {"comments_id", "7"}}));
    EXPECT_FALSE(cell->review->goodBtn->isEnabled());

    failRequest(ChannelPaths::kSdkcommentsGood);
    EXPECT_TRUE(cell->review->goodBtn->isEnabled()) << "a failed like can be tried again";
    EXPECT_TRUE(toastShows("服务器错误")) << "and says it failed";
    // The count is raised only by an accepted reply, so a failed like has nothing to undo.
    EXPECT_EQ(screen->records[0]->good, 3);
    // Time passes so that the next toast is looked for well after this one came up.
    advance(3);

    cell->review->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    replyTo(ChannelPaths::kSdkcommentsGood, {{"a", 0}, {"b", "操作过于频繁"}});
    EXPECT_TRUE(toastShows("操作过于频繁"));
    EXPECT_TRUE(cell->review->goodBtn->isEnabled());
    EXPECT_EQ(screen->records[0]->good, 3);

    // Only a reply with a equal to 1 counts as a like: the record goes from 3 to 4, isgood is set,
    // and the button stays off because a review is liked once.
    cell->review->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    replyTo(ChannelPaths::kSdkcommentsGood, {{"a", 1}, {"b", "点赞成功"}});
    EXPECT_EQ(screen->records[0]->good, 4);
    EXPECT_EQ(screen->records[0]->isgood, 1);
    EXPECT_EQ(cell->review->goodL->text(), "4");
    EXPECT_FALSE(cell->review->goodBtn->isEnabled());
}

TEST_F(JVPingVCTest, ALikeReplyAfterTheRowWasReusedUpdatesTheLikedRecordOnly) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(1, 2, 1, 1));
    auto cell = row(*screen, 0);
    cell->review->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    // Gives the cell another record while the like of the first is under way, as the table does
    // when it reuses a cell. The reply must find the record that was tapped and not the one the
    // cell shows now, or the wrong review would gain a like.
    cell->setModel(screen->records[1]);
    replyTo(ChannelPaths::kSdkcommentsGood, {{"a", 1}});
    EXPECT_EQ(screen->records[0]->good, 4);
    EXPECT_EQ(screen->records[1]->good, 3);
    EXPECT_EQ(cell->review->goodL->text(), "3");
    EXPECT_TRUE(cell->review->goodBtn->isEnabled());
}

TEST_F(JVPingVCTest, ALikeOnTheLargestCountStaysAtIt) {
    struct Case {
        base::Value good;
        int64_t after;
        const char* shown;
    };
    // An ordinary count goes from 41 to 42. A count at the top of int64_t has to stay there, since
    // adding one would overflow a signed integer, which is undefined in C++. Larger numbers are
    // brought down to that limit when read.
    const Case cases[] = {
        {41, 42, "42"},
        {base::Value(INT64_MAX), INT64_MAX, "9223372036854775807"},
        {base::Value(UINT64_MAX), INT64_MAX, "9223372036854775807"},  // read as the largest count
        {base::Value(1e30), INT64_MAX, "9223372036854775807"},
    };
    auto screen = open();
    base::Value lists = base::Value::array();
    for (int i = 0; i < 4; ++i) lists.push_back(review(i + 1, {{"good", cases[i].good}}));
    replyTo(ChannelPaths::kSdkcommentsGet, statusPage(lists, 1, 1));
    for (long i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        auto cell = row(*screen, i);
        cell->review->goodBtn->sendActions(ui::kControlEventTouchUpInside);
        // Each like is answered before the next row is tapped, so the reply can only belong to
        // this row.
        replyTo(ChannelPaths::kSdkcommentsGood, {{"a", 1}});
        EXPECT_EQ(screen->records[size_t(i)]->good, c.after) << c.good;
        EXPECT_EQ(cell->review->goodL->text(), c.shown) << c.good;
        // isgood is set even where the count could not rise, so the like is still recorded.
        EXPECT_EQ(screen->records[size_t(i)]->isgood, 1) << c.good;
    }
}

TEST_F(JVPingVCTest, SendingPostsTheBarsTextAndShowsTheServersMessage) {
    auto screen = open();
    screen->inputView()->textView()->setText("不错");
    screen->inputViewDidClickSendButton(*screen->inputView());
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).back(),
              (base::Value{{"gid", "g100"}, {"username", "demo01"}, {"appid", "a200"}, {"content", "不错"}, {"cpsId", "agent7"}}));
    replyTo(ChannelPaths::kSdkcommentsCommit, {{"a", 0}, {"b", "评论内容不能为空"}});
    EXPECT_TRUE(toastShows("评论内容不能为空"));
    EXPECT_EQ(screen->inputView()->plainText(), "不错") << "a refused review stays in the bar";
    // The one request is the one sent on opening.
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsGet).size(), 1u) << "the list is not reloaded";

    // Empty text is posted too, and the server is left to judge it. The post can go out because
    // the first one has been answered.
    screen->doCommitWithText("");
    failRequest(ChannelPaths::kSdkcommentsCommit);
    EXPECT_TRUE(toastShows("服务器错误"));
}

TEST_F(JVPingVCTest, ASecondSendWaitsForTheAnswerToTheFirst) {
    auto screen = open();
    // The list is answered first because answer() below names no path, and the page request must
    // not be the one it takes.
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(1, 2, 1, 1));
    screen->inputView()->textView()->setText("好玩");
    testsupport::tap(screen->inputView()->sendBtn());
    screen->inputView()->textView()->setText("再说一句");
    testsupport::tap(screen->inputView()->sendBtn());
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).size(), 1u) << "one post until it answers";
    EXPECT_EQ(screen->inputView()->plainText(), "再说一句") << "the text of a tap not taken stays in the bar";
    answer(Answer::Undecodable);
    EXPECT_TRUE(toastShows("服务器错误")) << "an answer that says nothing is a failure";
    // The failure ends the wait, so this tap is taken and sends the text that stayed in the bar.
    testsupport::tap(screen->inputView()->sendBtn());
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).size(), 2u);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).back()["content"], "再说一句");
}

TEST_F(JVPingVCTest, ARowOpensItsDetailWithTheListsOwnRecord) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsGet, reviews(1, 2, 1, 1));
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 1});
    drain();
    auto detail = std::dynamic_pointer_cast<JVPingTwoVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(detail);
    // Compares the record itself and not its fields: the detail screen shares the list's object,
    // so a change made there is seen in the list.
    EXPECT_EQ(detail->headModel, screen->records[1]);
}

TEST_F(JVPingVCTest, TheBannerOpensTheReviewRules) {
    auto screen = open();
    // Calls the banner's action directly; the new screen is on top of the navigation stack only
    // after drain() has run the pending work.
    screen->goToRoleVC();
    drain();
    auto page = std::dynamic_pointer_cast<JVSuWebVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "评论规则");
    EXPECT_EQ(page->url, ChannelPaths::baseAddress() + "Agreement/yz");
    EXPECT_TRUE(page->isShowSuperVc);
}

}  // namespace
