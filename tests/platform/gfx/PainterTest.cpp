#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gfx/Painter.h"
#include "platform/ui/View.h"
#include "platform/ui/VisualEffectView.h"
#include "tests/support/CountingCell.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

using ui::Color;
using ui::Rect;
using ui::View;

namespace {

struct Pixel {
    int r, g, b, a;
};

// Reads one pixel (in points at the surface's scale) of a painted surface.
Pixel pixelAt(cairo_surface_t* surface, double x, double y, double scale) {
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int px = int(x * scale), py = int(y * scale);
    const uint32_t v = *reinterpret_cast<const uint32_t*>(data + py * stride + px * 4);
    return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF), int(v >> 24)};
}

// The largest difference of any channel of any pixel between two surfaces of the
// same size, within area (in points at the surfaces' scale) or everywhere.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b, std::optional<Rect> area = std::nullopt,
                      double scale = 1) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    EXPECT_EQ(w, cairo_image_surface_get_width(b));
    EXPECT_EQ(h, cairo_image_surface_get_height(b));
    const Rect pixels = area ? Rect(area->x() * scale, area->y() * scale, area->width() * scale,
                                    area->height() * scale)
                             : Rect(0, 0, w, h);
    const int x0 = std::max(0, int(pixels.x())), x1 = std::min(w, int(pixels.maxX()));
    const int y0 = std::max(0, int(pixels.y())), y1 = std::min(h, int(pixels.maxY()));
    int largest = 0;
    for (int y = y0; y < y1; ++y) {
        const unsigned char* pa = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* pb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int i = x0 * 4; i < x1 * 4; ++i) largest = std::max(largest, std::abs(int(pa[i]) - int(pb[i])));
    }
    return largest;
}

std::shared_ptr<View> box(Rect frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

// The host's frame of area: area repainted at scale over what the window showed
// before (here a grey that no view paints), on a surface of like's size.
cairo_surface_t* repaintedOverGrey(cairo_surface_t* like, const Rect& area, double scale) {
    cairo_surface_t* repainted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(like),
                                                            cairo_image_surface_get_height(like));
    cairo_t* cr = cairo_create(repainted);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    gfx::Painter::repaintWindows(cr, {area});
    cairo_destroy(cr);
    return repainted;
}

}  // namespace

class PainterTest : public testsupport::UiTest {};

TEST_F(PainterTest, PaintsBackgroundsCornersClipsAlphaAndTransforms) {
    auto root = box({0, 0, 200, 100}, Color::white());
    auto rounded = box({10, 10, 80, 80}, Color::red());
    rounded->layer().cornerRadius = 20;
    auto clipper = box({100, 10, 40, 40}, Color::blue());
    clipper->setClipsToBounds(true);
    clipper->addSubview(box({20, 20, 60, 60}, Color::black()));  // sticks out, clipped
    auto faded = box({150, 10, 40, 40}, Color::black());
    faded->setAlpha(0.5);
    auto turned = box({100, 60, 40, 10}, Color::black());
    turned->setTransform(ui::AffineTransform::rotation(M_PI / 2));  // stands upright about its centre
    root->addSubview(rounded);
    root->addSubview(clipper);
    root->addSubview(faded);
    root->addSubview(turned);

    cairo_surface_t* s = gfx::Painter::render(*root, 2, false);
    struct Case {
        double x, y;
        Pixel expected;
        const char* what;
    };
    const Case cases[] = {
        {50, 50, {255, 0, 0, 255}, "inside the rounded box"},
        {11, 11, {255, 255, 255, 255}, "outside a rounded corner"},
        {130, 40, {0, 0, 0, 255}, "the clipped child inside its parent"},
        {130, 55, {255, 255, 255, 255}, "the clipped child outside its parent"},
        {170, 30, {127, 127, 127, 255}, "half-transparent black over white"},
        {120, 52, {0, 0, 0, 255}, "the rotated bar, above its unrotated frame"},
        {105, 65, {255, 255, 255, 255}, "where the unrotated bar would be"},
    };
    for (const auto& c : cases) {
        const Pixel p = pixelAt(s, c.x, c.y, 2);
        EXPECT_NEAR(p.r, c.expected.r, 2) << c.what;
        EXPECT_NEAR(p.g, c.expected.g, 2) << c.what;
        EXPECT_NEAR(p.b, c.expected.b, 2) << c.what;
        EXPECT_NEAR(p.a, c.expected.a, 2) << c.what;
    }
    cairo_surface_destroy(s);
    testsupport::screenshotOf(*root, "painter-basics");
}

