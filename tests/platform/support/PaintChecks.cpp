#include "tests/platform/support/PaintChecks.h"

#include <gtest/gtest.h>

namespace testsupport {

std::shared_ptr<ui::View> filledView(ui::Rect frame, ui::Color color) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

void expectNoStalePaint(const IncrementalScreen& screen, const std::string& when) {
    const auto stale = screen.staleness();
    EXPECT_FALSE(stale) << when << ": " << stale->report;
}

}  // namespace testsupport
