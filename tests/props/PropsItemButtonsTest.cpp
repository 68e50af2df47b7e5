/*
 * Checks how the item buttons turn a bound item into a name, an icon, a count badge and a masking,
 * and which geometry they use. The tests bind an item, mostly through setModel, and read the
 * button's parts back. VZJHFixButton derives its look from the item's state, while VZJHPropsButton
 * leaves the masking to its host and VZPorPropsBtn keeps to the portrait scale. Some frames are
 * settled when a button is built and others when it is bound, so the order of building, turning
 * the phone and binding matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/VZJHFixButton.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/screens/VZPorPropsBtn.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

// The three item buttons, on a landscape phone unless a test turns it.
class PropsItemButtonsTest : public testsupport::PropsWidgetTest {
protected:
    // Name and amount are fixed, so differences between buttons bound to these items come from the
    // state alone.
    static StateItems stateItem(int64_t state) {
        StateItems it;
        it.name = "元宝";
        it.amount = 5;
        it.state = state;
        return it;
    }
    // A view without an image gives an empty name, so a missing picture shows up as a failed
    // comparison instead of a null access.
    static std::string imageName(const std::shared_ptr<ui::ImageView>& view) {
        return view->image() ? view->image()->name() : "";
    }
};

TEST_F(PropsItemButtonsTest, PropsButtonShowsNameIconAndCountAndLeavesTheMaskingToItsHost) {
    auto button = std::make_shared<VZJHPropsButton>(ui::Rect{0, 0, 56, 65});
    EXPECT_EQ(imageName(button->iconBg()), "VADUVIVO.bundle/gifts/time_ptopsbg");
    EXPECT_TRUE(button->maskingIcon()->isHidden());
    EXPECT_FALSE(button->model());

    button->setModel(item("神兵碎片", 0));
    EXPECT_EQ(button->name()->text(), "神兵碎片");
    EXPECT_EQ(button->num()->text(), "0") << "a zero count still shows";
    EXPECT_FALSE(button->num()->isHidden());
    EXPECT_EQ(button->icon()->imageURL(), "https://cdn.test/icons/0.png");
    ASSERT_TRUE(button->model());
    EXPECT_EQ(button->model()->name, "神兵碎片");

    button->maskingIcon()->setHidden(false);  // the host marks the item as taken
    button->setModel(item("元宝", 88));
    EXPECT_FALSE(button->maskingIcon()->isHidden()) << "rebinding never touches the masking";
}

TEST_F(PropsItemButtonsTest, BadgesHugTheCountUpToTheirCapAndClipTheRest) {
    struct Case {
        int64_t amount;
        double cap;  // design points
    };
    for (const Case& c : {Case{7, 40}, Case{123456789012345, 40}}) {
        auto props = std::make_shared<VZJHPropsButton>();
        props->setModel(item("元宝", c.amount));
        // The badge is the measured text plus 6, up to the cap. Its left edge is worked out from
        // the full text width and not from the capped one, so a very long count starts further
        // left and is cut.
        const ui::Size count = PropsItemButton::measure(std::to_string(c.amount), props->num()->font(), 44);
        EXPECT_DOUBLE_EQ(props->num()->width(), std::min(count.width + 6, ui::DesignScale::L(c.cap))) << c.amount;
        EXPECT_DOUBLE_EQ(props->num()->x(), ui::DesignScale::L(34) - count.width) << c.amount;
        EXPECT_TRUE(props->num()->clipsToBounds());
    }
    auto big = std::make_shared<VZJHFixButton>();
    big->setModel([] {
        StateItems it = stateItem(1);
        it.amount = 123456789012345;
        return it;
    }());
    // This badge is held at its right edge instead: at full width it covers the design points 2 to
    // 46.
    EXPECT_DOUBLE_EQ(big->num()->width(), ui::DesignScale::L(44));
    EXPECT_DOUBLE_EQ(big->num()->right(), ui::DesignScale::L(46)) << "the fixed button's badge ends at the icon's edge";
}

TEST_F(PropsItemButtonsTest, FixButtonLooksFollowTheItemState) {
    struct Case {
        int64_t state;
        const char* background;
        bool countShown;
        bool maskingShown;
    };
    // States 1, 2 and 4 show the item with its count, and 4 adds the masking. State 3 shows the
    // add background without a count, and so do 0 and 5, the values just outside the range.
    const std::vector<Case> cases = {
        {1, VZJHFixButton::kItemBackground, true, false}, {2, VZJHFixButton::kItemBackground, true, false},
        {3, VZJHFixButton::kAddBackground, false, false}, {4, VZJHFixButton::kItemBackground, true, true},
        {0, VZJHFixButton::kAddBackground, false, false}, {5, VZJHFixButton::kAddBackground, false, false},
    };
    for (const Case& c : cases) {
        auto button = std::make_shared<VZJHFixButton>();
        button->setModel(stateItem(c.state));
        EXPECT_EQ(imageName(button->iconBg()), c.background) << c.state;
        EXPECT_EQ(!button->num()->isHidden(), c.countShown) << c.state;
        EXPECT_EQ(!button->maskingIcon()->isHidden(), c.maskingShown) << c.state;
    }
}

TEST_F(PropsItemButtonsTest, ReboundFixButtonsDependOnlyOnTheNewState) {
    // One button is bound again and again here, so each bind has to undo the hidden flags that the
    // state before it set.
    auto button = std::make_shared<VZJHFixButton>();
    button->setModel(stateItem(4));
    button->setModel(stateItem(1));
    EXPECT_TRUE(button->maskingIcon()->isHidden()) << "4 then 1: the masking goes";
    button->setModel(stateItem(3));
    button->setModel(stateItem(1));
    EXPECT_FALSE(button->num()->isHidden()) << "3 then 1: the count comes back";
    EXPECT_EQ(button->model()->state, 1);
}

TEST_F(PropsItemButtonsTest, FixButtonBindModelAloneLeavesTheModelEmpty) {
    auto button = std::make_shared<VZJHFixButton>();
    button->bindModel(stateItem(1));
    EXPECT_FALSE(button->model()) << "hosts call setModel first";
    // The button was built with the landscape scale. bindModel lays the icon background out in the
    // portrait scale although the phone has not been turned.
    EXPECT_TRUE(near(button->iconBg()->frame(), ui::DesignScale::P({0, 0, 48, 48})));
    EXPECT_EQ(button->num()->text(), "5");
}

TEST_F(PropsItemButtonsTest, FixButtonTakesTheGeometryOfTheOrientationItIsBuiltIn) {
    auto landscape = std::make_shared<VZJHFixButton>();
    EXPECT_TRUE(near(landscape->iconBg()->frame(), ui::DesignScale::L({0, 0, 48, 48})));
    turnToPortrait();
    auto portrait = std::make_shared<VZJHFixButton>();
    // Portrait changes the design rectangle as well as the scale: a 36 point square at x 2 in
    // place of a 48 point square at 0.
    EXPECT_TRUE(near(portrait->iconBg()->frame(), ui::DesignScale::P({2, 0, 36, 36})));
    EXPECT_TRUE(near(portrait->icon()->frame(), ui::DesignScale::P({3, 2, 30, 30})));
}

TEST_F(PropsItemButtonsTest, PropsButtonBuiltInLandscapeKeepsItsIconFrameWhenBoundInPortrait) {
    auto button = std::make_shared<VZJHPropsButton>();
    // The frame is copied before the turn, so the comparison below is with the geometry from
    // building.
    const ui::Rect iconBg = button->iconBg()->frame();
    turnToPortrait();
    button->setModel(item("元宝", 3));
    EXPECT_EQ(button->iconBg()->frame(), iconBg);
    // The name is measured at bind time and therefore follows the new orientation, unlike the
    // icon.
    EXPECT_DOUBLE_EQ(button->name()->width(), ui::DesignScale::P(56));
}

TEST_F(PropsItemButtonsTest, PortraitButtonUsesThePortraitScaleAndADarkBadgeWithoutMasking) {
    auto button = std::make_shared<VZPorPropsBtn>();
    EXPECT_FALSE(button->maskingIcon());
    EXPECT_EQ(imageName(button->iconBg()), "VADUVIVO.bundle/portrait/bg_propsicon");
    EXPECT_EQ(button->num()->backgroundColor(), ui::Color::black(0.3));
    EXPECT_TRUE(near(button->iconBg()->frame(), ui::DesignScale::P({3, 0, 46, 46}))) << "portrait even on a landscape phone";
    button->setModel(item("元宝", 12));
    EXPECT_DOUBLE_EQ(button->num()->right(), ui::DesignScale::P(45));
    // The name starts right below the icon background, which is 46 points high and begins at 0.
    EXPECT_DOUBLE_EQ(button->name()->y(), ui::DesignScale::P(46));
}

TEST_F(PropsItemButtonsTest, AnItemWithoutNameShowsAnEmptyLabelOfOneLine) {
    auto button = std::make_shared<VZJHPropsButton>();
    // A default item has neither a name nor an icon address; only the amount is filled in.
    Items nameless;
    nameless.amount = 1;
    button->setModel(nameless);
    EXPECT_EQ(button->name()->text(), "");
    EXPECT_GT(button->name()->height(), 1) << "measured for a word";
    EXPECT_EQ(button->icon()->imageURL(), "") << "no address, nothing loaded";
}

TEST_F(PropsItemButtonsTest, HostsReadTheBoundItemBackFromTheTappedButton) {
    auto button = std::make_shared<VZJHPropsButton>(ui::Rect{100, 100, 56, 65});
    // The button needs a place in the window, because the tap is resolved to a view there.
    window_->addSubview(button);
    button->setModel(item("神兵碎片", 2));
    std::optional<std::string> tapped;
    button->addTarget(
        [&tapped](ui::Control& sender) { tapped = static_cast<VZJHPropsButton&>(sender).model()->name; },
        ui::kControlEventTouchUpInside);
    // tap returns the view that took the touch, so a label or image inside the button that caught
    // it would fail here.
    ASSERT_EQ(testsupport::tap(button), button) << "the button's parts take no touch of their own";
    EXPECT_EQ(tapped, "神兵碎片");
}

}  // namespace
