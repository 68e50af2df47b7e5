/*
 * Covers the list of games open for reservation, its rows and the second list of the player's own
 * reservations. Opening a screen sends a request for page one; a test answers with generated games
 * and then looks at the list, the footer or one cell. The row tests feed chosen welfare and
 * discount tags and check text, visibility and measured frames. The last tests move on to the
 * second list, which shares the page format but asks on its own path, and check what a tap on a
 * row opens.
 */
#include "channel/accountcentre/JVSuOrderVC.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuMyOrderVC.h"
#include "channel/accountcentre/JVSuOrderCell.h"
#include "channel/accountcentre/JVSuOrderNibs.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "tests/channel/support/ChannelWalletTest.h"
#include "tests/support/UiTest.h"

namespace {

using State = ui::RefreshComponent::State;

class JVSuOrderVCTest : public testsupport::ChannelWalletTest {
protected:
    // Runs before the test body, so the nibs are installed by the time the table asks for a row.
    void SetUp() override {
        ChannelWalletTest::SetUp();
        JVSuOrderNibs::install();
    }
    std::shared_ptr<JVSuOrderVC> open() {
        auto screen = std::make_shared<JVSuOrderVC>();
        show(screen);
        return screen;
    }
    // Only the id, the welfare tags in fuli and the discount vary. The rest is fixed, which is why
    // the cell tests can expect the one line 首充6折 1.2G 2048人在玩.
    static base::Value game(int id, const base::Value& fuli, const std::string& discount) {
        return {{"id", id},           {"pic1", ""},          {"welfare", "首充6折"},    {"booking", "1"},
                {"box_discount", discount}, {"downloadnum", 2048}, {"gamesize", "1.2G"}, {"gamename", "星海征途"},
                {"fuli", fuli}};
    }
    // A page of count games numbered from first.
    static base::Value page(int first, int count, int now, int total) {
        base::Value lists = base::Value::array();
        for (int i = first; i < first + count; ++i) lists.push_back(game(i, base::Value::array(), ""));
        return {{"lists", lists}, {"now_page", now}, {"total_page", total}};
    }
    std::shared_ptr<JVSuOrderCell> cell(JVSuOrderVC& screen, long row) {
        return std::dynamic_pointer_cast<JVSuOrderCell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
    }
    // The welfare labels carry consecutive tags from kFirstTagLabel, so index 0 to 2 picks them in
    // the order they are filled.
    static std::shared_ptr<ui::Label> tagLabel(JVSuOrderCell& row, int index) {
        return std::dynamic_pointer_cast<ui::Label>(row.contentView()->viewWithTag(JVSuOrderCell::kFirstTagLabel + index));
    }
};

TEST_F(JVSuOrderVCTest, OpensOnTheFirstPageOfGamesWithTheButtonToMyReservations) {
    auto screen = open();
    EXPECT_EQ(screen->navTitleL->text(), "游戏预约");
    const auto sent = requestsTo(ChannelPaths::kSdkhomeBookinglist);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (base::Value{{"username", "demo01"}, {"type", "ios"}, {"cpsId", "agent7"}, {"pagecode", "1"}}));
    auto item = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    // The bar item holds a wrapping view, and the button is the first view inside it.
    EXPECT_EQ(item->customView()->subviews().front(), screen->navBtn());
    EXPECT_EQ(screen->navBtn()->title(ui::kControlStateNormal), "我的预约");
    EXPECT_EQ(screen->tableView()->frame(), screen->view()->bounds());
    EXPECT_DOUBLE_EQ(screen->tableView()->rowHeight(), JVSuOrderVC::kRowHeight);
    EXPECT_FALSE(screen->showRefreshHeader()) << "the list is never pulled";
}

