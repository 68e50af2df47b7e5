#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui

namespace host {

// What a player sees of the visible windows: the part of a view that lies inside
// its window and the ancestors that clip it, what lies in front of it and paints
// over it, and the pictures still on their way. The demo walk asks it before it
// counts a view or a page's text as shown, and before it takes a screenshot. Main
// queue only.
class Sight {
public:
    // Of what a view paints, the share that may be painted over by what lies in
    // front and still count as uncovered: the anti-aliased edge of a neighbour.
    static constexpr double kCoveredShare = 0.02;

    // The part of the view that shows, in its window's coordinates: inside its
    // window and every ancestor that clips (a page scrolled out of a pager is not on
    // screen); empty when none of it shows. A button docked half off the screen
    // edge shows its inner half. By the model values, as touches go.
    static ui::Rect shownRect(const ui::View& view);
    // The same part as the player sees it now: by what the view and its ancestors
    // show, their running animations applied (a coin falling from its start to the
    // place its model already holds, a pop-up sliding in), as the painter draws
    // them; empty too while the view or an ancestor shows as good as transparent.
    static ui::Rect seenRect(const ui::View& view);
    // Whether view lies in front of target, over it where they overlap: in a window
    // above target's, or later in the tree of the same window without holding target
    // or being held by it.
    static bool liesInFront(const ui::View& view, const ui::View& target);
    // What covers area (in target's window coordinates, inside target's shown part):
    // when the views in front of target (the later subviews of each of its
    // ancestors, and the windows above its own), as they are shown now, paint over
    // more than kCoveredShare of what target itself paints in area (a label's
    // glyphs; all of area when target paints nothing there, as a page whose own
    // widget draws it), the one of them that paints over the most of it; else
    // nullptr. A clear view in front paints nothing and covers nothing; a tinted
    // one (a dimming cover) does; a page in front counts by its background.
    static std::shared_ptr<ui::View> coverOver(const ui::View& target, const ui::Rect& area);
    // An image view of a visible window that shows and is still loading its image
    // (the placeholder stands in for it meanwhile); nullptr when none is.
    static std::shared_ptr<ui::ImageView> imageOnItsWay();
};

}  // namespace host
