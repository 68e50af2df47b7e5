#include "platform/ui/DirtyRegion.h"

#include <algorithm>

#include "platform/base/MainThread.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

struct State {
    std::vector<Rect> areas;
    std::function<void()> observer;
};

State& state() {
    BASE_ASSERT_MAIN_THREAD();
    static State s;
    return s;
}

// A view that animates counts as shown: its last frames of a fade out (and a model
// alpha of 0 while it fades) still repaint.
bool isShown(const View& view) {
    return !view.isHidden() && (!view.layer().animations().empty() || view.alpha() >= 0.01);
}

// Where what view paints can show: visible (in its superview's coordinates, the
// screen cut by the ancestors that clip) in its bounds coordinates, cut by its own
// bounds when it clips its subviews. A view whose layer animations run shows
// through more than one transform and bounds: nothing is left out below it.
Rect visibleInside(const View& view, const Rect& visible) {
    const AffineTransform toSuperview = view.transformToSuperview();
    const Rect everywhere(-1e9, -1e9, 2e9, 2e9);
    // A view squashed flat has no inverse to look through either.
    if (!view.layer().animations().empty() || !toSuperview.invertible()) return everywhere;
    Rect inside = toSuperview.inverted().apply(visible);
    if (view.clipsToBounds() || view.layer().maskedCorners) inside = inside.intersection(view.bounds());
    return inside;
}

// Whether an animation of the subtree shows (View::markAnimationFrame); visible is
// where view's painting can show, in its bounds coordinates. Only the subtrees
// where an animation runs and whose painting reach meets visible are visited: an
// animation elsewhere cannot show.
bool markAnimations(View& view, const Rect& visible) {
    if (!isShown(view)) return false;
    bool running = false;
    if (!view.layer().animations().empty() || view.animatesContent()) running = view.markAnimationFrame();
    view.forEachSubviewReaching(visible, [&](View& sub) {
        if (sub.animatesInSubtree()) running = markAnimations(sub, visibleInside(sub, visible)) || running;
        return true;
    });
    return running;
}

}  // namespace

void DirtyRegion::add(const Rect& screenArea) {
    if (screenArea.isEmpty()) return;
    auto& areas = state().areas;
    const bool wasEmpty = areas.empty();
    // Merge with every area it touches until none overlaps another.
    Rect merged = screenArea;
    for (bool again = true; again;) {
        again = false;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            if (!it->intersects(merged)) continue;
            merged = merged.unionWith(*it);
            areas.erase(it);
            again = true;
            break;
        }
    }
    if (areas.size() >= kMaxAreas) {
        for (const Rect& area : areas) merged = merged.unionWith(area);
        areas.clear();
    }
    areas.push_back(merged);
    if (wasEmpty && state().observer) state().observer();
}

void DirtyRegion::addScreen() { add(Screen::bounds()); }

bool DirtyRegion::isEmpty() { return state().areas.empty(); }

const std::vector<Rect>& DirtyRegion::areas() { return state().areas; }

Rect DirtyRegion::bounds() {
    Rect all;
    for (const Rect& area : state().areas) all = all.unionWith(area);
    return all;
}

std::vector<Rect> DirtyRegion::take() { return std::exchange(state().areas, {}); }

bool DirtyRegion::markAnimationFrames() {
    bool running = false;
    for (const auto& window : Window::windows()) {
        if (!window->animatesInSubtree()) continue;
        // The screen in the window's coordinates, as View::screenArea places them.
        const Rect frame = window->frame();
        const Rect bounds = window->bounds();
        Rect visible = Screen::bounds().offsetBy(bounds.x() - frame.minX(), bounds.y() - frame.minY());
        if (window->clipsToBounds() || window->layer().maskedCorners) visible = visible.intersection(bounds);
        running = markAnimations(*window, visible) || running;
    }
    return running;
}

void DirtyRegion::setObserver(std::function<void()> observer) { state().observer = std::move(observer); }

}  // namespace ui
