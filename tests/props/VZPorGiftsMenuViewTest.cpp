/*
 * Drives the portrait gift menu strip through binding, tapping and red list replies, and checks
 * what it selects, where it scrolls and how its items look. SetUp places the strip in the window
 * and prepares an empty red list reply, so a test only replaces that reply when it needs dots or a
 * failure. Selection arrives late: bindMeniWithArray has to be followed by drain before the
 * callback's record in chosen, or the cells, can be checked. Each selection that is handed on also
 * requests the red list.
 */
#include "props/screens/VZPorGiftsMenuView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/VZPorGiftMenuCell.h"
#include "tests/props/support/PropsBootTest.h"
#include "tests/support/UiTest.h"

namespace {

// The portrait gift menu as the gift screen places it: a 325 x 36 strip at (22, 42)
// on a 375 x 667 phone, so that its 55-point items (2 apart) show five and a bit.
class VZPorGiftsMenuViewTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        copyPropsImages();
        turnToPortrait();
        // The ids differ from their positions (id 7 sits at index 8), so a mix-up of id and index
        // shows in the results.
        for (const char* id : {"9", "19", "3", "4", "6", "8", "10", "2", "7", "18"}) {
            auto item = std::make_shared<VZJHMenuItem>();
            item->menu_id = id;
            item->menu_name = std::string("菜单") + id;
            menus.push_back(item);
        }
        menu = std::make_shared<VZPorGiftsMenuView>();
        menu->setCellMenuSelectedBlock([this](const std::shared_ptr<VZJHMenuItem>& item, long index) {
            chosen.push_back(item->menu_id.value_or("") + "@" + std::to_string(index));
        });
        menu->setUserInfo(role());
        strip()->setFrame({22, 42, 325, 36});
        window_->addSubview(strip());
        answerRedList(base::Value::array());
    }

    std::shared_ptr<ui::CollectionView> strip() { return menu->collectionView(); }
    void answerRedList(base::Value list, int code = 200) {
        // The code is part of the reply body, beside msg and data, so a failure such as 500 is one
        // the menu has to read from the body.
        answerPaths({{"/boot/redlist", {{"code", code}, {"msg", "ok"}, {"data", {{"list", std::move(list)}}}}}});
    }
    std::shared_ptr<VZPorGiftMenuCell> item(long index) {
        // Gives null for an item scrolled out of view, because the strip has no cell for it.
        // Callers that use the result directly must keep the item visible.
        return std::dynamic_pointer_cast<VZPorGiftMenuCell>(strip()->cellForItemAtIndexPath(ui::IndexPath::forItem(index)));
    }
    // Brings the item to the strip's left edge (as far as the content allows), then taps it.
    void tapItem(long index) {
        strip()->scrollToItemAtIndexPath(ui::IndexPath::forItem(index), ui::CollectionView::kScrollPositionLeft, false);
        // The layout pass creates the cell at the new offset; without it item(index) could still
        // be null when tapped.
        window_->layoutIfNeeded();
        testsupport::tap(item(index));
        // Lets the centring scroll finish so that contentOffset is final, and then drain delivers
        // the red list reply.
        advance(ui::ScrollView::kScrollAnimationDuration);
        drain();
    }

    std::vector<std::shared_ptr<VZJHMenuItem>> menus;
    std::shared_ptr<VZPorGiftsMenuView> menu;
    // What the callback received, in order, as id@index.
    std::vector<std::string> chosen;
};

TEST_F(VZPorGiftsMenuViewTest, TheStripIsBuiltAsTheScreensNeedIt) {
    auto layout = menu->collectionViewLayout();
    EXPECT_EQ(layout->scrollDirection(), ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    EXPECT_EQ(layout->itemSize(), (ui::Size{55, 36}));
    EXPECT_EQ(layout->minimumLineSpacing(), 2);
    EXPECT_EQ(layout->minimumInteritemSpacing(), 0);
    EXPECT_FALSE(strip()->showsHorizontalScrollIndicator());
    EXPECT_EQ(strip()->backgroundColor(), ui::Color::clear());
}

TEST_F(VZPorGiftsMenuViewTest, OpeningBeyondTheVisibleWidthSelectsWithoutScrolling) {
    menu->bindMeniWithArray(menus, 8);
    // Binding must not call back at once; the selection is handed on only during drain.
    EXPECT_TRUE(chosen.empty());
    drain();
    EXPECT_EQ(chosen, std::vector<std::string>{"7@8"});
    EXPECT_EQ(menu->selectedIndexPath()->item(), 8);
    EXPECT_EQ(strip()->indexPathsForSelectedItems(), std::vector<ui::IndexPath>{ui::IndexPath::forItem(8)});
    // Item 8 starts at 8 x 57 = 456, well past the 325-point width, yet opening there leaves the
    // strip at its start.
    EXPECT_EQ(strip()->contentOffset(), (ui::Point{0, 0}));
    EXPECT_EQ(item(8), nullptr) << "out of view";
}

TEST_F(VZPorGiftsMenuViewTest, ATapCentresTheItemAsFarAsTheContentAllowsAndHandsItOn) {
    menu->bindMeniWithArray(menus, 0);
    drain();
    // The largest offset the content allows: 568 points of content less the 325 in view, which is
    // 243.
    const double end = 10 * 55 + 9 * 2 - 325;
    struct Case {
        long index;
        double offset;
    };
    // Centring puts the item's middle at 162.5, half the strip's width. Item 4 gives 228 + 27.5 -
    // 162.5 = 93. Item 9 would give 378 and is held at 243, and item 0 would give -135 and is held
    // at 0.
    const Case cases[] = {{4, 4 * 57 + 27.5 - 162.5}, {9, end}, {0, 0}, {0, 0}};
    for (const Case& c : cases) {
        tapItem(c.index);
        EXPECT_EQ(strip()->contentOffset(), (ui::Point{c.offset, 0})) << "item " << c.index;
        EXPECT_TRUE(item(c.index)->isSelected()) << "item " << c.index;
        EXPECT_EQ(menu->selectedIndexPath()->item(), c.index);
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"9@0", "6@4", "18@9", "9@0", "9@0"}))
        << "tapping the selected item hands it on again";
    // One request for the opening selection and one for each of the four taps, the repeated tap
    // included.
    EXPECT_EQ(requestsTo("/boot/redlist").size(), 5u);
}

