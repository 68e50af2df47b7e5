#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Painter.h"
#include "platform/gfx/RepaintCheck.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "tests/platform/support/PaintChecks.h"
#include "tests/platform/support/ReferencePainter.h"
#include "tests/platform/support/Swatch.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

using ui::Color;
using ui::Rect;
using ui::View;

namespace {

// A keyed turn without end from angle, half a turn a second.
void turnFrom(View& view, double angle) {
    ui::LayerAnimation turn;
    turn.keyPath = "transform.rotation.z";
    turn.fromValue = angle;
    turn.toValue = angle + M_PI;
    turn.duration = 1;
    turn.timing = ui::TimingFunction::linear();
    turn.repeatCount = ui::LayerAnimation::kRepeatForever;
    view.layer().addAnimation(std::move(turn), "turn");
}

}  // namespace

// The incremental picture (testsupport::IncrementalScreen) and partial repaints
// compared with a painting written apart from the painter, with no culling, no
// painting reach and no subview index (testsupport::ReferencePainter).
class IncrementalPaintingTest : public testsupport::UiTest {
protected:
    // Frames of a thirtieth of a second (a second's unless given): how many leave
    // stale paint, and the report of the first that does.
    std::pair<int, std::string> staleOfThirtyFrames(testsupport::IncrementalScreen& screen, int frames = 30) {
        int staleFrames = 0;
        std::string first;
        for (int frame = 0; frame < frames; ++frame) {
            advance(1.0 / 30);
            screen.frame();
            if (const auto stale = screen.staleness()) {
                if (staleFrames++ == 0) first = stale->report;
            }
        }
        return {staleFrames, first};
    }

    // How many pixels a repaint of area alone (gfx::Painter::repaintWindows, as a
    // frame of the host's window does) paints otherwise than the reference painter.
    static long pixelsARepaintMisses(const Rect& area) {
        const int scale = 2;
        const Rect screen = ui::Screen::bounds();
        auto blank = [&] {
            cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(screen.width()) * scale,
                                                                  int(screen.height()) * scale);
            cairo_surface_set_device_scale(picture, scale, scale);
            return picture;
        };
        cairo_surface_t* painted = blank();
        cairo_t* cr = cairo_create(painted);
        gfx::Painter::repaintWindows(cr, {area});
        cairo_destroy(cr);
        cairo_surface_t* reference = blank();
        testsupport::ReferencePainter::repaint(reference, {area});
        const long pixels = testsupport::ReferencePainter::differenceWithin(painted, reference, {area}).pixels;
        cairo_surface_destroy(painted);
        cairo_surface_destroy(reference);
        return pixels;
    }
};

// A view that an animation shows away from its model place leaves nothing behind
// when it is removed, hidden or moved to another superview: the change marks where
// it shows, not only its model place.
TEST_F(IncrementalPaintingTest, AViewShownAwayFromItsModelPlaceLeavesNothingBehindWhenItGoes) {
    struct Case {
        const char* what;
        std::function<void(View& view, View& elsewhere)> change;
    };
    const Case cases[] = {
        {"removed", [](View& view, View&) { view.removeFromSuperview(); }},
        {"hidden", [](View& view, View&) { view.setHidden(true); }},
        {"moved to another superview",
         [](View& view, View& elsewhere) { elsewhere.addSubview(view.shared_from_this()); }},
    };
    for (const Case& c : cases) {
        auto window = makeKeyWindow();
        auto elsewhere = testsupport::filledView({500, 300, 100, 60}, Color::rgb(230, 230, 230));
        window->addSubview(elsewhere);
        auto view = testsupport::filledView({100, 180, 40, 40}, Color::red());
        window->addSubview(view);
        View::animate(1, 0, View::kAnimationRepeat | View::kAnimationCurveLinear, [&] { view->setCenter({520, 200}); });
        testsupport::IncrementalScreen screen;
        for (int frame = 0; frame < 11; ++frame) {
            advance(1.0 / 24);
            screen.frame();
        }
        c.change(*view, *elsewhere);
        advance(1.0 / 24);
        screen.frame();
        const auto stale = screen.staleness();
        EXPECT_FALSE(stale) << c.what << ": " << stale->report;
        testsupport::closeAllWindows();
    }
}

