#include "tests/fuzz/FuzzScreen.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/gfx/Painter.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ReusableCell.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

namespace fuzz {

namespace {

// Small enough to paint quickly, large enough that every view is drawn.
constexpr double kPaintScale = 0.25;

void collect(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::View>>& found) {
    if (view->isHidden() || !view->isUserInteractionEnabled()) return;
    const auto control = std::dynamic_pointer_cast<ui::Control>(view);
    const auto& recognizers = view->gestureRecognizers();
    if ((control && control->isEnabled()) || std::dynamic_pointer_cast<ui::ReusableCell>(view) ||
        std::any_of(recognizers.begin(), recognizers.end(),
                    [](const auto& r) { return std::dynamic_pointer_cast<ui::TapGestureRecognizer>(r); })) {
        found.push_back(view);
    }
    for (const auto& sub : view->subviews()) collect(sub, found);
}

// Where a view is: a view built again in its place (a list's row reloaded, an
// option redrawn as chosen) is at the same place as the one it replaces.
struct Place {
    std::type_index type;
    ui::Rect frame;  // in its window
    std::string label;
    bool operator<(const Place& other) const {
        const auto key = [](const Place& p) {
            return std::make_tuple(p.type, p.frame.x(), p.frame.y(), p.frame.width(), p.frame.height(), p.label);
        };
        return key(*this) < key(other);
    }
};

Place placeOf(const ui::View& view) {
    const ui::Point origin = view.convertPointToView(view.bounds().origin, nullptr);
    return {std::type_index(typeid(view)),
            {origin.x, origin.y, view.bounds().width(), view.bounds().height()},
            view.accessibilityLabel()};
}

// How often the views at one place are tapped at most, over the rounds: a few taps
// where a tap reaches them (a questionnaire's next step), two where something in
// front of them takes the tap. A view built again in its place counts as the same.
struct Taps {
    int reached = 0;
    int missed = 0;
};
constexpr int kReachesPerPlace = 3;
constexpr int kMissesPerPlace = 2;

// Whether a tap at the view's centre reaches it (or a view inside it) in its
// window: nothing of the window in front of it there (a pop-up, a cover).
bool reachable(const std::shared_ptr<ui::View>& view) {
    ui::Window* window = view->window();
    if (!window) return false;
    window->layoutIfNeeded();
    const std::shared_ptr<ui::View> hit = window->hitTest(view->convertPointToView(view->bounds().center(), nullptr));
    return hit && (hit == view || hit->isDescendantOf(view.get()));
}

// The tappable views, back to front.
std::vector<std::shared_ptr<ui::View>> tappableViews() {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& window : ui::Window::windows()) collect(window, found);
    return found;
}

}  // namespace

void tapEverything(size_t maxTaps, const std::function<void()>& between) {
    // The views tapped in this round, held until it ends, so that a view freed on
    // the way cannot come back as another at the same address.
    std::vector<std::shared_ptr<ui::View>> tapped;
    std::map<Place, Taps> places;
    const auto due = [&](const std::shared_ptr<ui::View>& view) {
        if (std::find(tapped.begin(), tapped.end(), view) != tapped.end() || !reachable(view)) return false;
        const Taps& taps = places[placeOf(*view)];
        return taps.reached < kReachesPerPlace && taps.missed < kMissesPerPlace;
    };
    int round = 0;
    bool reachedThisRound = false;
    size_t taps = 0;
    std::vector<std::shared_ptr<ui::View>> before;
    while (taps < maxTaps) {
        const std::vector<std::shared_ptr<ui::View>> views = tappableViews();
        std::vector<std::shared_ptr<ui::View>> fresh;
        std::vector<std::shared_ptr<ui::View>> rest;
        for (const auto& view : views) {
            if (!due(view)) continue;
            const bool isNew = std::find(before.begin(), before.end(), view) == before.end();
            (isNew ? fresh : rest).push_back(view);
        }
        before = views;
        // What the last tap brought up (a pop-up, a pushed screen) comes first.
        // The rounds go from the front and from the back by turns, so that a
        // screen's close button (the navigation bar's is behind the screen) and a
        // pop-up's take turns at coming first and last.
        const std::vector<std::shared_ptr<ui::View>>& pool = fresh.empty() ? rest : fresh;
        if (pool.empty()) {
            // Another round while taps reach their views: a view gets its turn
            // again, as what the round's taps did may have changed what it does
            // (a tier chosen, a step further, a cover taken off).
            if (!reachedThisRound) return;
            tapped.clear();
            reachedThisRound = false;
            ++round;
            continue;
        }
        const std::shared_ptr<ui::View> next = round % 2 == 0 ? pool.back() : pool.front();
        ++taps;
        Taps& counts = places[placeOf(*next)];
        const std::shared_ptr<ui::View> took = testsupport::tap(next);
        const bool hit = took && (took == next || took->isDescendantOf(next.get()));
        tapped.push_back(next);
        ++(hit ? counts.reached : counts.missed);
        reachedThisRound = reachedThisRound || hit;
        between();
    }
}

void paintScreen() {
    for (const auto& window : ui::Window::windows()) window->layoutIfNeeded();
    cairo_surface_destroy(gfx::Painter::renderScreen(kPaintScale));
}

}  // namespace fuzz
