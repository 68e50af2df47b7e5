/*
 * Binds a six-entry gift menu to its controller and checks selection, expansion, recorded row
 * rectangles, red dots and the look of the rows. The entries are shared with the controller, which
 * writes isExpand and touchRect into them, so tests read results from both sides. Binding posts
 * its selection, so drain() has to come before the results are read. A bind and a tap each ask for
 * the red list, whose reply sets the dots.
 */
#include "props/screens/VZJHGiftsMenuController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/VZJHGiftMenuCell.h"
#include "tests/props/support/PropsBootTest.h"
#include "tests/support/UiTest.h"

namespace {

// The landscape gift menu in a container view at (0, 0), its table at (5, 80), as
// the gift screen places it; 40-point rows on the 667 x 375 screen.
class VZJHGiftsMenuControllerTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        copyPropsImages();
        // The tests go by row, so the order matters: row 0 is menu 9, row 1 is 19, then come 3, 4,
        // 6 and 8.
        for (const char* id : {"9", "19", "3", "4", "6", "8"}) {
            auto item = std::make_shared<VZJHMenuItem>();
            item->menu_id = id;
            item->menu_name = std::string("菜单") + id;
            menus.push_back(item);
        }
        container = std::make_shared<ui::View>(ui::Rect(0, 0, 667, 375));
        window_->addSubview(container);
        menu = std::make_shared<VZJHGiftsMenuController>();
        menu->setUserInfo(role());
        // Six rows of 40 points take 240, so they fit into 295 without scrolling.
        menu->tableView()->setFrame({5, 80, 101, 295});
        container->addSubview(menu->tableView());
        menu->setCellMenuSelectedBlock([this](const std::shared_ptr<VZJHMenuItem>& item, long index) {
            // A report reads as id@row and state, such as "4@3 expanded"; isExpand is read during
            // the call, so the text keeps the state the callback saw.
            chosen.push_back(item->menu_id.value_or("") + "@" + std::to_string(index) +
                             (item->isExpand ? " expanded" : " collapsed"));
        });
        answerRedList(base::Value::array());
    }

    void answerRedList(base::Value list, int code = 200) {
        answerPaths({{"/boot/redlist", {{"code", code}, {"msg", "ok"}, {"data", {{"list", std::move(list)}}}}}});
    }

    std::shared_ptr<VZJHGiftMenuCell> row(long index) {
        return std::dynamic_pointer_cast<VZJHGiftMenuCell>(menu->tableView()->cellForRowAtIndexPath({0, index}));
    }
    void tapRow(long index) {
        testsupport::selectRow(*menu->tableView(), {0, index});
        drain();
    }
    // Gives the ids of the rows whose hint image shows, in row order. It needs a cell for each
    // entry, so the table must be tall enough for them all.
    std::vector<std::string> dots() {
        std::vector<std::string> shown;
        for (long i = 0; i < static_cast<long>(menus.size()); ++i) {
            if (!row(i)->hintImage()->isHidden()) shown.push_back(*menus[i]->menu_id);
        }
        return shown;
    }

    std::vector<std::shared_ptr<VZJHMenuItem>> menus;
    std::shared_ptr<ui::View> container;
    std::shared_ptr<VZJHGiftsMenuController> menu;
    std::vector<std::string> chosen;
};

TEST_F(VZJHGiftsMenuControllerTest, BindSelectsAfterTheCallersStepsWithoutTouchingTheExpansion) {
    menus[3]->isExpand = true;
    // Recording row 3 would give y 200, so a rectangle still at 195 shows that the bind wrote
    // none.
    menus[3]->touchRect = {5, 195, 101, 40};
    menu->bindMeniWithArray(menus, 3);
    EXPECT_TRUE(chosen.empty());
    drain();
    EXPECT_EQ(chosen, std::vector<std::string>{"4@3 expanded"}) << "the entry keeps what the last tap left";
    EXPECT_EQ(menu->selectedIndexPath()->row, 3);
    EXPECT_TRUE(row(3)->isSelected());
    // The controller's flag is separate from the entry's: it stays false while menus[3] is
    // expanded.
    EXPECT_FALSE(menu->isExpand());
    EXPECT_EQ(menus[3]->touchRect, ui::Rect(5, 195, 101, 40));
}

TEST_F(VZJHGiftsMenuControllerTest, OpeningAtAMenuExpandsItAndRecordsItsRowInTheContainer) {
    menu->bindMeniWithArray1(menus, 3);
    drain();
    EXPECT_EQ(chosen, std::vector<std::string>{"4@3 expanded"});
    EXPECT_TRUE(menu->isExpand());
    EXPECT_TRUE(row(3)->isSelected());
    // Row 3 starts 120 points down the table, and the table 80 down the container, so y is 200.
    EXPECT_EQ(menus[3]->touchRect, ui::Rect(5, 80 + 3 * 40, 101, 40));
}

