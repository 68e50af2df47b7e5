/*
 * Checks the base cells that a content pane shows for a menu without a page, one for each pair of
 * pane kind and orientation. The fixture owns a key window; makePane() puts a pane's table into
 * it, a bind chooses the page, and rowOf() fetches the cell of row 0 for inspection. The tests
 * cover the base's views, its hidden notice, its frames, its button, its request objects and the
 * row callbacks. Where a real page is needed, a small subclass is registered for menu 9 in a
 * registry local to the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZPorContentMallCell.h"
#include "props/screens/VZPropsRightBaseCell.h"
#include "props/screens/VZRightViewCell.h"
#include "tests/support/UiTest.h"

namespace {

using Kind = PropsPageRegistry::Kind;

// A landscape gift page that offers the daily gift.
class DailyGiftPage : public VZRightViewCell {
public:
    using VZRightViewCell::VZRightViewCell;
    // Replaces the hook that the base's daily gift button reaches, so a tap shows up as a count.
    void dayGiftImageClick() override { ++clicks; }
    int clicks = 0;
};

// A portrait gift page that reports its rows.
class RowsPage : public VZPorContentGiftCell {
public:
    using VZPorContentGiftCell::VZPorContentGiftCell;
};

class PropsBaseCellsTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = makeKeyWindow();
    }

    std::shared_ptr<PropsContentPane> makePane(Kind kind, bool landscape,
                                               const PropsPageRegistry& registry = PropsPageRegistry::standard()) {
        auto pane = std::make_shared<PropsContentPane>(kind, landscape, registry);
        // The size equals the design size, so frames in the cells can be compared with design
        // numbers without scaling. Portrait panes get the same size here.
        pane->tableView()->setFrame({0, 0, 667, 375});
        // The window keeps only the table; the caller has to hold the pane itself for as long as
        // it is used.
        window->addSubview(pane->tableView());
        return pane;
    }

    static std::shared_ptr<ui::TableViewCell> rowOf(PropsContentPane& pane) {
        return pane.tableView()->cellForRowAtIndexPath({0, 0});
    }

    // Returns void because the ASSERT macros need that. A failure ends only this helper, and the
    // calling test goes on to its next check.
    static void expectEndedNotice(const std::shared_ptr<ui::Label>& label) {
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isHidden());
        ASSERT_TRUE(label->attributedText());
        const ui::AttributedString& text = *label->attributedText();
        // The notice opens with an attachment at position 0, which the string shows as one
        // placeholder character ahead of the words. That is why the expected text is built from
        // two parts.
        EXPECT_TRUE(text.attributesAt(0).attachment);
        EXPECT_EQ(text.string(), std::string(ui::AttributedString::kAttachmentCharacter) + PropsPageCell::kEndedNotice);
    }

    std::shared_ptr<ui::Window> window;
};

struct BaseCase {
    Kind kind;
    bool landscape;
    const char* menuId;
    const char* base;
    size_t views;  // on the content view
};

TEST_F(PropsBaseCellsTest, AMenuWithoutAPageShowsTheBareBaseOfItsPane) {
    // The ids cover ordinary numbers without a page, zero, and text that is no number; they must
    // all end at the base of their pane.
    const BaseCase cases[] = {
        {Kind::Gifts, true, "11", "VZRightViewCell", 7},
        {Kind::Gifts, false, "0", "VZPorContentGiftCell", 5},
        {Kind::Mall, true, "6", "VZPropsRightBaseCell", 4},
        {Kind::Mall, false, "abc", "VZPorContentMallCell", 3},
    };
    for (const BaseCase& c : cases) {
        auto pane = makePane(c.kind, c.landscape);
        // Gift panes bind with a sub index, mall panes use the overload without one.
        if (c.kind == Kind::Gifts) {
            pane->bindViewWithEvent(c.menuId, {}, 0);
        } else {
            pane->bindViewWithEvent(c.menuId, {});
        }
        auto row = rowOf(*pane);
        ASSERT_NE(row, nullptr) << c.base;
        EXPECT_EQ(row->reuseIdentifier(), c.base);
        EXPECT_EQ(row->contentView()->subviews().size(), c.views) << c.base;
        for (const auto& view : row->contentView()->subviews()) {
            if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) {
                // Hidden labels are skipped because the ended notice already carries its text
                // while hidden. A label the user can see must still be empty.
                if (!label->isHidden()) {
                    EXPECT_EQ(label->text(), "") << c.base;
                }
            }
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
                // A button of a bare base must not carry a picture before a page sets one.
                EXPECT_EQ(button->currentImage(), nullptr) << c.base;
            }
        }
        // The window is shared by all cases, so each table is taken out before the next one is
        // added. Otherwise they would pile up on top of each other.
        pane->tableView()->removeFromSuperview();
    }
}

TEST_F(PropsBaseCellsTest, EveryBaseHasTheHiddenEndedNotice) {
    auto giftsL = makePane(Kind::Gifts, true);
    // Menu 1 has no page, so each of the four panes here shows its own base type. The casts below
    // depend on that.
    giftsL->bindViewWithEvent("1", {}, 0);
    expectEndedNotice(std::dynamic_pointer_cast<VZRightViewCell>(rowOf(*giftsL))->nosetLabel());
    auto giftsP = makePane(Kind::Gifts, false);
    giftsP->bindViewWithEvent("1", {}, 0);
    expectEndedNotice(std::dynamic_pointer_cast<VZPorContentGiftCell>(rowOf(*giftsP))->nosetLabel());
    auto mallL = makePane(Kind::Mall, true);
    mallL->bindViewWithEvent("1", {});
    expectEndedNotice(std::dynamic_pointer_cast<VZPropsRightBaseCell>(rowOf(*mallL))->nosetLabel());
    auto mallP = makePane(Kind::Mall, false);
    mallP->bindViewWithEvent("1", {});
    auto mall = std::dynamic_pointer_cast<VZPorContentMallCell>(rowOf(*mallP));
    expectEndedNotice(mall->nosetLabel());
    // The tips sit inside their background view, so they move and hide with it. The cast brings
    // both pointers to the same type for the comparison.
    EXPECT_EQ(mall->bottomTips()->superview().get(), static_cast<ui::View*>(mall->bottomBg().get()));
}

TEST_F(PropsBaseCellsTest, TheLandscapeGiftBasePlacesTitleAndRulesInDesignPoints) {
    auto pane = makePane(Kind::Gifts, true);  // 667 x 375: one point per design point
    pane->bindViewWithEvent("1", {}, 0);
    auto cell = std::dynamic_pointer_cast<VZRightViewCell>(rowOf(*pane));
    ASSERT_NE(cell, nullptr);
    // The rules end at x = 28 + 452 = 480, three points left of the daily gift button, which
    // starts at 483.
    EXPECT_EQ(cell->ruleLabel()->frame(), (ui::Rect{28, 90, 452, 40}));
    // Only the title's position is fixed here; its size is left open.
    EXPECT_EQ(cell->titleLabel()->frame().origin, (ui::Point{28, 63}));
    // The button's lower edge is at 307 + 60 = 367.
    EXPECT_EQ(cell->dayGiftImage()->frame(), (ui::Rect{483, 307, 62, 60}));
}

TEST_F(PropsBaseCellsTest, TheDailyGiftButtonCallsThePageOnlyWhereItOffersTheGift) {
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("1", {}, 0);
    // On the bare base the tap has nothing to call. The test only needs it to pass without
    // trouble, so there is no expectation.
    testsupport::tap(std::dynamic_pointer_cast<VZRightViewCell>(rowOf(*pane))->dayGiftImage());
    pane->tableView()->removeFromSuperview();

    // A local registry keeps the extra page out of the standard table, which other tests use too.
    // It is declared before the pane, so it also outlives it.
    PropsPageRegistry registry;
    registry.add(Kind::Gifts, true, {9}, PropsPageRegistry::page<DailyGiftPage>("DailyGiftPage"));
    auto withPage = makePane(Kind::Gifts, true, registry);
    withPage->bindViewWithEvent("9", {}, 0);
    auto page = std::dynamic_pointer_cast<DailyGiftPage>(rowOf(*withPage));
    ASSERT_NE(page, nullptr);
    // Same button, same tap, but now the cell is a page with its own dayGiftImageClick().
    testsupport::tap(page->dayGiftImage());
    EXPECT_EQ(page->clicks, 1);
}

TEST_F(PropsBaseCellsTest, APageHasItsOwnRequestObjects) {
    auto pane = makePane(Kind::Gifts, true);
    pane->bindViewWithEvent("1", {}, 0);
    auto cell = std::dynamic_pointer_cast<PropsPageCell>(rowOf(*pane));
    auto other = std::make_shared<VZRightViewCell>();
    ASSERT_NE(cell->viewModel(), nullptr);
    // Repeated calls must give the same object, or state kept in the view model would be lost
    // between them.
    EXPECT_EQ(cell->viewModel(), cell->viewModel());
    // Two cells must not share a view model, or one page's request data would show up in the
    // other's.
    EXPECT_NE(cell->viewModel(), other->viewModel());
    EXPECT_EQ(cell->handleModel(), cell->handleModel());
    EXPECT_TRUE(cell->viewModel()->mDict().empty());
}

TEST_F(PropsBaseCellsTest, ThePortraitGiftPaneForwardsTheRowBlocks) {
    PropsPageRegistry registry;
    registry.add(Kind::Gifts, false, {9}, PropsPageRegistry::page<RowsPage>("RowsPage"));
    auto pane = makePane(Kind::Gifts, false, registry);
    std::vector<long> rows, days;
    pane->setSelectBlock([&](long row) { rows.push_back(row); });
    pane->setDay_selectBlock([&](long row) { days.push_back(row); });
    pane->bindViewWithEvent("9", {}, 0);
    auto page = std::dynamic_pointer_cast<RowsPage>(rowOf(*pane));
    ASSERT_NE(page, nullptr);
    // Calling the page's block must go through the pane to the blocks set above. The two row
    // numbers differ, so crossed wires would show as swapped values.
    page->selectBlock()(3);
    page->day_selectBlock()(1);
    EXPECT_EQ(rows, std::vector<long>{3});
    EXPECT_EQ(days, std::vector<long>{1});
}

}  // namespace
