/*
 * Goes through the account centre to the list of reviews and on to one review's replies, and takes
 * a screenshot at each stop. Each page is first opened, then gets its scripted reply, then the
 * clock moves on before the picture is taken. Later steps build on earlier ones: the detail page
 * is reached by selecting a row of the list just filled.
 */
#include <gtest/gtest.h>

#include "channel/accountcentre/JVInputView.h"
#include "channel/accountcentre/JVPingTwoVC.h"
#include "channel/accountcentre/JVPingVC.h"
#include "channel/accountcentre/JVSuStrategyVC.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the game reviews: the "评论" page of the strategy tab and one
// review's detail with its replies, in the account centre on a portrait phone.
class JVPingScreensGuiTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        openCentre();
        answerProfile();
        advance(1);
    }
    // The page number is fixed at 1, so the total alone decides whether more follows: with 2 the
    // reviews have a further page, with 1 the replies end here.
    static base::Value envelope(const base::Value& rows, int total) {
        return {{"a", 1}, {"b", "获取成功"}, {"c", {{"lists", rows}, {"now_page", 1}, {"total_page", total}}}};
    }
    static base::Value reviews() {
        const char* const names[] = {"星河旅人", "剑心", "牧场主小白", "龙城少主"};
        const char* const texts[] = {"画面很精致，打击感不错，新手引导也很清楚，推荐！",
                                     "活动福利挺多的，每天上线领一领就够用了。副本难度适中，组队玩更有意思，希望多出点新地图。",
                                     "充值返利给力，客服回复也快，点个赞。", "剧情有点长，不过配音很用心。"};
        base::Value rows = base::Value::array();
        // Values change from row to row: good runs 12, 9, 6, 3, goldcoin 0, 100, 200, 300, and
        // only the second row has isgood set.
        for (int i = 0; i < 4; ++i) {
            rows.push_back({{"id", 10 + i},
                            {"full_name", names[i]},
                            {"content", texts[i]},
                            {"createtime", "2026-12-1" + std::to_string(4 - i) + " 10:2" + std::to_string(i)},
                            {"good", 12 - i * 3},
                            {"isgood", i == 1 ? 1 : 0},
                            {"level", i},
                            {"goldcoin", i * 100}});
        }
        return rows;
    }
    // The review list is the second child of the strategy tab, shown by tapping that tab's second
    // segment. A child of another type gives null, which the test checks before use.
    std::shared_ptr<JVPingVC> reviewList() {
        centre->setSelectedIndex(3);
        drain();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers()[3]);
        auto tab = std::dynamic_pointer_cast<JVSuStrategyVC>(navigation->viewControllers().front());
        advance(1);
        testsupport::tap(tab->topView()->viewWithTag(JVSuStrategyVC::kFirstSegmentTag + 1));
        advance(1);
        return std::dynamic_pointer_cast<JVPingVC>(tab->childViewControllers().at(1));
    }
};

TEST_F(JVPingScreensGuiTest, ReviewsAndOneReviewsReplies) {
    auto list = reviewList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(replyTo(ChannelPaths::kSdkcommentsGet, envelope(reviews(), 2)));
    advance(1);
    gameWindow->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(list->inputView()->bottom(), list->view()->height()) << "the bar lies on the page's bottom";
    testsupport::screenshot("channel_reviews");

    // Row 1 is the second review, with the longest text and isgood set.
    list->didSelectRowAtIndexPath(*list->tableView(), {0, 1});
    advance(1);
    auto detail = std::dynamic_pointer_cast<JVPingTwoVC>(list->navigationController()->topViewController());
    ASSERT_TRUE(detail);
    base::Value replies = base::Value::array();
    for (int i = 0; i < 5; ++i) {
        // The third reply is longer than the others, so the picture shows both lengths.
        replies.push_back({{"id", 100 + i},
                           {"full_name", "回复者" + std::to_string(i + 1)},
                           {"content", i == 2 ? "同意楼主，福利确实多，每天上线都能领到不少东西。" : "说得对，我也这么觉得。"},
                           {"createtime", "2026-12-14 0" + std::to_string(i) + ":15"}});
    }
    ASSERT_TRUE(replyTo(ChannelPaths::kSdkcommentsListscomments, envelope(replies, 1)));
    advance(1);
    testsupport::screenshot("channel_review_detail");
}