TEST_F(VZJHGiftsMenuControllerTest, TapsExpandAnotherRowAndToggleTheSelectedOne) {
    struct Step {
        long row;
        const char* reported;
        bool expanded;
    };
    const Step steps[] = {
        {2, "3@2 expanded", true},    // the first tap on "3"
        {2, "3@2 collapsed", false},  // again: collapses, stays selected
        {2, "3@2 expanded", true},    // a third time: expands again
        {0, "9@0 expanded", true},    // another row always expands
        {4, "6@4 expanded", true},    // a menu without sub-rows is expanded too; the container shows none
    };
    menu->bindMeniWithArray(menus, 1);
    drain();
    chosen.clear();
    for (const Step& step : steps) {
        tapRow(step.row);
        ASSERT_FALSE(chosen.empty());
        EXPECT_EQ(chosen.back(), step.reported);
        EXPECT_EQ(menu->isExpand(), step.expanded) << step.reported;
        EXPECT_TRUE(row(step.row)->isSelected()) << step.reported;
        EXPECT_EQ(menu->selectedIndexPath()->row, step.row);
    }
    EXPECT_FALSE(row(2)->isSelected());
    // The third step left it expanded, and the taps on rows 0 and 4 did not reset it.
    EXPECT_TRUE(menus[2]->isExpand) << "an entry left behind keeps its state";
}

TEST_F(VZJHGiftsMenuControllerTest, OpenedCollapsedTheFirstTapOnTheSelectedRowExpandsIt) {
    menu->bindMeniWithArray(menus, 3);  // as the discount screen opens
    drain();
    EXPECT_EQ(chosen, std::vector<std::string>{"4@3 collapsed"});
    // A tap on the selected row flips its state, and the plain bind left it collapsed, so this one
    // opens it.
    tapRow(3);
    EXPECT_EQ(chosen.back(), "4@3 expanded");
    EXPECT_TRUE(menu->isExpand());
}

TEST_F(VZJHGiftsMenuControllerTest, ACollapseKeepsTheRowRectAndTheRectFollowsTheScroll) {
    menu->tableView()->setFrame({5, 80, 101, 100});
    menu->bindMeniWithArray(menus, 0);
    drain();
    menu->tableView()->setContentOffset({0, 70});
    tapRow(3);
    // 120 down the table less the 70 scrolled, plus the table's own 80, gives y 130.
    EXPECT_EQ(menus[3]->touchRect, ui::Rect(5, 80 + 3 * 40 - 70, 101, 40));
    menu->tableView()->setContentOffset({0, 0});
    tapRow(3);
    EXPECT_FALSE(menus[3]->isExpand);
    // With the scroll back at 0 a new recording would give y 200; 130 shows that a collapse writes
    // none.
    EXPECT_EQ(menus[3]->touchRect, ui::Rect(5, 80 + 3 * 40 - 70, 101, 40)) << "collapsing leaves the last rect";
}

