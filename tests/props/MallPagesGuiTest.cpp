/*
 * Opens the mall screen on menus 11 to 15 in landscape and in portrait and checks which page cell
 * appears, then drives a wheel run and a cabinet purchase further. The bool parameter is the
 * orientation; it also selects the concrete cell type and the screenshot suffix. Replies come from
 * the test loader: a tap puts a request there, answer() finds it by a part of its path, and
 * draining lets the result reach the views. A test opens a screen, works on the cell of row 0 and
 * closes the screen at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "props/mall/BugTurnTable.h"
#include "props/mall/ResourceCabinet.h"
#include "props/mall/SponsorVIPProps.h"
#include "props/mall/SuperTurnTable.h"
#include "props/mall/WelfareTurnTable.h"
#include "props/screens/PropsContentPane.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/PropsScreenTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;

// The mall screen on each of its pages, as the props entry opens it (its registry
// holds the mall pages), painted in both orientations.
class MallPagesGuiTest : public testsupport::PropsScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsScreenTest::SetUp();
        copyPropsImages();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
    // Answers the oldest pending request to the path.
    bool answer(const std::string& path, const Value& reply) {
        // Scans from index 0, so the earliest match wins. When respond() returns false for a
        // match, the search goes on to the next one, and false comes back only when no request
        // took the reply.
        const auto& requests = loader().requests();
        for (size_t i = 0; i < requests.size(); ++i) {
            if (requests[i].url.find(path) == std::string::npos) continue;
            net::Response response;
            response.status = 200;
            response.body = base::Json::writeCompact(reply);
            if (loader().respond(i, response)) {
                drain();
                return true;
            }
        }
        return false;
    }
    std::shared_ptr<PropsMenuScreen> openMenu(int menuId) {
        // The mall menus start at 11, so menu 14 becomes index 3. An id below 11 would turn
        // negative and wrap to a huge size_t.
        auto screen = open("2", landscape(), static_cast<size_t>(menuId - 11));
        drain();
        return screen;
    }
    static std::shared_ptr<ui::TableViewCell> pageOf(PropsMenuScreen& screen) {
        return screen.pane().tableView()->cellForRowAtIndexPath({0, 0});
    }
    void close(PropsMenuScreen& screen) {
        testsupport::tap(screen.closeBtn());
        drain();
        advance(2);
    }
};

TEST_P(MallPagesGuiTest, EveryMallMenuShowsItsPage) {
    struct Case {
        int menu;
        const char* landscapePage;
        const char* portraitPage;
    };
    const Case cases[] = {
        {11, "VZResourceCabinetCell", "VZPorResourceCabinetCell"},
        {12, "VZWelfareTurnTableCell", "VZPorWelfareTurnTableCell"},
        {13, "VZSuperTurnTableCell", "VZPorSuperTurnTableCell"},
        {14, "VZSponsorVIPPropsCell", "VZPorSponsorVIPPropsCell"},
        {15, "VZBugTurnTableCell", "VZPorBugTurnTableCell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        auto screen = openMenu(c.menu);
        // Every bind asks for the privilege list; the latest bind's answer is shown.
        while (c.menu == 14 && answer("/api/v1/privileges/api/findPrivilege4",
                                      {{"code", 200}, {"msg", "ok"}, {"data", "143,141,144,145,142"}})) {
        }
        auto page = pageOf(*screen);
        ASSERT_TRUE(page);
        // A page's reuse identifier is the name it was registered under, so this tells the
        // landscape cell from its portrait twin.
        EXPECT_EQ(page->reuseIdentifier(), landscape() ? c.landscapePage : c.portraitPage);
        testsupport::screenshot(name("mall_" + std::to_string(c.menu)));
        close(*screen);
    }
}

TEST_P(MallPagesGuiTest, AWheelMidRunAndItsPrizes) {
    auto screen = openMenu(12);
    const auto page = pageOf(*screen);
    // Generic because the landscape and portrait cells are separate types that offer the same
    // members. A failed ASSERT leaves only this lambda, so the screen is still closed below.
    auto run = [&](auto& wheel) {
        testsupport::tap(wheel.lotteryBtnfive());
        Value list = Value::array();
        for (int i = 0; i < 5; ++i) {
            list.push_back({{"amount", (i + 1) * 10}, {"name", "奖品" + std::to_string(i + 1)}, {"mid", "1"},
                            {"icon", "https://cdn.test/icons/1.png"}});
        }
        ASSERT_TRUE(answer("/getprop/welfare", {{"code", 200}, {"msg", "ok"}, {"data", {{"list", list}}}}));
        // The wheel steps every 0.06 s, so eleven steps take 0.66 s. The extra microsecond keeps
        // floating-point rounding from leaving the clock just short of the eleventh.
        advance(0.06 * 11 + 1e-6);
        EXPECT_EQ(wheel.run().currentTime(), 11);
        testsupport::screenshot(name("mall_12_midrun"));
        // Thirteen more steps make 24 in all, about 1.44 s, after which the run is over and the
        // prize view must exist.
        advance(0.06 * 13);
        drain();
        ASSERT_NE(wheel.popView(), nullptr);
        // One row for each of the five prizes in the reply above.
        EXPECT_EQ(wheel.popView()->dataArrM().size(), 5u);
        testsupport::screenshot(name("mall_12_prizes"));
        wheel.popView()->dissmiss();
        drain();
    };
    if (landscape()) {
        run(*std::dynamic_pointer_cast<VZWelfareTurnTableCell>(page));
    } else {
        run(*std::dynamic_pointer_cast<VZPorWelfareTurnTableCell>(page));
    }
    close(*screen);
}

TEST_P(MallPagesGuiTest, ACabinetEntrysBuyBecomesTheContainersOrder) {
    auto screen = openMenu(11);
    const auto page = pageOf(*screen);
    // Takes either orientation's cell, as both have the same two members used here.
    auto buy = [&](auto& cabinet) {
        cabinet.tapResourcePropsView(2);  // counting down, to buy
        testsupport::tap(cabinet.stateBtn());
    };
    if (landscape()) {
        buy(*std::dynamic_pointer_cast<VZResourceCabinetCell>(page));
    } else {
        buy(*std::dynamic_pointer_cast<VZPorResourceCabinetCell>(page));
    }
    drain();
    // Exactly one order may result from the tap. Its index points into the loader's full request
    // list, which also holds the page's other requests.
    ASSERT_EQ(orderIndices().size(), 1u);
    const auto& request = loader().requests()[orderIndices()[0]];
    // Form fields are text, so the id is compared as a string.
    EXPECT_EQ(formOf(request)["good_id"], "113");
    close(*screen);
}

// Bool() yields false and true, so each TEST_P above runs twice, and the lambda makes the test
// name end in Portrait or Landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, MallPagesGuiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
