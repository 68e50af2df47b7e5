#pragma once

#include "platform/ui/Button.h"

// A button of the interface files that stands its image centred above its title
// once it wakes with its image and title set: insets of 5 points beyond the other
// part on each (style 0 with a space of 10, JVImageTitleSpacing). Main queue.
class HVJImageTitleBtn : public ui::Button {
public:
    using ui::Button::Button;

    static constexpr double kImageTitleSpace = 10;

    void awakeFromNib();
};