TEST_F(VZJHGiftsMenuControllerTest, IndexesOutOfRangeSelectTheFirstAndAnEmptyListNothing) {
    menu->bindMeniWithArray1(menus, 6);
    drain();
    menu->bindMeniWithArray(menus, -1);
    drain();
    menu->bindMeniWithArray1({}, 0);
    drain();
    // The second bind expands nothing itself: row 0 still carries the state from the first. The
    // empty list reports nothing.
    EXPECT_EQ(chosen, (std::vector<std::string>{"9@0 expanded", "9@0 expanded"}));
    EXPECT_EQ(menu->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(VZJHGiftsMenuControllerTest, RedDotsFollowTheLastGoodRedList) {
    answerRedList(base::Value::array({{{"menu_id", "6"}, {"red_status", 1}}, {{"menu_id", "8"}, {"red_status", 0}}}));
    menu->bindMeniWithArray(menus, 0);
    drain();
    EXPECT_EQ(dots(), std::vector<std::string>{"6"});
    EXPECT_TRUE(row(0)->isSelected()) << "the reply reselects the selected row";
    // A reply with code 500 must leave the dots of the last good list, although its own list is
    // empty.
    answerRedList(base::Value::array(), 500);
    tapRow(2);
    EXPECT_EQ(dots(), std::vector<std::string>{"6"});
    EXPECT_EQ(requestsTo("/boot/redlist").size(), 2u) << "one fetch per bind and per tap";
}

TEST_F(VZJHGiftsMenuControllerTest, AnOlderRedListAnsweredLastChangesNothing) {
    answerPaths({});  // the red lists wait
    menu->bindMeniWithArray(menus, 0);
    tapRow(2);
    // Both requests have to be open here, or answering them in reverse order would prove nothing.
    ASSERT_EQ(loader().pendingCount(), 2u);
    const auto redList = [](const char* menuId) {
        return base::Value{{"code", 200}, {"msg", "ok"},
                           {"data", {{"list", base::Value::array({{{"menu_id", menuId}, {"red_status", 1}}})}}}};
    };
    loader().respond(loader().requests().size() - 1, [&] {
        net::Response response;
        response.status = 200;
        response.body = base::Json::writeCompact(redList("8"));
        return response;
    }());
    drain();
    EXPECT_EQ(dots(), std::vector<std::string>{"8"});
    loader().respondJson(redList("6"));  // the bind's, asked for before the tap's
    drain();
    // Taking replies simply as they come would move the dot back to menu 6.
    EXPECT_EQ(dots(), std::vector<std::string>{"8"});
}

TEST_F(VZJHGiftsMenuControllerTest, RowsLookByMenuKindAndSelection) {
    struct Case {
        long row;
        bool selected;
        const char* image;
        ui::Color color;
        double fontSize;
        ui::TextAlignment alignment;
        ui::Rect labelFrame;
        bool arrow;
    };
    // A selected label fills the 101-point width; an unselected one is inset by 5 on each side,
    // which leaves 91.
    const ui::Rect open(0, 0, 101, 38), closed(5, 0, 91, 38);
    // Picture and arrow vary independently: rows 3 and 4 use the discount pictures, yet rows 0 and
    // 3 have the arrow. Row 0 unselected is the one case here with 14-point, left-aligned text.
    const Case cases[] = {
        {0, false, "VADUVIVO.bundle/gifts/page_menu_unselected", ui::Color::rgb(103, 81, 48), 14,
         ui::TextAlignment::Left, closed, true},
        {0, true, "VADUVIVO.bundle/gifts/page_menu_selected", ui::Color::rgb(85, 53, 61), 16,
         ui::TextAlignment::Center, open, true},
        {1, false, "VADUVIVO.bundle/gifts/page_menu_unselected", ui::Color::rgb(103, 81, 48), 16,
         ui::TextAlignment::Center, closed, false},
        {3, false, "VADUVIVO.bundle/gifts/page_discount_unselected", ui::Color::rgb(87, 115, 130), 16,
         ui::TextAlignment::Center, closed, true},
        {3, true, "VADUVIVO.bundle/gifts/page_discount_selected", ui::Color::rgb(6, 60, 118), 16,
         ui::TextAlignment::Center, open, true},
        {4, true, "VADUVIVO.bundle/gifts/page_discount_selected", ui::Color::rgb(6, 60, 118), 16,
         ui::TextAlignment::Center, open, false},
    };
    // Binding at row 5 keeps the controller's selection away from the rows under test, whose state
    // is set directly on the cell.
    menu->bindMeniWithArray(menus, 5);
    drain();
    for (const Case& c : cases) {
        auto cell = row(c.row);
        cell->setSelected(c.selected, false);
        const std::string name = *menus[c.row]->menu_id + (c.selected ? " selected" : " unselected");
        EXPECT_EQ(cell->bgImage()->image()->name(), c.image) << name;
        EXPECT_EQ(cell->menuLabel()->textColor(), c.color) << name;
        EXPECT_DOUBLE_EQ(cell->menuLabel()->font().pointSize(), c.fontSize) << name;
        EXPECT_EQ(cell->menuLabel()->textAlignment(), c.alignment) << name;
        EXPECT_EQ(cell->menuLabel()->frame(), c.labelFrame) << name;
        EXPECT_EQ(cell->menuLabel()->text(), "菜单" + *menus[c.row]->menu_id +
                                                 (c.arrow ? ui::AttributedString::kAttachmentCharacter : ""))
            << name;
    }
}

TEST_F(VZJHGiftsMenuControllerTest, TheArrowFollowsTheMenuKindNotTheExpansion) {
    menu->bindMeniWithArray1(menus, 0);
    drain();
    // The arrow is an image attached to the last character, so its name is read there; a row
    // without attributed text gives an empty name.
    auto arrowOf = [&](long index) {
        const auto& text = row(index)->menuLabel()->attributedText();
        return text ? text->attributesAt(text->length() - 1).attachment->image->name() : std::string();
    };
    EXPECT_EQ(arrowOf(0), "VADUVIVO.bundle/gifts/page_menu_down");
    EXPECT_EQ(arrowOf(2), "VADUVIVO.bundle/gifts/page_menu_down");
    EXPECT_EQ(arrowOf(3), "VADUVIVO.bundle/gifts/page_dis_down");
    EXPECT_EQ(arrowOf(1), "");
    // Row 0 is already selected and expanded, so this tap collapses it.
    tapRow(0);
    EXPECT_FALSE(menu->isExpand());
    EXPECT_EQ(arrowOf(0), "VADUVIVO.bundle/gifts/page_menu_down");
}

}  // namespace
