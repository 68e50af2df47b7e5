#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace fuzz {

// Taps, one after another through the windows' touch routing, every view a player
// can tap, in rounds: each round taps every view tappable when its turn comes,
// once, those that a tap brings up (pop-ups, pushed screens) first, the rest from
// the front and from the back by turns; another round follows while a round's
// taps reach their views, as they may have changed what the others do (a tier
// chosen, a step further, a cover taken off). A place on screen gets three taps
// that reach it at most and two that something in front of it takes, all places
// maxTaps at most; after each tap, between() lets the caller run what is due.
// Tappable: in a visible window, shown, taking touches, not covered at its centre
// by anything of its window, and an enabled control, a list or grid cell or
// carrying a tap recogniser (a view under a hidden or touch-less one cannot be
// reached).
void tapEverything(size_t maxTaps, const std::function<void()>& between);

// Lays out every visible window and paints the screen into a small surface, as the
// host does for a frame: the painter reads the texts, images and colours that the
// screens took from outside input.
void paintScreen();

}  // namespace fuzz
