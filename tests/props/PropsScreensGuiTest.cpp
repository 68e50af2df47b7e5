/*
 * Opens three props screens in landscape and portrait and walks each through its life: open on a
 * menu, check what is shown, save a screenshot, close by a tap. The first table row tells which
 * page class was chosen, and that differs by orientation. The mall screen first needs its
 * privilege request answered, because the checks run against a fake loader that replies only when
 * told to.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "props/screens/VZJHMenuSubView.h"
#include "platform/net/FakeLoader.h"
#include "tests/props/support/PropsScreenTest.h"
#include "tests/support/UiTest.h"

namespace {

// Each props screen container with the app's images, opened on a menu with the
// devserver's sample page data, painted for a look in both orientations, with the
// pages registered by the props entry and the containers' own parts (background,
// menu, sub-menu, title and rule tip, close button, version label).
class PropsScreensGuiTest : public testsupport::PropsScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsScreenTest::SetUp();
        copyPropsImages();
        // Runs before any screen is opened, so the screen is built for the orientation under test.
        if (!landscape()) turnToPortrait();
    }
    static bool landscape() { return GetParam(); }
    // Keeps the screenshots of the two runs apart, for example props_screen_gift_portrait.
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
};

TEST_P(PropsScreensGuiTest, EachScreenOpensOnItsMenuOverTheGame) {
    struct Case {
        const char* type;
        size_t index;
        const char* menu;
        const char* stem;
    };
    for (const Case& c : {Case{"1", 2, "3", "props_screen_gift"}, Case{"3", 3, "18", "props_screen_discount"},
                          Case{"2", 3, "14", "props_screen_mall"}}) {
        SCOPED_TRACE(c.stem);
        auto screen = open(c.type, landscape(), c.index);
        drain();
        EXPECT_EQ(screen->isLandscape(), landscape());
        // Compares the part before the first slash: "3/1" gives "3". Without a slash, find returns
        // npos and substr keeps the whole text.
        EXPECT_EQ(shownMenu(*screen).substr(0, shownMenu(*screen).find('/')), c.menu);
        ASSERT_TRUE(screen->backBgView()->image()) << "the background comes from the bundle";
        ASSERT_TRUE(screen->closeBtn()->backgroundImage(ui::kControlStateNormal));
        // The button's bounds are in its own coordinates and must be converted before they can be
        // compared with the window's.
        const ui::Rect close = screen->closeBtn()->convertRectToView(screen->closeBtn()->bounds(), window_.get());
        EXPECT_TRUE(window_->bounds().intersects(close)) << "the close button is on screen";
        auto row = screen->pane().tableView()->cellForRowAtIndexPath({0, 0});
        if (std::string(c.type) == "2") {
            // The sponsor page asks for the role's privilege list under the loading overlay.
            const auto& requests = loader().requests();
            for (size_t i = 0; i < requests.size(); ++i) {
                // Other requests may be in the list too, so the one to answer is found by its URL,
                // and its index tells the loader which request the reply is for.
                if (requests[i].url.find("findPrivilege4") == std::string::npos) continue;
                net::Response reply;
                reply.status = 200;
                reply.body = R"({"code":200,"msg":"ok","data":"143,141,144,145,142"})";
                loader().respond(i, reply);
            }
            drain();
            EXPECT_EQ(row->reuseIdentifier(), landscape() ? "VZSponsorVIPPropsCell" : "VZPorSponsorVIPPropsCell")
                << "the mall's pages are registered by the props entry";
        } else if (std::string(c.type) == "1") {
            EXPECT_EQ(row->reuseIdentifier(), landscape() ? "VZJHPrivilegeCell" : "VZPorPrivilegeCell")
                << "the privilege pages are registered by the props entry";
        } else {
            EXPECT_EQ(row->reuseIdentifier(), landscape() ? "VZJHLargeBillCell" : "VZJHPorLargeBillCell");
        }
        // The expanded sub-menu is checked only for the gift screen in landscape.
        if (landscape() && std::string(c.type) == "1") {
            ASSERT_TRUE(screen->bgImage()->superview()) << "menu 3 opens expanded";
            EXPECT_EQ(screen->subMenuView()->numberOfRowsInSection(*screen->subMenuView(), 0), 5)
                << "its sub-menu shows the page's rows, also when the screen opens on it";
        }
        testsupport::screenshot(name(c.stem));
        // tap has to return the close button itself, which shows that the touch reached it and not
        // another view.
        ASSERT_EQ(testsupport::tap(screen->closeBtn()), screen->closeBtn());
        drain();
        // Closing takes the screen out of its parent view. Draining first lets work queued by the
        // tap finish.
        EXPECT_FALSE(screen->superview());
        advance(2);
    }
}

// Bool() runs the test once with false and once with true; the function turns these into readable
// suffixes for the test names.
INSTANTIATE_TEST_SUITE_P(Orientations, PropsScreensGuiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
