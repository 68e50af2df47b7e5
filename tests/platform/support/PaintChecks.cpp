#include "tests/platform/support/PaintChecks.h"

namespace testsupport {

std::shared_ptr<ui::View> filledView(ui::Rect frame, ui::Color color) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

testing::AssertionResult showsNoStalePaint(const IncrementalScreen& screen) {
    const auto stale = screen.staleness();
    if (!stale) return testing::AssertionSuccess();
    return testing::AssertionFailure() << stale->report;
}

}  // namespace testsupport
