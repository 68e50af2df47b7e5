/*
 * Tests the panel that lists a player's sub-accounts and hands back the credentials of the one
 * chosen. Showing it sends a GET for the list; a reply with code 200 and an array of accounts
 * fills the table, and a row's button passes token and user id to the enter block, after which the
 * panel closes on a later turn of the main queue. The tests play the server through the fake
 * loader and collect the block's calls in entered_, where a double delivery would show as a second
 * entry.
 */
#include <gtest/gtest.h>

#include "core/VZJHEnterGameCell.h"
#include "core/VZJHEnterGameView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/core/support/PanelTest.h"

using base::Value;

namespace {

const char kListUrl[] = "https://gameservice.test/usertrumpet/index?game_id=1001&plat_id=256";

Value account(const char* role, const char* service, const char* userId, const char* token) {
    return {{"role_name", role}, {"service_name", service}, {"super_user_id", userId}, {"token", token}};
}

const Value kThree = {account("青云剑客", "华东一区", "9101", "token-one-aaaaaaaa"),
                      account("月下独酌", "华东二区", "9102", "token-two-bbbbbbbb"),
                      account("小号三", "新服·星河", "9103", "token-three-cccccc")};

}  // namespace

class VZJHEnterGameViewTest : public testsupport::PanelTest {
protected:
    // The block is set before the panel is shown and captures the fixture, so entered_ collects
    // from all choosers shown in a test.
    std::shared_ptr<VZJHEnterGameView> show() {
        auto chooser = std::make_shared<VZJHEnterGameView>();
        chooser->setEnterBlock([this](const std::string& token, const std::string& userId) {
            entered_.push_back({token, userId});
        });
        chooser->showWithPlamId("256");
        return chooser;
    }
    // Drains after the reply so that its handling has finished before a test looks at the rows.
    void answer(const Value& reply) {
        ASSERT_TRUE(loader().respondJson(reply));
        drain();
    }
    // The static cast relies on the table handing out VZJHEnterGameCell rows, and the index must
    // name an existing row, since callers dereference the result at once.
    static std::shared_ptr<VZJHEnterGameCell> row(VZJHEnterGameView& chooser, long index) {
        return std::static_pointer_cast<VZJHEnterGameCell>(
            chooser.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index)));
    }

    std::vector<std::pair<std::string, std::string>> entered_;
};

TEST_F(VZJHEnterGameViewTest, LayoutInDesignPoints) {
    auto chooser = std::make_shared<VZJHEnterGameView>();
    EXPECT_EQ(chooser->frame(), ui::Rect(0, 0, 320, 300));
    EXPECT_EQ(chooser->contentView()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(chooser->contentView()->layer().cornerRadius, 10);
    EXPECT_EQ(chooser->titleLabel()->frame(), ui::Rect(12, 5, 200, 30));
    EXPECT_EQ(chooser->titleLabel()->text(), "选择小号，进入游戏！");
    // 35 + 265 = 300, so the table fills the panel below the title.
    EXPECT_EQ(chooser->tableView()->frame(), ui::Rect(0, 35, 320, 265));
    EXPECT_EQ(chooser->tableView()->separatorStyle(), ui::TableView::SeparatorStyle::None);

    auto cell = std::make_shared<VZJHEnterGameCell>(ui::TableViewCell::Style::Default, "VZJHEnterGameCell");
    EXPECT_EQ(cell->enterBtn()->frame(), ui::Rect(240, 10, 70, 30));
    EXPECT_EQ(cell->enterBtn()->title(ui::kControlStateNormal), "进入游戏");
    EXPECT_EQ(cell->enterBtn()->titleColor(ui::kControlStateNormal), ui::Color::rgb(1, 122, 255));
    // The label ends at 12 + 221 = 233, short of the button that starts at 240.
    EXPECT_EQ(cell->acountLabel()->frame(), ui::Rect(12, 0, 221, 50));
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCell::SelectionStyle::None);

    // New views are built after turning, because those above were laid out for landscape. Portrait
    // frames go through DesignScale::P, and the label is then 216 design points wide instead of
    // 221.
    turnPortrait();
    EXPECT_EQ(std::make_shared<VZJHEnterGameView>()->frame(), ui::DesignScale::P(ui::Rect(0, 0, 320, 300)));
    auto upright = std::make_shared<VZJHEnterGameCell>(ui::TableViewCell::Style::Default, "VZJHEnterGameCell");
    EXPECT_EQ(upright->acountLabel()->frame(), ui::DesignScale::P(ui::Rect(12, 0, 216, 50)));
}

