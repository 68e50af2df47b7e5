/*
 * Drives the activity tab of the welfare screen through its list requests: the fixture opens the
 * tab, which sends the first page request, and each case answers or fails that request before
 * looking at the rows, the page number, the footer and the notice. Later cases open rows as web
 * pages and check how a cell shows its tag and picture. Request counts and page numbers build up
 * within a case, so the order of answers and loads matters.
 */
#include "channel/accountcentre/JVActivityVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVActivityCell.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWelfareTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVActivityVCTest : public testsupport::ChannelWelfareTest {
protected:
    // Showing segment 1 is what sends the first request, so every case starts with one request
    // waiting for its answer. The assertion stops a case before it uses a null screen.
    void SetUp() override {
        ChannelWelfareTest::SetUp();
        openWelfare();
        showSegment(1);
        screen = page<JVActivityVC>(1);
        ASSERT_TRUE(screen);
    }
    // Builds count posts numbered from first, so posts(11, 3) gives 11, 12 and 13. The number is
    // in both the title and the address, which lets a case tell which post a row holds.
    static base::Value posts(int first, int count) {
        base::Value rows = base::Value::array();
        for (int i = first; i < first + count; ++i) {
            rows.push_back({{"post_title", "活动" + std::to_string(i)},
                            {"post_date", "2026-12-01"},
                            {"flag", "热门"},
                            {"flag_color", "#FF5A5A"},
                            {"pic1", ""},
                            {"openurl", "http://channel.test/activity?id=" + std::to_string(i)}});
        }
        return rows;
    }
    // Lays the window out after the reply, so the cells and frames a case reads next belong to the
    // new rows. now and total are the page numbers the server reports: 1 of 2 leaves more to load,
    // 2 of 2 ends the list.
    void answer(const base::Value& rows, int now, int total) {
        replyTo(ChannelPaths::kSdkdetailGameActivity, listsPage(rows, now, total));
        gameWindow->layoutIfNeeded();
    }
    // The notice counts as shown while it is attached to a parent view, so taking it off the page
    // is what hides it.
    bool noticeShows() const { return screen->tempView()->superview() != nullptr; }
    std::vector<base::Value> sent() { return requestsTo(ChannelPaths::kSdkdetailGameActivity); }

    std::shared_ptr<JVActivityVC> screen;
};

TEST_F(JVActivityVCTest, FirstAndNextPagesWithTheAccountFields) {
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0], (base::Value{{"username", "demo01"},
                                      {"gid", "game1"},
                                      {"cpsId", "cps1"},
                                      {"appid", "app1"},
                                      {"type", "ios"},
                                      {"pagecode", "1"}}));
    ASSERT_TRUE(screen->tableView()->refreshHeader()) << "pull-to-refresh is on";
    answer(posts(1, 10), 1, 2);
    EXPECT_EQ(screen->dataSource.size(), 10u);
    EXPECT_EQ(footerState(*screen), State::Idle);
    // Row 1 is the second post, because rows count from 0 and posts from 1.
    auto cell = std::dynamic_pointer_cast<JVActivityCell>(screen->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameL->text(), "活动2");
    EXPECT_EQ(cell->timeL->text(), "发布时间：2026-12-01");
    EXPECT_EQ(cell->tagL->text(), "热门");
    EXPECT_EQ(cell->tagL->backgroundColor(), ui::Color::fromHex("#FF5A5A"));

    loadMore(*screen);
    EXPECT_EQ(sent().back()["pagecode"], "2");
    answer(posts(11, 3), 2, 2);
    // The second page is appended: 10 rows and 3 more make 13. The refresh below replaces them
    // instead, which brings the count back to 10.
    EXPECT_EQ(screen->dataSource.size(), 13u);
    EXPECT_EQ(screen->page, 2);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);

    screen->tableView()->refreshHeader()->beginRefreshing();
    drain();
    EXPECT_EQ(sent().back()["pagecode"], "1") << "a pull asks for the first page again";
    answer(posts(1, 10), 1, 2);
    EXPECT_EQ(screen->dataSource.size(), 10u);
    EXPECT_EQ(footerState(*screen), State::Idle);
}

TEST_F(JVActivityVCTest, AnEmptyFirstPageShowsTheNoticeUntilAFirstPageWithRows) {
    answer(base::Value::array(), 0, 0);
    EXPECT_TRUE(noticeShows());
    EXPECT_TRUE(testsupport::findByText(JVActivityVC::kEmptyNotice, screen->view()));
    EXPECT_DOUBLE_EQ(screen->tempView()->center().x, screen->tableView()->center().x);
    EXPECT_DOUBLE_EQ(screen->tempView()->center().y, screen->tableView()->center().y);
    // Calls the refresh handler directly, which asks for page 1 again; the two rows in its answer
    // take the notice away.
    screen->tableViewDidTriggerHeaderRefresh();
    answer(posts(1, 2), 1, 1);
    EXPECT_FALSE(noticeShows());
}

TEST_F(JVActivityVCTest, AFailedNextPageIsAskedForAgain) {
    answer(posts(1, 10), 1, 3);
    loadMore(*screen);
    // The page number rises when the request is sent, not when it is answered. Without the step
    // back after a failure, the next load would ask for page 3 and the rows of page 2 would be
    // missing.
    EXPECT_EQ(screen->page, 2);
    failRequest(ChannelPaths::kSdkdetailGameActivity);
    EXPECT_EQ(screen->page, 1) << "the failed page is given back";
    EXPECT_EQ(screen->dataSource.size(), 10u);
    loadMore(*screen);
    EXPECT_EQ(sent().back()["pagecode"], "2");
}

