#pragma once

namespace ui {
class Button;
}

// Where a button shows its image against its title: the title and image insets
// worked out from the image's size and the title's natural size, with space
// points between the two. Class operations only; main queue.
class JVImageTitleSpacing {
public:
    enum Style {
        kImageTop = 0,
        kImageLeft = 1,
        kImageBottom = 2,
        kImageRight = 3,
    };

    // Any other style sets both insets to zero.
    static void layoutButtonWithEdgeInsetsStyle(ui::Button& button, int style, double imageTitleSpace);
};
