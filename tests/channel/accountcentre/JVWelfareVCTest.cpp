/*
 * Tests the first Welfare page: its single request, the filling of its cards, the folding of the
 * long text and of the level table, and recovery after a failure. SetUp opens the tab and keeps
 * the page in screen, whose request is then pending until answer() replies to it and lays the
 * window out. Tests that need several replies call loadData() again on the same page, so values
 * left from the previous reply have to be replaced. The sizes checked are the page's own stored
 * heights as well as those of the views.
 */
#include "channel/accountcentre/JVWelfareVC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "channel/accountcentre/JVWelfareVipCell.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/JVShowLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWelfareTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVWelfareVCTest : public testsupport::ChannelWelfareTest {
protected:
    void SetUp() override {
        ChannelWelfareTest::SetUp();
        openWelfare();
        screen = page<JVWelfareVC>(0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use screen
        // without checking it.
        ASSERT_TRUE(screen);
    }
    static base::Value levels(int count) {
        base::Value rows = base::Value::array();
        // Level n is worth 100 times n: VIP1 has 100 and VIP5 has 500.
        for (int i = 0; i < count; ++i) rows.push_back({{"item1", "VIP" + std::to_string(i + 1)}, {"item2", std::to_string(100 * (i + 1))}});
        return rows;
    }
    // A text of exactly `lines` short lines.
    static std::string lines(int count) {
        std::string text;
        // The line break goes before each line but the first, so the text has no trailing break
        // that would count as a further line.
        for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + std::string("第") + std::to_string(i + 1) + "条";
        return text;
    }
    // Wraps the payload in an accepted reply. The layout afterwards is needed because the heights
    // checked by the tests follow from the measured text and rows.
    void answer(const base::Value& payload) {
        replyTo(ChannelPaths::kSdkdetailFuli, {{"a", 1}, {"b", "获取成功"}, {"c", payload}});
        gameWindow->layoutIfNeeded();
    }
    // Height of the folded text: three lines of the label's own font, rounded up once at the end.
    // A line height of 16.7 would give 50.1 and so 51, not three times 17.
    double lineHeight() const { return std::ceil(3 * screen->fuliL->font().lineHeight()); }
    // Gives null when the table has no cell for that row or the cell is of another type.
    std::shared_ptr<JVWelfareVipCell> row(long index) {
        return std::dynamic_pointer_cast<JVWelfareVipCell>(screen->tableView->cellForRowAtIndexPath({0, index}));
    }
    static std::string labelText(JVWelfareVipCell& cell, int tag) {
        return std::static_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(tag))->text();
    }

    std::shared_ptr<JVWelfareVC> screen;
};

TEST_F(JVWelfareVCTest, AsksOnceWithTheAccountAndFillsTheCards) {
    const auto sent = requestsTo(ChannelPaths::kSdkdetailFuli);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (base::Value{{"username", "demo01"}, {"gid", "game1"}, {"cpsId", "cps1"}, {"appid", "app1"}}));
    // Blanks and line breaks surround the text on purpose; they must not reach the label, where
    // they would add lines and cause folding too early.
    answer({{"fanli", "满100返10%"}, {"vipList", levels(5)}, {"box_content", "  \n" + lines(2) + "\n  "}});
    EXPECT_EQ(screen->fanliL->text(), "满100返10%");
    EXPECT_EQ(screen->fuliL->text(), lines(2)) << "trimmed at both ends";
    EXPECT_DOUBLE_EQ(screen->fuliL->w, screen->view()->width() - 64);
    // Five levels and the heading row, which the page puts in front of them itself.
    ASSERT_EQ(screen->dataSource.size(), 6u);
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 6);
    auto heading = row(0);
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->isFirst);
    EXPECT_EQ(labelText(*heading, JVWelfareVipCell::kLevelTag), "等级");
    EXPECT_EQ(labelText(*heading, JVWelfareVipCell::kAmountTag), "充值");
    auto level = row(1);
    EXPECT_FALSE(level->isFirst);
    EXPECT_EQ(labelText(*level, JVWelfareVipCell::kLevelTag), "VIP1");
    EXPECT_EQ(labelText(*level, JVWelfareVipCell::kAmountTag), "100");
    const auto headingLabel = std::static_pointer_cast<ui::Label>(heading->contentView()->viewWithTag(10));
    const auto levelLabel = std::static_pointer_cast<ui::Label>(level->contentView()->viewWithTag(11));
    EXPECT_EQ(headingLabel->backgroundColor(), ui::Color::fromHex("#E2EAFD"));
    EXPECT_EQ(headingLabel->textColor(), ui::Color::fromHex("#4816CA"));
    EXPECT_EQ(levelLabel->backgroundColor(), ui::Color::fromHex("#F2F3F1"));
    EXPECT_EQ(levelLabel->textColor(), ui::Color::fromHex("#666666"));
    EXPECT_EQ(screen->vipView->layer().borderColor, ui::Color::fromHex("#F08726"));

    // A further layout pass must not load the page again, so the count of requests stays at one.
    screen->view()->setNeedsLayout();
    gameWindow->layoutIfNeeded();
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailFuli).size(), 1u) << "no second request";
}

