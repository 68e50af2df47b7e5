#pragma once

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
// Expects the picture that screen's frames kept to show what a full painting shows;
// a failure names when (the case and the step) and where the paint is stale.
void expectNoStalePaint(const IncrementalScreen& screen, const std::string& when);

}  // namespace testsupport