TEST_F(PainterTest, BordersShadowsAndCornerMasks) {
    auto root = box({0, 0, 120, 60}, Color::white());
    auto bordered = box({10, 10, 40, 40}, Color::white());
    bordered->layer().borderWidth = 4;
    bordered->layer().borderColor = Color::blue();
    auto masked = box({70, 10, 40, 40}, Color::red());
    masked->layer().maskedCorners = ui::kCornerTopLeft;
    masked->layer().maskCornerRadii = {15, 15};
    masked->layer().shadowOpacity = 0.8;
    masked->layer().shadowRadius = 3;
    masked->layer().shadowOffset = {0, 3};
    root->addSubview(bordered);
    root->addSubview(masked);
    cairo_surface_t* s = gfx::Painter::render(*root, 2, false);
    EXPECT_EQ(pixelAt(s, 11, 30, 2).b, 255);           // the border
    EXPECT_EQ(pixelAt(s, 30, 30, 2).r, 255);           // white inside the border
    EXPECT_EQ(pixelAt(s, 71, 11, 2).g, pixelAt(s, 71, 11, 2).r);  // the masked corner is not red
    EXPECT_EQ(pixelAt(s, 109, 11, 2).r, 255);          // an unmasked corner is red
    EXPECT_LT(pixelAt(s, 90, 52, 2).r, 250);           // the shadow darkens below the box
    cairo_surface_destroy(s);
}

// A card flipping from the right is painted narrower about its centre while it
// turns, and whole again once the flip is over; one from the bottom shrinks in
// height instead.
TEST_F(PainterTest, PaintsAFlipInBetween) {
    struct Case {
        const char* side;
        double at;
        double x, y;  // a point near the card's edge
        bool red;
    };
    const Case cases[] = {
        {ui::LayerAnimation::kTransitionFromRight, 0.1, 15, 50, false},
        {ui::LayerAnimation::kTransitionFromRight, 0.1, 50, 50, true},
        {ui::LayerAnimation::kTransitionFromRight, 0.1, 50, 15, true},
        {ui::LayerAnimation::kTransitionFromBottom, 0.1, 15, 50, true},
        {ui::LayerAnimation::kTransitionFromBottom, 0.1, 50, 15, false},
        {ui::LayerAnimation::kTransitionFromRight, 0.3, 15, 50, true},
    };
    for (const Case& c : cases) {
        auto root = box({0, 0, 100, 100}, Color::white());
        auto card = box({10, 10, 80, 80}, Color::red());
        root->addSubview(card);
        card->layer().addAnimation(ui::LayerAnimation::transition(ui::LayerAnimation::kTransitionFlip, c.side, 0.25),
                                   "oglFileAnimation");
        advance(c.at);
        cairo_surface_t* s = gfx::Painter::render(*root, 2, false);
        const Pixel p = pixelAt(s, c.x, c.y, 2);
        EXPECT_EQ(p.r == 255 && p.g == 0, c.red) << c.side << " " << c.at << " at " << c.x << "," << c.y;
        cairo_surface_destroy(s);
    }
}

// A translucent blur that paints nothing but its tint is painted as one fill with
// the opacity in its colour; it must look as the tint painted in a layer of its own
// at that opacity (here: the blur opaque inside a translucent plain view), over a
// backdrop of several colours, rounded or not, and with a visible subview (which
// takes the layer again). Antialiased edges may round differently by a level or two.
TEST_F(PainterTest, ATranslucentBlurLooksAsItsTintInATranslucentLayer) {
    struct Case {
        ui::BlurEffectStyle style;
        double alpha;
        double cornerRadius;
        bool withSubview;
    };
    const Case cases[] = {
        {ui::BlurEffectStyle::Dark, 0.5, 0, false},
        {ui::BlurEffectStyle::Dark, 0.4, 12, false},
        {ui::BlurEffectStyle::Light, 0.7, 0, false},
        {ui::BlurEffectStyle::ExtraLight, 0.25, 30, false},
        {ui::BlurEffectStyle::Dark, 0.5, 0, true},
    };
    for (const Case& c : cases) {
        auto scene = [&c](bool inLayer) {
            auto root = box({0, 0, 200, 120}, Color::white());
            root->addSubview(box({20, 10, 80, 90}, Color::red()));
            root->addSubview(box({90, 40, 100, 70}, Color::rgb(20, 160, 40, 0.8)));
            auto blur = std::make_shared<ui::VisualEffectView>(c.style, Rect{10, 5, 170, 105});
            blur->layer().cornerRadius = c.cornerRadius;
            if (c.withSubview) blur->contentView()->addSubview(box({30, 30, 50, 20}, Color::blue()));
            if (inLayer) {
                auto layer = std::make_shared<View>(root->bounds());
                layer->setAlpha(c.alpha);
                layer->addSubview(blur);
                root->addSubview(layer);
            } else {
                blur->setAlpha(c.alpha);
                root->addSubview(blur);
            }
            return root;
        };
        cairo_surface_t* folded = gfx::Painter::render(*scene(false), 2, true);
        cairo_surface_t* layered = gfx::Painter::render(*scene(true), 2, true);
        EXPECT_LE(largestDifference(folded, layered), 2)
            << "style " << int(c.style) << " alpha " << c.alpha << " radius " << c.cornerRadius
            << (c.withSubview ? " with a subview" : "");
        cairo_surface_destroy(folded);
        cairo_surface_destroy(layered);
    }
}

