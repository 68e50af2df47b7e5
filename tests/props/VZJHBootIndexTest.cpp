/*
 * Feeds boot data to VZJHBootIndex::fromJson and checks that ids and counts come out in one type,
 * whether the JSON held numbers or strings, and that a null value gives an empty index.
 */
#include <gtest/gtest.h>

#include "props/core/VZJHBootIndex.h"

TEST(VZJHBootIndexTest, NumericMenuIdsBecomeTexts) {
    const base::Value data = {
        {"menu_list", {{{"menu_id", 1}, {"first_times", "30"}, {"extend_time", 5}}, {{"menu_id", "2"}}}},
        {"level_list", {"1,10", "11,20"}},
    };
    const VZJHBootIndex index = VZJHBootIndex::fromJson(data);
    ASSERT_EQ(index.menu_list.size(), 2u);
    EXPECT_EQ(index.menu_list[0].menu_id, "1");
    EXPECT_EQ(index.menu_list[0].first_times, 30);
    EXPECT_EQ(index.menu_list[0].extend_time, 5);
    EXPECT_EQ(index.menu_list[1].menu_id, "2");
    // The second entry names no first_times, so the count falls back to 0.
    EXPECT_EQ(index.menu_list[1].first_times, 0);
    EXPECT_EQ(index.level_list, (std::vector<std::string>{"1,10", "11,20"}));
    EXPECT_TRUE(VZJHBootIndex::fromJson(base::Value()).menu_list.empty());
}