// Three lines is the limit: a text of three shows whole and has no button, one of four is cut to
// the height of three and gets one. The label still reports all four rows and its full height in
// maxHeight, which is the height that opening goes back to.
TEST_F(JVWelfareVCTest, AWelfareTextOfThreeLinesShowsWholeAndOfFourFoldsToThree) {
    answer({{"box_content", lines(3)}});
    EXPECT_EQ(screen->fuliL->rows, 3);
    EXPECT_DOUBLE_EQ(screen->fuliH, screen->fuliL->maxHeight);
    EXPECT_TRUE(screen->fuliBtn->isHidden());
    EXPECT_DOUBLE_EQ(screen->fuliBottom, JVWelfareVC::kFuliBottomWithoutButton);

    // The second reply goes to the same page, so the button hidden for the short text has to come
    // back.
    screen->loadData();
    answer({{"box_content", lines(4)}});
    EXPECT_EQ(screen->fuliL->rows, 4);
    EXPECT_DOUBLE_EQ(screen->fuliH, lineHeight());
    EXPECT_FALSE(screen->fuliBtn->isHidden());
    EXPECT_DOUBLE_EQ(screen->fuliL->height(), lineHeight());

    screen->showFuliOrClose(*screen->fuliBtn);
    EXPECT_TRUE(screen->fuliBtn->isSelected());
    EXPECT_DOUBLE_EQ(screen->fuliH, screen->fuliL->maxHeight);
    screen->showFuliOrClose(*screen->fuliBtn);
    EXPECT_DOUBLE_EQ(screen->fuliH, lineHeight());
}

// The heading counts as a row, so folding starts at three levels: 3 + 1 rows are 176 high and get
// a button, while 2 + 1 rows are 132 high and do not. With no levels the heading alone remains, 44
// high.
TEST_F(JVWelfareVCTest, TheVipTableFoldsFromFourRowsAndStartsOpen) {
    struct Case {
        int levels;
        bool toggle;
    };
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{6, true}}) {
        screen->loadData();
        base::Value payload = {{"fanli", "x"}};
        // With no levels the key is left out altogether, so a missing list is covered rather than
        // an empty one.
        if (c.levels) payload["vipList"] = levels(c.levels);
        answer(payload);
        const double rows = c.levels + 1;
        EXPECT_DOUBLE_EQ(screen->tableViewH, rows * 44) << c.levels;
        EXPECT_DOUBLE_EQ(screen->tableView->height(), rows * 44) << c.levels;
        EXPECT_EQ(screen->vipBtn->isHidden(), !c.toggle) << c.levels;
        if (!c.toggle) {
            EXPECT_DOUBLE_EQ(screen->tableViewBottom, 0) << c.levels;
            continue;
        }
        // Selected means open here, so the first click folds the table and the second restores its
        // full height.
        EXPECT_TRUE(screen->vipBtn->isSelected()) << c.levels;
        screen->doVipBtnClick(*screen->vipBtn);
        EXPECT_DOUBLE_EQ(screen->tableViewH, JVWelfareVC::kFoldedTableHeight) << c.levels;
        screen->doVipBtnClick(*screen->vipBtn);
        EXPECT_DOUBLE_EQ(screen->tableViewH, rows * 44) << c.levels;
    }
}

