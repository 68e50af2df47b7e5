/*
 * Widens hit testing by moving each edge out by its inset: 10 on every side makes a 20 by 20
 * button answer over 40 by 40.
 */
#include "platform/ui/TouchAreaButton.h"

namespace ui {

bool TouchAreaButton::pointInside(Point point) const {
    const Rect b = bounds();
    const Rect area{b.x() - touchAreaInsets_.left, b.y() - touchAreaInsets_.top,
                    b.width() + touchAreaInsets_.left + touchAreaInsets_.right,
                    b.height() + touchAreaInsets_.top + touchAreaInsets_.bottom};
    return area.contains(point);
}

}  // namespace ui
