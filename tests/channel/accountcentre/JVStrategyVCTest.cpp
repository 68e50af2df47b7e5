/*
 * Checks the account centre's list of strategy articles: its paged requests, the notice for an
 * empty first page, the rows and the web page a row opens. Showing the screen sends the request
 * for page 1, and each test then decides how that is answered. Later pages add rows and move the
 * footer on, while the total number of pages is kept from the first reply. A row opens its article
 * only when the link is an http or https address.
 */
#include "channel/accountcentre/JVStrategyVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVStrategyCell.h"
#include "channel/accountcentre/JVSuStrategyNibs.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVLoginNibs.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVStrategyVCTest : public testsupport::ChannelWalletTest {
protected:
    // Both sets of nibs are installed before a test can call open(), so they are in place when the
    // screen is built.
    void SetUp() override {
        ChannelWalletTest::SetUp();
        JVLoginNibs::install();
        JVSuStrategyNibs::install();
    }
    // On return the first request is out but unanswered, so the list is still empty and the test
    // has to reply or fail it.
    std::shared_ptr<JVStrategyVC> open() {
        auto screen = std::make_shared<JVStrategyVC>();
        show(screen);
        return screen;
    }
    // The picture address is empty, so a row has none unless a test sets one. Title and link both
    // end in the id, which tells the articles apart.
    static base::Value article(int id) {
        return {{"post_title", "攻略" + std::to_string(id)},
                {"post_date", "2026-12-14"},
                {"pic1", ""},
                {"openurl", "http://channel.test/gonglue/article/" + std::to_string(id)}};
    }
    // Articles are numbered from first, not from 1 on each page: page(11, 4, 2, 2) holds 11 to 14
    // as the second page of two.
    static base::Value page(int first, int count, int now, int total) {
        base::Value lists = base::Value::array();
        for (int i = first; i < first + count; ++i) lists.push_back(article(i));
        return {{"lists", lists}, {"now_page", now}, {"total_page", total}};
    }
    // The notice is judged by the view it hangs in. The screen can own a notice view that is not
    // being shown, so its mere existence proves nothing.
    static bool noticeShown(JVStrategyVC& screen) { return screen.tempView()->superview() == screen.view(); }
};

TEST_F(JVStrategyVCTest, OpensOnTheFirstPageOfArticles) {
    auto screen = open();
    const auto sent = requestsTo(ChannelPaths::kSdkdetailGonglue);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (base::Value{{"username", "demo01"},
                                    {"gid", "g100"},
                                    {"cpsId", "agent7"},
                                    {"type", "ios"},
                                    {"appid", "a200"},
                                    {"pagecode", "1"}}));
    EXPECT_DOUBLE_EQ(screen->tableView()->rowHeight(), JVStrategyVC::kRowHeight);
    EXPECT_EQ(screen->tableView()->frame(), screen->view()->bounds());
    EXPECT_FALSE(screen->showRefreshHeader()) << "pulling down does not reload";
}

TEST_F(JVStrategyVCTest, AnEmptyFirstPageShowsTheNoticeCentredOverTheList) {
    auto screen = open();
    // A total of 0 is below the current page 1, and the footer must still take this page for the
    // last one.
    replyTo(ChannelPaths::kSdkdetailGonglue, {{"lists", base::Value::array()}, {"now_page", 1}, {"total_page", 0}});
    ASSERT_TRUE(noticeShown(*screen));
    gameWindow->layoutIfNeeded();
    // The two centres can be compared because the notice and the table are both placed in the
    // screen's view. Layout has to run first, or the frames may be stale.
    EXPECT_EQ(screen->tempView()->center(), screen->tableView()->center());
    EXPECT_TRUE(testsupport::findByText(JVStrategyVC::kEmptyText));
    EXPECT_EQ(footerState(*screen), State::NoMoreData);

    screen->tableViewDidTriggerHeaderRefresh();
    replyTo(ChannelPaths::kSdkdetailGonglue, page(1, 3, 1, 1));
    EXPECT_FALSE(noticeShown(*screen)) << "a first page with rows takes the notice away";

    screen->tableViewDidTriggerHeaderRefresh();
    // The list held three rows just before this reply, so it also shows that a first page replaces
    // the old rows and does not add to them.
    replyTo(ChannelPaths::kSdkdetailGonglue, base::Value::object());
    EXPECT_TRUE(noticeShown(*screen)) << "a reply without lists shows it too";
}

TEST_F(JVStrategyVCTest, AFailedFirstPageShowsNeitherNoticeNorFooter) {
    auto screen = open();
    // A failure says nothing about how many articles exist, so it must not be shown as an empty
    // list.
    failRequest(ChannelPaths::kSdkdetailGonglue);
    EXPECT_FALSE(noticeShown(*screen));
    EXPECT_FALSE(screen->showRefreshFooter());
}

