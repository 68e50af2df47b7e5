#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ui/Geometry.h"
#include "props/core/Items.h"
#include "tests/props/support/PropsBootTest.h"

namespace testsupport {

// PropsBootTest with the application's props images in the bundle, for the shared
// widgets and pop-ups of the props screens.
class PropsWidgetTest : public PropsBootTest {
protected:
    void SetUp() override;

    // A prize item with a name, a count, a description and an icon address.
    static Items item(const std::string& name, int64_t amount, const std::string& desc = "可在背包中使用");
    // Whether two rectangles agree to a millionth of a point (frames pass through
    // centres, so they pick up rounding).
    static ::testing::AssertionResult near(const ui::Rect& actual, const ui::Rect& expected);
    static ::testing::AssertionResult near(const ui::Point& actual, const ui::Point& expected);
};

}  // namespace testsupport
