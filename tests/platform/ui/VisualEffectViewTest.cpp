/*
 * Renders a dark blur view over a white parent and samples the pixels, after checking that its
 * content view follows a change of size.
 */
#include "platform/ui/VisualEffectView.h"

#include <gtest/gtest.h>

#include "platform/gfx/Painter.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/PlatformTest.h"

namespace {

using ui::BlurEffectStyle;
using ui::VisualEffectView;

class VisualEffectViewTest : public testsupport::PlatformTest {};

TEST_F(VisualEffectViewTest, DarkBlurIsADarkTranslucentFillUnderItsContent) {
    auto parent = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 60});
    parent->setBackgroundColor(ui::Color::white());
    auto blur = std::make_shared<VisualEffectView>(BlurEffectStyle::Dark, parent->bounds());
    blur->setAlpha(0.5);
    parent->addSubview(blur);
    auto content = blur->contentView();
    EXPECT_EQ(blur->contentView(), content);
    // The content view exists before the resize, so the layout pass has to bring it to the new
    // size.
    blur->setFrame({0, 0, 80, 40});
    parent->layoutIfNeeded();
    EXPECT_EQ(content->frame(), ui::Rect(0, 0, 80, 40));

    testsupport::Surface surface(gfx::Painter::render(*parent, 1, true), &cairo_surface_destroy);
    // The first sample lies under the 80 by 40 blur, the second beside it on the bare parent.
    const auto covered = testsupport::pixelAt(surface.get(), 10, 10), open = testsupport::pixelAt(surface.get(), 90, 50);
    EXPECT_TRUE(open.near(ui::Color::white()));
    EXPECT_LT(covered.r, 200);  // darkened
    EXPECT_GT(covered.r, 60);   // but translucent
    // Equal red and blue mean the fill darkens without tinting.
    EXPECT_EQ(covered.r, covered.b);
}

}  // namespace
