/*
 * Runs the gift page of the Welfare tab against scripted server replies and checks its list, its
 * cells and the claiming of a pack. When a test body starts, the page is open and its first list
 * request is sent but not answered, so a test calls answer() before it asks for a cell. A tap on a
 * cell copies the code of a held pack or sends a claim for another; the claim's reply may then
 * lead to a new list request. Tests count sent() and claims() to prove that a request went out or
 * that none did.
 */
#include "channel/accountcentre/JVGiftVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVGiftCell.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWelfareTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVGiftVCTest : public testsupport::ChannelWelfareTest {
protected:
    // The same index 2 shows the segment and fetches its controller. A fatal failure in SetUp()
    // makes gtest skip the test body, so no test runs with a null screen.
    void SetUp() override {
        ChannelWelfareTest::SetUp();
        openWelfare();
        showSegment(2);
        screen = page<JVGiftVC>(2);
        ASSERT_TRUE(screen);
    }
    // A held pack has status "1" and a code, another has "0" and an empty code: pack(5, true) is
    // named 礼包5 and carries CODE5.
    static base::Value pack(int id, bool held) {
        return {{"id", id},
                {"name", "礼包" + std::to_string(id)},
                {"status", held ? "1" : "0"},
                {"code", held ? "CODE" + std::to_string(id) : ""},
                {"card_context", "金币×100"},
                {"excerpt", "新手必备"},
                {"end_time", "2027-03-31"}};
    }
    // Layout runs right after the reply, so that the table height and the cells are up to date
    // when the test reads them.
    void answer(const base::Value& reply) {
        replyTo(ChannelPaths::kSdkdetail1Card, reply);
        gameWindow->layoutIfNeeded();
    }
    std::shared_ptr<JVGiftCell> cell(long row) {
        return std::dynamic_pointer_cast<JVGiftCell>(screen->cellForRowAtIndexPath(*screen->tableView, {0, row}));
    }
    std::shared_ptr<ui::Button> kind(int index) {
        return std::dynamic_pointer_cast<ui::Button>(screen->btnsView->viewWithTag(JVGiftVC::kFirstKindTag + index));
    }
    std::vector<base::Value> sent() { return requestsTo(ChannelPaths::kSdkdetail1Card); }
    std::vector<base::Value> claims() { return requestsTo(ChannelPaths::kCard1Receive); }

    std::shared_ptr<JVGiftVC> screen;
};

TEST_F(JVGiftVCTest, ThePacksOfTheFirstKindFillRowsOf120Points) {
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0], (base::Value{{"appid", "app1"}, {"gid", "game1"}, {"username", "demo01"}, {"xiaohao_id", "7"}, {"lx", "0"}}));
    answer(base::Value::array({pack(1, true), pack(2, false), pack(3, false)}));
    ASSERT_EQ(screen->dataSource.size(), 3u);
    EXPECT_DOUBLE_EQ(screen->tableViewH, 360);
    EXPECT_DOUBLE_EQ(screen->tableView->height(), 360);
    auto held = cell(0);
    EXPECT_EQ(held->nameL->text(), "礼包1");
    EXPECT_EQ(held->btn->title(ui::kControlStateNormal), "复制");
    EXPECT_EQ(held->showL->text(), "礼包码：CODE1");
    EXPECT_EQ(held->timeL->text(), "金币×100");
    auto open = cell(1);
    EXPECT_EQ(open->btn->title(ui::kControlStateNormal), "领取");
    EXPECT_EQ(open->btn->backgroundColor(), ui::Color::fromHex("#6137E7"));
    EXPECT_EQ(open->showL->text(), "新手必备");
    EXPECT_EQ(open->timeL->text(), "有效期至：2027-03-31");

    // The reload is answered with an object instead of an array. That clears the three packs,
    // unlike a transport failure on a reload, which keeps the old list.
    screen->loadData();
    answer({{"a", 0}, {"b", "no"}});
    EXPECT_TRUE(screen->dataSource.empty()) << "a reply that is no array is an empty list";
    EXPECT_DOUBLE_EQ(screen->tableViewH, 0);
}