TEST_F(JVActivityVCTest, ATransportFailureOfTheFirstPageKeepsTheRowsAndTheNotice) {
    // The four rows must be there first: the failed refresh shows that old rows are dropped only
    // once an answer comes, and that a failure isn't taken for an empty list.
    answer(posts(1, 4), 1, 1);
    screen->tableViewDidTriggerHeaderRefresh();
    failRequest(ChannelPaths::kSdkdetailGameActivity);
    EXPECT_EQ(screen->dataSource.size(), 4u);
    EXPECT_FALSE(noticeShows());
}

TEST_F(JVActivityVCTest, ARowOpensItsWebPageWhoseBackReturnsToTheTab) {
    answer(posts(1, 3), 1, 1);
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 2});
    advance(1);
    auto navigation = screen->navigationController();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto web = std::dynamic_pointer_cast<JVSuWebVC>(navigation->topViewController());
    ASSERT_TRUE(web);
    // Row 2 holds the post with id 3, as the ids start at 1.
    EXPECT_EQ(web->url, "http://channel.test/activity?id=3");
    EXPECT_EQ(web->name, "");
    EXPECT_TRUE(web->isShowSuperVc);
    web->goBack();
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(shownCentre()) << "the centre stays";
}

TEST_F(JVActivityVCTest, OnlyWebAddressesAreOpened) {
    base::Value rows = posts(1, 3);
    rows[0]["openurl"] = "javascript:alert(1)";
    rows[1]["openurl"] = "file:///etc/passwd";
    // The scheme in capitals must still open, so the check can't depend on letter case.
    rows[2]["openurl"] = "HTTPS://channel.test/a";
    answer(rows, 1, 1);
    auto navigation = screen->navigationController();
    for (long row : {0, 1}) {
        screen->didSelectRowAtIndexPath(*screen->tableView(), {0, row});
        advance(1);
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << row;
    }
    // The accepted row is tapped last, because it pushes a page and the loop above relies on a
    // stack of one.
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 2});
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(JVActivityVCTest, ATagColourThatIsNoHexColourIsClear) {
    // The first two are valid, with and without the leading #. The last two are a colour name and
    // a code of five digits, so from index 2 on the tag must be clear.
    const char* const colours[] = {"#21B36B", "21B36B", "red", "#12345"};
    base::Value rows = posts(1, 4);
    for (size_t i = 0; i < 4; ++i) rows[i]["flag_color"] = colours[i];
    answer(rows, 1, 1);
    for (long i = 0; i < 4; ++i) {
        auto cell = std::dynamic_pointer_cast<JVActivityCell>(screen->cellForRowAtIndexPath(*screen->tableView(), {0, i}));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->tagL->backgroundColor().isClear(), i >= 2) << colours[i];
    }
}

// A row's tag is as wide as its text, cut where the card ends: the title keeps the
// rest of the row, a long tag never runs off the card.
TEST_F(JVActivityVCTest, TheTagTakesItsTextsWidthAndIsCutWhereTheCardEnds) {
    std::string longFlag;
    while (longFlag.size() < 14000) longFlag += "热门活动";
    base::Value rows = posts(1, 2);
    rows[1]["flag"] = longFlag;
    answer(rows, 1, 1);
    for (long i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto cell = std::dynamic_pointer_cast<JVActivityCell>(screen->cellForRowAtIndexPath(*screen->tableView(), {0, i}));
        ASSERT_TRUE(cell);
        // The frames compared below are set by layout, so it has to run before they are read.
        cell->layoutIfNeeded();
        const ui::Rect card = cell->bgView->bounds();
        const ui::Rect tag = cell->tagL->frame();
        EXPECT_LE(tag.maxX(), card.width() - 12) << "beyond the card";
        if (i == 0) {
            // An uncut tag is its text's width plus 12 of padding; only the short tag of row 0 can
            // be held to that, as the long one is cut.
            EXPECT_DOUBLE_EQ(tag.width(), cell->tagL->sizeThatFits({}).width + 12) << "uncut";
            EXPECT_GT(cell->nameL->frame().width(), 100) << "the title beside the tag";
        }
    }
}

// A row bound again for a post without a picture (none, no address, no text)
// shows no picture, not the one of the post the row showed before.
TEST_F(JVActivityVCTest, ARowWithoutAPictureShowsNoneWhereAnotherRowsWas) {
    base::Value rows = posts(1, 5);
    rows[0]["pic1"] = "http://channel.test/activity1.png";
    // The four values are an empty text, a file name without an address, null and an object. They
    // go to rows 1 to 4, while row 0 keeps the one real address.
    const base::Value without[] = {"", "activity2.png", nullptr, {{"a", 1}}};
    for (size_t i = 0; i < 4; ++i) rows[i + 1]["pic1"] = without[i];
    answer(rows, 1, 1);
    auto cell = std::dynamic_pointer_cast<JVActivityCell>(screen->cellForRowAtIndexPath(*screen->tableView(), {0, 0}));
    ASSERT_TRUE(cell);
    for (size_t i = 0; i < 4; ++i) {
        // One cell is bound to the row with a picture and then to one without, as happens when a
        // table reuses it. The image is set by hand in between, so a binding that left it in place
        // would fail the check.
        cell->setDic(rows[0]);
        cell->picView->setImage(ui::Image::withColor(ui::Color::red(), {10, 10}));  // its picture came
        cell->setDic(rows[i + 1]);
        EXPECT_FALSE(cell->picView->image()) << without[i].dump();
        EXPECT_EQ(cell->picView->imageURL(), "") << without[i].dump() << ": the load for the row before goes";
    }
}

}  // namespace