TEST_F(JVSuOrderVCTest, FirstAndNextPagesOfGames) {
    auto screen = open();
    replyTo(ChannelPaths::kSdkhomeBookinglist, page(1, 10, 1, 2));
    ASSERT_EQ(screen->games.size(), 10u);
    // The id arrives as the number 4 and is held as text; index 3 is the fourth game, since ids
    // start at 1.
    EXPECT_EQ(screen->games[3]->gid, "4");
    EXPECT_EQ(footerState(*screen), State::Idle);

    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeBookinglist).back()["pagecode"], "2");
    failRequest(ChannelPaths::kSdkhomeBookinglist);
    // The page number must fall back to 1, or the next pull would ask for page 3 and the games of
    // page 2 would be skipped.
    EXPECT_EQ(screen->page, 1) << "a failed next page is asked for again";
    EXPECT_EQ(screen->games.size(), 10u);

    loadMore(*screen);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeBookinglist).back()["pagecode"], "2");
    // The three games are added to the ten kept through the failure, and page 2 of 2 ends the
    // list.
    replyTo(ChannelPaths::kSdkhomeBookinglist, page(11, 3, 2, 2));
    EXPECT_EQ(screen->games.size(), 13u);
    EXPECT_EQ(footerState(*screen), State::NoMoreData);
}

TEST_F(JVSuOrderVCTest, APageAtOrPastTheLastShowsThatThereIsNoMore) {
    struct Case {
        base::Value reply;
        size_t rows;
    };
    // The second case reports page 2 of 1, so the test for the end has to be "at or past" the
    // total; a check for equality would leave the footer offering more.
    const Case cases[] = {
        {page(1, 4, 1, 1), 4},
        {page(1, 4, 2, 1), 4},
        {base::Value::object(), 0},  // no lists and no counters: nothing, and nothing more
    };
    for (const Case& c : cases) {
        // Each case opens a fresh screen, so the rows counted come from its own reply alone.
        auto screen = open();
        replyTo(ChannelPaths::kSdkhomeBookinglist, c.reply);
        EXPECT_EQ(screen->games.size(), c.rows) << c.reply;
        EXPECT_EQ(footerState(*screen), State::NoMoreData) << c.reply;
    }
}

TEST_F(JVSuOrderVCTest, TheFirstPageFailingLeavesAnEmptyListWithoutFooterAndSaysSo) {
    auto screen = open();
    failRequest(ChannelPaths::kSdkhomeBookinglist);
    EXPECT_TRUE(screen->games.empty());
    // This differs from an empty answer, where the footer stays and says there is no more.
    EXPECT_FALSE(screen->showRefreshFooter());
    EXPECT_TRUE(testsupport::findByText("服务器错误")) << "the player opened the list: an empty one says why";
}

TEST_F(JVSuOrderVCTest, ARowShowsTheFirstThreeWelfareTagsAndTheDiscountTag) {
    auto screen = open();
    base::Value lists = base::Value::array();
    // Five tags for three labels: the last two must be dropped. The third game below mixes a text
    // with the number 8.
    lists.push_back(game(1, base::Value::array({"送VIP", "无限元宝", "首充返利", "每日礼包", "专属客服"}), "0.1折"));
    lists.push_back(game(2, base::Value::array(), ""));
    lists.push_back(game(3, base::Value::array({"送VIP", 8}), ""));
    replyTo(ChannelPaths::kSdkhomeBookinglist, {{"lists", lists}, {"now_page", 1}, {"total_page", 1}});

    auto row = cell(*screen, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameL->text(), "星海征途");
    EXPECT_EQ(row->showL->text(), "首充6折 1.2G 2048人在玩");
    const char* const shown[] = {" 送VIP ", " 无限元宝 ", " 首充返利 "};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tagLabel(*row, i)->isHidden()) << i;
        // A welfare text is padded with one space on each side, the discount text with two.
        EXPECT_EQ(tagLabel(*row, i)->text(), shown[i]);
    }
    EXPECT_FALSE(row->tagL->isHidden());
    EXPECT_EQ(row->tagL->text(), "  0.1折  ");
    // The corners are optional and must be set before the next line reads them.
    ASSERT_TRUE(row->tagL->layer().maskedCorners);
    EXPECT_EQ(*row->tagL->layer().maskedCorners.get(), unsigned(ui::kCornerTopRight | ui::kCornerBottomLeft));
    EXPECT_EQ(row->tagL->layer().maskCornerRadii, (ui::Size{7, 7}));

    // The same row shows a game without tags or discount: nothing of the last one stays.
    row->setModel(screen->games[1]);
    for (int i = 0; i < 3; ++i) {
        // Both the hiding and the empty text matter, since a label left with old text could show
        // it again on reuse.
        EXPECT_TRUE(tagLabel(*row, i)->isHidden()) << i;
        EXPECT_EQ(tagLabel(*row, i)->text(), "");
    }
    EXPECT_TRUE(row->tagL->isHidden());
    EXPECT_EQ(row->tagL->text(), "");

    row->setModel(screen->games[2]);
    EXPECT_EQ(tagLabel(*row, 1)->text(), " 8 ") << "each tag in its text form";
    // Two tags fill the first two labels, so the third has to stay hidden.
    EXPECT_TRUE(tagLabel(*row, 2)->isHidden());
}