TEST_F(JVGiftVCTest, ALongListMakesCellsOnlyForThePacksThePageShows) {
    base::Value packs = base::Value::array();
    for (int id = 1; id <= 2000; ++id) packs.push_back(pack(id, id % 2 == 0));
    answer(packs);
    // The outer scroll view does the scrolling: the table is 240000 points high inside it, so the
    // cells must be limited by what that outer view shows.
    EXPECT_DOUBLE_EQ(screen->tableView->height(), 2000 * 120) << "the card still grows with its list";
    // Whole rows that fit, plus one cut off at the top and one at the bottom: a view 800 points
    // high gives 800 / 120 = 6 after truncation, so at most 8 cells.
    const size_t fit = static_cast<size_t>(screen->view()->height() / JVGiftVC::kRowHeight) + 2;
    const auto shown = screen->tableView->visibleCells();
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), fit);
    EXPECT_EQ(std::static_pointer_cast<JVGiftCell>(shown.front())->nameL->text(), "礼包1");

    // The player scrolls the page to its end: the last packs show, and no more cells
    // than fit.
    const auto& page = screen->scrollView;
    page->setContentOffset({0, page->contentSize().height - page->height()});
    const auto last = screen->tableView->visibleCells();
    ASSERT_FALSE(last.empty());
    EXPECT_LE(last.size(), fit);
    EXPECT_EQ(std::static_pointer_cast<JVGiftCell>(last.back())->nameL->text(), "礼包2000");

    // Another segment of the Welfare tab: the gift page is out of sight, its cells go.
    showSegment(0);
    EXPECT_TRUE(screen->tableView->visibleCells().empty());
}

// The one request after the tap on kind 0 is that of the opening page. Kind 2 is marked as
// selected before its list arrives.
TEST_F(JVGiftVCTest, AnotherKindLoadsAtOnceTheSelectedOneTakesNoTap) {
    answer(base::Value::array({pack(1, false)}));
    screen->doBtnClick(*kind(0));
    EXPECT_EQ(sent().size(), 1u);
    screen->doBtnClick(*kind(2));
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent().back()["lx"], "2");
    EXPECT_TRUE(kind(2)->isSelected());
    EXPECT_EQ(kind(2)->backgroundColor(), ui::Color::fromHex("#6137E7"));
    EXPECT_FALSE(kind(0)->isSelected());
    EXPECT_TRUE(kind(0)->backgroundColor().isClear());
}

// The old list is emptied on the tap, before the reply. When the request then fails the page stays
// empty, so no pack stands under a kind it does not belong to.
TEST_F(JVGiftVCTest, AnotherKindDropsThePacksOfTheOneBeforeAtOnce) {
    answer(base::Value::array({pack(1, false), pack(2, false)}));
    screen->doBtnClick(*kind(1));
    EXPECT_TRUE(screen->dataSource.empty()) << "no pack of kind 0 stays under kind 1";
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 0);
    EXPECT_DOUBLE_EQ(screen->tableViewH, 0);
    failRequest(ChannelPaths::kSdkdetail1Card);
    EXPECT_TRUE(testsupport::findByText("服务器错误", screen->view()));
    EXPECT_TRUE(screen->dataSource.empty());
}

TEST_F(JVGiftVCTest, AReplyForAKindNoLongerSelectedIsDropped) {
    answer(base::Value::array({pack(1, false)}));
    screen->doBtnClick(*kind(1));
    screen->doBtnClick(*kind(2));
    answer(base::Value::array({pack(21, false)}));  // the newest: kind 2
    // This reply goes to the request of kind 1, still open. Had it been taken, the list would hold
    // two packs instead of one.
    answer(base::Value::array({pack(11, false), pack(12, false)}));
    ASSERT_EQ(screen->dataSource.size(), 1u);
    EXPECT_EQ(cell(0)->nameL->text(), "礼包21");
}

