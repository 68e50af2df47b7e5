#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Color.h"

// The sample pictures the game-service server hands for its prize items and
// recommended games: one distinct picture per id, a rounded tile in the id's own
// colour with the id's number on a dark band over a white symbol, drawn with Cairo
// and encoded as PNG. Items show one of five prize symbols (coin, gem, star,
// shield, gift box) by id; games show a play sign. Safe to call from any thread.
class SamplePicture {
public:
    enum class Kind { Item, Game };

    // Width and height in pixels (scale 1).
    static constexpr int kSize = 96;

    // The tile's colour of an id: neighbouring ids get far-apart hues. The tile
    // shows it unshaded beside the symbol, under the gloss of its upper part.
    static ui::Color colour(uint64_t id);
    // The PNG bytes of the picture of the id.
    static std::string png(Kind kind, uint64_t id);
};
