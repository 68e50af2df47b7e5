/*
 * Drives the props side menu through its table view: selection, the hand-over to its owner, and
 * the red dots beside entries. Binding a list does not select at once; the choice comes when the
 * queued work is drained, so tests set the red list's answer, bind, drain, and then look.
 * Selections are recorded in chosen as "id@index", and the dots are read back from the cells, so
 * both are checked from outside the controller.
 */
#include "props/screens/VZJHPropsMenuController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/VZJHPropsMenuCell.h"
#include "tests/props/support/PropsBootTest.h"
#include "tests/support/UiTest.h"

namespace {

class VZJHPropsMenuControllerTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        for (const char* id : {"11", "12", "13", "14", "15"}) {
            auto item = std::make_shared<VZJHMenuItem>();
            item->menu_id = id;
            item->menu_name = std::string("菜单") + id;
            menus.push_back(item);
        }
        menu = std::make_shared<VZJHPropsMenuController>();
        menu->setUserInfo(role());
        // The frame has to give all five entries a cell, because dots() goes through every row and
        // uses its cell without a null check.
        menu->tableView()->setFrame({0, 0, 80, 300});
        window_->addSubview(menu->tableView());
        menu->setCellMenuSelectedBlock([this](const std::shared_ptr<VZJHMenuItem>& item, long index) {
            chosen.push_back(item->menu_id.value_or("") + "@" + std::to_string(index));
        });
    }

    void answerRedList(base::Value list, int code = 200) {
        answerPaths({{"/boot/redlist", {{"code", code}, {"msg", "ok"}, {"data", {{"list", std::move(list)}}}}}});
    }

    std::shared_ptr<VZJHPropsMenuCell> row(long index) {
        return std::dynamic_pointer_cast<VZJHPropsMenuCell>(menu->tableView()->cellForRowAtIndexPath({0, index}));
    }

    std::vector<std::string> dots() {
        std::vector<std::string> shown;
        for (long i = 0; i < static_cast<long>(menus.size()); ++i) {
            if (!row(i)->hintImage()->isHidden()) shown.push_back(*menus[i]->menu_id);
        }
        return shown;
    }

    std::vector<std::shared_ptr<VZJHMenuItem>> menus;
    std::shared_ptr<VZJHPropsMenuController> menu;
    std::vector<std::string> chosen;
};

TEST_F(VZJHPropsMenuControllerTest, BindSelectsTheEntryAfterTheCallersStepsAndHandsItOn) {
    answerRedList(base::Value::array());
    menu->bindMeniWithArray(menus, 2);
    EXPECT_TRUE(chosen.empty());
    drain();
    EXPECT_EQ(chosen, std::vector<std::string>{"13@2"});
    EXPECT_EQ(menu->selectedIndexPath()->row, 2);
    EXPECT_TRUE(row(2)->isSelected());
    EXPECT_EQ(row(0)->menuLabel()->text(), "菜单11");
}

// Index 9 lies past the last row, 4, and -1 before the first, and both fall back to row 0. The
// third bind, with no entries, adds nothing, so three binds leave two records.
TEST_F(VZJHPropsMenuControllerTest, AnIndexOutOfRangeSelectsTheFirstAndAnEmptyListNothing) {
    answerRedList(base::Value::array());
    menu->bindMeniWithArray(menus, 9);
    drain();
    menu->bindMeniWithArray(menus, -1);
    drain();
    menu->bindMeniWithArray({}, 0);
    drain();
    EXPECT_EQ(chosen, (std::vector<std::string>{"11@0", "11@0"}));
}

TEST_F(VZJHPropsMenuControllerTest, RedDotsFollowTheLastGoodRedList) {
    answerRedList(base::Value::array({{{"menu_id", "12"}, {"red_status", 1}}, {{"menu_id", "13"}, {"red_status", 0}}}));
    menu->bindMeniWithArray(menus, 0);
    drain();
    EXPECT_EQ(dots(), std::vector<std::string>{"12"});
    // The refused reply carries an empty list. Had it been taken as the new red list, the dot on
    // "12" would have gone.
    answerRedList(base::Value::array(), 500);
    testsupport::selectRow(*menu->tableView(), {0, 3});
    drain();
    EXPECT_EQ(dots(), std::vector<std::string>{"12"});
    EXPECT_EQ(chosen, (std::vector<std::string>{"11@0", "14@3"}));
    EXPECT_TRUE(row(3)->isSelected());
    EXPECT_FALSE(row(0)->isSelected());
}

}  // namespace