// A repaint of part of the screen paints all that reaches into the area as a paint
// of the whole screen does: a subview that does not clip its subviews may lie
// wholly outside the area while a child of it, or a child of a child, reaches in;
// a subview that clips is left out whole, its children with it.
TEST_F(PainterTest, ARepaintOfAnAreaPaintsWhatReachesIntoItFromASubviewOutsideIt) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<View>()> outside;  // the subview outside the area
        Rect area;
        ui::Point probe;  // a point of the area where a child lies
        Pixel expected;
    };
    const Case cases[] = {
        {"a child reaching in",
         [] {
             auto outer = box({20, 20, 40, 40}, Color::blue());
             outer->addSubview(box({100, 100, 60, 40}, Color::red()));
             return outer;
         },
         {110, 110, 80, 60}, {150, 140}, {255, 0, 0, 255}},
        {"a child of a child reaching in",
         [] {
             auto outer = box({20, 20, 30, 30}, Color::blue());
             auto middle = std::make_shared<View>(Rect{5, 5, 10, 10});
             middle->addSubview(box({200, 150, 40, 40}, Color::red()));
             outer->addSubview(middle);
             return outer;
         },
         {220, 170, 50, 50}, {245, 195}, {255, 0, 0, 255}},
        {"a child of a clipping subview",
         [] {
             auto outer = box({20, 20, 40, 40}, Color::blue());
             outer->setClipsToBounds(true);
             outer->addSubview(box({100, 100, 60, 40}, Color::red()));
             return outer;
         },
         {110, 110, 80, 60}, {150, 140}, {255, 255, 255, 255}},
    };
    const double scale = 2;
    auto window = makeKeyWindow();
    for (const Case& c : cases) {
        const std::shared_ptr<View> outside = c.outside();
        window->addSubview(outside);
        ASSERT_FALSE(outside->frame().intersects(c.area)) << c.name;
        cairo_surface_t* whole = gfx::Painter::renderScreen(scale);
        cairo_surface_t* repainted = repaintedOverGrey(whole, c.area, scale);

        const Pixel p = pixelAt(repainted, c.probe.x, c.probe.y, scale);
        EXPECT_EQ(p.r, c.expected.r) << c.name;
        EXPECT_EQ(p.g, c.expected.g) << c.name;
        EXPECT_EQ(p.b, c.expected.b) << c.name;
        EXPECT_EQ(p.a, c.expected.a) << c.name;
        EXPECT_EQ(largestDifference(whole, repainted, c.area, scale), 0) << c.name;
        cairo_surface_destroy(repainted);
        cairo_surface_destroy(whole);
        outside->removeFromSuperview();
    }
}

