/*
 * Checks that a level offer and its items are read from JSON whichever way the server types its
 * values.
 */
#include <gtest/gtest.h>

#include "props/core/VZJHTimeLevelModel.h"

TEST(VZJHTimeLevelModelTest, OfferWithItsItems) {
    // Number 30 becomes the string "30" and 88 becomes "88", while the string "5" becomes the
    // integer 5.
    const base::Value data = {
        {"money", 30},
        {"title", "冲级礼包"},
        {"items",
         {{{"amount", "5"}, {"desc", "d"}, {"mid", 88}, {"bind", 1}, {"type", 2}, {"name", "宝石"}, {"icon", "https://i/1.png"}}}},
    };
    const VZJHTimeLevelModel model = VZJHTimeLevelModel::fromJson(data);
    EXPECT_EQ(model.money, "30");
    EXPECT_EQ(model.title, "冲级礼包");
    ASSERT_EQ(model.items.size(), 1u);
    EXPECT_EQ(model.items[0].amount, 5);
    EXPECT_EQ(model.items[0].mid, "88");
    EXPECT_EQ(model.items[0].type, 2);
    EXPECT_EQ(model.items[0].icon, "https://i/1.png");
    // A string where the list belongs gives no items rather than an error.
    EXPECT_TRUE(VZJHTimeLevelModel::fromJson({{"items", "none"}}).items.empty());
}
