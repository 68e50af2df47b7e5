/*
 * Checks that a menu item survives the trip from JSON and back.
 */
#include <gtest/gtest.h>

#include "props/core/VZJHMenuItem.h"

TEST(VZJHMenuItemTest, WrittenBackWithItsIdAndWithoutAbsentFields) {
    const base::Value entry = {{"id", "21"}, {"title", "问卷"}, {"menu_id", "9"}, {"menu_name", "问卷调查"}};
    VZJHMenuItem item = VZJHMenuItem::fromJson(entry);
    // These two fields are not written out, so the JSON must still equal the parsed entry.
    item.isExpand = true;
    item.touchRect = {1, 2, 3, 4};
    EXPECT_EQ(item.toJson(), entry);
    item.title.reset();
    EXPECT_EQ(item.toJson(), base::Value({{"id", "21"}, {"menu_id", "9"}, {"menu_name", "问卷调查"}}));
}