TEST_F(JVGiftVCTest, AClaimRefreshesTheListUnlessTheServerSaysZero) {
    struct Case {
        int status;
        bool refresh;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{0, false}}) {
        // Each round starts from a fresh list with pack 5 not yet held, since a round that
        // refreshed left it held.
        screen->loadData();
        answer(base::Value::array({pack(5, false)}));
        const size_t lists = sent().size();
        cell(0)->doBtnClick();
        drain();
        ASSERT_FALSE(claims().empty());
        EXPECT_EQ(claims().back(), (base::Value{{"cardid", "5"}, {"username", "demo01"}, {"xiaohao_id", "7"}}));
        const std::string message = "回复" + std::to_string(c.status);
        replyTo(ChannelPaths::kCard1Receive, {{"a", c.status}, {"b", message}});
        EXPECT_TRUE(testsupport::findByText(message)) << c.status;
        EXPECT_EQ(sent().size(), lists + (c.refresh ? 1 : 0)) << c.status;
        if (c.refresh) answer(base::Value::array({pack(5, true)}));
        advance(3);
    }
}

// With no "b" in the reply the page falls back on its general error text. The only list request is
// still the opening one.
TEST_F(JVGiftVCTest, ARefusalWithoutAMessageSaysSo) {
    answer(base::Value::array({pack(5, false)}));
    cell(0)->doBtnClick();
    drain();
    replyTo(ChannelPaths::kCard1Receive, {{"a", 0}});
    EXPECT_TRUE(testsupport::findByText("服务器错误"));
    EXPECT_EQ(sent().size(), 1u) << "a refused claim changed nothing";
}

// The wait covers the whole page: the tap on the second cell is ignored as well. A lost claim ends
// the wait too, or the last tap could not send the second claim.
TEST_F(JVGiftVCTest, ASecondTapWaitsForTheFirstClaimsReply) {
    answer(base::Value::array({pack(5, false), pack(6, false)}));
    cell(0)->doBtnClick();
    cell(1)->doBtnClick();
    cell(0)->doBtnClick();
    drain();
    EXPECT_EQ(claims().size(), 1u);
    failRequest(ChannelPaths::kCard1Receive);
    EXPECT_TRUE(testsupport::findByText("服务器错误"));
    EXPECT_EQ(sent().size(), 2u) << "a lost claim may have been taken: the list is asked for again";
    answer(base::Value::array({pack(5, true), pack(6, false)}));
    EXPECT_EQ(cell(0)->btn->title(ui::kControlStateNormal), "复制");
    cell(1)->doBtnClick();
    drain();
    EXPECT_EQ(claims().size(), 2u);
}

TEST_F(JVGiftVCTest, AClaimAnsweredAfterALogoutClosedTheCentreShowsNothing) {
    answer(base::Value::array({pack(5, false)}));
    cell(0)->doBtnClick();
    drain();
    ASSERT_EQ(claims().size(), 1u);
    mine()->doLogout();
    advance(1);
    // A weak pointer watches the page without keeping it alive. The test must give up its own
    // references first; a page that still exists after that would be held by something else, such
    // as the open claim.
    std::weak_ptr<JVGiftVC> gone = screen;
    screen.reset();
    welfare.reset();
    centre.reset();
    drain();
    ASSERT_FALSE(gone.lock()) << "the closed centre's screens are gone";
    replyTo(ChannelPaths::kCard1Receive, {{"a", 1}, {"b", "领取成功"}});
    EXPECT_FALSE(testsupport::findByText("领取成功")) << "nothing shows over the game";
}

TEST_F(JVGiftVCTest, CopyPutsTheCodeOnThePasteboardAndSaysSoALittleLater) {
    answer(base::Value::array({pack(9, true)}));
    cell(0)->doBtnClick();
    EXPECT_EQ(ui::Pasteboard::general().string(), "CODE9");
    EXPECT_FALSE(testsupport::findByText(JVGiftCell::kCopied));
    advance(0.1);
    EXPECT_TRUE(testsupport::findByText(JVGiftCell::kCopied));
    EXPECT_TRUE(claims().empty());
}

// The kind has not changed here, so the pack already shown is still right and stays, while a
// change of kind empties the list first.
TEST_F(JVGiftVCTest, ATransportFailureShowsAToastAndKeepsTheList) {
    answer(base::Value::array({pack(1, false)}));
    screen->loadData();
    failRequest(ChannelPaths::kSdkdetail1Card);
    EXPECT_TRUE(testsupport::findByText("服务器错误", screen->view()));
    EXPECT_EQ(screen->dataSource.size(), 1u);
}

}  // namespace