// Every tag of a row is as wide as its text, cut where the row has no more room:
// the discount tag keeps off the icon, the welfare tags never run off the row.
TEST_F(JVSuOrderVCTest, TagsTakeTheirTextsWidthAndAreCutWhereTheRowEnds) {
    // The size counts bytes. The piece takes 13 bytes in UTF-8, so the loop stops after 1077
    // pieces at 14001 bytes, far wider than a row.
    std::string longTag;
    while (longTag.size() < 14000) longTag += "送VIP 0.1折";
    struct Case {
        const char* name;
        base::Value fuli;
        std::string discount;
        bool cut;
    };
    // The last case places the long text between two short ones, so the tag after it has to cope
    // with hardly any room left.
    const Case cases[] = {
        {"short tags", base::Value::array({"送VIP", "无限元宝", "首充返利"}), "0.1折", false},
        {"long tags", base::Value::array({longTag, longTag, longTag}), longTag, true},
        {"a long tag after a short one", base::Value::array({"送VIP", longTag, "首充返利"}), "0.1折", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open();
        replyTo(ChannelPaths::kSdkhomeBookinglist,
                {{"lists", base::Value::array({game(1, c.fuli, c.discount)})}, {"now_page", 1}, {"total_page", 1}});
        auto row = cell(*screen, 0);
        ASSERT_TRUE(row);
        // Frames are only meaningful after a layout pass, so it is forced before they are read.
        row->layoutIfNeeded();
        // The content ends 16 points before the right edge of the row.
        const double textEnd = row->contentView()->width() - 16;
        const ui::Rect icon = row->iconView->frame();
        // The discount tag goes through the same bounds as the welfare tags, though it sits in
        // another place in the row.
        std::vector<std::shared_ptr<ui::Label>> tags = {row->tagL};
        for (int i = 0; i < JVSuOrderCell::kTagLabels; ++i) tags.push_back(tagLabel(*row, i));
        for (const auto& tag : tags) {
            SCOPED_TRACE(tag->text().substr(0, 12));
            const ui::Rect frame = tag->frame();
            EXPECT_GE(frame.x(), icon.maxX()) << "over the icon";
            EXPECT_LE(frame.maxX(), textEnd) << "beyond the row";
            if (!c.cut) {
                // An uncut tag must be exactly as wide as its text asks for. Cut cases skip this,
                // since some of their tags are narrower.
                EXPECT_DOUBLE_EQ(frame.width(), tag->sizeThatFits({}).width) << "uncut";
            }
        }
        if (c.cut) {
            // Guards against meeting the bounds by shrinking every tag to nothing.
            EXPECT_GT(tagLabel(*row, 0)->frame().width(), 0) << "the first welfare tag shows";
        } else {
            EXPECT_GT(row->nameL->frame().width(), 100) << "the name beside the discount";
        }
    }
}

// A welfare tag that is no text (null, an object, a list) or says nothing is no
// tag: the tags that are texts or numbers take the first three places.
TEST_F(JVSuOrderVCTest, AWelfareTagThatIsNoTextIsLeftOut) {
    auto screen = open();
    // Of the eight entries, null, the object, the list, the empty text and true are passed over.
    // What remains is 送VIP, 8 and 首充返利, in that order, filling the three labels with no gap.
    const base::Value tags =
        base::Value::array({nullptr, {{"a", 1}}, "送VIP", base::Value::array({"x"}), "", 8, true, "首充返利"});
    replyTo(ChannelPaths::kSdkhomeBookinglist,
            {{"lists", base::Value::array({game(1, tags, "")})}, {"now_page", 1}, {"total_page", 1}});
    auto row = cell(*screen, 0);
    ASSERT_TRUE(row);
    const char* const shown[] = {" 送VIP ", " 8 ", " 首充返利 "};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tagLabel(*row, i)->isHidden()) << i;
        EXPECT_EQ(tagLabel(*row, i)->text(), shown[i]) << i;
    }
}

