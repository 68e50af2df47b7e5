/*
 * Drives the landscape and portrait mall and gift menus together with the content pane beside or
 * below them, and checks that the menu chosen by index brings up its own page. A test builds its
 * items with menusOf and a title model per menu id, and gives the menu a selection block that
 * passes the chosen id to the pane. Binding the array then sets off the selection without a tap,
 * so the block and the role have to be in place before the bind. After the queued work has run,
 * the text of the pane's first row tells which menu arrived, and a screenshot is kept for the eye.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/PropsPlaceholderPageCell.h"
#include "props/screens/VZJHGiftsMenuController.h"
#include "props/screens/VZJHMenuSubView.h"
#include "props/screens/VZJHPropsMenuController.h"
#include "props/screens/VZPorGiftsMenuView.h"
#include "props/screens/VZPorMallMenuView.h"
#include "tests/props/support/PropsBootTest.h"

namespace {

using Kind = PropsPageRegistry::Kind;
using ui::DesignScale;

// Each props menu where its screen puts it, beside or above the content pane with
// the placeholder page of the chosen menu, painted for a look. The containers'
// own images come later; plain colours stand in for them. Landscape menus are
// painted on the 667 x 375 phone, portrait ones on a 375 x 667 one (a screen of
// each orientation only ever shows the menus of that orientation).
class PropsMenusGuiTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        copyPropsImages();
        // The reply marks 19, 12 and 7 with red_status 1, so each set of menus in these tests
        // holds one such entry: 12 in the mall, 19 in the gifts, 7 in the discounts. Menu 8 is
        // listed with 0, which covers an entry that is present but not set.
        answerPaths({{"/boot/redlist",
                      {{"code", 200},
                       {"data",
                        {{"list",
                          {{{"menu_id", "19"}, {"red_status", 1}},
                           {{"menu_id", "12"}, {"red_status", 1}},
                           {{"menu_id", "7"}, {"red_status", 1}},
                           {{"menu_id", "8"}, {"red_status", 0}}}}}}}}});
    }

    // The items keep the order of the entries, so the index later given to a bind call is simply
    // the position in the braces, counted from 0.
    static PropsMenu::Menus menusOf(const std::vector<std::pair<std::string, std::string>>& entries) {
        PropsMenu::Menus menus;
        for (const auto& [id, name] : entries) {
            auto item = std::make_shared<VZJHMenuItem>();
            item->menu_id = id;
            item->menu_name = name;
            menus.push_back(item);
        }
        return menus;
    }
    // Every menu's page model, titled with the menu's name.
    static PropsContentPane::MenuModels titles(const PropsMenu::Menus& menus) {
        // Keyed by menu_id, which is dereferenced and so must be set on each item. If two items
        // shared an id, the later title would replace the earlier one.
        PropsContentPane::MenuModels models;
        for (const auto& menu : menus) {
            auto header = std::make_shared<PropsPageHeader>();
            header->title = menu->menu_name;
            models[*menu->menu_id] = header;
        }
        return models;
    }
    // A plain view standing in for a container's background image.
    static std::shared_ptr<ui::View> backdrop(ui::Rect frame, ui::Color color) {
        auto view = std::make_shared<ui::View>(frame);
        view->setBackgroundColor(color);
        return view;
    }
    // The status bar's orientation picks the design size and the centring, so a portrait test has
    // to call turnToPortrait before it asks for a container.
    std::shared_ptr<ui::View> container() {
        const bool landscape = DesignScale::statusBarIsLandscape();
        auto view = backdrop(landscape ? DesignScale::centredLandscape(DesignScale::kLandscapeDesign)
                                       : DesignScale::centredPortrait(DesignScale::kPortraitDesign),
                             ui::Color::rgb(60, 44, 36));
        window_->addSubview(view);
        return view;
    }
    // The panes show the stand-in page of every menu, which names the menu shown.
    static const PropsPageRegistry& placeholders() {
        // Built once, on the first call, and then shared by the tests of this program, so nothing
        // may change it afterwards.
        static const PropsPageRegistry registry = [] {
            // Starting from the standard table leaves ids not named below, such as 9, 19 or 20, as
            // that table has them. A test that opens a further menu and expects the placeholder
            // text should have its id in these lists.
            PropsPageRegistry table = PropsPageRegistry::standard();
            const auto placeholder = PropsPageRegistry::page<PropsPlaceholderPageCell>("PropsPlaceholderPageCell");
            for (bool landscape : {true, false}) {
                table.add(Kind::Mall, landscape, {11, 12, 13, 14, 15}, placeholder);
                table.add(Kind::Gifts, landscape, {3, 4, 5, 6, 8, 10, 18}, placeholder);
            }
            return table;
        }();
        return registry;
    }
    // Only the table view goes into the parent, so the caller keeps the returned pane alive for as
    // long as its selection block uses it. The frame is expected already scaled and in the
    // parent's coordinates.
    static std::shared_ptr<PropsContentPane> pane(Kind kind, bool landscape, ui::Rect frame,
                                                  const std::shared_ptr<ui::View>& parent) {
        auto pane = std::make_shared<PropsContentPane>(kind, landscape, placeholders());
        pane->tableView()->setFrame(frame);
        parent->addSubview(pane->tableView());
        return pane;
    }
    // A missing cell or one of another class gives an empty text, so a wrong page fails the
    // comparison instead of dereferencing null.
    std::string placeholderText(PropsContentPane& pane) {
        auto page = std::dynamic_pointer_cast<PropsPlaceholderPageCell>(pane.tableView()->cellForRowAtIndexPath({0, 0}));
        return page ? page->text() : "";
    }

    // The landscape gift or discount screen opened at a menu with sub-rows: the
    // menu, the pane, and under the expanded row the sub-menu in its frame.
    void showLandscapeGiftMenu(const PropsMenu::Menus& menus, long index, ui::Rect menuFrame, ui::Color bg,
                               const std::string& shot) {
        auto screen = container();
        auto back = backdrop(DesignScale::L({78, 8, 570, 367}), bg);
        screen->addSubview(back);
        // The pane sits inside the backdrop, so its x of 25 lies at 78 + 25 = 103 design points on
        // the screen. The menu's table goes straight onto the screen, and its frame counts from
        // there.
        auto content = pane(Kind::Gifts, true, DesignScale::L({25, 0, 545, 367}), back);
        auto menu = std::make_shared<VZJHGiftsMenuController>();
        menu->setUserInfo(role());
        // menuFrame arrives in design points and is scaled here, unlike the frame that pane()
        // takes.
        menu->tableView()->setFrame(DesignScale::L(menuFrame));
        screen->addSubview(menu->tableView());
        // The frame starts empty and outside the view tree; the selection block places it and adds
        // it once an expanded row is reported.
        auto frame = backdrop({}, ui::Color::rgb(250, 238, 212));
        frame->layer().cornerRadius = DesignScale::L(6);
        auto subMenu = VZJHMenuSubView::make();
        frame->addSubview(subMenu);
        Menu_Info info;
        // The list is optional and has to be created before rows can be pushed into it.
        info.list.emplace();
        for (const auto& [title, open] : std::vector<std::pair<std::string, int64_t>>{
                 {"白银特权", 1}, {"黄金特权", 1}, {"钻石特权", 0}}) {
            List row;
            row.title = title;
            row.is_open = open;
            info.list->push_back(row);
        }
        const auto models = titles(menus);
        // The block borrows the pane, the frame, the sub-menu and the models from this method's
        // stack, so the menu must not call it after the method has returned.
        menu->setCellMenuSelectedBlock([&, screen](const std::shared_ptr<VZJHMenuItem>& item, long) {
            content->bindViewWithEvent(*item->menu_id, models, 0);
            // A row without an open sub-menu still changes the page above, but hides a frame left
            // from an earlier row.
            if (!item->isExpand) return frame->setHidden(true);
            // The frame overlaps the row's touch area by 5 design points and is three rows of 30
            // high. A row ending at 200 gives a frame from 195 to 285. As the frame is added to
            // the screen, touchRect has to be in the screen's coordinates too.
            const double top = item->touchRect.maxY() - DesignScale::L(5);
            frame->setFrame({DesignScale::L(18), top, DesignScale::L(78), DesignScale::L(30) * 3});
            subMenu->setFrame(frame->bounds());
            subMenu->setMenuInfoModel(info, item, 1);
            frame->setHidden(false);
            screen->addSubview(frame);
        });
        // Bound last, because this sets off the block. Index 2 is menu 3 in the gift list and menu
        // 5 in the discount list, and both are expected to come up expanded.
        menu->bindMeniWithArray1(menus, index);
        drain();
        EXPECT_TRUE(menu->isExpand());
        // The placeholder writes the id, two spaces and the name, as in "#3  VIP礼包", so this
        // proves both that the right page was picked and that its model reached it.
        EXPECT_EQ(placeholderText(*content), "#" + *menus[index]->menu_id + "  " + *menus[index]->menu_name);
        testsupport::screenshot(shot);
    }
};

TEST_F(PropsMenusGuiTest, LandscapeMallMenu) {
    auto screen = container();
    auto back = backdrop(screen->bounds(), ui::Color::rgb(232, 206, 168));
    screen->addSubview(back);
    auto menus = menusOf({{"11", "资源宝库"}, {"12", "福利转盘"}, {"13", "超级转盘"}, {"14", "赞助特权"}, {"15", "在线转盘"}});
    auto content = pane(Kind::Mall, true, DesignScale::L({105, 0, 562, 375}), back);
    auto menu = std::make_shared<VZJHPropsMenuController>();
    menu->setUserInfo(role());
    menu->tableView()->setFrame(DesignScale::L({28, 66, 75, 260}));
    back->addSubview(menu->tableView());
    const auto models = titles(menus);
    menu->setCellMenuSelectedBlock([&](const std::shared_ptr<VZJHMenuItem>& item, long) {
        content->bindViewWithEvent(*item->menu_id, models);
    });
    // Index 2 counts from 0 and so opens the third entry, menu 13.
    menu->bindMeniWithArray(menus, 2);
    drain();
    EXPECT_EQ(placeholderText(*content), "#13  超级转盘");
    testsupport::screenshot("props_menu_mall_landscape");
}

TEST_F(PropsMenusGuiTest, LandscapeGiftMenuWithTheSubMenuOfTheExpandedRow) {
    showLandscapeGiftMenu(menusOf({{"9", "每日福利"},
                                   {"19", "幸运翻牌"},
                                   {"3", "VIP礼包"},
                                   {"6", "累计充值"},
                                   {"8", "在线福利"},
                                   {"10", "节日福利"}}),
                          2, {5, 80, 101, 295}, ui::Color::rgb(246, 236, 214), "props_menu_gifts_landscape");
}

TEST_F(PropsMenusGuiTest, LandscapeDiscountMenuWithTheSubMenuOfTheExpandedRow) {
    // The discount menus use the same controller and the Gifts kind as the gift screen; just the
    // entries, the frame and the colours differ.
    showLandscapeGiftMenu(
        menusOf({{"2", "限时礼包"}, {"7", "限购礼包"}, {"5", "VIP特惠"}, {"18", "大额礼包"}, {"20", "无限充值"}}), 2,
        {10, 80, 96, 295}, ui::Color::rgb(226, 238, 246), "props_menu_discount_landscape");
}

TEST_F(PropsMenusGuiTest, PortraitGiftMenu) {
    turnToPortrait();
    auto screen = container();
    screen->addSubview(backdrop(DesignScale::P({5, 77, 365, 520}), ui::Color::rgb(246, 236, 214)));
    auto menus = menusOf({{"9", "每日福利"},
                          {"19", "幸运翻牌"},
                          {"3", "VIP礼包"},
                          {"4", "赞助特权"},
                          {"6", "累计充值"},
                          {"8", "在线福利"},
                          {"10", "节日福利"}});
    // The pane hangs on the screen, not on the painted backdrop, so its y of 77 is the backdrop's
    // own top edge.
    auto content = pane(Kind::Gifts, false, DesignScale::P({0, 77, 375, 525}), screen);
    auto menu = std::make_shared<VZPorGiftsMenuView>();
    const auto models = titles(menus);
    menu->setCellMenuSelectedBlock([&](const std::shared_ptr<VZJHMenuItem>& item, long) {
        content->bindViewWithEvent(*item->menu_id, models, 0);
    });
    menu->setUserInfo(role());
    menu->collectionView()->setFrame(DesignScale::P({22, 42, 325, 36}));
    screen->addSubview(menu->collectionView());
    // This list has menu 4 in fourth place, which the landscape one lacks, so menu 6 stands at
    // index 4 here.
    menu->bindMeniWithArray(menus, 4);
    drain();
    EXPECT_EQ(placeholderText(*content), "#6  累计充值");
    testsupport::screenshot("props_menu_gifts_portrait");
}

TEST_F(PropsMenusGuiTest, PortraitMallMenu) {
    turnToPortrait();
    auto screen = container();
    auto mainBg = backdrop(DesignScale::P({0, 42, 375, 545}), ui::Color::rgb(232, 206, 168));
    screen->addSubview(mainBg);
    auto menus = menusOf({{"11", "资源宝库"}, {"12", "福利转盘"}, {"13", "超级转盘"}, {"14", "赞助特权"}, {"15", "在线转盘"}});
    // Both the pane and the menu are placed inside mainBg. The menu ends at 77 + 41 = 118, just
    // where the pane begins; on the screen that is 42 + 118 = 160 design points.
    auto content = pane(Kind::Mall, false, DesignScale::P({0, 118, 375, 445}), mainBg);
    auto menu = std::make_shared<VZPorMallMenuView>();
    const auto models = titles(menus);
    menu->setCellMenuSelectedBlock([&](const std::shared_ptr<VZJHMenuItem>& item, long) {
        content->bindViewWithEvent(*item->menu_id, models);
    });
    menu->setUserInfo(role());
    menu->collectionView()->setFrame(DesignScale::P({36, 77, 309, 41}));
    mainBg->addSubview(menu->collectionView());
    // Index 0 checks that the first entry is reported as a selection too, and not taken as already
    // shown.
    menu->bindMeniWithArray(menus, 0);
    drain();
    EXPECT_EQ(placeholderText(*content), "#11  资源宝库");
    testsupport::screenshot("props_menu_mall_portrait");
}

}  // namespace
