#pragma once

#include "platform/ui/Button.h"

namespace ui {

// A button whose touch area reaches beyond its bounds by the touch-area insets
// (each edge moved outwards by its value), so a small button takes the touches
// around it. Touches still reach it only where its superview takes them.
class TouchAreaButton : public Button {
public:
    using Button::Button;

    EdgeInsets touchAreaInsets() const { return touchAreaInsets_; }
    void setTouchAreaInsets(EdgeInsets insets) { touchAreaInsets_ = insets; }

    bool pointInside(Point point) const override;

private:
    EdgeInsets touchAreaInsets_;
};

}  // namespace ui