TEST_F(VZPorGiftsMenuViewTest, IndexesOutOfRangeSelectTheFirstAndAnEmptyListNothing) {
    // The valid indexes are 0 to 9, so 10 is the first one too high. Draining after each bind
    // keeps the deferred selections apart.
    menu->bindMeniWithArray(menus, 10);
    drain();
    menu->bindMeniWithArray(menus, -3);
    drain();
    menu->bindMeniWithArray({}, 0);
    drain();
    EXPECT_EQ(chosen, (std::vector<std::string>{"9@0", "9@0"}));
}

TEST_F(VZPorGiftsMenuViewTest, RedDotsFollowTheLastGoodRedList) {
    answerRedList(base::Value::array({{{"menu_id", "3"}, {"red_status", 1}},
                                      {{"menu_id", "4"}, {"red_status", 1}},
                                      {{"menu_id", "4"}, {"red_status", 0}}}));
    menu->bindMeniWithArray(menus, 0);
    drain();
    std::vector<std::string> shown;
    // Five items take 5 x 55 + 4 x 2 = 283 points and fit the strip, so each of these cells exists
    // and can be dereferenced.
    for (long i = 0; i < 5; ++i) {
        if (!item(i)->hintImage()->isHidden()) shown.push_back(*menus[i]->menu_id);
    }
    EXPECT_EQ(shown, std::vector<std::string>{"3"}) << "the last entry of a menu decides";
    EXPECT_TRUE(item(0)->isSelected()) << "the reply selects the item again";
    // A failed reply must not clear the dots, although its list is empty. Tapping item 1 triggers
    // the request, and centring it ends at offset 0, which leaves item 2 in view.
    answerRedList(base::Value::array(), 500);
    tapItem(1);
    EXPECT_FALSE(item(2)->hintImage()->isHidden());
}

TEST_F(VZPorGiftsMenuViewTest, ItemsLookByMenuKindAndSelection) {
    struct Case {
        long index;
        bool selected;
        const char* image;
        ui::Color color;
        double fontSize;
    };
    // Index 0 is menu 9, with the smaller font; index 2 is menu 3, with the same images at size
    // 12; index 4 is menu 6, with its own images and colours. Selected comes before unselected, so
    // the same cell must also drop its selected look.
    const Case cases[] = {
        {0, true, "VADUVIVO.bundle/portrait/page_menu_selected", ui::Color::rgb(114, 68, 11), 11},
        {0, false, "VADUVIVO.bundle/portrait/page_menu_unselected", ui::Color::rgb(103, 81, 48), 11},
        {2, true, "VADUVIVO.bundle/portrait/page_menu_selected", ui::Color::rgb(114, 68, 11), 12},
        {2, false, "VADUVIVO.bundle/portrait/page_menu_unselected", ui::Color::rgb(103, 81, 48), 12},
        {4, true, "VADUVIVO.bundle/portrait/pagedis_menu_selected", ui::Color::rgb(6, 60, 118), 12},
        {4, false, "VADUVIVO.bundle/portrait/pagedis_menu_unselected", ui::Color::rgb(87, 115, 130), 12},
    };
    menu->bindMeniWithArray(menus, 0);
    drain();
    for (const Case& c : cases) {
        auto cell = item(c.index);
        // Set on the cell directly, so the look is tested without a tap, a scroll or a new
        // request.
        cell->setSelected(c.selected);
        const std::string name = *menus[c.index]->menu_id + (c.selected ? " selected" : " unselected");
        EXPECT_EQ(cell->bgImage()->image()->name(), c.image) << name;
        EXPECT_EQ(cell->menuLabel()->textColor(), c.color) << name;
        EXPECT_DOUBLE_EQ(cell->menuLabel()->font().pointSize(), c.fontSize) << name;
        EXPECT_EQ(cell->menuLabel()->frame(), ui::Rect(0, 15, 55, 18)) << name;
        EXPECT_EQ(cell->menuLabel()->text(), "菜单" + *menus[c.index]->menu_id) << name;
    }
}

}  // namespace
