/*
 * Checks the page of one review: its header, the replies below it, loaded page by page, and the
 * bar that sends a new reply. The fixture holds one review record, and the header works on that
 * same object, so a like can be read back from it. Opening the page sends the first request for
 * replies; tests then answer or fail requests by path and look at the records, the footer and the
 * messages. An accepted post empties the bar but does not reload the list.
 */
#include "channel/accountcentre/JVPingTwoVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVInputView.h"
#include "channel/accountcentre/JVPingModel.h"
#include "channel/accountcentre/JVPingNibs.h"
#include "channel/accountcentre/JVPingTwoCell.h"
#include "channel/accountcentre/JVPingTwoHead.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVLoginNibs.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVPingTwoVCTest : public testsupport::ChannelWalletTest {
protected:
    void SetUp() override {
        ChannelWalletTest::SetUp();
        // The nibs go in before any page is opened, since its views may be built from them.
        JVLoginNibs::install();
        JVPingNibs::install();
        record = JVPingModel::initWithDictionary(
            {{"id", 42}, {"full_name", "山海客"}, {"content", "好游戏"}, {"good", 5}, {"isgood", 0}, {"level", 2}, {"goldcoin", 200}});
    }
    std::shared_ptr<JVPingTwoVC> open() {
        auto screen = std::make_shared<JVPingTwoVC>();
        // The record is set before the page is shown, because showing it sends the first request,
        // which carries the record's id 42 as comments_id.
        screen->setHeadModel(record);
        show(screen);
        return screen;
    }
    // The argument first is the number of the first reply, not a page: replies(11, 2, 2, 2) gives
    // ids 111 and 112 as page 2 of 2. Only reply 1 has the two pictures; paypic is an empty object
    // in the others.
    static base::Value replies(int first, int count, int now, int total) {
        base::Value lists = base::Value::array();
        for (int i = first; i < first + count; ++i)
            lists.push_back({{"id", 100 + i}, {"full_name", "回复者" + std::to_string(i)}, {"content", "<i>同意</i>"},
                             {"createtime", "2026-12-14"}, {"vippic", i == 1 ? "http://x.test/v.png" : ""},
                             {"paypic", i == 1 ? base::Value{{"pic", "http://x.test/p.png"}} : base::Value::object()}});
        return statusPage(lists, now, total);
    }

    std::shared_ptr<JVPingModel> record;
};

TEST_F(JVPingTwoVCTest, OpensOnTheFirstPageOfTheReviewsRepliesUnderItsHeader) {
    auto screen = open();
    const auto sent = requestsTo(ChannelPaths::kSdkcommentsListscomments);
    ASSERT_EQ(sent.size(), 1u);
    // The whole request is compared, so an extra or missing field fails too. Numbers go out as
    // text: the id 42 as "42".
    EXPECT_EQ(sent[0], (base::Value{{"appid", "a200"},
                                    {"gid", "g100"},
                                    {"username", "demo01"},
                                    {"cpsId", "agent7"},
                                    {"comments_id", "42"},
                                    {"pagecode", "1"}}));
    EXPECT_EQ(screen->navTitleL->text(), "评论");
    EXPECT_FALSE(screen->showRefreshHeader()) << "no pull-to-refresh";
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->headView());
    EXPECT_DOUBLE_EQ(screen->headView()->height(), record->headH());
    EXPECT_EQ(screen->headView()->model, record);
    EXPECT_EQ(screen->headView()->goldL->text(), "奖励200金币");
    EXPECT_DOUBLE_EQ(screen->tableView()->top(), 0) << "the view starts below the navigation bar";
    EXPECT_DOUBLE_EQ(screen->inputView()->bottom(), screen->view()->height());
    // Table and bar share one edge, so the last reply is not hidden behind the bar.
    EXPECT_DOUBLE_EQ(screen->tableView()->bottom(), screen->inputView()->top());
}

TEST_F(JVPingTwoVCTest, TheCommentBarSitsAboveTheBottomInsetOfAPhoneThatHasOne) {
    struct Case {
        double inset;  // the window's bottom safe-area inset
        double gap;    // what the bar keeps free below it
    };
    // An inset of 21 still keeps 34 free: the gap is not a copy of the inset, but in these cases
    // it is at least as large.
    for (const Case c : {Case{0, 0}, Case{34, 34}, Case{21, 34}}) {
        ui::Screen::setSafeAreaInsets({0, 0, c.inset, 0});
        auto screen = open();
        const auto& view = screen->view();
        const auto& bar = screen->inputView();
        EXPECT_DOUBLE_EQ(bar->height(), 44) << c.inset;
        EXPECT_DOUBLE_EQ(bar->bottom(), view->height() - c.gap) << c.inset;
        // The inset is measured from the window's bottom, so the bar's frame is compared in window
        // coordinates.
        const ui::Rect inWindow = bar->frameInWindow();
        EXPECT_LE(inWindow.maxY(), gameWindow->height() - c.inset) << c.inset << ": the bar is clear of the inset";
        EXPECT_DOUBLE_EQ(screen->tableView()->bottom(), bar->top()) << c.inset;
    }
}

