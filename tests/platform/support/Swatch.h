#pragma once

#include <cairo.h>

#include "platform/ui/Color.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace testsupport {

// A patch of one colour that the view draws itself (View::draw) over its bounds and
// the overflow it declares. Colour and overflow are plain members: a test that
// changes them marks nothing unless it calls setNeedsDisplay, so it can make stale
// paint on purpose. Header only: the platform tests and the host's window tests use
// it. Main thread.
class Swatch : public ui::View {
public:
    using View::View;

    void draw(cairo_t* cr) const override {
        ui::Drawing::fillRect(cr, bounds().insetBy({-overflow.top, -overflow.left, -overflow.bottom, -overflow.right}),
                              color);
    }
    ui::EdgeInsets paintOverflow() const override { return overflow; }

    ui::Color color = ui::Color::red();
    ui::EdgeInsets overflow;
};

}  // namespace testsupport