TEST_F(JVStrategyVCTest, TheListGrowsPageByPageUntilTheLast) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkdetailGonglue, page(1, 10, 1, 2));
    EXPECT_EQ(screen->dataSource.size(), 10u);
    EXPECT_EQ(screen->totalPage, 2);
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailGonglue).back()["pagecode"], "2");
    failRequest(ChannelPaths::kSdkdetailGonglue);
    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailGonglue).back()["pagecode"], "2") << "the failed page is asked again";
    // The total of 9 contradicts the first page on purpose. If it were taken over, page 2 of 9
    // would leave the footer waiting for more instead of at its end.
    replyTo(ChannelPaths::kSdkdetailGonglue, {{"lists", page(11, 4, 2, 2)["lists"]}, {"now_page", 2}, {"total_page", 9}});
    EXPECT_EQ(screen->dataSource.size(), 14u);
    EXPECT_EQ(screen->totalPage, 2) << "only the first page sets the number of pages";
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
    EXPECT_FALSE(noticeShown(*screen));
}

TEST_F(JVStrategyVCTest, ARowShowsItsArticle) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkdetailGonglue, page(1, 2, 1, 1));
    gameWindow->layoutIfNeeded();
    // Row 1 is the second article, so its title ends in 2.
    auto row = std::dynamic_pointer_cast<JVStrategyCell>(screen->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameL->text(), "攻略2");
    EXPECT_EQ(row->timeL->text(), "发布时间：2026-12-14");
    EXPECT_FALSE(row->picView->image()) << "no placeholder while a picture is missing";
    row->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(row->bgView->layer().cornerRadius, 10);
    EXPECT_DOUBLE_EQ(row->bgView->layer().shadowRadius, 3);
    EXPECT_DOUBLE_EQ(row->bgView->layer().shadowOpacity, 0.9);
}

// A row bound again for an article without a picture (none, no address, no text)
// shows no picture, not the one of the article the row showed before.
TEST_F(JVStrategyVCTest, ARowWithoutAPictureShowsNoneWhereAnotherRowsWas) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkdetailGonglue, page(1, 1, 1, 1));
    gameWindow->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<JVStrategyCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    base::Value pictured = article(1);
    pictured["pic1"] = "http://channel.test/gonglue/1.png";
    // These are an empty text, a text that is no full address, a null and a value that is not text
    // at all. The last two must not make the binding fail.
    for (const base::Value& without : {base::Value(""), base::Value("1.png"), base::Value(), base::Value::array()}) {
        row->setDic(pictured);
        // The image is put in by hand so that there is something to clear. Without it the check
        // below would pass even if the new binding left the picture view alone.
        row->picView->setImage(ui::Image::withColor(ui::Color::red(), {10, 10}));  // its picture came
        base::Value next = article(2);
        next["pic1"] = without;
        row->setDic(next);
        EXPECT_FALSE(row->picView->image()) << without.dump();
        EXPECT_EQ(row->picView->imageURL(), "") << without.dump() << ": the load for the row before goes";
    }
}

TEST_F(JVStrategyVCTest, ARowOpensItsArticleWhenTheLinkIsAWebPage) {
    auto screen = open();
    base::Value lists = base::Value::array({article(1)});
    // Row 0 is the normal article, rows 1 to 4 carry links that must not open, and row 5 has an
    // upper-case scheme. Schemes are compared without regard to case, so row 5 opens like row 0.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "zeluBox://game/1", "", "HTTPS://x.test/a"})
        lists.push_back({{"post_title", link}, {"openurl", link}});
    replyTo(ChannelPaths::kSdkdetailGonglue, {{"lists", lists}, {"now_page", 1}, {"total_page", 1}});
    auto navigation = screen->navigationController();

    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
    drain();
    auto page = std::dynamic_pointer_cast<JVSuWebVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    // The link reaches the web page unchanged, and the article's title is not passed on as its
    // name.
    EXPECT_EQ(page->url, "http://channel.test/gonglue/article/1");
    EXPECT_EQ(page->name, "");
    EXPECT_TRUE(page->isShowSuperVc);
    page->goBack();
    advance(1);
    EXPECT_EQ(navigation->topViewController(), screen) << "with no history the page goes back to the list";

    // This loop needs the list back on top, which the return just checked ensures. With a web page
    // still open, each round would fail whatever the row did.
    for (long row = 1; row <= 4; ++row) {
        screen->didSelectRowAtIndexPath(*screen->tableView(), {0, row});
        drain();
        EXPECT_EQ(navigation->topViewController(), screen) << row;
    }
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 5});
    drain();
    EXPECT_TRUE(std::dynamic_pointer_cast<JVSuWebVC>(navigation->topViewController()));
}

}  // namespace
