#pragma once

#include "platform/ui/View.h"

namespace testsupport {

// A view that counts how often it is asked where it paints (ui::View::paintOverflow).
// Whatever looks at a view's painting (the painter, a frame, the page placer) asks
// it, so the count, shared by all of them, shows how many were looked at.
class CountingCell : public ui::View {
public:
    using View::View;
    ui::EdgeInsets paintOverflow() const override {
        ++asked;
        return {};
    }
    static inline int asked = 0;
};

}  // namespace testsupport