TEST_F(VZJHEnterGameViewTest, ListsTheSubAccountsInReplyOrder) {
    auto chooser = show();
    EXPECT_EQ(chooser->platform_id(), "256");
    ASSERT_EQ(loader().requests().size(), 1u);
    EXPECT_EQ(loader().lastRequest().method, "GET");
    EXPECT_EQ(loader().lastRequest().url, kListUrl);
    answer({{"code", 200}, {"msg", "ok"}, {"data", kThree}});
    ASSERT_EQ(chooser->tableView()->numberOfRowsInSection(0), 3);
    // The numbers shown to the player start at 1, while index paths start at 0.
    EXPECT_EQ(row(*chooser, 0)->acountLabel()->text(), "1.青云剑客 区服：华东一区");
    EXPECT_EQ(row(*chooser, 1)->acountLabel()->text(), "2.月下独酌 区服：华东二区");
    EXPECT_EQ(row(*chooser, 2)->acountLabel()->text(), "3.小号三 区服：新服·星河");
    EXPECT_DOUBLE_EQ(chooser->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(1)).height(), 50);
    testsupport::screenshot("enter_game_landscape");
}

TEST_F(VZJHEnterGameViewTest, EnteringARowHandsBackItsCredentialsOnceAndCloses) {
    auto chooser = show();
    // Here the code comes as a string, which is accepted like the number 200.
    answer({{"code", "200"}, {"data", kThree}});
    ASSERT_TRUE(chooser->coverView());
    testsupport::selectRow(*chooser->tableView(), ui::IndexPath::forRow(1));
    EXPECT_TRUE(entered_.empty()) << "selecting a row does nothing";

    EXPECT_EQ(testsupport::tap(row(*chooser, 1)->enterBtn()), row(*chooser, 1)->enterBtn());
    const std::vector<std::pair<std::string, std::string>> expected = {{"token-two-bbbbbbbb", "9102"}};
    EXPECT_EQ(entered_, expected);
    // The tap calls the block at once, but the panel goes only with the next drain; until then its
    // rows can still be tapped.
    EXPECT_TRUE(chooser->superview()) << "closing waits for the main queue";
    drain();
    EXPECT_FALSE(chooser->superview());
    EXPECT_FALSE(chooser->coverView()->superview());
    EXPECT_EQ(entered_, expected);
}

// Two quick taps land before the chooser leaves the screen on the next turn: the
// first account is handed back, and nothing more.
TEST_F(VZJHEnterGameViewTest, QuickTapsHandBackOneAccount) {
    struct Case {
        const char* name;
        long secondRow;
    };
    for (const Case& c : {Case{"the same row twice", 1}, Case{"another row next", 2}}) {
        entered_.clear();
        auto chooser = show();
        answer({{"code", "200"}, {"data", kThree}});
        testsupport::tap(row(*chooser, 1)->enterBtn());
        testsupport::tap(row(*chooser, c.secondRow)->enterBtn());
        drain();
        const std::vector<std::pair<std::string, std::string>> expected = {{"token-two-bbbbbbbb", "9102"}};
        EXPECT_EQ(entered_, expected) << c.name;
        EXPECT_FALSE(chooser->superview()) << c.name;
    }
}

TEST_F(VZJHEnterGameViewTest, MissingFieldsShowEmpty) {
    auto chooser = show();
    // The data is an array of one object holding only the user id. Name, region and token are
    // missing and become empty text, and the row can still be entered.
    answer({{"code", 200}, {"data", {{{"super_user_id", "9"}}}}});
    EXPECT_EQ(row(*chooser, 0)->acountLabel()->text(), "1. 区服：");
    testsupport::tap(row(*chooser, 0)->enterBtn());
    EXPECT_EQ(entered_, (std::vector<std::pair<std::string, std::string>>{{"", "9"}}));
}

TEST_F(VZJHEnterGameViewTest, AnyOtherOutcomeKeepsTheChooserAsItIs) {
    // In order: an empty list, a full list under code 500, data that is an object instead of an
    // array, and a reply that is a plain string. None of them may add a row.
    for (const Value& reply : {Value{{"code", 200}, {"data", Value::array()}}, Value{{"code", 500}, {"data", kThree}},
                               Value{{"code", 200}, {"data", {{"a", 1}}}}, Value("[]")}) {
        auto chooser = show();
        answer(reply);
        EXPECT_EQ(chooser->tableView()->numberOfRowsInSection(0), 0) << reply.dump();
        testsupport::tapAt({4, 4});
        drain();
        EXPECT_TRUE(chooser->superview()) << "the cover does not close it";
    }
    auto chooser = show();
    ASSERT_TRUE(loader().timeOut());
    drain();
    EXPECT_EQ(chooser->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(chooser->superview());
}

TEST_F(VZJHEnterGameViewTest, PortraitScreenshot) {
    turnPortrait();
    show();
    // Answered before the picture is taken, so that it shows filled rows.
    answer({{"code", 200}, {"data", kThree}});
    testsupport::screenshot("enter_game_portrait");
}
