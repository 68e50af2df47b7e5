#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace fuzz {

// Taps, one after another through the windows' touch routing, every view a player
// can tap when its turn comes, each once, and those that appear on the way
// (pop-ups, pushed screens), at most maxTaps; after each tap, between() lets the
// caller run what is due. Tappable: in a visible window, shown, taking touches
// and an enabled control, a list or grid cell or carrying a gesture recogniser (a
// view under a hidden or touch-less one cannot be reached). A covered view does
// not get its tap.
void tapEverything(size_t maxTaps, const std::function<void()>& between);

// Lays out every visible window and paints the screen into a small surface, as the
// host does for a frame: the painter reads the texts, images and colours that the
// screens took from outside input.
void paintScreen();

}  // namespace fuzz
