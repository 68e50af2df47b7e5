#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace fuzz {

// What a player can tap on the screen: in every visible window, back to front, each
// shown view that takes touches and is an enabled control, a list or grid cell or
// carries a gesture recogniser (a view under a hidden or touch-less one is left
// out, as it cannot be reached).
std::vector<std::shared_ptr<ui::View>> tappableViews();

// Taps the view that choice picks of views (choice modulo their count) through the
// windows' touch routing, so a covered view does not get the tap; nothing when
// there are none.
void tapOne(const std::vector<std::shared_ptr<ui::View>>& views, uint8_t choice);

// Lays out every visible window and paints the screen into a small surface, as the
// host does for a frame: the painter reads the texts, images and colours that the
// screens took from outside input.
void paintScreen();

}  // namespace fuzz