// A view that an animation resizes from or to a flat size repaints each frame of
// the resize: the flat end's content and shadow count, each apart, though neither
// paints anything at that end.
TEST_F(IncrementalPaintingTest, AResizeFromOrToAFlatSizeRepaintsEveryFrame) {
    struct Case {
        const char* what;
        ui::Size size;
        ui::Point center, anchor;
        double shadowOpacity, shadowRadius;
        ui::Size shadowOffset;
        double duration;
        Rect endBounds;
    };
    const Case cases[] = {
        {"to no height", {200, 60}, {200, 130}, {0.5, 0.5}, 0, 0, {}, 1, {0, 0, 200, 0}},
        {"to no height, a shadow with no blur", {26.76, 28.97}, {100, 100}, {0.2, 0.81}, 1, 0, {12, 0}, 1.5,
         {0, 0, 160, 0}},
        {"from no height, a blurred shadow", {200, 0}, {200, 100}, {0.5, 0.5}, 1, 2, {6, 6}, 1, {0, 0, 0, 60}},
    };
    for (const Case& c : cases) {
        auto window = makeKeyWindow();
        auto view = testsupport::filledView({}, Color::blue());
        view->layer().anchorPoint = c.anchor;
        view->setBounds({{}, c.size});
        view->setCenter(c.center);
        view->layer().shadowOpacity = c.shadowOpacity;
        view->layer().shadowRadius = c.shadowRadius;
        view->layer().shadowOffset = c.shadowOffset;
        window->addSubview(view);
        testsupport::IncrementalScreen screen;
        View::animate(c.duration, [&] { view->setBounds(c.endBounds); });
        const int frames = int(std::lround(c.duration * 30));
        const auto [staleFrames, first] = staleOfThirtyFrames(screen, frames);
        EXPECT_EQ(staleFrames, 0) << c.what << ": of " << frames << " frames; the first: " << first;
        testsupport::closeAllWindows();
    }
}

// A view with an uneven scale in its transform that a layer animation turns: the
// turn comes after the transform, so the view reaches as far as the transformed
// view's corners turn, for its marks and for the painter's partial repaints.
TEST_F(IncrementalPaintingTest, AnUnevenlyScaledViewThatTurnsIsMarkedAndRepaintedWhereverItTurns) {
    auto window = makeKeyWindow();
    auto view = testsupport::filledView({236, 150, 40, 20}, Color::rgb(20, 120, 40));  // centre (256, 160)
    view->setTransform(ui::AffineTransform::scale(0.5, 2));
    window->addSubview(view);
    testsupport::IncrementalScreen screen;
    testsupport::turnWithoutEnd(*view, 1);
    const auto [staleFrames, first] = staleOfThirtyFrames(screen);
    EXPECT_EQ(staleFrames, 0) << "of 30 frames; the first: " << first;

    // A quarter turn shows it 40 wide again; a repaint of its left end paints it.
    view->layer().removeAllAnimations();
    turnFrom(*view, M_PI / 2);
    EXPECT_EQ(pixelsARepaintMisses({236, 150, 4, 20}), 0);
}

// Views draw their content in their model bounds: while a resize shows smaller
// bounds, a repaint where the content lies still paints it.
TEST_F(IncrementalPaintingTest, ARepaintPaintsTheContentOfAViewWhoseResizeShowsItSmaller) {
    auto window = makeKeyWindow();
    auto swatch = std::make_shared<testsupport::Swatch>(Rect{20, 100, 20, 20});
    window->addSubview(swatch);
    View::animate(1, [&] { swatch->setFrame({20, 100, 200, 20}); });
    advance(0.1);
    EXPECT_EQ(pixelsARepaintMisses({200, 100, 20, 20}), 0);
}

