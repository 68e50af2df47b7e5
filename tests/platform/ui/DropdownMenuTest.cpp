/*
 * Drives a dropdown menu in a key window with simulated taps and checks its layout, its open and
 * closed states and what it reports. One Options object serves as both data source and delegate,
 * so a test can change the titles the menu reads next and look up the choices it announced. SetUp
 * places the menu in a bar inside the window; tests that need rows tap the menu first, since a
 * closed menu has none.
 */
#include "platform/ui/DropdownMenu.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/UiTest.h"

using ui::DropdownMenu;

namespace {

class Options : public ui::DropdownMenuDataSource, public ui::DropdownMenuDelegate {
public:
    std::vector<std::string> titles;
    std::vector<std::string> chosen;
    // Goes up each time the menu asks for the number of options, which tells a fresh read from
    // reused rows.
    int reads = 0;

    long numberOfOptionsInDropdownMenu(DropdownMenu&) override {
        ++reads;
        return long(titles.size());
    }
    double heightForOptionAtIndex(DropdownMenu&, long) override { return 30; }
    std::string titleForOptionAtIndex(DropdownMenu&, long index) override { return titles[size_t(index)]; }
    // Records the menu's state at the moment of the call, so the stored text shows whether closing
    // came before or after the notification.
    void didSelectOptionAtIndex(DropdownMenu& menu, long index, const std::string& title) override {
        chosen.push_back(std::to_string(index) + " " + title + " " + (menu.isOpen() ? "open" : "closed"));
    }
};

}  // namespace

class DropdownMenuTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = makeKeyWindow();
        // The bar's offset keeps the menu away from the window's origin, so a mix-up of local and
        // window coordinates would show in the list's frame.
        auto bar = std::make_shared<ui::View>(ui::Rect{40, 60, 300, 40});
        bar->setBackgroundColor(ui::Color::rgb(245, 245, 245));
        window->addSubview(bar);
        menu = std::make_shared<DropdownMenu>(ui::Rect{0, 5, 100, 30});
        options = std::make_shared<Options>();
        options->titles = {"后台代充", "金币兑换", "渠道代充"};
        menu->setDataSource(options);
        menu->setDelegate(options);
        menu->setTitle("后台代充");
        menu->titleLabel()->setFont(ui::Font::boldSystemFont(12));
        menu->setTitleEdgeInsets({0, 15, 0, 0});
        menu->setRotateIcon(ui::Image::withColor(ui::Color::rgb(120, 120, 120), {15, 15}));
        menu->setRotateIconSize({15, 15});
        menu->setOptionFont(ui::Font::systemFont(12));
        menu->setOptionTextColor(ui::Color::rgb(51, 51, 51));
        menu->setOptionBgColor(ui::Color::white());
        menu->setOptionLineColor(ui::Color::fromHex("#F0F0F0"));
        menu->setOptionTextAlignment(ui::TextAlignment::Center);
        menu->setOptionIconSize({1, 1});
        bar->addSubview(menu);
        // Lays the views out now, because the first test reads frames without tapping anything.
        window->layoutIfNeeded();
    }
    // Reads the accessibility labels of the rows in order; the result is empty while the menu is
    // closed.
    std::vector<std::string> rowTitles() const {
        std::vector<std::string> titles;
        for (const auto& row : menu->optionRows()) titles.push_back(row->accessibilityLabel());
        return titles;
    }
    // Any transform other than the identity counts as turned, so the exact angle is not pinned
    // down.
    bool arrowTurned() const { return !(menu->rotateIconView()->transform() == ui::AffineTransform::identity()); }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<DropdownMenu> menu;
    std::shared_ptr<Options> options;
};

TEST_F(DropdownMenuTest, TheTitleSitsInItsInsetsWithTheArrowAtTheRightEnd) {
    // Left inset 15, then at the right end the 15 wide arrow and a margin of 8: the title keeps 62
    // points and the arrow starts at 77, centred at (30 - 15) / 2 = 7.5.
    EXPECT_EQ(menu->titleLabel()->frame(), ui::Rect(15, 0, 100 - 15 - 8 - 15, 30));
    EXPECT_EQ(menu->rotateIconView()->frame(), ui::Rect(100 - 8 - 15, 7.5, 15, 15));
    EXPECT_FALSE(menu->isOpen());
    EXPECT_TRUE(menu->optionRows().empty());
}

TEST_F(DropdownMenuTest, ATapOpensTheOptionsUnderTheMenuReadingThemAfresh) {
    testsupport::tap(menu);
    ASSERT_TRUE(menu->isOpen());
    EXPECT_TRUE(arrowTurned());
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"后台代充", "金币兑换", "渠道代充"}));
    // The menu's top is 60 + 5 = 65 in the window and its bottom 95, where the list begins; three
    // rows of 30 make its height 90.
    EXPECT_EQ(menu->optionsList()->frameInWindow(), ui::Rect(40, 95, 100, 90));
    EXPECT_EQ(menu->optionRows()[1]->frame(), ui::Rect(0, 30, 100, 30));
    auto label = testsupport::findView<ui::Label>(menu->optionRows()[1]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(label->font().pointSize(), 12);
    testsupport::tap(menu);
    EXPECT_FALSE(menu->isOpen()) << "a second tap on the title closes";
    EXPECT_FALSE(arrowTurned());

    options->titles = {"游戏充值", "代理撤回"};
    testsupport::tap(menu);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"游戏充值", "代理撤回"}));
    // Two openings, two reads: neither the setup nor the closing tap asks for the count.
    EXPECT_EQ(options->reads, 2);
    EXPECT_TRUE(options->chosen.empty());
}

TEST_F(DropdownMenuTest, ChoosingAnOptionShowsItAsTheTitleAndTellsTheDelegateOnceClosed) {
    testsupport::tap(menu);
    testsupport::tap(menu->optionRows()[2]);
    // The entry ends in "closed", so the delegate was called after the menu had shut.
    EXPECT_EQ(options->chosen, std::vector<std::string>{"2 渠道代充 closed"});
    EXPECT_EQ(menu->title(), "渠道代充");
    EXPECT_FALSE(arrowTurned());
    EXPECT_FALSE(menu->optionsList());
}

TEST_F(DropdownMenuTest, ATapOutsideHidingOrLeavingTheWindowClosesWithoutAChoice) {
    testsupport::tap(menu);
    // This point lies clear of both the menu (x 40 to 140, y 65 to 95) and the list below it.
    testsupport::tapAt({500, 300});
    EXPECT_FALSE(menu->isOpen());
    testsupport::tap(menu);
    menu->setHidden(true);
    EXPECT_FALSE(menu->isOpen());
    // The menu must be visible and open again, or the removal below would have nothing to close.
    menu->setHidden(false);
    testsupport::tap(menu);
    menu->removeFromSuperview();
    EXPECT_FALSE(menu->isOpen());
    // The one subview left is the bar.
    EXPECT_EQ(window->subviews().size(), 1u) << "the list went with it";
    EXPECT_TRUE(options->chosen.empty());
}

TEST_F(DropdownMenuTest, Screenshot) {
    testsupport::tap(menu);
    testsupport::screenshot("DropdownMenu-open");
}
