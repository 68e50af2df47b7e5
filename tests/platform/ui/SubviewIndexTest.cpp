// The spatial index of a view with many subviews, seen through what frames of the
// incremental screen repaint: the painter finds the subviews that reach a repainted
// area through it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform/support/PaintChecks.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

using testsupport::filledView;
using testsupport::screenPixelAt;
using testsupport::showsNoStalePaint;
using ui::Color;
using ui::Rect;
using ui::View;

namespace {

// The centre of the strip's cell 45 on the screen.
const ui::Point kCell45(335, 150);

}  // namespace

class SubviewIndexTest : public testsupport::UiTest {
protected:
    // A strip at (20, 20) with a hundred cells of 30 x 20 in rows 30 points apart,
    // enough subviews for the index.
    void makeStrip() {
        window_ = makeKeyWindow();
        strip_ = filledView({20, 20, 620, 300}, Color::rgb(250, 240, 200));
        window_->addSubview(strip_);
        cells_.clear();
        for (int i = 0; i < 100; ++i) {
            cells_.push_back(filledView({i % 10 * 60.0, i / 10 * 30.0, 30, 20}, Color::rgb(0, 100 + i, 200)));
            strip_->addSubview(cells_.back());
        }
    }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<View> strip_;
    std::vector<std::shared_ptr<View>> cells_;
};

// A subview whose reach spans very many cells of the index (a banner across the
// strip, a view far larger than the screen) is listed apart; a repaint of a small
// area over it still paints it. The repaint check's full painting looks subviews up
// in the same index, so the banner's pixel is looked at too.
TEST_F(SubviewIndexTest, AWideSubviewIsPaintedWhereARepaintMeetsIt) {
    struct Case {
        const char* what;
        Rect banner;
    };
    const Case cases[] = {
        {"a banner across the strip", {0, 100, 600, 40}},
        {"a view far larger than the screen", {-1e6, 100, 3e6, 40}},
    };
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        makeStrip();
        strip_->insertSubviewAt(filledView(c.banner, Color::red()), 0);
        testsupport::IncrementalScreen screen;
        // A cell lying on the banner goes: the banner shows there.
        cells_[45]->setHidden(true);
        screen.frame();
        EXPECT_TRUE(showsNoStalePaint(screen)) << c.what;
        EXPECT_EQ(screenPixelAt(kCell45), "ffff0000") << c.what << ": the banner shows where the cell was";
    }
}

// A subview that leaves a view with many subviews is no longer painted there, by a
// repaint of the place it left nor by a full painting.
TEST_F(SubviewIndexTest, ASubviewThatLeavesIsNoLongerPaintedThere) {
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"removed from its superview", [this] { cells_[45]->removeFromSuperview(); }},
        {"moved to another superview",
         [this] {
             auto other = std::make_shared<View>(Rect(0, 330, 600, 40));
             window_->addSubview(other);
             other->addSubview(cells_[45]);
         }},
    };
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        makeStrip();
        testsupport::IncrementalScreen screen;
        c.leave();
        screen.frame();
        EXPECT_TRUE(showsNoStalePaint(screen)) << c.what;
        EXPECT_EQ(screenPixelAt(kCell45), "fffaf0c8") << c.what << ": the strip shows where the cell was";
    }
}