// A repaint of part of the screen while an animation runs paints the view where it
// shows now, away from its model place: a view shrinking (its background painted at
// the size it shows, larger than its model bounds), one on its way along a move, one
// scaled down by its transform. A quarter of the way through each, the area lies
// where the view shows and not where its model is.
TEST_F(PainterTest, ARepaintDuringAnAnimationPaintsTheViewWhereItShowsNow) {
    struct Case {
        const char* what;
        Rect frame;
        std::function<void(View&)> change;
        Rect area;
    };
    const Case cases[] = {
        {"shrinking from 300 to 20 wide", {100, 100, 300, 60}, [](View& v) { v.setBounds({0, 0, 20, 60}); },
         {300, 110, 20, 20}},
        {"moving across the screen", {20, 20, 40, 40}, [](View& v) { v.setFrame({580, 300, 40, 40}); },
         {170, 100, 20, 20}},
        {"scaled down by its transform", {200, 100, 200, 100},
         [](View& v) { v.setTransform(ui::AffineTransform::scale(0.1, 0.1)); }, {230, 115, 20, 20}},
    };
    const double scale = 2;
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        auto window = makeKeyWindow();
        auto view = box(c.frame, Color::blue());
        window->addSubview(view);
        View::animate(1.0, 0, View::kAnimationCurveLinear, [&] { c.change(*view); });
        advance(0.25);
        ASSERT_FALSE(view->frame().intersects(c.area)) << c.what << ": the model lies elsewhere";

        cairo_surface_t* whole = gfx::Painter::renderScreen(scale);
        const Pixel shown = pixelAt(whole, c.area.midX(), c.area.midY(), scale);
        EXPECT_EQ(shown.b, 255) << c.what << ": the view shows in the area";
        EXPECT_EQ(shown.r, 0) << c.what << ": the view shows in the area";
        cairo_surface_t* repainted = repaintedOverGrey(whole, c.area, scale);
        EXPECT_EQ(largestDifference(whole, repainted, c.area, scale), 0) << c.what;
        cairo_surface_destroy(repainted);
        cairo_surface_destroy(whole);
    }
}

namespace {

TEST_F(PainterTest, AnOpaqueRenderIsTheTransparentOneOverBlack) {
    struct Case {
        const char* name;
        double scale;
        Rect frame;
        Color background;
    };
    const Case cases[] = {
        {"nothing painted", 2, {0, 0, 40, 30}, Color::clear()},
        {"a translucent view", 2, {0, 0, 40, 30}, Color::rgb(255, 0, 0, 0.5)},
        {"an opaque view at scale 3", 3, {0, 0, 33, 21}, Color::rgb(20, 200, 90)},
        {"a view off the pixel grid", 1, {0.5, 0.25, 17.3, 9.6}, Color::rgb(0, 0, 255, 0.7)},
    };
    for (const Case& c : cases) {
        auto view = std::make_shared<View>(c.frame);
        view->setBackgroundColor(c.background);
        auto inner = std::make_shared<View>(Rect{3, 4, 10, 5});
        inner->setBackgroundColor(Color::rgb(250, 250, 0, 0.6));
        view->addSubview(inner);
        cairo_surface_t* opaque = gfx::Painter::render(*view, c.scale, true);
        cairo_surface_t* clear = gfx::Painter::render(*view, c.scale, false);
        // The transparent render laid over black.
        const int w = cairo_image_surface_get_width(clear), h = cairo_image_surface_get_height(clear);
        cairo_surface_t* overBlack = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(overBlack);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, clear, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        EXPECT_EQ(largestDifference(opaque, overBlack), 0) << c.name;
        EXPECT_EQ(pixelAt(opaque, 0, h / c.scale - 0.5, c.scale).a, 255) << c.name;
        cairo_surface_destroy(overBlack);
        cairo_surface_destroy(clear);
        cairo_surface_destroy(opaque);
    }
}

}  // namespace

// A repaint of a small area looks at the subviews near it, not at every one of a
// view's ten thousand.
TEST_F(PainterTest, ARepaintLooksOnlyAtTheSubviewsNearItsArea) {
    using testsupport::CountingCell;
    auto window = makeKeyWindow();
    auto strip = std::make_shared<View>(Rect{0, 100, 667, 100});
    window->addSubview(strip);
    std::vector<std::shared_ptr<CountingCell>> cells;
    for (int i = 0; i < 10000; ++i) {
        cells.push_back(std::make_shared<CountingCell>(Rect{i * 50.0, 10, 40, 40}));
        strip->addSubview(cells.back());
    }
    testsupport::IncrementalScreen screen;
    cells[3]->setBackgroundColor(Color::red());
    CountingCell::asked = 0;
    screen.frame();
    EXPECT_LT(CountingCell::asked, 100);
    EXPECT_FALSE(screen.staleness());
}

