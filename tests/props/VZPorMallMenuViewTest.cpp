/*
 * Binds the portrait mall menu strip to five menu items and checks which one it reports as chosen
 * and how selected and unselected cells look. The fixture builds the items, installs a selection
 * block that records each choice as text, then puts the strip's collection view in the test
 * window. The test queues a red list answer, binds with a starting index and drains, after which
 * it reads the cells back through the collection view. The red list must be queued before the
 * bind, because the dots checked at the end come from that answer.
 */
#include "props/screens/VZPorMallMenuView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/VZPorMallMenuCell.h"
#include "tests/props/support/PropsBootTest.h"
#include "tests/support/UiTest.h"

namespace {

// The portrait mall menu as the mall places it: a 309 x 41 strip on a 375 x 667 phone.
class VZPorMallMenuViewTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        copyPropsImages();
        turnToPortrait();
        for (const char* id : {"11", "12", "13", "14", "15"}) {
            auto item = std::make_shared<VZJHMenuItem>();
            item->menu_id = id;
            item->menu_name = std::string("菜单") + id;
            menus.push_back(item);
        }
        menu = std::make_shared<VZPorMallMenuView>();
        // Records a choice as id, "@" and index, so the second item reads "12@1"; one string then
        // shows both a wrong item and a wrong position. An item without an id would leave the part
        // before "@" empty.
        menu->setCellMenuSelectedBlock([this](const std::shared_ptr<VZJHMenuItem>& item, long index) {
            chosen.push_back(item->menu_id.value_or("") + "@" + std::to_string(index));
        });
        menu->setUserInfo(role());
        menu->collectionView()->setFrame({36, 119, 309, 41});
        window_->addSubview(menu->collectionView());
    }

    // Gives null when the collection view has no cell at the index or the cell is of another
    // class, so the loop in the test asserts on it before reading.
    std::shared_ptr<VZPorMallMenuCell> item(long index) {
        return std::dynamic_pointer_cast<VZPorMallMenuCell>(
            menu->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(index)));
    }

    std::vector<std::shared_ptr<VZJHMenuItem>> menus;
    std::shared_ptr<VZPorMallMenuView> menu;
    std::vector<std::string> chosen;
};

TEST_F(VZPorMallMenuViewTest, SelectedItemsOpenTheirTabAndRaiseTheirName) {
    answerPaths({{"/boot/redlist", {{"code", 200}, {"data", {{"list", {{{"menu_id", "13"}, {"red_status", 1}}}}}}}}});
    menu->bindMeniWithArray(menus, 1);
    drain();
    // Binding alone reports the starting item through the block, with no tap involved.
    EXPECT_EQ(chosen, std::vector<std::string>{"12@1"});
    EXPECT_EQ(menu->collectionViewLayout()->itemSize(), (ui::Size{96, 41}));
    struct Case {
        long index;
        const char* image;
        double fontSize;
        ui::Color color;
        ui::Rect labelFrame;
    };
    // Index 1 is the bound choice and 0 and 2 are its neighbours. Selection swaps the background,
    // enlarges the font from 17 to 19 and lifts the label from y 2 to y 0.
    const Case cases[] = {
        {1, "VADUVIVO.bundle/portrait/pagemall_menu_selected", 19, ui::Color::rgb(155, 66, 17), {0, 0, 96, 38}},
        {0, "VADUVIVO.bundle/portrait/pagemall_menu_unselected", 17, ui::Color::rgb(113, 51, 39), {0, 2, 96, 38}},
        {2, "VADUVIVO.bundle/portrait/pagemall_menu_unselected", 17, ui::Color::rgb(113, 51, 39), {0, 2, 96, 38}},
    };
    for (const Case& c : cases) {
        auto cell = item(c.index);
        ASSERT_NE(cell, nullptr) << c.index;
        EXPECT_EQ(cell->isSelected(), c.index == 1);
        EXPECT_EQ(cell->bgImage()->image()->name(), c.image) << c.index;
        EXPECT_DOUBLE_EQ(cell->menuLabel()->font().pointSize(), c.fontSize) << c.index;
        EXPECT_EQ(cell->menuLabel()->textColor(), c.color) << c.index;
        EXPECT_EQ(cell->menuLabel()->frame(), c.labelFrame) << c.index;
    }
    EXPECT_TRUE(item(1)->hintImage()->isHidden()) << "no entry for 12 in the red list: no dot";
    EXPECT_FALSE(item(2)->hintImage()->isHidden());
    // The dot sits flush with the right edge of the cell: 86 + 10 gives the item width of 96.
    EXPECT_EQ(item(2)->hintImage()->frame(), ui::Rect(86, 5, 10, 10));
}

}  // namespace
