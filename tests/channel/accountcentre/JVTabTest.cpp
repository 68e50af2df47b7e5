/*
 * Checks a strip of equally wide buttons with thin separators between them, in which one item can
 * be selected. The helpers read the state back from the subviews: buttons are items, other views
 * are separators, and the background colour tells whether an item is selected. A tap changes the
 * selection and reports the index to the delegate, while setting the index from code changes the
 * selection silently.
 */
#include "channel/accountcentre/JVTab.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

namespace {

class Listener : public JVTabDelegate {
public:
    void tabDidSelectedItemNumber(JVTab&, long index) override { picked.push_back(index); }
    std::vector<long> picked;
};

const ui::Color kNormalItem = ui::Color::white();
const ui::Color kSelectItem = ui::Color::fromHex("#4988FD");
const ui::Color kNormalTitle = ui::Color::rgb(51, 51, 51);
const ui::Color kSelectTitle = ui::Color::white();

}  // namespace

class JVTabTest : public testsupport::ChannelUiTest {
protected:
    // A call also replaces listener, so picked holds the taps on the latest strip. The fixture
    // keeps its own reference, which lets the listener outlive this call and lets tests read it.
    std::shared_ptr<JVTab> strip(const std::vector<std::string>& titles, long selected = 0, double width = 300) {
        auto tab = std::make_shared<JVTab>(ui::Rect{20, 40, width, 32}, 1, kSelectItem);
        tab->setItemsWithTitle(titles, kNormalItem, kSelectItem, kNormalTitle, kSelectTitle, 14, selected);
        listener = std::make_shared<Listener>();
        tab->setDelegate(listener);
        return tab;
    }
    static std::shared_ptr<ui::Button> item(JVTab& tab, long index) {
        return std::dynamic_pointer_cast<ui::Button>(tab.viewWithTag(int(JVTab::kItemTagBase + index)));
    }
    // The selected items, by index.
    static std::vector<long> selected(const JVTab& tab) {
        std::vector<long> out;
        for (const auto& view : tab.subviews()) {
            auto button = std::dynamic_pointer_cast<ui::Button>(view);
            // Separators have the same background colour as a selected item, so they must be
            // skipped before the colour is compared.
            if (!button) continue;
            const bool on = button->backgroundColor() == kSelectItem;
            // Background and title colour have to change together, so reading the selection also
            // fails the test when an item has one without the other.
            EXPECT_EQ(button->titleColor(ui::kControlStateNormal), on ? kSelectTitle : kNormalTitle);
            if (on) out.push_back(button->tag() - JVTab::kItemTagBase);
        }
        return out;
    }
    static std::vector<ui::Rect> frames(const JVTab& tab, bool buttons) {
        std::vector<ui::Rect> out;
        for (const auto& view : tab.subviews())
            if (bool(std::dynamic_pointer_cast<ui::Button>(view)) == buttons) out.push_back(view->frame());
        return out;
    }

    std::shared_ptr<Listener> listener;
};

TEST_F(JVTabTest, ItemsShareTheWidthAndSeparatorsSitOnTheirBoundaries) {
    struct Case {
        std::vector<std::string> titles;
        std::vector<ui::Rect> items, lines;
    };
    // Three items in a width of 300 get 100 each. A separator is 1 wide and centred on its
    // boundary, so the one at 100 starts at 99.5. A single item has no boundary, and an empty list
    // gives no subviews even though strip still passes 0 as the selected index.
    const Case cases[] = {
        {{"全部", "收入", "支出"},
         {{0, 0, 100, 32}, {100, 0, 100, 32}, {200, 0, 100, 32}},
         {{99.5, 0, 1, 32}, {199.5, 0, 1, 32}}},
        {{"全部"}, {{0, 0, 300, 32}}, {}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        auto tab = strip(c.titles);
        EXPECT_EQ(frames(*tab, true), c.items) << c.titles.size();
        EXPECT_EQ(frames(*tab, false), c.lines) << c.titles.size();
        for (const auto& view : tab->subviews()) {
            if (std::dynamic_pointer_cast<ui::Button>(view)) continue;
            EXPECT_EQ(view->tag(), 0);
            EXPECT_EQ(view->backgroundColor(), kSelectItem);
        }
    }
    auto tab = strip({"全部", "收入"});
    EXPECT_TRUE(tab->clipsToBounds());
    EXPECT_EQ(tab->layer().borderWidth, 1);
    EXPECT_EQ(tab->layer().borderColor, kSelectItem);
    EXPECT_EQ(item(*tab, 1)->currentTitle(), "收入");
    EXPECT_EQ(item(*tab, 1)->titleLabel()->font().pointSize(), 14);
}

TEST_F(JVTabTest, TapsSelectAndTellTheDelegateSettingTheStateDoesNotTell) {
    auto tab = strip({"全部", "收入", "支出"}, 0);
    gameWindow->addSubview(tab);
    EXPECT_EQ(selected(*tab), std::vector<long>{0});
    tab->setTabStateIndex(2);
    EXPECT_EQ(selected(*tab), std::vector<long>{2});
    EXPECT_TRUE(listener->picked.empty());
    testsupport::tap(item(*tab, 0));
    EXPECT_EQ(selected(*tab), std::vector<long>{0});
    testsupport::tap(item(*tab, 0));
    EXPECT_EQ(listener->picked, (std::vector<long>{0, 0})) << "the selected item tells again";
    // One past the last item, below the first, and too large for 32 bits: an index without an item
    // clears the selection instead of keeping the old one.
    for (long index : {3L, -1L, 5000000000L}) {
        tab->setTabStateIndex(index);
        EXPECT_TRUE(selected(*tab).empty()) << index;
    }
}

// Setting items appends to those already there, 2 + 1 = 3, so a second call does not replace the
// titles of a strip.
TEST_F(JVTabTest, ASecondCallAddsItemsBesideTheFirst) {
    auto tab = strip({"全部", "收入"});
    tab->setItemsWithTitle({"甲"}, kNormalItem, kSelectItem, kNormalTitle, kSelectTitle, 14, 0);
    EXPECT_EQ(frames(*tab, true).size(), 3u);
}

TEST_F(JVTabTest, Screenshot) {
    auto backdrop = std::make_shared<ui::View>(gameWindow->bounds());
    backdrop->setBackgroundColor(ui::Color::white());
    gameWindow->addSubview(backdrop);
    // The middle item is selected so that the picture shows a selected item with a normal one on
    // both sides. The strip clips to its bounds, so the corner radius also cuts the outer items.
    auto tab = strip({"全部", "收入", "支出"}, 1);
    tab->layer().cornerRadius = 5;
    backdrop->addSubview(tab);
    testsupport::screenshot("JVTab");
}