TEST_F(JVWelfareVCTest, ALongVipTableMakesCellsOnlyForTheRowsThePageShows) {
    // The table is as high as all its rows, 2001 times 44 or 88044, and it is the surrounding page
    // that scrolls. Cells must therefore be limited by the part of the table the page shows, not
    // by the table's own height.
    answer({{"fanli", "x"}, {"vipList", levels(2000)}});
    EXPECT_DOUBLE_EQ(screen->tableView->height(), 2001 * 44) << "the card still grows with its table";
    // Whole rows that fit the view plus two, for a row cut off at the top and one at the bottom: a
    // view 300 high gives 6 + 2 = 8.
    const size_t fit = static_cast<size_t>(screen->view()->height() / 44) + 2;
    const auto shown = screen->tableView->visibleCells();
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), fit);
    EXPECT_TRUE(std::static_pointer_cast<JVWelfareVipCell>(shown.front())->isFirst);

    // The player scrolls the page to its end: the last levels show, and no more
    // cells than fit.
    const auto& page = screen->scrollView;
    page->setContentOffset({0, page->contentSize().height - page->height()});
    const auto last = screen->tableView->visibleCells();
    ASSERT_FALSE(last.empty());
    EXPECT_LE(last.size(), fit);
    EXPECT_EQ(labelText(*std::static_pointer_cast<JVWelfareVipCell>(last.back()), JVWelfareVipCell::kLevelTag), "VIP2000");
}

TEST_F(JVWelfareVCTest, ARefusalOrAFailureShowsAToastKeepsTheEmptyPageAndAPullAsksAgain) {
    // The page lives as long as the account centre: one that did not come can be
    // asked for again.
    EXPECT_FALSE(screen->scrollView->refreshHeader()) << "no pull-to-refresh while nothing failed";
    replyTo(ChannelPaths::kSdkdetailFuli, {{"a", 0}, {"b", "游戏不存在"}});
    EXPECT_TRUE(testsupport::findByText("游戏不存在", screen->view()));
    EXPECT_TRUE(screen->dataSource.empty());
    EXPECT_EQ(screen->fanliL->text(), "");
    // Gives the toast time to go. The next two failures show the same text, so without the waits
    // the later check could find the earlier toast.
    advance(5);
    screen->loadData();
    replyTo(ChannelPaths::kSdkdetailFuli, {{"a", 0}});
    EXPECT_TRUE(testsupport::findByText("服务器错误", screen->view())) << "a refusal without a message";
    advance(5);
    screen->loadData();
    failRequest(ChannelPaths::kSdkdetailFuli);
    EXPECT_TRUE(testsupport::findByText("服务器错误", screen->view()));
    EXPECT_TRUE(screen->dataSource.empty());

    const auto& header = screen->scrollView->refreshHeader();
    // The pull-to-refresh header that was absent at the start is there once loading has failed.
    ASSERT_TRUE(header);
    // The requests so far include the earlier loads, so the pull is checked as one more than this
    // count.
    const size_t asked = requestsTo(ChannelPaths::kSdkdetailFuli).size();
    header->beginRefreshing();
    drain();
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkdetailFuli).size(), asked + 1);
    replyTo(ChannelPaths::kSdkdetailFuli, {{"a", 1}, {"b", "ok"}, {"c", {{"fanli", "返利说明"}}}});
    // The answer has to end the refresh as well as fill the page, or the header would stay open.
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(screen->fanliL->text(), "返利说明");
}

}  // namespace
