/*
 * Paints a tab bar with two items and checks single pixels of the resulting PNG, beside the frames
 * and colours the bar reports. The fixture puts the bar on screen through a tab bar controller.
 * The look is given once as an appearance and once through the bar's own properties, and the last
 * test follows the line above the bar as the width and the shadow image change.
 */
#include "platform/ui/TabBar.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"
#include "tests/support/UiTest.h"

using ui::Color;
using ui::Image;

namespace {

// The colour of one point of a PNG painted at scale 2, as 0xRRGGBB.
class Png {
public:
    explicit Png(const std::filesystem::path& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {
        // Cairo requires a flush before the pixels of a surface are read directly.
        cairo_surface_flush(surface_);
    }
    ~Png() { cairo_surface_destroy(surface_); }
    uint32_t at(double x, double y) const {
        const int stride = cairo_image_surface_get_stride(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        // Points become pixels by doubling: (10, 5) is read from row 10, column 20. Rows are
        // stride bytes apart, which may be more than the width times 4, and a pixel takes 4 bytes.
        // The mask drops the top byte and leaves the colour. The point must lie inside the
        // picture.
        return *reinterpret_cast<const uint32_t*>(data + int(y * 2) * stride + int(x * 2) * 4) & 0xFFFFFF;
    }

private:
    cairo_surface_t* surface_;
};

}  // namespace

// The account centre's look of its tab bar: white, a light line along its top, a
// blue selected title, item images in their own colours.
class TabBarTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto own = Image::withColor(Color::rgb(255, 0, 0), {25, 25})->withRenderingMode(Image::RenderingMode::AlwaysOriginal);
        auto tinted = Image::withColor(Color::rgb(255, 0, 0), {25, 25});
        std::vector<std::shared_ptr<ui::ViewController>> children;
        for (int i = 0; i < 2; ++i) {
            auto child = std::make_shared<ui::ViewController>();
            // Each item gets the same picture for both of its image arguments, so the pixel checks
            // do not depend on which tab is selected.
            child->setTabBarItem(std::make_shared<ui::TabBarItem>(i == 0 ? "我的" : "福利", i == 0 ? own : tinted,
                                                                   i == 0 ? own : tinted));
            children.push_back(child);
        }
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers(children);
        makeKeyWindow()->setRootViewController(tabs);
        drain();
        bar = tabs->tabBar();
    }
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::TabBar> bar;
};

TEST_F(TabBarTest, TheAppearanceOrTheBarsOwnPropertiesGiveBackgroundLineAndTitleColours) {
    for (const bool appearance : {true, false}) {
        const Color blue = Color::fromHex("#4988FD");
        auto shadow = Image::withColor(Color::rgb(0, 200, 0));
        if (appearance) {
            ui::TabBarAppearance look;
            look.backgroundColor = Color::white();
            look.selectedTitleColor = blue;
            look.shadowImage = shadow;
            bar->setStandardAppearance(look);
            bar->setScrollEdgeAppearance(look);
        } else {
            bar->setBackgroundImage(Image::withColor(Color::white()));
            bar->setShadowImage(shadow);
            bar->setTintColor(blue);
        }
        tabs->view()->layoutIfNeeded();
        EXPECT_EQ(bar->titleColorFor(*bar->items()[0], true), blue) << appearance;
        // The line sits on top of the bar, outside its bounds: y is -1 and the height 1.
        EXPECT_EQ(bar->shadowView()->frame(), ui::Rect(0, -1, bar->bounds().width(), 1)) << appearance;
        const Png png(testsupport::screenshot(appearance ? "TabBar-appearance" : "TabBar-properties"));
        const ui::Rect frame = bar->frameInWindow();
        // Half a point above the bar falls in the middle of that one-point line. Being 2 points
        // from the right edge keeps the sample clear of the item's image and title.
        EXPECT_EQ(png.at(frame.maxX() - 2, frame.y() - 0.5), 0x00C800u) << appearance << ": the line above the bar";
        EXPECT_EQ(png.at(frame.maxX() - 2, frame.y() + 2), 0xFFFFFFu) << appearance << ": the background";
        const double itemWidth = frame.width() / 2;
        // The middle of the first of two equal items, at a height where its 25-point image is
        // painted. One and a half item widths is the same spot in the second item, whose red
        // picture is recoloured.
        EXPECT_EQ(png.at(frame.x() + itemWidth / 2, frame.y() + 18), 0xFF0000u) << "an image keeping its colours";
        EXPECT_NE(png.at(frame.x() + itemWidth * 1.5, frame.y() + 18), 0xFF0000u) << "a tinted image";
    }
}

TEST_F(TabBarTest, TheLineFollowsTheBarsWidthAndIsRepaintedWithIt) {
    bar->setShadowImage(Image::withColor(Color::rgb(250, 250, 250)));
    tabs->view()->setFrame({0, 0, 500, 300});
    tabs->view()->layoutIfNeeded();
    EXPECT_EQ(bar->shadowView()->frame().width(), 500);
    // Discards the areas marked so far, so that what is taken below comes from the removal of the
    // shadow image.
    ui::DirtyRegion::take();
    bar->setShadowImage(nullptr);
    EXPECT_EQ(bar->shadowView()->frame().height(), 0.5) << "a hairline without a shadow image";
    const auto dirty = ui::DirtyRegion::take();
    // The line lies above the bar's own frame, so marking just the bar would leave the old line on
    // screen.
    const ui::Rect line = bar->shadowView()->frameInWindow();
    bool marked = false;
    for (const ui::Rect& area : dirty) marked = marked || area.intersects(line);
    EXPECT_TRUE(marked) << "the area above the bar is marked for repainting";
}