// A view with a thousand subviews, most far off the screen, some turning without
// end: after each change, and each frame of the turns, repainting the marked areas
// leaves the screen as a whole painting does.
TEST_F(PainterTest, ManySubviewsRepaintTheirMarkedAreasAsAWholePaintDoes) {
    auto window = makeKeyWindow();
    auto strip = std::make_shared<View>(Rect{20, 20, 600, 300});
    window->addSubview(strip);
    std::vector<std::shared_ptr<View>> cells;
    for (int i = 0; i < 1000; ++i) {
        auto cell = box({double(i % 500) * 50, double(i / 500) * 120, 44, 100}, Color::rgb(40 + i % 200, 90, 160));
        auto inner = box({6, 6, 32, 32}, Color::rgb(250, 200, 0));
        cell->addSubview(inner);
        if (i % 7 == 0) {
            testsupport::turnWithoutEnd(*inner, 0.4);
        }
        strip->addSubview(cell);
        cells.push_back(cell);
    }
    testsupport::IncrementalScreen screen;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing but the turns", [] {}},
        {"a cell from far off the screen moved onto it", [&] { cells[499]->setFrame({100, 40, 44, 100}); }},
        {"a cell moved off the screen", [&] { cells[1]->setFrame({5000, 0, 44, 100}); }},
        {"a cell hidden", [&] { cells[2]->setHidden(true); }},
        {"a cell shown again", [&] { cells[2]->setHidden(false); }},
        {"an inner square moved out of its cell", [&] { cells[3]->subviews()[0]->setFrame({30, 90, 32, 32}); }},
        {"a cell brought to the front over another", [&] {
             cells[4]->setFrame({110, 60, 44, 100});
             strip->bringSubviewToFront(cells[4].get());
         }},
        {"a cell given a shadow", [&] {
             cells[5]->layer().shadowOpacity = 1;
             cells[5]->layer().shadowRadius = 6;
             cells[5]->setNeedsDisplay();
         }},
        {"a cell taken away", [&] { cells[6]->removeFromSuperview(); }},
        {"a cell far off the screen starts turning and then comes onto it", [&] {
             testsupport::turnWithoutEnd(*cells[498], 0.4);
             cells[498]->setCenter({300, 200});
         }},
        {"a turn ended", [&] { cells[7]->subviews()[0]->layer().removeAllAnimations(); }},
        {"the strip moved", [&] { strip->setFrame({-200, 30, 600, 300}); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        for (int frame = 0; frame < 3; ++frame) {
            advance(1.0 / 60);
            screen.frame();
        }
        const auto stale = screen.staleness();
        EXPECT_FALSE(stale) << what << ": " << stale->report;
    }
}

// What a view paints lies in its painted area, whatever its look: a view shown
// squashed flat (a scale from none, waiting for its delay) paints nothing and
// leaves the painting of the views after it whole (Cairo takes a transform without
// an inverse as an error that ends all painting with its context); a border on a
// view of no width, turned a little (with a shadow below, so that it has an area
// to paint) paints nothing beside it; a border wider than half the view fills the
// view.
TEST_F(PainterTest, AViewPaintsNothingOutsideItsPaintedAreaWhateverItsLook) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<View>()> make;  // placed before a blue square at (100, 10)
        ui::Point probe;
        Pixel expected;
    };
    auto bordered = [](double width) {
        auto view = box({10, 10, width, 40}, Color::white());
        view->layer().borderWidth = 6;
        view->layer().borderColor = Color::red();
        return view;
    };
    const Case cases[] = {
        {"a view squashed flat, then a square",
         [] {
             auto flat = box({10, 10, 40, 40}, Color::red());
             ui::LayerAnimation grow;
             grow.keyPath = "transform.scale";
             grow.fromValue = 0.0;
             grow.toValue = 1.0;
             grow.delay = 1;
             flat->layer().addAnimation(std::move(grow), "grow");
             return flat;
         },
         {110, 20}, {0, 0, 255, 255}},
        {"a border on a view of no width, beside it",
         [&] {
             auto thin = bordered(0);
             thin->layer().shadowOpacity = 1;
             thin->layer().shadowOffset = {0, 60};
             thin->setTransform(ui::AffineTransform::rotation(0.1));
             return thin;
         },
         {6, 30}, {255, 255, 255, 255}},
        {"a border wider than half the view, beside it", [&] { return bordered(4); }, {7, 30}, {255, 255, 255, 255}},
        {"a border wider than half the view, inside it", [&] { return bordered(4); }, {12, 30}, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        auto root = box({0, 0, 200, 100}, Color::white());
        root->addSubview(c.make());
        root->addSubview(box({100, 10, 40, 40}, Color::blue()));
        cairo_surface_t* s = gfx::Painter::render(*root, 2, false);
        const Pixel p = pixelAt(s, c.probe.x, c.probe.y, 2);
        EXPECT_EQ(p.r, c.expected.r) << c.what;
        EXPECT_EQ(p.g, c.expected.g) << c.what;
        EXPECT_EQ(p.b, c.expected.b) << c.what;
        EXPECT_EQ(p.a, c.expected.a) << c.what;
        cairo_surface_destroy(s);
    }
}