namespace {

// What a random tree's views draw of their own: a fill in the model bounds, as a
// view's content is, and a strip above them that paintOverflow declares.
class RandomContent : public View {
public:
    RandomContent(Color color, double overflow) : color_(color), overflow_(overflow) {}
    void draw(cairo_t* cr) const override {
        const Rect b = bounds();
        if (b.width() > 4 && b.height() > 4) ui::Drawing::fillRect(cr, b.insetBy({2, 2, 2, 2}), color_);
        if (b.width() > 0)
            ui::Drawing::fillRect(cr, {b.x(), b.y() - overflow_, b.width() / 2, overflow_}, color_.withAlpha(0.6));
    }
    ui::EdgeInsets paintOverflow() const override { return {overflow_, 0, 0, 0}; }

private:
    Color color_;
    double overflow_;
};

// The random numbers of one seed.
class Dice {
public:
    explicit Dice(uint64_t seed) : engine_(seed) {}
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
    // 0 to n - 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool chance(double p) { return between(0, 1) < p; }
    Color color() { return Color::rgb(below(256), below(256), below(256), chance(0.3) ? between(0.2, 0.9) : 1.0); }
    template <typename T>
    const T& pick(const std::vector<T>& list) {
        return list[size_t(below(int(list.size())))];
    }

private:
    std::mt19937_64 engine_;
};

uint64_t environmentNumber(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// One random tree in a window, with the random changes the test makes to it. Every
// step is written to a log, so that a failure says how the tree came to be so.
class RandomScene {
public:
    RandomScene(Dice& dice, std::shared_ptr<ui::Window> window) : dice_(dice), window_(std::move(window)) {
        stage_ = std::make_shared<View>(ui::Screen::bounds());
        window_->addSubview(stage_);
        // Most on the stage itself, so that it often holds enough subviews to look
        // them up in its spatial index; the others nested up to a few levels.
        const int count = 65 + dice_.below(96);
        log_ << count << " views:\n";
        const double onStage = dice_.chance(0.5) ? 0.95 : 0.6;
        for (int i = 0; i < count; ++i) {
            const auto parent = views_.empty() || dice_.chance(onStage) ? stage_ : dice_.pick(views_);
            auto view = makeView(parent != stage_);
            parent->addSubview(view);
            views_.push_back(view);
            if (dice_.chance(0.25)) {
                log_ << "  " << name(*view) << " animates:\n";
                animate(*view);
            }
        }
    }

    // One to three random changes, each alone or inside an animation block.
    void change(int frame) {
        log_ << "before frame " << frame << ":\n";
        for (int n = 1 + dice_.below(3); n > 0; --n) {
            auto view = shownOrNot();
            if (!dice_.chance(0.3)) {
                changeOne(view);
                continue;
            }
            const double duration = dice_.pick(std::vector<double>{0.15, 0.4, 1});
            const unsigned options = optionsOfBlock();
            log_ << "  in a block of " << duration << " s, options " << options << ":\n";
            View::animate(duration, dice_.chance(0.2) ? 0.1 : 0, options, [&] { changeOne(view); });
        }
    }

    std::string log() const { return log_.str(); }

private:
    std::shared_ptr<View> makeView(bool nested) {
        std::shared_ptr<View> view;
        if (dice_.chance(0.2))
            view = std::make_shared<RandomContent>(dice_.color(), dice_.chance(0.5) ? 6 : 0);
        else
            view = std::make_shared<View>();
        if (dice_.chance(0.1)) view->layer().anchorPoint = {dice_.between(0, 1), dice_.between(0, 1)};
        view->setFrame(randomFrame(nested));
        if (dice_.chance(0.8)) view->setBackgroundColor(dice_.color());
        if (dice_.chance(0.06)) view->setAlpha(dice_.chance(0.2) ? 0 : dice_.between(0.3, 0.9));
        if (dice_.chance(0.3)) view->layer().cornerRadius = dice_.between(0, 20);
        if (dice_.chance(0.2)) {
            view->layer().borderWidth = dice_.between(1, 4);
            view->layer().borderColor = dice_.color();
        }
        if (dice_.chance(0.25)) setShadow(*view);
        if (dice_.chance(0.2)) view->setClipsToBounds(true);
        if (dice_.chance(0.05)) {
            view->layer().maskedCorners = unsigned(1 + dice_.below(15));
            view->layer().maskCornerRadii = {dice_.between(2, 15), dice_.between(2, 15)};
        }
        if (dice_.chance(0.25)) view->setTransform(randomTransform());
        if (dice_.chance(0.05)) view->setHidden(true);
        return view;
    }

    // Now and then flat.
    Rect randomFrame(bool nested) {
        const double w = dice_.chance(0.1) ? 0 : dice_.between(4, nested ? 90 : 160);
        const double h = dice_.chance(0.1) ? 0 : dice_.between(4, nested ? 90 : 160);
        if (nested) return {dice_.between(-40, 120), dice_.between(-40, 120), w, h};
        return {dice_.between(-120, 720), dice_.between(-80, 420), w, h};
    }

    // Now and then squashed flat.
    ui::AffineTransform randomTransform() {
        const double sx = dice_.chance(0.03) ? 0 : dice_.between(0.3, 2);
        const double sy = dice_.chance(0.5) ? sx : dice_.between(0.3, 2);
        ui::AffineTransform t = ui::AffineTransform::scale(sx, sy);
        if (dice_.chance(0.3)) t = t.concat({1, 0, dice_.between(-0.8, 0.8), 1, 0, 0});
        return t.concat(ui::AffineTransform::rotation(dice_.between(-M_PI, M_PI)))
            .concat(ui::AffineTransform::translation(dice_.between(-30, 30), dice_.between(-30, 30)));
    }

    // Now and then with no blur.
    void setShadow(View& view) {
        view.layer().shadowOpacity = dice_.between(0.3, 1);
        view.layer().shadowRadius = dice_.chance(0.3) ? 0 : dice_.between(0, 8);
        view.layer().shadowOffset = {dice_.between(-6, 6), dice_.between(-6, 6)};
        view.layer().shadowColor = dice_.color();
    }

    unsigned optionsOfBlock() {
        unsigned options = unsigned(dice_.below(4)) << 16;
        if (dice_.chance(0.3)) options |= View::kAnimationRepeat;
        if (dice_.chance(0.3)) options |= View::kAnimationAutoreverse;
        return options;
    }

    // A block animation of geometry, opacity or colour, or a keyed layer animation:
    // a turn, a scale, a move, a fade or a flip; finite or without end.
    void animate(View& view) {
        const int kind = dice_.below(8);
        if (kind < 3) {
            const double duration = dice_.between(0.2, 1.5);
            auto changes = [&] {
                for (int n = 1 + dice_.below(2); n > 0; --n) changeGeometryOrLook(view);
            };
            if (kind == 2) {
                View::animateWithSpring(duration, 0, dice_.between(0.3, 1), dice_.between(0, 3), optionsOfBlock(),
                                        changes);
            } else {
                View::animate(duration, dice_.chance(0.2) ? 0.2 : 0, optionsOfBlock(), changes);
            }
            return;
        }
        ui::LayerAnimation a;
        a.duration = dice_.between(0.2, 1.5);
        a.repeatCount = dice_.chance(0.5) ? ui::LayerAnimation::kRepeatForever : 1 + dice_.below(2);
        a.autoreverses = dice_.chance(0.3);
        const char* key = "keyed";
        switch (kind) {
            case 3:
                a.keyPath = "transform.rotation.z";
                a.fromValue = dice_.between(-3, 3);
                a.toValue = dice_.between(-6, 6);
                break;
            case 4:
                a.keyPath = "transform.scale";
                a.fromValue = dice_.chance(0.2) ? 0 : dice_.between(0.2, 2);
                a.toValue = dice_.between(0.2, 2);
                break;
            case 5: {
                a.keyPath = "position";
                const ui::Point c = view.center();
                a.fromValue = base::Value::array({c.x + dice_.between(-150, 150), c.y + dice_.between(-100, 100)});
                a.toValue = base::Value::array({c.x + dice_.between(-150, 150), c.y + dice_.between(-100, 100)});
                break;
            }
            case 6:
                a.keyPath = "opacity";
                a.fromValue = dice_.between(0, 1);
                a.toValue = dice_.between(0, 1);
                break;
            default: {
                const char* sides[] = {ui::LayerAnimation::kTransitionFromRight,
                                       ui::LayerAnimation::kTransitionFromTop};
                a = ui::LayerAnimation::transition(ui::LayerAnimation::kTransitionFlip, sides[dice_.below(2)],
                                                   dice_.between(0.2, 1));
                key = "flip";
            }
        }
        log_ << "  " << name(view) << " keyed " << a.keyPath << "\n";
        view.layer().addAnimation(std::move(a), key);
    }

    void changeGeometryOrLook(View& view) {
        switch (dice_.below(6)) {
            case 0: {
                const ui::Point c{view.center().x + dice_.between(-150, 150),
                                  view.center().y + dice_.between(-100, 100)};
                log_ << "  " << name(view) << " centre " << c.x << ", " << c.y << "\n";
                view.setCenter(c);
                break;
            }
            case 1: {
                const Rect b{dice_.chance(0.2) ? dice_.between(-20, 20) : 0, 0,
                             dice_.chance(0.25) ? 0 : dice_.between(0, 200),
                             dice_.chance(0.25) ? 0 : dice_.between(0, 200)};
                log_ << "  " << name(view) << " bounds " << b << "\n";
                view.setBounds(b);
                break;
            }
            case 2: {
                log_ << "  " << name(view) << " transform\n";
                view.setTransform(dice_.chance(0.3) ? ui::AffineTransform{} : randomTransform());
                break;
            }
            case 3: {
                const double alpha = dice_.chance(0.2) ? 0 : dice_.between(0.2, 1);
                log_ << "  " << name(view) << " alpha " << alpha << "\n";
                view.setAlpha(alpha);
                break;
            }
            case 4: {
                log_ << "  " << name(view) << " background colour\n";
                view.setBackgroundColor(dice_.chance(0.2) ? Color::clear() : dice_.color());
                break;
            }
            default: {
                const Rect f = randomFrame(view.superviewPointer() != stage_.get());
                log_ << "  " << name(view) << " frame " << f << "\n";
                view.setFrame(f);
            }
        }
    }

    void changeOne(const std::shared_ptr<View>& view) {
        switch (dice_.below(12)) {
            case 0:
            case 1:
                changeGeometryOrLook(*view);
                break;
            case 2:
                log_ << "  " << name(*view) << (view->isHidden() ? " shown\n" : " hidden\n");
                view->setHidden(!view->isHidden());
                break;
            case 3:
                log_ << "  " << name(*view) << " clips " << !view->clipsToBounds() << "\n";
                view->setClipsToBounds(!view->clipsToBounds());
                break;
            case 4:
                log_ << "  " << name(*view) << " removed\n";
                view->removeFromSuperview();
                break;
            case 5: {
                // Into another view of the tree, or back into it when it was out.
                std::vector<std::shared_ptr<View>> parents{stage_};
                for (const auto& v : views_) {
                    if (v != view && v->window() && !v->isDescendantOf(view.get())) parents.push_back(v);
                }
                const auto parent = dice_.pick(parents);
                const size_t index = size_t(dice_.below(int(parent->subviews().size()) + 1));
                log_ << "  " << name(*view) << " into " << (parent == stage_ ? "the stage" : name(*parent)) << " at "
                     << index << "\n";
                parent->insertSubviewAt(view, index);
                break;
            }
            case 6: {
                auto made = makeView(view->window() != nullptr);
                views_.push_back(made);
                log_ << "  " << name(*made) << " made";
                if (view->window()) {
                    log_ << " in " << name(*view) << "\n";
                    view->addSubview(made);
                } else {
                    log_ << " on the stage\n";
                    stage_->addSubview(made);
                }
                break;
            }
            case 7:
                log_ << "  " << name(*view) << " animates:\n";
                animate(*view);
                break;
            case 8:
                log_ << "  " << name(*view) << " animations ended\n";
                view->layer().removeAllAnimations();
                break;
            case 9:
                log_ << "  " << name(*view) << " layer look\n";
                if (dice_.chance(0.3))
                    setShadow(*view);
                else if (dice_.chance(0.5))
                    view->layer().cornerRadius = dice_.between(0, 30);
                else
                    view->layer().borderWidth = dice_.chance(0.3) ? 0 : dice_.between(1, 6);
                break;
            case 10:
                if (auto parent = view->superview()) {
                    log_ << "  " << name(*view) << " brought to the front\n";
                    parent->bringSubviewToFront(view.get());
                }
                break;
            default: {
                Rect b = view->bounds();
                b.origin = {dice_.between(-40, 40), dice_.between(-40, 40)};
                log_ << "  " << name(*view) << " bounds origin " << b.origin.x << ", " << b.origin.y << "\n";
                view->setBounds(b);
            }
        }
    }

    // Any view made, mostly one in the tree.
    std::shared_ptr<View> shownOrNot() {
        for (int attempt = 0; attempt < 4; ++attempt) {
            auto view = dice_.pick(views_);
            if (view->window()) return view;
        }
        return dice_.pick(views_);
    }

    std::string name(const View& view) const {
        for (size_t i = 0; i < views_.size(); ++i) {
            if (views_[i].get() == &view) return "view " + std::to_string(i);
        }
        return "?";
    }

    Dice& dice_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<View> stage_;
    std::vector<std::shared_ptr<View>> views_;
    std::ostringstream log_;
};

}  // namespace

// Random trees of 65 to 160 views, with random animations (block and keyed, finite
// and without end) and random changes between frames (moves, resizes, transforms,
// hiding, opacity, clips, removals, moves to other superviews, new views, the
// layer's look); sizes and shadow radii are now and then exactly zero (flat views,
// resizes to and from a flat size, shadows with no blur). After every frame, each
// area the frame repainted holds what a painting with no culling, no painting reach
// and no index paints there (testsupport::ReferencePainter), the whole incremental
// picture is the one that painting keeps up through the same areas, and all that
// changed in a full reference painting since the last frame lies in the areas
// repainted (else it is stale paint). (A full painting compared with the picture
// itself would differ a little where an edge crosses the border of an earlier
// repaint: Cairo smooths such an edge otherwise under another clip.)
//
// CI runs a fixed seed: four trees, one under the sanitizers (scripts/test sets
// GAMEHOST_PAINT_TREES there). A longer run by hand: GAMEHOST_PAINT_SEED=<first seed>
// GAMEHOST_PAINT_TREES=<how many trees> (each tree takes the next seed), e.g.
//   GAMEHOST_PAINT_SEED=1000 GAMEHOST_PAINT_TREES=500 build/tests/platform_tests
//     --gtest_filter='IncrementalPaintingTest.RandomTrees*'
// A failure names its seed; GAMEHOST_PAINT_TREES=1 with that seed runs that tree alone.
TEST_F(IncrementalPaintingTest, RandomTreesPaintEveryFrameAsAReferencePainting) {
    constexpr int kFrames = 40;
    const uint64_t firstSeed = environmentNumber("GAMEHOST_PAINT_SEED", 1);
    const uint64_t trees = environmentNumber("GAMEHOST_PAINT_TREES", 4);
    const double steps[] = {1.0 / 60, 1.0 / 30, 0.07, 0.2, 0.5};
    using testsupport::ReferencePainter;
    // Points as pixels: stale paint of half a point still shows as a pixel that
    // differs, and the pictures cost a quarter of the host's.
    const int scale = 1;
    for (uint64_t seed = firstSeed; seed < firstSeed + trees; ++seed) {
        Dice dice(seed);
        RandomScene scene(dice, makeKeyWindow());
        testsupport::IncrementalScreen screen(scale);
        // The picture as the reference painter keeps it up in the same areas, and the
        // screen painted whole at the last frame.
        cairo_surface_t* kept = ReferencePainter::paintScreen(scale);
        cairo_surface_t* before = ReferencePainter::paintScreen(scale);
        cairo_surface_t* now = ReferencePainter::paintScreen(scale);
        for (int frame = 1; frame <= kFrames; ++frame) {
            scene.change(frame);
            advance(steps[dice.below(int(std::size(steps)))]);
            const std::vector<Rect> repainted = screen.frame();
            ReferencePainter::repaint(kept, repainted);
            ReferencePainter::repaint(now, {ui::Screen::bounds()});
            std::ostringstream fault;
            Rect where;
            if (const auto d = ReferencePainter::differenceWithin(screen.picture(), kept, repainted); d.pixels > 0) {
                fault << "the frame's repaint paints " << d.pixels << " pixels otherwise than the reference, within "
                      << d.area << ", " << d.first;
                where = d.area;
            } else if (const auto d = ReferencePainter::differenceOutside(screen.picture(), kept, {}); d.pixels > 0) {
                fault << "the picture differs from the reference's outside the repainted areas: " << d.pixels
                      << " pixels within " << d.area << ", " << d.first;
                where = d.area;
            } else if (const auto d = ReferencePainter::differenceOutside(now, before, repainted); d.pixels > 0) {
                fault << "stale paint: " << d.pixels << " pixels changed outside the marked areas, within " << d.area
                      << ", " << d.first;
                where = d.area;
            }
            std::swap(before, now);
            if (!fault.str().empty()) {
                std::ostringstream areas;
                for (const Rect& area : repainted) areas << " " << area;
                ADD_FAILURE() << "seed " << seed << ", frame " << frame << ": " << fault.str()
                              << "\nrepainted:" << areas.str() << "\nthe views there, front to back:\n"
                              << gfx::RepaintCheck::viewsCovering(where) << "the steps:\n"
                              << scene.log();
                break;
            }
        }
        cairo_surface_destroy(kept);
        cairo_surface_destroy(before);
        cairo_surface_destroy(now);
        testsupport::closeAllWindows();
        if (HasFailure()) return;
    }
}