TEST_F(JVSuOrderVCTest, MyReservationsListTheReservedGamesWithoutTheButton) {
    auto screen = open();
    testsupport::tap(screen->navBtn());
    drain();
    auto mine = std::dynamic_pointer_cast<JVSuMyOrderVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(mine);
    // The title's centre is read below, so the bar has to be laid out after the push.
    gameWindow->layoutIfNeeded();
    EXPECT_EQ(mine->navTitleL->text(), "我的预约");
    EXPECT_DOUBLE_EQ(mine->navTitleL->centerX(), mine->navigationController()->navigationBar()->bounds().width() / 2)
        << "the title is centred once sized";
    EXPECT_FALSE(mine->navigationItem()->rightBarButtonItem());
    const auto sent = requestsTo(ChannelPaths::kSdkhomeMybookinglist);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["pagecode"], "1");
    replyTo(ChannelPaths::kSdkhomeMybookinglist, page(1, 10, 1, 2));
    EXPECT_EQ(mine->games.size(), 10u);
    loadMore(*mine);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeMybookinglist).back()["pagecode"], "2");
    // Paging the second list must leave the first one alone: its single request is the one sent on
    // opening.
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeBookinglist).size(), 1u);
}

TEST_F(JVSuOrderVCTest, EveryRowOfEitherListOpensTheBoxAddress) {
    state().setIosWapBoxUrl(std::string("http://box.test/app"));
    auto screen = open();
    replyTo(ChannelPaths::kSdkhomeBookinglist, page(1, 3, 1, 1));
    // The row picked does not matter, as every row leads to the one address held in the state.
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 2});
    screen->goToMyOrderVc();
    // Lets the push finish, so the top controller is the second list and not the one it came from.
    drain();
    auto mine = std::dynamic_pointer_cast<JVSuMyOrderVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(mine);
    replyTo(ChannelPaths::kSdkhomeMybookinglist, page(1, 2, 1, 1));
    mine->didSelectRowAtIndexPath(*mine->tableView(), {0, 0});
    EXPECT_EQ(ui::Application::shared().openedURLs(),
              (std::vector<std::string>{"http://box.test/app", "http://box.test/app"}));

    // The address changes while the list is already open, so it has to be looked up at each tap.
    // One kept from before would open a third time and fail the count.
    state().setIosWapBoxUrl(std::string("file:///etc/passwd"));
    mine->didSelectRowAtIndexPath(*mine->tableView(), {0, 1});
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), 2u) << "a box address that is no web page is not opened";
}

}  // namespace
