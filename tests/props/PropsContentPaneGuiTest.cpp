/*
 * Paints gift and mall content panes in both orientations, so that their look can be judged from
 * screenshots. showPane() builds a pane over a copy of the standard registry in which gift menu 6
 * leads to the placeholder page. After a bind the tests drain pending work before they read a cell
 * or take a picture. The gift test also rebinds the same pane to a menu without a page and fills
 * the base's labels by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Window.h"
#include "props/screens/PropsContentPane.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsPlaceholderPageCell.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZRightViewCell.h"
#include "tests/props/support/PropsBootTest.h"

namespace {

using Kind = PropsPageRegistry::Kind;

// The content panes with the placeholder page and with an empty base page, in
// both orientations, painted for a look.
class PropsContentPaneGuiTest : public testsupport::PropsBootTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        copyPropsImages();
        // Has to happen before showPane(), which sizes the table from the window's bounds at that
        // moment.
        if (!landscape()) turnToPortrait();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }

    // The standard pages, with the stand-in page for menu 6.
    static const PropsPageRegistry& placeholders() {
        // Built once, on the first call, and shared by the tests after that. Pages added to the
        // standard table later do not reach this copy.
        static const PropsPageRegistry registry = [] {
            // Copied by value, so the placeholder added below leaves the shared standard table as
            // it was.
            PropsPageRegistry table = PropsPageRegistry::standard();
            const auto placeholder = PropsPageRegistry::page<PropsPlaceholderPageCell>("PropsPlaceholderPageCell");
            for (bool landscape : {true, false}) table.add(Kind::Gifts, landscape, {6}, placeholder);
            return table;
        }();
        return registry;
    }
    std::shared_ptr<PropsContentPane> showPane(Kind kind) {
        auto pane = std::make_shared<PropsContentPane>(kind, landscape(), placeholders());
        pane->tableView()->setFrame(window_->bounds());
        pane->tableView()->setBackgroundColor(ui::Color::rgb(246, 236, 214));
        window_->addSubview(pane->tableView());
        return pane;
    }
};

TEST_P(PropsContentPaneGuiTest, GiftPaneShowsThePlaceholderOfAMenuAndTheEmptyBaseOfAnother) {
    auto title = std::make_shared<PropsPageHeader>();
    title->title = "累计充值";
    auto pane = showPane(Kind::Gifts);
    // The models are keyed by menu id. The page shows the id, two spaces and the title of its own
    // entry, hence "#6  累计充值".
    pane->bindViewWithEvent("6", {{"6", title}}, 0);
    drain();
    auto page = std::dynamic_pointer_cast<PropsPlaceholderPageCell>(pane->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(), "#6  累计充值");
    testsupport::screenshot(name("props_pane_gifts_placeholder"));
    pane->bindViewWithEvent("16", {}, 0);
    drain();
    // The base's frame, filled as a page would: title, rules and the ended notice.
    auto row = pane->tableView()->cellForRowAtIndexPath({0, 0});
    // The orientation decides which base the row is, and the two are separate types. Each branch
    // therefore collects the same three labels for the code below.
    std::shared_ptr<ui::Label> titleLabel, ruleLabel, nosetLabel;
    if (auto base = std::dynamic_pointer_cast<VZRightViewCell>(row)) {
        titleLabel = base->titleLabel(), ruleLabel = base->ruleLabel(), nosetLabel = base->nosetLabel();
    } else if (auto base = std::dynamic_pointer_cast<VZPorContentGiftCell>(row)) {
        titleLabel = base->titleLabel(), ruleLabel = base->ruleLabel(), nosetLabel = base->nosetLabel();
    }
    // Still null when the row is neither of the two bases, so this catches a wrong cell before the
    // labels are used.
    ASSERT_NE(titleLabel, nullptr);
    titleLabel->setText("节日福利");
    ruleLabel->setText("活动规则：活动期间每日登录即可领取节日礼包，每个角色限领一次。");
    nosetLabel->setHidden(false);
    testsupport::screenshot(name("props_pane_gifts_base"));
}

TEST_P(PropsContentPaneGuiTest, MallPaneShowsThePlaceholderOfAMenu) {
    auto title = std::make_shared<PropsPageHeader>();
    title->title = "资源宝库";
    auto pane = showPane(Kind::Mall);
    pane->bindViewWithEvent("11", {{"11", title}});
    drain();
    testsupport::screenshot(name("props_pane_mall_placeholder"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, PropsContentPaneGuiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Matches landscape(), which returns the same parameter, so the test
                             // names and the screenshot suffixes agree.
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