TEST_F(JVPingTwoVCTest, RepliesPageFollowsThePagingRules) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsListscomments, replies(1, 10, 1, 2));
    ASSERT_EQ(screen->records.size(), 10u);
    auto cell = std::dynamic_pointer_cast<JVPingTwoCell>(screen->cellForRowAtIndexPath(*screen->tableView(), {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->showL->text(), "<i>同意</i>") << "shown as plain text";
    EXPECT_EQ(cell->nameL->text(), "回复者1");
    EXPECT_DOUBLE_EQ(cell->payPicLeft, 60);
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsListscomments).back()["pagecode"], "2");
    // A failed page does not count: the next attempt asks for page 2 again, not 3. Its two replies
    // make 10 + 2 = 12, and as page 2 of 2 it ends the list.
    failRequest(ChannelPaths::kSdkcommentsListscomments);
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsListscomments).back()["pagecode"], "2");
    replyTo(ChannelPaths::kSdkcommentsListscomments, replies(11, 2, 2, 2));
    EXPECT_EQ(screen->records.size(), 12u);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
}

TEST_F(JVPingTwoVCTest, AReviewWithoutRepliesShowsOnlyItsHeader) {
    auto screen = open();
    // No replies means page 1 of a total of 0, which must also count as the end.
    replyTo(ChannelPaths::kSdkcommentsListscomments, statusPage(base::Value::array(), 1, 0));
    EXPECT_TRUE(screen->records.empty());
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
}

TEST_F(JVPingTwoVCTest, ARefusedFirstPageShowsItsMessage) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsListscomments, {{"a", 0}, {"b", "评论不存在"}});
    EXPECT_TRUE(toastShows("评论不存在"));
    EXPECT_TRUE(screen->records.empty());
}

TEST_F(JVPingTwoVCTest, SendingPostsAReplyToTheReview) {
    auto screen = open();
    screen->inputView()->textView()->setText("说得好");
    screen->inputViewDidClickSendButton(*screen->inputView());
    EXPECT_EQ(screen->inputView()->plainText(), "说得好") << "kept until the server takes it";
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).back(),
              (base::Value{{"gid", "g100"},
                           {"username", "demo01"},
                           {"appid", "a200"},
                           {"content", "说得好"},
                           {"pid", "42"},
                           {"cpsId", "agent7"}}));
    replyTo(ChannelPaths::kSdkcommentsCommit, {{"a", 1}, {"b", "回复成功"}});
    EXPECT_TRUE(toastShows("回复成功"));
    EXPECT_EQ(screen->inputView()->plainText(), "");
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsListscomments).size(), 1u) << "the replies are not reloaded";
    // Posts without going through the bar. It is taken because the post before has been answered.
    screen->doCommitWithText("");
    failRequest(ChannelPaths::kSdkcommentsCommit);
    EXPECT_TRUE(toastShows("服务器错误"));
}

TEST_F(JVPingTwoVCTest, ASecondSendWaitsForTheAnswerToTheFirst) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkcommentsListscomments, replies(1, 2, 1, 1));
    screen->inputView()->textView()->setText("同意");
    testsupport::tap(screen->inputView()->sendBtn());
    testsupport::tap(screen->inputView()->sendBtn());
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).size(), 1u) << "no second, empty reply";
    replyTo(ChannelPaths::kSdkcommentsCommit, {{"a", 1}, {"b", "回复成功"}});
    EXPECT_TRUE(toastShows("回复成功"));
    // The first reply's acceptance has emptied the bar and ended the wait, so this tap sends
    // again, now with no text.
    testsupport::tap(screen->inputView()->sendBtn());
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).size(), 2u);
}

TEST_F(JVPingTwoVCTest, AnEmptyBarPostsAnEmptyReplyAndShowsTheServersMessage) {
    auto screen = open();
    const size_t posts = requestsTo(ChannelPaths::kSdkcommentsCommit).size();
    // The page does not hold back an empty text; the refusal is the server's.
    testsupport::tap(screen->inputView()->sendBtn());
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).size(), posts + 1);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).back()["content"], "");
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsCommit).back()["pid"], "42");
    replyTo(ChannelPaths::kSdkcommentsCommit, {{"a", 0}, {"b", "内容不能为空"}});
    EXPECT_TRUE(toastShows("内容不能为空"));
}

TEST_F(JVPingTwoVCTest, ALikeInTheHeaderMarksTheListsRecord) {
    auto screen = open();
    const auto& head = screen->headView();
    head->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    // This second press comes before the answer and sends nothing. The answer then raises good
    // from 5 to 6 and sets isgood, after which the button is disabled.
    head->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkcommentsGood).size(), 1u);
    replyTo(ChannelPaths::kSdkcommentsGood, {{"a", 1}});
    EXPECT_EQ(record->good, 6);
    EXPECT_EQ(record->isgood, 1);
    EXPECT_EQ(head->goodL->text(), "6");
    EXPECT_FALSE(head->goodBtn->isEnabled());
    head->goodBtn->sendActions(ui::kControlEventTouchUpInside);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkcommentsGood).size(), 1u) << "no unlike, no second like";
}

TEST_F(JVPingTwoVCTest, TheHeaderHeightIsMeasuredOncePerRecord) {
    // The first call measures and keeps the result, so the content has to be final by then: the
    // 400 characters set below no longer change the height.
    const double first = record->headH();
    EXPECT_GT(first, JVPingTwoHead::kFixedHeight);
    record->content = std::string(400, 'x');
    EXPECT_DOUBLE_EQ(record->headH(), first);
}

TEST_F(JVPingTwoVCTest, ThePayBadgeOpensTheTitleLevelPage) {
    auto screen = open();
    screen->headView()->goToWebVc();
    // Pending work runs here, before the new page is looked up on top of the navigation stack.
    drain();
    auto page = std::dynamic_pointer_cast<JVSuWebVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "用户头衔等级说明");
    EXPECT_EQ(page->url, ChannelPaths::baseAddress() + "Agreement/tx");
}

}  // namespace
