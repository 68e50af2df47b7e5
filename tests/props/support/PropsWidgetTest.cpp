/*
 * Supplies the widget tests with bundled images, sample prize items and a tolerant comparison of
 * frames and points.
 */
#include "tests/props/support/PropsWidgetTest.h"

#include <cmath>
#include <sstream>

namespace testsupport {

namespace {

constexpr double kTolerance = 1e-6;

}  // namespace

void PropsWidgetTest::SetUp() {
    PropsBootTest::SetUp();
    copyPropsImages();
}

// The icon's file name comes from the amount: 5 gives "5.png". Items with different amounts
// therefore have different icon addresses, and items with equal amounts share one.
Items PropsWidgetTest::item(const std::string& name, int64_t amount, const std::string& desc) {
    Items it;
    it.name = name;
    it.amount = amount;
    it.desc = desc;
    it.icon = "https://cdn.test/icons/" + std::to_string(amount) + ".png";
    return it;
}

::testing::AssertionResult PropsWidgetTest::near(const ui::Rect& actual, const ui::Rect& expected) {
    // The limit is strict and applies to each number separately, so a NaN in either rectangle
    // makes the comparison fail.
    if (std::fabs(actual.x() - expected.x()) < kTolerance && std::fabs(actual.y() - expected.y()) < kTolerance &&
        std::fabs(actual.width() - expected.width()) < kTolerance &&
        std::fabs(actual.height() - expected.height()) < kTolerance) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", " << actual.height()
        << ") is not (" << expected.x() << ", " << expected.y() << ", " << expected.width() << ", "
        << expected.height() << ")";
    return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult PropsWidgetTest::near(const ui::Point& actual, const ui::Point& expected) {
    // Points are compared as rectangles of zero size, so a failure message shows two extra zeros
    // after the coordinates.
    return near(ui::Rect{actual.x, actual.y, 0, 0}, ui::Rect{expected.x, expected.y, 0, 0});
}

}  // namespace testsupport
