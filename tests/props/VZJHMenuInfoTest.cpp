/*
 * Checks that a menu property list parses into separate lists of menu items, with the JSON key id
 * landing in the ID field.
 */
#include <gtest/gtest.h>

#include "props/core/VZJHMenuInfo.h"

TEST(VZJHMenuInfoTest, FourListsOfMenuItemsWithTheIdKeyMapped) {
    const base::Value plist = {
        {"extraSubmenuInfo", {{{"id", "211"}, {"title", "每日福利"}, {"menu_id", "9"}, {"menu_name", "福利"}}}},
        {"menuGiftInfo", {{{"id", 1}, {"menu_id", 3}}, {{"id", "2"}}}},
        {"menuHallInfo", "not a list"},
    };
    // Numeric ids become text, and a value that is no list ends up like an absent key: an empty
    // list.
    const VZJHMenuInfo info = VZJHMenuInfo::fromJson(plist);
    ASSERT_EQ(info.extraSubmenuInfo.size(), 1u);
    EXPECT_EQ(info.extraSubmenuInfo[0].ID, "211");
    EXPECT_EQ(info.extraSubmenuInfo[0].title, "每日福利");
    ASSERT_EQ(info.menuGiftInfo.size(), 2u);
    EXPECT_EQ(info.menuGiftInfo[0].ID, "1");
    EXPECT_EQ(info.menuGiftInfo[0].menu_id, "3");
    EXPECT_FALSE(info.menuGiftInfo[1].menu_name);
    EXPECT_FALSE(info.menuGiftInfo[1].isExpand);
    EXPECT_TRUE(info.menuHallInfo.empty());
    EXPECT_TRUE(info.discountInfo.empty());
}
