#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "tests/support/IncrementalScreen.h"

namespace testsupport {

// The pieces the platform's painting tests build their scenes and checks from.

// A plain view at frame whose background is color.
std::shared_ptr<ui::View> filledView(ui::Rect frame, ui::Color color);
// Success when the picture that screen's frames kept shows what a full painting
// shows; else a failure that says where the paint is stale and the views there.
testing::AssertionResult showsNoStalePaint(const IncrementalScreen& screen);
// The pixel at point (screen points) of a full painting of the visible windows, in
// eight hexadecimal digits ARGB (premultiplied), as the repaint check names pixels.
std::string screenPixelAt(ui::Point point);

}  // namespace testsupport
